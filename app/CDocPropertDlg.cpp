/*
 * Shows a document's size and content counts and lets the user change its colour through a colour
 * bar, a six-digit hex text or a preset list. The working colour is m_colorBar.m_clrFirst, and
 * once a colour is picked the handlers rewrite the hex text from it. m_color is written only in
 * OnOK, so cancelling leaves it as it was. Exchange wraps UpdateData so that the dialog's own
 * writes to the edit are not taken for typing.
 */
#include "app/CDocPropertDlg.h"

#include "core/CUserPrompt.h"
#include "document/CZelkoraDoc.h"
#include "platform/classlib/CDataExchange.h"
#include "platform/classlib/DDX.h"

namespace {

const int kWebDigits = 6;
const UINT kMaxWidth = 1800;
const UINT kMaxHeight = 1500;

// The preset list: "Select..." keeps the colour.
struct Preset
{
    const wchar_t* text;
    COLORREF color;
};

// The row order must match the combo box: OnInitDialog adds the rows in this order, and
// OnSelChangePresets uses the selected index to look up the colour.
const Preset kPresets[] = {
    {L"Select...", 0},
    {L"White", RGB(255, 255, 255)},
    {L"Black", RGB(0, 0, 0)},
    {L"Gray", RGB(128, 128, 128)},
    {L"Light Gray", RGB(192, 192, 192)},
};
const int kPresetCount = static_cast<int>(sizeof(kPresets) / sizeof(kPresets[0]));

// Expects upper case; every character other than 0 to 9 and A to F counts as 0.
int DigitValue(wchar_t ch)
{
    if (ch >= L'A' && ch <= L'F')
        return ch - L'A' + 10;
    if (ch >= L'0' && ch <= L'9')
        return ch - L'0';
    return 0;
}

} // namespace

IMPLEMENT_DYNAMIC(CDocPropertDlg, CDialog)

BEGIN_MESSAGE_MAP(CDocPropertDlg, CDialog)
    ON_BN_CLICKED(IDC_DOCPROP_REMOVE_UNUSED, OnRemoveUnused)
    ON_EN_CHANGE(IDC_DOCPROP_WEB, OnChangeWebColor)
    ON_CBN_SELCHANGE(IDC_DOCPROP_PRESETS, OnSelChangePresets)
    ON_CBN_EDITCHANGE(IDC_DOCPROP_PRESETS, OnEditChangeIgnored)
    ON_CBN_EDITCHANGE(IDC_DOCPROP_SIZE_PRESETS, OnEditChangeIgnored)
    ON_BN_CLICKED(IDC_DOCPROP_DYNAMIC_SIZE, OnDynamicPackageSize)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CDocPropertDlg::CDocPropertDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CString CDocPropertDlg::FormatWebColor(COLORREF color)
{
    CString text;
    // Red comes first in the text although it is the lowest byte of a COLORREF: RGB(255, 128, 0)
    // is 0x000080FF and becomes "FF8000".
    text.Format(L"%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

COLORREF CDocPropertDlg::ParseWebColor(const CString& text)
{
    // The added zeros make positions 0 to 5 exist even for an empty text and stand in for missing
    // digits: "FF8" is read as FF8000.
    CString padded = text + L"00000000";
    padded.MakeUpper();
    int channels[3] = {};
    for (int i = 0; i < 3; ++i)
        channels[i] = DigitValue(padded[2 * i]) * 16 + DigitValue(padded[2 * i + 1]);
    return RGB(channels[0], channels[1], channels[2]);
}

CString CDocPropertDlg::FilterWebColor(const CString& text)
{
    // A wrong character is replaced and not removed, so the length stays and the saved caret
    // position still fits: "12G4" becomes "12F4". Lower-case letters would be replaced too, so the
    // caller converts to upper case first.
    static const CString kDigits = L"0123456789ABCDEF";
    CString filtered = text;
    for (int i = 0; i < filtered.GetLength(); ++i) {
        if (kDigits.Find(filtered[i]) < 0)
            filtered.SetAt(i, L'F');
    }
    return filtered;
}

void CDocPropertDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DOCPROP_COLOR_BAR, m_colorBar);
    DDX_Text(pDX, IDC_DOCPROP_WIDTH, m_width);
    DDX_Text(pDX, IDC_DOCPROP_HEIGHT, m_height);
    DDX_Text(pDX, IDC_DOCPROP_OBJECTS, m_objectCount);
    DDX_Text(pDX, IDC_DOCPROP_GROUPS, m_groupCount);
    DDX_Text(pDX, IDC_DOCPROP_VECTORS, m_pointCount);
    DDX_Text(pDX, IDC_DOCPROP_TEXTURES, m_textureCount);
    DDX_CBIndex(pDX, IDC_DOCPROP_PRESETS, m_presetIndex);
    DDX_Text(pDX, IDC_DOCPROP_WEB, m_webColor);
    DDX_Check(pDX, IDC_DOCPROP_DYNAMIC_SIZE, m_dynamicPackageSize);
    DDX_Check(pDX, IDC_DOCPROP_TRANSPARENT, m_packageTransparent);
}

BOOL CDocPropertDlg::Exchange(BOOL bSaveAndValidate)
{
    // Restoring the former value instead of FALSE keeps an inner call from ending an outer guard
    // early.
    const BOOL bWasExchanging = m_bExchanging;
    m_bExchanging = TRUE;
    const BOOL bDone = UpdateData(bSaveAndValidate);
    m_bExchanging = bWasExchanging;
    return bDone;
}

BOOL CDocPropertDlg::OnInitDialog()
{
    // Kept so that OnOK can tell whether the size was changed.
    m_initialWidth = m_width;
    m_initialHeight = m_height;
    m_webColor = FormatWebColor(m_color);
    // The base call runs UpdateData without going through Exchange, so the guard is set by hand;
    // filling the hex edit would otherwise set off OnChangeWebColor.
    m_bExchanging = TRUE;
    CDialog::OnInitDialog();
    m_bExchanging = FALSE;

    m_colorBar.m_bSingleSwatch = TRUE;
    m_colorBar.m_bPickNotify = TRUE;
    m_colorBar.m_clrFirst = m_color;
    m_colorBar.SetSingleSwatch();
    m_colorBar.Invalidate(FALSE);

    if (m_packageMode) {
        for (int nId : {IDC_DOCPROP_DYNAMIC_SIZE, IDC_DOCPROP_TRANSPARENT}) {
            if (CWnd* pBox = GetDlgItem(nId))
                pBox->ShowWindow(SW_SHOW);
        }
    }

    ::SendDlgItemMessageW(m_hWnd, IDC_DOCPROP_PRESETS, CB_RESETCONTENT, 0, 0);
    for (const Preset& preset : kPresets)
        ::SendDlgItemMessageW(m_hWnd, IDC_DOCPROP_PRESETS, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(preset.text));
    ::SendDlgItemMessageW(m_hWnd, IDC_DOCPROP_PRESETS, CB_SETCURSEL, 0, 0);
    // Kept in step with the selection just made, because the next Exchange(FALSE) selects whatever
    // index this member holds.
    m_presetIndex = 0;
    return TRUE;
}

void CDocPropertDlg::OnRemoveUnused()
{
    // The controls are read first, so that the final Exchange(FALSE) puts back their current
    // contents and changes only the texture count.
    Exchange(TRUE);
    if (m_doc != nullptr) {
        m_doc->PrepareTexturesForSave();
        m_textureCount = static_cast<UINT>(m_doc->GetTextureCount());
    }
    Exchange(FALSE);
}

void CDocPropertDlg::OnChangeWebColor()
{
    if (m_bExchanging)
        return;
    Exchange(TRUE);
    HWND hEdit = ::GetDlgItem(m_hWnd, IDC_DOCPROP_WEB);
    // Rewriting the text moves the caret, so its position is read here and set again after
    // Exchange(FALSE).
    DWORD nStart = 0;
    DWORD nEnd = 0;
    ::SendMessageW(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
    CString text = m_webColor;
    text.MakeUpper();
    if (text.GetLength() > kWebDigits)
        text = text.Left(kWebDigits);
    m_webColor = FilterWebColor(text);
    Exchange(FALSE);
    ::SendMessageW(hEdit, EM_SETSEL, nStart, static_cast<LPARAM>(nEnd));
    ::SendMessageW(hEdit, EM_SCROLLCARET, 0, 0);

    // Only a caret after the sixth digit applies the colour, so that a
    // half-typed value never flashes onto the canvas colour.
    if (nStart < static_cast<DWORD>(kWebDigits))
        return;
    Exchange(TRUE);
    // Typing the last digit of "ff8000" leaves the caret at 6, so the bar takes RGB(255, 128, 0).
    m_colorBar.m_clrFirst = ParseWebColor(m_webColor);
    m_colorBar.Invalidate(FALSE);
    m_webColor = FormatWebColor(m_colorBar.m_clrFirst);
    Exchange(FALSE);
}

void CDocPropertDlg::OnSelChangePresets()
{
    Exchange(TRUE);
    // Index 0 and -1, which means no selection, leave the bar's colour as it is.
    if (m_presetIndex > 0 && m_presetIndex < kPresetCount)
        m_colorBar.m_clrFirst = kPresets[m_presetIndex].color;
    m_colorBar.Invalidate(FALSE);
    m_webColor = FormatWebColor(m_colorBar.m_clrFirst);
    Exchange(FALSE);
}

void CDocPropertDlg::OnEditChangeIgnored() {}

void CDocPropertDlg::OnDynamicPackageSize()
{
    // The size controls it would govern are never shown.
    Exchange(TRUE);
}

void CDocPropertDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // An end of scrolling counts only when it comes from the colour bar, while a thumb position is
    // accepted from any sender.
    const bool bFromBar = pScrollBar != nullptr && pScrollBar->GetSafeHwnd() == m_colorBar.GetSafeHwnd();
    if (nSBCode == SB_THUMBPOSITION || (nSBCode == SB_ENDSCROLL && bFromBar)) {
        Exchange(TRUE);
        m_webColor = FormatWebColor(m_colorBar.m_clrFirst);
        Exchange(FALSE);
    }
    CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CDocPropertDlg::OnOK()
{
    // A failed exchange keeps the dialog open and m_color untouched.
    if (!Exchange(TRUE))
        return;
    // The size cannot be edited here; a size that came in as it is (a large
    // canvas made elsewhere) must not keep the colour from being changed.
    if (m_width != m_initialWidth || m_height != m_initialHeight) {
        // The limits themselves pass: a width of 1800 is accepted and 1801 is refused.
        if (m_width > kMaxWidth || m_height > kMaxHeight) {
            CUserPrompt::Ask(L"The maximum size allowed is 1800 x 1500", MB_OK);
            return;
        }
        if (m_width == 0 || m_height == 0) {
            CUserPrompt::Ask(L"The size must be bigger than 0 in both directions.", MB_OK);
            return;
        }
    }
    // The colour is stored before the dialog ends, for the caller to read afterwards. EndDialog is
    // called directly because the exchange that CDialog::OnOK would do has already been done.
    m_color = m_colorBar.m_clrFirst;
    EndDialog(IDOK);
}

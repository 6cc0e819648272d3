/*
 * Edits the capture settings, moving values between the public members and the controls through
 * DoDataExchange. OnInitDialog fills the format list before the base class loads the controls, and
 * OnOK reads them back, refusing to close on an invalid number. The colour takes no part in the
 * exchange: OnSetColor writes m_color directly.
 */
#include "app/CSettingsDlg.h"

#include <cerrno>
#include <climits>
#include <cwchar>
#include <cwctype>

#include "core/CUserPrompt.h"
#include "resources/Resource.h"

namespace {

// The formats a dragged-out capture can be written as, in list order.
const wchar_t* const kDragTypes[] = {L"PNG", L"JPG", L"BMP", L"GIF"};

// An unsigned number in an edit; text that is not one keeps the dialog open.
void ExchangeUnsigned(CDataExchange* pDX, int nIDC, UINT& value)
{
    HWND edit = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format(L"%u", value);
        ::SetWindowTextW(edit, text);
        return;
    }
    wchar_t buffer[64] = {};
    ::GetWindowTextW(edit, buffer, 64);
    const wchar_t* p = buffer;
    while (std::iswspace(*p))
        ++p;
    // Signs are refused up front because wcstoull accepts them and would turn "-1" into a huge
    // wrapped value. Blank text fails here too.
    bool valid = *p != L'\0' && *p != L'-' && *p != L'+';
    unsigned long long parsed = 0;
    if (valid) {
        wchar_t* end = nullptr;
        errno = 0;
        parsed = std::wcstoull(p, &end, 10);
        while (end != nullptr && std::iswspace(*end))
            ++end;
        // "12 " passes, as the trailing blank was skipped; "12a" stops at the letter, and
        // 4294967296 is one above UINT_MAX.
        valid = end != p && end != nullptr && *end == L'\0' && errno != ERANGE && parsed <= UINT_MAX;
    }
    if (!valid) {
        CUserPrompt::Ask(L"Enter a positive integer.", MB_ICONEXCLAMATION);
        // Fail leaves by an exception, as in MFC, so the member keeps its old value.
        pDX->Fail();
    }
    value = static_cast<UINT>(parsed);
}

} // namespace

BEGIN_MESSAGE_MAP(CSettingsDlg, CDialog)
    ON_BN_CLICKED(IDC_CAPTURE_SET_COLOR, OnSetColor)
END_MESSAGE_MAP()

CSettingsDlg::CSettingsDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    ExchangeUnsigned(pDX, IDC_CAPTURE_JPG_QUALITY, m_nJpegQuality);
    DDX_CBIndex(pDX, IDC_CAPTURE_DRAG_TYPE, m_nDragType);
    DDX_Check(pDX, IDC_CAPTURE_START_INVISIBLE, m_bStartInvisible);
    ExchangeUnsigned(pDX, IDC_CAPTURE_WAIT, m_nWait);
    DDX_Check(pDX, IDC_CAPTURE_MASK, m_bMaskCapture);
    DDX_Check(pDX, IDC_CAPTURE_DIB, m_bClipboardDib);
    ExchangeUnsigned(pDX, IDC_CAPTURE_VALUE, m_nValue);
    DDX_Check(pDX, IDC_CAPTURE_WINDOW_TEXT, m_bWindowText);
    ExchangeUnsigned(pDX, IDC_CAPTURE_KEEP_TRACK, m_nKeepTrack);
}

BOOL CSettingsDlg::OnInitDialog()
{
    // The list must be filled before the exchange selects the index.
    if (HWND list = ::GetDlgItem(GetSafeHwnd(), IDC_CAPTURE_DRAG_TYPE)) {
        for (const wchar_t* type : kDragTypes)
            ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type));
    }
    return CDialog::OnInitDialog();
}

void CSettingsDlg::OnSetColor()
{
    CColorDialog dialog(m_color, CC_FULLOPEN, this);
    const INT_PTR result = m_pfnRunColorDialog ? m_pfnRunColorDialog(dialog) : dialog.DoModal();
    if (result == IDOK)
        m_color = dialog.GetColor();
}

void CSettingsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Capped, not refused: 250 closes the dialog with 100. UpdateData has already stored the
    // members, so EndDialog is called directly and the exchange does not run twice.
    if (m_nJpegQuality > kMaxJpegQuality)
        m_nJpegQuality = kMaxJpegQuality;
    EndDialog(IDOK);
}

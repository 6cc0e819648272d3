/*
 * Runs the half of a modal print layout dialog that its derived dialogs share: layout members go
 * into the controls on opening, follow them while the user edits, and return to their entry values
 * on Cancel. A mode button leads through ReadControls, UpdateSizes and EnableControls; a typed
 * value is parsed, corrected and passed on to UpdateSizes, which the derived dialog supplies. The
 * flag m_bWriting is shared by the writing code and the edit handlers, so that text set by the
 * program is not taken for typing. The printer has to be read before the first UpdateSizes,
 * because PageSize fails without its values.
 */
#include "fileio/CPrintOptionBase.h"

#include <cwchar>

#include "core/CUserPrompt.h"
#include "platform/classlib/CPrintDialog.h"
#include "platform/classlib/CWinApp.h"
#include "resources/Resource.h"

BEGIN_MESSAGE_MAP(CPrintOptionBase, CDialog)
    ON_BN_CLICKED(IDC_PRINT_STRETCH, OnLayoutMode)
    ON_BN_CLICKED(IDC_PRINT_SET_DPI, OnLayoutMode)
    ON_BN_CLICKED(IDC_PRINT_FIT_FORMAT, OnLayoutMode)
    ON_EN_CHANGE(IDC_PRINT_DPI, OnChangeDpi)
    ON_EN_CHANGE(IDC_PRINT_WIDTH, OnChangeWidth)
    ON_EN_CHANGE(IDC_PRINT_HEIGHT, OnChangeHeight)
END_MESSAGE_MAP()

namespace {

// The %g format drops trailing zeros, so 4.0 is shown as "4" while 4.72 stays "4.72"; wcstod reads
// either back.
CString FormatSize(double value)
{
    CString text;
    text.Format(L"%g", value);
    return text;
}

} // namespace

CPrintOptionBase::CPrintOptionBase(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_pPicture(nullptr), m_nMode(-1), m_nDpi(0), m_width(0.0), m_height(0.0),
      m_nCanvasWidth(0), m_nCanvasHeight(0), m_nResX(0), m_nResY(0), m_nPixelsX(0), m_nPixelsY(0), m_nOrientation(1),
      m_bWriting(false)
{}

// Divides printable pixels by pixels per inch: 4800 pixels at 600 per inch give 8 inches. On false
// the outputs may be unset, so callers must stop there.
bool CPrintOptionBase::PageSize(double& width, double& height) const
{
    // The canvas size takes no part in the result, but it is checked here because callers go on to
    // divide by it.
    if (m_nPixelsX <= 0 || m_nPixelsY <= 0 || m_nResX <= 0 || m_nResY <= 0 || m_nCanvasWidth <= 0 ||
        m_nCanvasHeight <= 0)
        return false;
    width = static_cast<double>(m_nResX) / m_nPixelsX;
    height = static_cast<double>(m_nResY) / m_nPixelsY;
    return width != 0.0 && height != 0.0;
}

BOOL CPrintOptionBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The snapshot for OnCancel is taken before the controls are filled, since from then on the
    // handlers write straight into these members.
    m_nCallerMode = m_nMode;
    m_nCallerDpi = m_nDpi;
    m_callerWidth = m_width;
    m_callerHeight = m_height;
    m_preview.m_pPicture = m_pPicture;
    // A placeholder control in the template fixes where the preview goes. Its rectangle arrives in
    // screen coordinates and must be converted, because a child window is placed in its parent's
    // client coordinates.
    if (CWnd* place = GetDlgItem(IDC_PRINT_PREVIEW_PLACE)) {
        CRect rect;
        place->GetWindowRect(&rect);
        ScreenToClient(&rect);
        m_preview.Create(rect, this);
        place->ShowWindow(SW_HIDE);
    }
    SendDlgItemMessage(IDC_PRINT_WARNING, STM_SETICON, reinterpret_cast<WPARAM>(::LoadIconW(nullptr, IDI_WARNING)));
    // These steps depend on each other: the sizes need the printer values, and EnableControls
    // needs the mode that WriteControls has just shown.
    ReadPrinterInfo();
    SetItemText(IDC_PRINT_PRINTER, m_printerName);
    WriteControls();
    UpdateSizes();
    EnableControls();
    return TRUE;
}

// The fields are parsed once more while the controls still exist, so the caller gets what the
// dialog shows at the moment of closing.
void CPrintOptionBase::OnOK()
{
    ReadControls();
    CDialog::OnOK();
}

void CPrintOptionBase::OnCancel()
{
    m_nMode = m_nCallerMode;
    m_nDpi = m_nCallerDpi;
    m_width = m_callerWidth;
    m_height = m_callerHeight;
    CDialog::OnCancel();
}

// Without a default printer the resolution members keep their former values, zero after
// construction, and PageSize then answers false. The same holds when no device context can be
// created.
void CPrintOptionBase::ReadPrinterInfo()
{
    CWinApp* app = AfxGetApp();
    PRINTDLGW pd = {};
    pd.lStructSize = sizeof(pd);
    if (app == nullptr || !app->GetPrinterDeviceDefaults(&pd)) {
        CUserPrompt::Ask(L"There is no printer installed.");
        return;
    }
    HDC dc = CPrintDialog::CreatePrinterDC(pd.hDevNames, pd.hDevMode);
    if (dc != nullptr) {
        m_nResX = ::GetDeviceCaps(dc, HORZRES);
        m_nResY = ::GetDeviceCaps(dc, VERTRES);
        m_nPixelsX = ::GetDeviceCaps(dc, LOGPIXELSX);
        m_nPixelsY = ::GetDeviceCaps(dc, LOGPIXELSY);
        ::DeleteDC(dc);
    }
    m_nOrientation = 1;
    if (pd.hDevMode != nullptr) {
        if (const auto* mode = static_cast<const DEVMODEW*>(::GlobalLock(pd.hDevMode))) {
            // The orientation field is valid only when its bit is set in dmFields; otherwise
            // portrait stands.
            if (mode->dmFields & DM_ORIENTATION)
                m_nOrientation = mode->dmOrientation;
            ::GlobalUnlock(pd.hDevMode);
        }
    }
    if (pd.hDevNames != nullptr) {
        if (const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(pd.hDevNames))) {
            // The offset in DEVNAMES counts characters, not bytes, hence the cast to wchar_t
            // before it is added.
            m_printerName = reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset;
            ::GlobalUnlock(pd.hDevNames);
        }
    }
}

void CPrintOptionBase::ReadControls()
{
    // This relies on the three layout buttons having consecutive ids in the order of the modes 0,
    // 1 and 2. With no button checked the mode is left alone, so -1 survives.
    for (int id = IDC_PRINT_STRETCH; id <= IDC_PRINT_FIT_FORMAT; ++id)
        if (IsDlgButtonChecked(id))
            m_nMode = id - IDC_PRINT_STRETCH;
    CString text;
    GetDlgItemText(IDC_PRINT_DPI, text);
    // Text that holds no number gives 0 here; the correction to 1 belongs to the change handlers.
    m_nDpi = static_cast<int>(std::wcstol(text, nullptr, 10));
    GetDlgItemText(IDC_PRINT_WIDTH, text);
    m_width = std::wcstod(text, nullptr);
    GetDlgItemText(IDC_PRINT_HEIGHT, text);
    m_height = std::wcstod(text, nullptr);
}

void CPrintOptionBase::WriteControls()
{
    // Setting an edit's text sends EN_CHANGE at once, before the call returns, so the flag has to
    // cover all of these writes.
    m_bWriting = true;
    for (int id = IDC_PRINT_STRETCH; id <= IDC_PRINT_FIT_FORMAT; ++id)
        CheckDlgButton(id, id - IDC_PRINT_STRETCH == m_nMode ? BST_CHECKED : BST_UNCHECKED);
    CString dpi;
    dpi.Format(L"%d", m_nDpi);
    SetItemText(IDC_PRINT_DPI, dpi);
    SetItemText(IDC_PRINT_WIDTH, FormatSize(m_width));
    SetItemText(IDC_PRINT_HEIGHT, FormatSize(m_height));
    m_bWriting = false;
}

// Writing only changed text spares the control a repaint and keeps the caret where the user left
// it.
void CPrintOptionBase::SetItemText(int id, const CString& text)
{
    CString shown;
    GetDlgItemText(id, shown);
    if (shown != text)
        SetDlgItemText(id, text);
}

void CPrintOptionBase::ShowWarning(bool show)
{
    if (CWnd* icon = GetDlgItem(IDC_PRINT_WARNING))
        icon->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
}

void CPrintOptionBase::CopyToPreview()
{
    m_preview.m_nMode = m_nMode;
    // A negative DPI must not reach the unsigned member, where it would become a huge number; as 0
    // it makes the preview leave the picture out in DPI mode.
    m_preview.m_nDpi = m_nDpi > 0 ? static_cast<UINT>(m_nDpi) : 0;
    m_preview.m_width = m_width;
    m_preview.m_height = m_height;
    m_preview.m_nCanvasWidth = m_nCanvasWidth;
    m_preview.m_nCanvasHeight = m_nCanvasHeight;
    m_preview.m_nResX = m_nResX;
    m_preview.m_nResY = m_nResY;
    m_preview.m_nPixelsX = m_nPixelsX;
    m_preview.m_nPixelsY = m_nPixelsY;
    m_preview.m_nOrientation = m_nOrientation;
    m_preview.m_pPicture = m_pPicture;
    if (m_preview.m_hWnd != nullptr)
        m_preview.Invalidate(FALSE);
}

void CPrintOptionBase::OnLayoutMode()
{
    ReadControls();
    UpdateSizes();
    EnableControls();
}

void CPrintOptionBase::OnChangeDpi()
{
    if (m_bWriting)
        return;
    CString text;
    GetDlgItemText(IDC_PRINT_DPI, text);
    m_nDpi = static_cast<int>(std::wcstol(text, nullptr, 10));
    // A negative DPI would mirror the print; it is corrected like 0.
    if (m_nDpi < 1) {
        // An emptied field parses as 0 and is set to "1" with the text selected, so the next digit
        // typed replaces the 1 instead of following it.
        m_nDpi = 1;
        m_bWriting = true;
        SetDlgItemText(IDC_PRINT_DPI, L"1");
        m_bWriting = false;
        SendDlgItemMessage(IDC_PRINT_DPI, EM_SETSEL, 0, -1);
    }
    UpdateSizes();
}

// Serves both size fields: `value` refers to the member belonging to the edit `id`, and the dialog
// is recomputed after each accepted change.
void CPrintOptionBase::CorrectSize(int id, double& value)
{
    if (m_bWriting)
        return;
    CString text;
    GetDlgItemText(id, text);
    value = std::wcstod(text, nullptr);
    // Written as a negation so that a NaN, which wcstod can return for typed text, is replaced by
    // 1 as well.
    if (!(value > 0.0)) {
        value = 1.0;
        m_bWriting = true;
        SetDlgItemText(id, L"1");
        m_bWriting = false;
        SendDlgItemMessage(id, EM_SETSEL, 0, -1);
    }
    UpdateSizes();
}

void CPrintOptionBase::OnChangeWidth()
{
    CorrectSize(IDC_PRINT_WIDTH, m_width);
}

void CPrintOptionBase::OnChangeHeight()
{
    CorrectSize(IDC_PRINT_HEIGHT, m_height);
}

/*
 * Couples a magnification of 2 to 10 with the print DPI: in the stretch and fit-into modes a
 * changed DPI or size selects the magnification, and a magnification picked from the list sets the
 * DPI. In Set-DPI mode the two stay independent. UpdateSizes reads the controls itself, derives
 * the index, then shows size and warning; m_bWriting keeps it from running while the controls are
 * half written.
 */
#include "fileio/CPrintOptionMegaDlg.h"

#include <algorithm>

#include "resources/Resource.h"

BEGIN_MESSAGE_MAP(CPrintOptionMegaDlg, CPrintOptionBase)
    ON_CBN_SELCHANGE(IDC_PRINT_FORMAT, OnSelChangeMegaRender)
    ON_BN_CLICKED(IDC_PRINT_REPEAT_LAST, OnRepeatLast)
END_MESSAGE_MAP()

CPrintOptionMegaDlg::CPrintOptionMegaDlg(CWnd* pParent)
    : CPrintOptionBase(IDD_PRINT_MEGA, pParent), m_nMegaIndex(0), m_nTexture(-1), m_bRepeatLast(0)
{}

BOOL CPrintOptionMegaDlg::OnInitDialog()
{
    // The entry at index i reads i + 2, the relation used wherever the index becomes a factor.
    for (int k = 2; k <= 10; ++k) {
        CString entry;
        entry.Format(L"%d x", k);
        SendDlgItemMessage(IDC_PRINT_FORMAT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(entry)));
    }
    // Repeat Last is offered only while the remembered file still exists.
    const bool last = !m_lastPrintPath.IsEmpty() && ::GetFileAttributesW(m_lastPrintPath) != INVALID_FILE_ATTRIBUTES;
    if (CWnd* repeat = GetDlgItem(IDC_PRINT_REPEAT_LAST))
        repeat->ShowWindow(last ? SW_SHOW : SW_HIDE);
    // The base call comes last because it selects the current magnification through WriteControls,
    // and the list must be filled by then.
    return CPrintOptionBase::OnInitDialog();
}

// Only the size fields depend on the mode; the DPI edit is left alone because its value also picks
// the magnification in modes 0 and 2.
void CPrintOptionMegaDlg::EnableControls()
{
    for (int id : {IDC_PRINT_WIDTH, IDC_PRINT_HEIGHT})
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(m_nMode == 2);
}

void CPrintOptionMegaDlg::ReadControls()
{
    CPrintOptionBase::ReadControls();
    const int index = static_cast<int>(SendDlgItemMessage(IDC_PRINT_FORMAT, CB_GETCURSEL));
    // With no selection the list answers -1, and the former index is kept.
    if (index >= 0)
        m_nMegaIndex = index;
    if (IsDlgButtonChecked(IDC_PRINT_TEXTURE_ORIGINAL))
        m_nTexture = 0;
    else if (IsDlgButtonChecked(IDC_PRINT_TEXTURE_RESAMPLE))
        m_nTexture = 1;
}

void CPrintOptionMegaDlg::WriteControls()
{
    CPrintOptionBase::WriteControls();
    // The base method clears the flag when it finishes, so it is raised again for the controls
    // added here.
    m_bWriting = true;
    SendDlgItemMessage(IDC_PRINT_FORMAT, CB_SETCURSEL, static_cast<WPARAM>(m_nMegaIndex));
    CheckDlgButton(IDC_PRINT_TEXTURE_ORIGINAL, m_nTexture == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PRINT_TEXTURE_RESAMPLE, m_nTexture == 1 ? BST_CHECKED : BST_UNCHECKED);
    m_bWriting = false;
}

void CPrintOptionMegaDlg::UpdateSizes()
{
    if (m_bWriting)
        return;
    ReadControls();
    m_nMegaIndex = std::clamp(m_nMegaIndex, 0, 8);
    CopyToPreview();
    double pageW = 0.0, pageH = 0.0;
    if (!PageSize(pageW, pageH))
        return;
    const bool fitInto = m_nMode == 2;
    // A size of 0 from damaged settings leaves the sizes unknown.
    if (fitInto && !(m_width > 0.0 && m_height > 0.0))
        return;
    // Counts how often the canvas width goes into the dots across the target. At 600 DPI on 8
    // inches with a canvas 1200 wide, 4800 / 1200 is 4, which is index 2.
    if (m_nMode == 0)
        m_nMegaIndex = static_cast<int>(m_nDpi * pageW / m_nCanvasWidth - 2);
    else if (fitInto)
        m_nMegaIndex = static_cast<int>(m_nDpi * m_width / m_nCanvasWidth - 2);
    // A low DPI gives a negative result and a high one a result past the list's end; both are held
    // to 0..8.
    m_nMegaIndex = std::clamp(m_nMegaIndex, 0, 8);
    const int k = m_nMegaIndex + 2;
    // Set-DPI mode shows the page-filling size, as the stretch mode does.
    const double dpiX = k * static_cast<double>(m_nCanvasWidth) / (fitInto ? m_width : pageW);
    const double dpiY = k * static_cast<double>(m_nCanvasHeight) / (fitInto ? m_height : pageH);
    CopyToPreview();
    // The factor cancels out of the printed size. A 1200 x 900 canvas at 4x on an 8 x 10 inch page
    // gives 600 and 360 DPI; with 600 it prints 8 x 6 inches, as at any other factor.
    const double dpi = std::max(dpiX, dpiY);
    const double w = k * m_nCanvasWidth / dpi, h = k * m_nCanvasHeight / dpi;
    ShowWarning(w > pageW || h > pageH);
    CString text;
    text.Format(L"Actual Size: %.2lf x %.2lf inch", w, h);
    SetItemText(IDC_PRINT_ACTUAL, text);
    text.Format(L"Metric: %.2lf x %.2lf cm", w * 2.54, h * 2.54);
    SetItemText(IDC_PRINT_METRIC, text);
    text.Format(L"%d", static_cast<int>(dpi));
    SetItemText(IDC_PRINT_CURRENT, text);
    SetItemText(IDC_PRINT_RECOMMENDED, L"For this doc. type recommended DPI: 300");
    text.Format(L"Image: %d x %d", k * m_nCanvasWidth, k * m_nCanvasHeight);
    SetItemText(IDC_PRINT_IMAGE, text);
    m_bWriting = true;
    SendDlgItemMessage(IDC_PRINT_FORMAT, CB_SETCURSEL, static_cast<WPARAM>(m_nMegaIndex));
    m_bWriting = false;
}

void CPrintOptionMegaDlg::OnSelChangeMegaRender()
{
    ReadControls();
    double pageW = 0.0, pageH = 0.0;
    if (!PageSize(pageW, pageH))
        return;
    const int k = m_nMegaIndex + 2;
    // The enlarged width divided by the target width: 1200 * 4 over 8 inches gives 600 DPI.
    // Set-DPI mode keeps the typed value.
    if (m_nMode == 0)
        m_nDpi = static_cast<int>(m_nCanvasWidth * k / pageW);
    else if (m_nMode == 2 && m_width > 0.0)
        m_nDpi = static_cast<int>(m_nCanvasWidth * k / m_width);
    WriteControls();
    UpdateSizes();
}

void CPrintOptionMegaDlg::OnRepeatLast()
{
    // The flag is set before closing because both buttons end in OnOK; it alone tells the caller
    // which one was pressed.
    m_bRepeatLast = 1;
    OnOK();
}

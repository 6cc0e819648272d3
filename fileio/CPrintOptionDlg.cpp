/*
 * Turns the chosen print layout into a DPI and a printed size and shows both, with a warning when
 * the picture exceeds the printable page. Picking a format writes its two sides into the layout,
 * switches to the fit-into mode and refreshes controls, sizes and preview. The list entries are
 * parsed as text, so their spelling is part of the logic.
 */
#include "fileio/CPrintOptionDlg.h"

#include <algorithm>
#include <cwchar>

#include "resources/Resource.h"

BEGIN_MESSAGE_MAP(CPrintOptionDlg, CPrintOptionBase)
    ON_CBN_SELCHANGE(IDC_PRINT_FORMAT, OnSelChangeFormat)
END_MESSAGE_MAP()

namespace {

// One side of a format entry: trimmed, cut at its first blank, at least 1.
double FormatSide(CString text)
{
    text.Trim();
    // The cut drops whatever follows the number: "10. " leaves "10.", which wcstod reads as 10.
    const int blank = text.Find(L' ');
    if (blank >= 0)
        text = text.Left(blank);
    const double value = std::wcstod(text, nullptr);
    return value > 0.0 ? value : 1.0;
}

// Each size needs a lowercase x with one blank after it and a second side of at most four
// characters. The first entry is a heading, which OnSelChangeFormat skips by its index.
const wchar_t* const kFormats[] = {
    L"Presets..",     L"4.0 x 3.0  DC", L"5.0 x 3.5",      L"6.0 x 4.0",          L"6.0 x 4.5  DC",
    L"7.0 x 5.0",     L"8.0 x 6.0  DC", L"10. x 8.0",      L"10. x 5.0 Panorama", L"8.5 x 3.5 Panorama",
    L"3.0 x 4.0  DC", L"3.5 x 5.0",     L"4.0 x 6.0",      L"4.5 x 6.0  DC",      L"5.0 x 7.0",
    L"6.0 x 8.0  DC", L"8.0 x 10.0",    L"4.72 x 4.72 CD",
};

} // namespace

CPrintOptionDlg::CPrintOptionDlg(CWnd* pParent) : CPrintOptionBase(IDD_PRINT_SIZE, pParent) {}

BOOL CPrintOptionDlg::OnInitDialog()
{
    if (GetDlgItem(IDC_PRINT_FORMAT) != nullptr) {
        for (const wchar_t* format : kFormats)
            SendDlgItemMessage(IDC_PRINT_FORMAT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(format));
    }
    CPrintOptionBase::OnInitDialog();
    SendDlgItemMessage(IDC_PRINT_FORMAT, CB_SETCURSEL, 0);
    return TRUE;
}

// Mode 1 takes its DPI from the edit and mode 2 its frame from the size fields; the stretch mode
// needs neither.
void CPrintOptionDlg::EnableControls()
{
    if (CWnd* dpi = GetDlgItem(IDC_PRINT_DPI))
        dpi->EnableWindow(m_nMode == 1);
    for (int id : {IDC_PRINT_WIDTH, IDC_PRINT_HEIGHT, IDC_PRINT_FORMAT})
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(m_nMode == 2);
}

void CPrintOptionDlg::OnSelChangeFormat()
{
    const int index = static_cast<int>(SendDlgItemMessage(IDC_PRINT_FORMAT, CB_GETCURSEL));
    // Covers both the heading at index 0 and CB_ERR, which is -1, when nothing is selected.
    if (index <= 0)
        return;
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PRINT_FORMAT));
    CString entry;
    combo->GetLBText(index, entry);
    const int x = entry.Find(L'x');
    if (x < 0)
        return;
    m_width = FormatSide(entry.Left(x));
    // Skips the x and its blank: in "4.72 x 4.72 CD" the x is at 5, so four characters from 7 give
    // "4.72".
    m_height = FormatSide(entry.Mid(x + 2, 4));
    m_nMode = 2;
    // WriteControls silences the edit handlers, so the sizes and the enabled state have to be
    // refreshed explicitly afterwards.
    WriteControls();
    UpdateSizes();
    EnableControls();
}

void CPrintOptionDlg::UpdateSizes()
{
    // The preview is updated before the early returns, so it follows the layout even when no size
    // can be worked out.
    CopyToPreview();
    double pageW = 0.0, pageH = 0.0;
    if (!PageSize(pageW, pageH))
        return;
    double dpi = m_nDpi;
    if (m_nMode == 2) {
        // The larger of the two ratios makes the whole picture fit. A canvas of 3000 x 2400 in 6 x
        // 4 inches gives 500 and 600; at 600 it prints 5 x 4 inches.
        if (m_width > 0.0 && m_height > 0.0)
            dpi = std::max(m_nCanvasHeight / m_height, m_nCanvasWidth / m_width);
    } else if (m_nMode != 1) {
        dpi = std::max(m_nCanvasHeight / pageH, m_nCanvasWidth / pageW);
    }
    // A DPI of 0 from damaged settings leaves the sizes unknown.
    if (!(dpi > 0.0))
        return;
    ShowWarning(m_nCanvasWidth / dpi > pageW || m_nCanvasHeight / dpi > pageH);
    const double w = m_nCanvasWidth / dpi, h = m_nCanvasHeight / dpi;
    CString text;
    text.Format(L"Actual Size: %.2lf x %.2lf inch", w, h);
    SetItemText(IDC_PRINT_ACTUAL, text);
    text.Format(L"Metric: %.2lf x %.2lf cm", w * 2.54, h * 2.54);
    SetItemText(IDC_PRINT_METRIC, text);
    text.Format(L"Curr: %d", static_cast<int>(dpi));
    SetItemText(IDC_PRINT_CURRENT, text);
    text.Format(L"DPI: %d x %d  Resolution: %d x %d", m_nPixelsX, m_nPixelsY, m_nResX, m_nResY);
    SetItemText(IDC_PRINT_FACTS, text);
    text.Format(L"Image: %d x %d", m_nCanvasWidth, m_nCanvasHeight);
    SetItemText(IDC_PRINT_IMAGE, text);
}

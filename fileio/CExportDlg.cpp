#include "fileio/CExportDlg.h"

#include <algorithm>

#include "core/CSettings.h"
#include "document/CDocumentHost.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CExportColorsHost.h"
#include "platform/classlib/CPaintDC.h"

BEGIN_MESSAGE_MAP(CExportDlg, CDialog)
    ON_BN_CLICKED(IDOK, OnExportButton)
    ON_CBN_SELCHANGE(kIdFormat, OnFormatChange)
    ON_BN_CLICKED(kIdPreview, OnPreview)
    ON_BN_CLICKED(kIdProgressive, OnPreview)
    ON_BN_CLICKED(kIdGrayscale, OnPreview)
    ON_BN_CLICKED(kIdDitherNone, OnPreview)
    ON_BN_CLICKED(kIdDitherDiffusion, OnPreview)
    ON_BN_CLICKED(kIdDitherFloyd, OnPreview)
    ON_CBN_SELCHANGE(kIdResizeFilter, OnPreview)
    ON_BN_CLICKED(kIdSubsampling, OnPreview)
    ON_BN_CLICKED(kIdGifTransparent, OnPreview)
    ON_BN_CLICKED(kIdColors24, OnColorsRadio)
    ON_BN_CLICKED(kIdColors256, OnColorsRadio)
    ON_BN_CLICKED(kIdColorsN, OnColorsRadio)
    ON_BN_CLICKED(kIdLockAspect, OnLockAspect)
    ON_EN_CHANGE(kIdWidth, OnWidthChange)
    ON_EN_CHANGE(kIdHeight, OnHeightChange)
    ON_EN_CHANGE(kIdWidthPercent, OnWidthPercentChange)
    ON_EN_CHANGE(kIdHeightPercent, OnHeightPercentChange)
    ON_BN_CLICKED(kIdAlphaOnly, OnAlphaMaskOnly)
    ON_BN_CLICKED(kIdNegativeMask, OnNegativeMask)
    ON_EN_CHANGE(kIdBackgroundText, OnBackgroundTextChange)
    ON_BN_CLICKED(kIdUseColor, OnUseColorCorrection)
    ON_BN_CLICKED(kIdDefineColor, OnDefineColorCorrection)
    ON_BN_CLICKED(kIdSetDpi, OnSetDPI)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_TIMER()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CExportDlg::CExportDlg(CWnd* pParent) : CDialog(static_cast<UINT>(IDD), pParent)
{
    m_bSetDPI = CSettings::GetInt(L"Export", L"DPIYes", 0);
    m_nDPI = CSettings::GetInt(L"Export", L"DPIVAL", 300);
}

CExportDlg::~CExportDlg()
{
    FreeSource();
}

void CExportDlg::FreeSource()
{
    delete[] m_pSourceRGB;
    m_pSourceRGB = nullptr;
    delete[] m_pSourceAlpha;
    m_pSourceAlpha = nullptr;
}

// ------------------------------------------------------------ background colour text

CString CExportDlg::HexDigitText(int value)
{
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    return CString(kDigits[value & 15]);
}

int CExportDlg::HexDigitValue(const CString& digit)
{
    if (digit.IsEmpty())
        return 0;
    const wchar_t c = digit[0];
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return _wtoi(digit.GetString());
}

CString CExportDlg::ColorToHexText(COLORREF color)
{
    const int parts[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    CString text;
    for (int part : parts)
        text += HexDigitText(part >> 4) + HexDigitText(part & 15);
    return text;
}

COLORREF CExportDlg::ParseHexColor(const CString& text)
{
    const CString padded = text + L"00000000";
    int values[6];
    for (int i = 0; i < 6; ++i)
        values[i] = HexDigitValue(padded.Mid(i, 1));
    return RGB(values[0] * 16 + values[1], values[2] * 16 + values[3], values[4] * 16 + values[5]);
}

CString CExportDlg::SanitizeHexText(const CString& text)
{
    CString result = text.Left(6);
    for (int i = 0; i < result.GetLength(); ++i) {
        const wchar_t c = result[i];
        if (!((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F')))
            result.SetAt(i, L'F');
    }
    return result;
}

// ------------------------------------------------------------ controls

void CExportDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdFormat, m_formatCombo);
    DDX_Control(pDX, kIdQuality, m_qualitySlider);
    DDX_Control(pDX, kIdSharpen, m_sharpenSlider);
    DDX_Control(pDX, kIdWidthPercent, m_widthPercentEdit);
    DDX_Control(pDX, kIdHeightPercent, m_heightPercentEdit);
    DDX_Control(pDX, kIdWidthSlider, m_widthSlider);
    DDX_Control(pDX, kIdHeightSlider, m_heightSlider);
    DDX_Control(pDX, kIdBackgroundBar, m_backgroundBar);
    DDX_CBIndex(pDX, kIdFormat, m_nFormat);
    DDX_Radio(pDX, kIdColors24, m_nColors);
    DDX_Radio(pDX, kIdDitherNone, m_nDither);
    DDX_Text(pDX, kIdWidth, m_nWidth);
    DDX_Text(pDX, kIdHeight, m_nHeight);
    DDX_Check(pDX, kIdLockAspect, m_bLockAspect);
    DDX_Check(pDX, kIdProgressive, m_bProgressive);
    DDX_Check(pDX, kIdGrayscale, m_bGrayscale);
    DDX_Text(pDX, kIdColorCount, m_nColorCount);
    DDX_CBIndex(pDX, kIdResizeFilter, m_nResizeFilter);
    DDX_Check(pDX, kIdAlphaOnly, m_bAlphaOnly);
    DDX_Check(pDX, kIdNegativeMask, m_bNegativeMask);
    DDX_Text(pDX, kIdBackgroundText, m_strBackground);
    DDX_Check(pDX, kIdSubsampling, m_bSubsampling);
    DDX_Check(pDX, kIdUseColor, m_bUseColor);
    DDX_Text(pDX, kIdWidthPercent, m_dWidthPercent);
    DDX_Text(pDX, kIdHeightPercent, m_dHeightPercent);
    DDX_Check(pDX, kIdSetDpi, m_bSetDPI);
    DDX_Text(pDX, kIdDpi, m_nDPI);
    DDX_Check(pDX, kIdGifTransparent, m_bGifTransparent);
}

void CExportDlg::ShowValues()
{
    ++m_bShowingValues;
    UpdateData(FALSE);
    SetPercentColors();
    --m_bShowingValues;
}

void CExportDlg::ShowItem(int id, BOOL show)
{
    if (CWnd* item = GetDlgItem(id))
        item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CExportDlg::EnableItem(int id, BOOL enable)
{
    if (CWnd* item = GetDlgItem(id))
        item->EnableWindow(enable);
}

void CExportDlg::SetPercentColors()
{
    if (m_widthPercentEdit.GetSafeHwnd() == nullptr)
        return;
    m_widthPercentEdit.SetBkColor(m_dWidthPercent == 100.0 ? RGB(208, 208, 192) : RGB(208, 192, 192));
    m_heightPercentEdit.SetBkColor(m_dHeightPercent == 100.0 ? RGB(208, 208, 192) : RGB(208, 192, 192));
}

BOOL CExportDlg::OnInitDialog()
{
    m_strBackground = ColorToHexText(m_clrBackground);
    ++m_bShowingValues;
    CDialog::OnInitDialog();
    m_backgroundBar.m_bSingleSwatch = TRUE;
    m_backgroundBar.m_bPickNotify = TRUE;
    m_backgroundBar.m_clrFirst = m_clrBackground;
    m_backgroundBar.SetSingleSwatch();
    m_widthSlider.SetBuddyRange(&m_widthPercentEdit, 10, 100, TRUE);
    m_heightSlider.SetBuddyRange(&m_heightPercentEdit, 10, 100, TRUE);
    m_widthPercentEdit.SetTipText(L"Width %");
    m_heightPercentEdit.SetTipText(L"Height %");
    m_widthPercentEdit.EnableToolTip(TRUE);
    m_heightPercentEdit.EnableToolTip(TRUE);

    m_preview.CreateChild(this);
    m_preview.ShowWindow(SW_SHOW);
    if (CWnd* place = GetDlgItem(kIdPreviewPlace)) {
        CRect rect;
        place->GetWindowRect(&rect);
        ScreenToClient(&rect);
        m_preview.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_qualitySlider.m_nMin = 0;
    m_qualitySlider.m_nMax = 100;
    m_sharpenSlider.m_nMin = 0;
    m_sharpenSlider.m_nMax = 100;

    m_formatCombo.ResetContent();
    for (LPCTSTR name : {L"JPEG format", L"BMP format", L"PNG format", L"PNG transparent", L"GIF format"})
        m_formatCombo.AddString(name);
    if (m_nFormat == kEditableJpeg || m_nFormat < 0 || m_nFormat >= m_formatCombo.GetCount())
        m_nFormat = 0;
    if (CComboBox* filters = static_cast<CComboBox*>(GetDlgItem(kIdResizeFilter))) {
        filters->ResetContent();
        for (LPCTSTR name : {L"Smooth", L"Bilinear", L"Bicubic", L"Hamming", L"Blackman"})
            filters->AddString(name);
    }
    m_nResizeFilter = CSettings::GetInt(L"Export", L"ResType", 1);
    m_bGifTransparent = CSettings::GetInt(L"Export", L"GIFTransp", 0);
    UpdateData(FALSE);
    m_qualitySlider.SetValue(m_nQuality);
    m_sharpenSlider.SetValue(m_nSharpenAmount);
    --m_bShowingValues;

    m_bInitialising = 1;
    EnableItem(kIdNegativeMask, m_bAlphaOnly);
    EnableItem(kIdDefineColor, m_bUseColor);
    OnFormatChange();
    m_bInitialising = 0;
    return TRUE;
}

void CExportDlg::OnPaint()
{
    CPaintDC dc(this);
}

// ------------------------------------------------------------ format

void CExportDlg::OnFormatChange()
{
    UpdateData(TRUE);
    if (m_nFormat == kPngTransparent) {
        if (!m_bTransparentMode)
            m_clrSavedBackground = m_clrBackground;
        m_bTransparentMode = 1;
        m_clrBackground = RGB(0, 0, 0);
    } else if (m_bTransparentMode) {
        m_clrBackground = m_clrSavedBackground;
        m_bTransparentMode = 0;
    }
    m_backgroundBar.m_clrFirst = m_clrBackground;
    if (m_backgroundBar.GetSafeHwnd() != nullptr)
        m_backgroundBar.Invalidate();
    m_strBackground = ColorToHexText(m_clrBackground);
    ShowValues();

    PrepareSource();
    if (m_nWidth == 0 || m_nHeight == 0) {
        m_nWidth = m_nSourceWidth;
        m_nHeight = m_nSourceHeight;
        ShowValues();
    }
    OnLockAspect();
    StopPreviewTimer();

    for (int id : {kIdAlphaOnly, kIdNegativeMask, kIdSharpen, kIdBackgroundBar, kIdBackgroundText, kIdLockAspect,
                   kIdWidth, kIdUseColor, kIdResizeFilter, kIdWidthSlider, kIdHeightSlider, kIdWidthPercent})
        EnableItem(id, TRUE);
    EnableItem(kIdHeightPercent, !m_bLockAspect);
    for (int id : {kIdSubsampling, kIdSetDpi, kIdDpi, kIdGifTransparent})
        ShowItem(id, FALSE);
    for (int id : {kIdColorGroup, kIdDefineColor, kIdUseColor})
        ShowItem(id, TRUE);

    static const int kColorControls[] = {kIdColors24,   kIdColors256,       kIdColorsN,
                                         kIdColorCount, kIdColorsLabel,     kIdDitherLabel,
                                         kIdDitherNone, kIdDitherDiffusion, kIdDitherFloyd};
    static const int kJpegControls[] = {kIdProgressive, kIdGrayscale, kIdQuality, kIdQualityLabel};
    switch (m_nFormat) {
    case kJpeg:
        for (int id : kColorControls)
            ShowItem(id, FALSE);
        for (int id : kJpegControls)
            ShowItem(id, TRUE);
        for (int id : {kIdSubsampling, kIdSetDpi, kIdDpi})
            ShowItem(id, TRUE);
        EnableItem(kIdDpi, m_bSetDPI);
        break;
    case kBmp:
    case kPng:
    case kGif:
        for (int id : kColorControls)
            ShowItem(id, TRUE);
        for (int id : kJpegControls)
            ShowItem(id, FALSE);
        if (m_nFormat == kGif) {
            ShowItem(kIdGifTransparent, TRUE);
            ShowItem(kIdColors24, FALSE);
            if (m_nColors == 0) {
                m_nColors = 1;
                ShowValues();
            }
        }
        break;
    case kPngTransparent:
        for (int id : kColorControls)
            ShowItem(id, FALSE);
        for (int id : kJpegControls)
            ShowItem(id, FALSE);
        EnableItem(kIdAlphaOnly, FALSE);
        EnableItem(kIdNegativeMask, FALSE);
        m_bAlphaOnly = 0;
        m_bNegativeMask = 0;
        ShowValues();
        break;
    default:
        break;
    }
    EnableDitherRadios();
    ExportOrPreview(FALSE);
}

void CExportDlg::OnPreview()
{
    ExportOrPreview(FALSE);
}

void CExportDlg::OnColorsRadio()
{
    ExportOrPreview(FALSE);
    EnableDitherRadios();
}

void CExportDlg::EnableDitherRadios()
{
    for (int id : {kIdDitherNone, kIdDitherDiffusion, kIdDitherFloyd})
        EnableItem(id, m_nColors != 0);
}

// ------------------------------------------------------------ output size

void CExportDlg::RestartPreviewTimer()
{
    KillTimer(kPreviewTimer);
    SetTimer(kPreviewTimer, kPreviewDelay, nullptr);
}

void CExportDlg::StopPreviewTimer()
{
    if (GetSafeHwnd() != nullptr)
        KillTimer(kPreviewTimer);
}

void CExportDlg::OnTimer(UINT_PTR nIDEvent)
{
    KillTimer(nIDEvent);
    ExportOrPreview(FALSE);
}

void CExportDlg::OnLockAspect()
{
    UpdateData(TRUE);
    EnableItem(kIdHeight, !m_bLockAspect);
    EnableItem(kIdHeightPercent, !m_bLockAspect);
    ShowItem(kIdHeightSlider, !m_bLockAspect);
    if (m_nWidth == 0 || m_nHeight == 0) {
        m_nWidth = m_nSourceWidth;
        m_nHeight = m_nSourceHeight;
        ShowValues();
    }
    if (m_bLockAspect)
        OnWidthChange();
}

static double OneDecimal(double value)
{
    return static_cast<int>(value * 10) / 10.0;
}

void CExportDlg::OnWidthChange()
{
    if (m_bShowingValues)
        return;
    UpdateData(TRUE);
    if (m_nSourceWidth == 0)
        return;
    if (m_nWidth > 1.5 * m_nSourceWidth || m_nWidth < 0)
        m_nWidth = static_cast<int>(1.5 * m_nSourceWidth);
    if (m_bLockAspect)
        m_nHeight = static_cast<int>(static_cast<double>(m_nSourceHeight) / m_nSourceWidth * m_nWidth);
    const bool cleared = m_nWidth == 0;
    if (m_nWidth == 0)
        m_nWidth = m_nSourceWidth;
    if (m_nHeight == 0)
        m_nHeight = m_nSourceHeight;
    m_dWidthPercent = OneDecimal(static_cast<double>(m_nWidth) / m_nSourceWidth * 100);
    m_dHeightPercent = m_nSourceHeight != 0 ? OneDecimal(static_cast<double>(m_nHeight) / m_nSourceHeight * 100) : 100;
    if (m_bInitialising && (m_dWidthPercent > 100 || m_dHeightPercent > 100)) {
        m_nWidth = m_nSourceWidth;
        m_nHeight = m_nSourceHeight;
        m_dWidthPercent = m_dHeightPercent = 100;
        m_bLockAspect = 1;
    }
    ShowValues();
    if (cleared) {
        m_dWidthPercent = m_dHeightPercent = 100;
        ShowValues();
        if (CEdit* edit = static_cast<CEdit*>(GetDlgItem(kIdWidth)))
            edit->SetSel(0, -1);
    }
    RestartPreviewTimer();
}

void CExportDlg::OnHeightChange()
{
    if (m_bShowingValues)
        return;
    UpdateData(TRUE);
    if (m_nSourceHeight == 0)
        return;
    if (m_nHeight > 1.5 * m_nSourceHeight || m_nHeight < 0)
        m_nHeight = static_cast<int>(1.5 * m_nSourceHeight);
    if (m_bLockAspect)
        m_nWidth = static_cast<int>(static_cast<double>(m_nSourceWidth) / m_nSourceHeight * m_nHeight);
    m_dWidthPercent = m_nSourceWidth != 0 ? OneDecimal(static_cast<double>(m_nWidth) / m_nSourceWidth * 100) : 100;
    m_dHeightPercent = OneDecimal(static_cast<double>(m_nHeight) / m_nSourceHeight * 100);
    ShowValues();
    if (m_nHeight == 0) {
        m_nHeight = m_nSourceHeight;
        m_dHeightPercent = 100;
        ShowValues();
        if (CEdit* edit = static_cast<CEdit*>(GetDlgItem(kIdHeight)))
            edit->SetSel(0, -1);
    }
    RestartPreviewTimer();
}

void CExportDlg::OnWidthPercentChange()
{
    ApplyPercentChange(true);
}

void CExportDlg::OnHeightPercentChange()
{
    ApplyPercentChange(false);
}

// A typed percentage of one side sets that side, and the other with the
// aspect locked; 0 goes back to the source size.
void CExportDlg::ApplyPercentChange(bool widthSide)
{
    if (m_bShowingValues)
        return;
    UpdateData(TRUE);
    const int source = widthSide ? m_nSourceWidth : m_nSourceHeight;
    const int otherSource = widthSide ? m_nSourceHeight : m_nSourceWidth;
    int& size = widthSide ? m_nWidth : m_nHeight;
    int& otherSize = widthSide ? m_nHeight : m_nWidth;
    double& percent = widthSide ? m_dWidthPercent : m_dHeightPercent;
    double& otherPercent = widthSide ? m_dHeightPercent : m_dWidthPercent;
    if (source == 0)
        return;
    percent = std::min(percent, 150.0);
    if (percent == 0) {
        m_nWidth = m_nSourceWidth;
        m_nHeight = m_nSourceHeight;
        m_dWidthPercent = m_dHeightPercent = 100;
        ShowValues();
        if (CEdit* edit = static_cast<CEdit*>(GetDlgItem(widthSide ? kIdWidthPercent : kIdHeightPercent)))
            edit->SetSel(0, -1);
    } else {
        size = static_cast<int>(percent / 100 * source);
        if (m_bLockAspect) {
            otherPercent = percent;
            otherSize = static_cast<int>(static_cast<double>(otherSource) / source * size);
        }
        m_dWidthPercent = OneDecimal(m_dWidthPercent);
        m_dHeightPercent = OneDecimal(m_dHeightPercent);
        ShowValues();
    }
    RestartPreviewTimer();
}

// ------------------------------------------------------------ masks, background, colour correction

void CExportDlg::OnAlphaMaskOnly()
{
    UpdateData(TRUE);
    PrepareSource();
    ExportOrPreview(FALSE);
    EnableItem(kIdNegativeMask, m_bAlphaOnly);
}

void CExportDlg::OnNegativeMask()
{
    UpdateData(TRUE);
    PrepareSource();
    ExportOrPreview(FALSE);
}

void CExportDlg::OnBackgroundTextChange()
{
    if (m_bShowingValues)
        return;
    UpdateData(TRUE);
    CEdit* edit = static_cast<CEdit*>(GetDlgItem(kIdBackgroundText));
    int start = 0, end = 0;
    if (edit != nullptr)
        edit->GetSel(start, end);
    m_strBackground = SanitizeHexText(m_strBackground);
    ++m_bShowingValues;
    if (edit != nullptr) {
        edit->SetWindowText(m_strBackground);
        edit->SetSel(start, end);
        edit->SendMessage(EM_SCROLLCARET);
    }
    --m_bShowingValues;
    if (start > 5) {
        OnApplyBackground();
        EndWaitCursor();
    }
}

void CExportDlg::OnApplyBackground()
{
    UpdateData(TRUE);
    m_clrBackground = ParseHexColor(m_strBackground);
    m_backgroundBar.m_clrFirst = m_clrBackground;
    if (m_backgroundBar.GetSafeHwnd() != nullptr)
        m_backgroundBar.Invalidate();
    m_strBackground = ColorToHexText(m_clrBackground);
    ShowValues();
    PrepareSource();
    ExportOrPreview(FALSE);
}

void CExportDlg::OnUseColorCorrection()
{
    UpdateData(TRUE);
    if (m_bUseColor) {
        m_lut.Reset();
        m_lut.SetChannelCurves(m_dRed, m_dGreen, m_dBlue);
    }
    EnableItem(kIdDefineColor, m_bUseColor);
    PrepareSource();
    ExportOrPreview(FALSE);
}

void CExportDlg::OnDefineColorCorrection()
{
    CDIBSection& image = m_preview.m_image;
    const int width = image.IsEmpty() ? 0 : image.m_nWidth;
    const int height = image.IsEmpty() ? 0 : image.m_nHeight;
    BYTE* copy = nullptr;
    if (width > 0 && height > 0) {
        const size_t bytes = static_cast<size_t>(width) * height * 4;
        copy = new BYTE[bytes];
        memcpy(copy, image.GetBits(), bytes);
    }
    if (CExportColorsHost::Current().EditExportColors(this, image.IsEmpty() ? nullptr : image.GetBits(), copy, width,
                                                      height, &m_preview, m_dRed, m_dGreen,
                                                      m_dBlue) == HostAnswer::Done) {
        CSettings::WriteInt(L"Color", L"Red", static_cast<int>(m_dRed * 1000));
        CSettings::WriteInt(L"Color", L"Green", static_cast<int>(m_dGreen * 1000));
        CSettings::WriteInt(L"Color", L"Blue", static_cast<int>(m_dBlue * 1000));
        m_lut.Reset();
        m_lut.SetChannelCurves(m_dRed, m_dGreen, m_dBlue);
        PrepareSource();
    }
    delete[] copy;
    ExportOrPreview(FALSE);
}

void CExportDlg::OnSetDPI()
{
    UpdateData(TRUE);
    EnableItem(kIdDpi, m_bSetDPI);
}

// ------------------------------------------------------------ sliders and colour bar

void CExportDlg::OnHScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    if (nSBCode != TB_ENDTRACK)
        return;
    if (pScrollBar != nullptr && pScrollBar->GetSafeHwnd() == m_backgroundBar.GetSafeHwnd())
        return;
    ExportOrPreview(FALSE);
    CSettings::WriteInt(L"Export", L"Qlt", m_qualitySlider.GetValue());
    CSettings::WriteInt(L"Export", L"Sharp", m_sharpenSlider.GetValue());
    m_nSharpenAmount = m_sharpenSlider.GetValue();
}

void CExportDlg::OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar == nullptr || pScrollBar->GetSafeHwnd() != m_backgroundBar.GetSafeHwnd())
        return;
    if (nSBCode == TB_ENDTRACK) {
        UpdateData(TRUE);
        m_clrBackground = m_backgroundBar.m_clrFirst;
        m_strBackground = ColorToHexText(m_clrBackground);
        ShowValues();
        PrepareSource();
        ExportOrPreview(FALSE);
        CSettings::WriteInt(L"Export", L"Qlt", m_qualitySlider.GetValue());
        CSettings::WriteInt(L"Export", L"Sharp", m_sharpenSlider.GetValue());
        m_nSharpenAmount = m_sharpenSlider.GetValue();
    } else if (nSBCode == TB_THUMBPOSITION) {
        m_clrBackground = m_backgroundBar.m_clrFirst;
        m_strBackground = ColorToHexText(m_clrBackground);
        ShowValues();
    }
}

// ------------------------------------------------------------ export

INT_PTR CExportDlg::RunForDocument(CZelkoraDoc* pDocument, CWnd* pParent)
{
    if (pDocument == nullptr)
        return IDCANCEL;
    CZelkoraDoc& document = *pDocument;
    CExportDlg dialog(pParent);
    dialog.m_pDoc = pDocument;
    dialog.m_clrBackground = document.BackgroundColor;
    dialog.m_strLastExportPath = document.ExportFileName;
    dialog.m_nFormat = document.ExportType;
    dialog.m_dRed = document.ExportColorR;
    dialog.m_dGreen = document.ExportColorG;
    dialog.m_dBlue = document.ExportColorB;
    dialog.m_nQuality = document.ExportQuality;
    dialog.m_nSharpenAmount = document.ExportSharpen;
    dialog.m_bGrayscale = document.ExportOption1;
    dialog.m_bProgressive = document.ExportOption2;
    dialog.m_nColors = document.ExportColors;
    dialog.m_nDither = document.ExportDither;
    dialog.m_nColorCount = document.ExportColorCount;
    if (document.ExportResizeSet) {
        dialog.m_nWidth = document.ExportResize1;
        dialog.m_nHeight = document.ExportResize2;
        dialog.m_bLockAspect = document.ExportResize3;
    }
    const INT_PTR result = dialog.DoModal();
    if (result != IDOK)
        return result;
    document.ExportFileName = dialog.m_strLastExportPath;
    if (!dialog.m_strLastExportPath.IsEmpty())
        CDocumentHost::Current().RememberSavedFile(dialog.m_strLastExportPath);
    document.ExportType = dialog.m_nFormat;
    document.ExportColorR = dialog.m_dRed;
    document.ExportColorG = dialog.m_dGreen;
    document.ExportColorB = dialog.m_dBlue;
    document.ExportQuality = dialog.m_nQuality;
    document.ExportSharpen = dialog.m_nSharpenAmount;
    document.ExportOption1 = dialog.m_bGrayscale;
    document.ExportOption2 = dialog.m_bProgressive;
    document.ExportColors = dialog.m_nColors;
    document.ExportDither = dialog.m_nDither;
    document.ExportColorCount = dialog.m_nColorCount;
    document.ExportResizeSet = dialog.m_bResized;
    document.ExportResize1 = dialog.m_bResized ? dialog.m_nWidth : 0;
    document.ExportResize2 = dialog.m_bResized ? dialog.m_nHeight : 0;
    document.ExportResize3 = dialog.m_bResized ? dialog.m_bLockAspect : 1;
    return result;
}

void CExportDlg::OnExportButton()
{
    OnOK();
}

void CExportDlg::OnOK()
{
    UpdateData(TRUE);
    m_nQuality = m_qualitySlider.GetValue();
    m_nSharpenAmount = m_sharpenSlider.GetValue();
    ExportOrPreview(TRUE);
    CSettings::WriteInt(L"Export", L"DPIYes", m_bSetDPI);
    CSettings::WriteInt(L"Export", L"DPIVAL", m_nDPI);
    m_bResized =
        (m_nWidth == m_nSourceWidth && m_nHeight == m_nSourceHeight && m_nSourceWidth >= 0 && m_nSourceHeight >= 0) ? 0
                                                                                                                    : 1;
    CDialog::OnOK();
}

/*
 * Turns three sliders into colour numbers and shows their effect on the caller's pixels. The three
 * values are the master copy: slider moves reach them through SlidersToValues, while opening,
 * resets and mode changes go the other way through ValuesToSliders. Preview starts from m_pBackup
 * each time, so corrections do not pile up in m_pPixels. DecodeValues strips the mode offsets at
 * the start and OnOK adds them again at the end, so the code in between works with plain values.
 */
#include "effects/CExportColorDlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kIdColorize = IDC_CORRECTION_COLORIZE;
constexpr int kIdTopLabel = IDC_CORRECTION_TOP_LABEL;
constexpr int kIdMiddleLabel = IDC_CORRECTION_MIDDLE_LABEL;
constexpr int kIdBottomLabel = IDC_CORRECTION_BOTTOM_LABEL;
constexpr int kIdTopSlider = IDC_CORRECTION_TOP_SLIDER;
constexpr int kIdMiddleSlider = IDC_CORRECTION_MIDDLE_SLIDER;
constexpr int kIdBottomSlider = IDC_CORRECTION_BOTTOM_SLIDER;
constexpr int kIdTopValue = IDC_CORRECTION_TOP_VALUE;
constexpr int kIdMiddleValue = IDC_CORRECTION_MIDDLE_VALUE;
constexpr int kIdBottomValue = IDC_CORRECTION_BOTTOM_VALUE;
constexpr int kIdRGB = IDC_CORRECTION_RGB;
constexpr int kIdHSL = IDC_CORRECTION_HSL;
constexpr int kIdRemove = IDC_CORRECTION_REMOVE;
constexpr int kIdReset = IDC_CORRECTION_RESET;

// Must keep folded values above the 1000 that DecodeValues tests for: even a hue of -180 travels
// as 1020, while the sliders' exponents end at 3.
constexpr double kHslOffset = 1200.0;
constexpr int kMiddle = 100;

// Clamps as a double, before the cast, because converting a double that does not fit an int is
// undefined. Fractions are cut off, not rounded.
int ClampPosition(double position)
{
    return static_cast<int>(std::clamp(position, 0.0, 200.0));
}

} // namespace

BEGIN_MESSAGE_MAP(CExportColorDlg, CDialog)
    ON_WM_HSCROLL()
    ON_BN_CLICKED(kIdRemove, OnRemove)
    ON_BN_CLICKED(kIdRGB, OnModeClicked)
    ON_BN_CLICKED(kIdHSL, OnModeClicked)
    ON_BN_CLICKED(kIdColorize, OnColorizeClicked)
    ON_BN_CLICKED(kIdReset, OnReset)
END_MESSAGE_MAP()

CExportColorDlg::CExportColorDlg(CWnd* pParent) : CDialog(static_cast<UINT>(IDD), pParent) {}

// Two straight lines that meet at the middle: position 0 gives 0.1, 99 already gives 1.0, 150
// gives 2.0 and 200 gives 3.0. The lower line starts at 0.1 so that the exponent stays above zero.
double CExportColorDlg::ExponentFromPosition(int position)
{
    double exponent = 1.0;
    if (position < kMiddle)
        exponent = std::min(position / 110.0 + 0.1, 1.0);
    else if (position > kMiddle)
        exponent = (position - kMiddle) / 50.0 + 1.0;
    return exponent == 0.0 ? 0.1 : exponent;
}

// Inverts the two lines of ExponentFromPosition, so 2.5 becomes position 175. Exponents above 3 or
// below 0.1 end up at the nearest end of the slider.
int CExportColorDlg::PositionFromExponent(double exponent)
{
    if (exponent == 1.0)
        return kMiddle;
    if (exponent > 1.0)
        return ClampPosition(std::trunc((exponent - 1.0) * 50.0 + kMiddle));
    return ClampPosition(std::trunc((exponent - 0.1) * 110.0));
}

void CExportColorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdColorize, m_colorizeBox);
    DDX_Control(pDX, kIdBottomLabel, m_bottomLabel);
    DDX_Control(pDX, kIdMiddleLabel, m_middleLabel);
    DDX_Control(pDX, kIdTopLabel, m_topLabel);
    DDX_Control(pDX, kIdBottomSlider, m_bottomSlider);
    DDX_Control(pDX, kIdMiddleSlider, m_middleSlider);
    DDX_Control(pDX, kIdTopSlider, m_topSlider);
    DDX_Text(pDX, kIdTopValue, m_dTop);
    DDX_Text(pDX, kIdMiddleValue, m_dMiddle);
    DDX_Text(pDX, kIdBottomValue, m_dBottom);
    // DDX_Radio exchanges the index of the checked button within the group that starts at kIdRGB,
    // so ModeRGB and ModeHSL have to follow the order of the buttons.
    DDX_Radio(pDX, kIdRGB, m_nMode);
    DDX_Check(pDX, kIdColorize, m_nColorize);
}

BOOL CExportColorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    struct Bar
    {
        CSliderEx* slider;
        COLORREF colour;
    };
    for (const Bar& bar :
         {Bar{&m_topSlider, 0x0000FF}, Bar{&m_middleSlider, 0x00FF00}, Bar{&m_bottomSlider, 0xFF0000}}) {
        bar.slider->SetBarColor(bar.colour);
        bar.slider->m_nMin = 0;
        bar.slider->m_nMax = 2 * kMiddle;
        bar.slider->SetValue(kMiddle);
        for (int tic : {50, 100, 150})
            bar.slider->SetTic(tic);
    }
    // Mode and colorize come only from the incoming numbers. Both are reset before decoding, and
    // decoding comes before UpdateData so that the controls receive plain values.
    m_nMode = ModeRGB;
    m_nColorize = 0;
    DecodeValues();
    if (m_nRGBOnly != 0) {
        m_colorizeBox.ShowWindow(SW_HIDE);
        GetDlgItem(kIdRGB)->EnableWindow(FALSE);
        GetDlgItem(kIdHSL)->ShowWindow(SW_HIDE);
    }
    UpdateData(FALSE);
    ValuesToSliders();
    ShowMode();
    if (m_dTop != 1.0 || m_dMiddle != 1.0 || m_dBottom != 1.0)
        Preview();
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
    return TRUE;
}

// Each pass takes off one offset. A hue of 1230 becomes 30 and selects HSL; 2430 is still 1230
// after the first pass, so the second one runs too and switches colorize on.
void CExportColorDlg::DecodeValues()
{
    for (int pass = 0; pass < 2; ++pass) {
        if (std::max({m_dTop, m_dMiddle, m_dBottom}) <= 1000.0)
            return;
        if (pass == 0)
            m_nMode = ModeHSL;
        else
            m_nColorize = 1;
        m_dTop -= kHslOffset;
        m_dMiddle -= kHslOffset;
        m_dBottom -= kHslOffset;
    }
}

void CExportColorDlg::ShowMode()
{
    const bool hsl = m_nMode == ModeHSL;
    m_topLabel.SetWindowText(hsl ? L"Hue" : L"Red");
    m_middleLabel.SetWindowText(hsl ? L"Saturation" : L"Green");
    m_bottomLabel.SetWindowText(hsl ? L"Lightness" : L"Blue");
    m_topSlider.SetBarColor(hsl ? 0xFFFFFF : 0x0000FF);
    m_middleSlider.SetBarColor(hsl ? 0xFFFFFF : 0x00FF00);
    m_bottomSlider.SetBarColor(hsl ? 0xFFFFFF : 0xFF0000);
    // Only the HSL branch of Preview uses m_nColorize, so the box is hidden in RGB mode.
    m_colorizeBox.ShowWindow(hsl && m_nRGBOnly == 0 ? SW_SHOW : SW_HIDE);
    m_topSlider.Invalidate();
    m_middleSlider.Invalidate();
    m_bottomSlider.Invalidate();
}

void CExportColorDlg::ValuesToSliders()
{
    if (m_nMode == ModeHSL) {
        // The hue's 360 degrees are spread over 200 positions, 1.8 degrees each: hue 0 sits at 100
        // and hue 90 at 150.
        m_topSlider.SetValue(ClampPosition(std::trunc((m_dTop + 180.0) / 1.8)));
        m_middleSlider.SetValue(ClampPosition(m_dMiddle + kMiddle));
        m_bottomSlider.SetValue(ClampPosition(m_dBottom + kMiddle));
        return;
    }
    m_topSlider.SetValue(PositionFromExponent(m_dTop));
    m_middleSlider.SetValue(PositionFromExponent(m_dMiddle));
    m_bottomSlider.SetValue(PositionFromExponent(m_dBottom));
}

void CExportColorDlg::SlidersToValues()
{
    if (m_nMode == ModeHSL) {
        m_dTop = std::trunc(m_topSlider.GetValue() * 1.8 - 180.0);
        m_dMiddle = m_middleSlider.GetValue() - kMiddle;
        m_dBottom = m_bottomSlider.GetValue() - kMiddle;
        return;
    }
    m_dTop = ExponentFromPosition(m_topSlider.GetValue());
    m_dMiddle = ExponentFromPosition(m_middleSlider.GetValue());
    m_dBottom = ExponentFromPosition(m_bottomSlider.GetValue());
}

void CExportColorDlg::SetAllValues(double value)
{
    m_dTop = value;
    m_dMiddle = value;
    m_dBottom = value;
}

// Needs the target window, both buffers and a positive size. Without them the dialog still edits
// its numbers, just with no picture to show.
void CExportColorDlg::Preview()
{
    if (m_pTarget == nullptr || m_pPixels == nullptr || m_pBackup == nullptr || m_nWidth <= 0 || m_nHeight <= 0)
        return;
    std::memcpy(m_pPixels, m_pBackup, static_cast<size_t>(m_nWidth) * m_nHeight * 4);
    if (m_nMode == ModeHSL) {
        // Values handed in from outside may lie beyond the sliders' reach.
        const int hue = static_cast<int>(std::clamp(m_dTop, -180.0, 180.0));
        const int saturation = static_cast<int>(std::clamp(m_dMiddle, -100.0, 100.0));
        const int lightness = static_cast<int>(std::clamp(m_dBottom, -100.0, 100.0));
        // HueSaturation takes lightness before saturation, the reverse of the slider order.
        m_lut.HueSaturation(m_pPixels, m_nWidth, m_nHeight, hue, lightness, saturation, m_nColorize);
    } else {
        m_lut.SetChannelCurves(m_dTop, m_dMiddle, m_dBottom);
        m_lut.ApplyChannelsToBGRA(m_pPixels, m_nWidth, m_nHeight);
    }
    m_pTarget->Invalidate(TRUE);
}

// The numbers follow each scroll message, but the picture waits for SB_ENDSCROLL because Preview
// copies and recolours all of it.
void CExportColorDlg::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    SlidersToValues();
    UpdateData(FALSE);
    if (nSBCode == SB_ENDSCROLL)
        Preview();
}

void CExportColorDlg::OnColorizeClicked()
{
    UpdateData(TRUE);
    Preview();
}

void CExportColorDlg::OnModeClicked()
{
    UpdateData(TRUE);
    ShowMode();
    // Numbers of one mode mean nothing in the other: 1.0 is a neutral exponent but a hue shift of
    // one degree. So a mode click starts again from that mode's neutral values.
    SetAllValues(m_nMode == ModeHSL ? 0.0 : 1.0);
    UpdateData(FALSE);
    ValuesToSliders();
}

void CExportColorDlg::OnReset()
{
    if (m_nMode == ModeHSL) {
        m_nColorize = 0;
        SetAllValues(0.0);
    } else {
        SetAllValues(1.0);
    }
    UpdateData(FALSE);
    ValuesToSliders();
    Preview();
}

// Closes the dialog with neutral RGB values, which OnOK returns without an offset. The controls
// must be updated first, since OnOK reads them back into the members.
void CExportColorDlg::OnRemove()
{
    m_nMode = ModeRGB;
    m_nColorize = 0;
    SetAllValues(1.0);
    UpdateData(FALSE);
    ShowMode();
    ValuesToSliders();
    OnOK();
}

void CExportColorDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CDialog::OnOK();
    if (m_nMode != ModeHSL)
        return;
    // Added only after the controls have been read for the last time, so that no exchange replaces
    // the folded numbers. A hue of -20 leaves as 1180, or as 2380 when colorizing.
    const double offset = m_nColorize != 0 ? 2 * kHslOffset : kHslOffset;
    m_dTop += offset;
    m_dMiddle += offset;
    m_dBottom += offset;
}

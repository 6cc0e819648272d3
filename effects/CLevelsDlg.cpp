/*
 * Maps the picture's tones through a levels table built from five sliders: input low and high,
 * output low and high, and gamma. The end of a slider movement and the Reset button both lead to
 * Apply, which restores the backup, builds the table from the current positions and runs it over
 * the pixels.
 */
#include "effects/CLevelsDlg.h"

#include <algorithm>

namespace {

constexpr int kIdInLow = IDC_LEVELS_IN_LOW;
constexpr int kIdGamma = IDC_LEVELS_GAMMA;
constexpr int kIdInHigh = IDC_LEVELS_IN_HIGH;
constexpr int kIdOutLow = IDC_LEVELS_OUT_LOW;
constexpr int kIdOutHigh = IDC_LEVELS_OUT_HIGH;
constexpr int kIdReset = IDC_LEVELS_RESET;
constexpr int kIdOutputHeading = IDC_LEVELS_OUTPUT_HEADING;
constexpr int kIdInputHeading = IDC_LEVELS_INPUT_HEADING;

} // namespace

BEGIN_MESSAGE_MAP(CLevelsDlg, CDialog)
    ON_WM_HSCROLL()
    ON_BN_CLICKED(kIdReset, OnReset)
END_MESSAGE_MAP()

CLevelsDlg::CLevelsDlg(CWnd* pParent) : CBitmapAdjustDlg(static_cast<UINT>(IDD), pParent) {}

// Position 100 is neutral. Below it gamma falls in steps of 0.01, above it rises in steps of 0.02:
// 50 gives 0.5, 150 gives 2.0 and 200 gives 3.0. Position 0 counts as 1, so gamma never gets to
// zero.
double CLevelsDlg::GammaFromPosition(int position)
{
    const int a = std::max(position, 1);
    if (a <= 99)
        return a / 100.0;
    if (a == 100)
        return 1.0;
    return (a - 100) / 50.0 + 1.0;
}

void CLevelsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdOutHigh, m_outHighSlider);
    DDX_Control(pDX, kIdOutLow, m_outLowSlider);
    DDX_Control(pDX, kIdInHigh, m_inHighSlider);
    DDX_Control(pDX, kIdGamma, m_gammaSlider);
    DDX_Control(pDX, kIdInLow, m_inLowSlider);
    DDX_Control(pDX, kIdOutputHeading, m_outputHeading);
    DDX_Control(pDX, kIdInputHeading, m_inputHeading);
}

BOOL CLevelsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (CSliderEx* slider : {&m_inLowSlider, &m_inHighSlider, &m_outLowSlider, &m_outHighSlider, &m_gammaSlider}) {
        slider->m_nMin = 0;
        slider->m_nMax = 255;
        slider->m_bShowLabel = 1;
    }
    // Has to follow the loop, which gives all five sliders a maximum of 255.
    m_gammaSlider.m_nMax = 200;
    m_gammaSlider.m_bCentred = 1;
    SetNeutral();
    return TRUE;
}

void CLevelsDlg::SetNeutral()
{
    m_inLowSlider.SetValue(0);
    m_gammaSlider.SetValue(100);
    m_inHighSlider.SetValue(255);
    m_outLowSlider.SetValue(0);
    m_outHighSlider.SetValue(255);
}

void CLevelsDlg::Apply()
{
    if (!HasPicture())
        return;
    // The table must work on original pixels, or successive adjustments would build on each other.
    RestoreBackup();
    m_lut.SetLevels(m_inLowSlider.GetValue(), m_inHighSlider.GetValue(), m_outLowSlider.GetValue(),
                    m_outHighSlider.GetValue(), GammaFromPosition(m_gammaSlider.GetValue()));
    m_lut.ApplyToBGRA(m_pPixels, m_nWidth, m_nHeight);
    RefreshActiveObject();
}

void CLevelsDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (nSBCode == SB_ENDSCROLL)
        Apply();
    UpdateData(FALSE);
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CLevelsDlg::OnReset()
{
    SetNeutral();
    // OnHScroll applies the levels only at the end of a scroll, so Reset does it directly.
    Apply();
}

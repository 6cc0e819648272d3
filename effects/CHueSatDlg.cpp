/*
 * Shifts hue, saturation and lightness of the picture through a CLUTfunc object when a slider
 * movement ends. Slider positions are never negative, so the middle position stands for no shift
 * and is subtracted when the values are read.
 */
#include "effects/CHueSatDlg.h"

namespace {

constexpr int kIdHue = IDC_HUE_SLIDER;
constexpr int kIdSaturation = IDC_SATURATION_SLIDER;
constexpr int kIdLightness = IDC_LIGHTNESS_SLIDER;

} // namespace

BEGIN_MESSAGE_MAP(CHueSatDlg, CDialog)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CHueSatDlg::CHueSatDlg(CWnd* pParent) : CBitmapAdjustDlg(static_cast<UINT>(IDD), pParent) {}

void CHueSatDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdLightness, m_lightnessSlider);
    DDX_Control(pDX, kIdSaturation, m_saturationSlider);
    DDX_Control(pDX, kIdHue, m_hueSlider);
}

BOOL CHueSatDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    struct Setting
    {
        CSliderEx* slider;
        int middle;
    };
    for (const Setting& s :
         {Setting{&m_hueSlider, 180}, Setting{&m_saturationSlider, 100}, Setting{&m_lightnessSlider, 100}}) {
        s.slider->SetBarColor(RGB(255, 255, 255));
        s.slider->m_bShowLabel = 1;
        s.slider->m_nMin = 0;
        s.slider->m_nMax = 2 * s.middle;
        // OnHScroll subtracts these same middles, so both places must change together: hue
        // position 200 is a shift of 20.
        s.slider->m_nLabelOffset = s.middle;
        s.slider->SetValue(s.middle);
    }
    return TRUE;
}

void CHueSatDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (nSBCode == SB_ENDSCROLL && HasPicture()) {
        // Starting from the backup keeps a second slider movement from adding its shift to the
        // first one's.
        RestoreBackup();
        m_lut.HueSaturation(m_pPixels, m_nWidth, m_nHeight, m_hueSlider.GetValue() - 180,
                            m_lightnessSlider.GetValue() - 100, m_saturationSlider.GetValue() - 100, 0);
        RefreshActiveObject();
    }
    UpdateData(FALSE);
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

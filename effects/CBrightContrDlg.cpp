#include "effects/CBrightContrDlg.h"

namespace {

constexpr int kIdBrightness = IDC_BRIGHTNESS_SLIDER;
constexpr int kIdContrast = IDC_CONTRAST_SLIDER;
constexpr int kMiddle = 127;

} // namespace

BEGIN_MESSAGE_MAP(CBrightContrDlg, CDialog)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CBrightContrDlg::CBrightContrDlg(CWnd* pParent) : CBitmapAdjustDlg(static_cast<UINT>(IDD), pParent) {}

void CBrightContrDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdContrast, m_contrastBar);
    DDX_Control(pDX, kIdBrightness, m_brightnessBar);
}

BOOL CBrightContrDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (CSliderCtrl* bar : {&m_brightnessBar, &m_contrastBar}) {
        bar->SetRange(0, 2 * kMiddle, TRUE);
        bar->SetPos(kMiddle);
        for (int tic : {kMiddle, 63, 191})
            bar->SetTic(tic);
    }
    m_contrastBar.Invalidate();
    UpdateData(FALSE);
    return TRUE;
}

void CBrightContrDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (nSBCode != SB_ENDSCROLL || !HasPicture()) {
        CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    m_lut.SetBrightnessContrast(m_brightnessBar.GetPos() - kMiddle, m_contrastBar.GetPos() - kMiddle);
    RestoreBackup();
    m_lut.ApplyToBGRA(m_pPixels, m_nWidth, m_nHeight);
    RefreshActiveObject();
}

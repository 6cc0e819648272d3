/*
 * Moves the separation settings between the public fields and the controls, both ways through one
 * exchange routine, and greys the fidelity box if the caller asked for that before opening the
 * dialog.
 */
#include "geometry/CNumColorsDlg.h"

#include "resources/Resource.h"

CNumColorsDlg::CNumColorsDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_colors(0), m_layerMode(0), m_noiseFilter(0), m_noiseWindow(100), m_despeckle(0),
      m_fidelity(200), m_blackOnTop(0), m_fidelityDisabled(0)
{}

void CNumColorsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SEPARATION_COLORS, m_colors);
    DDX_Radio(pDX, IDC_SEPARATION_CUTOUT, m_layerMode);
    DDX_Check(pDX, IDC_SEPARATION_NOISE_FILTER, m_noiseFilter);
    DDX_Text(pDX, IDC_SEPARATION_NOISE_WINDOW, m_noiseWindow);
    DDX_Check(pDX, IDC_SEPARATION_DESPECKLE, m_despeckle);
    DDX_Text(pDX, IDC_SEPARATION_FIDELITY, m_fidelity);
    DDX_Check(pDX, IDC_SEPARATION_BLACK_ON_TOP, m_blackOnTop);
}

BOOL CNumColorsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Disabling only blocks typing: the exchange still fills the box and reads it back, so
    // m_fidelity keeps its number.
    if (m_fidelityDisabled)
        GetDlgItem(IDC_SEPARATION_FIDELITY)->EnableWindow(FALSE);
    return TRUE;
}

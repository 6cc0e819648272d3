/*
 * Collects a rotation angle and leaves the rotating to the caller, who fills the public members
 * before the dialog runs. A preset button goes through PresetAngle into m_angle and on to the edit
 * field. The exchange reads that field back later, so an angle typed after a preset replaces it.
 */
#include "commands/CRotateDlg.h"

#include "platform/classlib/DDX.h"

namespace {

struct Preset
{
    UINT id;
    int angle;
};

constexpr Preset kPresets[] = {
    {IDC_ROTATE_PLUS_90, 90},   {IDC_ROTATE_MINUS_90, -90},   {IDC_ROTATE_PLUS_45, 45},   {IDC_ROTATE_MINUS_45, -45},
    {IDC_ROTATE_PLUS_135, 135}, {IDC_ROTATE_MINUS_135, -135}, {IDC_ROTATE_PLUS_180, 180}, {IDC_ROTATE_MINUS_180, -180},
};

} // namespace

BEGIN_MESSAGE_MAP(CRotateDlg, CDialog)
    ON_COMMAND_RANGE(IDC_ROTATE_PLUS_90, IDC_ROTATE_MINUS_180, OnPreset)
END_MESSAGE_MAP()

CRotateDlg::CRotateDlg(CWnd* parent) : CDialog(static_cast<UINT>(IDD), parent) {}

bool CRotateDlg::PresetAngle(UINT id, int& angle)
{
    // An unknown id leaves the output angle untouched.
    for (const Preset& preset : kPresets) {
        if (preset.id == id) {
            angle = preset.angle;
            return true;
        }
    }
    return false;
}

void CRotateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdAngle, m_angle);
    DDX_Check(pDX, kIdRotateLayer, m_rotateLayer);
    DDX_Control(pDX, kIdRotateLayer, m_rotateLayerButton);
}

BOOL CRotateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_rotateLayerButton.EnableWindow(m_layerCheckEnabled != 0);
    return TRUE;
}

// The signed flag of SetDlgItemInt is TRUE, so -90 survives the cast to UINT and is shown as -90.
void CRotateDlg::OnPreset(UINT id)
{
    if (!PresetAngle(id, m_angle))
        return;
    // Only the edit field: the check box keeps what the user set.
    SetDlgItemInt(kIdAngle, static_cast<UINT>(m_angle), TRUE);
}

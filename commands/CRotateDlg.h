#pragma once
#include "platform/classlib/CButton.h"
#include "platform/classlib/CDialog.h"
#include "platform/classlib/classlib.h"
#include "resources/Resource.h"

// "Rotate Object": an angle typed or set by one of the preset buttons, and
// the Rotate Bitmap Layer check, enabled only when the caller says so.
class CRotateDlg : public CDialog
{
public:
    enum { IDD = IDD_ROTATE_OBJECT };
    enum { kIdAngle = IDC_ROTATE_ANGLE, kIdRotateLayer = IDC_ROTATE_BITMAP_LAYER };

    explicit CRotateDlg(CWnd* parent = nullptr);

    // The angle a preset button sets, or false for another id.
    static bool PresetAngle(UINT id, int& angle);

    int m_angle = 0;
    int m_rotateLayer = 0;
    CButton m_rotateLayerButton;
    int m_layerCheckEnabled = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnPreset(UINT id);
    DECLARE_MESSAGE_MAP()
};

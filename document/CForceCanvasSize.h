#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

// "Set Static Canvas Size": the user chooses a static canvas of a fixed size
// (exports then cover only the canvas) or the dynamic one (exports grow to
// hold every object). The caller fills in the current size; after OK it
// reads the size and whether "Reset to Dynamic" ended the dialog.
class CForceCanvasSize : public CDialog
{
public:
    explicit CForceCanvasSize(CWnd* pParent = nullptr);

    int m_width = 0;
    int m_height = 0;
    int m_resetToDynamic = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnSelChangePresets();
    afx_msg void OnResetToDynamic();
    DECLARE_MESSAGE_MAP()

    CComboBox m_presets;
};

#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPStatusBarPaintManager.h"

class CXTPResourceTheme;

// The status bar of the resource theme: the style's "STATUSBARLIGHT" image
// across the bar with "STATUSBARDARK" behind the panes marked dark (the
// last visible one runs on to the bar's right edge), etched pane edges in
// the gripper colours and the style's "STATUSBARGRIPPER" image. The bar
// and the gripper are not drawn while no style INI is loaded.
class CXTPStatusBarThemeResource : public CXTPStatusBarPaintManager
{
public:
    explicit CXTPStatusBarThemeResource(CXTPResourceTheme* pTheme);

    void FillStatusBar(CDC* pDC, CWnd* pBar) override;
    void DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane, BOOL bGripperPane) override;
    void DrawStatusBarGripper(CDC* pDC, CRect rcClient) override;
    void RefreshMetrics() override;

    CXTPResourceTheme* m_pTheme;
};

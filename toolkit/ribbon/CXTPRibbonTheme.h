#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPResourceTheme.h"

class CXTPResourceImage;
class CXTPStatusBar;
class CXTPStatusBarPane;

// The ribbon command-bar theme (theme 6). Its own drawing of bars and menus
// is not built yet: it draws as its base. So far the status-bar metrics it
// changes and its status-bar operations, which draw the bar from the style
// images as a light part and a dark part: "STATUSBARLIGHT",
// "STATUSBARDEVIDER", "STATUSBARDARK", "STATUSBARGRIPPER",
// "STATUSBARSEPARATOR" and "STATUSBARSWITCHES" (6 rows of 4 cells).
// Without a loaded style they draw nothing (switches fall back to faces).
class CXTPRibbonTheme : public CXTPResourceTheme
{
    DECLARE_DYNAMIC(CXTPRibbonTheme)
public:
    // A status bar at least 22 high with one pixel of margin at the bottom.
    CXTPRibbonTheme();

    virtual void FillStatusBar(CDC* pDC, CXTPStatusBar* pBar);
    virtual void DrawStatusBarGripper(CDC* pDC, CRect rcClient);
    // Both move rc onto the separator line they draw.
    virtual void DrawStatusBarPaneBorder(CDC* pDC, CRect& rc, CXTPStatusBarPane* pPane);
    virtual void DrawStatusBarPaneSeparator(CDC* pDC, CRect& rc, CXTPStatusBarPane* pPane);
    // With a null DC, sets the switches' widths and returns their sum.
    virtual int DrawStatusBarSwitchPane(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane);

protected:
    // The named image of the loaded style, or null.
    static CXTPResourceImage* LoadStyleImage(LPCTSTR lpszName);
};

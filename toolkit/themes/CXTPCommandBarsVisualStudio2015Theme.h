#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPCommandBarsOffice2013Theme.h"

// The Visual Studio 2015 command-bar theme (theme 16): the Office 2013
// colour sets and keys with popuped controls in their pushed colours, boxed
// check marks, its own frame, status-bar, message-bar, progress, slider,
// ribbon, gallery and scroll-bar painters, and an accent colour that frame
// and status bar follow.
class CXTPCommandBarsVisualStudio2015Theme : public CXTPCommandBarsOffice2013Theme
{
    DECLARE_DYNAMIC(CXTPCommandBarsVisualStudio2015Theme)
public:
    CXTPCommandBarsVisualStudio2015Theme();

    // Overrides, in the base's slot order.
    void DrawSplitButtonBack(CDC* pDC, CXTPControl* pControl, CRect rc) override;
    COLORREF GetControlTextColor(CXTPControl* pControl) override;
    void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                       int nBarType, int nBarPosition) override;
    // A popup item's background.
    void DrawRectangle(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bPressed, BOOL bChecked,
                       int nBarType) override;
    // Three dotted columns on top and bottom bars.
    CSize DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    // A checked item of command id 0 gets a check-mark box.
    void DrawCheckedFrame(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                          BOOL bPopuped, int nBarType, int nBarPosition, int nId) override;

    // The theme's own operations.
    // The accent of the frame and the status bar; -1 goes back to the style's colours.
    virtual void SetAccentColor(COLORREF clr);
    // Two nested frames 2 pixels in, the inside filled.
    virtual void DrawCheckMarkBox(CDC* pDC, CRect rc, COLORREF clrFrame, COLORREF clrFill);
};

#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPPaintManagerColor.h"
#include "toolkit/foundation/CXTPPaintManagerColorGradient.h"
#include "toolkit/themes/CXTPVisualStudio2005Theme.h"

// The Visual Studio 2008 command-bar theme (theme 7): Visual Studio 2005
// with a light-blue hot item in popup menus (a gradient inside a rounded
// frame), a two-line edge beside the icon column, wider popup margins and
// colour sets for the blue, olive, silver, royale and aero schemes.
class CXTPVisualStudio2008Theme : public CXTPVisualStudio2005Theme
{
    DECLARE_DYNAMIC(CXTPVisualStudio2008Theme)
public:
    CXTPVisualStudio2008Theme();

    using CXTPVisualStudio2005Theme::DrawRectangle;

    // Overrides, in the base's slot order.
    // Hot popup items keep their own text colour even when disabled.
    COLORREF GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                                   int nBarType, int nBarPosition) override;
    void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                       int nBarType, int nBarPosition) override;
    void GetPopupExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bBeside) override;
    void RefreshMetrics() override;
    CRect GetScaledDefaultMargins(CXTPCommandBar* pBar) override;
    // The icon column with a dark and a light line along its edge.
    void FillPopupJoint(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;
    int GetThemeFamily() override;
    // Popup separators are a dark and a light line.
    CSize DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw) override;

    // A one-pixel frame in clr whose corners are cut and blended into
    // what is already drawn there.
    static void DrawRoundedFrame(CDC* pDC, const CRect& rc, COLORREF clr);

    CXTPPaintManagerColorGradient m_grcPopupHot;
    CXTPPaintManagerColor m_clrPopupHotFrame;
    CXTPPaintManagerColor m_clrPopupHotText;

private:
    void DrawMenuBarHotItem(CDC* pDC, const CRect& rc, BOOL bPopuped);
    void ApplyAeroColors();
};

#pragma once
#include <windows.h>

#include "platform/classlib/CImageList.h"
#include "toolkit/foundation/CXTPPaintManagerColorGradient.h"
#include "toolkit/themes/CXTPCommandBarsOfficeXPTheme.h"

// The gradient Office 2003 command-bar theme (theme 2, the program's
// default). It keeps the flat Office XP drawing and adds gradients: rounded
// toolbar bodies over a dock gradient that spans the frame, orange hot and
// pressed controls, a gradient icon column, gradient expand buttons and
// dot grippers. With the Windows XP blue, olive or silver scheme (royale and
// aero take blue) it uses fixed colour sets, otherwise colours derived from
// the system colours. RefreshMetrics must run before the first drawing.
class CXTPCommandBarsOffice2003Theme : public CXTPCommandBarsOfficeXPTheme
{
    DECLARE_DYNAMIC(CXTPCommandBarsOffice2003Theme)
public:
    // Installs the Office 2003 message-bar and status-bar painters.
    CXTPCommandBarsOffice2003Theme();

    using CXTPCommandBarsOfficeXPTheme::DrawRectangle;

    // Overrides, in the base's slot order.
    // Gradient toolbars with rounded corners over the dock gradient.
    void FillBarBackground(CDC* pDC, CXTPCommandBar* pBar) override;
    // Orange gradients for hot, pressed and checked controls (fixed sets only).
    void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                       int nBarType, int nBarPosition) override;
    // Dot grippers on docked bars.
    CSize DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    void FillDockBar(CDC* pDC, CWnd* pWnd) override;
    // All gradients, the colour set and the popup-expand image.
    void RefreshMetrics() override;
    // The gradient chevron of toolbars and the ball of popup bars.
    CSize DrawSpecialControl(CDC* pDC, int nType, CXTPControl* pControl, CXTPCommandBar* pBar, BOOL bDraw,
                             LPVOID lpParam) override;
    CRect GetScaledDefaultMargins(CXTPCommandBar* pBar) override;
    CSize DrawTearOffGripper(CDC* pDC, CRect rc, BOOL bSelected, BOOL bDraw) override;
    // A gradient caption strip with raised dots.
    CSize DrawCaptionGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    // The icon column: a horizontal gradient.
    void FillPopupJoint(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;
    int GetThemeFamily() override;
    CSize DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw) override;

    // A docked or floating toolbar whose body is a gradient.
    virtual BOOL IsGradientToolBar(CXTPCommandBar* pBar);

    void CreatePopupExpandImage();
    // The glyphs of a toolbar's expand button in rc (bHidden: the bar hides
    // controls).
    void DrawExpandGlyphs(CDC* pDC, BOOL bVertical, CRect rc, BOOL bHidden, COLORREF clr);
    // Removes the four corner pixels of rc from the clip region.
    static void ExcludeCornerPixels(CDC* pDC, const CRect& rc);
    // Fills rc with the gradient (left to right when bHorz) and frames it in nBorder.
    void DrawGradientRectangle(CDC* pDC, const CRect& rc, int nBorder, BOOL bHorz,
                               const CXTPPaintManagerColorGradient& grc);

    CXTPPaintManagerColorGradient m_clrDockBar;
    CXTPPaintManagerColorGradient m_clrCommandBar;
    CXTPPaintManagerColorGradient m_clrToolbarExpand;
    CXTPPaintManagerColorGradient m_clrPopupExpand;
    CXTPPaintManagerColorGradient m_clrMenuExpandedGripper;
    CXTPPaintManagerColorGradient m_clrMenuGripper;
    CXTPPaintManagerColorGradient m_clrPopupControl;
    CXTPPaintManagerColor m_clrToolbarShadow;
    CXTPPaintManagerColor m_clrTearOffGripper;
    BOOL m_bLunaTheme = FALSE; // one of the fixed colour sets is active
    BOOL m_bPlainSeparators = FALSE; // separators without their light line
    BOOL m_bFlatGripper = FALSE; // grippers without the light dot
    int m_nSeparatorMargin = 4;
    CImageList m_ilPopupExpand;
    CXTPPaintManagerColorGradient m_grcChecked;
    CXTPPaintManagerColorGradient m_grcPressed;
    CXTPPaintManagerColorGradient m_grcHot;

protected:
    // 8 bits per pixel or fewer: the gradients turn plain.
    virtual BOOL IsLowResolutionDisplay() const;
    // The dock gradient behind a bar, continued across its dock bar.
    void DrawDockGradient(CDC* pDC, CXTPCommandBar* pBar, const CRect& rcClient);

private:
    void FillDockedToolBar(CDC* pDC, CXTPCommandBar* pBar, const CRect& rc, BOOL bVertical);
    void FillFloatingToolBar(CDC* pDC, CXTPCommandBar* pBar, const CRect& rc);
    void DrawExpandButton(CDC* pDC, CXTPControl* pControl, CXTPCommandBar* pBar, BOOL bHidden);
    void ApplyColorSet(int nSet);
};

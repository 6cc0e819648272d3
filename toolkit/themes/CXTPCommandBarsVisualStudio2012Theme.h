#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPCommandBarsModernUITheme.h"

class CXTPCommandBarsColorSet;

// The Visual Studio 2012 command-bar theme: style 14 light (themes 13 and
// 14), style 15 dark (theme 15). Every colour comes from a fixed colour
// set of the style, copied into the colour table so that the inherited
// Office XP drawing uses it as well. Its frame loads its parts from the
// style archive "DAV_VAV_VS2012_STYLE" of the style module, when one has it.
class CXTPCommandBarsVisualStudio2012Theme : public CXTPCommandBarsModernUITheme
{
    DECLARE_DYNAMIC(CXTPCommandBarsVisualStudio2012Theme)
public:
    enum { xtpStyleLight = 14, xtpStyleDark = 15 };

    // Any style but 15 is the light one.
    explicit CXTPCommandBarsVisualStudio2012Theme(int nStyle);
    ~CXTPCommandBarsVisualStudio2012Theme() override;

    int GetStyle() const { return m_nStyle; }
    CXTPCommandBarsColorSet* GetColorSet() const { return m_pColorSet; }

    // Overrides, in the base's slot order.
    void DrawSplitButtonBack(CDC* pDC, CXTPControl* pControl, CRect rc) override;
    // A flat field and button in the colours of the combo's state.
    CSize DrawControlComboBox(CDC* pDC, CXTPControlComboBox* pComboBox, BOOL bDraw) override;
    COLORREF GetControlEditBackColor(CXTPControl* pControl) override;
    void FillBarBackground(CDC* pDC, CXTPCommandBar* pBar) override;
    // The customise entry always, the expand button while popuped; TRUE when drawn.
    BOOL DrawControlEntryOverride(CDC* pDC, CXTPControl* pControl) override;
    void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                       int nBarType, int nBarPosition) override;
    using CXTPCommandBarsModernUITheme::DrawRectangle;
    // Three dotted columns on top and bottom bars.
    CSize DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    void FillDockBar(CDC* pDC, CWnd* pWnd) override;
    void RefreshMetrics() override;
    void DrawExpandArrowGlyph(CDC* pDC, CXTPControl* pControl, COLORREF clr, BOOL bHorizontalBar) override;
    void DrawExpandHiddenGlyph(CDC* pDC, CXTPControl* pControl, COLORREF clr, BOOL bHorizontalBar) override;
    // Popup bars have no icon column.
    void FillPopupJoint(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;
    BOOL UsesResourceImages() override;
    // The arrow in a square of 10 pixels centred on pt.
    void DrawDropDownArrow(CDC* pDC, CXTPControl* pControl, CPoint pt, BOOL bSelected, BOOL bPopuped, BOOL bEnabled,
                           BOOL bVertical) override;
    // Pairs of lines, dark then light.
    CSize DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw) override;
    void DrawCheckMark(CDC* pDC, CRect rc, BOOL bRadio, BOOL bEnabled, BOOL bSelected) override;
    void DrawPopupArrow(CDC* pDC, CXTPControl* pControl) override;
    // 13 for the dark style too.
    int GetThemeId() const override;

    // The theme's own operations.
    // The colour of arrows and glyphs on a control.
    virtual COLORREF GetControlGlyphColor(CXTPControl* pControl);
    // 1-pixel dots every 4 pixels down from (x, y) while they start before nEnd.
    virtual void DrawGripperDots(CDC* pDC, int x, int y, int nEnd, COLORREF clr);

protected:
    // Colour nIndex of the style's colour set.
    COLORREF GetSetColor(int nIndex) const;
    // A frame and its fill; bInset first frames the rectangle 2 pixels in
    // and draws the rest inside that.
    void DrawFramedRect(CDC* pDC, CRect rc, BOOL bInset, COLORREF clrFrame, COLORREF clrFill);

private:
    void LoadStyle();

    int m_nStyle;
    CXTPCommandBarsColorSet* m_pColorSet = nullptr;
};

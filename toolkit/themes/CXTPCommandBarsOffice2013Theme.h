#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPPaintManagerColor.h"
#include "toolkit/foundation/CXTPPaintManagerColorGradient.h"
#include "toolkit/themes/CXTPColorSetStateCheckBox.h"
#include "toolkit/themes/CXTPColorSetStateCheckMark.h"
#include "toolkit/themes/CXTPColorSetStateComboBox.h"
#include "toolkit/themes/CXTPColorSetStateMenu.h"
#include "toolkit/themes/CXTPColorSetStateRibbon.h"
#include "toolkit/themes/CXTPColorSetStateToolbar.h"
#include "toolkit/themes/CXTPCommandBarsModernUITheme.h"

class CXTPCommandBars;

// The Office 2013 command-bar theme (themes 12 and 17): flat menus,
// toolbars and controls in the colours of the colour-state sets and a few
// of its own, each read from the style INI with a built-in default, in
// "Segoe UI". The sets are refreshed by RefreshMetrics and copied into the
// colour table so that the inherited Office XP drawing uses them too.
class CXTPCommandBarsOffice2013Theme : public CXTPCommandBarsModernUITheme
{
    DECLARE_DYNAMIC(CXTPCommandBarsOffice2013Theme)
public:
    // Installs the family's frame, progress, slider, message-bar,
    // status-bar, ribbon, gallery and scroll-bar painters.
    CXTPCommandBarsOffice2013Theme();

    // Overrides, in the base's slot order.
    // Both parts of a split button: the hot part highlighted, the other
    // checked, the whole framed.
    void DrawSplitButtonBack(CDC* pDC, CXTPControl* pControl, CRect rc) override;
    CSize DrawControlComboBox(CDC* pDC, CXTPControlComboBox* pComboBox, BOOL bDraw) override;
    COLORREF GetControlEditBackColor(CXTPControl* pControl) override;
    CSize DrawControlEdit(CDC* pDC, CXTPControlEdit* pEdit, BOOL bDraw) override;
    void FillBarBackground(CDC* pDC, CXTPCommandBar* pBar) override;
    COLORREF GetControlTextColor(CXTPControl* pControl) override;
    COLORREF GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                                   int nBarType, int nBarPosition) override;
    // The toolbar expand button and the customise entry; TRUE when drawn.
    BOOL DrawControlEntryOverride(CDC* pDC, CXTPControl* pControl) override;
    void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                       int nBarType, int nBarPosition) override;
    // A popup item's background: the fill as a frame 4 pixels thick.
    void DrawRectangle(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bPressed, BOOL bChecked,
                       int nBarType) override;
    // Rows of dots on docked bars, a caption on floating ones.
    CSize DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    void FillDockBar(CDC* pDC, CWnd* pWnd) override;
    void FillWorkspace(CDC* pDC, CRect rc) override;
    void RefreshMetrics() override;
    void DrawExpandArrowGlyph(CDC* pDC, CXTPControl* pControl, COLORREF clr, BOOL bHorizontalBar) override;
    void DrawExpandHiddenGlyph(CDC* pDC, CXTPControl* pControl, COLORREF clr, BOOL bHorizontalBar) override;
    CSize DrawCheckBoxMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed, int nCheckState,
                           BOOL bEnabled) override;
    CSize DrawRadioButtonMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed, int nCheckState,
                              BOOL bEnabled) override;
    void FillPopupJoint(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;
    // A status bar does not paint while no style INI is loaded.
    BOOL UsesResourceImages() override;
    void DrawMDIButtonCaption(CDC* pDC, CXTPControl* pControl) override;
    void DrawDropDownArrow(CDC* pDC, CXTPControl* pControl, CPoint pt, BOOL bSelected, BOOL bPopuped, BOOL bEnabled,
                           BOOL bVertical) override;
    CSize DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw) override;
    // A line between two grouped controls.
    void DrawGroupedControlsSeparator(CDC* pDC, CXTPControl* pPrev, CXTPControl* pControl) override;
    void DrawCheckMark(CDC* pDC, CRect rc, BOOL bRadio, BOOL bEnabled, BOOL bSelected) override;
    void DrawPopupArrow(CDC* pDC, CXTPControl* pControl) override;
    int GetThemeId() const override;

    // The theme's own operations.
    // Shows the picture of that index behind an Office 2013 ribbon and
    // redraws the bars; FALSE (nothing redrawn) without command bars or
    // with a ribbon painter of another kind.
    virtual BOOL SetRibbonBackgroundImage(CXTPCommandBars* pCommandBars, int nImage);
    // Copies the sets' colours (standard and custom) into the colour table.
    virtual void ApplyColorSetsToTable();
    // The colour of arrows and glyphs on a control.
    virtual COLORREF GetControlGlyphColor(CXTPControl* pControl);
    // The dark or light line of a separator on the bar; red on a bar of
    // an unknown type.
    virtual COLORREF GetSeparatorColor(CXTPCommandBar* pBar, BOOL bDark);
    virtual void GetCheckBoxColors(COLORREF& clrMark, COLORREF& clrBack, COLORREF& clrBorder, BOOL bSelected,
                                   BOOL bPressed, BOOL bEnabled);
    // Dots every 4 pixels from (x, y) to nEnd, down or to the right.
    virtual void DrawGripperDots(CDC* pDC, int x, int y, int nEnd, COLORREF clr, BOOL bVertical);

    CXTPColorSetStateMenu m_csMenu;
    CXTPColorSetStateRibbon m_csRibbon;
    CXTPColorSetStateToolbar m_csToolbar;
    CXTPColorSetStateCheckMark m_csCheckMark;
    CXTPColorSetStateComboBox m_csComboBox;
    CXTPColorSetStateCheckBox m_csCheckBox;
    CXTPPaintManagerColor m_clrBack;
    CXTPPaintManagerColor m_clrGlyph;
    CXTPPaintManagerColor m_clrGlyphHighlight;
    CXTPPaintManagerColor m_clrGlyphPushed;
    CXTPPaintManagerColor m_clrGlyphDisabled;
    // First "WorkspaceLight", second "WorkspaceDark".
    CXTPPaintManagerColorGradient m_grcWorkspace;

protected:
    // Controls with this flag (in a ribbon's tab row) take the ribbon's
    // inactive tab text colour while idle.
    enum { kControlFlagTabText = 0x100 };

    // The button set of a bar type: toolbars for 0 and 1, menus for 2,
    // the ribbon for 3.
    CXTPColorSetStateButton& GetButtonSet(int nBarType);
    // The fill and border of a control state in the set; FALSE when the
    // state draws nothing.
    BOOL GetRectangleColors(CXTPColorSetStateButton& set, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                            BOOL bPopuped, int nBarType, COLORREF& clrFill, COLORREF& clrBorder);
    // A disabled control the keyboard reached.
    void DrawDisabledFocus(CDC* pDC, CRect rc, CXTPColorSetStateButton& set);
    // Whether the mouse is over rc of the control's bar (client coordinates).
    virtual BOOL IsCursorOverPart(CXTPControl* pControl, const CRect& rc);
};

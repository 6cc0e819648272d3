#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPCommandBarsOffice2000Theme.h"

class CWnd;
class CXTPWinThemeWrapper;

// The command-bar theme drawn with the system's visual styles (theme 3):
// toolbars, menus, combo boxes, spin buttons and floating-bar frames look
// like the system's own controls. Each operation first checks that the
// application is drawn with visual styles (and, where it uses one, that the
// class's handle is open); otherwise the Office 2000 operation runs, so in
// the classic appearance the theme draws as its base apart from the
// settings its constructor changes (faded icons, full-row highlight, bold
// check marks, COLOR_MENUTEXT for menu text). The six handles are opened by
// RefreshMetrics, so switching appearance is picked up at the next refresh.
class CXTPCommandBarsNativeXPTheme : public CXTPCommandBarsOffice2000Theme
{
    DECLARE_DYNAMIC(CXTPCommandBarsNativeXPTheme)
public:
    CXTPCommandBarsNativeXPTheme();
    ~CXTPCommandBarsNativeXPTheme() override;

    using CXTPCommandBarsOffice2000Theme::DrawRectangle;

    // Overrides, in the base's slot order.
    void DrawSplitButtonBack(CDC* pDC, CXTPControl* pControl, CRect rc) override;
    // Rebar bands, menu popup borders, the small frame of floating bars.
    void FillBarBackground(CDC* pDC, CXTPCommandBar* pBar) override;
    // Open menu-bar items of a flat menu bar in COLOR_HIGHLIGHT.
    void DrawControlEntry(CDC* pDC, CXTPControl* pControl) override;
    COLORREF GetControlTextColor(CXTPControl* pControl) override;
    COLORREF GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                                   int nBarType, int nBarPosition) override;
    // Toolbar button states, the menu item and check background.
    void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                       int nBarType, int nBarPosition) override;
    // Rebar grippers, the menu gutter, the small caption of floating bars.
    CSize DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    void GetPopupExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bBeside) override;
    // The rebar background on the top dock bar.
    void FillDockBar(CDC* pDC, CWnd* pWnd) override;
    // Opens the six classes, reads their colours and the flat-menus setting.
    void RefreshMetrics() override;
    CSize DrawSpecialControl(CDC* pDC, int nType, CXTPControl* pControl, CXTPCommandBar* pBar, BOOL bDraw,
                             LPVOID lpParam) override;
    // The rebar gripper of a dialog bar.
    CSize DrawCaptionGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    // The menu gutter beside popup items.
    void FillPopupJoint(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;
    int GetThemeFamily() override;
    void DrawPopupBarCheckMark(CDC* pDC, CRect rc, COLORREF clr) override;
    void DrawPopupBarRadioMark(CDC* pDC, CRect rc, COLORREF clr) override;
    // The window's MDI button parts, by the control's command id.
    void DrawMDIButtonCaption(CDC* pDC, CXTPControl* pControl) override;
    // 3 px wider with visual styles, for the menu gutter.
    int GetIconColumnWidth(CXTPCommandBar* pBar) override;
    CSize DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw) override;
    void DrawEditFrame(CDC* pDC, CRect rc, BOOL bEnabled, int nSelected) override;
    void DrawComboButton(CDC* pDC, CRect rc, BOOL bEnabled, int nSelected, BOOL bDroppedDown) override;
    void DrawSpinButtons(CDC* pDC, CXTPControlEdit* pEdit) override;

    // Both the rebar and the toolbar handle report the application themed.
    BOOL UsesVisualStyles();
    // The rebar background of pReference's rectangle, in pWnd's client
    // coordinates and clipped to its client area, so that the bars of one
    // dock bar share one continuous background.
    void FillRebarBackground(CDC* pDC, CWnd* pWnd, CWnd* pReference);

    BOOL m_bFlatMenus = TRUE;
    COLORREF m_clrEdgeShadowColor = 0;
    COLORREF m_clrEdgeHighLightColor = 0;
    COLORREF m_clrSelectedText = 0;
    COLORREF m_clrPressedText = 0;

protected:
    // The system's flat-menus setting; FALSE when the query fails.
    virtual BOOL QuerySystemFlatMenus();

    // A class's handle is open and the application is themed.
    static BOOL IsReady(CXTPWinThemeWrapper* pTheme);
    // Draws a part; TRUE when the visual-style call succeeded.
    static BOOL DrawPart(CXTPWinThemeWrapper* pTheme, CDC* pDC, int nPart, int nState, const CRect& rc,
                         const RECT* pClip = nullptr);

    CXTPWinThemeWrapper* m_themeRebar;
    CXTPWinThemeWrapper* m_themeToolbar;
    CXTPWinThemeWrapper* m_themeComboBox;
    CXTPWinThemeWrapper* m_themeWindow;
    CXTPWinThemeWrapper* m_themeSpin;
    CXTPWinThemeWrapper* m_themeMenu;
};

#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPResourceTheme.h"

class CWnd;
class CXTPCommandBar;
class CXTPControl;
class CXTPResourceImage;
class CXTPStatusBar;
class CXTPStatusBarPane;

// The ribbon command-bar theme (theme 6): the resource-image theme with the
// backgrounds of controls, split buttons, combo and edit boxes, marks,
// drop-down glyphs, bar faces and separators drawn from the style's
// images ("TOOLBARBUTTONS22", "TOOLBARBUTTONSSPLIT50", ...), its text and
// edit colours read from the style's "Ribbon" section. Popup menus and
// keyboard tips get rounded corners, and it adds status-bar operations
// drawn from the style. Without a loaded style, or when an image is
// missing, its own steps draw nothing.
class CXTPRibbonTheme : public CXTPResourceTheme
{
    DECLARE_DYNAMIC(CXTPRibbonTheme)
public:
    // Makes the theme's frame painter at once; "Segoe UI", a status bar at
    // least 22 high, wider split parts and drop shadows always shown.
    CXTPRibbonTheme();

    // Overrides, in the base's slot order.
    // Both parts of a split button from the "TOOLBARBUTTONSSPLIT" images.
    void DrawSplitButtonBack(CDC* pDC, CXTPControl* pControl, CRect rc) override;
    CSize DrawControlComboBox(CDC* pDC, CXTPControlComboBox* pComboBox, BOOL bDraw) override;
    COLORREF GetControlEditBackColor(CXTPControl* pControl) override;
    CSize DrawControlEdit(CDC* pDC, CXTPControlEdit* pEdit, BOOL bDraw) override;
    // Popup frames and docked toolbar faces from the style's images.
    void FillBarBackground(CDC* pDC, CXTPCommandBar* pBar) override;
    void DrawControlEntry(CDC* pDC, CXTPControl* pControl) override;
    // Controls on a ribbon bar outside its groups take the ribbon text colours.
    COLORREF GetControlTextColor(CXTPControl* pControl) override;
    COLORREF GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                                   int nBarType, int nBarPosition) override;
    using CXTPResourceTheme::DrawRectangle;
    // Toolbar buttons from "TOOLBARBUTTONS22" (under 33 high) or
    // "TOOLBARBUTTONS50"; menu items from the "MENUSELECTEDITEM" images.
    void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                       int nBarType, int nBarPosition) override;
    // Opaque dots on a bar in the glass caption.
    CSize DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    // Popups open against the control they drop from, with no adjustment.
    void GetPopupExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bBeside) override;
    void RefreshMetrics() override;
    // The toolbar's expand button from the style's images.
    CSize DrawSpecialControl(CDC* pDC, int nType, CXTPControl* pControl, CXTPCommandBar* pBar, BOOL bDraw,
                             LPVOID lpParam) override;
    // The popup's resize gripper from the "POPUPBARRESIZEGRIPPER" images.
    void DrawResizeGripper(CDC* pDC, CRect rc, int nKind) override;
    // 13 x 13 marks from "TOOLBARBUTTONCHECKBOX" and "TOOLBARBUTTONRADIOBUTTON".
    CSize DrawCheckBoxMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed, int nCheckState,
                           BOOL bEnabled) override;
    CSize DrawRadioButtonMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed, int nCheckState,
                              BOOL bEnabled) override;
    // The icon column of a popup menu with its shadow line.
    void FillPopupJoint(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;
    void DrawDropDownArrow(CDC* pDC, CXTPControl* pControl, CPoint pt, BOOL bSelected, BOOL bPopuped, BOOL bEnabled,
                           BOOL bVertical) override;
    // Rounds the tip window (bSkip) or paints it.
    void DrawKeyTip(CDC* pDC, CWnd* pTip, BOOL bSkip) override;
    CSize DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw) override;
    // Check and radio marks of popup items from "MENUCHECKEDITEMMARK".
    void DrawCheckMark(CDC* pDC, CRect rc, BOOL bRadio, BOOL bEnabled, BOOL bSelected) override;
    void DrawPopupSplitDivider(CDC* pDC, CXTPControl* pControl) override;
    void DrawPopupArrow(CDC* pDC, CXTPControl* pControl) override;
    void FillPopupLabelEntry(CDC* pDC, CRect rc) override;

    // The theme's own operations.
    // Popup bars get the rounded window region; other bars nothing.
    void SetCommandBarRegion(CXTPCommandBar* pBar) override;
    virtual void FillStatusBar(CDC* pDC, CXTPStatusBar* pBar);
    virtual void DrawStatusBarGripper(CDC* pDC, CRect rcClient);
    // Both move rc onto the separator line they draw.
    virtual void DrawStatusBarPaneBorder(CDC* pDC, CRect& rc, CXTPStatusBarPane* pPane);
    virtual void DrawStatusBarPaneSeparator(CDC* pDC, CRect& rc, CXTPStatusBarPane* pPane);
    // With a null DC, sets the switches' widths and returns their sum.
    virtual int DrawStatusBarSwitchPane(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane);

    // The window less one pixel at each corner.
    static void SetRoundedWindowRegion(CWnd* pWnd);

    int GetThemeId() const { return 6; }

    // Read from the style by RefreshMetrics; kept while no style is loaded.
    COLORREF m_clrEditNormalBack = static_cast<COLORREF>(-1);
    COLORREF m_clrEditSelectedBack = RGB(255, 255, 255);
    COLORREF m_clrRibbonText = static_cast<COLORREF>(-1);
    COLORREF m_clrRibbonGrayText = RGB(141, 141, 141);
    COLORREF m_clrEditDisabledBorder; // colour entry 53 until a style is read
    COLORREF m_clrMenuSeparator = RGB(197, 197, 197);
    COLORREF m_clrMenuGripperShadow = RGB(197, 197, 197);
    // The style's "GroupSpacing" is 0.
    BOOL m_bNoGroupSpacing = FALSE;

protected:
    // The named image of the loaded style, or null.
    static CXTPResourceImage* LoadStyleImage(LPCTSTR lpszName);
};

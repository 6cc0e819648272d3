#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPPaintManager.h"

class CXTPPopupBar;

// The flat Office XP command-bar theme (theme 1): toolbars on a light face,
// hot controls in a tinted fill with a one-pixel border, popup menus with a
// shaded icon column and a one-pixel frame that opens toward the button
// they drop from. It keeps no state of its own between calls, so the themes
// derived from it override only the rules that differ. Without a device
// context, or with the draw flag off, an operation measures only.
class CXTPCommandBarsOfficeXPTheme : public CXTPPaintManager
{
    DECLARE_DYNAMIC(CXTPCommandBarsOfficeXPTheme)
public:
    // Installs the theme's status-bar painter and sets the flat-menu-bar,
    // icon and shadow options and the wider popup text gap.
    CXTPCommandBarsOfficeXPTheme();

    using CXTPPaintManager::DrawRectangle;

    // Overrides, in the base's slot order.
    // A popup item: background, icon column, check frame, icon, mark, arrow;
    // the base draws the caption and measures.
    CSize DrawPopupBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
    // Both parts of a toolbar split button and their divider.
    void DrawSplitButtonBack(CDC* pDC, CXTPControl* pControl, CRect rc) override;
    CSize DrawControlComboBox(CDC* pDC, CXTPControlComboBox* pComboBox, BOOL bDraw) override;
    CSize DrawControlEdit(CDC* pDC, CXTPControlEdit* pEdit, BOOL bDraw) override;
    // A control shown as a list entry; its icon column width and row height.
    CSize DrawCommandListItem(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                              CXTPCommandBars* pCommandBars) override;
    // The bar's background and frame.
    void FillBarBackground(CDC* pDC, CXTPCommandBar* pBar) override;
    COLORREF GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                                   int nBarType, int nBarPosition) override;
    void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                       int nBarType, int nBarPosition) override;
    // Dash grippers of docked bars, the icon column of popup bars.
    CSize DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    // Adjusts the rectangle of the control a popup drops from; bBeside when
    // the popup opens beside the control rather than below it.
    void GetPopupExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bBeside) override;
    // The caption band of a popup is its tear-off gripper here.
    CSize DrawPopupCaptionBand(CDC* pDC, CRect rc, BOOL bActive, BOOL bDraw) override;
    // The dotted resize gripper of a popup bar (kind 2: bottom centre).
    void DrawResizeGripper(CDC* pDC, CRect rc, int nKind) override;
    CSize DrawTearOffGripper(CDC* pDC, CRect rc, BOOL bSelected, BOOL bDraw) override;
    // Faded, shadowed, checked, pressed and disabled icons.
    void DrawControlImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage, BOOL bSelected, BOOL bPressed,
                          BOOL bEnabled, BOOL bChecked, BOOL bPopuped, BOOL bToolBar) override;
    // The dash gripper of a dialog bar.
    CSize DrawCaptionGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    CSize DrawCheckBoxMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed, int nCheckState,
                           BOOL bEnabled) override;
    CSize DrawRadioButtonMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed, int nCheckState,
                              BOOL bEnabled) override;
    // Fills the icon column of a popup bar (bExpanded: beside rarely used items).
    void FillPopupJoint(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;
    int GetThemeFamily() override;
    // One-pixel separators before a control that begins a group.
    CSize DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw) override;

    // The theme's own operations.
    virtual void DrawCheckedFrame(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                  BOOL bPopuped, int nBarType, int nBarPosition, int nId);
    virtual void DrawCheckMark(CDC* pDC, CRect rc, BOOL bRadio, BOOL bEnabled, BOOL bSelected);
    virtual void DrawPopupSplitDivider(CDC* pDC, CXTPControl* pControl);
    virtual void DrawPopupArrow(CDC* pDC, CXTPControl* pControl);
    virtual void FillPopupLabelEntry(CDC* pDC, CRect rc);

    // Fills, in colour nColor, the part of a popup's frame that it shares
    // with the toolbar control it drops from (screen coordinates compared).
    void FillPopupGapToControl(CDC* pDC, CXTPPopupBar* pPopupBar, int nColor);
    // The same in a colour (none fills nothing).
    void FillPopupGapToControlColor(CDC* pDC, CXTPPopupBar* pPopupBar, COLORREF clr);

protected:
    // Whether a bar draws flat (the menu bar always does in this theme).
    BOOL IsFlatToolBar(CXTPCommandBar* pBar) { return IsFlatBar(pBar); }
    // The width of a popup bar's icon column.
    int GetPopupBarGripperWidth(CXTPCommandBar* pBar) { return GetIconColumnWidth(pBar); }
    // The border and fill colour indices of a check-box or radio mark.
    void GetMarkColors(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bRadio, int& nBorder, int& nFill) const;
};

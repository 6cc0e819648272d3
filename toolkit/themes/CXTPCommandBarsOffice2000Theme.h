#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPPaintManager.h"

class CXTPControlEdit;

// The classic three-dimensional command-bar theme (theme 0, 10 and the
// factory's default), drawn from the system colours only: hot buttons get a
// raised one-pixel frame, pressed and open ones a sunken frame, checked ones
// a checkerboard inside a sunken frame; menu items are highlighted in
// COLOR_HIGHLIGHT; grippers are raised bars and separators etched lines.
// Without a device context, or with the draw flag off, an operation measures
// only. The theme keeps settings, no per-control state, so the themes
// derived from it override only what differs.
class CXTPCommandBarsOffice2000Theme : public CXTPPaintManager
{
    DECLARE_DYNAMIC(CXTPCommandBarsOffice2000Theme)
public:
    CXTPCommandBarsOffice2000Theme();

    using CXTPPaintManager::DrawRectangle;

    // Overrides, in the base's slot order.
    // A classic menu item: highlighted text area, raised or sunken icon
    // cell, check mark, submenu arrow; the base draws the caption.
    CSize DrawPopupBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
    // A toolbar split button as two three-dimensional parts.
    void DrawSplitButtonBack(CDC* pDC, CXTPControl* pControl, CRect rc) override;
    CSize DrawControlComboBox(CDC* pDC, CXTPControlComboBox* pComboBox, BOOL bDraw) override;
    CSize DrawControlEdit(CDC* pDC, CXTPControlEdit* pEdit, BOOL bDraw) override;
    // A control shown as a list entry; its icon cell width and row height.
    CSize DrawCommandListItem(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                              CXTPCommandBars* pCommandBars) override;
    // COLOR_BTNFACE with raised edges.
    void FillBarBackground(CDC* pDC, CXTPCommandBar* pBar) override;
    COLORREF GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                                   int nBarType, int nBarPosition) override;
    // Raised, sunken, checkerboard or highlight, by the control's state.
    void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                       int nBarType, int nBarPosition) override;
    // One raised bar on docked bars, the caption on floating ones.
    CSize DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    // bBeside: the popup opens beside the control rather than below it.
    void GetPopupExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bBeside) override;
    // Caption colours of floating bars.
    void RefreshMetrics() override;
    // Pressed arrow buttons of floating bars get a plain face first.
    CSize DrawSpecialControl(CDC* pDC, int nType, CXTPControl* pControl, CXTPCommandBar* pBar, BOOL bDraw,
                             LPVOID lpParam) override;
    CRect GetScaledDefaultMargins(CXTPCommandBar* pBar) override;
    // The caption band of a popup is its tear-off gripper.
    CSize DrawPopupCaptionBand(CDC* pDC, CRect rc, BOOL bActive, BOOL bDraw) override;
    // Raised dots (kind 2: bottom centre, else the corner).
    void DrawResizeGripper(CDC* pDC, CRect rc, int nKind) override;
    // A caption-coloured strip.
    CSize DrawTearOffGripper(CDC* pDC, CRect rc, BOOL bSelected, BOOL bDraw) override;
    // Embossed disabled icons; pressed icons moved 1 px right and down.
    void DrawControlImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage, BOOL bSelected, BOOL bPressed,
                          BOOL bEnabled, BOOL bChecked, BOOL bPopuped, BOOL bToolBar) override;
    // The raised bar of a dialog bar.
    CSize DrawCaptionGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    int GetThemeFamily() override;
    // A tighter icon cell than the base's.
    CSize GetIconColumnCellSize(CXTPCommandBar* pBar) override;
    // Etched lines before a control that begins a group.
    CSize DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw) override;

    // The theme's own operations; nSelected is the control's selected value
    // (2 and 3: selected by keyboard).
    virtual void DrawEditFrame(CDC* pDC, CRect rc, BOOL bEnabled, int nSelected);
    virtual void DrawComboButton(CDC* pDC, CRect rc, BOOL bEnabled, int nSelected, BOOL bDroppedDown);
    virtual void DrawSpinButtons(CDC* pDC, CXTPControlEdit* pEdit);

    // A one-pixel checkerboard of COLOR_BTNFACE and COLOR_BTNHIGHLIGHT.
    void FillCheckerboard(CDC* pDC, CRect rc);

    // Colour index of the text of popup items and of controls in popup bars.
    int m_nMenuTextColor = COLOR_BTNTEXT;

protected:
    // The gripper of docked bars as nBars raised bars, 4 px apart.
    CSize DrawDockedGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw, int nBars);
    // One-pixel frames; an empty rectangle (a bar too small) gets none.
    void DrawRaisedFrame(CDC* pDC, const CRect& rc)
    {
        if (!rc.IsRectEmpty())
            Draw3dRect(pDC, rc, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    }
    void DrawSunkenFrame(CDC* pDC, const CRect& rc)
    {
        if (!rc.IsRectEmpty())
            Draw3dRect(pDC, rc, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    }
};

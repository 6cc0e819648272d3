// The Office 2013 theme's controls: split buttons, combo and edit boxes,
// check boxes and radio buttons, check marks, arrows and glyphs.
#include <algorithm>

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControlEdit.h"
#include "toolkit/foundation/CXTPBrushDC.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPPenDC.h"
#include "toolkit/themes/CXTPCommandBarsOffice2013Theme.h"
#include "toolkit/themes/DAVDrawEditBuddyButton.h"
#include "toolkit/themes/DAVThemeHelpers.h"

using namespace DAVThemeHelpers;

namespace {

// Paints this theme's controls by turning each control's state into an entry of the colour sets
// and laying fills, borders and glyphs over the bar's background. Combo and edit boxes run the
// CXTPPaintManager version first, for the size and the basic drawing, and then repaint the field,
// its text and its buttons on top. Arrows take their colour from GetControlGlyphColor, whatever
// state or colour the caller passes in. A colour equal to kNone means that the state has nothing
// to paint, which the small helpers below test so that most callers need not.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);

void Fill(CDC* pDC, const CRect& rc, COLORREF clr)
{
    if (clr != kNone && !rc.IsRectEmpty())
        pDC->FillSolidRect(&rc, clr);
}

void Frame(CDC* pDC, const CRect& rc, COLORREF clr)
{
    if (clr != kNone && !rc.IsRectEmpty())
        pDC->Draw3dRect(&rc, clr, clr);
}

void DrawGlyph(CDC* pDC, WCHAR chGlyph, const CRect& rc, COLORREF clr)
{
    if (clr != kNone && !rc.IsRectEmpty())
        DAVGetGlyphFont()->DrawGlyph(pDC, chGlyph, rc, clr);
}

} // namespace

BOOL CXTPCommandBarsOffice2013Theme::IsCursorOverPart(CXTPControl* pControl, const CRect& rc)
{
    // The live cursor position is used, not the control's stored state, so the answer can change
    // between two paints of an unchanged control. A control without a bar, or whose bar has no
    // window yet, counts as not under the mouse.
    CXTPCommandBar* pBar = pControl != nullptr ? pControl->GetParent() : nullptr;
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    CPoint pt;
    if (!::GetCursorPos(&pt))
        return FALSE;
    pBar->ScreenToClient(&pt);
    // PtInRect leaves out the right and bottom edges, so two parts that share an edge are never
    // both hit there.
    return rc.PtInRect(pt);
}

// ---- split buttons -----------------------------------------------------------------

void CXTPCommandBarsOffice2013Theme::DrawSplitButtonBack(CDC* pDC, CXTPControl* pControl, CRect rc)
{
    if (pDC == nullptr || pControl == nullptr || rc.IsRectEmpty() || pControl->GetParent() == nullptr)
        return;
    // A large button is divided by the height of two text lines, not by the drop-down width. With
    // rc 66 pixels high and a text height of 30, the command part takes rows 0 to 35 and the arrow
    // part rows 36 to 65; in orientation 1 the same amount is cut from the right side instead.
    const BOOL bLarge = pControl->GetStyle() == CXTPControl::xtpButtonIconAndCaptionBelow;
    CRect rcMain = rc;
    CRect rcDropDown = rc;
    if (bLarge) {
        const int nHeight = GetTwoLineTextHeight();
        if (GetTextOrientation(pControl) == 1) {
            rcDropDown.left = rc.right - nHeight;
            rcMain.right = rcDropDown.left;
        } else {
            rcDropDown.top = rc.bottom - nHeight;
            rcMain.bottom = rcDropDown.top;
        }
    } else {
        rcMain = GetSplitCommandPart(pControl, rc, m_nSplitButtonDropDownWidth);
        rcDropDown = GetSplitArrowPart(pControl, rc, m_nSplitButtonDropDownWidth + 1);
    }

    const int nEnabled = pControl->GetEnabled();
    // An enabled value of 4 counts as disabled on a small split button but as enabled on a large
    // one.
    const BOOL bEnabled = nEnabled != 0 && (bLarge || nEnabled != 4);
    const int nChecked = pControl->GetChecked();
    const CXTPColorSetStateToolbar& set = m_csToolbar;
    if (!bEnabled) {
        DrawControlEntryOverride(pDC, pControl);
    } else if (pControl->GetPopuped()) {
        // An open popup outranks selection and check: both parts get the one checked fill and no
        // frame is drawn.
        Fill(pDC, rc, set.m_clrButtonBackChecked);
    } else if (pControl->GetSelected() != 0) {
        // Just one part is highlighted at a time. The other part is filled only when the control
        // is checked; otherwise the bar shows through it. The pressed state changes the command
        // part alone.
        if (IsCursorOverPart(pControl, rcDropDown)) {
            Fill(pDC, rcDropDown, set.m_clrButtonBackHighlight);
            if (nChecked != 0)
                Fill(pDC, rcMain, set.m_clrButtonBackChecked);
        } else {
            Fill(pDC, rcMain, pControl->GetPressed() ? set.m_clrButtonBackPushed : set.m_clrButtonBackHighlight);
            if (nChecked != 0)
                Fill(pDC, rcDropDown, set.m_clrButtonBackChecked);
        }
        // The frame goes round both parts and comes after the fills, which would otherwise cover
        // its edges.
        Frame(pDC, rc, set.m_clrButtonBorderHighlight);
    } else if (nChecked != 0) {
        // Checked value 2 keeps the border but takes the ordinary button fill in place of the
        // checked one.
        RectangleRGB(pDC, rc, set.m_clrButtonBorderChecked,
                     nChecked == 2 ? set.m_clrButtonBack : set.m_clrButtonBackChecked);
    }

    if (!bLarge)
        DrawDropDownArrow(pDC, pControl, GetSplitArrowCentre(pControl, rc), pControl->GetSelected() != 0,
                          pControl->GetPopuped(), bEnabled, GetTextOrientation(pControl) == 1);
}

// ---- combo and edit boxes ---------------------------------------------------------

COLORREF CXTPCommandBarsOffice2013Theme::GetControlEditBackColor(CXTPControl* pControl)
{
    // A null control also takes this path, so the base class decides its colour.
    if (pControl == nullptr || (pControl->GetType() != CXTPControl::xtpControlEdit &&
                                pControl->GetType() != CXTPControl::xtpControlComboBox))
        return CXTPCommandBarsModernUITheme::GetControlEditBackColor(pControl);
    // Only a combo box can be in the dropped state here; the popup flag of an edit box is ignored.
    const BOOL bDropped = pControl->GetType() == CXTPControl::xtpControlComboBox && pControl->GetPopuped();
    return m_csComboBox.m_clrBack[CXTPColorSetStateComboBox::GetState(pControl->GetEnabled() != 0, bDropped,
                                                                      pControl->GetSelected() != 0)];
}

CSize CXTPCommandBarsOffice2013Theme::DrawControlComboBox(CDC* pDC, CXTPControlComboBox* pComboBox, BOOL bDraw)
{
    // The call names CXTPPaintManager, so any override in the classes between is skipped. Its size
    // is returned whether or not anything is drawn, which keeps measuring and painting in step.
    const CSize sz = CXTPPaintManager::DrawControlComboBox(pDC, pComboBox, bDraw);
    if (!bDraw || pDC == nullptr || pComboBox == nullptr)
        return sz;
    CRect rcField = pComboBox->GetRect();
    // The label keeps its own background; the box starts to the right of it.
    rcField.left += pComboBox->GetLabelWidth();
    if (rcField.IsRectEmpty())
        return sz;
    const BOOL bEnabled = pComboBox->GetEnabled() != 0;
    const int nState = CXTPColorSetStateComboBox::GetState(bEnabled, pComboBox->GetPopuped(),
                                                           pComboBox->GetSelected() != 0);
    const CXTPColorSetStateComboBox& set = m_csComboBox;
    RectangleRGB(pDC, rcField, set.m_clrBorder[nState], set.m_clrBack[nState]);

    // The button lies inside the one-pixel border. With the field's right edge at 120 and a
    // drop-down width of 16, it covers columns 104 to 118 and column 119 stays border.
    const CRect rcButton(rcField.right - pComboBox->GetDropDownWidth(), rcField.top + 1, rcField.right - 1,
                         rcField.bottom - 1);
    Fill(pDC, rcButton, set.m_clrDropDownBack[nState]);
    // The drop-down border is a single line on the button's left side, and a disabled box has
    // none.
    if (bEnabled && set.m_clrDropDownBorder[nState] != kNone)
        pDC->FillSolidRect(rcButton.left, rcButton.top, 1, rcButton.Height(), set.m_clrDropDownBorder[nState]);

    // The text must follow the background fills, which cover the whole field.
    DrawEditField(pDC, pComboBox, TRUE);
    CRect rcArrow = rcButton;
    // The arrow moves one pixel to the right to make room for the dividing line in the button's
    // first column.
    rcArrow.OffsetRect(1, 0);
    if (set.m_clrDropDownMarker[nState] != kNone)
        DrawDownArrowGlyph(pDC, rcArrow, set.m_clrDropDownMarker[nState]);
    return sz;
}

CSize CXTPCommandBarsOffice2013Theme::DrawControlEdit(CDC* pDC, CXTPControlEdit* pEdit, BOOL bDraw)
{
    const CSize sz = CXTPPaintManager::DrawControlEdit(pDC, pEdit, bDraw);
    if (!bDraw || pDC == nullptr || pEdit == nullptr)
        return sz;
    CRect rcField = pEdit->GetRect();
    rcField.left += pEdit->GetLabelWidth();
    if (rcField.IsRectEmpty())
        return sz;
    // Every early return lies above this point, so the saved state is always matched by the
    // RestoreDC at the end.
    const int nSaved = pDC->SaveDC();
    const CXTPColorSetStateComboBox& set = m_csComboBox;
    const COLORREF clrBack = GetControlEditBackColor(pEdit);
    const BOOL bEnabled = pEdit->GetEnabled() != 0;
    const BOOL bSpin = pEdit->IsSpinButtonsVisible();
    const int nSelected = pEdit->GetSelected();
    const int nPressed = pEdit->GetPressed();

    if (bEnabled) {
        // With spin buttons the fill stops 17 pixels short of the right edge: a field from 0 to
        // 100 is filled from 1 to 83. The spin halves are filled separately below. Without them it
        // stops just inside the border.
        Fill(pDC,
             CRect(CPoint(rcField.left + 1, rcField.top + 1),
                   CSize(rcField.Width() - (bSpin ? 18 : 2), rcField.Height() - 2)),
             clrBack);
        // Selection outranks pressing for the border, the reverse of the order in halfState. Any
        // non-zero selection counts, including the codes 4 and 5 of the spin halves.
        const int nState = nSelected != 0  ? CXTPColorSetStateComboBox::xtpStateHighlighted
                           : nPressed != 0 ? CXTPColorSetStateComboBox::xtpStateDropped
                                           : CXTPColorSetStateComboBox::xtpStateNormal;
        Frame(pDC, rcField, set.m_clrBorder[nState]);
    } else {
        // The fill and the frame of a disabled box both start one pixel further right. The frame
        // is drawn after the fill because the fill runs up to the edges.
        rcField.left += 1;
        Fill(pDC, rcField, clrBack);
        // A disabled box still gets the highlighted border when its selection code is 2 or 3.
        Frame(pDC, rcField,
              set.m_clrBorder[nSelected == 2 || nSelected == 3 ? CXTPColorSetStateComboBox::xtpStateHighlighted
                                                               : CXTPColorSetStateComboBox::xtpStateDisabled]);
    }
    DrawEditField(pDC, pEdit, FALSE);

    if (bSpin) {
        const CRect rcSpin = pEdit->GetSpinButtonsRect();
        // Both halves use the same middle row, so an odd height leaves no gap: rows 10 to 31 split
        // at 20 into halves of 10 and 11 pixels.
        const int yMiddle = (rcSpin.top + rcSpin.bottom) / 2;
        CRect rcUp(rcSpin.left, rcSpin.top, rcSpin.right, yMiddle);
        CRect rcDown(rcSpin.left, yMiddle, rcSpin.right, rcSpin.bottom);
        using S = CXTPColorSetStateComboBox;
        // Code 4 stands for the upper half and 5 for the lower, in both the selected and the
        // pressed value. With 4 pressed and 4 selected, the upper half is in the dropped state and
        // the lower one in the normal state.
        auto halfState = [&](int nHalf) {
            if (!bEnabled)
                return static_cast<int>(S::xtpStateDisabled);
            if (nPressed == nHalf)
                return static_cast<int>(S::xtpStateDropped);
            if (nSelected == nHalf)
                return static_cast<int>(S::xtpStateHighlighted);
            return static_cast<int>(S::xtpStateNormal);
        };
        const int nUp = halfState(4);
        const int nDown = halfState(5);
        // A normal or disabled half takes the field's own background, so it blends in with the
        // text area. The cast gives both branches one type.
        auto halfBack = [&](int nState) {
            return nState == S::xtpStateDropped || nState == S::xtpStateHighlighted
                       ? static_cast<COLORREF>(set.m_clrDropDownBack[nState])
                       : clrBack;
        };
        Fill(pDC, rcUp, halfBack(nUp));
        Fill(pDC, rcDown, halfBack(nDown));
        const COLORREF clrLine = set.m_clrDropDownBorder[S::xtpStateDropped];
        // The lines show while the mouse is over either half, always in the dropped state's
        // colour, and come after the fills that would hide them.
        if (bEnabled && clrLine != kNone && IsCursorOverPart(pEdit, rcSpin)) {
            pDC->FillSolidRect(rcSpin.left, rcSpin.top, 1, rcSpin.Height(), clrLine);
            pDC->FillSolidRect(rcSpin.left, yMiddle, rcSpin.Width(), 1, clrLine);
        }
        // Each glyph moves one pixel towards the middle line. The fills are already done, so only
        // the glyphs shift.
        rcUp.OffsetRect(0, 1);
        rcDown.OffsetRect(0, -1);
        DrawGlyph(pDC, 54, rcUp, set.m_clrDropDownMarker[nUp]);
        DrawGlyph(pDC, 55, rcDown, set.m_clrDropDownMarker[nDown]);
    }

    // The buddy button is drawn before RestoreDC, so its changes to the device context are undone
    // as well.
    DAVDrawEditBuddyButton(this, pDC, pEdit);
    pDC->RestoreDC(nSaved);
    return sz;
}

// ---- marks ----------------------------------------------------------------------------

CSize CXTPCommandBarsOffice2013Theme::DrawCheckBoxMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed,
                                                       int nCheckState, BOOL bEnabled)
{
    // When themed check boxes are on and ready, the base class supplies both the drawing and the
    // size, and the colour sets are not used.
    if (m_bThemedCheckBox && IsThemedButtonReady())
        return CXTPPaintManager::DrawCheckBoxMark(pDC, rc, bDraw, bSelected, bPressed, nCheckState, bEnabled);
    if (bDraw && pDC != nullptr && !rc.IsRectEmpty()) {
        COLORREF clrMark = kNone;
        COLORREF clrBack = kNone;
        COLORREF clrBorder = kNone;
        GetCheckBoxColors(clrMark, clrBack, clrBorder, bSelected, bPressed, bEnabled);
        RectangleRGB(pDC, rc, clrBorder, clrBack);
        // States 1 and 2 get the same tick; any other value leaves just the box.
        if ((nCheckState == 1 || nCheckState == 2) && clrMark != kNone) {
            const CPoint c = rc.CenterPoint();
            const int nDir = CXTPDrawHelpers::IsContextRTL(pDC) ? -1 : 1;
            CXTPPenDC pen(pDC->GetSafeHdc(), clrMark);
            // Three copies, each one pixel lower, thicken the tick. For a 13 by 13 box at the
            // origin, unscaled, the centre is (6, 6) and the first copy runs through (3, 5), (5,
            // 7) and (10, 2).
            for (int i = 0; i < 3; i++) {
                const POINT pts[] = {{c.x - nDir * ScaleX(3), c.y - ScaleY(1) + i},
                                     {c.x - nDir * ScaleX(1), c.y + ScaleY(1) + i},
                                     {c.x + nDir * ScaleX(4), c.y - ScaleY(4) + i}};
                pDC->Polyline(pts, 3);
            }
        }
    }
    return CSize(ScaleX(13), ScaleY(13));
}

CSize CXTPCommandBarsOffice2013Theme::DrawRadioButtonMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected,
                                                          BOOL bPressed, int nCheckState, BOOL bEnabled)
{
    if (m_bThemedCheckBox && IsThemedButtonReady())
        return CXTPPaintManager::DrawRadioButtonMark(pDC, rc, bDraw, bSelected, bPressed, nCheckState, bEnabled);
    if (bDraw && pDC != nullptr && !rc.IsRectEmpty()) {
        COLORREF clrMark = kNone;
        COLORREF clrBack = kNone;
        COLORREF clrBorder = kNone;
        GetCheckBoxColors(clrMark, clrBack, clrBorder, bSelected, bPressed, bEnabled);
        // The blended disc needs a square; other rectangles get none.
        DrawBlendedCircle(pDC, rc, clrBorder, clrBack);
        // Every non-zero state gets the dot, while the check box above marks only 1 and 2.
        if (nCheckState != 0 && clrMark != kNone) {
            CXTPPenDC pen(pDC->GetSafeHdc(), clrMark);
            CXTPBrushDC brush(pDC->GetSafeHdc(), clrMark);
            // The dot is placed from the top left corner, not from the centre: offsets 4 to 9
            // leave an even margin only in a box of the 13 by 13 size returned below.
            pDC->Ellipse(rc.left + ScaleX(4), rc.top + ScaleY(4), rc.left + ScaleX(9), rc.top + ScaleY(9));
        }
    }
    return CSize(ScaleX(13), ScaleY(13));
}

void CXTPCommandBarsOffice2013Theme::DrawCheckMark(CDC* pDC, CRect rc, BOOL bRadio, BOOL bEnabled, BOOL bSelected)
{
    if (pDC == nullptr || rc.IsRectEmpty())
        return;
    // Disabled is tested first, so a selected but disabled item keeps the disabled colour.
    const COLORREF clr = !bEnabled ? m_csCheckMark.m_clrMarkDisabled
                         : bSelected ? m_csCheckMark.m_clrMarkHighlight
                                     : m_csCheckMark.m_clrMark;
    if (clr == kNone)
        return;
    if (bRadio)
        DrawPopupBarRadioMark(pDC, rc, clr);
    else
        DrawPopupBarCheckMark(pDC, rc, clr);
}

// ---- arrows and glyphs ----------------------------------------------------------------

void CXTPCommandBarsOffice2013Theme::DrawDropDownArrow(CDC* pDC, CXTPControl* pControl, CPoint pt, BOOL /*bSelected*/,
                                                       BOOL /*bPopuped*/, BOOL /*bEnabled*/, BOOL bVertical)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    CXTPCommandBar* pBar = pControl->GetParent();
    const WCHAR chGlyph = DropDownGlyph(pBar, bVertical);
    // Both sides use the vertical scale, which keeps the glyph box square. A size of 10 around
    // (50, 11) gives columns 45 to 54 and rows 6 to 15.
    const int nSize = ScaleY(10);
    DrawGlyph(pDC, chGlyph, CRect(CPoint(pt.x - nSize / 2, pt.y - nSize / 2), CSize(nSize, nSize)),
              GetControlGlyphColor(pControl));
}

void CXTPCommandBarsOffice2013Theme::DrawPopupArrow(CDC* pDC, CXTPControl* pControl)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    const CRect rc = pControl->GetRect();
    const BOOL bSplit = pControl->GetType() == CXTPControl::xtpControlSplitButtonPopup;
    // An ordinary item reserves a square as wide as the row is high. With a right edge of 200 and
    // a height of 22, the area starts at 178, and the unscaled margin of 4 leaves 14 by 14 pixels
    // for the glyph.
    CRect rcArrow(rc.right - (bSplit ? m_nSplitButtonPopupWidth : rc.Height()), rc.top, rc.right, rc.bottom);
    rcArrow.DeflateRect(ScaleX(4), ScaleY(4));
    DrawGlyph(pDC, CXTPDrawHelpers::IsContextRTL(pDC) ? 0x30 : 0x31, rcArrow, GetControlGlyphColor(pControl));
}

void CXTPCommandBarsOffice2013Theme::DrawExpandArrowGlyph(CDC* pDC, CXTPControl* pControl, COLORREF /*clr*/,
                                                          BOOL bHorizontalBar)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    // The colour passed in is ignored, as in DrawExpandHiddenGlyph, so both glyphs match the other
    // arrows on the bar.
    const COLORREF clr = GetControlGlyphColor(pControl);
    if (clr == kNone)
        return;
    CPoint p1, p2, p3;
    GetExpandTrianglePoints(pControl, bHorizontalBar, p1, p2, p3);
    DrawExpandTriangle(pDC, p1, p2, p3, clr);
}

void CXTPCommandBarsOffice2013Theme::DrawExpandHiddenGlyph(CDC* pDC, CXTPControl* pControl, COLORREF /*clr*/,
                                                           BOOL bHorizontalBar)
{
    if (pControl != nullptr)
        CXTPCommandBarsModernUITheme::DrawExpandHiddenGlyph(pDC, pControl, GetControlGlyphColor(pControl),
                                                            bHorizontalBar);
}

void CXTPCommandBarsOffice2013Theme::DrawMDIButtonCaption(CDC* pDC, CXTPControl* pControl)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    // The font is made on first use and then kept. CreatePointFont takes tenths of a point, so 80
    // is 8 points. Marlett holds symbols, so the caption's characters appear as window button
    // signs and not as letters.
    if (m_fontMarlett.GetSafeHandle() == nullptr)
        m_fontMarlett.CreatePointFont(80, L"Marlett");
    // Only an unselected control in the tab row takes the inactive tab colour; once selected it
    // uses the menu text colour like the rest.
    const COLORREF clr = (pControl->GetFlags() & kControlFlagTabText) != 0 && pControl->GetSelected() == 0
                             ? static_cast<COLORREF>(m_csRibbon.m_clrTabTextInactive)
                             : static_cast<COLORREF>(m_csMenu.m_clrButtonText);
    CXTPFontDC font(pDC, static_cast<CFont*>(m_fontMarlett.GetGdiObject()), clr);
    DrawTextComposited(pDC, pControl->GetCaption(), pControl->GetRect(),
                       DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX, pControl->IsInRibbonCaption());
}

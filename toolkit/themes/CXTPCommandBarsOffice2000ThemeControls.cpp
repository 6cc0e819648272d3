// The Office 2000 theme's controls: classic popup items, toolbar split
// buttons, combo and edit boxes with their buttons, controls drawn as list
// entries.
#include <algorithm>

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControlEdit.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/themes/CXTPCommandBarsOffice2000Theme.h"
#include "toolkit/themes/DAVDrawEditBuddyButton.h"
#include "toolkit/themes/DAVThemeHelpers.h"

using namespace DAVThemeHelpers;

// ---- popup items -------------------------------------------------------------------

CSize CXTPCommandBarsOffice2000Theme::DrawPopupBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    CXTPCommandBar* pBar = pControl != nullptr ? pControl->GetParent() : nullptr;
    // The base handles measuring and the null cases; the code below may rely on a device context,
    // a control and a parent bar.
    if (!bDraw || pDC == nullptr || pBar == nullptr)
        return CXTPPaintManager::DrawPopupBarControl(pDC, pControl, bDraw);

    // The font object lives until the method returns, so the base call at the end draws the
    // caption with it still selected.
    CXTPFontDC font(pDC, GetControlFont(pControl));
    enum { kPopupType = CXTPCommandBar::xtpBarTypePopup, kPopupPosition = CXTPCommandBar::xtpBarPopup };
    const int nType = pControl->GetType();
    const CSize szIcon = GetControlIconSize(pControl);
    // With a row height of 22 at 100% scale, a 16-pixel icon gives a cell of 22 and a 32-pixel
    // icon one of 36.
    const int nCell = std::max(GetRowHeight(), static_cast<int>(szIcon.cx) + ScaleX(4));
    const int nSelected = pControl->GetSelected();
    const BOOL bSelected = nSelected != 0;
    const BOOL bEnabled = pControl->GetEnabled() != 0;
    const int nChecked = pControl->GetChecked();
    const BOOL bCheckColumn = pBar->HasDoubleIconColumn();
    const BOOL bFullRow = m_bSelectedFullRow;
    const CRect rc = pControl->GetRect();
    // Starts as the whole row. The check cell, the icon cell and an open split arrow each cut a
    // piece off before highlight() paints what is left.
    CRect rcHighlight = rc;
    CRect rcCell(rc.left, rc.top, rc.left + nCell, rc.bottom);
    // Taken before rcCell may move to the second column, so the mark box stays centred in the
    // first one.
    const CPoint ptCentre = rcCell.CenterPoint();
    const CRect rcBox(ptCentre.x - ScaleX(10), ptCentre.y - ScaleY(10), ptCentre.x + ScaleX(10),
                      ptCentre.y + ScaleY(10));
    // The check state is passed as FALSE on purpose: the caption lies on the highlight even when
    // the item is checked, so it needs the highlight text colour.
    const COLORREF clrText =
        GetRectangleTextColor(nSelected, FALSE, bEnabled, FALSE, FALSE, kPopupType, kPopupPosition);
    const COLORREF clrMenuText = GetColor(m_nMenuTextColor);
    // Captures by reference, so it uses rcHighlight as it stands at the call. It has to be called
    // after the cells have trimmed the rectangle, and it does nothing in full-row mode, where the
    // row is filled earlier.
    auto highlight = [&] {
        if (bSelected && !bFullRow)
            DrawRectangle(pDC, rcHighlight, nSelected, FALSE, TRUE, FALSE, FALSE, kPopupType, kPopupPosition);
    };

    // Rarely used items of an expanded menu.
    if (pControl->IsRarelyUsed() && pBar->IsPopupBar() && static_cast<CXTPPopupBar*>(pBar)->IsExpanded()) {
        // The lighter background must come before highlight, cells and icon, or it would cover
        // them. The cast to CXTPPopupBar is reached only after IsPopupBar has confirmed the type.
        pDC->FillSolidRect(&rc, GetColor(COLOR_3DLIGHT));
        const int nGripper = GetIconColumnWidth(pBar);
        if (rc.left - 1 < nGripper)
            FillPopupJoint(pDC, rc.left - 1, rc.top, nGripper + 1, rc.Height(), TRUE);
    }
    // Filled before the cells, so that a checked cell lies on top of the highlight.
    if (bFullRow && bSelected)
        DrawRectangle(pDC, rc, nSelected, FALSE, TRUE, FALSE, FALSE, kPopupType, kPopupPosition);
    if (nChecked != 0) {
        DrawRectangle(pDC, rcCell, nSelected, FALSE, bEnabled, nChecked, FALSE, kPopupType, kPopupPosition);
        // One pixel stays free between cell and highlight. With rc.left at 3 and a cell of 22, the
        // cell covers 3 to 25 and the highlight starts at 26.
        rcHighlight.left = rcCell.right + 1;
    }
    // With two columns the check keeps the first cell and the icon moves to the next, in the same
    // example from 26 to 48.
    if (bCheckColumn)
        rcCell.OffsetRect(nCell + 1, 0);

    const BOOL bShowIcon = pControl->GetStyle() != CXTPControl::xtpButtonCaption;
    CXTPImageManagerIcon* pImage = bShowIcon ? pControl->GetImage(szIcon.cx) : nullptr;
    if (pImage != nullptr) {
        const CSize szDraw = FitControlImage(pImage, szIcon, pControl, rcCell.Size());
        // The normal bar type makes DrawRectangle frame the icon like a toolbar button instead of
        // highlighting it. With two columns the check is passed as 0, since the first cell already
        // shows it.
        if (!bFullRow)
            DrawRectangle(pDC, rcCell, nSelected, FALSE, bEnabled, bCheckColumn ? 0 : nChecked, FALSE,
                          CXTPCommandBar::xtpBarTypeNormal, kPopupPosition);
        const CPoint ptIcon = rcCell.CenterPoint();
        DrawControlImage(pDC, CPoint(ptIcon.x - szDraw.cx / 2, ptIcon.y - szDraw.cy / 2), szDraw, pImage, nSelected,
                         FALSE, bEnabled, nChecked, FALSE, FALSE);
        rcHighlight.left = rcCell.right + 1;
    }
    // In a single column an icon takes the place of the mark, and the sunken cell alone shows the
    // check.
    if (nChecked != 0 && (pImage == nullptr || bCheckColumn)) {
        CRect rcMark = rcBox;
        rcMark.DeflateRect(ScaleX(3), ScaleY(3));
        // The mark sits in the check cell, outside the highlight, so it uses the plain menu colour
        // and not clrText.
        const COLORREF clrMark = bEnabled ? clrMenuText : GetColor(COLOR_GRAYTEXT);
        if (nType == CXTPControl::xtpControlRadioButton)
            DrawPopupBarRadioMark(pDC, rcMark, clrMark);
        else
            DrawPopupBarCheckMark(pDC, rcMark, clrMark);
    }

    if (IsPopupControl(nType)) {
        // A square as wide as the row is high, at the right end. A 22-pixel row leaves a 14-pixel
        // glyph box after the insets at 100% scale.
        CRect rcArrow(rc.right - rc.Height(), rc.top, rc.right, rc.bottom);
        rcArrow.DeflateRect(ScaleX(4), ScaleY(4));
        COLORREF clrArrow = clrText;
        const BOOL bOpen = pControl->GetPopuped() && bSelected;
        if (nType == CXTPControl::xtpControlSplitButtonPopup) {
            const int xSplit = rc.right - m_nSplitButtonPopupWidth;
            if (bOpen && bEnabled) {
                // While the submenu is open the arrow part is sunken and the highlight stops at
                // the split. The arrow then lies on the plain background and goes back to the menu
                // colour, except in full-row mode, where the highlight is still behind it.
                rcHighlight.right = xSplit;
                DrawSunkenFrame(pDC, CRect(xSplit, rc.top, rc.right, rc.bottom));
                if (!bFullRow) {
                    highlight();
                    clrArrow = clrMenuText;
                }
            } else {
                // The highlight runs across both parts here, so it must be painted before the
                // divider, which it would otherwise hide.
                highlight();
                const COLORREF clrDivider = !bEnabled ? clrText : bSelected ? GetColor(COLOR_BTNSHADOW) : clrMenuText;
                // The divider stops one pixel short of the top and bottom, so a row of two pixels
                // or less has no room for it.
                if (rc.Height() > 2)
                    pDC->FillSolidRect(xSplit, rc.top + 1, 1, rc.Height() - 2, clrDivider);
                if (bOpen && !bFullRow)
                    clrArrow = clrMenuText;
            }
        } else {
            highlight();
        }
        if (!rcArrow.IsRectEmpty())
            DAVGetGlyphFont()->DrawGlyph(pDC, 49, rcArrow, clrArrow);
    } else {
        highlight();
    }

    // Text colour and transparent mode are set last, just before the base draws the caption, so
    // that the highlight shows through behind the letters.
    pDC->SetTextColor(GetControlTextColor(pControl));
    pDC->SetBkMode(TRANSPARENT);
    return CXTPPaintManager::DrawPopupBarControl(pDC, pControl, bDraw);
}

// ---- toolbar split buttons -----------------------------------------------------------

void CXTPCommandBarsOffice2000Theme::DrawSplitButtonBack(CDC* pDC, CXTPControl* pControl, CRect rc)
{
    if (pDC == nullptr || pControl == nullptr || rc.IsRectEmpty())
        return;
    CXTPCommandBar* pBar = pControl->GetParent();
    const int nPosition = pBar != nullptr ? pBar->GetPosition() : CXTPCommandBar::xtpBarTop;
    const int nType = CXTPCommandBar::xtpBarTypeNormal;
    const int nSelected = pControl->GetSelected();
    const int nPressed = pControl->GetPressed();
    // Kept as a number because value 4 is treated specially: the parts are framed as enabled but
    // the arrow is drawn as disabled.
    const int nEnabled = pControl->GetEnabled();
    const BOOL bEnabled = nEnabled != 0;
    const int nChecked = pControl->GetChecked();
    const BOOL bPopuped = pControl->GetPopuped();
    const BOOL bActive = (nSelected || nPressed || bPopuped) && bEnabled;

    CRect rcMain;
    CRect rcDrop;
    if (pControl->GetStyle() == CXTPControl::xtpButtonIconAndCaptionBelow) {
        // The drop-down part is the caption band, below the icon, or left
        // of it with vertical text.
        const int nHeight = GetTwoLineTextHeight();
        // Example for horizontal text: a button 66 high with a text height of 26 gives an icon
        // part from 0 to 40 and a caption part from 40 to 66.
        if (GetTextOrientation(pControl) == 1) {
            rcMain.SetRect(rc.left + nHeight, rc.top, rc.right, rc.bottom);
            rcDrop.SetRect(rc.left, rc.top, rc.left + nHeight, rc.bottom);
        } else {
            rcMain.SetRect(rc.left, rc.top, rc.right, rc.bottom - nHeight);
            rcDrop.SetRect(rc.left, rc.bottom - nHeight, rc.right, rc.bottom);
        }
    } else {
        // The main part keeps a fixed 12 px clear of the arrow side.
        rcMain = GetSplitCommandPart(pControl, rc, ScaleX(12));
        rcDrop = GetSplitArrowPart(pControl, rc, m_nSplitButtonDropDownWidth);
    }
    // An open menu counts as selection but is not passed as popuped, so the main part stays raised
    // while the arrow part sinks. The || also reduces keyboard values 2 and 3 to 1, so a disabled,
    // unchecked button gets no frame.
    DrawRectangle(pDC, rcMain, nSelected || bPopuped, nPressed, bEnabled, nChecked, FALSE, nType, nPosition);
    // The arrow part is framed only while the button is hot, pressed or open. Selection is passed
    // as TRUE, so it is raised until bPopuped sinks it.
    if (bActive)
        DrawRectangle(pDC, rcDrop, TRUE, FALSE, bEnabled, FALSE, bPopuped, nType, nPosition);
    if (pControl->GetStyle() != CXTPControl::xtpButtonIconAndCaptionBelow)
        DrawDropDownArrow(pDC, pControl, GetSplitArrowCentre(pControl, rc), nSelected, bPopuped,
                          nEnabled == 4 ? FALSE : bEnabled, GetTextOrientation(pControl) == 1);
}

// ---- combo and edit boxes -------------------------------------------------------------

void CXTPCommandBarsOffice2000Theme::DrawEditFrame(CDC* pDC, CRect rc, BOOL bEnabled, int nSelected)
{
    if (pDC == nullptr || rc.IsRectEmpty())
        return;
    // The frame is two nested one-pixel rings: rc is the outer one, rcInner the one inside it.
    CRect rcInner = rc;
    rcInner.DeflateRect(1, 1);
    if (bEnabled) {
        // The outer ring appears only on a selected box; the inner ring in the face colour sets it
        // apart from the field.
        if (nSelected)
            DrawSunkenFrame(pDC, rc);
        Draw3dRect(pDC, rcInner, COLOR_BTNFACE, COLOR_BTNFACE);
        return;
    }
    // A disabled box gets the inner ring alone, darker when it was reached by keyboard. The outer
    // ring stays unpainted.
    const int nFrame = nSelected == 2 || nSelected == 3 ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
    Draw3dRect(pDC, rcInner, nFrame, nFrame);
}

void CXTPCommandBarsOffice2000Theme::DrawComboButton(CDC* pDC, CRect rc, BOOL bEnabled, int nSelected,
                                                     BOOL bDroppedDown)
{
    if (pDC == nullptr)
        return;
    // Two pixels at the top, right and bottom keep the button clear of both rings of
    // DrawEditFrame. A button area of 100 to 114 by 0 to 22 becomes 101 to 112 by 2 to 20.
    rc.DeflateRect(1, 2, 2, 2);
    if (rc.IsRectEmpty())
        return;
    CRect rcArrow = rc;
    if (bEnabled) {
        pDC->FillSolidRect(&rc, GetColor(COLOR_BTNFACE));
        if (bDroppedDown || nSelected) {
            // An extra face-coloured column parts the framed button from the field on its left.
            pDC->FillSolidRect(rc.left - 1, rc.top, 1, rc.Height(), GetColor(COLOR_BTNFACE));
            if (bDroppedDown) {
                DrawSunkenFrame(pDC, rc);
                // The arrow moves with the sunken face; rcArrow is a copy, so the frame itself
                // stays in place.
                rcArrow.OffsetRect(1, 1);
            } else {
                DrawRaisedFrame(pDC, rc);
            }
        } else {
            Draw3dRect(pDC, rc, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT);
        }
    }
    DrawDownArrowGlyph(pDC, rcArrow, GetColor(COLOR_BTNTEXT));
}

CSize CXTPCommandBarsOffice2000Theme::DrawControlComboBox(CDC* pDC, CXTPControlComboBox* pComboBox, BOOL bDraw)
{
    if (!bDraw || pDC == nullptr || pComboBox == nullptr)
        return CXTPPaintManager::DrawControlComboBox(pDC, pComboBox, bDraw);
    CXTPFontDC font(pDC, GetIconFont());
    // The base draws first and supplies the size. Everything below paints over its result, leaving
    // the label alone because rc.left is moved past it.
    const CSize sz = CXTPPaintManager::DrawControlComboBox(pDC, pComboBox, TRUE);
    CRect rc = pComboBox->GetRect();
    rc.left += pComboBox->GetLabelWidth();
    if (rc.IsRectEmpty())
        return sz;
    const CRect rcButton(rc.right - pComboBox->GetDropDownWidth(), rc.top, rc.right, rc.bottom);
    const BOOL bEnabled = pComboBox->GetEnabled() != 0;
    const int nSelected = pComboBox->GetSelected();
    if (bEnabled) {
        // The fill spans the button area as well, which is why the button is drawn after it. A
        // disabled combo box skips the fill and keeps what the base drew.
        CRect rcField = rc;
        rcField.DeflateRect(1, 1);
        pDC->FillSolidRect(&rcField, GetControlEditBackColor(pComboBox));
        // The fill covered what the base drew in the field.
        DrawEditField(pDC, pComboBox, TRUE);
    }
    DrawComboButton(pDC, rcButton, bEnabled, nSelected, pComboBox->GetPopuped());
    // Drawn last, because its inner ring lies on the outermost pixels of the field fill.
    DrawEditFrame(pDC, rc, bEnabled, nSelected);
    return sz;
}

void CXTPCommandBarsOffice2000Theme::DrawSpinButtons(CDC* pDC, CXTPControlEdit* pEdit)
{
    if (pDC == nullptr || pEdit == nullptr)
        return;
    const CRect rc = pEdit->GetSpinButtonsRect();
    if (rc.IsRectEmpty())
        return;
    // Integer division gives an odd pixel to the lower half: for 0 to 21 the middle is 10, so the
    // upper button covers 1 to 10 and the lower one 10 to 20.
    const int yMiddle = (rc.top + rc.bottom) / 2;
    const CRect rcUp(rc.left + 1, rc.top + 1, rc.right - 1, yMiddle);
    const CRect rcDown(rc.left + 1, yMiddle, rc.right - 1, rc.bottom - 1);
    const BOOL bEnabled = pEdit->GetEnabled() != 0;
    if (bEnabled && pEdit->GetSelected()) {
        pDC->FillSolidRect(&rc, GetColor(COLOR_BTNFACE));
        const int nPressed = pEdit->GetPressed();
        auto half = [&](const CRect& rcHalf, BOOL bSunken) {
            if (bSunken)
                Draw3dRect(pDC, rcHalf, COLOR_BTNSHADOW, COLOR_WINDOW);
            else
                Draw3dRect(pDC, rcHalf, COLOR_WINDOW, COLOR_BTNSHADOW);
        };
        // Pressed value 4 sinks the upper button and 5 the lower one; with other values both stay
        // raised.
        half(rcUp, nPressed == 4);
        half(rcDown, nPressed == 5);
    } else if (bEnabled) {
        // At rest the two halves share one undivided box, and a disabled control gets only the
        // grey glyphs.
        CRect rcFace = rc;
        rcFace.DeflateRect(1, 1);
        Rectangle(pDC, rcFace, COLOR_WINDOW, COLOR_BTNFACE);
    }
    const COLORREF clrGlyph = GetColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    // The upper glyph's box reaches one pixel row into the lower half.
    DAVGetGlyphFont()->DrawGlyph(pDC, 54, CRect(rcUp.left, rcUp.top, rcUp.right, rcUp.bottom + 1), clrGlyph);
    DAVGetGlyphFont()->DrawGlyph(pDC, 55, rcDown, clrGlyph);
}

CSize CXTPCommandBarsOffice2000Theme::DrawControlEdit(CDC* pDC, CXTPControlEdit* pEdit, BOOL bDraw)
{
    // Called before the null and draw checks, so a measuring call gets the base's size unchanged.
    const CSize sz = CXTPPaintManager::DrawControlEdit(pDC, pEdit, bDraw);
    if (!bDraw || pDC == nullptr || pEdit == nullptr)
        return sz;
    CRect rc = pEdit->GetRect();
    rc.left += pEdit->GetLabelWidth();
    if (rc.IsRectEmpty())
        return sz;
    const BOOL bEnabled = pEdit->GetEnabled() != 0;
    if (bEnabled) {
        CRect rcField = rc;
        rcField.DeflateRect(1, 1);
        // This wipes out the text the base has drawn; DrawEditField at the end puts it back, after
        // the frame and buttons.
        pDC->FillSolidRect(&rcField, GetControlEditBackColor(pEdit));
    }
    DrawEditFrame(pDC, rc, bEnabled, pEdit->GetSelected());
    if (pEdit->IsSpinButtonsVisible())
        DrawSpinButtons(pDC, pEdit);
    DAVDrawEditBuddyButton(this, pDC, pEdit);
    DrawEditField(pDC, pEdit, FALSE);
    return sz;
}

// ---- list entries ---------------------------------------------------------------------

CSize CXTPCommandBarsOffice2000Theme::DrawCommandListItem(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bSelected,
                                                          BOOL bDraw, CXTPCommandBars* pCommandBars)
{
    const CSize szIcon = CommandListIconSize(this, pCommandBars);
    const int nText = GetRowHeight();
    const int nCell = std::max(nText, static_cast<int>(szIcon.cx) + ScaleX(4));
    // The result is the icon cell's width and the row height, not the width of the whole entry.
    const CSize sz(nCell, std::max(nText, static_cast<int>(szIcon.cy) + ScaleY(4)));
    if (!bDraw || pDC == nullptr || rc.IsRectEmpty())
        return sz;

    // Cleared before the control is checked, so an entry without a control still gets a clean
    // background.
    pDC->FillSolidRect(&rc, GetColor(COLOR_BTNFACE));
    if (pControl == nullptr)
        return sz;
    CRect rcText(rc.left + 1, rc.top, rc.right - 1, rc.bottom);
    const BOOL bShowIcon = IsCommandListIconShown(pControl);
    CXTPImageManagerIcon* pImage = bShowIcon ? pControl->GetImage(szIcon.cx) : nullptr;
    if (pImage != nullptr) {
        const CRect rcCell(rc.left, rc.top, rc.left + nCell, rc.bottom);
        // The normal bar type gives a selected icon a raised frame instead of a highlight. The
        // entry is drawn as enabled and unchecked whatever the control's real state.
        DrawRectangle(pDC, rcCell, bSelected, FALSE, TRUE, FALSE, FALSE, CXTPCommandBar::xtpBarTypeNormal,
                      CXTPCommandBar::xtpBarPopup);
        DrawControlImage(pDC,
                         CPoint(rcCell.left + (nCell - szIcon.cx) / 2, rcCell.top + (rcCell.Height() - szIcon.cy) / 2),
                         szIcon, pImage, bSelected, FALSE, TRUE, FALSE, FALSE, FALSE);
        // The highlight begins one pixel right of the cell, so the icon keeps its face-coloured
        // background. Without an icon it covers nearly the whole entry.
        rcText.left = rcCell.right + 1;
    }
    if (bSelected)
        pDC->FillSolidRect(&rcText, GetColor(COLOR_HIGHLIGHT));

    const COLORREF clrText = GetColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
    // The third value is a system colour index, while the colours around it are already resolved
    // through GetColor.
    COMMAND_LIST_LOOK look{clrText, clrText, bSelected ? COLOR_HIGHLIGHT : COLOR_BTNFACE, GetColor(COLOR_BTNTEXT), {}};
    // The lambda captures locals by reference, so look must not outlive this call.
    if (bSelected)
        look.drawSelectedButton = [&](const CRect& rcButton) {
            Rectangle(pDC, rcButton, COLOR_HIGHLIGHT, COLOR_BTNFACE);
        };
    // The caption starts after the icon column even when no icon is shown, so captions line up
    // down the list. With a cell of 22 at 100% scale that is 26 pixels from the left.
    DrawCommandListCaption(this, pDC, pControl, rc, CRect(rc.left + nCell + ScaleX(4), rc.top, rc.right, rc.bottom),
                           look);
    return sz;
}

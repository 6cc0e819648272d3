// The Office XP theme's controls: popup items with their icon column, check
// marks, split parts and arrows; toolbar split buttons; combo and edit boxes;
// controls drawn as list entries.
#include <algorithm>

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControlEdit.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/themes/CXTPCommandBarsOfficeXPTheme.h"
#include "toolkit/themes/DAVDrawEditBuddyButton.h"
#include "toolkit/themes/DAVThemeHelpers.h"

using namespace DAVThemeHelpers;

namespace {

// Gives Draw3dRect the same colour for both edge pairs, which yields a plain one-pixel frame and
// leaves the inside untouched.
void FrameRect(CDC* pDC, const CRect& rc, COLORREF clr)
{
    pDC->Draw3dRect(&rc, clr, clr);
}

// A split popup whose enabled value is 5 (only its drop-down part) counts
// as disabled in popup bars.
BOOL IsPopupItemEnabled(const CXTPControl* pControl)
{
    // The raw number is kept because 5 has to be told apart from other non-zero values: 5 gives
    // FALSE for a split popup but TRUE for any other type.
    const int nEnabled = pControl->GetEnabled();
    if (pControl->GetType() == CXTPControl::xtpControlSplitButtonPopup && nEnabled == 5)
        return FALSE;
    return nEnabled != 0;
}

} // namespace

// ---- popup items -------------------------------------------------------------------

CSize CXTPCommandBarsOfficeXPTheme::DrawPopupBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    CXTPCommandBar* pBar = pControl != nullptr ? pControl->GetParent() : nullptr;
    // A null control ends here too, since its bar is then null, so the code below uses pControl
    // and pBar without further tests.
    if (!bDraw || pDC == nullptr || pBar == nullptr)
        return CXTPPaintManager::DrawPopupBarControl(pDC, pControl, bDraw);

    // The font object lives until the method returns, so the closing call to the base still runs
    // within its scope.
    CXTPFontDC font(pDC, GetControlFont(pControl));
    const int nType = pControl->GetType();
    const CSize szIcon = GetControlIconSize(pControl);
    // A cell is as wide as the larger of icon width and row height, plus a margin. With an
    // unscaled icon of 16 and a row height of 22 that is 22 + 4 = 26.
    const int nCell = std::max(static_cast<int>(szIcon.cx), GetRowHeight()) + ScaleX(4);
    const int nGripper = GetPopupBarGripperWidth(pBar);
    const BOOL bEnabled = IsPopupItemEnabled(pControl);
    const int nSelected = pControl->GetSelected();
    const int nChecked = pControl->GetChecked();
    const BOOL bIconColumn = pBar->HasGripper();
    const BOOL bCheckColumn = pBar->HasDoubleIconColumn();
    const CRect rc = pControl->GetRect();
    // A caption-only item gets no image, so when it is checked it falls through to the check mark
    // further down.
    CXTPImageManagerIcon* pImage =
        pControl->GetStyle() != CXTPControl::xtpButtonCaption ? pControl->GetImage(szIcon.cx) : nullptr;

    // Rarely used items of an expanded menu shade the column beside them.
    if (pControl->IsRarelyUsed() && pBar->IsPopupBar() && static_cast<CXTPPopupBar*>(pBar)->IsExpanded() &&
        rc.left - 1 < nGripper)
        FillPopupJoint(pDC, rc.left - 1, rc.top, nGripper, rc.Height(), TRUE);

    // A label gets a plain band instead of a state rectangle. The band starts after the icon
    // column only if the bar has one, labels are indented and the column reaches the label: with
    // rc.left 1 and a column of 26 it starts at 27.
    if (nType == CXTPControl::xtpControlLabel) {
        CRect rcLabel = rc;
        if (bIconColumn && m_bIndentLabels && nGripper >= rc.left)
            rcLabel.left = rc.left + nGripper;
        FillPopupLabelEntry(pDC, rcLabel);
    } else {
        // Pressed, checked and popuped are passed as FALSE, so the row's background reflects only
        // selection and enabling. The checked state is shown by the smaller frame drawn later.
        DrawRectangle(pDC, rc, nSelected, FALSE, bEnabled, FALSE, FALSE, CXTPCommandBar::xtpBarTypePopup,
                      CXTPCommandBar::xtpBarPopup);
    }
    // The divider has to follow the row's background, which would otherwise paint over it.
    if (nType == CXTPControl::xtpControlSplitButtonPopup)
        DrawPopupSplitDivider(pDC, pControl);

    CRect rcCell(rc.left, rc.top, rc.left + nCell, rc.bottom);
    if (!bIconColumn)
        rcCell.OffsetRect(m_nPopupBarTextPadding / 2, 0);
    // The check box is the icon size plus a margin, centred in the first cell. For an icon of 16
    // in a cell from 0 to 26, the centre is 13 and the box 20 wide, from 3 to 23.
    const CSize szBox(szIcon.cx + ScaleX(4), szIcon.cy + ScaleY(4));
    const CPoint ptCentre = rcCell.CenterPoint();
    const CRect rcBox(CPoint(ptCentre.x - szBox.cx / 2, ptCentre.y - szBox.cy / 2), szBox);
    // Only the icon's cell moves. rcBox was worked out before this, so the frame and mark stay in
    // the first column while the icon goes to the second; in the example its centre moves from 13
    // to 39.
    if (bCheckColumn)
        rcCell.OffsetRect(nCell, 0);

    // Drawn before the icon, because both share one place when there is a single column.
    if (nChecked != 0)
        DrawCheckedFrame(pDC, rcBox, nSelected, FALSE, bEnabled, nChecked, FALSE, CXTPCommandBar::xtpBarTypePopup,
                         CXTPCommandBar::xtpBarPopup, pControl->GetID());
    if (pImage != nullptr) {
        // The icon is centred by the size returned here, not by szIcon, so an image fitted to
        // another size still sits in the middle of its cell.
        const CSize szDraw = FitControlImage(pImage, szIcon, pControl, rcCell.Size());
        const CPoint ptIcon = rcCell.CenterPoint();
        DrawControlImage(pDC, CPoint(ptIcon.x - szDraw.cx / 2, ptIcon.y - szDraw.cy / 2), szDraw, pImage, nSelected,
                         FALSE, bEnabled, nChecked, FALSE, FALSE);
    }
    // With one column and an image, the frame alone shows the checked state, as a mark would cover
    // the icon. The mark appears when there is no image or when it has a column to itself.
    if (nChecked != 0 && (pImage == nullptr || bCheckColumn)) {
        CRect rcMark = rcBox;
        rcMark.DeflateRect(ScaleX(3), ScaleY(3));
        DrawCheckMark(pDC, rcMark, nType == CXTPControl::xtpControlRadioButton, bEnabled, nSelected);
    }

    // Text colour and transparent mode are set just before the base draws the caption, so the
    // caption keeps the backgrounds painted above.
    pDC->SetTextColor(GetControlTextColor(pControl));
    pDC->SetBkMode(TRANSPARENT);
    if (IsPopupControl(nType))
        DrawPopupArrow(pDC, pControl);
    // The size comes from the base here as well as in the measuring path, so drawing never changes
    // the layout.
    return CXTPPaintManager::DrawPopupBarControl(pDC, pControl, bDraw);
}

void CXTPCommandBarsOfficeXPTheme::DrawCheckedFrame(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                                    BOOL bChecked, BOOL bPopuped, int nBarType, int nBarPosition,
                                                    int /*nId*/)
{
    // The checked frame is an ordinary state rectangle by default. The command id plays no part
    // here but is available to an override.
    DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped, nBarType, nBarPosition);
}

void CXTPCommandBarsOfficeXPTheme::DrawCheckMark(CDC* pDC, CRect rc, BOOL bRadio, BOOL bEnabled, BOOL /*bSelected*/)
{
    if (pDC == nullptr || rc.IsRectEmpty())
        return;
    // Black on a light checked fill, white once the fill is near black.
    COLORREF clr = GetColor(40);
    // Only an enabled mark is tested against colour 36, the fill it lies on; a disabled one keeps
    // colour 40 whatever the fill.
    if (bEnabled)
        clr = CXTPColorManager::HasEnoughContrast(RGB(0, 0, 0), GetColor(36), TRUE, 50) ? RGB(0, 0, 0)
                                                                                        : RGB(255, 255, 255);
    if (bRadio)
        DrawPopupBarRadioMark(pDC, rc, clr);
    else
        DrawPopupBarCheckMark(pDC, rc, clr);
}

// Separates the command part of a split popup item from its drop-down part. An enabled item that
// is both selected and open gets a filled drop-down part instead of a line. Otherwise a line is
// drawn: in colour 32 when selected, in the button shadow when not, and in the control's text
// colour when disabled.
void CXTPCommandBarsOfficeXPTheme::DrawPopupSplitDivider(CDC* pDC, CXTPControl* pControl)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    const CRect rc = pControl->GetRect();
    const int x = rc.right - m_nSplitButtonPopupWidth;
    const BOOL bEnabled = IsPopupItemEnabled(pControl);
    const BOOL bSelected = pControl->GetSelected() != 0;
    COLORREF clr = GetControlTextColor(pControl);
    if (pControl->GetPopuped() && bSelected) {
        if (bEnabled) {
            Rectangle(pDC, CRect(x, rc.top, rc.right, rc.bottom), 32, 33);
            return;
        }
    } else if (bEnabled) {
        clr = GetColor(bSelected ? 32 : COLOR_BTNSHADOW);
    }
    // The line stays one pixel clear of the row at both ends: a row 22 high gets a line of 20.
    // Rows of two pixels or less get none.
    if (rc.Height() > 2)
        pDC->FillSolidRect(x, rc.top + 1, 1, rc.Height() - 2, clr);
}

void CXTPCommandBarsOfficeXPTheme::DrawPopupArrow(CDC* pDC, CXTPControl* pControl)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    const CRect rc = pControl->GetRect();
    const BOOL bSplit = pControl->GetType() == CXTPControl::xtpControlSplitButtonPopup;
    // A split item's arrow is placed in its drop-down part, any other item's in a square as wide
    // as the row is high. After the margins, an unscaled row of 22 leaves 14 by 14; a row too low
    // for the margins draws no arrow.
    CRect rcArrow(rc.right - (bSplit ? m_nSplitButtonPopupWidth : rc.Height()), rc.top, rc.right, rc.bottom);
    rcArrow.DeflateRect(ScaleX(4), ScaleY(4));
    if (rcArrow.IsRectEmpty())
        return;
    // This is the same condition under which DrawPopupSplitDivider fills the drop-down part, so
    // colour 47 is used just where the arrow lies on that fill. Change the two together.
    const BOOL bOpen = bSplit && IsPopupItemEnabled(pControl) && pControl->GetPopuped() && pControl->GetSelected();
    const COLORREF clr = bOpen ? GetColor(47) : GetControlTextColor(pControl);
    // The glyph depends on the reading direction of the device context: 48 for right-to-left, 49
    // otherwise.
    DAVGetGlyphFont()->DrawGlyph(pDC, CXTPDrawHelpers::IsContextRTL(pDC) ? 48 : 49, rcArrow, clr);
}

void CXTPCommandBarsOfficeXPTheme::FillPopupLabelEntry(CDC* pDC, CRect rc)
{
    if (pDC != nullptr && !rc.IsRectEmpty())
        pDC->FillSolidRect(&rc, GetColor(56));
}

// ---- toolbar split buttons -----------------------------------------------------------

void CXTPCommandBarsOfficeXPTheme::DrawSplitButtonBack(CDC* pDC, CXTPControl* pControl, CRect rc)
{
    if (pDC == nullptr || pControl == nullptr || rc.IsRectEmpty())
        return;
    CXTPCommandBar* pBar = pControl->GetParent();
    const int nPosition = pBar != nullptr ? pBar->GetPosition() : CXTPCommandBar::xtpBarTop;
    const int nType = CXTPCommandBar::xtpBarTypeNormal;
    const int nSelected = pControl->GetSelected();
    const int nPressed = pControl->GetPressed();
    // The number is kept beside bEnabled because 4 draws the arrow as disabled while the button's
    // parts still count as enabled.
    const int nEnabled = pControl->GetEnabled();
    const BOOL bEnabled = nEnabled != 0;
    const int nChecked = pControl->GetChecked();
    const BOOL bPopuped = pControl->GetPopuped();
    const BOOL bVertical = GetTextOrientation(pControl) == 1;
    // The two parts are told apart only while the button is hot or pressed. An open popup or a
    // disabled button shows as one piece.
    const BOOL bDivider = (nSelected || nPressed) && !bPopuped && bEnabled;

    if (pControl->GetStyle() == CXTPControl::xtpButtonIconAndCaptionBelow) {
        // The drop-down part is the caption band, below the icon, or left
        // of it with vertical text.
        const int nHeight = GetTwoLineTextHeight();
        // When only the command part is pressed, the whole button is first drawn unpressed and
        // that part is then drawn pressed on top, leaving the caption band merely hot.
        const BOOL bMain = nSelected && nPressed && !bPopuped && bEnabled;
        DrawRectangle(pDC, rc, nSelected, nPressed && !bMain, bEnabled, nChecked, bPopuped, nType, nPosition);
        if (bDivider) {
            if (bVertical)
                VerticalLine(pDC, rc.left + nHeight, rc.top, rc.bottom, 32);
            else
                HorizontalLine(pDC, rc.left, rc.bottom - nHeight - 1, rc.right, 32);
        }
        // This comes after the divider because its edge falls on the same pixels. With rc.bottom
        // 60 and a band of 26, the line is at y 33 and the pressed part covers the rows up to and
        // including 33.
        if (bMain) {
            const CRect rcMain = bVertical ? CRect(rc.left + nHeight, rc.top, rc.right, rc.bottom)
                                           : CRect(rc.left, rc.top, rc.right, rc.bottom - nHeight);
            DrawRectangle(pDC, rcMain, nSelected, nPressed, bEnabled, nChecked, bPopuped, nType, nPosition);
        }
        return;
    }

    // With the popup open the width is 0 and bDivider is false, so no separate arrow part is
    // drawn.
    const int nDropDown = bPopuped ? 0 : m_nSplitButtonDropDownWidth;
    DrawRectangle(pDC, GetSplitCommandPart(pControl, rc, nDropDown), nSelected, nPressed, bEnabled, nChecked, bPopuped,
                  nType, nPosition);
    // The arrow part is drawn hot but not pressed, so a press shows on the command part alone. It
    // is asked for one pixel wider than the width given to the command part.
    if (bDivider)
        DrawRectangle(pDC, GetSplitArrowPart(pControl, rc, nDropDown + 1), TRUE, FALSE, TRUE, FALSE, FALSE, nType,
                      nPosition);
    // The arrow keeps its place while the popup is open.
    DrawDropDownArrow(pDC, pControl, GetSplitArrowCentre(pControl, rc), nSelected, bPopuped,
                      nEnabled == 4 ? FALSE : bEnabled, bVertical);
}

// ---- combo and edit boxes -------------------------------------------------------------

CSize CXTPCommandBarsOfficeXPTheme::DrawControlComboBox(CDC* pDC, CXTPControlComboBox* pComboBox, BOOL bDraw)
{
    if (!bDraw || pDC == nullptr || pComboBox == nullptr)
        return CXTPPaintManager::DrawControlComboBox(pDC, pComboBox, bDraw);
    CXTPFontDC font(pDC, GetIconFont());
    // The base goes first: its size is the result, and the frame, fill and button below are
    // painted over its drawing.
    const CSize sz = CXTPPaintManager::DrawControlComboBox(pDC, pComboBox, TRUE);

    CXTPCommandBar* pBar = pComboBox->GetParent();
    const int nPosition = pBar != nullptr ? pBar->GetPosition() : CXTPCommandBar::xtpBarTop;
    const BOOL bInPopup = pBar != nullptr && pBar->GetType() == CXTPCommandBar::xtpBarTypePopup;
    CRect rc = pComboBox->GetRect();
    // The frame begins after the label. With a rectangle from 10 to 150 and a label of 40, the
    // field runs from 50 to 150, and a drop-down width of 17 puts the button at 133.
    rc.left += pComboBox->GetLabelWidth();
    if (rc.IsRectEmpty())
        return sz;
    CRect rcButton(rc.right - pComboBox->GetDropDownWidth(), rc.top, rc.right, rc.bottom);
    const COLORREF clrBack = GetControlEditBackColor(pComboBox);
    const int nSelected = pComboBox->GetSelected();
    const BOOL bEnabled = pComboBox->GetEnabled() != 0;
    const BOOL bHot = nSelected != 0;
    const BOOL bDropped = pComboBox->GetPopuped();

    if (bEnabled) {
        // The fill ends at rcButton.left + 1, exactly where the button begins once it is deflated
        // by one pixel below.
        pDC->FillSolidRect(CRect(rc.left + 1, rc.top + 1, rcButton.left + 1, rc.bottom - 1), clrBack);
        // A hot box is refilled whole and framed before its button is drawn, so the button's
        // border lies over the frame's right end. The button looks pressed while the list is
        // dropped, and is deflated only afterwards, for the arrow.
        if (bHot) {
            pDC->FillSolidRect(&rc, clrBack);
            FrameRect(pDC, rc, GetColor(32));
            DrawRectangle(pDC, rcButton, TRUE, bDropped, TRUE, FALSE, FALSE, CXTPCommandBar::xtpBarTypeNormal,
                          nPosition);
            rcButton.DeflateRect(1, 1);
        } else {
            FrameRect(pDC, rc, GetColor(53));
            rcButton.DeflateRect(1, 1);
            if (bInPopup)
                Rectangle(pDC, rcButton, COLOR_WINDOW, 53);
            else
                FrameRect(pDC, rcButton, clrBack);
        }
    } else {
        // A disabled box is drawn one pixel narrower on the left and gets no button of its own,
        // only the arrow.
        rc.left += 1;
        pDC->FillSolidRect(&rc, clrBack);
        FrameRect(pDC, rc, GetColor(nSelected == 2 || nSelected == 3 ? 32 : 40));
        rcButton.DeflateRect(1, 1);
    }
    // The order of the tests matters: disabled wins over dropped, and dropped over hot, so a hot
    // box with its list open uses 47.
    const int nArrow = !bEnabled ? 40 : bDropped ? 47 : bHot ? 45 : 46;
    DrawDownArrowGlyph(pDC, rcButton, GetColor(nArrow));
    // The fill covered what the base drew in the field.
    DrawEditField(pDC, pComboBox, TRUE);
    return sz;
}

CSize CXTPCommandBarsOfficeXPTheme::DrawControlEdit(CDC* pDC, CXTPControlEdit* pEdit, BOOL bDraw)
{
    // Called before the tests because its size is also the answer when only measuring.
    const CSize sz = CXTPPaintManager::DrawControlEdit(pDC, pEdit, bDraw);
    if (!bDraw || pDC == nullptr || pEdit == nullptr)
        return sz;
    CRect rc = pEdit->GetRect();
    rc.left += pEdit->GetLabelWidth();
    if (rc.IsRectEmpty())
        return sz;
    const COLORREF clrBack = GetControlEditBackColor(pEdit);
    const BOOL bSpin = pEdit->IsSpinButtonsVisible();
    const int nSelected = pEdit->GetSelected();
    const int nPressed = pEdit->GetPressed();
    const BOOL bEnabled = pEdit->GetEnabled() != 0;
    const BOOL bHot = nSelected != 0;

    if (bEnabled) {
        // With spin buttons the fill stops short of them: for a right edge of 150 it ends at 133
        // unscaled. Without them it ends just inside the frame.
        const int nRight = bSpin ? rc.right - ScaleX(17) : rc.right - 1;
        pDC->FillSolidRect(CRect(rc.left + 1, rc.top + 1, nRight, rc.bottom - 1), clrBack);
        FrameRect(pDC, rc, GetColor(bHot ? 32 : 53));
    } else {
        rc.left += 1;
        pDC->FillSolidRect(&rc, clrBack);
        FrameRect(pDC, rc, GetColor(nSelected == 2 || nSelected == 3 ? 32 : 40));
    }

    if (bSpin) {
        const CRect rcSpin = pEdit->GetSpinButtonsRect();
        // Integer division gives an odd pixel to the lower button: from 2 to 21 the middle is 11,
        // so the upper is 9 high and the lower 10.
        const int yMiddle = (rcSpin.top + rcSpin.bottom) / 2;
        CRect rcUp(rcSpin.left, rcSpin.top, rcSpin.right, yMiddle);
        CRect rcDown(rcSpin.left, yMiddle, rcSpin.right, rcSpin.bottom);
        // The common fill comes first, then the pressed half (4 is the upper, 5 the lower), then
        // the lines, which must stay visible over both fills.
        if (bEnabled && bHot) {
            pDC->FillSolidRect(&rcSpin, GetColor(31));
            if (nPressed == 4)
                pDC->FillSolidRect(&rcUp, GetColor(33));
            else if (nPressed == 5)
                pDC->FillSolidRect(&rcDown, GetColor(33));
            VerticalLine(pDC, rcSpin.left, rcSpin.top, rcSpin.bottom, 32);
            HorizontalLine(pDC, rcSpin.left, yMiddle, rcSpin.right, 32);
        } else if (bEnabled) {
            FrameRect(pDC, rcSpin, clrBack);
        }
        // A colour of -1 means none is set, and the glyphs then take the text colour current in
        // the device context.
        const COLORREF clrSet = bEnabled ? m_clrEditGlyph : m_clrEditGlyphDisabled;
        const COLORREF clrGlyph = clrSet != COLORREF(-1) ? clrSet : pDC->GetTextColor();
        // Both glyph areas move one pixel toward the middle, and the lower one also loses a row: 2
        // to 11 becomes 3 to 12, and 11 to 21 becomes 10 to 19.
        rcUp.OffsetRect(0, 1);
        rcDown.OffsetRect(0, -1);
        rcDown.bottom -= 1;
        DAVGetGlyphFont()->DrawGlyph(pDC, 54, rcUp, clrGlyph);
        DAVGetGlyphFont()->DrawGlyph(pDC, 55, rcDown, clrGlyph);
    }

    DAVDrawEditBuddyButton(this, pDC, pEdit);
    // The field is drawn last because the fills above would cover it.
    DrawEditField(pDC, pEdit, FALSE);
    return sz;
}

// ---- list entries ---------------------------------------------------------------------

CSize CXTPCommandBarsOfficeXPTheme::DrawCommandListItem(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bSelected,
                                                        BOOL bDraw, CXTPCommandBars* pCommandBars)
{
    const CSize szIcon = CommandListIconSize(this, pCommandBars);
    const int nText = GetRowHeight();
    const int nColumn = std::max(static_cast<int>(szIcon.cx), nText) + ScaleX(4);
    // The height has to hold both text and icon. Unscaled, with a row height of 22, an icon of 16
    // gives 22, while an icon of 32 gives 38 and a column of 36.
    const CSize sz(nColumn, std::max(nText, static_cast<int>(szIcon.cy) + ScaleY(6)));
    if (!bDraw || pDC == nullptr || rc.IsRectEmpty())
        return sz;

    // Background and column are painted before the control is tested, so a null control still
    // gives an empty row. The column comes second, or the background would hide it.
    pDC->FillSolidRect(&rc, GetColor(41));
    FillPopupJoint(pDC, 0, rc.top, nColumn + 1, rc.Height(), FALSE);
    if (pControl == nullptr)
        return sz;

    // The selection spans the whole row, column included, so it follows the column fill and
    // precedes the icon.
    if (bSelected)
        DrawRectangle(pDC, rc, bSelected, FALSE, TRUE, FALSE, FALSE, CXTPCommandBar::xtpBarTypePopup,
                      CXTPCommandBar::xtpBarPopup);
    CXTPImageManagerIcon* pImage = IsCommandListIconShown(pControl) ? pControl->GetImage(szIcon.cx) : nullptr;
    if (pImage != nullptr)
        DrawControlImage(pDC, CPoint(rc.left + (nColumn - szIcon.cx) / 2, rc.top + (rc.Height() - szIcon.cy) / 2),
                         szIcon, pImage, bSelected, FALSE, TRUE, FALSE, FALSE, FALSE);

    // Asked with the same flags as the selection rectangle, so a derived theme that overrides the
    // rule gets matching text here too.
    const COLORREF clrText = GetRectangleTextColor(bSelected, FALSE, TRUE, FALSE, FALSE,
                                                   CXTPCommandBar::xtpBarTypePopup, CXTPCommandBar::xtpBarPopup);
    COMMAND_LIST_LOOK look{clrText,
                           GetColor(bSelected ? 32 : COLOR_BTNSHADOW),
                           bSelected ? 32 : COLOR_BTNFACE,
                           GetColor(bSelected ? 45 : 46),
                           {}};
    // The callback is set only for a selected entry. It captures local variables by reference, so
    // look must not be kept beyond this call.
    if (bSelected)
        look.drawSelectedButton = [&](const CRect& rcButton) {
            DrawRectangle(pDC, rcButton, bSelected, FALSE, TRUE, FALSE, FALSE, CXTPCommandBar::xtpBarTypePopup,
                          CXTPCommandBar::xtpBarPopup);
        };
    // The caption starts a gap after the column: with rc.left 0 and a column of 26, at 34
    // unscaled.
    DrawCommandListCaption(this, pDC, pControl, rc, CRect(rc.left + nColumn + ScaleX(8), rc.top, rc.right, rc.bottom),
                           look);
    return sz;
}

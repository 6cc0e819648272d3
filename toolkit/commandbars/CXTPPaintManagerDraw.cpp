// The paint manager's measuring and drawing of controls on toolbars and
// popup bars, their marks, glyphs and special buttons.
#include "toolkit/commandbars/CXTPPaintManager.h"

#include <algorithm>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControlEdit.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/foundation/CXTPPenDC.h"
#include "toolkit/foundation/CXTPBrushDC.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"

namespace {

int ScaleX(int n)
{
    return DAVGetDpiHelper()->ScaleX(n);
}

int ScaleY(int n)
{
    return DAVGetDpiHelper()->ScaleY(n);
}

// chGlyph is a character code of the toolkit's glyph font; the callers in this file pass these
// codes as plain numbers.
void DrawGlyph(CDC* pDC, WCHAR chGlyph, const CRect& rc, COLORREF clr)
{
    DAVGetGlyphFont()->DrawGlyph(pDC, chGlyph, rc, clr);
}

// The height of a space in a font (the DC's own font when it has none).
int SpaceHeight(CDC* pDC, CFont* pFont)
{
    if (pFont == nullptr || pFont->GetSafeHandle() == nullptr)
        return pDC->GetTextExtent(L" ", 1).cy;
    CXTPFontDC font(pDC, pFont);
    return pDC->GetTextExtent(L" ", 1).cy;
}

// A font that could not be made measures and draws nothing.
BOOL IsFontMade(CFont* pFont)
{
    return pFont != nullptr && pFont->GetSafeHandle() != nullptr;
}

// A null bar counts as not being a popup, so a control's parent can be passed without a check.
BOOL IsPopupBar(const CXTPCommandBar* pBar)
{
    return pBar != nullptr && pBar->GetType() == CXTPCommandBar::xtpBarTypePopup;
}

} // namespace

// Entry point for both passes. Edit and combo boxes go to their own methods whatever bar they are
// on; the rest are split by the type of their parent bar, and a control without a parent measures
// as zero.
CSize CXTPPaintManager::DrawControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    if (pDC == nullptr || pControl == nullptr)
        return CSize(0, 0);
    switch (pControl->GetType()) {
    case CXTPControl::xtpControlEdit:
        return DrawControlEdit(pDC, static_cast<CXTPControlEdit*>(pControl), bDraw);
    case CXTPControl::xtpControlComboBox:
        return DrawControlComboBox(pDC, static_cast<CXTPControlComboBox*>(pControl), bDraw);
    default:
        break;
    }
    CXTPCommandBar* pBar = pControl->GetParent();
    if (pBar == nullptr)
        return CSize(0, 0);
    return IsPopupBar(pBar) ? DrawPopupBarControl(pDC, pControl, bDraw) : DrawToolBarControl(pDC, pControl, bDraw);
}

// Without automatic sizing the icons are 16 or 32 pixels. Otherwise the size follows the button
// height, rounded down to a multiple of 8.
CSize CXTPPaintManager::GetAutoIconSize(BOOL bLarge) const
{
    if (!m_bAutoIconSize)
        return bLarge ? CSize(32, 32) : CSize(16, 16);
    int n = std::max(18, m_nButtonHeightBase) - ScaleY(4);
    if (bLarge)
        n *= 2;
    // n now counts blocks of 8 pixels. At 100% scaling a button height of 30 gives 26 / 8 = 3, a
    // 24 pixel icon, and 52 / 8 = 6, a 48 pixel large icon. The lower limit of two scaled blocks
    // keeps small buttons at 16.
    n = std::max(n / 8, ScaleY(2));
    return CSize(8 * n, 8 * n);
}

CSize CXTPPaintManager::GetControlIconSize(CXTPControl* pControl) const
{
    if (pControl == nullptr)
        return CSize(16, 16);
    CXTPCommandBar* pBar = pControl->GetParent();
    // Only a button with its caption below and outside a popup takes the bar's large icon; the
    // same control in a popup keeps its ordinary icon size.
    if (pControl->GetStyle() == CXTPControl::xtpButtonIconAndCaptionBelow && pBar != nullptr && !IsPopupBar(pBar))
        return pBar->GetLargeIconSize(m_bAutoIconSize);
    return pControl->GetIconSize();
}

// Keeps the image's proportions and may enlarge it as well as shrink it. An image without a width
// or height returns the box itself, which also avoids a division by zero.
CSize CXTPPaintManager::FitImageToSize(CXTPImageManagerIcon* pImage, CSize sz)
{
    if (pImage == nullptr || pImage->GetWidth() <= 0 || pImage->GetHeight() <= 0)
        return sz;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int nWidth = pDpi->ScaleX(pImage->GetWidth());
    const int nHeight = pDpi->ScaleY(pImage->GetHeight());
    // The width is filled first. At 100% a 32 by 16 image in a 16 by 16 box becomes 16 by 8. A 16
    // by 32 image would become 32 high, so the branch below fits it by height to 8 by 16.
    CSize szFit(sz.cx, nHeight * sz.cx / nWidth);
    // One pixel of excess height is accepted as rounding, so the result can be one pixel taller
    // than sz.
    if (szFit.cy > sz.cy + 1) {
        szFit.cx = sz.cy * nWidth / nHeight;
        szFit.cy = sz.cy;
    }
    return szFit;
}

// With DPI scaling on, the wanted size sz is scaled and capped to the available room. With it off,
// sz is ignored and the image keeps its own pixel size as long as it fits.
CSize CXTPPaintManager::FitControlImage(CXTPImageManagerIcon* pImage, CSize sz, CXTPControl* pControl,
                                        CSize szAvailable)
{
    if (pImage == nullptr)
        return sz;
    const CSize szMargins(ScaleX(2) * 2, ScaleY(2) * 2);
    if (IsDpiToolbarIconScalingEnabled(pControl)) {
        CSize szScaled(ScaleX(sz.cx), ScaleY(sz.cy));
        szScaled.cx = std::min(szScaled.cx, szAvailable.cx - szMargins.cx);
        szScaled.cy = std::min(szScaled.cy, szAvailable.cy - szMargins.cy);
        return FitImageToSize(pImage, szScaled);
    }
    const CSize szOwn(pImage->GetWidth(), pImage->GetHeight());
    // The image's own size is compared with the full room; the margins are taken off only when the
    // image has to be resized.
    if (szOwn.cx <= szAvailable.cx && szOwn.cy <= szAvailable.cy)
        return szOwn;
    return FitImageToSize(pImage, CSize(szAvailable.cx - szMargins.cx, szAvailable.cy - szMargins.cy));
}

// A width or height set on the control replaces the measured one; zero or less leaves it alone. On
// a vertical layout the two are swapped: a control with width 80 that measured 22 by 60 becomes 22
// by 80.
CSize CXTPPaintManager::ApplyFixedSize(CXTPControl* pControl, CSize sz, BOOL bVertical)
{
    if (pControl == nullptr)
        return sz;
    const int nWidth = pControl->GetWidth();
    const int nHeight = pControl->GetHeight();
    if (bVertical) {
        if (nWidth > 0)
            sz.cy = nWidth;
        if (nHeight > 0)
            sz.cx = nHeight;
    } else {
        if (nWidth > 0)
            sz.cx = nWidth;
        if (nHeight > 0)
            sz.cy = nHeight;
    }
    return sz;
}

// Scaling counts as off when the control has no bar or the bar has no command bars object to hold
// the option.
BOOL CXTPPaintManager::IsDpiToolbarIconScalingEnabled(CXTPControl* pControl)
{
    CXTPCommandBar* pBar = pControl != nullptr ? pControl->GetParent() : nullptr;
    CXTPCommandBars* pCommandBars = pBar != nullptr ? pBar->GetCommandBars() : nullptr;
    return pCommandBars != nullptr && pCommandBars->GetCommandBarsOptions()->bAutoScaleDpiToolbarIcons;
}

// A value other than -1 in m_nShowKeyboardCues overrides the bar. At -1 the bar decides, and
// without a bar the cues are shown.
BOOL CXTPPaintManager::IsKeyboardCuesShown(CXTPCommandBar* pBar) const
{
    if (m_nShowKeyboardCues != -1)
        return m_nShowKeyboardCues != 0;
    return pBar == nullptr || pBar->IsKeyboardCuesVisible();
}

void CXTPPaintManager::DrawControlIcon(CDC* pDC, CXTPControl* pControl, CPoint pt, CSize sz,
                                       CXTPImageManagerIcon* pImage)
{
    // The composited mode is set on the icon object itself, not on this one drawing, so it is
    // switched off again afterwards; otherwise later drawing of the same icon outside the ribbon
    // caption would use it too.
    const BOOL bGlass = pControl->IsInRibbonCaption();
    if (bGlass)
        pImage->SetDrawComposited(TRUE);
    // The checked value passes whole: 2 (indeterminate) draws differently.
    DrawControlImage(pDC, pt, sz, pImage, pControl->GetSelected() != 0, pControl->GetPressed(),
                     pControl->GetEnabled() != 0, pControl->GetChecked(), pControl->GetPopuped(), TRUE);
    if (bGlass)
        pImage->SetDrawComposited(FALSE);
}

// One path serves both passes, so the drawn layout and the measured size use the same numbers.
// Check boxes and radio buttons return first, then the background is drawn, then come captions
// below icons, large buttons, and the ordinary layout by control type. A size set on the control
// is applied last in each of them.
CSize CXTPPaintManager::DrawToolBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    CXTPCommandBar* pBar = pControl != nullptr ? pControl->GetParent() : nullptr;
    if (pDC == nullptr || pBar == nullptr || !IsFontMade(GetControlFont(pControl)))
        return CSize(0, 0);
    CXTPFontDC font(pDC, GetControlFont(pControl));
    // The rectangle is empty while measuring, so sizes have to come from the icon, the text and
    // the metrics, not from rc.
    const CRect rc = bDraw ? pControl->GetRect() : CRect(0, 0, 0, 0);
    const int nType = pControl->GetType();
    const int nStyle = pControl->GetStyle();
    const BOOL bVert = GetTextOrientation(pControl) == 1;
    const BOOL bCaption = pControl->IsCaptionVisible();

    CSize szIcon = GetControlIconSize(pControl);
    CSize szLarge(0, 0);
    // The least size of a large button. At 100% a height base of 30 gives 90 high and max(42, 60 -
    // 3) = 57 wide. With no base the height is the icon, the two text lines and 7 more, and the
    // width is 42.
    if (nStyle == CXTPControl::xtpButtonIconAndCaptionBelow) {
        const int nBase = GetButtonHeightBase();
        szLarge.cy = nBase > 0 ? 3 * nBase : ScaleY(7) + szIcon.cy + GetTwoLineTextHeight();
        szLarge.cx = std::max(ScaleX(42), 2 * std::max(18, nBase) - ScaleX(3));
    }

    CXTPImageManagerIcon* pImage = nullptr;
    // An image is fetched only for styles that show one. Under the automatic style a popup goes
    // without, so it is laid out as text. From here on a null pImage means there is no icon to
    // draw or make room for.
    if (nStyle == CXTPControl::xtpButtonIcon || nStyle == CXTPControl::xtpButtonIconAndCaption ||
        nStyle == CXTPControl::xtpButtonIconAndCaptionBelow ||
        (nStyle == CXTPControl::xtpButtonAutomatic && nType != CXTPControl::xtpControlPopup))
        pImage = pControl->GetImage(szIcon.cx);
    if (pImage != nullptr) {
        // A large button may fill its own least size with the icon; other styles are limited by
        // the bar's button size.
        const CSize szAvailable = nStyle == CXTPControl::xtpButtonIconAndCaptionBelow ? szLarge : pBar->GetButtonSize();
        szIcon = FitControlImage(pImage, szIcon, pControl, szAvailable);
    }

    // Check boxes and radio buttons: a mark and the caption beside it.
    if (nType == CXTPControl::xtpControlCheckBox || nType == CXTPControl::xtpControlRadioButton) {
        const BOOL bCheckBox = nType == CXTPControl::xtpControlCheckBox;
        const CSize szMark(ScaleX(13), ScaleY(13));
        // The mark takes the place of the icon in DrawButtonCaption. At 100% it covers x 3 to 16,
        // and the 19 wide image area makes the text start near x 21.
        const CSize szImage = bVert ? CSize(szMark.cx, szMark.cy + ScaleY(6)) : CSize(szMark.cx + ScaleX(6), szMark.cy);
        if (bDraw) {
            pDC->SetTextColor(GetControlTextColor(pControl));
            const CRect rcMark =
                bVert ? CRect(CPoint(rc.left + (rc.Width() - szMark.cx) / 2, rc.top + ScaleY(3)), szMark)
                      : CRect(CPoint(rc.left + ScaleX(3), rc.top + (rc.Height() - szMark.cy) / 2), szMark);
            const BOOL bSelected = pControl->GetSelected() != 0;
            const BOOL bEnabled = pControl->GetEnabled() != 0;
            if (bCheckBox)
                DrawCheckBoxMark(pDC, rcMark, TRUE, bSelected, pControl->GetPressed(), pControl->GetChecked(),
                                 bEnabled);
            else
                DrawRadioButtonMark(pDC, rcMark, TRUE, bSelected, pControl->GetPressed(), pControl->GetChecked(),
                                    bEnabled);
        }
        const CSize sz = DrawButtonCaption(pDC, pControl, rc, bDraw, FALSE, szImage, bVert);
        // Only the selected values 2 and 3 get a focus rectangle. DrawFocusRect depends on the
        // DC's text and background colours, so both are set for it and then put back.
        if (bDraw && (pControl->GetSelected() == 2 || pControl->GetSelected() == 3)) {
            const COLORREF clrText = pDC->SetTextColor(GetColor(18));
            const COLORREF clrBack = pDC->SetBkColor(GetColor(15));
            pDC->DrawFocusRect(&rc);
            pDC->SetTextColor(clrText);
            pDC->SetBkColor(clrBack);
        }
        return ApplyFixedSize(pControl, sz, bVert);
    }

    if (bDraw) {
        // A split button tries the ribbon painter here, before its two-part background. For other
        // controls DrawControlEntry does the same itself, and a control with its own background
        // gets neither.
        if (nType == CXTPControl::xtpControlSplitButtonPopup) {
            if (!DrawRibbonControlEntry(pDC, pControl))
                DrawSplitButtonBack(pDC, pControl, rc);
        } else if (!pControl->HasOwnBackground()) {
            DrawControlEntry(pDC, pControl);
        }
        pDC->SetTextColor(GetControlTextColor(pControl));
    }

    // Text below the icons.
    if (nStyle != CXTPControl::xtpButtonIconAndCaptionBelow && pImage != nullptr && pBar->IsTextBelowIcons()) {
        // The regular fonts replace the control's font, which may be the vertical one, because the
        // caption below an icon is laid out horizontally even on a side-docked bar.
        CXTPFontDC fontBelow(pDC, pControl->IsItemDefault() ? GetRegularBoldFont() : GetRegularFont());
        CRect rcIconArea = rc;
        // The icon and caption are centred in the command part, clear of the drop-down band at the
        // right.
        if (nType == CXTPControl::xtpControlSplitButtonPopup)
            rcIconArea.right -= m_nSplitButtonDropDownWidth;
        const CPoint ptIcon(rcIconArea.left + (rcIconArea.Width() - szIcon.cx) / 2, rc.top + ScaleY(4));
        if (bDraw)
            DrawControlIcon(pDC, pControl, ptIcon, szIcon, pImage);
        const BOOL bArrow = pControl->HasDropDown() && nType != CXTPControl::xtpControlSplitButtonPopup;
        const CRect rcCaption(rcIconArea.left, ptIcon.y + szIcon.cy, rcIconArea.right, rc.bottom);
        const CSize szCaption = DrawCaptionText(pDC, pControl, rcCaption, bDraw, FALSE, TRUE, bArrow);
        // The wider of caption and padded icon decides. At 100% a 16 pixel icon asks for 26, so a
        // 40 pixel caption gives 40, and the height is icon plus caption.
        CSize sz(std::max(static_cast<int>(szCaption.cx), static_cast<int>(szIcon.cx) + ScaleX(10)),
                 szIcon.cy + szCaption.cy);
        if (nType == CXTPControl::xtpControlSplitButtonPopup)
            sz.cx += ScaleX(11);
        return ApplyFixedSize(pControl, sz, bVert);
    }

    // Large buttons: icon above a two-line caption.
    if (nStyle == CXTPControl::xtpButtonIconAndCaptionBelow) {
        if (pImage != nullptr && bDraw) {
            // On a vertical layout the caption is a column at the left, so the icon starts after
            // that column and is centred by height instead of width.
            const CPoint ptIcon =
                bVert ? CPoint(rc.left + ScaleX(3) + GetTwoLineTextHeight(), rc.top + (rc.Height() - szIcon.cy) / 2)
                      : CPoint(rc.left + (rc.Width() - szIcon.cx) / 2, rc.top + ScaleY(2));
            DrawControlIcon(pDC, pControl, ptIcon, szIcon, pImage);
        }
        const CRect rcCaption = bVert ? CRect(rc.left, rc.top, rc.left + ScaleX(3) + GetTwoLineTextHeight(), rc.bottom)
                                      : CRect(rc.left, rc.top + ScaleY(4) + szIcon.cy, rc.right, rc.bottom);
        const CSize szCaption = DrawTwoLineCaption(pDC, pControl, rcCaption, bDraw, bVert, pControl->HasDropDown());
        // The least size is turned on its side for a vertical layout. The caption can then only
        // lengthen the button: a 50 pixel caption on a 42 pixel button gives 55 at 100%.
        CSize sz = bVert ? CSize(szLarge.cy, szLarge.cx) : szLarge;
        if (bVert)
            sz.cy = std::max(static_cast<int>(sz.cy), static_cast<int>(szCaption.cy) + ScaleY(6));
        else
            sz.cx = std::max(static_cast<int>(sz.cx), static_cast<int>(szCaption.cx) + ScaleX(5));
        return ApplyFixedSize(pControl, sz, bVert);
    }

    // The icon at the left (vertical bars: at the top), or centred alone.
    if (pImage != nullptr && bDraw) {
        CPoint ptIcon = bVert ? CPoint(rc.left + (rc.Width() - szIcon.cx) / 2, rc.top + ScaleY(3))
                              : CPoint(rc.left + ScaleX(3), rc.top + (rc.Height() - szIcon.cy) / 2);
        // Without a caption a plain or popup button has its icon in the middle; the other types
        // keep it at the leading edge, which leaves the far end free for the arrow.
        if (!bCaption && (nType == CXTPControl::xtpControlButton || nType == CXTPControl::xtpControlButtonPopup))
            ptIcon = CPoint(rc.left + (rc.Width() - szIcon.cx) / 2, rc.top + (rc.Height() - szIcon.cy) / 2);
        DrawControlIcon(pDC, pControl, ptIcon, szIcon, pImage);
    }

    // Without an image the width is zero but the icon's height stays, so a text button is as high
    // as one with an icon.
    const CSize szImage = pImage != nullptr ? szIcon : CSize(0, szIcon.cy);
    CSize sz(0, 0);
    switch (nType) {
    case CXTPControl::xtpControlPopup:
        // An icon alone gets 7 scaled pixels added along the bar for the arrow, which is centred 7
        // from the end. A 16 by 16 icon measures 23 by 16 at 100%, or 16 by 23 on a vertical
        // layout.
        if (pImage != nullptr && !bCaption) {
            if (bDraw) {
                const CPoint pt = bVert ? CPoint(rc.CenterPoint().x, rc.bottom - ScaleY(7))
                                        : CPoint(rc.right - ScaleX(7), rc.CenterPoint().y);
                DrawDropDownArrow(pDC, pControl, pt, pControl->GetSelected() != 0, pControl->GetPopuped(),
                                  pControl->GetEnabled() != 0, bVert);
            }
            sz = bVert ? CSize(szIcon.cx, szIcon.cy + ScaleY(7)) : CSize(szIcon.cx + ScaleX(7), szIcon.cy);
        } else if (pImage != nullptr) {
            sz = DrawButtonCaption(pDC, pControl, rc, bDraw, TRUE, szIcon, bVert);
        } else {
            sz = DrawCaptionText(pDC, pControl, rc, bDraw, bVert, TRUE, TRUE);
            // The control with this id gets more padding than other text popups. At 100% a caption
            // of 40 by 13 measures 54 by 23 for it and 46 by 19 for the others.
            const BOOL bCustomize = pControl->GetID() == 9122;
            sz.cx += ScaleX(bCustomize ? 14 : 6);
            sz.cy += ScaleY(bCustomize ? 10 : 6);
        }
        break;
    case CXTPControl::xtpControlSplitButtonPopup: {
        const int nSplit = m_nSplitButtonDropDownWidth;
        if (bCaption) {
            // The caption is drawn in the command part only, so it can't run into the arrow band.
            // The band's thickness is added back to the size along the bar.
            const CRect rcCommand = GetSplitCommandPart(pControl, rc, nSplit);
            const CSize szCaption = DrawButtonCaption(pDC, pControl, rcCommand, bDraw, FALSE,
                                                      pImage != nullptr ? szIcon : CSize(0, 18), bVert);
            sz = bVert ? CSize(szCaption.cx, nSplit + szCaption.cy) : CSize(nSplit + szCaption.cx, szCaption.cy);
        } else {
            // A split button with neither icon nor caption still keeps an 18 by 18 command part.
            const CSize szArea = pImage != nullptr ? szIcon : CSize(18, 18);
            sz = bVert ? CSize(szArea.cx, nSplit + szArea.cy) : CSize(nSplit + szArea.cx, szArea.cy);
        }
        break;
    }
    // DrawControl sends edit and combo boxes elsewhere, so only a direct call brings them here.
    // The size stays zero for these types unless the control has a fixed width or height.
    case CXTPControl::xtpControlComboBox:
    case CXTPControl::xtpControlEdit:
    case CXTPControl::xtpControlCustom:
        break;
    default:
        if (bCaption)
            sz = DrawButtonCaption(pDC, pControl, rc, bDraw, FALSE, szImage, bVert);
        else
            sz = pImage != nullptr ? szIcon : CSize(18, szIcon.cy);
        break;
    }
    return ApplyFixedSize(pControl, sz, bVert);
}

// Places the caption after an image area of szImage, which the caller has drawn or left empty. The
// caption is measured first in both passes, so the returned size is the same whether or not it
// draws.
CSize CXTPPaintManager::DrawButtonCaption(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bDraw, BOOL bArrow,
                                          CSize szImage, BOOL bVertical)
{
    if (pDC == nullptr || pControl == nullptr)
        return CSize(0, 0);
    // The text moves one scaled pixel closer to the image unless the layout variant is on. This
    // changes only the drawn position, not the size.
    const int nInset = m_bTextLayoutVariant ? 0 : 1;
    const CSize szCaption = DrawCaptionText(pDC, pControl, CRect(0, 0, 0, 0), FALSE, bVertical, FALSE, bArrow);
    if (!bVertical) {
        if (bDraw) {
            CRect rcText = rc;
            rcText.left = rc.left + ScaleX(3) + szImage.cx - ScaleX(nInset);
            DrawCaptionText(pDC, pControl, rcText, TRUE, FALSE, FALSE, bArrow);
        }
        // The height is the image's alone; the caption's height is not counted. At 100% a 16 by 16
        // image and a 40 wide caption give 64 by 16.
        return CSize(szImage.cx + szCaption.cx + ScaleX(8), szImage.cy);
    }
    if (bDraw) {
        CRect rcText = rc;
        rcText.top = rc.top + ScaleY(3) + szImage.cy - ScaleY(nInset);
        DrawCaptionText(pDC, pControl, rcText, TRUE, TRUE, FALSE, bArrow);
    }
    // On a vertical layout the caption does count across the bar. An image of 16 by 16 and a
    // caption of 13 by 40 give max(16, 19) = 19 wide and 64 high at 100%.
    return CSize(std::max(static_cast<int>(szImage.cx), static_cast<int>(szCaption.cx) + ScaleX(6)),
                 szImage.cy + szCaption.cy + ScaleY(8));
}

// Lays a row out as icon column, caption, then shortcut at the right. Only the texts are drawn
// here: the row's background, icon and check mark have to be drawn by the caller or an overriding
// theme.
CSize CXTPPaintManager::DrawPopupBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    CXTPCommandBar* pBar = pControl != nullptr ? pControl->GetParent() : nullptr;
    if (pDC == nullptr || pBar == nullptr || !IsFontMade(GetControlFont(pControl)))
        return CSize(0, 0);
    CXTPFontDC font(pDC, GetControlFont(pControl));
    const CRect rc = bDraw ? pControl->GetRect() : CRect(0, 0, 0, 0);
    const int nType = pControl->GetType();
    const int nStyle = pControl->GetStyle();
    const BOOL bSelected = pControl->GetSelected() != 0;
    const BOOL bEnabled = pControl->GetEnabled() != 0;

    CSize szCell = GetIconColumnCellSize(pBar);
    // GetIconColumnWidth includes one extra scaled pixel, which is taken off so that nGripper is
    // the width of the icon cells alone.
    int nGripper = GetIconColumnWidth(pBar) - ScaleX(1);
    if (nType == CXTPControl::xtpControlLabel) {
        // A label without an image may start at the bar's left edge when labels are not indented;
        // one with an image keeps the column.
        if (!m_bIndentLabels && pControl->GetImage(pBar->GetIconSize().cx) == nullptr)
            nGripper = 0;
        if (nStyle == CXTPControl::xtpButtonCaption)
            szCell.cy = GetRowHeight();
    }

    CRect rcText(rc.left + m_nPopupBarTextPadding + nGripper, rc.top, rc.right, rc.bottom);
    const CRect rcShortcut(rc.left + ScaleX(8) + nGripper, rc.top, rc.right - ScaleX(19), rc.bottom);
    CString strShortcut = pControl->GetShortcutLabel();
    if (strShortcut.IsEmpty())
        strShortcut = pControl->GetSecondShortcutLabel();
    // The shortcut is measured before the caption is placed, since the caption's rectangle has to
    // end before it.
    const int nShortcutWidth =
        strShortcut.IsEmpty() ? 0 : DrawMenuText(pDC, strShortcut, CRect(0, 0, 0, 0), DT_RIGHT, FALSE, FALSE, TRUE).cx;
    // The right side is reserved for one thing only: the split button's drop-down part, a cell for
    // the submenu arrow, or the shortcut with its 19 pixel margin.
    if (nType == CXTPControl::xtpControlSplitButtonPopup)
        rcText.right -= m_nSplitButtonPopupWidth;
    else if (nType == CXTPControl::xtpControlPopup || nType == CXTPControl::xtpControlButtonPopup)
        rcText.right -= szCell.cx;
    else if (nShortcutWidth > 0)
        rcText.right -= nShortcutWidth + ScaleX(19);

    const UINT nCaptionFlags = DT_END_ELLIPSIS | (IsKeyboardCuesShown(pBar) ? 0 : DT_NOPREFIX);
    const CString strCaption = pControl->GetCaption();
    const int nExtra = nGripper + m_nPopupBarTextPadding;

    if (nStyle == CXTPControl::xtpButtonCaptionAndDescription) {
        CSize szCaption;
        {
            // The bold font applies to the caption alone. The block ends before the description is
            // measured, so that text gets the control's own font back.
            CXTPFontDC fontBold(pDC, GetRegularBoldFont());
            szCaption = DrawMenuText(pDC, strCaption, CRect(0, 0, 0, 0), nCaptionFlags, FALSE, bSelected, bEnabled);
            if (bDraw) {
                const CRect rcCaption(rcText.left, rcText.top, rcText.right, rcText.top + szCaption.cy);
                DrawMenuText(pDC, strCaption, rcCaption, nCaptionFlags, TRUE, bSelected, bEnabled);
            }
        }
        const CString strDescription = pControl->GetDescription();
        const int nDescriptionWidth = strDescription.IsEmpty() ? 0 : pDC->GetTextExtent(strDescription).cx;
        if (bDraw && !strDescription.IsEmpty()) {
            CRect rcDescription(rcText.left, rcText.top + szCaption.cy - ScaleY(2), rc.right - ScaleX(10), rc.bottom);
            pDC->DrawText(strDescription, &rcDescription, DT_NOPREFIX | DT_WORDBREAK);
        }
        // The description is meant to wrap onto about two lines, so the row takes half its
        // one-line width: 200 pixels of text give (20 + 200) / 2 = 110 at 100%.
        CRect rcLines(0, 0, (ScaleX(20) + nDescriptionWidth) / 2, 0);
        // The text with a line break is only measured, never drawn; it yields the height of two
        // lines in the current font, whatever the description's length.
        pDC->DrawText(CString(L"1\n2"), &rcLines, DT_CALCRECT | DT_WORDBREAK);
        if (bDraw && nShortcutWidth > 0)
            DrawMenuText(pDC, strShortcut, rcShortcut, DT_RIGHT, TRUE, bSelected, bEnabled);
        CSize sz(szCaption.cx + nShortcutWidth + nExtra + ScaleX(32),
                 std::max(static_cast<int>(szCell.cy), static_cast<int>(szCaption.cy) + ScaleY(19) + rcLines.Height()));
        // The row is as wide as its caption and shortcut need, but at least half the description's
        // width plus the margins, so the wrapped lines have room.
        sz.cx = std::max(static_cast<int>(sz.cx), nDescriptionWidth / 2 + ScaleX(32) + nExtra);
        return ApplyFixedSize(pControl, sz, FALSE);
    }

    const CSize szText = DrawMenuText(pDC, strCaption, rcText, nCaptionFlags, bDraw, bSelected, bEnabled);
    if (bDraw && nShortcutWidth > 0)
        DrawMenuText(pDC, strShortcut, rcShortcut, DT_RIGHT, TRUE, bSelected, bEnabled);
    // At 100% a 60 pixel caption, a 40 pixel shortcut and an nExtra of 30 give 60 + 40 + 30 + 32 =
    // 162. The height is the icon cell's, not the text's.
    const CSize sz(szText.cx + nShortcutWidth + nExtra + ScaleX(32), szCell.cy);
    return ApplyFixedSize(pControl, sz, FALSE);
}

CSize CXTPPaintManager::DrawControlComboBox(CDC* pDC, CXTPControlComboBox* pComboBox, BOOL bDraw)
{
    return DrawEditLabel(pDC, pComboBox, bDraw, TRUE);
}

CSize CXTPPaintManager::DrawControlEdit(CDC* pDC, CXTPControlEdit* pEdit, BOOL bDraw)
{
    return DrawEditLabel(pDC, pEdit, bDraw, FALSE);
}

// Relies on the label and drop-down widths that DrawEditLabel stores in the control, so the
// control must have been measured first. For a rectangle from 0 to 150 with label 40 and drop-down
// 16 the field runs from 43 to 135 at 100%.
CRect CXTPPaintManager::GetEditFieldRect(CXTPControl* pControl, BOOL bComboBox)
{
    const CRect rc = pControl->GetRect();
    return CRect(rc.left + pControl->GetLabelWidth() + ScaleX(3), rc.top + ScaleY(1),
                 rc.right - (bComboBox ? pControl->GetDropDownWidth() - ScaleX(1) : ScaleX(3)), rc.bottom - ScaleY(1));
}

// The text part: the edit icon, and a drop-down list's text.
void CXTPPaintManager::DrawEditField(CDC* pDC, CXTPControl* pControl, BOOL bComboBox)
{
    const CRect rcField = GetEditFieldRect(pControl, bComboBox);
    // bComboBox must match the control's real class, because the casts are not checked.
    if (bComboBox)
        static_cast<CXTPControlComboBox*>(pControl)->DrawEditText(pDC, rcField);
    else
        static_cast<CXTPControlEdit*>(pControl)->DrawEditIcon(pDC, rcField);
}

// Shared by edit and combo boxes. Besides returning a size it stores the label width, and for a
// combo box the drop-down width, in the control; drawing and GetEditFieldRect read them back, so
// measuring has to come before drawing.
CSize CXTPPaintManager::DrawEditLabel(CDC* pDC, CXTPControl* pControl, BOOL bDraw, BOOL bComboBox)
{
    CXTPCommandBar* pBar = pControl != nullptr ? pControl->GetParent() : nullptr;
    if (pDC == nullptr || pBar == nullptr || !IsFontMade(GetRegularFont()))
        return CSize(0, 0);
    const BOOL bPopup = IsPopupBar(pBar);
    // On a popup bar the row is drawn like any other item. This returns before the widths below
    // are computed, so the control keeps those of its last measuring.
    if (bDraw && bPopup)
        return DrawPopupBarControl(pDC, pControl, TRUE);

    CXTPFontDC font(pDC, GetRegularFont());
    const BOOL bCaption = pControl->IsCaptionVisible();
    const CSize szIcon = pControl->GetIconSize();
    CXTPImageManagerIcon* pImage = pControl->IsImageVisible() ? pControl->GetImage(szIcon.cx) : nullptr;
    const int nIconWidth = pImage != nullptr ? szIcon.cx : 0;

    if (bDraw) {
        const CRect rc = pControl->GetRect();
        // This is the width from an earlier pass; the local of the same name further down is the
        // newly computed one.
        const int nLabelWidth = pControl->GetLabelWidth();
        const BOOL bEnabled = pControl->GetEnabled() != 0;
        // Selection and press are passed as FALSE, so the label keeps its normal colour while the
        // box is hot or in use.
        pDC->SetTextColor(
            GetRectangleTextColor(FALSE, FALSE, bEnabled, FALSE, FALSE, pBar->GetType(), pBar->GetPosition()));
        if (pImage != nullptr)
            DrawControlImage(pDC, CPoint(rc.left + ScaleX(3), rc.top + (rc.Height() - szIcon.cy) / 2), szIcon, pImage,
                             FALSE, FALSE, bEnabled, FALSE, FALSE, TRUE);
        if (bCaption) {
            // The label ends where the field begins. At 100% a 16 pixel icon and 40 pixel text
            // store a label width of 65, and the text is drawn from 25 to 65, exactly its 40
            // pixels.
            const CRect rcText(rc.left + ScaleX(3) + nIconWidth + ScaleX(6), rc.top, rc.left + nLabelWidth, rc.bottom);
            DrawCaptionText(pDC, pControl, rcText, TRUE, FALSE, FALSE, FALSE);
        }
        DrawEditField(pDC, pControl, bComboBox);
    }

    int nHeight = GetButtonHeightBase();
    // A set height base is used as it is. Otherwise the height is that of the icon font plus 7, at
    // least 20 for a combo box, and with a caption also enough for the regular font.
    if (nHeight <= 0) {
        nHeight = SpaceHeight(pDC, GetIconFont()) + ScaleY(7);
        if (bComboBox)
            nHeight = std::max(nHeight, ScaleY(20));
        if (bCaption)
            nHeight = std::max(nHeight, SpaceHeight(pDC, GetRegularFont()) + ScaleY(7));
    }
    const int nGripper = bPopup ? GetIconColumnWidth(pBar) - ScaleX(1) : 0;
    int nLabelWidth = nIconWidth + ScaleX(4);
    if (bCaption)
        nLabelWidth += DrawCaptionText(pDC, pControl, CRect(0, 0, 0, 0), FALSE, FALSE, FALSE, FALSE).cx + ScaleX(5);
    if (bPopup)
        nLabelWidth += nGripper + m_nPopupBarTextPadding;
    // The drop-down button widens with the height in a ratio of about 9 to 14 and has a least
    // width of 15. At 100% a height of 22 gives 15 and one of 30 gives 20.
    if (bComboBox)
        pControl->SetDropDownWidth(std::max(ScaleX(15), nHeight * ScaleX(9) / ScaleX(14) + ScaleX(1)));
    pControl->SetLabelWidth(nLabelWidth);
    // The label takes its room from the control's own width; only the icon column of a popup bar
    // is added.
    return CSize(pControl->GetWidth() + nGripper, nHeight);
}

// A null control gets the colour of a disabled one.
COLORREF CXTPPaintManager::GetControlEditBackColor(CXTPControl* pControl)
{
    return GetColor(pControl != nullptr && pControl->GetEnabled() != 0 ? 5 : 15);
}

// The ribbon painter is asked first, then the theme's override, and the first to return TRUE ends
// the drawing. Otherwise DrawRectangle paints the state, treating a control without a bar as one
// on a normal bar docked at the top.
void CXTPPaintManager::DrawControlEntry(CDC* pDC, CXTPControl* pControl)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    if (DrawRibbonControlEntry(pDC, pControl) || DrawControlEntryOverride(pDC, pControl))
        return;
    CXTPCommandBar* pBar = pControl->GetParent();
    DrawRectangle(pDC, pControl->GetRect(), pControl->GetSelected() != 0, pControl->GetPressed(),
                  pControl->GetEnabled() != 0, pControl->GetChecked(), pControl->GetPopuped(),
                  pBar != nullptr ? pBar->GetType() : CXTPCommandBar::xtpBarTypeNormal,
                  pBar != nullptr ? pBar->GetPosition() : CXTPCommandBar::xtpBarTop);
}

COLORREF CXTPPaintManager::GetControlTextColor(CXTPControl* pControl)
{
    if (pControl == nullptr)
        return GetColor(18);
    CXTPCommandBar* pBar = pControl->GetParent();
    const int nBarType = pBar != nullptr ? pBar->GetType() : CXTPCommandBar::xtpBarTypeNormal;
    const int nBarPosition = pBar != nullptr ? pBar->GetPosition() : CXTPCommandBar::xtpBarTop;
    const int nEnabled = pControl->GetEnabled();
    BOOL bEnabled = nEnabled != 0;
    if (pControl->GetType() == CXTPControl::xtpControlSplitButtonPopup) {
        // A split button can have one half disabled. The enabled value 4 on a large button, or 5
        // on any other, greys the text although it is not zero.
        const int nOtherHalf = pControl->GetStyle() == CXTPControl::xtpButtonIconAndCaptionBelow ? 4 : 5;
        bEnabled = nEnabled != 0 && nEnabled != nOtherHalf;
    }
    // On a toolbar these controls get no highlighted background from DrawToolBarControl, so their
    // text must not change to the highlighted colour either.
    if ((pControl->GetType() == CXTPControl::xtpControlCheckBox ||
         pControl->GetType() == CXTPControl::xtpControlRadioButton) &&
        nBarType != CXTPCommandBar::xtpBarTypePopup)
        return GetRectangleTextColor(FALSE, FALSE, bEnabled, FALSE, FALSE, nBarType, nBarPosition);
    return GetRectangleTextColor(pControl->GetSelected() != 0, pControl->GetPressed(), bEnabled,
                                 pControl->GetChecked() != 0, pControl->GetPopuped(), nBarType, nBarPosition);
}

BOOL CXTPPaintManager::DrawControlEntryOverride(CDC*, CXTPControl*)
{
    return FALSE;
}

// The flags come in a different order from the other overload, with enabled first here but third
// there. They are all BOOL, so the compiler can't catch a mix-up; the number of arguments alone
// picks the overload.
void CXTPPaintManager::DrawRectangle(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bPressed, BOOL bChecked,
                                     int nBarType)
{
    DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked, FALSE, nBarType, CXTPCommandBar::xtpBarPopup);
}

// Returns zero unless the bar is floating. The size is that of the band itself, without the 3
// pixel inset: at 100% a client width of 200 gives 194 by at least 15.
CSize CXTPPaintManager::DrawFloatingCaption(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    if (pDC == nullptr || pBar == nullptr || pBar->GetPosition() != CXTPCommandBar::xtpBarFloating)
        return CSize(0, 0);
    const CXTPClientRect rcClient(pBar);
    const int nSpace = SpaceHeight(pDC, GetSmCaptionFont());
    // The band grows with the small caption font once a line of that font is higher than 15 scaled
    // pixels.
    const CRect rcCaption(ScaleX(3), ScaleY(3), rcClient.Width() - ScaleX(3), std::max(ScaleY(15), nSpace) + ScaleY(3));
    if (bDraw) {
        pDC->FillSolidRect(&rcCaption, m_clrFloatingCaption);
        CXTPFontDC font(pDC, GetSmCaptionFont(), m_clrFloatingCaptionText);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        // A strip two band heights wide at the right stays free of text; for a band 15 high that
        // is 30 pixels.
        CRect rcText(rcCaption.left + ScaleX(5), rcCaption.top, rcCaption.right - 2 * rcCaption.Height(),
                     rcCaption.bottom);
        pDC->DrawText(pBar->GetTitle(), &rcText, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
        pDC->SetBkMode(nOldMode);
    }
    return rcCaption.Size();
}

// Measures through a temporary DC of the bar's window, so it can be called outside painting. A bar
// that isn't floating gives zero.
CSize CXTPPaintManager::MeasureFloatingCaption(CXTPCommandBar* pBar)
{
    if (pBar == nullptr)
        return CSize(0, 0);
    CClientDC dc(pBar);
    CXTPFontDC font(&dc, GetBarFont(pBar));
    return DrawFloatingCaption(&dc, pBar, FALSE);
}

void CXTPPaintManager::FillDockBar(CDC* pDC, CWnd* pWnd)
{
    if (pDC != nullptr && pWnd != nullptr)
        pDC->FillSolidRect(CXTPClientRect(pWnd), GetColor(15));
}

void CXTPPaintManager::FillWorkspace(CDC* pDC, CRect rc)
{
    if (pDC != nullptr)
        pDC->FillSolidRect(&rc, GetColor(12));
}

void CXTPPaintManager::DrawExpandArrowGlyph(CDC* pDC, CXTPControl* pControl, COLORREF clr, BOOL bHorizontalBar)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    CRect rc = pControl->GetRect();
    rc.InflateRect(ScaleX(1), ScaleY(1));
    // The arrow uses the lower half of a horizontal bar's button, or the right half of a vertical
    // one. DrawExpandHiddenGlyph uses the opposite half, so both glyphs fit on one button.
    if (bHorizontalBar)
        DrawGlyph(pDC, 51, CRect(rc.left, rc.CenterPoint().y, rc.right, rc.bottom), clr);
    else
        DrawGlyph(pDC, 49, CRect(rc.CenterPoint().x, rc.top, rc.right, rc.bottom), clr);
}

void CXTPPaintManager::DrawExpandHiddenGlyph(CDC* pDC, CXTPControl* pControl, COLORREF clr, BOOL bHorizontalBar)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    CRect rc = pControl->GetRect();
    rc.InflateRect(ScaleX(1), ScaleY(1));
    if (bHorizontalBar)
        DrawGlyph(pDC, 62, CRect(rc.left, rc.top, rc.right, rc.CenterPoint().y), clr);
    else
        DrawGlyph(pDC, 61, CRect(rc.left, rc.top, rc.CenterPoint().x, rc.bottom), clr);
}

void CXTPPaintManager::Triangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, COLORREF clr)
{
    if (pDC == nullptr)
        return;
    // The pen has the fill's colour, so the outline Polygon draws becomes part of the solid
    // triangle.
    CXTPPenDC pen(pDC->GetSafeHdc(), clr);
    CXTPBrushDC brush(pDC->GetSafeHdc(), clr);
    const POINT pts[3] = {pt0, pt1, pt2};
    pDC->Polygon(pts, 3);
}

// The meaning of lpParam depends on the call. For the toolbar's expand button it points to a BOOL
// when drawing and to a CSize when measuring; the other kinds ignore it. A pointer of the wrong
// type would be read as if it were the right one.
CSize CXTPPaintManager::DrawSpecialControl(CDC* pDC, int nType, CXTPControl* pControl, CXTPCommandBar* pBar, BOOL bDraw,
                                           LPVOID lpParam)
{
    if (pDC == nullptr || pControl == nullptr || pBar == nullptr)
        return CSize(0, 0);
    const int nPosition = pBar->GetPosition();
    // A floating bar counts as horizontal and a popup as vertical.
    const BOOL bHorizontalBar = nPosition != CXTPCommandBar::xtpBarLeft && nPosition != CXTPCommandBar::xtpBarRight &&
                                nPosition != CXTPCommandBar::xtpBarPopup;
    switch (nType) {
    case xtpButtonExpandToolbar:
        if (bDraw) {
            DrawControlEntry(pDC, pControl);
            const COLORREF clr = GetControlTextColor(pControl);
            DrawExpandArrowGlyph(pDC, pControl, clr, bHorizontalBar);
            // The expand button passes its hidden-controls flag, not a null for "none".
            if (lpParam != nullptr && *static_cast<const BOOL*>(lpParam))
                DrawExpandHiddenGlyph(pDC, pControl, clr, bHorizontalBar);
        } else if (lpParam != nullptr) {
            // Measuring places the button at the far end of the bar size given.
            const CSize szBar = *static_cast<const CSize*>(lpParam);
            const int nInsetX = ScaleX(2);
            const int nInsetY = ScaleY(2);
            // At 100% a horizontal bar of 300 by 26 puts the button at x 287 to 298 and y 2 to 24.
            // A vertical bar of 26 by 300 gets the same with the axes exchanged.
            if (bHorizontalBar)
                pControl->SetRect(
                    CRect(szBar.cx - nInsetX - ScaleX(11), nInsetY, szBar.cx - nInsetX, szBar.cy - nInsetY));
            else
                pControl->SetRect(
                    CRect(nInsetX, szBar.cy - nInsetY - ScaleY(11), szBar.cx - nInsetX, szBar.cy - nInsetY));
        }
        // The button was placed through SetRect, so no size is reported for it.
        return CSize(0, 0);
    case xtpButtonExpandMenu:
        if (bDraw) {
            DrawControlEntry(pDC, pControl);
            const CRect rc = pControl->GetRect();
            const int w = rc.Width();
            const int h = rc.Height();
            DrawGlyph(pDC, 62, CRect(w / 2 - h, rc.top, w / 2 + h, rc.bottom), RGB(0, 0, 0));
        }
        return CSize(0, ScaleY(12));
    case xtpButtonHideFloating:
    case xtpButtonExpandFloating:
        if (bDraw) {
            DrawControlEntry(pDC, pControl);
            // When idle these buttons take the floating caption's text colour. The control's own
            // text colour applies once selected, or while the hide button is pressed or the expand
            // button has its popup open.
            const BOOL bActive = pControl->GetSelected() != 0 ||
                                 (nType == xtpButtonHideFloating ? pControl->GetPressed() : pControl->GetPopuped());
            const COLORREF clr = bActive ? GetControlTextColor(pControl) : COLORREF(m_clrFloatingCaptionText);
            DrawGlyph(pDC, nType == xtpButtonHideFloating ? 43 : 51, pControl->GetRect(), clr);
        }
        return CSize(0, 0);
    default:
        return CSize(0, 0);
    }
}

CRect CXTPPaintManager::GetScaledDefaultMargins(CXTPCommandBar*)
{
    // The rectangle holds four separate margins, so right and bottom are distances from those
    // edges, not coordinates.
    return CRect(ScaleX(2), ScaleY(2), ScaleX(2), ScaleY(2));
}

// Gives the part that runs the command, as opposed to opening the popup. In a popup bar the
// drop-down part is at the right. On a large button it is the caption, which lies at the left on a
// vertical layout and at the bottom otherwise.
CRect CXTPPaintManager::GetSplitButtonCommandRect(CXTPControl* pControl)
{
    if (pControl == nullptr)
        return CRect(0, 0, 0, 0);
    CRect rc = pControl->GetRect();
    CXTPCommandBar* pBar = pControl->GetParent();
    if (IsPopupBar(pBar)) {
        rc.right -= m_nSplitButtonPopupWidth;
    } else if (pControl->GetStyle() == CXTPControl::xtpButtonIconAndCaptionBelow) {
        if (GetTextOrientation(pControl) == 1)
            rc.left += GetTwoLineTextHeight();
        else
            rc.bottom -= GetTwoLineTextHeight();
    } else {
        // One pixel more than the arrow band is taken off, so this rectangle ends one pixel before
        // the command part that DrawToolBarControl uses for the caption.
        rc = GetSplitCommandPart(pControl, rc, m_nSplitButtonDropDownWidth + 1);
    }
    return rc;
}

BOOL CXTPPaintManager::IsSplitArrowBelow(CXTPControl* pControl)
{
    return GetTextOrientation(pControl) == 1;
}

// With the same nSize this and GetSplitCommandPart divide the rectangle without gap or overlap: 60
// wide and nSize 12 give the command 0 to 48 and the arrow 48 to 60.
CRect CXTPPaintManager::GetSplitArrowPart(CXTPControl* pControl, CRect rc, int nSize)
{
    if (IsSplitArrowBelow(pControl))
        rc.top = rc.bottom - nSize;
    else
        rc.left = rc.right - nSize;
    return rc;
}

CRect CXTPPaintManager::GetSplitCommandPart(CXTPControl* pControl, CRect rc, int nSize)
{
    if (IsSplitArrowBelow(pControl))
        rc.bottom -= nSize;
    else
        rc.right -= nSize;
    return rc;
}

CPoint CXTPPaintManager::GetSplitArrowCentre(CXTPControl* pControl, CRect rc)
{
    // Half the standard band is measured from the edge, so the arrow's centre doesn't depend on
    // the nSize given to the other helpers.
    const int nHalf = m_nSplitButtonDropDownWidth / 2;
    return IsSplitArrowBelow(pControl) ? CPoint(rc.CenterPoint().x, rc.bottom - nHalf)
                                       : CPoint(rc.right - nHalf, rc.CenterPoint().y);
}

BOOL CXTPPaintManager::IsThemedButtonReady() const
{
    // Reads through m_pThemeButton, so that wrapper must exist before this is called.
    return m_pThemeButton->IsAppThemeReady() && m_pThemeButton->IsAppThemeActive();
}

// Tries the visual style first and falls back to the classic frame control when themed marks are
// off, the theme is not in use, or drawing with it fails.
void CXTPPaintManager::DrawButtonMark(CDC* pDC, CRect rc, int nPart, UINT nClassicType, BOOL bSelected, BOOL bPressed,
                                      int nCheckState, BOOL bEnabled)
{
    if (m_bThemedCheckBox && IsThemedButtonReady()) {
        // Disabled wins over pressed, and pressed over selected. The theme's states come in groups
        // of four for each check state, so a selected, checked box is 1 + 1 + 4 = 6.
        const int s = !bEnabled ? 3 : bPressed ? 2 : bSelected ? 1 : 0;
        if (SUCCEEDED(
                m_pThemeButton->DrawThemeBackground(pDC->GetSafeHdc(), nPart, 1 + s + 4 * nCheckState, &rc, nullptr)))
            return;
    }
    UINT nState = nClassicType;
    if (nCheckState != 0)
        nState |= DFCS_CHECKED;
    if (bPressed)
        nState |= DFCS_PUSHED;
    // The classic control has no separate indeterminate look here: check state 2 is drawn as
    // checked and greyed, the same as a disabled checked box.
    if (!bEnabled || nCheckState == 2)
        nState |= DFCS_INACTIVE;
    pDC->DrawFrameControl(&rc, DFC_BUTTON, nState);
}

CSize CXTPPaintManager::DrawCheckBoxMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed, int nCheckState,
                                         BOOL bEnabled)
{
    if (bDraw && pDC != nullptr)
        DrawButtonMark(pDC, rc, 3, DFCS_BUTTONCHECK, bSelected, bPressed, nCheckState, bEnabled);
    // The size is fixed and independent of rc. DrawToolBarControl reserves the same 13 by 13 on
    // its own, so both have to change together.
    return CSize(ScaleX(13), ScaleY(13));
}

CSize CXTPPaintManager::DrawRadioButtonMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed,
                                            int nCheckState, BOOL bEnabled)
{
    if (bDraw && pDC != nullptr)
        DrawButtonMark(pDC, rc, 2, DFCS_BUTTONRADIO, bSelected, bPressed, nCheckState, bEnabled);
    return CSize(ScaleX(13), ScaleY(13));
}

// The base draws nothing for the joint; a theme that wants one overrides this.
void CXTPPaintManager::FillPopupJoint(CDC*, int, int, int, int, BOOL) {}

BOOL CXTPPaintManager::UsesResourceImages()
{
    return FALSE;
}

// The font follows the text orientation, and the default item gets the bold variant. A null
// control gives the regular horizontal font.
CFont* CXTPPaintManager::GetControlFont(CXTPControl* pControl)
{
    const BOOL bBold = pControl != nullptr && pControl->IsItemDefault();
    if (GetTextOrientation(pControl) == 1)
        return bBold ? GetVerticalBoldFont() : GetVerticalFont();
    return bBold ? GetRegularBoldFont() : GetRegularFont();
}

CFont* CXTPPaintManager::GetBarFont(CXTPCommandBar* pBar)
{
    if (pBar != nullptr) {
        const int nOrientation = pBar->GetTextOrientation();
        const int nPosition = pBar->GetPosition();
        // Orientation 0 leaves the choice to the dock side, the same rule GetTextOrientation
        // applies to a control.
        if (nOrientation == 1 || (nOrientation == 0 && (nPosition == CXTPCommandBar::xtpBarLeft ||
                                                        nPosition == CXTPCommandBar::xtpBarRight)))
            return GetVerticalFont();
    }
    return GetRegularFont();
}

// Callers test the result for 1, vertical text. A bar's own setting comes first; when that is 0,
// bars docked left or right give 1 and other positions give 2. A control without a bar gives 2.
int CXTPPaintManager::GetTextOrientation(CXTPControl* pControl)
{
    CXTPCommandBar* pBar = pControl != nullptr ? pControl->GetParent() : nullptr;
    if (pBar == nullptr)
        return 2;
    if (pBar->GetTextOrientation() != 0)
        return pBar->GetTextOrientation();
    const int nPosition = pBar->GetPosition();
    return nPosition == CXTPCommandBar::xtpBarLeft || nPosition == CXTPCommandBar::xtpBarRight ? 1 : 2;
}

void CXTPPaintManager::DrawPopupBarCheckMark(CDC* pDC, CRect rc, COLORREF clr)
{
    if (pDC == nullptr)
        return;
    // A right-to-left context takes a different glyph for the mark.
    const WCHAR chGlyph = CXTPDrawHelpers::IsContextRTL(pDC) ? 46 : 45;
    DrawGlyph(pDC, chGlyph, rc, clr);
    if (m_bBoldCheckMark) {
        // Drawing the mark a second time one scaled pixel lower thickens its strokes. rc is a
        // copy, so the shift does not reach the caller.
        rc.OffsetRect(0, ScaleY(1));
        DrawGlyph(pDC, chGlyph, rc, clr);
    }
}

void CXTPPaintManager::DrawPopupBarRadioMark(CDC* pDC, CRect rc, COLORREF clr)
{
    if (pDC != nullptr)
        DrawGlyph(pDC, 47, rc, clr);
}

void CXTPPaintManager::DrawDownArrowGlyph(CDC* pDC, CRect rc, COLORREF clr)
{
    if (pDC == nullptr)
        return;
    rc.DeflateRect(ScaleX(1), ScaleY(1));
    DrawGlyph(pDC, 51, rc, clr);
}

void CXTPPaintManager::DrawMDIButtonCaption(CDC* pDC, CXTPControl* pControl)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    // The font is made on first use and kept in the member for later calls. The caption is drawn
    // with it, so its characters show as Marlett symbols.
    if (m_fontMarlett.GetSafeHandle() == nullptr)
        m_fontMarlett.CreatePointFont(80, L"Marlett");
    CXTPFontDC font(pDC, static_cast<CFont*>(m_fontMarlett.GetGdiObject()), GetControlTextColor(pControl));
    DrawTextComposited(pDC, pControl->GetCaption(), pControl->GetRect(),
                       DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX, pControl->IsInRibbonCaption());
}

WCHAR CXTPPaintManager::DropDownGlyph(const CXTPCommandBar* pBar, BOOL bVertical)
{
    // The glyph font's arrows pointing away from the bar's dock side.
    switch (pBar != nullptr ? pBar->GetPosition() : CXTPCommandBar::xtpBarPopup) {
    case CXTPCommandBar::xtpBarTop:
        return 51;
    case CXTPCommandBar::xtpBarBottom:
        return 50;
    case CXTPCommandBar::xtpBarLeft:
        return 49;
    case CXTPCommandBar::xtpBarRight:
        return 48;
    default:
        // Floating and popup bars, and controls without a bar, have no dock side, so the
        // orientation of the layout picks the arrow.
        return bVertical ? 48 : 51;
    }
}

void CXTPPaintManager::DrawDropDownArrow(CDC* pDC, CXTPControl* pControl, CPoint pt, BOOL bSelected, BOOL bPopuped,
                                         BOOL bEnabled, BOOL bVertical)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    CXTPCommandBar* pBar = pControl->GetParent();
    const int nPosition = pBar != nullptr ? pBar->GetPosition() : CXTPCommandBar::xtpBarPopup;
    const int nBarType = pBar != nullptr ? pBar->GetType() : CXTPCommandBar::xtpBarTypeNormal;
    const WCHAR chGlyph = DropDownGlyph(pBar, bVertical);
    // The horizontal scale is used for both directions, which keeps the box square around pt. At
    // 100% a centre of 50, 50 gives a box from 45 to 55.
    const int nSize = ScaleX(10);
    const CRect rc(CPoint(pt.x - nSize / 2, pt.y - nSize / 2), CSize(nSize, nSize));
    // The checked flag is passed as FALSE, so the arrow does not take a checked button's colour.
    DrawGlyph(pDC, chGlyph, rc,
              GetRectangleTextColor(bSelected, pControl->GetPressed(), bEnabled, FALSE, bPopuped, nBarType, nPosition));
}

int CXTPPaintManager::GetIconColumnWidth(CXTPCommandBar* pBar)
{
    if (!IsPopupBar(pBar))
        return 0;
    const int nCell = GetIconColumnCellSize(pBar).cx;
    // A cell 26 wide gives a column of 27 at 100%, or 53 when the bar has a double column. Bars
    // that aren't popups have no column.
    return ScaleX(1) + nCell * (pBar->HasDoubleIconColumn() ? 2 : 1);
}

// The row height sets the least size and a bigger icon enlarges the cell. At 100% with rows of 22,
// a 16 pixel icon gives 26 by 22 and a 32 pixel icon gives 36 by 38.
CSize CXTPPaintManager::GetIconColumnCellSize(CXTPCommandBar* pBar)
{
    const CSize szIcon = pBar != nullptr ? pBar->GetIconSize() : CSize(16, 16);
    const int nRow = GetRowHeight();
    return CSize(ScaleX(4) + std::max(nRow, static_cast<int>(szIcon.cx)),
                 std::max(nRow, static_cast<int>(szIcon.cy) + ScaleY(6)));
}

BOOL CXTPPaintManager::IsFlatBar(CXTPCommandBar* pBar)
{
    if (pBar == nullptr)
        return FALSE;
    // The bar's own flag makes it flat whatever the theme says; without it the theme's setting for
    // menu bars or for the other bars applies.
    if (pBar->GetFlags() & CXTPCommandBar::xtpFlagFlatBar)
        return TRUE;
    return pBar->GetType() == CXTPCommandBar::xtpBarTypeMenuBar ? m_bFlatMenuBar : m_bFlatToolBar;
}

void CXTPPaintManager::DrawKeyTip(CDC* pDC, CWnd* pTip, BOOL bSkip)
{
    if (bSkip || pDC == nullptr || pTip == nullptr || pTip->GetSafeHwnd() == nullptr)
        return;
    CRect rc = CXTPClientRect(pTip);
    pDC->FillSolidRect(&rc, GetColor(24));
    const COLORREF clrFrame = ::GetSysColor(COLOR_BTNSHADOW);
    pDC->Draw3dRect(&rc, clrFrame, clrFrame);
    CString strText;
    // The tip's text is its window text, and its colour depends on whether that window is enabled.
    pTip->GetWindowText(strText);
    CXTPFontDC font(pDC, GetRegularFont(), GetColor(pTip->IsWindowEnabled() ? 23 : 17));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    pDC->SetBkMode(nOldMode);
}

CSize CXTPPaintManager::DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw)
{
    // An etched line (shadow, then highlight) in the middle of the gap before the control.
    if (pBar == nullptr || pControl == nullptr)
        return CSize(0, 0);
    const CSize szGap(ScaleX(6), ScaleY(6));
    // The gap is returned even when no line is drawn, so measuring and drawing agree. A wrapped
    // control starts a new row, where a line before it would separate nothing.
    if (!bDraw || pDC == nullptr || pControl->IsWrap())
        return szGap;
    const CRect rc = pControl->GetRect();
    const int nPosition = pBar->GetPosition();
    if (IsPopupBar(pBar) || nPosition == CXTPCommandBar::xtpBarLeft || nPosition == CXTPCommandBar::xtpBarRight) {
        CRect rcBar = CXTPClientRect(pBar);
        if (rcBar.IsRectEmpty())
            rcBar = rc;
        // With a control top of 50 and a gap of 6 the lines fall at 46 and 47, the middle of the
        // gap from 44 to 50. The vertical case uses the same sum on x.
        const int y = rc.top - szGap.cy / 2 - 1;
        HorizontalLine(pDC, rcBar.left + ScaleX(2), y, rcBar.right - ScaleX(2), 16);
        HorizontalLine(pDC, rcBar.left + ScaleX(2), y + 1, rcBar.right - ScaleX(2), 20);
    } else {
        const int x = rc.left - szGap.cx / 2 - 1;
        VerticalLine(pDC, x, rc.top, rc.bottom, 16);
        VerticalLine(pDC, x + 1, rc.top, rc.bottom, 20);
    }
    return szGap;
}

// Least form: one etched line in the middle of the gap, as high as the taller control.
void CXTPPaintManager::DrawGroupedControlsSeparator(CDC* pDC, CXTPControl* pPrev, CXTPControl* pControl)
{
    if (pDC == nullptr || pPrev == nullptr || pControl == nullptr)
        return;
    const CRect rcPrev = pPrev->GetRect();
    const CRect rc = pControl->GetRect();
    // With one control ending at 40 and the next starting at 46 the two lines are at x 42 and 43.
    const int x = (rcPrev.right + rc.left) / 2 - 1;
    const int nTop = std::min(rcPrev.top, rc.top);
    const int nBottom = std::max(rcPrev.bottom, rc.bottom);
    VerticalLine(pDC, x, nTop, nBottom, 16);
    VerticalLine(pDC, x + 1, nTop, nBottom, 20);
}

// Returns only a height; the width is 0 because the band takes whatever width rc has.
CSize CXTPPaintManager::DrawTearOffGripper(CDC* pDC, CRect rc, BOOL bSelected, BOOL bDraw)
{
    // System colour constants serve directly as indices into the paint manager's colour table
    // here, so a theme that changes those entries also changes this band.
    if (bDraw && pDC != nullptr) {
        // A band with a dotted line across, the hot band in the highlight.
        pDC->FillSolidRect(&rc, GetColor(bSelected ? COLOR_HIGHLIGHT : COLOR_3DFACE));
        const int y = rc.CenterPoint().y;
        const COLORREF clr = GetColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_3DSHADOW);
        // Every second pixel is set, which makes the dots. At 100% a band from 0 to 100 has them
        // at 4, 6 and so on up to 94. The step itself is not scaled.
        for (int x = rc.left + ScaleX(4); x < rc.right - ScaleX(4); x += 2)
            pDC->SetPixel(x, y, clr);
    }
    return CSize(0, ScaleY(9));
}

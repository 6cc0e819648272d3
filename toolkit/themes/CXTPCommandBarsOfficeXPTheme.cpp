// The Office XP theme's bars: backgrounds, grippers, separators, control
// backgrounds and text colours, icons and check marks.
#include "toolkit/themes/CXTPCommandBarsOfficeXPTheme.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/foundation/CXTPBrushDC.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/foundation/CXTPPenDC.h"
#include "toolkit/foundation/CXTPShadowManager.h"
#include "toolkit/themes/CXTPStatusBarThemeOfficeXP.h"
#include "toolkit/themes/DAVThemeHelpers.h"

// Paints flat bars and controls from numbered colours that GetColor looks up, so a derived theme
// can restyle them by changing the table instead of the drawing. DrawRectangle and
// GetRectangleTextColor test the same states in a matching order and have to be changed together,
// or text lands on the wrong fill. FillBarBackground frames a bar, and for a popup it then opens
// the frame where it meets the control it dropped from. Methods with a bDraw argument also serve
// layout: with FALSE they only report a size, and a null device context is accepted.
IMPLEMENT_DYNAMIC(CXTPCommandBarsOfficeXPTheme, CXTPPaintManager)

using namespace DAVThemeHelpers;

namespace {

// A one-pixel pen line from (x0, y0) up to, not including, (x1, y1).
void PenLine(CDC* pDC, int x0, int y0, int x1, int y1, COLORREF clr)
{
    CXTPPenDC pen(pDC->GetSafeHdc(), clr);
    pDC->MoveTo(x0, y0);
    pDC->LineTo(x1, y1);
}

} // namespace

CXTPCommandBarsOfficeXPTheme::CXTPCommandBarsOfficeXPTheme()
{
    // The new painter is created before the old one is deleted, so if construction throws, the
    // member still points to the old painter. The deletion must come before the assignment, which
    // overwrites the only pointer used here to reach it.
    CXTPStatusBarPaintManager* pStatusBar = new CXTPStatusBarThemeOfficeXP(this);
    DeletePainter(xtpPainterStatusBar, m_pStatusBarPaintManager);
    m_pStatusBarPaintManager = pStatusBar;

    m_bFlatMenuBar = TRUE;
    m_arrIconOptions[kFadedIcons] = TRUE;
    m_arrIconOptions[kKeepDisabledIcons] = TRUE;
    m_arrIconOptions[kIconShadow] = TRUE;
    m_arrIconOptions[kGenerateDisabledIcons] = TRUE;
    m_bEmbossedDisabledText = FALSE;
    // Shadows even without the system's menu shadows, and on the control
    // the popup drops from.
    m_pShadowManager->SetFlags(3);
    // DrawCommandBarSeparator adds this padding so that lines in a popup start near the text and
    // not under the icons.
    m_nPopupBarTextPadding = ScaleX(8);
}

int CXTPCommandBarsOfficeXPTheme::GetThemeFamily()
{
    return 1;
}

// ---- control backgrounds and text --------------------------------------------------

void CXTPCommandBarsOfficeXPTheme::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                                 BOOL bChecked, BOOL bPopuped, int /*nBarType*/, int nBarPosition)
{
    if (pDC == nullptr || rc.IsRectEmpty())
        return;
    // The BOOL arguments carry codes above 1, so they must reach this method unchanged; turning
    // them into plain TRUE would lose the cases tested for 2 and 3.
    const BOOL bPartPressed = bPressed == 2 || bPressed == 3;
    if (bEnabled) {
        // An open popup outranks every other state. Border 43 is also the popup's frame colour and
        // fill 30 the colour of the gap between them, so control and popup look like one shape.
        if (bPopuped) {
            Rectangle(pDC, rc, 43, 30);
            return;
        }
        // Only the unpressed states of a checked control are settled here. A pressed one falls
        // through to the general rule below and looks like an unchecked one.
        if (bChecked == 1 || bChecked == 2) {
            if (bSelected && !bPressed) {
                Rectangle(pDC, rc, 50, 33);
                return;
            }
            if (!bSelected && !bPressed) {
                Rectangle(pDC, rc, 37, bChecked == 2 ? 51 : 36);
                return;
            }
        }
        // Selected and pressed together, or press code 2 or 3 alone, give the strong pair 50 and
        // 33; only one of the two gives 32 and 31. With neither, nothing is drawn and the bar
        // shows through.
        if (bPartPressed || (bSelected && bPressed))
            Rectangle(pDC, rc, 50, 33);
        else if (bSelected || bPressed)
            Rectangle(pDC, rc, 32, 31);
        return;
    }
    // A disabled control still shows selection codes 2 and 3. In a popup the fill 41 equals the
    // popup's background, so only the border stands out.
    if (bSelected == 2 || bSelected == 3) {
        if (nBarPosition == CXTPCommandBar::xtpBarPopup)
            Rectangle(pDC, rc, 32, 41);
        else
            Rectangle(pDC, rc, 32, bChecked ? 33 : 31);
        return;
    }
    if (bChecked)
        Rectangle(pDC, rc, 58, nBarPosition == CXTPCommandBar::xtpBarPopup ? -1 : 36);
}

COLORREF CXTPCommandBarsOfficeXPTheme::GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                                             BOOL bChecked, BOOL bPopuped, int nBarType,
                                                             int nBarPosition)
{
    // Popup menus depend on the enabled and selected states alone; checked and pressed items keep
    // the same text colour.
    if (nBarType == CXTPCommandBar::xtpBarTypePopup)
        return GetColor(bEnabled ? (bSelected ? 45 : 44) : 35);
    if (!bEnabled)
        return GetColor(60);
    if (bPopuped)
        return GetColor(46);
    if (bChecked && !bSelected && !bPressed)
        return GetColor(45);
    // Colour 47 here and in the next test belongs to the states that DrawRectangle fills with 33.
    if (bPressed == 2 || bPressed == 3)
        return GetColor(47);
    if (bSelected && (bPressed || bChecked))
        return GetColor(47);
    // An idle control goes by the bar's position, not its type, so a toolbar shown as a popup uses
    // the popup text colour.
    if (!bSelected && !bPressed)
        return GetColor(nBarPosition == CXTPCommandBar::xtpBarPopup ? 44 : 46);
    // What is left is selected or pressed alone, which DrawRectangle fills with 31.
    return GetColor(45);
}

// ---- bar backgrounds ---------------------------------------------------------------

void CXTPCommandBarsOfficeXPTheme::FillBarBackground(CDC* pDC, CXTPCommandBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr)
        return;
    CRect rc = CXTPClientRect(pBar);
    if (rc.IsRectEmpty())
        return;
    const int cx = rc.Width();
    const int cy = rc.Height();
    const int nPosition = pBar->GetPosition();

    if (nPosition == CXTPCommandBar::xtpBarFloating) {
        // System indices such as COLOR_BTNFACE and the theme's own numbers share one index range,
        // so GetColor and Rectangle accept either.
        const int nFill = IsPopupType(pBar) ? 41 : IsFlatToolBar(pBar) ? COLOR_BTNFACE : 30;
        const COLORREF clrFrame = GetColor(61);
        // Two nested rectangles make a frame two pixels thick; the second one also fills the
        // inside.
        Rectangle(pDC, rc, 61, -1);
        rc.DeflateRect(1, 1);
        Rectangle(pDC, rc, 61, nFill);
        // The first pixel inside the frame at each corner softens it.
        pDC->SetPixel(2, 2, clrFrame);
        // The right-hand column mirrors the left. In a client area 100 pixels wide the frame takes
        // columns 98 and 99, so the first column inside it is 97, which is cx - 3.
        pDC->SetPixel(cx - 3, 2, clrFrame);
        pDC->SetPixel(2, cy - 3, clrFrame);
        pDC->SetPixel(cx - 3, cy - 3, clrFrame);
        return;
    }
    if (nPosition == CXTPCommandBar::xtpBarPopup) {
        Rectangle(pDC, rc, 43, 41);
        // The gap has to be painted after the frame because it covers a piece of it. The
        // IsPopupBar test guards the cast.
        if (pBar->IsPopupBar())
            FillPopupGapToControl(pDC, static_cast<CXTPPopupBar*>(pBar), 30);
        return;
    }
    if (IsFlatToolBar(pBar)) {
        pDC->FillSolidRect(&rc, GetColor(COLOR_BTNFACE));
        return;
    }
    // A docked bar's frame has the face colour, so colouring the next pixel inwards at each corner
    // makes the filled area look rounded.
    Rectangle(pDC, rc, COLOR_BTNFACE, 30);
    const COLORREF clrFace = GetColor(COLOR_BTNFACE);
    pDC->SetPixel(1, 1, clrFace);
    pDC->SetPixel(cx - 2, 1, clrFace);
    pDC->SetPixel(1, cy - 2, clrFace);
    pDC->SetPixel(cx - 2, cy - 2, clrFace);
}

void CXTPCommandBarsOfficeXPTheme::FillPopupGapToControl(CDC* pDC, CXTPPopupBar* pPopupBar, int nColor)
{
    FillPopupGapToControlColor(pDC, pPopupBar, GetColor(nColor));
}

void CXTPCommandBarsOfficeXPTheme::FillPopupGapToControlColor(CDC* pDC, CXTPPopupBar* pPopupBar, COLORREF clr)
{
    if (pDC == nullptr || pPopupBar == nullptr || pPopupBar->GetSafeHwnd() == nullptr || clr == COLORREF(-1))
        return;
    // Only a popup dropped from a bar that is not itself a popup gets an opening; a submenu keeps
    // its whole frame.
    CXTPControlPopup* pControl = pPopupBar->GetControlPopup();
    CXTPCommandBar* pParent = pControl != nullptr ? pControl->GetParent() : nullptr;
    if (pParent == nullptr || IsPopupType(pParent) || pParent->GetSafeHwnd() == nullptr)
        return;
    // The control's rectangle is in its bar's client coordinates and the popup's is in screen
    // coordinates, so both are compared on the screen. The overlap is then turned into the popup's
    // client coordinates, in which pDC draws. If the two do not overlap, the frame stays closed.
    CRect rcControl = pControl->GetRect();
    pParent->ClientToScreen(&rcControl);
    CRect rcPopup;
    pPopupBar->GetWindowRect(&rcPopup);
    CRect rcGap;
    if (!rcGap.IntersectRect(&rcControl, &rcPopup))
        return;
    pPopupBar->ScreenToClient(&rcGap);
    // The frame's corners stay; only the shared stretch opens.
    if (rcGap.Width() > 1)
        rcGap.DeflateRect(1, 0);
    // A side of one pixel is not shrunk, since that would turn the rectangle inside out. An
    // overlap of 60 by 1 becomes 58 by 1: the frame line opens between its two end pixels.
    if (rcGap.Height() > 1)
        rcGap.DeflateRect(0, 1);
    pDC->FillSolidRect(&rcGap, clr);
}

void CXTPCommandBarsOfficeXPTheme::GetPopupExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bBeside)
{
    // The rectangle is adjusted in place and stays as it was when there is no parent bar or the
    // control is a combo box.
    CXTPCommandBar* pParent = pControl != nullptr ? pControl->GetParent() : nullptr;
    if (pParent == nullptr)
        return;
    if (IsPopupType(pParent)) {
        rc.InflateRect(1, 0);
        return;
    }
    if (pControl->GetType() == CXTPControl::xtpControlComboBox)
        return;
    // Shrinking by one pixel lets a popup placed against the rectangle overlap the control's edge,
    // and FillPopupGapToControlColor needs that overlap. Rows 50 to 72 become 51 to 71. A bar with
    // this flag in the popup position shrinks vertically even when bBeside is set.
    if (((pParent->GetFlags() & 0x200000) != 0 && pParent->GetPosition() == CXTPCommandBar::xtpBarPopup) || !bBeside)
        rc.DeflateRect(0, 1);
    else
        rc.DeflateRect(1, 0);
}

// ---- grippers and separators -------------------------------------------------------

CSize CXTPCommandBarsOfficeXPTheme::DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    if (pBar == nullptr)
        return CSize(0, 0);
    if (IsDialogBar(pBar))
        return DrawCaptionGripper(pDC, pBar, bDraw);
    const BOOL bPaint = bDraw && pDC != nullptr;
    const CRect rcClient = CXTPClientRect(pBar);
    const int nPosition = pBar->GetPosition();

    // The icon band of a popup is painted here, but the switch below returns an empty size for
    // this position, so the band takes no room in the layout.
    if (bPaint && IsPopupType(pBar) && nPosition == CXTPCommandBar::xtpBarPopup) {
        const CRect rcBorders = pBar->GetBorders();
        FillPopupJoint(pDC, rcBorders.left - 1, rcBorders.top, GetPopupBarGripperWidth(pBar),
                       rcClient.Height() - rcBorders.top - rcBorders.bottom, FALSE);
    }
    switch (nPosition) {
    case CXTPCommandBar::xtpBarTop:
    case CXTPCommandBar::xtpBarBottom:
        // The dashes are drawn from right to left and LineTo leaves out its end, so unscaled they
        // cover columns 4 to 6. A bar 26 pixels high gets dashes at rows 5, 7 and so on up to 19.
        if (bPaint)
            for (int y = ScaleY(5); y < rcClient.Height() - ScaleY(5); y += 2)
                PenLine(pDC, ScaleX(6), y, ScaleX(3), y, GetColor(38));
        return CSize(ScaleX(8), 0);
    case CXTPCommandBar::xtpBarLeft:
    case CXTPCommandBar::xtpBarRight:
        // The same pattern turned on its side: short vertical dashes over rows 4 to 6, repeated
        // along the width.
        if (bPaint)
            for (int x = ScaleX(5); x < rcClient.Width() - ScaleX(5); x += 2)
                PenLine(pDC, x, ScaleY(6), x, ScaleY(3), GetColor(38));
        return CSize(0, ScaleY(8));
    case CXTPCommandBar::xtpBarFloating: {
        // Without a device context the caption is measured on the bar's own.
        const CSize szCaption = pDC != nullptr ? DrawFloatingCaption(pDC, pBar, bDraw) : MeasureFloatingCaption(pBar);
        if (bPaint && IsPopupType(pBar) && pBar->HasGripper()) {
            const CRect rcBorders = pBar->GetBorders();
            // The band starts below the caption or the border, whichever reaches lower, so that it
            // does not cover the caption. With a border of 3, a caption of 20 and a client height
            // of 200, it starts at 20 and is 177 high.
            const int y = std::max(static_cast<int>(rcBorders.top), static_cast<int>(szCaption.cy));
            FillPopupJoint(pDC, rcBorders.left - 1, y, GetPopupBarGripperWidth(pBar),
                           rcClient.Height() - rcBorders.bottom - y, FALSE);
        }
        return szCaption;
    }
    default:
        return CSize(0, 0);
    }
}

CSize CXTPCommandBarsOfficeXPTheme::DrawCaptionGripper(CDC* pDC, CXTPCommandBar* /*pBar*/, BOOL bDraw)
{
    // The height follows the text row but is never less than 22 scaled pixels. At 22, unscaled,
    // the dashes fall on rows 6 to 18, every second row.
    const CSize sz(ScaleX(6), std::max(ScaleY(22), GetRowHeight() + ScaleY(4)));
    if (bDraw && pDC != nullptr)
        for (int y = ScaleY(6); y < sz.cy - ScaleY(2); y += 2)
            PenLine(pDC, ScaleX(3), y, ScaleX(6), y, GetColor(38));
    return sz;
}

void CXTPCommandBarsOfficeXPTheme::FillPopupJoint(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded)
{
    // Empty or negative sizes are skipped, so callers may subtract borders from a very small bar
    // without checking the result.
    if (pDC != nullptr && cx > 0 && cy > 0)
        pDC->FillSolidRect(x, y, cx, cy, GetColor(bExpanded ? 42 : 30));
}

CSize CXTPCommandBarsOfficeXPTheme::DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl,
                                                            BOOL bDraw)
{
    if (pBar == nullptr)
        return CSize(0, 0);
    const BOOL bPopup = IsPopupType(pBar);
    // Measuring is answered before the control is looked at, so pControl may be null then. The
    // drawing path returns an empty size, so the gap has to be asked for with bDraw FALSE.
    if (!bDraw || pDC == nullptr)
        return bPopup ? CSize(ScaleX(3), ScaleY(3)) : CSize(ScaleX(6), ScaleY(6));
    if (pControl == nullptr)
        return CSize(0, 0);
    const CRect rc = pControl->GetRect();
    CRect rcRow = pControl->GetRowRect();
    // A control without a row rectangle is treated as a row of its own.
    if (rcRow.IsRectEmpty())
        rcRow = rc;
    const BOOL bNewLine = pControl->IsWrap();
    const int nPosition = pBar->GetPosition();
    if (bPopup) {
        // A popup stacks its items downwards, so a wrapped item starts a new column and its line
        // runs vertically on the left. Otherwise the line lies above the item and starts after the
        // icon band: with a left edge of 2, a band of 24 and a padding of 8, at column 33.
        if (bNewLine)
            VerticalLine(pDC, rc.left - ScaleX(2), rcRow.top - 1, rcRow.bottom + 1, 39);
        else
            HorizontalLine(pDC, rc.left + GetPopupBarGripperWidth(pBar) + m_nPopupBarTextPadding - 1,
                           rc.top - ScaleY(2), rc.right + 1, 39);
    } else if (IsVerticalPosition(nPosition)) {
        // On a vertical bar the roles swap: neighbouring controls are parted by a horizontal line
        // and a wrap by a vertical one.
        if (bNewLine)
            VerticalLine(pDC, rcRow.right + ScaleX(2), rcRow.top + ScaleY(4), rcRow.bottom, 39);
        else
            HorizontalLine(pDC, rcRow.left, rc.top - ScaleY(4), rcRow.right, 39);
    } else {
        // The line falls inside the six-pixel gap reported when measuring: for a control at column
        // 50 the gap covers 44 to 49 and the line is at 46.
        if (bNewLine)
            HorizontalLine(pDC, rcRow.left, rcRow.top - ScaleY(4), rcRow.right, 39);
        else
            VerticalLine(pDC, rc.left - ScaleX(4), rcRow.top, rcRow.bottom, 39);
    }
    return CSize(0, 0);
}

CSize CXTPCommandBarsOfficeXPTheme::DrawPopupCaptionBand(CDC* pDC, CRect rc, BOOL bActive, BOOL bDraw)
{
    return DrawTearOffGripper(pDC, rc, bActive, bDraw);
}

CSize CXTPCommandBarsOfficeXPTheme::DrawTearOffGripper(CDC* pDC, CRect rc, BOOL bSelected, BOOL bDraw)
{
    if (bDraw && pDC != nullptr && !rc.IsRectEmpty()) {
        // The band is laid out from the corner (1, 1), leaving the popup's one-pixel frame
        // visible. Only the right edge and the height of rc are used.
        CRect rcBand(1, 1, rc.right + 1, rc.Height() + 1);
        pDC->FillSolidRect(&rcBand, GetColor(41));
        rcBand.DeflateRect(1, 1);
        // The dashes reach 16 pixels to each side but shrink on a narrow popup. A width of 40
        // gives 20 - 10 = 10; at 20 or less the result is zero or negative and no dashes are
        // drawn.
        const int nHalf = std::min(ScaleX(16), rc.Width() / 2 - ScaleX(10));
        const int xCentre = rcBand.CenterPoint().x;
        if (bSelected) {
            Rectangle(pDC, rcBand, 32, 31);
            if (nHalf > 0)
                for (int y : {ScaleY(4), ScaleY(6)})
                    HorizontalLine(pDC, xCentre - nHalf, y, xCentre + nHalf, 45);
        } else {
            pDC->FillSolidRect(&rcBand, GetColor(30));
            if (nHalf > 0)
                for (int y : {ScaleY(3), ScaleY(5), ScaleY(7)})
                    HorizontalLine(pDC, xCentre - nHalf, y, xCentre + nHalf, 38);
        }
    }
    return CSize(0, ScaleY(9));
}

void CXTPCommandBarsOfficeXPTheme::DrawResizeGripper(CDC* pDC, CRect rc, int nKind)
{
    if (pDC == nullptr || rc.IsRectEmpty())
        return;
    pDC->FillSolidRect(&rc, GetColor(30));
    const COLORREF clrLight = GetColor(COLOR_WINDOW);
    const COLORREF clrDot = GetColor(38);
    const int cx = ScaleX(2);
    const int cy = ScaleY(2);
    // The light square must come first. The dark one is one pixel up and to the left and covers
    // part of it, which unscaled leaves three light pixels along the lower right as an edge.
    auto dot = [&](int x, int y) {
        pDC->FillSolidRect(x + 1, y + 1, cx, cy, clrLight);
        pDC->FillSolidRect(x, y, cx, cy, clrDot);
    };
    // Kind 2 gives a row of four dots around the centre; any other kind gives three dots forming a
    // corner at the lower right.
    if (nKind == 2) {
        const int xCentre = rc.CenterPoint().x;
        for (int dx : {-8, -4, 0, 4})
            dot(xCentre + ScaleX(dx), rc.top + ScaleY(3));
        return;
    }
    dot(rc.right - ScaleX(4), rc.bottom - ScaleY(4));
    dot(rc.right - ScaleX(8), rc.bottom - ScaleY(4));
    dot(rc.right - ScaleX(4), rc.bottom - ScaleY(8));
}

// ---- icons and marks ---------------------------------------------------------------

void CXTPCommandBarsOfficeXPTheme::DrawControlImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage,
                                                    BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                                    BOOL bPopuped, BOOL /*bToolBar*/)
{
    if (pDC == nullptr || pImage == nullptr)
        return;
    auto drawDisabled = [&] {
        // The constructor turns kKeepDisabledIcons on, so the flat one-colour drawing applies only
        // after that option is switched off, and only to images without alpha.
        if (!m_arrIconOptions[kKeepDisabledIcons] && !pImage->IsAlpha()) {
            pImage->DrawMono(pDC, pt, pImage->GetIcon(), sz, GetColor(40));
            return;
        }
        DrawDisabledIcon(this, pDC, pImage, pt, sz);
    };
    auto drawHot = [&] { DrawHotIcon(this, pDC, pImage, pt, sz); };

    if (!bEnabled) {
        drawDisabled();
        return;
    }
    // Checked value 2 looks disabled although the control is enabled. Here an image without alpha
    // is drawn in one colour whatever the kKeepDisabledIcons option says.
    if (bChecked == 2 && !bPressed) {
        if (pImage->IsAlpha())
            drawDisabled();
        else
            pImage->DrawMono(pDC, pt, pImage->GetIcon(), sz, GetColor(40));
        return;
    }
    if (bPopuped || bChecked) {
        // The plain icon is used only for an open, unchecked control; a check mark on the control
        // selects the checked icon even while its popup is open.
        pImage->DrawImage(pDC, pt, bPopuped && !bChecked ? pImage->GetIcon() : pImage->GetCheckedIcon(), sz);
        return;
    }
    if (bSelected) {
        if (bPressed)
            pImage->DrawImage(pDC, pt, pImage->GetPressedIcon(), sz);
        else
            drawHot();
        return;
    }
    // These cases are not selected. A plain press still gets the hot icon, codes 2 and 3 the
    // pressed one, and an idle control the faded icon while that option is on.
    if (bPressed == 1)
        drawHot();
    else if (bPressed == 2 || bPressed == 3)
        pImage->DrawImage(pDC, pt, pImage->GetPressedIcon(), sz);
    else if (!bPressed)
        pImage->DrawImage(pDC, pt, m_arrIconOptions[kFadedIcons] ? pImage->GetFadedIcon() : pImage->GetIcon(), sz);
}

void CXTPCommandBarsOfficeXPTheme::GetMarkColors(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bRadio,
                                                 int& nBorder, int& nFill) const
{
    if (!bEnabled) {
        nBorder = 35;
        // A radio button needs a real fill because DrawRadioButtonMark passes the index through
        // GetColor for its blended disc, while the check box hands -1 straight to Rectangle.
        nFill = bRadio ? 51 : -1;
    } else if (bSelected || bPressed) {
        nBorder = 32;
        // Fills 31 and 33 follow the same rule as in DrawRectangle: one of the two states gives
        // the light fill, both together the strong one.
        nFill = bSelected && bPressed ? 33 : 31;
    } else {
        nBorder = 52;
        nFill = COLOR_WINDOW;
    }
}

CSize CXTPCommandBarsOfficeXPTheme::DrawCheckBoxMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed,
                                                     int nCheckState, BOOL bEnabled)
{
    if (m_bThemedCheckBox && IsThemedButtonReady())
        return CXTPPaintManager::DrawCheckBoxMark(pDC, rc, bDraw, bSelected, bPressed, nCheckState, bEnabled);
    if (bDraw && pDC != nullptr && !rc.IsRectEmpty()) {
        int nBorder = 0;
        int nFill = 0;
        GetMarkColors(bSelected, bPressed, bEnabled, FALSE, nBorder, nFill);
        Rectangle(pDC, rc, nBorder, nFill);
        if (nCheckState != 0) {
            // Only state 1 on an enabled box uses the normal text colour. Any other non-zero state
            // draws the same tick in colour 35, as a disabled box does.
            const COLORREF clr = GetColor(bEnabled && nCheckState == 1 ? COLOR_BTNTEXT : 35);
            const CPoint c = rc.CenterPoint();
            // Mirrored on right-to-left device contexts.
            const int nDir = CXTPDrawHelpers::IsContextRTL(pDC) ? -1 : 1;
            CXTPPenDC pen(pDC->GetSafeHdc(), clr);
            // The three passes make the tick three pixels thick vertically. Around a centre of (6,
            // 6), unscaled, the last one runs through (3, 7), (5, 9) and (10, 4).
            for (int i = 0; i < 3; i++) {
                const POINT pts[] = {{c.x - nDir * ScaleX(3), c.y - ScaleY(1) + i},
                                     {c.x - nDir * ScaleX(1), c.y + ScaleY(1) + i},
                                     {c.x + nDir * ScaleX(4), c.y - ScaleY(4) + i}};
                pDC->Polyline(pts, 3);
            }
        }
    }
    // The size does not depend on rc or bDraw, so a call that only measures gets the same answer
    // as one that paints.
    return CSize(ScaleX(13), ScaleY(13));
}

CSize CXTPCommandBarsOfficeXPTheme::DrawRadioButtonMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed,
                                                        int nCheckState, BOOL bEnabled)
{
    if (m_bThemedCheckBox && IsThemedButtonReady())
        return CXTPPaintManager::DrawRadioButtonMark(pDC, rc, bDraw, bSelected, bPressed, nCheckState, bEnabled);
    if (bDraw && pDC != nullptr && !rc.IsRectEmpty()) {
        int nBorder = 0;
        int nFill = 0;
        GetMarkColors(bSelected, bPressed, bEnabled, TRUE, nBorder, nFill);
        // Not square: no circle (the blended disc needs a square).
        DrawBlendedCircle(pDC, rc, GetColor(nBorder), GetColor(nFill));
        if (nCheckState != 0) {
            const COLORREF clr = GetColor(bEnabled && nCheckState == 1 ? COLOR_BTNTEXT : 35);
            CXTPPenDC pen(pDC->GetSafeHdc(), clr);
            CXTPBrushDC brush(pDC->GetSafeHdc(), clr);
            // Pen and brush share one colour so that the dot has no visible outline. Its offsets 4
            // to 9 centre it in a 13 by 13 mark.
            pDC->Ellipse(rc.left + ScaleX(4), rc.top + ScaleY(4), rc.left + ScaleX(9), rc.top + ScaleY(9));
        }
    }
    return CSize(ScaleX(13), ScaleY(13));
}

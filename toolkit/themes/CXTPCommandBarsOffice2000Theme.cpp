// The Office 2000 theme's bars: backgrounds, grippers, separators, control
// backgrounds and text colours, icons.
#include "toolkit/themes/CXTPCommandBarsOffice2000Theme.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/themes/DAVThemeHelpers.h"

// Paints and measures the classic bevelled look of bars and their controls from system colours.
// DrawRectangle turns a control's state into a frame, checkerboard or highlight, while
// GetRectangleTextColor and DrawControlImage choose the matching text colour and icon from the
// same state values, so a change to one usually needs the others checked. The gripper and
// separator methods do two jobs: with drawing off or no device context they only report sizes. The
// icon options, m_nMenuTextColor and the base's m_bSelectedFullRow are settings shared by these
// methods, and pixel distances mostly pass through ScaleX and ScaleY.
IMPLEMENT_DYNAMIC(CXTPCommandBarsOffice2000Theme, CXTPPaintManager)

using namespace DAVThemeHelpers;

CXTPCommandBarsOffice2000Theme::CXTPCommandBarsOffice2000Theme()
{
    // With kFadedIcons off, DrawControlImage draws an idle enabled icon from GetIcon instead of
    // GetFadedIcon. A derived theme can turn the option on again in its own constructor, which
    // runs after this one.
    m_arrIconOptions[kFadedIcons] = FALSE;
    m_arrIconOptions[kIconShadow] = FALSE;
}

int CXTPCommandBarsOffice2000Theme::GetThemeFamily()
{
    return 0;
}

void CXTPCommandBarsOffice2000Theme::RefreshMetrics()
{
    // The base refreshes first, so the two caption colours set below are the last ones written.
    CXTPPaintManager::RefreshMetrics();
    m_clrFloatingCaption.SetStandardValue(GetColor(COLOR_ACTIVECAPTION));
    m_clrFloatingCaptionText.SetStandardValue(GetColor(COLOR_CAPTIONTEXT));
}

// ---- control backgrounds and text --------------------------------------------------

void CXTPCommandBarsOffice2000Theme::FillCheckerboard(CDC* pDC, CRect rc)
{
    if (pDC != nullptr && !rc.IsRectEmpty())
        CXTPDrawHelpers::FillDitheredRect(pDC, &rc);
}

void CXTPCommandBarsOffice2000Theme::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                                   BOOL bChecked, BOOL bPopuped, int nBarType, int nBarPosition)
{
    if (pDC == nullptr || rc.IsRectEmpty())
        return;
    // Bar type and bar position are separate inputs. Popup items pass the popup type for their
    // row, but the normal type with the popup position for their icon cell, which sends the cell
    // to the toolbar rules further down.
    const BOOL bPopupItem = nBarType == CXTPCommandBar::xtpBarTypePopup;
    if (m_bSelectedFullRow && bPopupItem && nBarPosition == CXTPCommandBar::xtpBarPopup) {
        // A check wins over selection here, so in full-row mode the check cell covers the row
        // highlight that DrawPopupBarControl has already painted.
        if (bChecked) {
            FillCheckerboard(pDC, rc);
            DrawSunkenFrame(pDC, rc);
        } else if (bSelected || bPressed) {
            Rectangle(pDC, rc, COLOR_HIGHLIGHT, COLOR_HIGHLIGHT);
        }
        return;
    }
    // bEnabled is not consulted for an unchecked popup item, so a disabled one is highlighted too
    // when selected. A checked item goes on to the toolbar rules.
    if (bPopupItem && !bChecked) {
        if (bSelected || bPressed)
            Rectangle(pDC, rc, COLOR_HIGHLIGHT, COLOR_HIGHLIGHT);
        return;
    }
    // Toolbar controls, and checked items of popup bars.
    if (!bEnabled) {
        if (bChecked)
            DrawSunkenFrame(pDC, rc);
        // Selection values 2 and 3 come from the keyboard, and the frame keeps the current
        // position visible on a disabled control. Value 1 draws nothing.
        if (bSelected == 2 || bSelected == 3)
            DrawSunkenFrame(pDC, rc);
        return;
    }
    if (bChecked) {
        // The checkerboard marks a checked control at rest. When it is hot or pressed only the
        // sunken frame remains, over the plain background.
        if (!bSelected && !bPressed)
            FillCheckerboard(pDC, rc);
        DrawSunkenFrame(pDC, rc);
        return;
    }
    // Pressed value 1 sinks the control only while it is also selected; without selection it falls
    // to the raised branch. DrawControlImage makes the same distinction, so frame and icon move
    // together.
    if (bPopuped || bPressed == 2 || bPressed == 3 || (bSelected && bPressed))
        DrawSunkenFrame(pDC, rc);
    else if (bSelected || bPressed)
        DrawRaisedFrame(pDC, rc);
}

COLORREF CXTPCommandBarsOffice2000Theme::GetRectangleTextColor(BOOL bSelected, BOOL /*bPressed*/, BOOL bEnabled,
                                                               BOOL bChecked, BOOL /*bPopuped*/, int nBarType,
                                                               int nBarPosition)
{
    // This test comes before the popup one, so a disabled item keeps grey text even on a
    // highlight.
    if (!bEnabled)
        return GetColor(COLOR_GRAYTEXT);
    // A checked item keeps the menu colour when selected, because DrawRectangle gives checked
    // popup items no highlight for light text to stand on.
    if (nBarType == CXTPCommandBar::xtpBarTypePopup)
        return GetColor(bSelected && !bChecked ? COLOR_HIGHLIGHTTEXT : m_nMenuTextColor);
    return GetColor(nBarPosition == CXTPCommandBar::xtpBarPopup ? m_nMenuTextColor : COLOR_BTNTEXT);
}

// ---- bar backgrounds ---------------------------------------------------------------

void CXTPCommandBarsOffice2000Theme::FillBarBackground(CDC* pDC, CXTPCommandBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr)
        return;
    CRect rc = CXTPClientRect(pBar);
    if (rc.IsRectEmpty())
        return;
    pDC->FillSolidRect(&rc, GetColor(COLOR_BTNFACE));
    const int nPosition = pBar->GetPosition();
    // Floating and popup bars get a two-pixel edge: an outer frame, then a raised one a pixel
    // further in. The outer frame's light side uses the face colour, so only its dark side shows
    // against the fill.
    if (nPosition == CXTPCommandBar::xtpBarFloating || nPosition == CXTPCommandBar::xtpBarPopup) {
        Draw3dRect(pDC, rc, COLOR_BTNFACE, COLOR_3DDKSHADOW);
        rc.DeflateRect(1, 1);
        DrawRaisedFrame(pDC, rc);
        return;
    }
    if (!IsFlatBar(pBar))
        DrawRaisedFrame(pDC, rc);
}

void CXTPCommandBarsOffice2000Theme::GetPopupExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bBeside)
{
    // A null control yields a null parent, and the test below then returns before pControl is
    // dereferenced.
    CXTPCommandBar* pParent = pControl != nullptr ? pControl->GetParent() : nullptr;
    if (pParent == nullptr || pControl->GetType() == CXTPControl::xtpControlComboBox)
        return;
    // The change is one device pixel, unscaled. In a popup parent, a control spanning 10 to 60
    // becomes 11 to 59; on other bars the rectangle grows instead, vertically for a popup beside
    // the control and horizontally for one below.
    if (IsPopupType(pParent))
        rc.DeflateRect(1, 0);
    else if (bBeside)
        rc.InflateRect(0, 1);
    else
        rc.InflateRect(1, 0);
}

CRect CXTPCommandBarsOffice2000Theme::GetScaledDefaultMargins(CXTPCommandBar* pBar)
{
    if (IsPopupType(pBar))
        return CRect(ScaleX(3), ScaleY(3), ScaleX(3), ScaleY(3));
    return CXTPPaintManager::GetScaledDefaultMargins(pBar);
}

CSize CXTPCommandBarsOffice2000Theme::GetIconColumnCellSize(CXTPCommandBar* pBar)
{
    const CSize szIcon = pBar != nullptr ? pBar->GetIconSize() : CSize(16, 16);
    const int nText = GetRowHeight();
    // Text height is the lower limit in both directions. At 100% scale with a row height of 22, a
    // 16-pixel icon gives max(22, 20) = 22 and a 24-pixel icon gives max(22, 28) = 28.
    return CSize(std::max(nText, static_cast<int>(szIcon.cx) + ScaleX(4)),
                 std::max(nText, static_cast<int>(szIcon.cy) + ScaleY(4)));
}

// ---- grippers and separators -------------------------------------------------------

CSize CXTPCommandBarsOffice2000Theme::DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    return DrawDockedGripper(pDC, pBar, bDraw, 1);
}

CSize CXTPCommandBarsOffice2000Theme::DrawDockedGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw, int nBars)
{
    if (pBar == nullptr)
        return CSize(0, 0);
    // Tested before the position, so a dialog bar gets the caption gripper even while it floats.
    if (IsDialogBar(pBar))
        return DrawCaptionGripper(pDC, pBar, bDraw);
    const BOOL bPaint = bDraw && pDC != nullptr;
    const CRect rcClient = CXTPClientRect(pBar);
    switch (pBar->GetPosition()) {
    case CXTPCommandBar::xtpBarFloating:
        // Without a device context the caption is measured on the bar's own.
        return pDC != nullptr ? DrawFloatingCaption(pDC, pBar, bDraw) : MeasureFloatingCaption(pBar);
    case CXTPCommandBar::xtpBarLeft:
    case CXTPCommandBar::xtpBarRight:
        if (bPaint)
            for (int i = 0; i < nBars; i++)
                DrawRaisedFrame(pDC,
                                CRect(ScaleX(3), ScaleY(3 + 4 * i), rcClient.right - ScaleX(3), ScaleY(6 + 4 * i)));
        // The length is returned whether or not anything was painted. At 100% scale the first bar
        // covers 3 to 6 and the second 7 to 10, so 10 just holds two bars, while 8 leaves two
        // pixels after a single one.
        return CSize(0, ScaleY(nBars == 1 ? 8 : 10));
    case CXTPCommandBar::xtpBarTop:
    case CXTPCommandBar::xtpBarBottom:
        if (bPaint)
            for (int i = 0; i < nBars; i++)
                DrawRaisedFrame(pDC,
                                CRect(ScaleX(3 + 4 * i), ScaleY(3), ScaleX(6 + 4 * i), rcClient.bottom - ScaleY(3)));
        return CSize(ScaleX(nBars == 1 ? 6 : 10), 0);
    default:
        return CSize(0, 0);
    }
}

CSize CXTPCommandBarsOffice2000Theme::DrawCaptionGripper(CDC* pDC, CXTPCommandBar* /*pBar*/, BOOL bDraw)
{
    // With a row height of 22 at 100% scale this is 6 by max(22, 26) = 26, and the bar below is
    // drawn down to that same height.
    const CSize sz(ScaleX(6), std::max(ScaleY(22), GetRowHeight() + ScaleY(4)));
    if (bDraw && pDC != nullptr)
        DrawRaisedFrame(pDC, CRect(ScaleX(3), ScaleY(3), ScaleX(6), sz.cy));
    return sz;
}

CSize CXTPCommandBarsOffice2000Theme::DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl,
                                                              BOOL bDraw)
{
    if (pBar == nullptr)
        return CSize(0, 0);
    const BOOL bPopup = IsPopupType(pBar);
    // Measuring needs no control and gives the space to reserve. A drawing call returns an empty
    // size, so layout has to ask with bDraw off.
    if (!bDraw || pDC == nullptr)
        return bPopup ? CSize(ScaleX(8), ScaleY(8)) : CSize(ScaleX(6), ScaleY(6));
    if (pControl == nullptr)
        return CSize(0, 0);
    const CRect rc = pControl->GetRect();
    CRect rcRow = pControl->GetRowRect();
    // Without a row rectangle the control's own bounds stand in, so the line is still placed.
    if (rcRow.IsRectEmpty())
        rcRow = rc;
    // A wrapped control begins a new row or column, so its line runs between the two rows or
    // columns instead of directly before the control.
    const BOOL bNewLine = pControl->IsWrap();
    CRect rcLine;
    if (bPopup) {
        rcLine = bNewLine
                     ? CRect(rc.left - ScaleX(5), rcRow.top + ScaleY(3), rc.left - ScaleX(3), rcRow.bottom - ScaleY(3))
                     : CRect(rc.left + ScaleX(11), rc.top - ScaleY(5), rc.right - ScaleX(11), rc.top - ScaleY(3));
    } else if (IsVerticalPosition(pBar->GetPosition())) {
        rcLine = bNewLine ? CRect(rcRow.right + ScaleX(2), rcRow.top + ScaleY(4), rcRow.right + ScaleX(4), rcRow.bottom)
                          : CRect(rcRow.left, rc.top - ScaleY(4), rcRow.right, rc.top - ScaleY(2));
    } else {
        // Example at 100% scale: a control with its left edge at 50 gets a line from 46 to 48 over
        // the height of its row.
        rcLine = bNewLine ? CRect(rcRow.left + ScaleX(4), rcRow.top - ScaleY(4), rcRow.right, rcRow.top - ScaleY(2))
                          : CRect(rc.left - ScaleX(4), rcRow.top, rc.left - ScaleX(2), rcRow.bottom);
    }
    // The rectangle is two pixels thick at 100% scale, so a sunken frame has no interior and reads
    // as an etched line. A popup item no wider than the two 11-pixel insets leaves an empty
    // rectangle and gets no line.
    if (!rcLine.IsRectEmpty())
        DrawSunkenFrame(pDC, rcLine);
    return CSize(0, 0);
}

// ---- popup bands and special buttons -----------------------------------------------

CSize CXTPCommandBarsOffice2000Theme::DrawPopupCaptionBand(CDC* pDC, CRect rc, BOOL bActive, BOOL bDraw)
{
    return DrawTearOffGripper(pDC, rc, bActive, bDraw);
}

CSize CXTPCommandBarsOffice2000Theme::DrawTearOffGripper(CDC* pDC, CRect rc, BOOL bSelected, BOOL bDraw)
{
    // The last pixel row is left unpainted, so a height of 1 would leave nothing to fill. The
    // returned height does not depend on rc.
    if (bDraw && pDC != nullptr && rc.Width() > 0 && rc.Height() > 1)
        pDC->FillSolidRect(CRect(rc.left, rc.top, rc.right, rc.bottom - 1),
                           GetColor(bSelected ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    return CSize(0, ScaleY(8));
}

void CXTPCommandBarsOffice2000Theme::DrawResizeGripper(CDC* pDC, CRect rc, int nKind)
{
    if (pDC == nullptr || rc.IsRectEmpty())
        return;
    const COLORREF clrLight = GetColor(COLOR_WINDOW);
    const COLORREF clrDot = GetColor(38);
    const int cx = ScaleX(2);
    const int cy = ScaleY(2);
    // The light square goes first, one pixel right and down, and the dark one covers all but its
    // right and bottom edges. Swapping the two fills would lose the raised look.
    auto dot = [&](int x, int y) {
        pDC->FillSolidRect(x + 1, y + 1, cx, cy, clrLight);
        pDC->FillSolidRect(x, y, cx, cy, clrDot);
    };
    // The steps between the dots are device pixels.
    if (nKind == 2) {
        const int xCentre = rc.CenterPoint().x;
        for (int dx : {-8, -4, 0, 4})
            dot(xCentre + dx, rc.top + ScaleY(3));
        return;
    }
    // Three dots form a small triangle in the corner: one at the corner, one to its left and one
    // above it.
    const int x = rc.right - ScaleX(4);
    const int y = rc.bottom - ScaleY(4);
    dot(x, y);
    dot(x - 4, y);
    dot(x, y - 4);
}

CSize CXTPCommandBarsOffice2000Theme::DrawSpecialControl(CDC* pDC, int nType, CXTPControl* pControl,
                                                         CXTPCommandBar* pBar, BOOL bDraw, LPVOID lpParam)
{
    if (bDraw && pDC != nullptr && pControl != nullptr &&
        (nType == xtpButtonHideFloating || nType == xtpButtonExpandFloating)) {
        const BOOL bDown = pControl->GetPressed() || pControl->GetSelected() ||
                           (nType == xtpButtonExpandFloating && pControl->GetPopuped());
        // The face has to be filled before the base call, which would otherwise have its button
        // painted over.
        if (bDown)
            pDC->FillSolidRect(pControl->GetRect(), GetColor(COLOR_BTNFACE));
    }
    return CXTPPaintManager::DrawSpecialControl(pDC, nType, pControl, pBar, bDraw, lpParam);
}

// ---- icons ---------------------------------------------------------------------------

void CXTPCommandBarsOffice2000Theme::DrawControlImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage,
                                                      BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                                      BOOL bPopuped, BOOL /*bToolBar*/)
{
    if (pDC == nullptr || pImage == nullptr)
        return;
    const CSize szOffset(ScaleX(1), ScaleY(1));
    auto drawDisabled = [&] {
        if (m_arrIconOptions[kKeepDisabledIcons] || pImage->IsAlpha()) {
            DrawDisabledIcon(this, pDC, pImage, pt, sz);
            return;
        }
        // Embossed: a light silhouette below right, the shadow one on top.
        pImage->DrawMono(pDC, pt + szOffset, pImage->GetIcon(), sz, GetColor(COLOR_BTNHIGHLIGHT));
        pImage->DrawMono(pDC, pt, pImage->GetIcon(), sz, GetColor(COLOR_BTNSHADOW));
    };
    auto drawPressed = [&] { pImage->DrawImage(pDC, pt + szOffset, pImage->GetPressedIcon(), sz); };
    auto drawHot = [&] { DrawHotIcon(this, pDC, pImage, pt, sz); };

    if (!bEnabled) {
        drawDisabled();
        return;
    }
    // Check value 2 on an enabled control gets a dimmed icon: alpha icons take the disabled path,
    // others a shadow-coloured silhouette. While pressed it is drawn like any other checked icon.
    if (bChecked == 2 && !bPressed) {
        if (pImage->IsAlpha())
            drawDisabled();
        else
            pImage->DrawMono(pDC, pt, pImage->GetCheckedIcon(), sz, GetColor(COLOR_BTNSHADOW));
        return;
    }
    // Reached before selection and pressing are looked at, so an open or checked control's icon is
    // never shifted. If it is both, the checked icon wins.
    if (bPopuped || bChecked) {
        pImage->DrawImage(pDC, pt, bPopuped && !bChecked ? pImage->GetIcon() : pImage->GetCheckedIcon(), sz);
        return;
    }
    if (bSelected) {
        if (bPressed)
            drawPressed();
        else
            drawHot();
        return;
    }
    if (bPressed == 1)
        drawHot();
    else if (bPressed == 2 || bPressed == 3)
        drawPressed();
    else if (!bPressed)
        pImage->DrawImage(pDC, pt, m_arrIconOptions[kFadedIcons] ? pImage->GetFadedIcon() : pImage->GetIcon(), sz);
}

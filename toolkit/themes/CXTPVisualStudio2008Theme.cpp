// The Visual Studio 2008 theme: hot popup items, the icon column edge,
// popup separators and margins, and the colours of each scheme.
#include "toolkit/themes/CXTPVisualStudio2008Theme.h"

#include <iterator>

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPStatusBarPaintManager.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPShadowManager.h"
#include "toolkit/themes/DAVThemeHelpers.h"

IMPLEMENT_DYNAMIC(CXTPVisualStudio2008Theme, CXTPVisualStudio2005Theme)

using namespace DAVThemeHelpers;

namespace {

// An item of a popup menu (a popup bar at the popup position).
BOOL IsPopupItem(int nBarType, int nBarPosition)
{
    return nBarType == CXTPCommandBar::xtpBarTypePopup && nBarPosition == CXTPCommandBar::xtpBarPopup;
}

// Both type and position must match. A popup bar that floats fails the test and gets the inherited
// margins and separators.
BOOL IsPopupMenu(CXTPCommandBar* pBar)
{
    return IsPopupType(pBar) && pBar->GetPosition() == CXTPCommandBar::xtpBarPopup;
}

} // namespace

CXTPVisualStudio2008Theme::CXTPVisualStudio2008Theme()
{
    // Scaled once, at construction. The popup separators add this padding to the gripper width to
    // find where their line starts.
    m_nPopupBarTextPadding = ScaleX(10);
    // Popups cast shadows even when the system's menu shadows are off.
    if (m_pShadowManager != nullptr)
        m_pShadowManager->SetFlags(CXTPShadowManager::xtpShadowAlwaysShow);
}

int CXTPVisualStudio2008Theme::GetThemeFamily()
{
    return 7;
}

// Draws the four straight edges first, each stopping three pixels short of the corners, and then
// softens the corners by blending. The background must already be painted, because the blend reads
// it back. For a rectangle of 20 by 20 at the origin the top edge runs from x 3 to 16.
void CXTPVisualStudio2008Theme::DrawRoundedFrame(CDC* pDC, const CRect& rc, COLORREF clr)
{
    // Two corners of three pixels need at least six. From that size on, the mirrored corner pixels
    // never meet, so none is blended twice.
    if (pDC == nullptr || rc.Width() < 6 || rc.Height() < 6)
        return;
    pDC->FillSolidRect(rc.left + 3, rc.top, rc.Width() - 6, 1, clr);
    pDC->FillSolidRect(rc.left + 3, rc.bottom - 1, rc.Width() - 6, 1, clr);
    pDC->FillSolidRect(rc.left, rc.top + 3, 1, rc.Height() - 6, clr);
    pDC->FillSolidRect(rc.right - 1, rc.top + 3, 1, rc.Height() - 6, clr);

    // Per corner: the inner pixel solid, its two edge neighbours faint and
    // the next ones half way, drawn over the pixels already there.
    struct CornerPixel
    {
        int dx, dy, nAlpha;
    };
    // Offsets are counted inwards from the corner, and the third number is the weight of the frame
    // colour out of 255: 60 is about 24 per cent and 120 about 47.
    constexpr CornerPixel kCorner[] = {{1, 1, 255}, {1, 0, 60}, {0, 1, 60}, {2, 0, 120}, {0, 2, 120}};
    auto blend = [pDC, clr](int x, int y, int nAlpha) {
        const COLORREF clrOld = pDC->GetPixel(x, y);
        // A pixel that can't be read has no colour to blend with and is left alone.
        if (clrOld != CLR_INVALID)
            pDC->SetPixelV(x, y, CXTPDrawHelpers::BlendColors(clr, clrOld, nAlpha / 255.0));
    };
    // Each entry is mirrored into all four corners. With the same 20 by 20 rectangle, the entry 2,
    // 0 touches x 2 and 17 on rows 0 and 19.
    for (const CornerPixel& p : kCorner) {
        blend(rc.left + p.dx, rc.top + p.dy, p.nAlpha);
        blend(rc.right - 1 - p.dx, rc.top + p.dy, p.nAlpha);
        blend(rc.left + p.dx, rc.bottom - 1 - p.dy, p.nAlpha);
        blend(rc.right - 1 - p.dx, rc.bottom - 1 - p.dy, p.nAlpha);
    }
}

// ---- metrics -----------------------------------------------------------------------

void CXTPVisualStudio2008Theme::RefreshMetrics()
{
    // The 2005 refresh runs first and everything below is laid over it. It has no scheme colours
    // for Royale and Aero, so under those two the values set here go on top of its general ones.
    CXTPVisualStudio2005Theme::RefreshMetrics();

    using CM = CXTPColorManager;
    const COLORREF clrFace = GetColor(COLOR_BTNFACE);
    // These system colours are the fallback for schemes not listed in the switch; the cases below
    // replace them.
    m_clrMenuGripper.SetStandardValue(CM::MixColors(clrFace, GetColor(COLOR_WINDOW), 40), clrFace);
    m_grcPopupHot.SetStandardValue(GetColor(COLOR_HIGHLIGHT));
    m_clrPopupHotFrame.SetStandardValue(GetColor(COLOR_HIGHLIGHT));
    m_clrPopupHotText.SetStandardValue(GetColor(COLOR_HIGHLIGHTTEXT));

    switch (DAVGetColorManager()->GetCurrentSystemTheme()) {
    case CM::xtpSystemThemeBlue:
    case CM::xtpSystemThemeRoyale:
        m_clrPopupHotFrame.SetStandardValue(RGB(152, 181, 226));
        m_grcPopupHot.SetStandardValue(RGB(239, 243, 250), RGB(193, 210, 238));
        m_clrPopupHotText.SetStandardValue(RGB(0, 0, 0));
        m_clrMenuGripper.SetStandardValue(RGB(241, 241, 241));
        m_clrMenuExpandedGripper.SetStandardValue(RGB(215, 227, 234));
        m_arrColors[56].SetStandardValue(RGB(221, 231, 238));
        break;
    case CM::xtpSystemThemeOlive:
        m_clrPopupHotFrame.SetStandardValue(RGB(147, 160, 112));
        m_grcPopupHot.SetStandardValue(RGB(239, 242, 227), RGB(194, 207, 158));
        m_clrPopupHotText.SetStandardValue(RGB(0, 0, 0));
        m_clrMenuGripper.SetStandardValue(RGB(247, 246, 239), RGB(233, 230, 214));
        break;
    case CM::xtpSystemThemeSilver:
        m_clrPopupHotFrame.SetStandardValue(RGB(255, 192, 111));
        m_grcPopupHot.SetStandardValue(RGB(255, 246, 204), RGB(255, 194, 115));
        m_clrPopupHotText.SetStandardValue(RGB(0, 0, 0));
        m_clrMenuGripper.SetStandardValue(RGB(232, 233, 242), RGB(193, 193, 211));
        m_arrColors[39].SetStandardValue(RGB(110, 109, 143));
        m_clrPopupControl.SetStandardValue(RGB(232, 233, 241), RGB(192, 191, 209));
        break;
    case CM::xtpSystemThemeAero:
        m_clrPopupHotFrame.SetStandardValue(RGB(150, 217, 249));
        m_grcPopupHot.SetStandardValue(RGB(241, 248, 251), RGB(186, 228, 246));
        m_clrPopupHotText.SetStandardValue(RGB(0, 0, 0));
        m_clrMenuGripper.SetStandardValue(RGB(244, 247, 252), RGB(212, 216, 230));
        // The other cases only adjust popups and a few entries, since the bars are coloured by the
        // base classes. Aero needs a full set of its own, for bars, docks and buttons too.
        ApplyAeroColors();
        break;
    default:
        break;
    }
}

void CXTPVisualStudio2008Theme::ApplyAeroColors()
{
    // Colour 39 is set again by the table further down, and the later value wins. Both are equal
    // now, so a change has to be made in both places.
    m_arrColors[39].SetStandardValue(RGB(160, 160, 180));
    m_clrDockBar.SetStandardValue(RGB(233, 236, 250), RGB(244, 247, 252));
    m_clrToolbarShadow.SetStandardValue(RGB(181, 190, 206));
    m_clrCommandBar.SetStandardValue(RGB(250, 250, 253), RGB(196, 203, 219), 0.75f);
    m_clrFloatingCaption.SetStandardValue(RGB(128, 128, 128));
    m_clrPopupControl.SetStandardValue(RGB(255, 255, 255), RGB(118, 184, 219));
    m_clrToolbarExpand.SetStandardValue(RGB(195, 202, 218), RGB(233, 236, 250), 0.75f);
    // The status bar painter and the shadow manager may each be absent, hence the two checks. The
    // bar's background is set as a custom value, unlike the standard values around it.
    if (auto* pStatusBar = GetStatusBarPainter())
        pStatusBar->m_clrBackground.SetCustomValue(RGB(160, 160, 180));
    if (m_pShadowManager != nullptr)
        m_pShadowManager->SetShadowColor(RGB(0, 0, 0));
    m_grcDisabledIcon.SetStandardValue(RGB(244, 247, 252), RGB(113, 124, 152));
    m_arrColors[53].SetStandardValue(RGB(240, 240, 240));

    // Matched by position with clrValues, thirteen entries each: the sixth pair gives colour 31
    // the light blue 182, 228, 247. The count comes from nIndices, so both arrays must grow
    // together.
    const int nIndices[] = {38, 39, 40, 41, 43, 31, 32, 50, 37, 33, 36, 30, 47};
    const COLORREF clrValues[] = {RGB(160, 160, 180), RGB(160, 160, 180), RGB(128, 128, 128), RGB(240, 240, 240),
                                  RGB(160, 160, 160), RGB(182, 228, 247), RGB(41, 153, 255),  RGB(41, 153, 255),
                                  RGB(48, 127, 177),  RGB(206, 237, 250), RGB(206, 237, 250), RGB(233, 236, 250),
                                  RGB(0, 0, 0)};
    SetColors(static_cast<int>(std::size(nIndices)), nIndices, clrValues);

    m_grcChecked.SetStandardValue(RGB(237, 248, 253), RGB(129, 192, 224));
    m_grcPressed.SetStandardValue(RGB(228, 245, 252), RGB(124, 177, 204));
    m_grcHot.SetStandardValue(RGB(237, 248, 253), RGB(129, 192, 224));
    // With this flag on, DrawMenuBarHotItem fills a hot item with the m_grcHot gradient set above
    // instead of the flat colour 31.
    m_bLunaTheme = TRUE;
}

CRect CXTPVisualStudio2008Theme::GetScaledDefaultMargins(CXTPCommandBar* pBar)
{
    if (IsPopupMenu(pBar))
        return CRect(ScaleX(4), ScaleY(3), ScaleX(4), ScaleY(3));
    return CXTPVisualStudio2005Theme::GetScaledDefaultMargins(pBar);
}

void CXTPVisualStudio2008Theme::GetPopupExcludeRect(CRect& rc, CXTPControl* pControl, BOOL /*bBeside*/)
{
    // Only for a control that itself sits on a popup: the rectangle grows by one pixel on the left
    // and right, so 10 to 110 becomes 9 to 111. The pixel isn't scaled, and the height stays.
    if (pControl != nullptr && IsPopupType(pControl->GetParent()))
        rc.InflateRect(1, 0);
}

// ---- drawing -----------------------------------------------------------------------

COLORREF CXTPVisualStudio2008Theme::GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                                          BOOL bPopuped, int nBarType, int nBarPosition)
{
    // The hot text colour needs an enabled item, although DrawRectangle highlights disabled ones
    // too. All other cases go straight to the Office XP version, past the classes in between.
    if (IsPopupItem(nBarType, nBarPosition) && bSelected && bEnabled && !bPressed)
        return m_clrPopupHotText;
    return CXTPCommandBarsOfficeXPTheme::GetRectangleTextColor(bSelected, bPressed, bEnabled, bChecked, bPopuped,
                                                               nBarType, nBarPosition);
}

void CXTPVisualStudio2008Theme::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                              BOOL bChecked, BOOL bPopuped, int nBarType, int nBarPosition)
{
    if (pDC == nullptr || rc.IsRectEmpty())
        return;
    // Disabled items under the mouse are highlighted too.
    if (IsPopupItem(nBarType, nBarPosition) && bSelected && !bChecked && !bPressed) {
        // The fill leaves out the outermost pixels, which belong to the frame. It must be drawn
        // before the frame, whose corners are blended with what lies under them.
        DAVGetDrawHelpers()->FillColorGradient(pDC, CRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1),
                                               m_grcPopupHot, FALSE);
        DrawRoundedFrame(pDC, rc, m_clrPopupHotFrame);
        return;
    }
    // Has to be tested before the next case. A menu-bar item that is both hot and open is drawn
    // here, with bPopuped choosing its fill; the next case then gets open menu-bar items that
    // aren't selected, as well as open items of normal bars.
    if (nBarType == CXTPCommandBar::xtpBarTypeMenuBar && bSelected && bEnabled && !bChecked && !bPressed) {
        DrawMenuBarHotItem(pDC, rc, bPopuped);
        return;
    }
    if ((nBarType == CXTPCommandBar::xtpBarTypeMenuBar || nBarType == CXTPCommandBar::xtpBarTypeNormal) && bPopuped &&
        bEnabled) {
        DrawGradientRectangle(pDC, rc, 32, FALSE, m_clrPopupControl);
        return;
    }
    CXTPVisualStudio2005Theme::DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped, nBarType,
                                             nBarPosition);
}

// A hot menu-bar item: a light outer edge, a frame with softened corners
// and the fill inside it.
void CXTPVisualStudio2008Theme::DrawMenuBarHotItem(CDC* pDC, const CRect& rc, BOOL bPopuped)
{
    const COLORREF clrWindow = GetColor(COLOR_WINDOW);
    // The four strips each stop one pixel short, so the corner pixels of rc keep the background
    // and the outline looks rounded.
    pDC->FillSolidRect(rc.left + 1, rc.top, rc.Width() - 2, 1, clrWindow);
    pDC->FillSolidRect(rc.left + 1, rc.bottom - 1, rc.Width() - 2, 1, clrWindow);
    pDC->FillSolidRect(rc.left, rc.top + 1, 1, rc.Height() - 2, clrWindow);
    pDC->FillSolidRect(rc.right - 1, rc.top + 1, 1, rc.Height() - 2, clrWindow);

    CRect rcFrame = rc;
    // Each layer lies one pixel inside the last. For an item of 30 by 20 at the origin, the frame
    // spans 1 to 29 by 1 to 19 and the fill 2 to 28 by 2 to 18. An item too small for a layer ends
    // with the one before it.
    rcFrame.DeflateRect(1, 1);
    if (rcFrame.IsRectEmpty())
        return;
    const COLORREF clrFrame = GetColor(32);
    RectangleRGB(pDC, rcFrame, clrFrame, static_cast<COLORREF>(-1));
    // The corner pixels are set after the frame, since they replace its own corners with a mix of
    // frame and edge colour.
    const COLORREF clrCorner = CXTPColorManager::MixColors(clrFrame, clrWindow, 50);
    pDC->SetPixelV(rcFrame.left, rcFrame.top, clrCorner);
    pDC->SetPixelV(rcFrame.right - 1, rcFrame.top, clrCorner);
    pDC->SetPixelV(rcFrame.left, rcFrame.bottom - 1, clrCorner);
    pDC->SetPixelV(rcFrame.right - 1, rcFrame.bottom - 1, clrCorner);

    CRect rcFill = rcFrame;
    rcFill.DeflateRect(1, 1);
    if (rcFill.IsRectEmpty())
        return;
    // An open item takes the popup colour whatever the scheme; only then does the theme flag
    // decide between gradient and flat fill.
    if (bPopuped)
        DAVGetDrawHelpers()->FillColorGradient(pDC, rcFill, m_clrPopupControl, FALSE);
    else if (m_bLunaTheme)
        DAVGetDrawHelpers()->FillColorGradient(pDC, rcFill, m_grcHot, FALSE);
    else
        pDC->FillSolidRect(&rcFill, GetColor(31));
}

void CXTPVisualStudio2008Theme::FillPopupJoint(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded)
{
    if (pDC == nullptr || cx <= 0 || cy <= 0)
        return;
    DAVGetDrawHelpers()->FillColorGradient(pDC, CRect(x, y, x + cx, y + cy),
                                           bExpanded ? m_clrMenuExpandedGripper : m_clrMenuGripper, TRUE);
    // The dark and light edge lines lie just past the strip, so the joint covers cx + 2 pixels:
    // with x 0 and cx 24 they are at 24 and 25.
    pDC->FillSolidRect(x + cx, y, 1, cy, GetColor(39));
    pDC->FillSolidRect(x + cx + 1, y, 1, cy, GetColor(COLOR_BTNHIGHLIGHT));
}

CSize CXTPVisualStudio2008Theme::DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl,
                                                         BOOL bDraw)
{
    // Measuring is left to the base class even for popup menus, so the room for a separator is
    // decided there. The drawing below only returns a zero size.
    if (!bDraw || pDC == nullptr || !IsPopupMenu(pBar))
        return CXTPVisualStudio2005Theme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
    if (pControl == nullptr)
        return CSize(0, 0);
    const CRect rc = pControl->GetRect();
    CRect rcRow = pControl->GetRowRect();
    // A control without a row rectangle uses its own, so that the vertical line still gets a
    // length.
    if (rcRow.IsRectEmpty())
        rcRow = rc;
    if (pControl->IsWrap()) {
        const int x = rc.left - ScaleX(2);
        VerticalLine(pDC, x, rcRow.top - 1, rcRow.bottom + 1, 39);
        VerticalLine(pDC, x + 1, rcRow.top - 1, rcRow.bottom + 1, COLOR_BTNHIGHLIGHT);
    } else {
        const int y = rc.top - ScaleY(2);
        // The line starts at the text, not at the edge of the menu. With the control at 2, a
        // gripper of 24 and a padding of 10, x0 is 35. At 100% scaling the dark line is two pixels
        // above the control and the light one directly above it.
        const int x0 = rc.left + GetPopupBarGripperWidth(pBar) + m_nPopupBarTextPadding - 1;
        HorizontalLine(pDC, x0, y, rc.right + 1, 39);
        HorizontalLine(pDC, x0, y + 1, rc.right + 1, COLOR_BTNHIGHLIGHT);
    }
    return CSize(0, 0);
}

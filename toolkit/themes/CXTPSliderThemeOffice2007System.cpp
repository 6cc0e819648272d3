/*
 * Draws a slider with GDI calls alone, in the system's face, shadow and highlight colours, without
 * images. The paint works out the hot and pressed parts itself from the scroll base's hit and
 * tracking data, then draws the groove, the ticks over it, the two round buttons and last the
 * knob. Raised parts have a highlight line inside their shadow outline; leaving it out is what
 * makes a part look pressed.
 */
#include "toolkit/themes/CXTPSliderThemeOffice2007System.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPScrollBase.h"
#include "toolkit/themes/CXTPSliderTicks.h"

namespace {

int ScaleX(int n)
{
    return DAVGetDpiHelper()->ScaleX(n);
}

int ScaleY(int n)
{
    return DAVGetDpiHelper()->ScaleY(n);
}

COLORREF FaceColor()
{
    return DAVGetColorManager()->GetColor(COLOR_BTNFACE);
}

COLORREF ShadowColor()
{
    return DAVGetColorManager()->GetColor(COLOR_BTNSHADOW);
}

COLORREF HighlightColor()
{
    return DAVGetColorManager()->GetColor(COLOR_BTNHIGHLIGHT);
}

// The outline of a polygon in one colour.
void Outline(CDC* pDC, const POINT* pPoints, int nCount, COLORREF clr)
{
    // The old pen goes back into the DC before the new one is deleted, as GDI objects must not be
    // deleted while selected.
    HPEN hPen = ::CreatePen(PS_SOLID, 1, clr);
    HGDIOBJ hOldPen = ::SelectObject(pDC->m_hDC, hPen);
    ::Polyline(pDC->m_hDC, pPoints, nCount);
    ::SelectObject(pDC->m_hDC, hOldPen);
    ::DeleteObject(hPen);
}

void FillPolygon(CDC* pDC, const POINT* pPoints, int nCount, COLORREF clr)
{
    // Polygon draws its border with the selected pen, so a pen of the fill colour keeps a foreign
    // edge out.
    HPEN hPen = ::CreatePen(PS_SOLID, 1, clr);
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    HGDIOBJ hOldPen = ::SelectObject(pDC->m_hDC, hPen);
    HGDIOBJ hOldBrush = ::SelectObject(pDC->m_hDC, hBrush);
    ::Polygon(pDC->m_hDC, pPoints, nCount);
    ::SelectObject(pDC->m_hDC, hOldBrush);
    ::SelectObject(pDC->m_hDC, hOldPen);
    ::DeleteObject(hBrush);
    ::DeleteObject(hPen);
}

// The knob: a box 8 x 13 whose bottom runs to a point 4 deep, closed.
void KnobOutline(const CRect& rc, int nTip, POINT* pPoints)
{
    // Edges are reduced by 1 because a rectangle excludes its right and bottom, while the lines
    // run through the points themselves. For a box 8 x 13 at 0,0 with a tip of 4 the points are
    // (0,0), (7,0), (7,8), (4,12), (0,8) and again (0,0), since Polyline does not close a figure.
    const int cx = (rc.left + rc.right) / 2;
    pPoints[0] = {rc.left, rc.top};
    pPoints[1] = {rc.right - 1, rc.top};
    pPoints[2] = {rc.right - 1, rc.bottom - 1 - nTip};
    pPoints[3] = {cx, rc.bottom - 1};
    pPoints[4] = {rc.left, rc.bottom - 1 - nTip};
    pPoints[5] = {rc.left, rc.top};
}

} // namespace

void CXTPSliderThemeOffice2007System::DrawTickMark(CDC* pDC, int x0, int y0)
{
    // Unscaled, the shadow covers rows 0 to 3 and 5 to 6. The gap at row 4 falls on the groove's
    // highlight line and lets it show through.
    pDC->FillSolidRect(x0, y0, ScaleX(1), ScaleY(4), ShadowColor());
    pDC->FillSolidRect(x0, y0 + ScaleY(5), ScaleX(1), ScaleY(2), ShadowColor());
    pDC->FillSolidRect(x0 + ScaleX(1), y0 + ScaleY(1), ScaleX(1), ScaleY(7), HighlightColor());
}

void CXTPSliderThemeOffice2007System::DrawButton(CDC* pDC, CRect rc, BOOL bHot, BOOL bPressed, BOOL bPlus)
{
    // The blended circle needs a square.
    const int nSide = std::min(rc.Width(), rc.Height());
    // A button of 20 x 16 becomes a 16 x 16 square moved 2 to the right.
    rc = CRect(CPoint(rc.left + (rc.Width() - nSide) / 2, rc.top + (rc.Height() - nSide) / 2), CSize(nSide, nSide));
    const COLORREF clrFill = bHot ? HighlightColor() : FaceColor();
    CXTPPaintManager::DrawBlendedCircle(pDC, rc, ShadowColor(), clrFill);
    // The missing inner ring is the only sign of a press, as the fill depends on bHot alone.
    if (!bPressed) {
        CRect rcInner = rc;
        rcInner.DeflateRect(1, 1);
        CXTPPaintManager::DrawBlendedCircle(pDC, rcInner, HighlightColor(), clrFill);
    }
    const CPoint pt = rc.CenterPoint();
    pDC->FillSolidRect(pt.x - ScaleX(4), pt.y - ScaleY(1), ScaleX(8), ScaleY(2), ShadowColor());
    if (bPlus)
        pDC->FillSolidRect(pt.x - ScaleX(1), pt.y - ScaleY(4), ScaleX(2), ScaleY(8), ShadowColor());
}

void CXTPSliderThemeOffice2007System::PaintScrollBar(CDC* pDC, CXTPScrollBase* pScroll)
{
    if (pDC == nullptr || pScroll == nullptr)
        return;
    const CXTPScrollBase::SCROLLBARPOSINFO& spi = pScroll->m_spi;
    // Unlike GetSliderState, this does not test the value range, so a slider with an empty range
    // still gets its groove and buttons.
    if (spi.fVert || spi.pxRight <= spi.pxLeft)
        return;
    const BOOL bTracking = spi.pSBTrack != nullptr;
    // The same hit code means hot when nothing is tracked and pressed during tracking, never both.
    // While tracking a part other than the thumb, it counts as pressed only as long as fHitOld is
    // set.
    const int nPressed = bTracking && (spi.pSBTrack->bTrackThumb || spi.pSBTrack->fHitOld) ? spi.ht : 0;
    const int nHot = bTracking ? 0 : spi.ht;
    const CParts parts = CalcParts(pScroll);

    // The groove: a shadow line over a highlight line, centred.
    const CRect& rcTrack = parts.rcTrack;
    const int yLine = rcTrack.top + rcTrack.Height() / 2 - ScaleY(1);
    const CRect rcLine(rcTrack.left, yLine, rcTrack.right, yLine + ScaleY(2));
    pDC->FillSolidRect(rcLine.left, rcLine.top, rcLine.Width(), ScaleY(1), ShadowColor());
    pDC->FillSolidRect(rcLine.left, rcLine.top + ScaleY(1), rcLine.Width(), ScaleY(1), HighlightColor());

    const CXTPSliderTicks* pTicks = dynamic_cast<const CXTPSliderTicks*>(pScroll->m_pAuxiliary);
    if (pTicks != nullptr && pTicks->GetCount() > 0) {
        // This guards the division below. With ticks set but an empty range no mark is drawn, not
        // even the middle one.
        if (spi.posMin < spi.posMax) {
            const int nLeft = rcTrack.left + ScaleX(6);
            const int nWidth = rcTrack.Width() - 2 * ScaleX(6);
            const int y0 = (rcLine.top + rcLine.bottom) / 2 - ScaleY(4);
            for (int i = 0; i < pTicks->GetCount(); ++i) {
                // A tick at 25 in a range of 0 to 100 on 80 pixels lies at 25 * 80 / 100 = 20 from
                // the inset left edge.
                const double x = (pTicks->GetAt(i) - spi.posMin) * nWidth / (spi.posMax - spi.posMin);
                if (x >= 0 && x <= nWidth)
                    DrawTickMark(pDC, nLeft + static_cast<int>(x) - ScaleX(1), y0);
            }
        }
    } else {
        DrawTickMark(pDC, (rcLine.left + rcLine.right - 2) / 2, (rcLine.top + rcLine.bottom - 8) / 2);
    }

    DrawButton(pDC, parts.rcArrowUp, nHot == CXTPScrollBase::xtpHitUpArrow, nPressed == CXTPScrollBase::xtpHitUpArrow,
               FALSE);
    DrawButton(pDC, parts.rcArrowDown, nHot == CXTPScrollBase::xtpHitDownArrow,
               nPressed == CXTPScrollBase::xtpHitDownArrow, TRUE);

    if (!parts.bHasThumb)
        return;
    const BOOL bKnobHot = nHot == CXTPScrollBase::xtpHitThumb;
    const BOOL bKnobPressed = nPressed == CXTPScrollBase::xtpHitThumb;
    const CRect rcBar(spi.rc);
    const int cxKnob = ScaleX(8);
    const int cyKnob = ScaleY(13);
    const CRect rcKnob(
        CPoint((parts.rcThumb.left + parts.rcThumb.right - cxKnob) / 2, (rcBar.top + rcBar.bottom - cyKnob) / 2),
        CSize(cxKnob, cyKnob));
    POINT points[6];
    KnobOutline(rcKnob, ScaleY(4), points);
    // The fill comes first because it also covers the border pixels, which the outlines then draw
    // over.
    FillPolygon(pDC, points, 6, bKnobHot ? HighlightColor() : FaceColor());
    Outline(pDC, points, 6, ShadowColor());
    if (!bKnobPressed) {
        CRect rcInner = rcKnob;
        rcInner.DeflateRect(ScaleX(1), ScaleY(1));
        // The tip is shortened along with the box, so both outlines turn inwards on the same row:
        // unscaled, 13 - 1 - 4 = 8 outside and 12 - 1 - 3 = 8 inside.
        KnobOutline(rcInner, ScaleY(4) - ScaleY(1), points);
        Outline(pDC, points, 6, HighlightColor());
    }
}

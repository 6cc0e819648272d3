/*
 * Draws markup shapes, images, icons and text on a GDI+ graphics through the flat API held in a
 * binding object. Shape methods clamp their coordinates, turn the markup brush or stroke into a
 * short-lived GDI+ brush or pen, draw with it and delete it again. The font, text brush, string
 * format and quality values live in members and last from call to call. GDI work borrows the
 * graphics' DC through GetDC, and GDI+ refuses other calls on that graphics until ReleaseDC gives
 * it back. DedicatedDC offers an off-screen bitmap for GDI drawing, which reaches the device's
 * graphics on Commit.
 */
#include "toolkit/markup/CXTPMarkupGdiPlusDeviceContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <vector>

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/markup/CXTPMarkupColor.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDoubleCollection.h"
#include "toolkit/markup/CXTPMarkupFont.h"
#include "toolkit/markup/CXTPMarkupGdiPlusImage.h"
#include "toolkit/markup/CXTPMarkupGdiPlusTransformationMatrix.h"
#include "toolkit/markup/CXTPMarkupGradientStop.h"
#include "toolkit/markup/CXTPMarkupGradientStops.h"
#include "toolkit/markup/CXTPMarkupLinearGradientBrush.h"
#include "toolkit/markup/CXTPMarkupPathData.h"
#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"
#include "toolkit/markup/CXTPMarkupThickness.h"

namespace {

using GpPoint = CXTPMarkupGdiPlus::GpPoint;
using GpPointF = CXTPMarkupGdiPlus::GpPointF;

// GDI+ values the device passes.
enum {
    // Pens are created in world units, so their width scales with the world transform; the pixel
    // unit serves the page unit and image source rectangles.
    kUnitWorld = 0,
    kUnitPixel = 2,
    kCombineReplace = 0,
    kCombineIntersect = 1,
    kFillAlternate = 0,
    // Where a shape reaches past the gradient's axis, the gradient is repeated mirrored, so no
    // hard seam shows at its ends.
    kWrapTileFlipXY = 3,
    kRotateNoneFlipY = 6,
    kLockWrite = 2,
    kImageFlagsHasAlpha = 2,
    kImageFlagsHasTranslucent = 4,
    kStringFormatFlags = 0x7804,
};

// The reinterpret_casts of point arrays in Polyline, Polygon and DrawPath depend on these matching
// sizes.
static_assert(sizeof(POINT) == sizeof(GpPoint), "GDI and GDI+ integer points share their layout");
static_assert(sizeof(MARKUP_POINTF) == sizeof(GpPointF), "path points are GDI+ float points");

// Reads pPoints[0] before looking at nCount, so the caller must pass at least one point. Right and
// bottom are the largest coordinates themselves, not one past them: (0,0) and (10,5) give
// {0,0,10,5}, and a vertical line gives zero width.
RECT PointBounds(const POINT* pPoints, int nCount)
{
    RECT rc = {pPoints[0].x, pPoints[0].y, pPoints[0].x, pPoints[0].y};
    for (int i = 1; i < nCount; ++i) {
        rc.left = std::min(rc.left, pPoints[i].x);
        rc.top = std::min(rc.top, pPoints[i].y);
        rc.right = std::max(rc.right, pPoints[i].x);
        rc.bottom = std::max(rc.bottom, pPoints[i].y);
    }
    return rc;
}

// Coordinates and pen widths far beyond any screen take GDI+ minutes or
// gigabytes; markup geometry is kept within these.
constexpr int kMaxCoordinate = 1 << 16;
constexpr float kMaxPenWidth = 4096.0f;

// With the limit at 65536, 100000 becomes 65536 and -70000 becomes -65536. Two clamped edges
// differ by at most 131072, so later width and height subtractions cannot overflow an int.
int Bounded(int v)
{
    return std::clamp(v, -kMaxCoordinate, kMaxCoordinate);
}
// NaN has to be caught first: its comparisons are all false, so std::clamp would hand it back
// unchanged. Infinities simply become the limit.
float Bounded(float v)
{
    const float limit = static_cast<float>(kMaxCoordinate);
    return std::isnan(v) ? 0.0f : std::clamp(v, -limit, limit);
}
// The casts pick the int overload, since a LONG converts equally well to int and to float and the
// call would be ambiguous. Edges are clamped one by one, so a rectangle from 70000 to 80000
// collapses to zero width at 65536.
RECT Bounded(const RECT& rc)
{
    return RECT{Bounded(static_cast<int>(rc.left)), Bounded(static_cast<int>(rc.top)),
                Bounded(static_cast<int>(rc.right)), Bounded(static_cast<int>(rc.bottom))};
}
// Works on a copy, leaving the caller's array untouched. The vector must stay alive as long as a
// pointer to its data is in use.
std::vector<POINT> Bounded(const POINT* pPoints, int nCount)
{
    std::vector<POINT> points(pPoints, pPoints + nCount);
    for (POINT& pt : points)
        pt = POINT{Bounded(static_cast<int>(pt.x)), Bounded(static_cast<int>(pt.y))};
    return points;
}

// A gradient stop with its place in the collection, kept because std::sort does not preserve the
// order of equal offsets.
struct SortedStop
{
    DWORD argb;
    double dOffset;
    int nIndex;
};

} // namespace

// pBinding is used at once and must not be null. SetQuality has to come before ApplyQuality,
// because the first only fills the members that the second sends to GDI+.
CXTPMarkupGdiPlusDeviceContext::CXTPMarkupGdiPlusDeviceContext(CXTPMarkupGdiPlus* pBinding, GpGraphics* pGraphics,
                                                               BOOL bGraphicsNotOwned)
    : CXTPMarkupDeviceContext(nullptr, nullptr), m_pBinding(pBinding), m_bGraphicsNotOwned(bGraphicsNotOwned),
      m_pGraphics(pGraphics)
{
    SetQuality(0, FALSE);
    ApplyQuality();
    GpStringFormat* pGeneric = nullptr;
    // The generic typographic format is shared inside GDI+, so the flags are set on a private
    // clone, which the destructor deletes. If either step fails the format stays null, and GDI+
    // then lays text out with its defaults.
    if (m_pBinding->GdipStringFormatGetGenericTypographic(&pGeneric) == CXTPMarkupGdiPlus::statusOk &&
        m_pBinding->GdipCloneStringFormat(pGeneric, &m_pStringFormat) == CXTPMarkupGdiPlus::statusOk)
        m_pBinding->GdipSetStringFormatFlags(m_pStringFormat, kStringFormatFlags);
    else
        m_pStringFormat = nullptr;
}

// The binding must outlive the device, as these deletions go through it. The graphics goes last,
// and only when the constructor was told that the device owns it.
CXTPMarkupGdiPlusDeviceContext::~CXTPMarkupGdiPlusDeviceContext()
{
    if (m_pFont != nullptr)
        m_pBinding->GdipDeleteFont(m_pFont);
    if (m_pTextBrush != nullptr)
        m_pBinding->GdipDeleteBrush(m_pTextBrush);
    if (m_pStringFormat != nullptr)
        m_pBinding->GdipDeleteStringFormat(m_pStringFormat);
    if (m_pGraphics != nullptr && !m_bGraphicsNotOwned)
        m_pBinding->GdipDeleteGraphics(m_pGraphics);
}

// Returns null when the binding is absent or not started, or when GDI+ cannot wrap the DC. Nothing
// here keeps the graphics, so the caller must delete it or pass it to a device that owns it.
CXTPMarkupGdiPlusDeviceContext::GpGraphics* CXTPMarkupGdiPlusDeviceContext::CreateGraphicsFromDC(
    CXTPMarkupGdiPlus* pBinding, HDC hDC, HDC hAttribDC)
{
    if (pBinding == nullptr || !pBinding->IsStarted())
        return nullptr;
    GpGraphics* pGraphics = nullptr;
    const int nStatus = hDC == hAttribDC ? pBinding->GdipCreateFromHDC(hDC, &pGraphics)
                                         : pBinding->GdipCreateFromHDC2(hDC, hAttribDC, &pGraphics);
    if (nStatus != CXTPMarkupGdiPlus::statusOk)
        return nullptr;
    // With pixel as the page unit, coordinates mean device pixels on a printer too, where the GDI+
    // default unit is not the pixel.
    if (pGraphics != nullptr)
        pBinding->GdipSetPageUnit(pGraphics, kUnitPixel);
    return pGraphics;
}

// Only stores values; nothing reaches GDI+ until ApplyQuality runs. Modes outside 0 to 4 return
// FALSE and leave the members as they were.
BOOL CXTPMarkupGdiPlusDeviceContext::SetQuality(int nMode, BOOL bTextAntiAlias)
{
    struct Quality
    {
        int nSmoothing;
        int nPixelOffset;
        int nInterpolation;
        BOOL bTextHint;
    };
    // The row number is the mode. Rows 0 and 4 differ only in the last column: with bTextAntiAlias
    // set, mode 4 gives text hint 4, while mode 0 gives 0 whatever the caller asks.
    static const Quality table[] = {
        {4, 2, 7, FALSE}, {3, 3, 1, FALSE}, {1, 1, 1, FALSE}, {2, 2, 2, TRUE}, {4, 2, 7, TRUE}};
    if (nMode < 0 || nMode >= static_cast<int>(sizeof(table) / sizeof(table[0])))
        return FALSE;
    const Quality& q = table[nMode];
    m_nSmoothing = q.nSmoothing;
    m_nPixelOffsetMode = q.nPixelOffset;
    m_nInterpolation = q.nInterpolation;
    m_nTextRenderingHint = q.bTextHint && bTextAntiAlias ? 4 : 0;
    return TRUE;
}

void CXTPMarkupGdiPlusDeviceContext::ApplyQuality()
{
    m_pBinding->GdipSetSmoothingMode(m_pGraphics, m_nSmoothing);
    m_pBinding->GdipSetPixelOffsetMode(m_pGraphics, m_nPixelOffsetMode);
    m_pBinding->GdipSetInterpolationMode(m_pGraphics, m_nInterpolation);
    m_pBinding->GdipSetTextRenderingHint(m_pGraphics, m_nTextRenderingHint);
}

// Returns the mode in force before the call, even when nMode is rejected, so a caller can pass the
// result back to restore it. m_nSmoothingMode holds the table row, whereas m_nSmoothing holds the
// GDI+ value taken from that row.
int CXTPMarkupGdiPlusDeviceContext::SetSmoothingMode(int nMode, BOOL bTextAntiAlias)
{
    const int nPrevious = m_nSmoothingMode;
    if (!SetQuality(nMode, bTextAntiAlias))
        return nPrevious;
    m_nSmoothingMode = nMode;
    if (nMode != nPrevious)
        ApplyQuality();
    return nPrevious;
}

// The caller owns the returned brush and must delete it. Null means nothing to paint with: no
// brush, a kind other than solid or linear gradient, a solid brush without colour, a gradient
// without stops, or a GDI+ failure. rc is the box a gradient is stretched over; solid brushes
// ignore it.
CXTPMarkupGdiPlusDeviceContext::GpBrush* CXTPMarkupGdiPlusDeviceContext::CreateGdiPlusBrush(CXTPMarkupBrush* pBrush,
                                                                                            const RECT& rc)
{
    if (pBrush == nullptr)
        return nullptr;
    GpBrush* pResult = nullptr;
    if (pBrush->IsMarkupKindOf(CXTPMarkupSolidColorBrush::s_pMarkupType)) {
        const CXTPMarkupColor* pColor = static_cast<CXTPMarkupSolidColorBrush*>(pBrush)->GetColor();
        if (pColor == nullptr || m_pBinding->GdipCreateSolidFill(ToArgb(pColor->GetARGB()), &pResult) != 0)
            return nullptr;
        return pResult;
    }
    if (!pBrush->IsMarkupKindOf(CXTPMarkupLinearGradientBrush::s_pMarkupType))
        return nullptr;
    const auto* pGradient = static_cast<CXTPMarkupLinearGradientBrush*>(pBrush);
    const CXTPMarkupGradientStops* pStops = pGradient->GetGradientStops();
    const int nStops = pStops != nullptr ? pStops->GetCount() : 0;
    // An empty list must leave here, because front() and back() below need at least one stop.
    if (nStops == 0)
        return nullptr;
    double sx = 0, sy = 0, ex = 0, ey = 0;
    pGradient->GetStartPoint(&sx, &sy);
    pGradient->GetEndPoint(&ex, &ey);
    const float fWidth = static_cast<float>(rc.right - rc.left);
    const float fHeight = static_cast<float>(rc.bottom - rc.top);
    // Gradient points are fractions of the box. With left 10, right 110 and a start x of 0.25, the
    // axis begins at 10 + 100 * 0.25 = 35.
    const GpPointF pt1 = {static_cast<float>(rc.left) + fWidth * static_cast<float>(sx),
                          static_cast<float>(rc.top) + fHeight * static_cast<float>(sy)};
    const GpPointF pt2 = {static_cast<float>(rc.left) + fWidth * static_cast<float>(ex),
                          static_cast<float>(rc.top) + fHeight * static_cast<float>(ey)};

    std::vector<SortedStop> stops;
    stops.reserve(static_cast<size_t>(nStops));
    for (int i = 0; i < nStops; ++i) {
        const CXTPMarkupGradientStop* pStop = pStops->GetStop(i);
        stops.push_back(SortedStop{ToArgb(pStop->GetColor()), pStop->GetOffset(), i});
    }
    // GDI+ needs blend positions in rising order, but the collection may hold stops in any order.
    // Two stops at the same offset make a hard colour edge, and the index keeps the colours on
    // their own sides of it.
    std::sort(stops.begin(), stops.end(), [](const SortedStop& a, const SortedStop& b) {
        return a.dOffset < b.dOffset || (a.dOffset == b.dOffset && a.nIndex < b.nIndex);
    });
    if (m_pBinding->GdipCreateLineBrush(&pt1, &pt2, stops.front().argb, stops.back().argb, kWrapTileFlipXY, &pResult) !=
        0)
        return nullptr;
    // The end colours repeat at 0 and 1 so the blend covers the whole axis.
    std::vector<DWORD> colors;
    std::vector<float> positions;
    // GDI+ requires the first position to be 0 and the last to be 1. Red at 0.25 and blue at 0.75
    // become red, red, blue, blue at 0, 0.25, 0.75, 1, so colour stays flat outside the outer
    // stops.
    colors.push_back(stops.front().argb);
    positions.push_back(0.0f);
    for (const SortedStop& stop : stops) {
        colors.push_back(stop.argb);
        positions.push_back(static_cast<float>(stop.dOffset));
    }
    colors.push_back(stops.back().argb);
    positions.push_back(1.0f);
    // Replaces the two-colour run the brush was created with. Both arrays must have the same
    // length, which holds because they are filled in pairs.
    m_pBinding->GdipSetLinePresetBlend(pResult, colors.data(), positions.data(), static_cast<int>(colors.size()));
    return pResult;
}

// Returns a pen the caller must delete, or null when there is no stroke, no stroke brush or GDI+
// fails. The thickness is capped from above only; callers that want no outline at zero thickness
// test that themselves. rc is the box for a gradient stroke.
CXTPMarkupGdiPlusDeviceContext::GpPen* CXTPMarkupGdiPlusDeviceContext::CreateGdiPlusPen(const MARKUP_STROKE* pStroke,
                                                                                        const RECT& rc)
{
    if (pStroke == nullptr || pStroke->pStrokeBrush == nullptr)
        return nullptr;
    const float fWidth = std::min(static_cast<float>(pStroke->nStrokeThickness), kMaxPenWidth);
    GpPen* pPen = nullptr;
    CXTPMarkupBrush* pBrush = pStroke->pStrokeBrush;
    if (pBrush->IsMarkupKindOf(CXTPMarkupSolidColorBrush::s_pMarkupType)) {
        const CXTPMarkupColor* pColor = static_cast<CXTPMarkupSolidColorBrush*>(pBrush)->GetColor();
        if (pColor == nullptr || m_pBinding->GdipCreatePen1(ToArgb(pColor->GetARGB()), fWidth, kUnitWorld, &pPen) != 0)
            return nullptr;
    } else {
        GpBrush* pGdiPlusBrush = CreateGdiPlusBrush(pBrush, rc);
        if (pGdiPlusBrush == nullptr)
            return nullptr;
        const int nStatus = m_pBinding->GdipCreatePen2(pGdiPlusBrush, fWidth, kUnitWorld, &pPen);
        // The pen keeps its own copy of the brush, so this one can go at once. Deleting it before
        // the status test frees it on the failure path as well.
        m_pBinding->GdipDeleteBrush(pGdiPlusBrush);
        if (nStatus != 0)
            return nullptr;
    }
    if (pPen == nullptr)
        return nullptr;
    const CXTPMarkupDoubleCollection* pDashes = pStroke->pStrokeDashArray;
    // A single length serves as both dash and gap. GDI+ counts dashes in pen widths, so a length
    // of 3 on a pen 2 wide draws 6 units and skips 6.
    if (pDashes != nullptr && pDashes->GetCount() == 1) {
        const float pattern[2] = {pDashes->GetItems()[0], pDashes->GetItems()[0]};
        m_pBinding->GdipSetPenDashArray(pPen, pattern, 2);
    } else if (pDashes != nullptr && pDashes->GetCount() > 1) {
        m_pBinding->GdipSetPenDashArray(pPen, pDashes->GetItems().GetData(), pDashes->GetCount());
    }
    // A new GDI+ pen already has a miter join and flat caps, whose value is 0, so zero needs no
    // call here or for the caps below.
    if (pStroke->nStrokeLineJoin != 0)
        m_pBinding->GdipSetPenLineJoin(pPen, pStroke->nStrokeLineJoin);
    if (pStroke->nStrokeStartCap != 0)
        m_pBinding->GdipSetPenStartCap(pPen, pStroke->nStrokeStartCap);
    if (pStroke->nStrokeEndCap != 0)
        m_pBinding->GdipSetPenEndCap(pPen, pStroke->nStrokeEndCap);
    return pPen;
}

// The clamped rectangle is both the gradient box and the filled area. Right and bottom are
// exclusive: {10,10,30,20} fills 20 by 10 pixels.
void CXTPMarkupGdiPlusDeviceContext::FillRectangle(const RECT& rcArea, CXTPMarkupBrush* pBrush)
{
    const RECT rc = Bounded(rcArea);
    GpBrush* pGdiPlusBrush = CreateGdiPlusBrush(pBrush, rc);
    if (pGdiPlusBrush == nullptr)
        return;
    m_pBinding->GdipFillRectangleI(m_pGraphics, pGdiPlusBrush, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    m_pBinding->GdipDeleteBrush(pGdiPlusBrush);
}

// Paints the border as up to four filled strips inside the rectangle, which lets the sides differ
// in width. One brush built over the whole rectangle serves them all, so a gradient runs on from
// strip to strip instead of restarting.
void CXTPMarkupGdiPlusDeviceContext::DrawRectangle(const RECT& rcArea, CXTPMarkupBrush* pBrush,
                                                   const CXTPMarkupThickness* pThickness)
{
    if (pThickness == nullptr)
        return;
    const RECT rc = Bounded(rcArea);
    GpBrush* pGdiPlusBrush = CreateGdiPlusBrush(pBrush, rc);
    if (pGdiPlusBrush == nullptr)
        return;
    const int l = Bounded(pThickness->GetLeft()), t = Bounded(pThickness->GetTop());
    const int r = Bounded(pThickness->GetRight()), b = Bounded(pThickness->GetBottom());
    const int nHeight = rc.bottom - rc.top;
    // The side strips run the full height; top and bottom fill between them.
    if (l > 0)
        m_pBinding->GdipFillRectangleI(m_pGraphics, pGdiPlusBrush, rc.left, rc.top, l, nHeight);
    if (r > 0)
        m_pBinding->GdipFillRectangleI(m_pGraphics, pGdiPlusBrush, rc.right - r, rc.top, r, nHeight);
    // For a rectangle from 0 to 100 with left 2 and right 3, this is 100 - 3 - 0 - 2 = 95,
    // covering x from 2 to 97. The corners belong to the side strips alone, so a translucent brush
    // does not paint them twice.
    const int nInnerWidth = rc.right - r - rc.left - l;
    if (t > 0)
        m_pBinding->GdipFillRectangleI(m_pGraphics, pGdiPlusBrush, rc.left + l, rc.top, nInnerWidth, t);
    if (b > 0)
        m_pBinding->GdipFillRectangleI(m_pGraphics, pGdiPlusBrush, rc.left + l, rc.bottom - b, nInnerWidth, b);
    m_pBinding->GdipDeleteBrush(pGdiPlusBrush);
}

// Fills first and then draws the outline, so the pen covers the edge of the fill. Both use the
// same inset ellipse.
void CXTPMarkupGdiPlusDeviceContext::DrawEllipse(const RECT& rcArea, const MARKUP_STROKE* pStroke,
                                                 CXTPMarkupBrush* pFillBrush)
{
    const RECT rc = Bounded(rcArea);
    // Uses the same cap as CreateGdiPlusPen, so that the inset matches the width actually drawn.
    // The inset follows the thickness alone: a stroke without a brush still shrinks the fill.
    const int nThickness = pStroke != nullptr ? std::min(pStroke->nStrokeThickness, static_cast<int>(kMaxPenWidth)) : 0;
    // The outline stays inside the rectangle.
    const float fHalf = nThickness > 0 ? static_cast<float>(nThickness) / 2.0f : 0.0f;
    // A pen straddles its path, half on each side. Thickness 4 in a box from 0 to 100 gives x = 2
    // and cx = 96, and the outer edge of the outline lands on 0 and 100.
    const float x = static_cast<float>(rc.left) + fHalf;
    const float y = static_cast<float>(rc.top) + fHalf;
    const float cx = static_cast<float>(rc.right - rc.left) - 2 * fHalf;
    const float cy = static_cast<float>(rc.bottom - rc.top) - 2 * fHalf;
    if (GpBrush* pBrush = CreateGdiPlusBrush(pFillBrush, rc)) {
        m_pBinding->GdipFillEllipse(m_pGraphics, pBrush, x, y, cx, cy);
        m_pBinding->GdipDeleteBrush(pBrush);
    }
    if (nThickness <= 0)
        return;
    if (GpPen* pPen = CreateGdiPlusPen(pStroke, rc)) {
        m_pBinding->GdipDrawEllipse(m_pGraphics, pPen, x, y, cx, cy);
        m_pBinding->GdipDeletePen(pPen);
    }
}

void CXTPMarkupGdiPlusDeviceContext::DrawLine(int x1, int y1, int x2, int y2, const MARKUP_STROKE* pStroke)
{
    x1 = Bounded(x1);
    y1 = Bounded(y1);
    x2 = Bounded(x2);
    y2 = Bounded(y2);
    // The ends are deliberately left unsorted: from x1 = 50 to x2 = 10 the width is -40, which
    // puts gradient fraction 0 at 50 and 1 at 10. A gradient thus follows the direction of the
    // line.
    GpPen* pPen = CreateGdiPlusPen(pStroke, RECT{x1, y1, x2, y2});
    if (pPen == nullptr)
        return;
    m_pBinding->GdipDrawLineI(m_pGraphics, pPen, x1, y1, x2, y2);
    m_pBinding->GdipDeletePen(pPen);
}

// A missing stroke or stroke brush yields no pen and so draws nothing. The bounds of the clamped
// points serve as the gradient box.
void CXTPMarkupGdiPlusDeviceContext::Polyline(const POINT* pLinePoints, int nCount, const MARKUP_STROKE* pStroke)
{
    if (pLinePoints == nullptr || nCount <= 0)
        return;
    const std::vector<POINT> points = Bounded(pLinePoints, nCount);
    const POINT* pPoints = points.data();
    GpPen* pPen = CreateGdiPlusPen(pStroke, PointBounds(pPoints, nCount));
    if (pPen == nullptr)
        return;
    m_pBinding->GdipDrawLinesI(m_pGraphics, pPen, reinterpret_cast<const GpPoint*>(pPoints), nCount);
    m_pBinding->GdipDeletePen(pPen);
}

// Fill and outline are independent: either is skipped when its brush or stroke is missing. The
// outline comes second so that it lies over the edge of the fill.
void CXTPMarkupGdiPlusDeviceContext::Polygon(const POINT* pShapePoints, int nCount, const MARKUP_STROKE* pStroke,
                                             CXTPMarkupBrush* pFillBrush)
{
    if (pShapePoints == nullptr || nCount <= 0)
        return;
    const std::vector<POINT> points = Bounded(pShapePoints, nCount);
    const POINT* pPoints = points.data();
    const RECT rc = PointBounds(pPoints, nCount);
    const auto* pGpPoints = reinterpret_cast<const GpPoint*>(pPoints);
    if (GpBrush* pBrush = CreateGdiPlusBrush(pFillBrush, rc)) {
        // An earlier outline may have left another offset mode on the graphics, so the fill sets
        // the device's own mode again.
        m_pBinding->GdipSetPixelOffsetMode(m_pGraphics, m_nPixelOffsetMode);
        m_pBinding->GdipFillPolygonI(m_pGraphics, pBrush, pGpPoints, nCount, kFillAlternate);
        m_pBinding->GdipDeleteBrush(pBrush);
    }
    if (pStroke == nullptr || pStroke->nStrokeThickness <= 0)
        return;
    // Width 3 switches to offset mode 0, while width 2 keeps the device's mode. The choice stays
    // set on the graphics after this method returns.
    if (GpPen* pPen = CreateGdiPlusPen(pStroke, rc)) {
        // An odd width lies on pixel centres.
        m_pBinding->GdipSetPixelOffsetMode(m_pGraphics, pStroke->nStrokeThickness % 2 != 0 ? 0 : m_nPixelOffsetMode);
        m_pBinding->GdipDrawPolygonI(m_pGraphics, pPen, pGpPoints, nCount);
        m_pBinding->GdipDeletePen(pPen);
    }
}

void CXTPMarkupGdiPlusDeviceContext::DrawPath(const CXTPMarkupPathData* pData, const MARKUP_STROKE* pStroke,
                                              CXTPMarkupBrush* pFillBrush)
{
    if (pData == nullptr || pData->GetCount() < 1)
        return;
    // The path data is const and may be drawn again, so clamping is done on a copy. The type array
    // is passed as it is and must hold one entry for each point.
    std::vector<MARKUP_POINTF> points(pData->GetPoints(), pData->GetPoints() + pData->GetCount());
    for (MARKUP_POINTF& pt : points) {
        pt.x = Bounded(pt.x);
        pt.y = Bounded(pt.y);
    }
    CXTPMarkupGdiPlus::GpPath* pPath = nullptr;
    if (m_pBinding->GdipCreatePath2(reinterpret_cast<const GpPointF*>(points.data()), pData->GetTypes(),
                                    pData->GetCount(), kFillAlternate, &pPath) != 0 ||
        pPath == nullptr)
        return;
    // These bounds come from the path data, not from the clamped points, and therefore need
    // clamping of their own.
    const RECT rcBounds = Bounded(pData->GetBounds());
    if (pFillBrush != nullptr) {
        m_pBinding->GdipSetPixelOffsetMode(m_pGraphics, m_nPixelOffsetMode);
        if (GpBrush* pBrush = CreateGdiPlusBrush(pFillBrush, rcBounds)) {
            m_pBinding->GdipFillPath(m_pGraphics, pBrush, pPath);
            m_pBinding->GdipDeleteBrush(pBrush);
        }
    }
    if (pStroke != nullptr && pStroke->nStrokeThickness > 0) {
        // A nonzero mode in the path data replaces the device's mode for the outline only; the
        // fill above does not look at it.
        const int nOverride = pData->GetPixelOffsetMode();
        m_pBinding->GdipSetPixelOffsetMode(m_pGraphics, nOverride != 0 ? nOverride : m_nPixelOffsetMode);
        if (GpPen* pPen = CreateGdiPlusPen(pStroke, rcBounds)) {
            m_pBinding->GdipDrawPath(m_pGraphics, pPen, pPath);
            m_pBinding->GdipDeletePen(pPen);
        }
    }
    m_pBinding->GdipDeletePath(pPath);
}

// An image holding a GDI+ bitmap is scaled into the rectangle. Without one, a GDI image is drawn
// through its icon, and anything else is skipped.
void CXTPMarkupGdiPlusDeviceContext::DrawImage(CXTPMarkupDeviceDependentImage* pImage, const RECT& rcArea)
{
    if (pImage == nullptr)
        return;
    const RECT rc = Bounded(rcArea);
    auto* pGdiPlusImage = dynamic_cast<CXTPMarkupGdiPlusImage*>(pImage);
    GpImage* pGpImage = pGdiPlusImage != nullptr ? pGdiPlusImage->GetImage() : nullptr;
    if (pGpImage == nullptr) {
        if (auto* pGdiImage = dynamic_cast<CXTPMarkupGdiImage*>(pImage))
            DrawIcon(pGdiImage->GetIcon(), rc);
        return;
    }
    CXTPMarkupGdiPlus::GpImageAttributes* pAttributes = nullptr;
    UINT nFlags = 0;
    // The tests run in order, so attributes are created only for images whose flags were read and
    // show no alpha. Images with alpha carry their own transparency, and pAttributes stays null
    // for them, which GDI+ accepts as no adjustment.
    if (m_pBinding->GdipGetImageFlags(pGpImage, &nFlags) == 0 &&
        (nFlags & (kImageFlagsHasAlpha | kImageFlagsHasTranslucent)) == 0 &&
        m_pBinding->GdipCreateImageAttributes(&pAttributes) == 0 && pAttributes != nullptr) {
        const CXTPMarkupContext* pContext = pGdiPlusImage->GetMarkupContext();
        const COLORREF clrKey = pContext != nullptr ? pContext->GetImageTransparentColor() : static_cast<COLORREF>(-1);
        // -1 stands for no key colour, and a missing context gives the same value.
        if (clrKey != static_cast<COLORREF>(-1)) {
            // Low and high ends of the key range are equal, so exactly one colour turns
            // transparent. The alpha byte is masked off because the key is a plain RGB value.
            const DWORD argbKey = ToArgb(clrKey) & 0x00FFFFFF;
            m_pBinding->GdipSetImageAttributesColorKeys(pAttributes, 0, TRUE, argbKey, argbKey);
        }
    }
    m_pBinding->GdipDrawImageRectRect(m_pGraphics, pGpImage, static_cast<float>(rc.left), static_cast<float>(rc.top),
                                      static_cast<float>(rc.right - rc.left), static_cast<float>(rc.bottom - rc.top),
                                      0.0f, 0.0f, static_cast<float>(pGdiPlusImage->GetWidth()),
                                      static_cast<float>(pGdiPlusImage->GetHeight()), kUnitPixel, pAttributes, nullptr,
                                      nullptr);
    if (pAttributes != nullptr)
        m_pBinding->GdipDisposeImageAttributes(pAttributes);
}

// Prefers a temporary GDI+ bitmap, which follows the world transform and blends alpha. Only when
// none can be made does the icon draw itself with GDI on the borrowed DC.
void CXTPMarkupGdiPlusDeviceContext::DrawIcon(CXTPImageManagerIcon* pIcon, const RECT& rcArea)
{
    if (pIcon == nullptr)
        return;
    const RECT rc = Bounded(rcArea);
    if (GpImage* pBitmap = CreateBitmapFromImageIcon(pIcon)) {
        m_pBinding->GdipDrawImageRect(m_pGraphics, pBitmap, static_cast<float>(rc.left), static_cast<float>(rc.top),
                                      static_cast<float>(rc.right - rc.left), static_cast<float>(rc.bottom - rc.top));
        m_pBinding->GdipDisposeImage(pBitmap);
        return;
    }
    HDC hDC = GetDC();
    if (hDC == nullptr)
        return;
    CDC dc;
    dc.Attach(hDC);
    pIcon->Draw(&dc, CPoint(rc.left, rc.top), CSize(rc.right - rc.left, rc.bottom - rc.top));
    // The HDC belongs to the graphics, so the wrapper must let go of it before its destructor
    // runs; otherwise it would delete a DC it does not own.
    dc.Detach();
    ReleaseDC(hDC);
}

// Tries a 32-bit alpha bitmap first, then an icon handle, then a plain bitmap. The caller must
// dispose of the result; null tells DrawIcon to fall back on GDI.
CXTPMarkupGdiPlusDeviceContext::GpImage* CXTPMarkupGdiPlusDeviceContext::CreateBitmapFromImageIcon(
    CXTPImageManagerIcon* pIcon)
{
    if (pIcon == nullptr)
        return nullptr;
    CXTPImageManagerIconImage image;
    image.Copy(pIcon->GetImage(CXTPImageManagerIcon::xtpImageNormal));
    GpImage* pBitmap = nullptr;
    BITMAP bm = {};
    // GetObjectW must report a full BITMAP, and the depth must be 32, because the copy below
    // assumes four bytes per pixel. The bits go into a premultiplied format unconverted, so they
    // have to be premultiplied already.
    if (image.IsAlpha() && image.GetBitmap() != nullptr &&
        ::GetObjectW(image.GetBitmap(), sizeof(bm), &bm) == sizeof(bm) && bm.bmBitsPixel == 32) {
        const LPBYTE pBits = image.GetBits();
        const int cy = std::abs(bm.bmHeight);
        // The pixels are copied: the image copy goes before the bitmap is drawn.
        if (pBits == nullptr ||
            m_pBinding->GdipCreateBitmapFromScan0(bm.bmWidth, cy, 0, CXTPMarkupGdiPlus::pixelFormat32bppPARGB, nullptr,
                                                  &pBitmap) != 0)
            return nullptr;
        const CXTPMarkupGdiPlus::GpRect rcLock = {0, 0, bm.bmWidth, cy};
        CXTPMarkupGdiPlus::GpBitmapData data = {};
        if (m_pBinding->GdipBitmapLockBits(pBitmap, &rcLock, kLockWrite, CXTPMarkupGdiPlus::pixelFormat32bppPARGB,
                                           &data) == 0) {
            // Source rows are packed without padding: at width 16, row 2 starts at byte 2 * 16 * 4
            // = 128. The target advances by Stride, which GDI+ chooses and which need not equal
            // the row length.
            for (int y = 0; y < cy; ++y)
                memcpy(static_cast<BYTE*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride,
                       pBits + static_cast<size_t>(y) * bm.bmWidth * 4, static_cast<size_t>(bm.bmWidth) * 4);
            m_pBinding->GdipBitmapUnlockBits(pBitmap, &data);
        }
        // Bottom-up rows.
        if (bm.bmHeight > 0)
            m_pBinding->GdipImageRotateFlip(pBitmap, kRotateNoneFlipY);
    } else if (image.GetIcon() != nullptr) {
        if (CreateBitmapFromIcon(image.GetIcon(), &pBitmap) != 0)
            pBitmap = nullptr;
    } else if (image.GetBitmap() != nullptr) {
        if (m_pBinding->GdipCreateBitmapFromHBITMAP(image.GetBitmap(), nullptr, &pBitmap) != 0)
            pBitmap = nullptr;
    }
    return pBitmap;
}

// Returns a GDI+ status, with *ppBitmap set only on success; the caller then disposes of it. The
// icon itself is not destroyed.
int CXTPMarkupGdiPlusDeviceContext::CreateBitmapFromIcon(HICON hIcon, GpImage** ppBitmap)
{
    if (ppBitmap == nullptr)
        return CXTPMarkupGdiPlus::statusInvalidParameter;
    *ppBitmap = nullptr;
    ICONINFO info = {};
    if (hIcon == nullptr || !::GetIconInfo(hIcon, &info))
        return CXTPMarkupGdiPlus::statusInvalidParameter;
    // GetIconInfo hands over fresh copies of both bitmaps, so each return from here on must call
    // this or leak GDI handles.
    auto release = [&info]() {
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr)
            ::DeleteObject(info.hbmMask);
    };
    const HBITMAP hSource = info.hbmColor != nullptr ? info.hbmColor : info.hbmMask;
    BITMAP bm = {};
    if (hSource == nullptr || ::GetObjectW(hSource, sizeof(bm), &bm) == 0) {
        release();
        return CXTPMarkupGdiPlus::statusGenericError;
    }
    const int cx = bm.bmWidth;
    const int cySource = std::abs(bm.bmHeight);
    // A monochrome icon's mask holds the AND mask over the image.
    const int cy = info.hbmColor != nullptr ? cySource : cySource / 2;
    // Counts the rows of the full source bitmap, so that both halves of a monochrome mask fit. A
    // mask of 32 by 64 gives cy = 32 but 2048 pixels.
    const size_t nPixels = static_cast<size_t>(cx) * cySource;
    const HANDLE hHeap = ::GetProcessHeap();
    auto* pSource = static_cast<DWORD*>(::HeapAlloc(hHeap, HEAP_ZERO_MEMORY, nPixels * 4));
    auto* pMask = static_cast<DWORD*>(::HeapAlloc(hHeap, HEAP_ZERO_MEMORY, nPixels * 4));
    // Either allocation may have succeeded when the other failed, so each is freed on its own
    // test.
    if (pSource == nullptr || pMask == nullptr || cx <= 0 || cy <= 0) {
        if (pSource != nullptr)
            ::HeapFree(hHeap, 0, pSource);
        if (pMask != nullptr)
            ::HeapFree(hHeap, 0, pMask);
        release();
        return cx <= 0 || cy <= 0 ? CXTPMarkupGdiPlus::statusInvalidParameter : CXTPMarkupGdiPlus::statusOutOfMemory;
    }
    HDC hScreen = ::GetDC(nullptr);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = cx;
    // A negative height asks for top-down rows. At 32 bits per pixel rows have no padding, so row
    // y starts at index y * cx whatever the depth of the source.
    bi.bmiHeader.biHeight = -cySource;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    ::GetDIBits(hScreen, hSource, 0, static_cast<UINT>(cySource), pSource, &bi, DIB_RGB_COLORS);
    // Colour icons: the image's own rows; monochrome ones: the lower half.
    const DWORD* pPixels = info.hbmColor != nullptr ? pSource : pSource + static_cast<size_t>(cx) * cy;
    // A 32-bit icon may still have zero in all its alpha bytes, and then its mask decides what
    // shows. One nonzero alpha byte is enough to trust the alpha channel, so the scan stops there.
    BOOL bAlpha = FALSE;
    if (info.hbmColor != nullptr && bm.bmBitsPixel == 32) {
        for (size_t i = 0; i < static_cast<size_t>(cx) * cy && !bAlpha; ++i)
            bAlpha = (pPixels[i] & 0xFF000000) != 0;
    }
    const DWORD* pMaskRows = nullptr;
    // The mask is read only when the colours carry no alpha. If reading it fails, pMaskRows stays
    // null and the icon comes out fully opaque.
    if (!bAlpha && info.hbmColor != nullptr && info.hbmMask != nullptr) {
        BITMAPINFO biMask = bi;
        biMask.bmiHeader.biHeight = -cy;
        if (::GetDIBits(hScreen, info.hbmMask, 0, static_cast<UINT>(cy), pMask, &biMask, DIB_RGB_COLORS) != 0)
            pMaskRows = pMask;
    } else if (!bAlpha && info.hbmColor == nullptr) {
        // The AND mask is the upper half of the same buffer, so the same index reaches a pixel and
        // its mask bit in the two halves.
        pMaskRows = pSource;
    }
    ::ReleaseDC(nullptr, hScreen);

    int nStatus =
        m_pBinding->GdipCreateBitmapFromScan0(cx, cy, 0, CXTPMarkupGdiPlus::pixelFormat32bppPARGB, nullptr, ppBitmap);
    CXTPMarkupGdiPlus::GpBitmapData data = {};
    const CXTPMarkupGdiPlus::GpRect rcLock = {0, 0, cx, cy};
    // Icon alpha is straight: GDI+ premultiplies when the lock ends.
    if (nStatus == 0)
        nStatus = m_pBinding->GdipBitmapLockBits(*ppBitmap, &rcLock, kLockWrite,
                                                 CXTPMarkupGdiPlus::pixelFormat32bppARGB, &data);
    if (nStatus == 0) {
        for (int y = 0; y < cy; ++y) {
            auto* pRow =
                reinterpret_cast<DWORD*>(static_cast<BYTE*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride);
            const size_t nRow = static_cast<size_t>(y) * cx;
            for (int x = 0; x < cx; ++x) {
                DWORD dw = pPixels[nRow + x];
                if (!bAlpha) {
                    // A white mask pixel leaves the background visible. Colour 0x00336699 becomes
                    // 0xFF336699 under a black mask pixel and 0 under a white one; without the OR,
                    // alpha would stay 0 and the pixel would vanish.
                    const BOOL bTransparent = pMaskRows != nullptr && (pMaskRows[nRow + x] & 0x00FFFFFF) != 0;
                    dw = bTransparent ? 0 : (dw | 0xFF000000);
                }
                pRow[x] = dw;
            }
        }
        m_pBinding->GdipBitmapUnlockBits(*ppBitmap, &data);
    } else if (*ppBitmap != nullptr) {
        // Reached when the bitmap was created but could not be locked; dropping it keeps a failing
        // status from travelling with a live bitmap.
        m_pBinding->GdipDisposeImage(*ppBitmap);
        *ppBitmap = nullptr;
    }
    ::HeapFree(hHeap, 0, pSource);
    ::HeapFree(hHeap, 0, pMask);
    release();
    return nStatus;
}

void CXTPMarkupGdiPlusDeviceContext::DrawTextLine(LPCWSTR lpszText, int nCount, const RECT& rc)
{
    if (lpszText == nullptr || nCount <= 0)
        return;
    // Drops at most one trailing whitespace character: "ab " draws two characters, and a lone
    // space leaves a count of 0 and draws nothing.
    if (std::iswspace(static_cast<wint_t>(lpszText[nCount - 1])))
        --nCount;
    GpFont* pFont = GetGdiPlusFont();
    if (nCount == 0 || pFont == nullptr)
        return;
    const CXTPMarkupGdiPlus::GpRectF rcLayout = {static_cast<float>(rc.left), static_cast<float>(rc.top),
                                                 static_cast<float>(rc.right - rc.left),
                                                 static_cast<float>(rc.bottom - rc.top)};
    m_pBinding->GdipDrawString(m_pGraphics, lpszText, nCount, pFont, &rcLayout, m_pStringFormat, m_pTextBrush);
}

// Measures all nCount characters, including the trailing whitespace that DrawTextLine cuts off.
// Bad input, a missing font or a GDI+ failure gives {0,0}.
SIZE CXTPMarkupGdiPlusDeviceContext::GetTextExtent(LPCWSTR lpszText, int nCount)
{
    if (lpszText == nullptr || nCount <= 0)
        return SIZE{0, 0};
    GpFont* pFont = GetGdiPlusFont();
    // A layout rectangle of zero size tells GDI+ to measure without a width or height limit, so
    // the text does not wrap.
    const CXTPMarkupGdiPlus::GpRectF rcLayout = {0, 0, 0, 0};
    CXTPMarkupGdiPlus::GpRectF rcBounds = {0, 0, 0, 0};
    if (pFont == nullptr || m_pBinding->GdipMeasureString(m_pGraphics, lpszText, nCount, pFont, &rcLayout,
                                                          m_pStringFormat, &rcBounds, nullptr, nullptr) != 0)
        return SIZE{0, 0};
    return SIZE{static_cast<LONG>(std::lround(rcBounds.Width)), static_cast<LONG>(std::lround(rcBounds.Height))};
}

// The GDI+ brush is built now, so later changes to pBrush show only after another call. Passing
// null clears the text brush. Gradient points are mapped onto a one-unit square at the origin.
void CXTPMarkupGdiPlusDeviceContext::SetTextBrush(CXTPMarkupBrush* pBrush)
{
    if (m_pTextBrush != nullptr)
        m_pBinding->GdipDeleteBrush(m_pTextBrush);
    m_pTextBrush = CreateGdiPlusBrush(pBrush, RECT{0, 0, 1, 1});
}

// Deletes the old font first and leaves m_pFont null when pFont is null or creation fails.
// GetGdiPlusFont then picks a font from the DC at the next text call.
void CXTPMarkupGdiPlusDeviceContext::SetFont(CXTPMarkupFont* pFont)
{
    if (m_pFont != nullptr)
        m_pBinding->GdipDeleteFont(m_pFont);
    m_pFont = nullptr;
    if (pFont == nullptr)
        return;
    LOGFONTW lf = {};
    pFont->m_Font.GetLogFont(&lf);
    HDC hDC = GetDC();
    if (hDC == nullptr)
        return;
    if (m_pBinding->GdipCreateFontFromLogfontW(hDC, &lf, &m_pFont) != 0)
        m_pFont = nullptr;
    ReleaseDC(hDC);
}

// Returns the font from SetFont or, failing that, builds one from the font selected in the DC. The
// result is cached in m_pFont and owned by the device, so callers must not delete it.
CXTPMarkupGdiPlusDeviceContext::GpFont* CXTPMarkupGdiPlusDeviceContext::GetGdiPlusFont()
{
    if (m_pFont != nullptr)
        return m_pFont;
    HDC hDC = GetDC();
    if (hDC == nullptr)
        return nullptr;
    LOGFONTW lf = {};
    const HGDIOBJ hFont = ::GetCurrentObject(hDC, OBJ_FONT);
    if (hFont == nullptr || ::GetObjectW(hFont, sizeof(lf), &lf) == 0 ||
        m_pBinding->GdipCreateFontFromLogfontW(hDC, &lf, &m_pFont) != 0) {
        // GDI+ accepts only fonts it can load as outlines and rejects bitmap fonts, which a DC may
        // well have selected. The stock GUI font is the second try; if that fails too, null is
        // returned and the text methods do nothing.
        m_pFont = nullptr;
        if (::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf) != 0 &&
            m_pBinding->GdipCreateFontFromLogfontW(hDC, &lf, &m_pFont) != 0)
            m_pFont = nullptr;
    }
    // Must come before returning, because the callers go on to draw or measure on this same
    // graphics.
    ReleaseDC(hDC);
    return m_pFont;
}

// Returns a new wrapper, to be deleted by the caller, around a snapshot of the world transform.
// Changing it has no effect on the device until it is passed to SetTransformationMatrix. Null
// means GDI+ failed.
CXTPMarkupGdiPlusTransformationMatrix* CXTPMarkupGdiPlusDeviceContext::GetTransformationMatrix()
{
    CXTPMarkupGdiPlus::GpMatrix* pMatrix = nullptr;
    if (m_pBinding->GdipCreateMatrix(&pMatrix) != 0 || pMatrix == nullptr)
        return nullptr;
    if (m_pBinding->GdipGetWorldTransform(m_pGraphics, pMatrix) != 0) {
        m_pBinding->GdipDeleteMatrix(pMatrix);
        return nullptr;
    }
    return new CXTPMarkupGdiPlusTransformationMatrix(m_pBinding, pMatrix);
}

// A null wrapper or one without a matrix leaves the current transform in place.
void CXTPMarkupGdiPlusDeviceContext::SetTransformationMatrix(CXTPMarkupGdiPlusTransformationMatrix* pMatrix)
{
    if (pMatrix != nullptr && pMatrix->GetMatrix() != nullptr)
        m_pBinding->GdipSetWorldTransform(m_pGraphics, pMatrix->GetMatrix());
}

// Prepending applies the offset in local coordinates, ahead of the transform already set: under a
// scale of 2, an offset of 10 moves the drawing by 20. The translation must precede GetDC, since
// the graphics is locked while its DC is out.
void CXTPMarkupGdiPlusDeviceContext::OffsetViewport(const POINT& ptViewportOrg)
{
    m_pBinding->GdipTranslateWorldTransform(m_pGraphics, static_cast<float>(ptViewportOrg.x),
                                            static_cast<float>(ptViewportOrg.y), CXTPMarkupGdiPlus::orderPrepend);
    // GDI drawing through GetDC follows the same origin.
    HDC hDC = GetDC();
    // The DC offset is converted from window to viewport units: with window extent 100 and
    // viewport extent 200, 10 becomes 10 * 200 / 100 = 20. Multiplying first limits the loss from
    // integer division. Window extents must not be zero.
    if (hDC == nullptr)
        return;
    ::OffsetViewportOrgEx(hDC, ptViewportOrg.x * m_szViewportExt.cx / m_szWindowExt.cx,
                          ptViewportOrg.y * m_szViewportExt.cy / m_szWindowExt.cy, nullptr);
    ReleaseDC(hDC);
}

// Can only shrink the clip area. To widen it again, take SaveClipRegion beforehand and hand its
// result to RestoreClipRegion.
void CXTPMarkupGdiPlusDeviceContext::IntersectClipRect(const RECT& rc)
{
    m_pBinding->GdipSetClipRectI(m_pGraphics, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                                 kCombineIntersect);
}

// Turns the GDI+ origin and size into exclusive right and bottom edges: X 5 with Width 10 gives
// right 15. A failure gives an empty rectangle.
RECT CXTPMarkupGdiPlusDeviceContext::GetClipBox()
{
    CXTPMarkupGdiPlus::GpRect rc = {0, 0, 0, 0};
    if (m_pBinding->GdipGetClipBoundsI(m_pGraphics, &rc) != 0)
        return RECT{0, 0, 0, 0};
    return RECT{rc.X, rc.Y, rc.X + rc.Width, rc.Y + rc.Height};
}

// The returned handle is really a GDI+ region pointer, so it must not go to GDI functions. It has
// to be passed to RestoreClipRegion, which frees it; null reports failure and is ignored there.
HRGN CXTPMarkupGdiPlusDeviceContext::SaveClipRegion()
{
    CXTPMarkupGdiPlus::GpRegion* pRegion = nullptr;
    if (m_pBinding->GdipCreateRegion(&pRegion) != 0 || pRegion == nullptr)
        return nullptr;
    m_pBinding->GdipGetClip(m_pGraphics, pRegion);
    return reinterpret_cast<HRGN>(pRegion);
}

// Replaces the current clip and deletes the region, so a saved handle is good for one restore.
// Null and NoClipRegion() leave before the cast, keeping the clip as it is.
void CXTPMarkupGdiPlusDeviceContext::RestoreClipRegion(HRGN hrgnClip)
{
    if (hrgnClip == nullptr || hrgnClip == NoClipRegion())
        return;
    auto* pRegion = reinterpret_cast<CXTPMarkupGdiPlus::GpRegion*>(hrgnClip);
    m_pBinding->GdipSetClipRegion(m_pGraphics, pRegion, kCombineReplace);
    m_pBinding->GdipDeleteRegion(pRegion);
}

// Each non-null result must be given back through ReleaseDC before the next GDI+ call on this
// graphics, which would otherwise fail as busy.
HDC CXTPMarkupGdiPlusDeviceContext::GetDC()
{
    HDC hDC = nullptr;
    if (m_pBinding->GdipGetDC(m_pGraphics, &hDC) != 0)
        return nullptr;
    return hDC;
}

void CXTPMarkupGdiPlusDeviceContext::ReleaseDC(HDC hDC)
{
    if (hDC != nullptr)
        m_pBinding->GdipReleaseDC(m_pGraphics, hDC);
}

CXTPMarkupDeviceDependentImage* CXTPMarkupGdiPlusDeviceContext::CreateImage(IXTPMarkupDeviceDependentImageSite* pSite)
{
    return new CXTPMarkupGdiPlusImage(m_pBinding, pSite);
}

// The new object keeps a pointer to this device and uses its binding even in its destructor, so it
// must be deleted before the device.
CXTPMarkupDedicatedDC* CXTPMarkupGdiPlusDeviceContext::CreateDedicatedDC(const RECT& rc)
{
    return new DedicatedDC(this, rc);
}

// Builds a chain in which each link needs the one before: bitmap, graphics on the bitmap, DC on
// the graphics. A step that fails nulls its own member and ends the chain.
CXTPMarkupGdiPlusDeviceContext::DedicatedDC::DedicatedDC(CXTPMarkupGdiPlusDeviceContext* pDevice, const RECT& rc)
    : CXTPMarkupDedicatedDC(pDevice, rc), m_pGdiPlusDevice(pDevice)
{
    CXTPMarkupGdiPlus* pBinding = m_pGdiPlusDevice->GetBinding();
    if (pBinding->GdipCreateBitmapFromScan0(rc.right - rc.left, rc.bottom - rc.top, 0,
                                            CXTPMarkupGdiPlus::pixelFormat32bppPARGB, nullptr, &m_pBitmap) != 0) {
        m_pBitmap = nullptr;
        return;
    }
    if (pBinding->GdipGetImageGraphicsContext(m_pBitmap, &m_pBitmapGraphics) != 0) {
        m_pBitmapGraphics = nullptr;
        return;
    }
    if (pBinding->GdipGetDC(m_pBitmapGraphics, &m_hBitmapDC) != 0)
        m_hBitmapDC = nullptr;
}

// Tears down in reverse order of creation, since the DC belongs to the graphics and the graphics
// draws on the bitmap. After Commit the DC member is null, so it is not released twice.
CXTPMarkupGdiPlusDeviceContext::DedicatedDC::~DedicatedDC()
{
    CXTPMarkupGdiPlus* pBinding = m_pGdiPlusDevice->GetBinding();
    if (m_hBitmapDC != nullptr)
        pBinding->GdipReleaseDC(m_pBitmapGraphics, m_hBitmapDC);
    if (m_pBitmapGraphics != nullptr)
        pBinding->GdipDeleteGraphics(m_pBitmapGraphics);
    if (m_pBitmap != nullptr)
        pBinding->GdipDisposeImage(m_pBitmap);
}

HDC CXTPMarkupGdiPlusDeviceContext::DedicatedDC::GetDC()
{
    return m_hBitmapDC;
}

// The DC has to be released first, which ends GDI's access to the bitmap and lets GDI+ read the
// finished pixels. GetDC returns null from then on, while the bitmap itself lives until the
// destructor.
void CXTPMarkupGdiPlusDeviceContext::DedicatedDC::Commit()
{
    CXTPMarkupGdiPlus* pBinding = m_pGdiPlusDevice->GetBinding();
    if (m_hBitmapDC != nullptr) {
        pBinding->GdipReleaseDC(m_pBitmapGraphics, m_hBitmapDC);
        m_hBitmapDC = nullptr;
    }
    if (m_pBitmap != nullptr)
        pBinding->GdipDrawImageRect(m_pGdiPlusDevice->GetGraphics(), m_pBitmap, static_cast<float>(m_rc.left),
                                    static_cast<float>(m_rc.top), static_cast<float>(m_rc.right - m_rc.left),
                                    static_cast<float>(m_rc.bottom - m_rc.top));
}

/*
 * Draws markup shapes, images and text with plain GDI. Output goes to m_hDC, while text is
 * measured on m_hAttribDC, which may be the same handle; when they differ, ComputeCharDeltas
 * spaces the drawn characters to fit the measured ones. Outlines and fills select their pen and
 * brush through CPenBrushScope, and rounded rectangles are turned into path data for DrawPath.
 * Fonts and clip regions follow a save-and-restore pattern, so callers must pair SetFont with
 * SetFont(nullptr) or destruction, and SaveClipRegion with RestoreClipRegion.
 */
#include "toolkit/markup/CXTPMarkupDeviceContext.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/markup/CXTPMarkupColor.h"
#include "toolkit/markup/CXTPMarkupDedicatedDC.h"
#include "toolkit/markup/CXTPMarkupFont.h"
#include "toolkit/markup/CXTPMarkupGdiImage.h"
#include "toolkit/markup/CXTPMarkupGradientStop.h"
#include "toolkit/markup/CXTPMarkupGradientStops.h"
#include "toolkit/markup/CXTPMarkupLinearGradientBrush.h"
#include "toolkit/markup/CXTPMarkupPathBuilder.h"
#include "toolkit/markup/CXTPMarkupPathData.h"
#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"
#include "toolkit/markup/CXTPMarkupThickness.h"

namespace {

// Wider pens cost GDI far more and show nothing more, as with GDI+.
constexpr int kMaxPenWidth = 4096;

} // namespace

CXTPMarkupDeviceContext::CXTPMarkupDeviceContext(HDC hDC, HDC hAttribDC)
    : m_hDC(hDC), m_hAttribDC(hAttribDC != nullptr ? hAttribDC : hDC)
{
    if (hDC != nullptr) {
        ::GetWindowExtEx(hDC, &m_szWindowExt);
        ::GetViewportExtEx(hDC, &m_szViewportExt);
    }
    // OffsetViewport divides by the window extents, so they must not be zero. The 1:1 fallback
    // passes offsets through unchanged.
    if (hDC == nullptr || m_szWindowExt.cx == 0 || m_szWindowExt.cy == 0) {
        m_szWindowExt = {1, 1};
        m_szViewportExt = {1, 1};
    }
    // Only the scale matters here; the sign, which expresses a flipped axis, is dropped.
    m_szWindowExt = {std::abs(m_szWindowExt.cx), std::abs(m_szWindowExt.cy)};
    m_szViewportExt = {std::abs(m_szViewportExt.cx), std::abs(m_szViewportExt.cy)};
}

// Puts the original font back, so the DC doesn't keep a font that its owner may delete.
CXTPMarkupDeviceContext::~CXTPMarkupDeviceContext()
{
    SetFont(nullptr);
}

CXTPMarkupGdiPlusTransformationMatrix* CXTPMarkupDeviceContext::GetTransformationMatrix()
{
    return nullptr;
}

void CXTPMarkupDeviceContext::SetTransformationMatrix(CXTPMarkupGdiPlusTransformationMatrix* /*pMatrix*/) {}

void CXTPMarkupDeviceContext::OffsetViewport(const POINT& ptViewportOrg)
{
    // Converts logical to device units, multiplying first so that the integer division loses less:
    // with a window extent of 100 and a viewport extent of 200, an offset of 30 becomes 60.
    const int x = ptViewportOrg.x * m_szViewportExt.cx / m_szWindowExt.cx;
    const int y = ptViewportOrg.y * m_szViewportExt.cy / m_szWindowExt.cy;
    ::OffsetViewportOrgEx(m_hDC, x, y, nullptr);
}

int CXTPMarkupDeviceContext::SetSmoothingMode(int /*nMode*/, BOOL /*bTextAntiAlias*/)
{
    // The requested mode is ignored and the current one returned.
    return m_nSmoothingMode;
}

CXTPMarkupDedicatedDC* CXTPMarkupDeviceContext::CreateDedicatedDC(const RECT& rc)
{
    // The caller owns the result and must destroy it while this device still exists, since its
    // destructor calls ReleaseDC here.
    return new CXTPMarkupDedicatedDC(this, rc);
}

CXTPMarkupDeviceDependentImage* CXTPMarkupDeviceContext::CreateImage(IXTPMarkupDeviceDependentImageSite* pSite)
{
    return new CXTPMarkupGdiImage(pSite);
}

CXTPMarkupDeviceContext::CPenBrushScope::CPenBrushScope(HDC hDC, const MARKUP_STROKE* pStroke,
                                                        CXTPMarkupBrush* pFillBrush)
    : m_hDC(hDC)
{
    // A width of 0 must not reach CreatePen, which would make a pen one pixel wide instead of
    // none.
    if (pStroke != nullptr && pStroke->nStrokeThickness > 0 && pStroke->pStrokeBrush != nullptr)
        m_hPen = ::CreatePen(PS_SOLID, std::min(pStroke->nStrokeThickness, kMaxPenWidth),
                             pStroke->pStrokeBrush->GetSolidColor());
    if (pFillBrush != nullptr)
        m_hBrush = ::CreateSolidBrush(pFillBrush->GetSolidColor());
    // Stock null objects stand in for a missing pen or brush; otherwise GDI would draw with
    // whatever the DC had selected before.
    m_hOldPen = ::SelectObject(hDC, m_hPen != nullptr ? static_cast<HGDIOBJ>(m_hPen) : ::GetStockObject(NULL_PEN));
    m_hOldBrush =
        ::SelectObject(hDC, m_hBrush != nullptr ? static_cast<HGDIOBJ>(m_hBrush) : ::GetStockObject(NULL_BRUSH));
}

CXTPMarkupDeviceContext::CPenBrushScope::~CPenBrushScope()
{
    // The old objects go back first because GDI can't properly delete a pen or brush that is still
    // selected. The stock objects aren't ours to delete, which is why only the created handles are
    // tested.
    if (m_hOldPen != nullptr)
        ::SelectObject(m_hDC, m_hOldPen);
    if (m_hOldBrush != nullptr)
        ::SelectObject(m_hDC, m_hOldBrush);
    if (m_hPen != nullptr)
        ::DeleteObject(m_hPen);
    if (m_hBrush != nullptr)
        ::DeleteObject(m_hBrush);
}

void CXTPMarkupDeviceContext::DrawEllipse(const RECT& rc, const MARKUP_STROKE* pStroke, CXTPMarkupBrush* pFillBrush)
{
    CPenBrushScope scope(m_hDC, pStroke, pFillBrush);
    ::Ellipse(m_hDC, rc.left, rc.top, rc.right, rc.bottom);
}

// Paints the border alone; the interior is left as it is.
void CXTPMarkupDeviceContext::DrawRectangle(const RECT& rc, CXTPMarkupBrush* pBrush,
                                            const CXTPMarkupThickness* pThickness)
{
    if (pThickness == nullptr)
        return;
    DrawBorderStrips(
        rc, pBrush, RECT{pThickness->GetLeft(), pThickness->GetTop(), pThickness->GetRight(), pThickness->GetBottom()});
}

// For the rectangle 0,0,100,50 and widths of 2, the left strip covers x 0 to 2 and the top strip y
// 0 to 2, both at full length, so corners are painted twice. Each strip is a fill of its own, so a
// gradient brush runs anew in every strip.
void CXTPMarkupDeviceContext::DrawBorderStrips(const RECT& rc, CXTPMarkupBrush* pBrush, const RECT& rcWidths)
{
    if (rcWidths.left > 0)
        FillRectangle(RECT{rc.left, rc.top, rc.left + rcWidths.left, rc.bottom}, pBrush);
    if (rcWidths.right > 0)
        FillRectangle(RECT{rc.right - rcWidths.right, rc.top, rc.right, rc.bottom}, pBrush);
    if (rcWidths.top > 0)
        FillRectangle(RECT{rc.left, rc.top, rc.right, rc.top + rcWidths.top}, pBrush);
    if (rcWidths.bottom > 0)
        FillRectangle(RECT{rc.left, rc.bottom - rcWidths.bottom, rc.right, rc.bottom}, pBrush);
}

void CXTPMarkupDeviceContext::FillSolid(const RECT& rc, COLORREF clr)
{
    // GDI would fill an inside-out rectangle as if it were turned right.
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    // Opaque text output without any text fills the rectangle with the background colour, which
    // saves creating a brush. The mask clears the top byte, which isn't part of the red, green and
    // blue values.
    const COLORREF clrOld = ::SetBkColor(m_hDC, clr & 0xFFFFFF);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, clrOld);
}

// Handles solid and linear gradient brushes; another kind, or a solid brush without a colour,
// paints nothing.
void CXTPMarkupDeviceContext::FillRectangle(const RECT& rc, CXTPMarkupBrush* pBrush)
{
    if (pBrush == nullptr)
        return;
    if (pBrush->IsMarkupKindOf(CXTPMarkupSolidColorBrush::s_pMarkupType)) {
        const CXTPMarkupColor* pColor = static_cast<CXTPMarkupSolidColorBrush*>(pBrush)->GetColor();
        if (pColor != nullptr)
            FillSolid(rc, pColor->GetRGB());
    } else if (pBrush->IsMarkupKindOf(CXTPMarkupLinearGradientBrush::s_pMarkupType)) {
        FillGradient(rc, static_cast<CXTPMarkupLinearGradientBrush*>(pBrush));
    }
}

namespace {

struct GradientEntry
{
    DWORD dwPixel;
    double dOffset;
    // Distance from the previous entry's offset; 0 for the first entry.
    double dDelta;
};

// The pixel (blue, green, red, 0) of the parameter t along the axis.
DWORD GradientPixel(const std::vector<GradientEntry>& entries, double t)
{
    // Before the first stop and past the last one the end colours continue unchanged. Entries must
    // be sorted and not empty.
    if (t <= entries.front().dOffset)
        return entries.front().dwPixel;
    if (t >= entries.back().dOffset)
        return entries.back().dwPixel;
    for (size_t k = 1; k < entries.size(); ++k) {
        // Stops with equal offsets form a hard edge; the zero test keeps such a pair out of the
        // division.
        if (t < entries[k].dOffset && entries[k].dDelta != 0) {
            // f is the previous stop's share. Between offsets 0 and 1, t = 0.25 gives f = 0.75, so
            // a channel going from 200 to 100 becomes 200 * 0.75 + 100 * 0.25 = 175.
            const double f = (entries[k].dOffset - t) / entries[k].dDelta;
            DWORD dwPixel = 0;
            for (int nShift = 0; nShift <= 16; nShift += 8) {
                const double dPrev = static_cast<double>((entries[k - 1].dwPixel >> nShift) & 0xFF);
                const double dNext = static_cast<double>((entries[k].dwPixel >> nShift) & 0xFF);
                dwPixel |= static_cast<DWORD>(static_cast<int>(dPrev * f + dNext * (1 - f))) << nShift;
            }
            return dwPixel;
        }
    }
    return 0;
}

} // namespace

void CXTPMarkupDeviceContext::FillGradient(const RECT& rc, const CXTPMarkupLinearGradientBrush* pBrush)
{
    const CXTPMarkupGradientStops* pStops = pBrush->GetGradientStops();
    const int nStops = pStops != nullptr ? pStops->GetCount() : 0;
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    if (nStops == 0 || w <= 0 || h <= 0)
        return;
    if (nStops == 1) {
        FillSolid(rc, pStops->GetStop(0)->GetColor());
        return;
    }
    double sx = 0;
    double sy = 0;
    double ex = 0;
    double ey = 0;
    pBrush->GetStartPoint(&sx, &sy);
    pBrush->GetEndPoint(&ex, &ey);
    // The brush gives its points as fractions of the rectangle. From 0,0 to 1,0 in a rectangle of
    // 200 by 50, the axis runs from 0,0 to 200,0.
    sx *= w;
    sy *= h;
    ex *= w;
    ey *= h;
    // An axis without length has no direction, and the projection below would divide by zero.
    if (sx == ex && sy == ey)
        return;

    // The clip box is moved into the rectangle's own coordinates and cut to its size. For a
    // rectangle starting at x 100 and 200 wide, a clip from 150 to 400 becomes 50 to 300 and then
    // 50 to 200.
    RECT rcClip = {0, 0, 0, 0};
    ::GetClipBox(m_hDC, &rcClip);
    ::OffsetRect(&rcClip, -rc.left, -rc.top);
    const RECT rcWhole = {0, 0, w, h};
    if (!::IntersectRect(&rcClip, &rcClip, &rcWhole))
        return;

    std::vector<GradientEntry> entries;
    entries.reserve(static_cast<size_t>(nStops));
    for (int i = 0; i < nStops; ++i) {
        const CXTPMarkupGradientStop* pStop = pStops->GetStop(i);
        const COLORREF clr = pStop->GetColor();
        // A COLORREF has red in its lowest byte, a 32-bit bitmap has blue there, so the two change
        // places: pure red 0x0000FF becomes 0xFF0000.
        const DWORD dwPixel = (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
        entries.push_back(GradientEntry{dwPixel, pStop->GetOffset(), 0});
    }
    // The sort must be stable: among stops with the same offset, the order in the markup decides
    // which colour lies on which side of the edge.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const GradientEntry& a, const GradientEntry& b) { return a.dOffset < b.dOffset; });
    for (size_t k = 1; k < entries.size(); ++k)
        entries[k].dDelta = entries[k].dOffset - entries[k - 1].dOffset;

    // Only the visible part is computed, in a bitmap of its own size, so a
    // huge rectangle costs no more than its visible part.
    const int cx = rcClip.right - rcClip.left;
    const int cy = rcClip.bottom - rcClip.top;
    LPBYTE pBits = nullptr;
    HBITMAP hBitmap = CXTPImageManager::Create32BitDIBSection(m_hDC, cx, cy, &pBits);
    // Either result may be missing, so a bitmap without accessible bits still has to be deleted.
    if (hBitmap == nullptr || pBits == nullptr) {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
        return;
    }
    auto* pPixels = reinterpret_cast<DWORD*>(pBits);
    const double dx = ex - sx;
    const double dy = ey - sy;
    const double dLength2 = dx * dx + dy * dy;
    // Projects a point onto the axis, giving 0 at the start and 1 at the end. For the axis 0,0 to
    // 200,0, x = 50 gives 50 * 200 / 40000 = 0.25.
    auto parameter = [&](double x, double y) { return ((x - sx) * dx + (y - sy) * dy) / dLength2; };
    // Bitmap row r (0 at the bottom) of the whole rectangle is evaluated at
    // y = h - r; in the clip's bitmap that is the clip's row from the top + 1.
    auto rowY = [&](int nRow) { return static_cast<double>(rcClip.bottom - nRow); };
    // On a vertical axis dx is 0, so x has no influence and one colour serves the whole row.
    if (sx == ex) {
        for (int r = 0; r < cy; ++r) {
            const DWORD dwPixel = GradientPixel(entries, parameter(0, rowY(r)));
            std::fill_n(pPixels + static_cast<size_t>(r) * cx, cx, dwPixel);
        }
    } else if (sy == ey) {
        // On a horizontal axis all rows are alike: the first is computed and the others are copies
        // of it.
        for (int c = 0; c < cx; ++c)
            pPixels[c] = GradientPixel(entries, parameter(rcClip.left + c, 0));
        for (int r = 1; r < cy; ++r)
            std::copy_n(pPixels, cx, pPixels + static_cast<size_t>(r) * cx);
    } else {
        // A slanted axis needs a colour for every single pixel.
        for (int r = 0; r < cy; ++r) {
            DWORD* pRow = pPixels + static_cast<size_t>(r) * cx;
            for (int c = 0; c < cx; ++c)
                pRow[c] = GradientPixel(entries, parameter(rcClip.left + c, rowY(r)));
        }
    }
    HDC hMemDC = ::CreateCompatibleDC(m_hDC);
    if (hMemDC != nullptr) {
        // The bitmap must be deselected again before it can be deleted.
        HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
        ::BitBlt(m_hDC, rc.left + rcClip.left, rc.top + rcClip.top, cx, cy, hMemDC, 0, 0, SRCCOPY);
        ::SelectObject(hMemDC, hOld);
        ::DeleteDC(hMemDC);
    }
    ::DeleteObject(hBitmap);
}

namespace {

// GDI takes far longer to draw shapes that reach billions of pixels away;
// beyond this range nothing is seen, as with GDI+.
constexpr int kMaxCoordinate = 1 << 16;

// Applied to x and y separately, so a far point moves: 200000,100 becomes 65536,100, and a line
// leading to it changes its slope a little.
int Bounded(int v)
{
    return std::clamp(v, -kMaxCoordinate, kMaxCoordinate);
}

// Works on a copy; the caller's points stay untouched.
std::vector<POINT> BoundedPoints(const POINT* pPoints, int nCount)
{
    std::vector<POINT> points(pPoints, pPoints + nCount);
    for (POINT& pt : points)
        pt = POINT{Bounded(pt.x), Bounded(pt.y)};
    return points;
}

} // namespace

// GDI leaves out the end point of a LineTo. The DC's current position ends up at x2, y2.
void CXTPMarkupDeviceContext::DrawLine(int x1, int y1, int x2, int y2, const MARKUP_STROKE* pStroke)
{
    CPenBrushScope scope(m_hDC, pStroke, nullptr);
    ::MoveToEx(m_hDC, Bounded(x1), Bounded(y1), nullptr);
    ::LineTo(m_hDC, Bounded(x2), Bounded(y2));
}

void CXTPMarkupDeviceContext::Polyline(const POINT* pPoints, int nCount, const MARKUP_STROKE* pStroke)
{
    if (pPoints == nullptr || nCount <= 0)
        return;
    CPenBrushScope scope(m_hDC, pStroke, nullptr);
    const std::vector<POINT> points = BoundedPoints(pPoints, nCount);
    ::Polyline(m_hDC, points.data(), nCount);
}

// GDI joins the last point to the first, so the caller needn't repeat it.
void CXTPMarkupDeviceContext::Polygon(const POINT* pPoints, int nCount, const MARKUP_STROKE* pStroke,
                                      CXTPMarkupBrush* pFillBrush)
{
    if (pPoints == nullptr || nCount <= 0)
        return;
    CPenBrushScope scope(m_hDC, pStroke, pFillBrush);
    const std::vector<POINT> points = BoundedPoints(pPoints, nCount);
    ::Polygon(m_hDC, points.data(), nCount);
}

namespace {

// Truncated toward zero and kept inside what GDI's 32-bit coordinates hold.
int PathCoordinate(float f)
{
    constexpr float fLimit = 1073741824.0f;
    // Written as a negated comparison so that NaN lands here as well; it fails f == f and becomes
    // 0. In range, 12.9 gives 12 and -12.9 gives -12.
    if (!(f > -fLimit))
        return f != f ? 0 : -0x40000000;
    if (f >= fLimit)
        return 0x40000000;
    return static_cast<int>(f);
}

} // namespace

void CXTPMarkupDeviceContext::DrawPath(const CXTPMarkupPathData* pData, const MARKUP_STROKE* pStroke,
                                       CXTPMarkupBrush* pFillBrush)
{
    if (pData == nullptr || pData->GetCount() == 0)
        return;
    CPenBrushScope scope(m_hDC, pStroke, pFillBrush);
    // Nothing would be visible, so no path is begun on the DC.
    if (!scope.HasPen() && !scope.HasBrush())
        return;
    const MARKUP_POINTF* pPoints = pData->GetPoints();
    const BYTE* pTypes = pData->GetTypes();
    const int nCount = pData->GetCount();
    ::BeginPath(m_hDC);
    // The loop has no step of its own: each case advances i by the points it used, one or three.
    for (int i = 0; i < nCount;) {
        int nLast = i;
        // The low three bits give the kind of point: 0 starts a figure, 1 is a line, 3 belongs to
        // a cubic curve. Bit 0x80 closes the figure.
        switch (pTypes[i] & 0x07) {
        case 0:
            ::MoveToEx(m_hDC, PathCoordinate(pPoints[i].x), PathCoordinate(pPoints[i].y), nullptr);
            ++i;
            break;
        case 1:
            ::LineTo(m_hDC, PathCoordinate(pPoints[i].x), PathCoordinate(pPoints[i].y));
            ++i;
            break;
        case 3: {
            // A cubic segment needs its three points; a cut-off one ends the walk.
            if (i + 2 >= nCount) {
                // Setting i to the count ends the loop, and continue skips the test for the close
                // bit, since no segment was added.
                i = nCount;
                continue;
            }
            POINT pts[3];
            for (int k = 0; k < 3; ++k)
                pts[k] = POINT{PathCoordinate(pPoints[i + k].x), PathCoordinate(pPoints[i + k].y)};
            ::PolyBezierTo(m_hDC, pts, 3);
            // The close bit sits on the last point of a segment, which for a curve is the third
            // one.
            nLast = i + 2;
            i += 3;
            break;
        }
        default:
            // A point of an unknown kind is passed over without drawing or closing anything.
            ++i;
            continue;
        }
        if (pTypes[nLast] & 0x80)
            ::CloseFigure(m_hDC);
    }
    ::EndPath(m_hDC);
    // GDI discards the path once it is filled or stroked, so doing both takes the single combined
    // call.
    if (scope.HasPen() && scope.HasBrush())
        ::StrokeAndFillPath(m_hDC);
    else if (scope.HasBrush())
        ::FillPath(m_hDC);
    else
        ::StrokePath(m_hDC);
}

void CXTPMarkupDeviceContext::DrawImage(CXTPMarkupDeviceDependentImage* pImage, const RECT& rc)
{
    // An image made for another kind of device, or a null one, fails the cast and isn't drawn.
    if (auto* pGdiImage = dynamic_cast<CXTPMarkupGdiImage*>(pImage))
        DrawIcon(pGdiImage->GetIcon(), rc);
}

void CXTPMarkupDeviceContext::DrawIcon(CXTPImageManagerIcon* pIcon, const RECT& rc)
{
    if (pIcon == nullptr)
        return;
    // The wrapper only borrows the handle. Without Detach its destructor would delete the DC that
    // this object goes on using.
    CDC dc;
    dc.Attach(m_hDC);
    pIcon->Draw(&dc, CPoint(rc.left, rc.top), CSize(rc.right - rc.left, rc.bottom - rc.top));
    dc.Detach();
}

namespace {

// The rounded outline of a rectangle: each corner one cubic segment whose
// first control point is the corner and whose second is its end point.
void BuildRoundedPath(CXTPMarkupPathBuilder& builder, float l, float t, float r, float b,
                      const MARKUP_CORNER_RADII& radii)
{
    // The eight radii come in pairs, clockwise from the top left corner, in the order the outline
    // meets them: 0, 3, 4 and 7 are vertical distances, 1, 2, 5 and 6 horizontal ones. With radii
    // 0 and 1 at 10 and 20, the first curve runs from l, t + 10 to l + 20, t.
    const auto radius = [&](int i) { return static_cast<float>(radii.dRadii[i]); };
    builder.MoveTo(l, t + radius(0));
    builder.QuadTo({l, t}, {l + radius(1), t});
    builder.LineTo(r - radius(2), t);
    builder.QuadTo({r, t}, {r, t + radius(3)});
    builder.LineTo(r, b - radius(4));
    builder.QuadTo({r, b}, {r - radius(5), b});
    builder.LineTo(l + radius(6), b);
    builder.QuadTo({l, b}, {l, b - radius(7)});
    builder.CloseFigure();
}

} // namespace

void CXTPMarkupDeviceContext::FillRoundedRectangle(const RECT& rc, CXTPMarkupBrush* pBrush,
                                                   const MARKUP_CORNER_RADII* pRadii)
{
    if (pRadii == nullptr) {
        FillRectangle(rc, pBrush);
        return;
    }
    CXTPMarkupPathBuilder builder;
    BuildRoundedPath(builder, static_cast<float>(rc.left), static_cast<float>(rc.top), static_cast<float>(rc.right),
                     static_cast<float>(rc.bottom), *pRadii);
    CXTPMarkupPathData* pData = builder.CreatePathData();
    pData->SetPixelOffsetMode(4);
    const MARKUP_STROKE stroke;
    DrawPath(pData, &stroke, pBrush);
    // DrawPath doesn't keep the data, so the reference from CreatePathData is given up here.
    pData->Release();
}

void CXTPMarkupDeviceContext::DrawRoundedRectangle(const RECT& rc, CXTPMarkupBrush* pBrush,
                                                   const CXTPMarkupThickness* pThickness,
                                                   const MARKUP_CORNER_RADII* pRadii)
{
    if (pRadii == nullptr) {
        DrawRectangle(rc, pBrush, pThickness);
        return;
    }
    if (pThickness == nullptr)
        return;
    // The left thickness serves for all four sides. The pen is centred on the outline, so the
    // outline moves inwards by half: for a thickness of 4 and edges at 0 and 100, it runs at 2 and
    // 98 and the stroke stays within the rectangle.
    const float fHalf = static_cast<float>(pThickness->GetLeft()) * 0.5f;
    CXTPMarkupPathBuilder builder;
    BuildRoundedPath(builder, static_cast<float>(rc.left) + fHalf, static_cast<float>(rc.top) + fHalf,
                     static_cast<float>(rc.right) - fHalf, static_cast<float>(rc.bottom) - fHalf, *pRadii);
    CXTPMarkupPathData* pData = builder.CreatePathData();
    MARKUP_STROKE stroke;
    stroke.nStrokeThickness = pThickness->GetLeft();
    stroke.pStrokeBrush = pBrush;
    DrawPath(pData, &stroke, nullptr);
    pData->Release();
}

void CXTPMarkupDeviceContext::DrawTextLine(LPCWSTR lpszText, int nCount, const RECT& rc)
{
    if (lpszText == nullptr || nCount <= 0)
        return;
    // With one DC for both jobs the drawn widths are the measured widths, and GDI can space the
    // text itself.
    if (m_hDC == m_hAttribDC) {
        ::ExtTextOutW(m_hDC, rc.left, rc.top, 0, nullptr, lpszText, static_cast<UINT>(nCount), nullptr);
        return;
    }
    // The output can't be longer than the input, as characters are dropped but not added; nOut
    // comes back as the number kept. Tabs aren't expanded here, since bTabbed is FALSE.
    std::vector<WCHAR> text(static_cast<size_t>(nCount) + 1, 0);
    std::vector<int> deltas(static_cast<size_t>(nCount) + 1, 0);
    int x = rc.left;
    int nOut = nCount;
    int nRightFix = 0;
    ComputeCharDeltas(x, lpszText, nOut, FALSE, 0, nullptr, 0, text.data(), deltas.data(), &nRightFix);
    ::ExtTextOutW(m_hDC, x, rc.top, 0, nullptr, text.data(), static_cast<UINT>(nOut), deltas.data());
}

// Splits the text at break characters and, if bTabbed, at tabs. These are left out of lpszOut, and
// their width goes into the advance of the character before them. x and nCount are changed to the
// start and length to draw with; lpszOut and pDeltas need room for the incoming nCount entries.
// The result is the measured width and the height of one line.
SIZE CXTPMarkupDeviceContext::ComputeCharDeltas(int& x, LPCWSTR lpszText, int& nCount, BOOL bTabbed, int nTabStops,
                                                const int* pTabStops, int nTabOrigin, LPWSTR lpszOut, int* pDeltas,
                                                int* pnRightFix)
{
    TEXTMETRICW tmAttrib = {};
    TEXTMETRICW tmDraw = {};
    ::GetTextMetricsW(m_hAttribDC, &tmAttrib);
    ::GetTextMetricsW(m_hDC, &tmDraw);
    SIZE szResult = {0, 0};
    SIZE szA = {0, 0};
    ::GetTextExtentPoint32W(m_hAttribDC, L"A", 1, &szA);
    szResult.cy = szA.cy;
    if (pnRightFix != nullptr)
        *pnRightFix = 0;

    const UINT nAlign = ::GetTextAlign(m_hAttribDC);
    POINT ptCurrent = {0, 0};
    // With this alignment flag GDI takes the start from the DC's current position, so the x passed
    // in is replaced.
    if (nAlign & TA_UPDATECP) {
        ::GetCurrentPositionEx(m_hDC, &ptCurrent);
        x = ptCurrent.x;
    }

    // A single tab stop is used as a repeating distance; otherwise the DC's own tab width serves
    // beyond the listed stops.
    int nDefaultTab = 0;
    if (nTabStops == 1 && pTabStops != nullptr)
        nDefaultTab = pTabStops[0];
    else if (bTabbed)
        nDefaultTab = LOWORD(::GetTabbedTextExtentA(m_hAttribDC, "\t", 1, 0, nullptr));

    // nPosition is the sum of the advances so far. nSegmentPosition is where the text since the
    // last break or tab began, and nLead collects the width in front of the first character kept.
    const int xStart = x;
    int nPosition = x;
    int nSegmentStart = 0;
    int nSegmentPosition = x;
    int nLead = 0;
    int nOut = 0;
    for (int i = 0; i < nCount; ++i) {
        const WCHAR ch = lpszText[i];
        const BOOL bBreak = ch == tmAttrib.tmBreakChar;
        const BOOL bTab = bTabbed && ch == L'\t';
        if (bBreak || bTab) {
            SIZE sz = {0, 0};
            ::GetTextExtentPoint32W(m_hAttribDC, lpszText + nSegmentStart, i - nSegmentStart + (bTab ? 0 : 1), &sz);
            // The segment is measured as a whole, which corrects the sum of single widths. Take
            // "ab cd" from x 0 with widths of 6 and an overhang of 0: at the space nPosition is
            // 12, and if "ab " measures 15, the gain of 3 makes b's advance 9.
            int nReached = nSegmentPosition + sz.cx - tmAttrib.tmOverhang;
            if (bTab)
                nReached = NextTabStop(nReached, nTabStops, pTabStops, nTabOrigin, nDefaultTab);
            const int nGain = nReached - nPosition;
            if (nOut > 0)
                pDeltas[nOut - 1] += nGain;
            else
                nLead += nGain;
            nPosition = nReached;
            nSegmentStart = i + 1;
            nSegmentPosition = nReached;
            continue;
        }
        lpszOut[nOut] = ch;
        int nWidth = 0;
        // If the width can't be read, the font's average width stands in. The overhang is taken
        // off because it is not part of the advance.
        const int nAdvance =
            (::GetCharWidth32W(m_hAttribDC, ch, ch, &nWidth) ? nWidth : tmAttrib.tmAveCharWidth) - tmAttrib.tmOverhang;
        const int nDrawWidth =
            (::GetCharWidth32W(m_hDC, ch, ch, &nWidth) ? nWidth : tmDraw.tmAveCharWidth) - tmDraw.tmOverhang;
        pDeltas[nOut] = nAdvance;
        if (nOut > 0) {
            // Centre the glyph in its attribute cell.
            const int nShift = (nAdvance - nDrawWidth) / 2;
            // An advance of 10 and a drawn width of 6 give a shift of 2: the previous advance
            // grows by 2 and this one shrinks by 2, so later characters stay in place. The first
            // character has no predecessor and isn't shifted.
            pDeltas[nOut - 1] += nShift;
            pDeltas[nOut] -= nShift;
        }
        nPosition += nAdvance;
        ++nOut;
    }
    szResult.cx = nPosition - xStart;
    nCount = nOut;
    // TA_CENTER contains the bit of TA_RIGHT, so it must be tested first and against its full
    // value. Leading width moves x fully for left-aligned text and by half for centred text; for
    // right-aligned text it is reported through pnRightFix instead.
    if ((nAlign & TA_CENTER) == TA_CENTER)
        x += nLead / 2;
    else if (nAlign & TA_RIGHT) {
        if (pnRightFix != nullptr)
            *pnRightFix = nLead;
    } else
        x += nLead;
    // Under this flag GDI ignores the x given to the output call, so the corrected start has to be
    // put into the current position.
    if (nAlign & TA_UPDATECP)
        ::MoveToEx(m_hDC, x, ptCurrent.y, nullptr);
    return szResult;
}

int CXTPMarkupDeviceContext::NextTabStop(int nPosition, int nTabStops, const int* pTabStops, int nTabOrigin,
                                         int nDefaultWidth)
{
    // Takes the first stop beyond the position, so the stops must be in ascending order; they
    // count from nTabOrigin.
    for (int i = 0; pTabStops != nullptr && i < nTabStops; ++i) {
        if (nPosition - nTabOrigin < pTabStops[i])
            return nTabOrigin + pTabStops[i];
    }
    // A DC without a tab width leaves the position where it is.
    if (nDefaultWidth <= 0)
        return nPosition;
    // With origin 0 and width 50, position 120 goes to 50 * (2 + 1) = 150. A position exactly on a
    // stop, such as 100, also moves on to 150.
    return nTabOrigin + nDefaultWidth * ((nPosition - nTabOrigin) / nDefaultWidth + 1);
}

// Measured on the attribute DC, not the one drawn on. Null or empty text gives 0 by 0.
SIZE CXTPMarkupDeviceContext::GetTextExtent(LPCWSTR lpszText, int nCount)
{
    SIZE sz = {0, 0};
    if (lpszText != nullptr && nCount > 0)
        ::GetTextExtentPoint32W(m_hAttribDC, lpszText, nCount, &sz);
    return sz;
}

// Without a brush the text colour is 0, which is black.
void CXTPMarkupDeviceContext::SetTextBrush(CXTPMarkupBrush* pBrush)
{
    ::SetTextColor(m_hDC, pBrush != nullptr ? pBrush->GetSolidColor() : 0);
}

void CXTPMarkupDeviceContext::SetFont(CXTPMarkupFont* pFont)
{
    if (m_hDC == nullptr)
        return;
    if (pFont != nullptr) {
        HGDIOBJ hFont = pFont->m_Font.GetSafeHandle();
        if (hFont == nullptr)
            return;
        // Both DCs need the same font, or the measured widths wouldn't belong to the drawn text.
        if (m_hDC != m_hAttribDC)
            ::SelectObject(m_hDC, hFont);
        HGDIOBJ hOld = ::SelectObject(m_hAttribDC, hFont);
        // Only the first replaced font is remembered, so after several calls SetFont(nullptr)
        // still returns to the DC's original one.
        if (m_hOldFont == nullptr)
            m_hOldFont = hOld;
    } else if (m_hOldFont != nullptr) {
        if (m_hDC != m_hAttribDC)
            ::SelectObject(m_hDC, m_hOldFont);
        ::SelectObject(m_hAttribDC, m_hOldFont);
        m_hOldFont = nullptr;
    }
}

// Can only narrow the clipping. To widen it again, save the region beforehand and restore it.
void CXTPMarkupDeviceContext::IntersectClipRect(const RECT& rc)
{
    ::IntersectClipRect(m_hDC, rc.left, rc.top, rc.right, rc.bottom);
}

RECT CXTPMarkupDeviceContext::GetClipBox()
{
    RECT rc = {0, 0, 0, 0};
    ::GetClipBox(m_hDC, &rc);
    return rc;
}

// Gives one of three results for RestoreClipRegion: a region to be put back, the NoClipRegion
// marker, or null if no region could be created.
HRGN CXTPMarkupDeviceContext::SaveClipRegion()
{
    // GetClipRgn fills an existing region and doesn't create one, hence the empty region first. It
    // returns 1 when the DC has a clip region.
    HRGN hrgn = ::CreateRectRgn(0, 0, 0, 0);
    if (hrgn == nullptr)
        return nullptr;
    if (::GetClipRgn(m_hDC, hrgn) == 1)
        return hrgn;
    ::DeleteObject(hrgn);
    return NoClipRegion();
}

void CXTPMarkupDeviceContext::RestoreClipRegion(HRGN hrgnClip)
{
    // Null means nothing was saved, so the current clipping stays.
    if (hrgnClip == nullptr)
        return;
    // The marker is not a region of ours and must not reach DeleteObject. A real region is copied
    // by GDI and then deleted, so a saved handle can be restored only once.
    if (hrgnClip == NoClipRegion()) {
        ::ExtSelectClipRgn(m_hDC, nullptr, RGN_COPY);
        return;
    }
    ::ExtSelectClipRgn(m_hDC, hrgnClip, RGN_COPY);
    ::DeleteObject(hrgnClip);
}

// Hands out the handle itself rather than a new DC, so ReleaseDC has nothing to do.
HDC CXTPMarkupDeviceContext::GetDC()
{
    return m_hDC;
}

void CXTPMarkupDeviceContext::ReleaseDC(HDC /*hDC*/) {}

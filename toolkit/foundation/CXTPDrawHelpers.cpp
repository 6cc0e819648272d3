/*
 * Mixes and converts colours, fills gradients and draws small shapes through GDI.
 * FillColorGradient splits a gradient at its middle when its factor calls for it and passes the
 * parts to the clipped GradientFill, which trims the rectangle, works out the colours at the cuts
 * and calls the unclipped one. That one uses the entry bound from the module in the constructor,
 * or GradientFillBands when the entry is missing. BlendColors supplies the intermediate colours
 * throughout, so its ratio, the share of the first colour, runs the same way in all of them.
 */
#include "toolkit/foundation/CXTPDrawHelpers.h"

#include <algorithm>

#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CBrush.h"
#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPBrushDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPPaintManagerColorGradient.h"
#include "toolkit/foundation/CXTPPenDC.h"
#include "toolkit/foundation/CXTPSingletonPointer.h"
#include "toolkit/foundation/CXTPSystemVersion.h"

namespace {
template <class T>
T BindEntry(HMODULE hModule, LPCSTR lpszName)
{
    // An entry the module lacks comes back as null. The step through void* avoids compiler
    // warnings about casting between unlike function types.
    return reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(hModule, lpszName)));
}

int ClampChannel(double dValue)
{
    const int n = static_cast<int>(dValue);
    // A ratio outside 0..1 can push a channel out of range; limiting it here keeps RGB from
    // wrapping it to an unrelated byte.
    return n >= 256 ? 255 : (n < 0 ? 0 : n);
}

// One channel of HSLtoRGB at hue position t.
double HueToChannel(double m1, double m2, double t)
{
    // The callers add or subtract a third of a turn, so one correction is enough to bring t back
    // into 0..1.
    if (t < 0)
        t += 1;
    else if (t > 1)
        t -= 1;
    // Over one turn the channel climbs from m1 to m2 in the first sixth, holds m2 up to a half,
    // falls back by two thirds and then rests at m1.
    if (6 * t < 1)
        return m1 + (m2 - m1) * 6 * t;
    if (2 * t < 1)
        return m2;
    if (3 * t < 2)
        return m1 + (m2 - m1) * (2.0 / 3.0 - t) * 6;
    return m1;
}

// One channel of HLStoRGB at hue position t (0..255 scale).
int HueToChannel255(int m1, int m2, int t)
{
    if (t < 0)
        t += 255;
    else if (t > 255)
        t -= 255;
    int nValue;
    // m1 and m2 carry an extra factor of 255, which the last division removes. On this scale a
    // sixth of the turn ends where 6 * t reaches 255, and 170 is two thirds of it.
    if (6 * t < 255)
        nValue = (m1 + 6 * t * ((m2 - m1) / 255)) / 255;
    else if (2 * t < 255)
        nValue = m2 / 255;
    else if (3 * t < 510)
        nValue = (m1 + 6 * (170 - t) * ((m2 - m1) / 255)) / 255;
    else
        nValue = m1 / 255;
    return std::min(nValue, 255);
}

TRIVERTEX Vertex(LONG x, LONG y, COLORREF clr)
{
    TRIVERTEX v = {};
    v.x = x;
    v.y = y;
    // TRIVERTEX channels are 16 bits wide with the colour in the high byte, so 0x80 becomes
    // 0x8000.
    v.Red = static_cast<COLOR16>(GetRValue(clr) << 8);
    v.Green = static_cast<COLOR16>(GetGValue(clr) << 8);
    v.Blue = static_cast<COLOR16>(GetBValue(clr) << 8);
    v.Alpha = 0;
    return v;
}
} // namespace

CXTPDrawHelpers::CXTPDrawHelpers(LPCWSTR lpszModule)
{
    // The pointers bound below are valid just as long as this module stays loaded.
    m_hMsImgDll = ::LoadLibraryW(lpszModule);
    if (m_hMsImgDll == nullptr)
        return;
    m_pfnGradientFill = BindEntry<PFNGRADIENTFILL>(m_hMsImgDll, "GradientFill");
    m_pfnAlphaBlend = BindEntry<PFNALPHABLEND>(m_hMsImgDll, "AlphaBlend");
    m_pfnTransparentBlt = BindEntry<PFNTRANSPARENTBLT>(m_hMsImgDll, "TransparentBlt");
}

BOOL CXTPDrawHelpers::GradientFill(HDC hdc, PTRIVERTEX pVertex, ULONG nVertex, PVOID pMesh, ULONG nMesh,
                                   ULONG dwMode) const
{
    // This raw form has no fallback: without the entry nothing is drawn and the caller gets FALSE.
    if (m_pfnGradientFill == nullptr)
        return FALSE;
    return m_pfnGradientFill(hdc, pVertex, nVertex, pMesh, nMesh, dwMode);
}

// Colour arithmetic.

COLORREF CXTPDrawHelpers::BlendColors(COLORREF clr1, COLORREF clr2, double dRatio)
{
    // A ratio of 1 gives clr1 and 0 gives clr2. Channels 200 and 100 at 0.25 give 50 + 75 = 125.
    auto mix = [dRatio](int c1, int c2) { return ClampChannel(c1 * dRatio + c2 * (1 - dRatio)); };
    return RGB(mix(GetRValue(clr1), GetRValue(clr2)), mix(GetGValue(clr1), GetGValue(clr2)),
               mix(GetBValue(clr1), GetBValue(clr2)));
}

COLORREF CXTPDrawHelpers::AdjustBrightness(COLORREF clr, int nPercent)
{
    // A percentage out of range is not clamped but answered with -1, which callers must not take
    // for a colour.
    if (nPercent < -100 || nPercent > 100)
        return static_cast<COLORREF>(-1);
    // Returning early also spares the colour the trip through HSL, where truncation can change a
    // channel slightly.
    if (nPercent == 0)
        return clr;
    double h = 0, s = 0, l = 0;
    RGBtoHSL(clr, h, s, l);
    // Negative values scale the lightness toward black, positive ones cover that share of the way
    // to white: 0.4 becomes 0.2 at -50 and 0.7 at 50.
    if (nPercent < 0)
        l = l * (1 + nPercent / 100.0);
    else
        l = l + (1 - l) * nPercent / 100.0;
    return HSLtoRGB(h, s, l);
}

void CXTPDrawHelpers::RGBtoHSL(COLORREF clr, double& h, double& s, double& l)
{
    const double r = GetRValue(clr) / 255.0, g = GetGValue(clr) / 255.0, b = GetBValue(clr) / 255.0;
    const double dMax = std::max({r, g, b}), dMin = std::min({r, g, b});
    l = (dMax + dMin) / 2;
    // Greys have no hue, and the divisions below would have a zero divisor.
    if (dMax == dMin) {
        h = s = 0;
        return;
    }
    const double d = dMax - dMin;
    // Neither divisor can be 0 here: with unequal channels the sum of the largest and smallest
    // lies strictly between 0 and 2.
    s = l < 0.5 ? d / (dMax + dMin) : d / (2 - dMax - dMin);
    // The hue is counted in sixths of a turn from the largest channel: red at 0, green at 2, blue
    // at 4. Reds leaning to blue come out negative and gain a full turn below: magenta gives -1,
    // then -1/6, then 5/6.
    if (r == dMax)
        h = (g - b) / d;
    else if (g == dMax)
        h = 2 + (b - r) / d;
    else
        h = 4 + (r - g) / d;
    h /= 6;
    if (h < 0)
        h += 1;
}

COLORREF CXTPDrawHelpers::HSLtoRGB(double h, double s, double l)
{
    if (s == 0) {
        const int n = static_cast<int>(l * 255);
        return RGB(n, n, n);
    }
    // m2 is the largest channel and m1 the smallest, and their mean is l. Pure red (h 0, s 1, l
    // 0.5) gives m2 = 1 and m1 = 0.
    const double m2 = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double m1 = 2 * l - m2;
    // Red reads the hue a third of a turn ahead and blue a third behind. Results are truncated,
    // not rounded.
    return RGB(static_cast<int>(HueToChannel(m1, m2, h + 1.0 / 3.0) * 255),
               static_cast<int>(HueToChannel(m1, m2, h) * 255),
               static_cast<int>(HueToChannel(m1, m2, h - 1.0 / 3.0) * 255));
}

DWORD CXTPDrawHelpers::RGBtoHLS(COLORREF clr)
{
    const int r = GetRValue(clr), g = GetGValue(clr), b = GetBValue(clr);
    const int nMax = std::max({r, g, b}), nMin = std::min({r, g, b});
    // The added 1 rounds a half up, so white still gives 255 and black 0.
    const int L = (nMax + nMin + 1) / 2;
    int H, S;
    if (nMax == nMin) {
        // The hue of a grey is a placeholder that ends up as 239; HLStoRGB ignores it when the
        // saturation is 0.
        H = 255;
        S = 0;
    } else {
        const int d = nMax - nMin;
        // Very dark colours can overshoot: RGB(1, 0, 0) gives 2 * 256 / 1 = 512, which the limit
        // of 240 below catches.
        S = L < 127 ? ((d + 1) * 256) / (nMax + nMin) : (d * 256) / (512 - nMax - nMin);
        // Each sixth of the turn spans 256 units, so green starts at 512 and blue at 1024;
        // dividing by 6 leaves 256 units for the whole turn.
        if (r == nMax)
            H = ((g - b) * 256) / d;
        else if (g == nMax)
            H = ((b - r) * 256) / d + 512;
        else
            H = ((r - g) * 256) / d + 1024;
        H /= 6;
        if (H < 0)
            H += 256;
    }
    // Packs hue 0..239 in the low byte, then saturation and luminance, both 0..240. Pure red has H
    // 0, S 254 and L 128, which become 0, 239 and 120.
    const int nHue = std::min(H * 239 / 255, 239);
    const int nSat = std::min(S * 240 / 255, 240);
    const int nLum = std::min(L * 240 / 255, 240);
    return static_cast<DWORD>(nHue | (nSat << 8) | (nLum << 16));
}

COLORREF CXTPDrawHelpers::HLStoRGB(DWORD hls)
{
    const int H = hls & 0xFF, S = (hls >> 8) & 0xFF, L = (hls >> 16) & 0xFF;
    // 136 / 128 equals 255 / 240, so 240 maps to 255 without a division. Bytes above 240 would
    // pass 255, which is why the results are capped later.
    const int L2 = (L * 136) >> 7, S2 = (S * 136) >> 7, H2 = H * 255 / 239;
    if (S == 0) {
        const int n = std::min(L2, 255);
        return RGB(n, n, n);
    }
    // Both terms stay multiplied by 255 to keep precision in integers. Red packed as 0, 239, 120
    // gives L2 127, S2 253, m2 64516 and m1 254, and so returns as RGB(253, 0, 0): the round trip
    // is close, not exact.
    const int m2 = L > 120 ? (L2 + S2 - L2 * S2 / 255) * 255 : L2 * (S2 + 255);
    const int m1 = L2 * 510 - m2;
    return RGB(HueToChannel255(m1, m2, H2 + 85), HueToChannel255(m1, m2, H2), HueToChannel255(m1, m2, H2 - 85));
}

// Gradients.

void CXTPDrawHelpers::GradientFill(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz) const
{
    // IsRectEmpty also holds for reversed edges, so the code below can count on a positive width
    // and height.
    if (pDC == nullptr || pDC->m_hDC == nullptr || lpRect == nullptr || ::IsRectEmpty(lpRect))
        return;
    if (CXTPColorManager::IsLowResolution(pDC->m_hDC) || crFrom == crTo) {
        pDC->FillSolidRect(lpRect, crFrom);
        return;
    }
    // Besides a missing entry, a right-to-left DC on Windows 9x also takes the bands.
    if (m_pfnGradientFill == nullptr || (IsContextRTL(pDC) && DAVGetSystemVersion()->IsWin9x())) {
        GradientFillBands(pDC, lpRect, crFrom, crTo, bHorz);
        return;
    }
    // The mesh names vertices 0 and 1 as opposite corners of the rectangle; the mode decides along
    // which axis their colours run.
    TRIVERTEX vertices[2] = {Vertex(lpRect->left, lpRect->top, crFrom), Vertex(lpRect->right, lpRect->bottom, crTo)};
    GRADIENT_RECT rect = {0, 1};
    GradientFill(pDC->m_hDC, vertices, 2, &rect, 1, bHorz ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}

void CXTPDrawHelpers::GradientFillBands(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz) const
{
    const CRect rc(lpRect);
    CRect rcArea = rc;
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    // Limiting the loops to the clip box saves a fill for each hidden row or column. An empty clip
    // box counts as no limit.
    if (!rcClip.IsRectEmpty() && !rcArea.IntersectRect(rc, rcClip))
        return;
    const COLORREF clrOldBack = pDC->GetBkColor();
    if (bHorz) {
        // Ratios are measured from the full rectangle, not the visible part, so a partial repaint
        // matches what is already on screen. With a width of 100 the first column is pure crFrom
        // and the last still holds 1 percent of it.
        const double dWidth = std::max(rc.Width(), 1);
        for (int x = rcArea.left; x < rcArea.right; x++)
            pDC->FillSolidRect(x, rcArea.top, 1, rcArea.Height(),
                               BlendColors(crFrom, crTo, 1 - (x - rc.left) / dWidth));
    } else {
        const double dHeight = std::max(rc.Height(), 1);
        for (int y = rcArea.top; y < rcArea.bottom; y++)
            pDC->FillSolidRect(rcArea.left, y, rcArea.Width(), 1,
                               BlendColors(crFrom, crTo, 1 - (y - rc.top) / dHeight));
    }
    // Gives the caller's background colour back, whatever the solid fills left in the DC.
    pDC->SetBkColor(clrOldBack);
}

void CXTPDrawHelpers::GradientFill(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz,
                                   LPCRECT lpRectClip) const
{
    if (lpRect == nullptr)
        return;
    if (lpRectClip == nullptr) {
        GradientFill(pDC, lpRect, crFrom, crTo, bHorz);
        return;
    }
    const CRect rc(lpRect);
    const CRect& clip = *reinterpret_cast<const CRect*>(lpRectClip);
    CRect rcFill = rc;
    COLORREF clrFrom = crFrom, clrTo = crTo;
    // The gradient's axis and the one across it, as [begin, end) pairs.
    LONG RECT::*pAlongBegin = bHorz ? &RECT::left : &RECT::top;
    LONG RECT::*pAlongEnd = bHorz ? &RECT::right : &RECT::bottom;
    LONG RECT::*pAcrossBegin = bHorz ? &RECT::top : &RECT::left;
    LONG RECT::*pAcrossEnd = bHorz ? &RECT::bottom : &RECT::right;
    // The colour does not change across the axis, so trimming is enough here. If nothing overlaps,
    // the rectangle turns out empty and the unclipped fill skips it.
    rcFill.*pAcrossBegin = std::max(rc.*pAcrossBegin, clip.*pAcrossBegin);
    rcFill.*pAcrossEnd = std::min(rc.*pAcrossEnd, clip.*pAcrossEnd);
    const LONG nBegin = rc.*pAlongBegin, nEnd = rc.*pAlongEnd;
    const LONG nClipBegin = clip.*pAlongBegin, nClipEnd = clip.*pAlongEnd;
    // Without this test a clip wholly outside would yield ratios beyond 0..1 and a rectangle
    // outside the gradient.
    if (nClipEnd <= nBegin || nClipBegin >= nEnd)
        return;
    const double dLength = nEnd - nBegin;
    // The ratio at a cut is the distance left to the end, divided by the length. For 0..100
    // clipped to 25..75 the new start has 0.75 of crFrom and the new end 0.25, so the visible part
    // keeps its original shades.
    if (nBegin < nClipBegin) {
        rcFill.*pAlongBegin = nClipBegin;
        clrFrom = BlendColors(crFrom, crTo, (nEnd - nClipBegin) / dLength);
    }
    if (nEnd > nClipEnd) {
        rcFill.*pAlongEnd = nClipEnd;
        clrTo = BlendColors(crFrom, crTo, (nEnd - nClipEnd) / dLength);
    }
    GradientFill(pDC, rcFill, clrFrom, clrTo, bHorz);
}

void CXTPDrawHelpers::FillColorGradient(CDC* pDC, LPCRECT lpRect, const CXTPPaintManagerColorGradient& grc, BOOL bHorz,
                                        LPCRECT lpRectClip) const
{
    if (lpRect == nullptr)
        return;
    const COLORREF clr1 = grc.clrFirst, clr2 = grc.clrSecond;
    // At 0.5 the middle colour is the plain mean, which a single linear fill passes through
    // anyway.
    if (grc.fGradientFactor == 0.5f) {
        GradientFill(pDC, lpRect, clr1, clr2, bHorz, lpRectClip);
        return;
    }
    // The factor is the first colour's share at the middle: at 0.75 the first half changes slowly
    // and the second half faster.
    const COLORREF clrMiddle = BlendColors(clr1, clr2, grc.fGradientFactor);
    const CRect rc(lpRect);
    if (bHorz) {
        // An odd pixel goes to the first part: a width of 5 splits into 3 and 2. Both parts meet
        // in clrMiddle, so no step shows at the cut.
        const int nCut = rc.right - rc.Width() / 2;
        GradientFill(pDC, CRect(rc.left, rc.top, nCut, rc.bottom), clr1, clrMiddle, bHorz, lpRectClip);
        GradientFill(pDC, CRect(nCut, rc.top, rc.right, rc.bottom), clrMiddle, clr2, bHorz, lpRectClip);
    } else {
        const int nCut = rc.bottom - rc.Height() / 2;
        GradientFill(pDC, CRect(rc.left, rc.top, rc.right, nCut), clr1, clrMiddle, bHorz, lpRectClip);
        GradientFill(pDC, CRect(rc.left, nCut, rc.right, rc.bottom), clrMiddle, clr2, bHorz, lpRectClip);
    }
}

// Shapes.

BOOL CXTPDrawHelpers::DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr)
{
    if (pDC == nullptr || pDC->m_hDC == nullptr)
        return FALSE;
    CXTPPenDC pen(pDC->m_hDC, clr);
    pDC->MoveTo(x1, y1);
    // GDI leaves out the end point: a line from x 0 to x 5 paints 0..4.
    pDC->LineTo(x2, y2);
    return TRUE;
}

void CXTPDrawHelpers::DrawTriangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, COLORREF clrPen, COLORREF clrBrush)
{
    if (pDC == nullptr || pDC->m_hDC == nullptr)
        return;
    CXTPPenDC pen(pDC->m_hDC, clrPen);
    // A brush colour of -1 fills the triangle with the pen's colour.
    CXTPBrushDC brush(pDC->m_hDC, clrBrush == static_cast<COLORREF>(-1) ? clrPen : clrBrush);
    const POINT points[3] = {pt0, pt1, pt2};
    // Polygon joins the last point to the first itself.
    pDC->Polygon(points, 3);
}

void CXTPDrawHelpers::DrawExpandArrow(CDC* pDC, CPoint pt, BOOL bExpanded, COLORREF clrPen, COLORREF clrBrush)
{
    // Only the offsets are scaled; pt is already in device pixels. Expanded gives a right-angled
    // triangle with its corner at the bottom right, collapsed one that points right.
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    if (bExpanded)
        DrawTriangle(pDC, CPoint(pt.x, pt.y + pDpi->ScaleY(5)), CPoint(pt.x + pDpi->ScaleX(5), pt.y + pDpi->ScaleY(5)),
                     CPoint(pt.x + pDpi->ScaleX(5), pt.y), clrPen, clrBrush);
    else
        DrawTriangle(pDC, pt, CPoint(pt.x, pt.y + pDpi->ScaleY(8)),
                     CPoint(pt.x + pDpi->ScaleX(4), pt.y + pDpi->ScaleY(4)), clrPen, clrBrush);
}

void CXTPDrawHelpers::DrawBorder(CDC* pDC, CRect& rc, const COLORREF clrOuter[4], const COLORREF* clrInner)
{
    if (pDC == nullptr || clrOuter == nullptr)
        return;
    const int cx = DAVGetDpiHelper()->ScaleX(1), cy = DAVGetDpiHelper()->ScaleY(1);
    // Colours go left, top, right, bottom. The side strips take the full height and so own the
    // corners, while top and bottom fit between them.
    auto edges = [&](const COLORREF* clr) {
        pDC->FillSolidRect(rc.left, rc.top, cx, rc.Height(), clr[0]);
        pDC->FillSolidRect(rc.left + cx, rc.top, rc.Width() - 2 * cx, cy, clr[1]);
        pDC->FillSolidRect(rc.right - cx, rc.top, cx, rc.Height(), clr[2]);
        pDC->FillSolidRect(rc.left + cx, rc.bottom - cy, rc.Width() - 2 * cx, cy, clr[3]);
    };
    edges(clrOuter);
    if (clrInner != nullptr) {
        // This shrinks the caller's rectangle. With inner colours it returns as the inner border's
        // outer bounds, still including that border; without them it is unchanged.
        rc.DeflateRect(cx, cy);
        edges(clrInner);
    }
}

void CXTPDrawHelpers::DrawRectangle(CDC* pDC, CRect& rc, COLORREF clrBorder, COLORREF clrFill)
{
    if (pDC == nullptr)
        return;
    pDC->Draw3dRect(rc, clrBorder, clrBorder);
    // The caller's rectangle comes back as the filled interior, one pixel smaller on each side
    // whatever the DPI.
    rc.DeflateRect(1, 1);
    pDC->FillSolidRect(rc, clrFill);
}

void CXTPDrawHelpers::ExcludeCorners(CDC* pDC, CRect rc, BOOL bTopOnly)
{
    if (pDC == nullptr)
        return;
    const int cx = DAVGetDpiHelper()->ScaleX(1), cy = DAVGetDpiHelper()->ScaleY(1);
    // The exclusions stay in the DC's clip region after return, so later drawing leaves the
    // corners bare until the caller restores the clip.
    pDC->ExcludeClipRect(rc.left, rc.top, rc.left + cx, rc.top + cy);
    pDC->ExcludeClipRect(rc.right - cx, rc.top, rc.right, rc.top + cy);
    if (!bTopOnly) {
        pDC->ExcludeClipRect(rc.left, rc.bottom - cy, rc.left + cx, rc.bottom);
        pDC->ExcludeClipRect(rc.right - cx, rc.bottom - cy, rc.right, rc.bottom);
    }
}

void CXTPDrawHelpers::FillDitheredRect(CDC* pDC, LPCRECT lpRect)
{
    if (pDC == nullptr || pDC->m_hDC == nullptr || lpRect == nullptr)
        return;
    // Rows of a monochrome bitmap are padded to 16 bits, hence one WORD for eight pixels.
    const WORD pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    CBitmap bitmap;
    if (!bitmap.CreateBitmap(8, 8, 1, 1, pattern))
        return;
    CBrush brush;
    if (!brush.CreatePatternBrush(&bitmap))
        return;
    // A monochrome pattern brush takes its two colours from the DC, so both must be set before
    // PatBlt.
    const COLORREF clrOldBack = pDC->SetBkColor(DAVGetColorManager()->GetColor(15));
    const COLORREF clrOldText = pDC->SetTextColor(DAVGetColorManager()->GetColor(20));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->PatBlt(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, PATCOPY);
    // The local brush is destroyed on return and must not be selected in the DC by then.
    pDC->SelectObject(pOldBrush);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBack);
}

CXTPDrawHelpers* DAVGetDrawHelpers()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CXTPDrawHelpers>());
    return static_cast<CXTPDrawHelpers*>(holder.GetInstance());
}

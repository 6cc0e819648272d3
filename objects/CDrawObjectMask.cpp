/*
 * Turns an object's outline, path or ball into a mask of one byte per pixel, and merges or softens
 * such masks. DrawShapeMask first tries to count coverage straight from the flattened path; if
 * that declines, the shape is drawn white on a black surface enlarged by GetMaskFactor and
 * averaged down. Both routes take pen, margin and inset from the same formulas, so their shapes
 * agree. Surfaces are read bottom-up at four bytes per pixel, and the mask is written top-down
 * from them. The liquify displacement map is also created, removed and resized here, and its
 * presence changes the object's border.
 */
#include "objects/CDrawObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "imaging/C2PassScale.h"
#include "geometry/CCoverageMask.h"
#include "geometry/CStrokeCoverage.h"
#include "imaging/GaussianBlur.h"
#include "objects/CDesktopDC.h"
#include "objects/CMaskSurface.h"
#include "objects/CPathDC.h"
#include "objects/CKeptPicture.h"

namespace {

// One row of a part merged into the accumulation by the part's boolean mode.
void CombinePartRow(BYTE* a, const BYTE* p, size_t count, int mode)
{
    // Only the first channel is read, and the result goes to three channels, leaving the fourth
    // byte alone. Where an on pixel meets 255, modes 1, 3 and 4 keep 255 while 0, 2 and 5 cut to
    // 0; where it meets 0, modes 0 to 3 give 255 while 4 and 5 give 0.
    for (size_t i = 0; i < count; ++i, a += 4, p += 4) {
        const int value = a[0];
        const bool on = p[0] > 128;
        int result = value;
        switch (mode) {
        case 1:
        case 3:
            result = on ? 255 : value;
            break;
        case 0:
        case 2:
            if (value > 128 && on)
                result = 0;
            else if (value >= 128)
                result = value;
            else
                result = on ? 255 : value;
            break;
        case 4:
            result = value > 128 && on ? 255 : 0;
            break;
        case 5:
            result = value > 128 && on ? 0 : value;
            break;
        default:
            break;
        }
        a[0] = a[1] = a[2] = static_cast<BYTE>(result);
    }
}

} // namespace

// Picks how many times larger than the mask the shape is drawn per side. The size tests run from
// small to large and each hit overwrites the one before, so their order matters. With AntiAlias 3,
// a 250 x 100 path that is not text gets 3 + 5 = 8, while an outline of that size gets 3.
int CDrawObject::GetMaskFactor(int builder) const
{
    const int q = AntiAlias;
    const int w = Box.m_widthInt + Box.m_border2;
    const int h = Box.m_heightInt + Box.m_border2;
    int n = 1;
    if (builder == MaskPath) {
        int d = q + 7;
        if (w > 200 || h > 200)
            d = q + 5;
        if (w > 300 || h > 300)
            d = q + 2;
        if (w > 1200 || h > 1200)
            d = 2;
        if (w > 1500 || h > 1500)
            d = 1;
        n = (q == 1 || (w > 1200 && h > 1200)) ? 1 : d;
        if (IsTextPath()) {
            // Tall lines of text need less supersampling.
            const double s = GetTextLineHeight();
            if (s > 300 && n >= 4)
                n = 3;
            if (s > 500 && n >= 3)
                n = 2;
            if (s > 1500 && n >= 2)
                n = 1;
            if (n >= 3 && (h > 1200 || w > 2200))
                n = 2;
            if (h > 2500 || w > 3500)
                n = 1;
        }
    } else {
        int c = q;
        if (w > 1200 || h > 1200)
            c = 2;
        else if (w < 10 && h < 10)
            c = q + 1;
        // Balls drop supersampling earlier: at 1300 x 1300 a ball gets 1, an outline still 2
        // unless AntiAlias is 1.
        const int single = builder == MaskBall ? 1500 : 2000;
        if (w > single || h > single)
            c = 1;
        const int both = builder == MaskBall ? 1200 : 1400;
        n = ((w > both && h > both) || q == 1) ? 1 : c;
    }
    return std::max(n, 1);
}

// Later tests replace earlier ones instead of adding up: with BevelWidth 10 a closed outline gives
// 15 for BEVEL_OUTLINE or 5 for BEVEL_FEATHER, and an active NPRBlurTexture of 40 then makes it 10
// whatever the bevel.
int CDrawObject::GetMaskInset() const
{
    int inset = 0;
    if (BevelType == BEVEL_OUTLINE && Outline.m_closed)
        inset = static_cast<int>(BevelWidth * 1.5);
    if (BevelType == BEVEL_FEATHER && Outline.m_closed)
        inset = static_cast<int>(BevelWidth * 0.5);
    if (NPRBlurTexture != 0 && (NPR_Fill_on == 1 || NPR_Fill_on == 3))
        inset = static_cast<int>(NPRBlurTexture * 0.25);
    return inset;
}

// What DrawShapeMask reads besides the path or outline, computed as it does.
CShapeMaskCache::Inputs CDrawObject::ShapeMaskInputs(int builder) const
{
    // Whatever else the drawing comes to depend on has to be added here too, or two different
    // masks would have equal inputs.
    CShapeMaskCache::Inputs inputs;
    inputs.builder = builder;
    inputs.width = Box.m_widthInt + Box.m_border2;
    inputs.height = Box.m_heightInt + Box.m_border2;
    inputs.factor = GetMaskFactor(builder);
    inputs.margin = GetOutlineMargin();
    inputs.inset = GetMaskInset();
    // Same expression as in both drawing routes: size 4 at scale 1 and factor 8 gives 32 / 3, cut
    // to 10.
    inputs.pen = OpenLineSize * RenderScale * inputs.factor / 3;
    inputs.renderScale = RenderScale;
    inputs.pathProgress = PathProgress;
    inputs.combineMode = CombineMode;
    return inputs;
}

BOOL CDrawObject::DrawShapeMask(BYTE* mask, int builder)
{
    return DrawShapeMask(mask, builder, CRect(0, 0, Box.m_widthInt + Box.m_border2, Box.m_heightInt + Box.m_border2));
}

// The window is the part of the box wanted, and mask must hold window.Width() * window.Height()
// bytes. The fallback relies on DrawCoverageMask writing nothing when it returns FALSE.
BOOL CDrawObject::DrawShapeMask(BYTE* mask, int builder, const CRect& window)
{
    const int w = Box.m_widthInt + Box.m_border2;
    const int h = Box.m_heightInt + Box.m_border2;
    if (mask == nullptr || w <= 0 || h <= 0 || window.Width() <= 0 || window.Height() <= 0)
        return FALSE;
    if (DrawCoverageMask(mask, builder, window))
        return TRUE;
    return DrawSurfaceMask(mask, builder, window);
}

BOOL CDrawObject::BuildSurfaceMask(BYTE* mask, int builder)
{
    const int w = Box.m_widthInt + Box.m_border2;
    const int h = Box.m_heightInt + Box.m_border2;
    if (mask == nullptr || w <= 0 || h <= 0)
        return FALSE;
    return DrawSurfaceMask(mask, builder, CRect(0, 0, w, h));
}

// A filled outline or path counted straight into the mask from its flattened
// path, and an open one from the samples its pen covers along it: a surface n
// times the object's size a side costs far more to clear, draw and average
// than the shape's edges do to walk. FALSE, with nothing written, for a ball,
// a combined path, a pen too wide to count or a path that cannot be read
// back, which are drawn on a surface.
BOOL CDrawObject::DrawCoverageMask(BYTE* mask, int builder, const CRect& window)
{
    if (builder == MaskBall || (builder != MaskOutline && IsCombined()))
        return FALSE;
    const int w = Box.m_widthInt + Box.m_border2;
    const int h = Box.m_heightInt + Box.m_border2;
    const int n = GetMaskFactor(builder == MaskOutline ? MaskOutline : MaskPath);
    // DrawSurfaceMask refuses a supersampled part as well, so such a mask can only be built whole.
    if (window != CRect(0, 0, w, h) && n != 1)
        return FALSE;
    const int sw = w * n;
    const int sh = h * n;
    const int inset = GetMaskInset();
    const int pen = OpenLineSize * RenderScale * n / 3;
    const bool stroked = builder == MaskOutline ? Outline.m_closed == 0 : Path.m_strokeOnly != 0;
    CStrokeCoverage stroke;
    if (stroked && !stroke.SetPen(pen))
        return FALSE;
    // Margin and size are in enlarged pixels: w = 100, n = 4 and a margin of 10 give sw = 400, m =
    // 40 and a drawn width of 320.
    int m = n * GetOutlineMargin();
    CPathDC dc;
    if (dc.Get() == nullptr)
        return FALSE;
    bool traced = false;
    bool winding = false;
    if (builder == MaskOutline) {
        Outline.SetWidth(pen);
        if (stroked) {
            // The stroke the surface draws, recorded as a path.
            ::BeginPath(dc.Get());
            // The window's corner is in mask pixels and m in enlarged ones; they mix because a
            // shifted window only gets this far with n = 1.
            Outline.DrawMask(dc.Get(), m - window.left, m - window.top, sw - 2 * m, sh - 2 * m, inset);
            traced = ::EndPath(dc.Get()) != FALSE;
        } else {
            traced = Outline.TraceMask(dc.Get(), m - window.left, m - window.top, sw - 2 * m, sh - 2 * m, inset);
        }
    } else {
        Path.SetStrokeWidth(pen);
        // A box too small for its margin falls back to 1: sw = 20 with m = 12 would leave -4, and
        // becomes 18. The new m applies to both axes.
        if (sw - 2 * m <= 0)
            m = 1;
        if (sh - 2 * m <= 0)
            m = 1;
        Path.m_drawExtent = PathProgress;
        if (stroked) {
            ::BeginPath(dc.Get());
            Path.RenderMask(dc.Get(), m - window.left, m - window.top, sw - 2 * m, sh - 2 * m, inset, CombineMode);
            traced = ::EndPath(dc.Get()) != FALSE;
        } else {
            traced = Path.TraceMask(dc.Get(), m - window.left, m - window.top, sw - 2 * m, sh - 2 * m, inset);
        }
        winding = CombineMode == 1;
    }
    if (!traced)
        return FALSE;
    if (stroked) {
        // Failures up to here leave mask untouched, which is what lets DrawShapeMask try the
        // surface instead.
        if (!stroke.AddPath(dc.Get()))
            return FALSE;
        stroke.Render(mask, window.Width(), window.Height(), static_cast<size_t>(window.Width()), n);
        return TRUE;
    }
    CCoverageMask coverage;
    if (!coverage.AddPath(dc.Get()))
        return FALSE;
    coverage.Render(mask, window.Width(), window.Height(), static_cast<size_t>(window.Width()), n, winding);
    return TRUE;
}

// The mask drawn white on a black surface n times its size a side and
// averaged down.
BOOL CDrawObject::DrawSurfaceMask(BYTE* mask, int builder, const CRect& window)
{
    const int w = Box.m_widthInt + Box.m_border2;
    const int h = Box.m_heightInt + Box.m_border2;
    const int n = GetMaskFactor(builder == MaskBall ? MaskBall : (builder == MaskOutline ? MaskOutline : MaskPath));
    // A part of the box is drawn shifted onto a surface of its own size;
    // the ball and combined paths are only drawn whole, and only unsampled
    // masks are read back from a part.
    const bool whole = window == CRect(0, 0, w, h);
    if (!whole && (n != 1 || builder == MaskBall || IsCombined()))
        return FALSE;
    // Only a compatible bitmap needs the screen's device context.
    const bool dib = RenderScale < 2;
    // Declared ahead of the surfaces made with its device context, so that it is destroyed after
    // them.
    std::optional<CDesktopDC> desktop;
    if (!dib) {
        desktop.emplace();
        if (desktop->Get() == nullptr)
            return FALSE;
    }
    const HDC screen = desktop ? desktop->Get() : nullptr;
    const int sw = w * n;
    const int sh = h * n;
    const int ww = window.Width();
    const int wh = window.Height();
    const int inset = GetMaskInset();
    const int pen = OpenLineSize * RenderScale * n / 3;
    int m = n * GetOutlineMargin();

    CDIBSection combined;
    // A combined path draws each part on a surface of its own.
    std::optional<CMaskSurface> surface;
    if (builder == MaskBall || builder == MaskOutline || !IsCombined()) {
        surface.emplace(screen, whole ? sw : ww, whole ? sh : wh, dib);
        if (!surface->IsReady())
            return FALSE;
    }
    // The surface's rows, bottom-up, read where they lie.
    const BYTE* drawn = nullptr;
    size_t stride = 0;
    if (builder == MaskBall) {
        const int s = RenderScale;
        // The black pen vanishes into the background, leaving the white fill. At scale 1 and n =
        // 2, a box 100 wide puts the ellipse between 22 and 178.
        HGDIOBJ oldPen = ::SelectObject(surface->GetDC(), ::GetStockObject(BLACK_PEN));
        HGDIOBJ oldBrush = ::SelectObject(surface->GetDC(), ::GetStockObject(WHITE_BRUSH));
        ::Ellipse(surface->GetDC(), 11 * s * n, 11 * s * n, n * (w - 11 * s), n * (h - 11 * s));
        ::SelectObject(surface->GetDC(), oldPen);
        ::SelectObject(surface->GetDC(), oldBrush);
        drawn = surface->FinishRows(stride);
    } else if (builder == MaskOutline) {
        Outline.SetWidth(pen);
        Outline.DrawMask(surface->GetDC(), m - window.left, m - window.top, sw - 2 * m, sh - 2 * m, inset);
        drawn = surface->FinishRows(stride);
    } else {
        Path.SetStrokeWidth(pen);
        if (sw - 2 * m <= 0)
            m = 1;
        if (sh - 2 * m <= 0)
            m = 1;
        Path.m_drawExtent = PathProgress;
        if (!IsCombined()) {
            Path.RenderMask(surface->GetDC(), m - window.left, m - window.top, sw - 2 * m, sh - 2 * m, inset,
                            CombineMode);
            drawn = surface->FinishRows(stride);
        } else {
            // Parts are merged at the enlarged size, before averaging, because the modes switch
            // each sample on or off and would harden edges already averaged.
            combined.Create(sw, sh);
            if (!DrawCombinedParts(screen, combined, sw, sh, m, inset, dib))
                return FALSE;
            drawn = combined.GetBits();
            stride = static_cast<size_t>(sw) * 4;
        }
    }
    // Nothing could be read back: mask keeps what the caller passed in, the result is still TRUE,
    // and MaskQuality marks the case.
    if (drawn == nullptr) {
        MaskQuality = 1;
        return TRUE;
    }
    if (n < 2) {
        for (int y = 0; y < wh; ++y) {
            const BYTE* row = drawn + static_cast<size_t>(wh - 1 - y) * stride;
            BYTE* out = mask + static_cast<size_t>(y) * ww;
            for (int x = 0; x < ww; ++x)
                out[x] = row[x * 4];
        }
    } else {
        // This fills the whole box, not a window, which holds because parts with n above 1 were
        // turned away earlier.
        DownsampleMask(mask, drawn, n, stride);
    }
    return TRUE;
}

// Every part of a combined path drawn as a white mask inside the margin and
// merged into `combined` (black, width x height) by the part's boolean mode.
// FALSE when a drawing surface cannot be made; a part that cannot be read
// back is left out and marks the mask quality.
BOOL CDrawObject::DrawCombinedParts(HDC desktop, CDIBSection& combined, int width, int height, int margin, int inset,
                                    bool dib)
{
    const int parts = Path.GetPartCount() + 1;
    for (int i = 0; i < parts; ++i) {
        CMaskSurface part(desktop, width, height, dib);
        if (!part.IsReady())
            return FALSE;
        const int mode =
            Path.RenderPartMask(part.GetDC(), margin, margin, width - 2 * margin, height - 2 * margin, inset, i);
        size_t stride = 0;
        const BYTE* partPixels = part.FinishRows(stride);
        if (partPixels == nullptr) {
            MaskQuality = 1;
            continue;
        }
        // Merging has to follow the part order: a first part with mode 4 meets only black and
        // leaves nothing, while after a filled part it keeps the overlap.
        CombinePartMask(&combined, partPixels, stride, mode);
    }
    return TRUE;
}

BOOL CDrawObject::BuildOutlineMask(BYTE* mask)
{
    return DrawShapeMask(mask, MaskOutline);
}

BOOL CDrawObject::BuildPathMask(BYTE* mask)
{
    return DrawShapeMask(mask, MaskPath);
}

// Same builder as BuildPathMask; IsCombined() decides inside the drawing code whether parts are
// merged.
BOOL CDrawObject::BuildCombinedMask(BYTE* mask)
{
    return DrawShapeMask(mask, MaskPath);
}

BOOL CDrawObject::BuildBallMask(BYTE* mask)
{
    return DrawShapeMask(mask, MaskBall);
}

// Averages each factor x factor block of the first channel, rounding down: with factor 2, samples
// 255, 255, 0 and 0 give 510 / 4 = 127. The source must cover the whole enlarged box, and a
// sourceStride of 0 means tightly packed rows.
void CDrawObject::DownsampleMask(BYTE* destination, const BYTE* source, int factor, size_t sourceStride) const
{
    const int w = Box.m_widthInt + Box.m_border2;
    const int h = Box.m_heightInt + Box.m_border2;
    if (destination == nullptr || source == nullptr || factor < 1 || w <= 0 || h <= 0)
        return;
    const size_t stride = sourceStride != 0 ? sourceStride : static_cast<size_t>(w) * factor * 4;
    const int rows = h * factor;
    const int area = factor * factor;
    for (int y = 0; y < h; ++y) {
        BYTE* out = destination + static_cast<size_t>(y) * w;
        // Top-down row y covers the stored rows counted from the bottom.
        const int firstRow = rows - 1 - y * factor;
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int j = 0; j < factor; ++j) {
                const BYTE* p =
                    source + static_cast<size_t>(firstRow - j) * stride + static_cast<size_t>(x) * factor * 4;
                for (int i = 0; i < factor; ++i)
                    sum += p[i * 4];
            }
            out[x] = static_cast<BYTE>(sum / area);
        }
    }
}

void CDrawObject::CombinePartMask(CDIBSection* acc, CDIBSection* part, int mode)
{
    if (acc == nullptr || part == nullptr || acc->IsEmpty() || part->IsEmpty() || acc->m_nWidth != part->m_nWidth ||
        acc->m_nHeight != part->m_nHeight)
        return;
    CombinePartMask(acc, part->GetBits(), static_cast<size_t>(part->m_nWidth) * 4, mode);
}

// The size of part cannot be checked here: it must supply acc->m_nHeight rows, each at least as
// wide as acc and in the same vertical order.
void CDrawObject::CombinePartMask(CDIBSection* acc, const BYTE* part, size_t stride, int mode)
{
    if (acc == nullptr || part == nullptr || acc->IsEmpty())
        return;
    const size_t width = static_cast<size_t>(acc->m_nWidth);
    for (int y = 0; y < acc->m_nHeight; ++y)
        CombinePartRow(acc->GetBits() + y * width * 4, part + y * stride, width, mode);
}

// Fills a dome, not the flat disc that BuildBallMask draws. With width 100 and scale 1, rx is 40,
// so on the middle row x = 70 has fx = 0.5 and gets 255 * sqrt(0.75), cut to 220, before the blur.
void CDrawObject::MakeBallMask(BYTE* buffer, int width, int height) const
{
    if (buffer == nullptr || width <= 0 || height <= 0)
        return;
    const int s = RenderScale;
    const int cx = width / 2;
    const int cy = height / 2;
    const int rx = cx - 10 * s;
    const int ry = cy - 10 * s;
    for (int y = 0; y < height; ++y) {
        BYTE* row = buffer + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            double value = 0;
            // A side too short for the inset at both ends leaves no radius; the buffer becomes all
            // zero and the division is avoided.
            if (rx > 0 && ry > 0) {
                const double fx = static_cast<double>(x - cx) / rx;
                const double fy = static_cast<double>(y - cy) / ry;
                value = 255 * std::sqrt(std::max(0.0, 1 - fx * fx - fy * fy));
            }
            row[x] = static_cast<BYTE>(std::clamp(value, 0.0, 255.0));
        }
    }
    GaussianBlur blur;
    blur.BlurPlane(buffer, width, height, 1.0, GaussianBlur::BlurBoth);
}

void CDrawObject::FeatherMask(BYTE* mask, int width, int height) const
{
    if (BevelIntensity == 0 || mask == nullptr || width <= 0 || height <= 0)
        return;
    const size_t count = static_cast<size_t>(width) * height;
    std::vector<BYTE> blurred(mask, mask + count);
    GaussianBlur blur;
    blur.SetProfile(GaussianBlur::ProfilePlain);
    // BevelWidth 12 at scale 2 asks BlurRadius for 2 * 12 / 3 = 8.
    blur.BlurPlane(blurred.data(), width, height,
                   CKeptPicture::BlurRadius(RenderScale * std::max(1.0, BevelWidth / 3.0), width, height),
                   GaussianBlur::BlurBoth);
    if (BevelIntensity == 100) {
        std::memcpy(mask, blurred.data(), count);
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        // The sharp mask is added at less than half weight: intensity 50, blurred 100 and mask 200
        // give 100 + 200 * 50 / 200 = 150. Sums can pass 255, hence the clamp.
        const int v = static_cast<int>(blurred[i] + mask[i] * (100 - BevelIntensity) / 200.0);
        mask[i] = static_cast<BYTE>(std::clamp(v, 0, 255));
    }
}

// Sizes the map for the box with its new border, so 100 x 50 with a border of 20 gives 140 x 90,
// and starts it zeroed, meaning no displacement.
void CDrawObject::CreateLiquifyMap()
{
    if (LiquifyMap != nullptr)
        return;
    // The margin grows with the map: the inner box stays, the outer grows.
    const int border = GetOutlineMarginFor(true);
    const int w = std::max(Box.m_widthInt + 2 * border, 1);
    const int h = std::max(Box.m_heightInt + 2 * border, 1);
    // Allocated before the border changes, so running out of memory throws with the box as it was.
    LiquifyMap = new (std::nothrow) LiquifyEntry[static_cast<size_t>(w) * h]();
    if (LiquifyMap == nullptr)
        AfxThrowMemoryException();
    SetBorderKeepingBox(border);
    LiquifyWidth = w;
    LiquifyHeight = h;
    Render(0, nullptr, 0);
}

void CDrawObject::RemoveLiquifyMap()
{
    if (LiquifyMap == nullptr)
        return;
    // Map and border both change before Render, so the redraw works from the new state.
    FreeLiquifyMap();
    SetBorderKeepingBox(GetOutlineMarginFor(false));
    Render(0, nullptr, 0);
}

void CDrawObject::ResampleLiquifyMap(LiquifyEntry* destination, int width, int height) const
{
    if (destination == nullptr || LiquifyMap == nullptr || width <= 0 || height <= 0 || LiquifyWidth <= 0 ||
        LiquifyHeight <= 0)
        return;
    C2PassScale<CBilinearFilter, CDataFLOAT2> scaler;
    // The scaler sees each entry as two packed floats, so LiquifyEntry has to stay exactly dx and
    // dy.
    scaler.Scale(reinterpret_cast<const float*>(LiquifyMap), static_cast<UINT>(LiquifyWidth),
                 static_cast<UINT>(LiquifyHeight), reinterpret_cast<float*>(destination), static_cast<UINT>(width),
                 static_cast<UINT>(height));
    // Displacements are in pixels: they grow with the picture.
    const float fx = static_cast<float>(static_cast<double>(width) / LiquifyWidth);
    const float fy = static_cast<float>(static_cast<double>(height) / LiquifyHeight);
    const size_t count = static_cast<size_t>(width) * height;
    // Each axis has its own factor: going from 100 x 100 to 200 x 50 turns dx = 3 into 6 and dy =
    // 4 into 2.
    for (size_t i = 0; i < count; ++i) {
        destination[i].dx *= fx;
        destination[i].dy *= fy;
    }
}

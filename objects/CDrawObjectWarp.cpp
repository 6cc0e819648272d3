/*
 * Displaces pixels of masks and images by a map holding a (dx, dy) offset for each pixel. The
 * stage methods pick the buffer and hand it on: liquify stages take their map from the render
 * context, shake stages build a random one from a small grid kept in the object between calls.
 * Both mask routes end in WarpPlane, while images go through WarpImage. Each warp works backwards:
 * an output pixel fetches the source at its own position plus the offset, so dx = 3 shows what lay
 * three pixels to the right.
 */
#include "objects/CDrawObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "imaging/C2PassScale.h"
#include "objects/CRenderContext.h"

namespace {

// The shake map: 10 x 10 displacement pairs.
const int kShakeSide = 10;
const int kShakeFloats = kShakeSide * kShakeSide * 2;

// The four neighbours of (x, y) with their weights; false outside the grid.
struct Bilinear
{
    // Members are initialised in declaration order and fx, fy are computed from x0, y0, so the
    // corner must stay declared first.
    int x0, y0;
    double fx, fy;

    Bilinear(double x, double y)
        : x0(static_cast<int>(std::floor(x))), y0(static_cast<int>(std::floor(y))), fx(x - x0), fy(y - y0)
    {}
};

} // namespace

LiquifyEntry CDrawObject::SampleLiquifyMap(const LiquifyEntry* map, int width, int height, double x, double y)
{
    // Outside the grid, and in its last row and column where a right or upper neighbour is
    // missing, the offset is zero. Written as a negated test so that NaN coordinates are refused
    // too.
    if (map == nullptr || !(x >= 0 && x < width - 1 && y >= 0 && y < height - 1))
        return {0, 0};
    const Bilinear b(x, y);
    const LiquifyEntry* e00 = map + static_cast<size_t>(b.y0) * width + b.x0;
    const LiquifyEntry* e01 = e00 + width;
    auto mix = [&](float LiquifyEntry::*part) {
        // Blends along x in both rows, then along y. Offsets 2 and 4 with fx = 0.5 give 3; at
        // whole coordinates the stored entry comes back unchanged.
        const double top = e00[0].*part + (e00[1].*part - e00[0].*part) * b.fx;
        const double bottom = e01[0].*part + (e01[1].*part - e01[0].*part) * b.fx;
        return static_cast<float>(top + (bottom - top) * b.fy);
    };
    return {mix(&LiquifyEntry::dx), mix(&LiquifyEntry::dy)};
}

BYTE CDrawObject::SamplePlane(const BYTE* plane, int width, int height, double x, double y)
{
    if (plane == nullptr || width <= 0 || height <= 0)
        return 0;
    // Positions beyond the edge repeat the border pixel. At x = width - 1 the fraction is 0, so
    // the 0 that the lambda returns for the neighbour outside has no weight and does not darken
    // the edge.
    const Bilinear b(std::clamp(x, 0.0, width - 1.0), std::clamp(y, 0.0, height - 1.0));
    auto at = [&](int cx, int cy) -> double {
        if (cx >= width || cy >= height)
            return 0;
        return plane[static_cast<size_t>(cy) * width + cx];
    };
    const double top = at(b.x0, b.y0) + (at(b.x0 + 1, b.y0) - at(b.x0, b.y0)) * b.fx;
    const double bottom = at(b.x0, b.y0 + 1) + (at(b.x0 + 1, b.y0 + 1) - at(b.x0, b.y0 + 1)) * b.fx;
    return static_cast<BYTE>(top + (bottom - top) * b.fy);
}

void CDrawObject::SampleImage(const BYTE* bits, int width, int height, double x, double y, BYTE* bgr)
{
    // Black is the result when there is no source, so the output is set before the checks. Only
    // three bytes are written; the fourth is left to the caller.
    bgr[0] = bgr[1] = bgr[2] = 0;
    if (bits == nullptr || width <= 0 || height <= 0)
        return;
    const Bilinear b(std::clamp(x, 0.0, width - 1.0), std::clamp(y, 0.0, height - 1.0));
    auto at = [&](int cx, int cy, int c) -> double {
        if (cx >= width || cy >= height)
            return 0;
        return bits[(static_cast<size_t>(cy) * width + cx) * 4 + c];
    };
    for (int c = 0; c < 3; ++c) {
        const double top = at(b.x0, b.y0, c) + (at(b.x0 + 1, b.y0, c) - at(b.x0, b.y0, c)) * b.fx;
        const double bottom = at(b.x0, b.y0 + 1, c) + (at(b.x0 + 1, b.y0 + 1, c) - at(b.x0, b.y0 + 1, c)) * b.fx;
        bgr[c] = static_cast<BYTE>(top + (bottom - top) * b.fy);
    }
}

void CDrawObject::WarpPlane(const LiquifyEntry* map, BYTE* plane, int width, int height)
{
    if (map == nullptr || plane == nullptr || width <= 0 || height <= 0)
        return;
    // The map counts rows from the bottom; the plane from the top.
    std::vector<BYTE> source(static_cast<size_t>(width) * height);
    // The copy is needed because the plane is overwritten while it is still being read. It is
    // flipped on the way, so the copy and the map share row numbers and only the output row needs
    // turning back.
    for (int y = 0; y < height; ++y)
        std::memcpy(source.data() + static_cast<size_t>(y) * width, plane + static_cast<size_t>(height - 1 - y) * width,
                    width);
    for (int y = 0; y < height; ++y) {
        BYTE* out = plane + static_cast<size_t>(height - 1 - y) * width;
        for (int x = 0; x < width; ++x) {
            const LiquifyEntry d = SampleLiquifyMap(map, width, height, x, y);
            if (d.dx == 0 && d.dy == 0)
                continue;
            out[x] = SamplePlane(source.data(), width, height, x + d.dx, y + d.dy);
        }
    }
}

void CDrawObject::WarpImage(const LiquifyEntry* map, CDIBSection* bitmap, int width, int height)
{
    // The map has no size of its own, so a bitmap of other dimensions is left as it is rather than
    // indexed with the wrong row length.
    if (map == nullptr || bitmap == nullptr || bitmap->IsEmpty() || bitmap->m_nWidth != width ||
        bitmap->m_nHeight != height)
        return;
    BYTE* bits = bitmap->GetBits();
    const std::vector<BYTE> source(bits, bits + static_cast<size_t>(width) * height * 4);
    // No flip here: bitmap rows and map rows are taken in the same order.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const LiquifyEntry d = SampleLiquifyMap(map, width, height, x, y);
            if (d.dx == 0 && d.dy == 0)
                continue;
            BYTE* p = bits + (static_cast<size_t>(y) * width + x) * 4;
            SampleImage(source.data(), width, height, x + d.dx, y + d.dy, p);
            p[3] = 0;
        }
    }
}

void CDrawObject::ShakeMask(BYTE* plane, int width, int height)
{
    if (NPRShakeCoef == 0 || plane == nullptr || width <= 0 || height <= 0)
        return;
    const bool fresh = PaintLayerCache == nullptr;
    // The grid starts zeroed and stays for later calls, so the shake holds still until something
    // asks for a remake.
    if (fresh)
        PaintLayerCache = new float[kShakeFloats]();
    // The test for a positive skip also guards the remainder against division by zero. A skip of 3
    // makes frames 0, 3, 6 and so on due.
    const bool frameDue =
        NPRFrameSkip > 0 && AnimationFrame % NPRFrameSkip == 0 && (NPR_Fill_on == 1 || NPR_Fill_on == 3);
    const bool remake = fresh || NPRShakeCoef != ShakeMapAmount || frameDue;
    ShakeMapAmount = NPRShakeCoef;
    if (remake) {
        // The strength grows with the shorter side: 400 x 300 at coefficient 50 gives (15 + 5) *
        // 0.5 = 10, halved to 5 with a bevel. The first division is between integers.
        const float a = static_cast<float>(std::min(width, height) / 20 + 5) * NPRShakeCoef / 100.0f;
        int e = BevelType <= 0 ? static_cast<int>(a) : static_cast<int>(a) / 2;
        const double s = GetTextNPRScale();
        // A third of the strength is divided by the text scale and two thirds stay: 10 at scale 2
        // becomes 1.67 + 6.67, cut to 8.
        if (IsTextPath() && (NPRTextOn & 4) != 0 && s > 1)
            e = static_cast<int>(e / 3.0 / s + 2.0 * e / 3.0);
        for (int i = 0; i < kShakeFloats; ++i)
            PaintLayerCache[i] = static_cast<float>((std::rand() - 16383) / 32767.0f * e);
    }
    std::vector<LiquifyEntry> map(static_cast<size_t>(width) * height);
    C2PassScale<CBilinearFilter, CDataFLOAT2> scaler;
    // The cast needs LiquifyEntry to be exactly two floats, dx then dy. Scaling up the coarse grid
    // makes neighbouring pixels move almost alike, so edges wobble instead of breaking into noise.
    scaler.Scale(PaintLayerCache, kShakeSide, kShakeSide, reinterpret_cast<float*>(map.data()),
                 static_cast<UINT>(width), static_cast<UINT>(height));
    WarpPlane(map.data(), plane, width, height);
}

// ---------------------------------------------------------------- stages

void CDrawObject::StageMaskWarp(CRenderContext& rc)
{
    WarpPlane(rc.LiquifyFor(*this), rc.MaskData(), rc.width, rc.height);
}

void CDrawObject::StageImageWarp(CRenderContext& rc)
{
    WarpImage(rc.LiquifyFor(*this), &WorkImage, rc.width, rc.height);
}

void CDrawObject::StageShakeShadow(CRenderContext& rc)
{
    // Uses the same cached grid as StageShakeMask, so shadow and mask move alike as long as no
    // remake falls between the two calls.
    if (!rc.shadowSource.empty())
        ShakeMask(rc.shadowSource.data(), rc.width, rc.height);
}

void CDrawObject::StageShakeMask(CRenderContext& rc)
{
    ShakeMask(rc.MaskData(), rc.width, rc.height);
}

// The perspective quad and the protected-border ("nine-slice") stretch that
// the renderer applies to an object's pictures.
#include "objects/CDrawObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "imaging/CPerspectiveTrans.h"
#include "objects/CRenderContext.h"

namespace {

// Maps an output row (or column) of the stretch to its source position.
// Indices count from the bottom row (or the left column); lo and hi are the
// band edges, size the row (or column) count, e the band weight and scale the
// size over the weighted size. Later rules override earlier ones.
struct CBandMap
{
    int lo;
    int hi;
    int size;
    double e;
    double scale;

    CBandMap(int length, double lowFraction, double highFraction, double weight)
        : lo(static_cast<int>(length * lowFraction)), hi(static_cast<int>(length * highFraction)), size(length),
          e(weight), scale(1)
    {
        const double weighted = lo * e + (hi - lo) + (size - hi) * e;
        if (weighted > 0)
            scale = size / weighted;
    }

    double Source(int i) const
    {
        double source = i;
        if (lo <= 0 && i <= lo)
            source = i;
        if (lo > 0 && i <= lo)
            source = e * scale * i;
        if (lo < i && i < hi)
            source = (i - lo) * scale + scale * lo * e;
        if (i >= hi && hi < size)
            source = size - 1 - e * scale * (size - 1 - i);
        return source;
    }
};

// The stretch of a buffer of `channels` bytes a pixel. rowOf turns a row
// counted from the bottom into its index in the buffer.
template <class RowOf>
void StretchBands(BYTE* data, int width, int height, int channels, const double* reveal, double softness, bool nearest,
                  RowOf rowOf)
{
    if (data == nullptr || width <= 0 || height <= 0)
        return;
    const CBandMap rows(height, reveal[1], reveal[3], softness);
    const CBandMap columns(width, reveal[0], reveal[2], softness);
    const size_t stride = static_cast<size_t>(width) * channels;
    const std::vector<BYTE> source(data, data + stride * height);
    auto at = [&](int column, int row) {
        return source.data() + static_cast<size_t>(rowOf(row)) * stride + static_cast<size_t>(column) * channels;
    };
    for (int i = 0; i < height; ++i) {
        const double sy = rows.Source(i);
        BYTE* out = data + static_cast<size_t>(rowOf(i)) * stride;
        for (int j = 0; j < width; ++j, out += channels) {
            const double sx = columns.Source(j);
            const int fx = static_cast<int>(std::floor(sx));
            const int fy = static_cast<int>(std::floor(sy));
            if (nearest) {
                if (fx >= 0 && fx < width && fy >= 0 && fy < height)
                    std::memcpy(out, at(fx, fy), static_cast<size_t>(channels));
                continue;
            }
            if (fx < -1 || fx > width - 1 || fy < -1 || fy > height - 1)
                continue;
            const double x = std::clamp(sx, 0.0, width - 1.0);
            const double y = std::clamp(sy, 0.0, height - 1.0);
            const int x0 = static_cast<int>(x);
            const int y0 = static_cast<int>(y);
            int columnOffsets[4], rowIndices[4];
            for (int k = 0; k < 4; ++k) {
                columnOffsets[k] = std::clamp(x0 - 1 + k, 0, width - 1) * channels;
                rowIndices[k] = rowOf(std::clamp(y0 - 1 + k, 0, height - 1));
            }
            for (int c = 0; c < channels; ++c)
                out[c] = CDrawObject::SampleCubic(source.data(), static_cast<int>(stride), x, y, columnOffsets,
                                                  rowIndices, c);
        }
    }
}

} // namespace

void CDrawObject::ApplyPerspective(BYTE* mask)
{
    const int W = WorkImage.m_nWidth;
    const int H = WorkImage.m_nHeight;
    if (WorkImage.IsEmpty() || W <= 0 || H <= 0)
        return;
    CDIBSection destination;
    destination.CopyFrom(&WorkImage);

    // Softened source edges: the warp then blends the picture's rim out.
    BYTE* bits = WorkImage.GetBits();
    auto alpha = [&](int x, int y) -> BYTE& { return bits[(static_cast<size_t>(y) * W + x) * 4 + 3]; };
    auto soften = [](BYTE& a) { a = static_cast<BYTE>(a / 1.5); };
    for (int y = 0; y < H; ++y) {
        alpha(0, y) = 0;
        alpha(W - 1, y) = 0;
        if (W > 1) {
            soften(alpha(1, y));
            soften(alpha(W - 2, y));
        }
    }
    for (int x = 0; x < W; ++x) {
        alpha(x, 0) = 0;
        alpha(x, H - 1) = 0;
        if (H > 1) {
            soften(alpha(x, 1));
            soften(alpha(x, H - 2));
        }
    }
    std::vector<BYTE> warpedMask;
    if (mask != nullptr) {
        for (int y = 0; y < H; ++y) {
            mask[static_cast<size_t>(y) * W] = 0;
            mask[static_cast<size_t>(y) * W + W - 1] = 0;
        }
        std::memset(mask, 0, static_cast<size_t>(W));
        std::memset(mask + static_cast<size_t>(H - 1) * W, 0, static_cast<size_t>(W));
        warpedMask.assign(static_cast<size_t>(W) * H, 0);
    }

    const float* c = TransformCorners;
    CPerspectiveTrans transform;
    transform.Warp(mask, mask != nullptr ? warpedMask.data() : nullptr, WorkImage.GetBits(), destination.GetBits(), W,
                   H, c[0], c[4], c[1], c[5], c[2], c[6], c[3], c[7]);
    if (mask != nullptr)
        std::copy(warpedMask.begin(), warpedMask.end(), mask);
    WorkImage.CopyFrom(&destination);
}

void CDrawObject::StretchMaskNineSlice(int width, int height, BYTE* mask, bool nearest)
{
    // Mask rows are stored top first; the stretch counts them from the bottom.
    StretchBands(mask, width, height, 1, RevealRect, RevealSoftness, nearest,
                 [height](int row) { return height - 1 - row; });
}

void CDrawObject::StretchImageNineSlice(int width, int height, CDIBSection& bitmap, bool nearest)
{
    if (bitmap.IsEmpty() || bitmap.m_nWidth != width || bitmap.m_nHeight != height)
        return;
    StretchBands(bitmap.GetBits(), width, height, 4, RevealRect, RevealSoftness, nearest, [](int row) { return row; });
}

void CDrawObject::StageRevealStretch(CRenderContext& rc)
{
    StretchMaskNineSlice(rc.width, rc.height, rc.MaskData(), rc.live != 0);
}

void CDrawObject::StagePerspective(CRenderContext& rc)
{
    ApplyPerspective(rc.MaskData());
}

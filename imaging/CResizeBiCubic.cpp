/*
 * Maps each target pixel back to a fractional source position and builds it there, channel by
 * channel, as a weighted sum of 4 x 4 source pixels. Resize checks its input, records the source
 * size and calls SamplePixel for each target pixel. SamplePixel takes the source height from that
 * record, so a direct caller must have it set first.
 */
#include "imaging/CResizeBiCubic.h"

#include <cmath>
#include <cstring>

namespace {

// Weight of tap i as a cubic in t: coefficients of 1, t, t^2, t^3.
const float kSpline[4][4] = {
    {1.0f / 6.0f, -0.5f, 0.5f, -1.0f / 6.0f},
    {2.0f / 3.0f, 0.0f, -1.0f, 0.5f},
    {1.0f / 6.0f, 0.5f, 0.5f, -0.5f},
    {0.0f, 0.0f, 0.0f, 1.0f / 6.0f},
};

// For t in 0..1 the four weights sum to 1, so a flat area keeps its level up to rounding. At t = 0
// they are 1/6, 2/3, 1/6 and 0: even an exact hit on a source pixel mixes in its neighbours.
void SplineWeights(float t, float* w)
{
    const float t2 = t * t;
    const float t3 = t * t * t;
    for (int i = 0; i < 4; ++i)
        w[i] = kSpline[i][0] * 1.0f + kSpline[i][1] * t + kSpline[i][2] * t2 + kSpline[i][3] * t3;
}

} // namespace

CResizeBiCubic::CResizeBiCubic() : m_nBytesPerPixel(3), m_nSrcWidth(0), m_nSrcHeight(0) {}

CResizeBiCubic::~CResizeBiCubic() = default;

void CResizeBiCubic::Resize(const BYTE* src, int srcWidth, int srcHeight, BYTE* dst, int dstWidth, int dstHeight)
{
    if (src == nullptr || dst == nullptr || srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0)
        return;
    // Equal sizes are copied because the spline would blur the picture even at scale 1.
    if (srcWidth == dstWidth && srcHeight == dstHeight) {
        std::memcpy(dst, src, static_cast<size_t>(m_nBytesPerPixel) * srcWidth * srcHeight);
        return;
    }
    m_nSrcWidth = srcWidth;
    m_nSrcHeight = srcHeight;
    for (int y = 0; y < dstHeight; ++y) {
        // The product needs 64 bits, as row times height can pass the int range. From 100 to 50
        // rows, target row 10 reads source row 20.0.
        const float sourceY = static_cast<float>(static_cast<long long>(y) * srcHeight) / static_cast<float>(dstHeight);
        for (int x = 0; x < dstWidth; ++x) {
            const float sourceX =
                static_cast<float>(static_cast<long long>(x) * srcWidth) / static_cast<float>(dstWidth);
            SamplePixel(dst, x, y, dstWidth, src, sourceX, sourceY, srcWidth);
        }
    }
}

void CResizeBiCubic::SamplePixel(BYTE* dst, int x, int y, int dstWidth, const BYTE* src, float sourceX, float sourceY,
                                 int srcWidth)
{
    const int bpp = m_nBytesPerPixel;
    BYTE* out = dst + (static_cast<size_t>(y) * dstWidth + x) * bpp;
    // The taps run from floor - 1 to floor + 2. At width 100 the largest floor let in is 97, so
    // the last tap is column 99. A side under 4 pixels has no such position.
    if (sourceX >= 1.0f && sourceX < static_cast<float>(srcWidth - 2) && sourceY >= 1.0f &&
        sourceY < static_cast<float>(m_nSrcHeight - 2)) {
        const float fx = std::floor(sourceX);
        const float fy = std::floor(sourceY);
        float wx[4];
        float wy[4];
        SplineWeights(sourceX - fx, wx);
        SplineWeights(sourceY - fy, wy);
        const int col0 = static_cast<int>(fx) - 1;
        const int row0 = static_cast<int>(fy) - 1;
        for (int c = 0; c < bpp; ++c) {
            float acc = 0.0f;
            for (int k = 0; k < 4; ++k) {
                for (int r = 0; r < 4; ++r) {
                    const BYTE value = src[(static_cast<size_t>(row0 + r) * srcWidth + col0 + k) * bpp + c];
                    acc += (value * wx[k]) * wy[r];
                }
            }
            const float v = std::floor(acc);
            // Float weights can leave a sum a hair below zero.
            out[c] = v >= 255.0f ? 255 : (v > 0.0f ? static_cast<BYTE>(v) : 0);
        }
        return;
    }
    // One coordinate near a border is enough to get here. The casts below drop the fraction, so at
    // width 100 a position of 98.7 reads column 98.
    float sx = sourceX < 1.0f ? 0.0f : sourceX;
    float sy = sourceY < 1.0f ? 0.0f : sourceY;
    if (sx > static_cast<float>(srcWidth - 1))
        sx = static_cast<float>(srcWidth - 1);
    if (sy > static_cast<float>(m_nSrcHeight - 1))
        sy = static_cast<float>(m_nSrcHeight - 1);
    const BYTE* in = src + (static_cast<size_t>(static_cast<int>(sy)) * srcWidth + static_cast<int>(sx)) * bpp;
    std::memcpy(out, in, static_cast<size_t>(bpp));
}

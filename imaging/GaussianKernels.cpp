#include "imaging/GaussianKernels.h"

#include <emmintrin.h>

#include <algorithm>
#include <vector>

#include "imaging/CScratchBlock.h"
#include "imaging/CpuFeatures.h"
#include "imaging/GaussianScalar.h"

namespace {
// Strips of accumulators, taps in order; the compiler vectorises the inner
// loops. source(j, x0) is where tap j's values for the strip at x0 start,
// null for a tap that adds nothing; store(x, sum) writes one result.
template <class Source, class Store>
void SumInStrips(int width, const float* k, int taps, Source source, Store store)
{
    constexpr int kStrip = 256;
    float acc[kStrip];
    for (int x0 = 0; x0 < width; x0 += kStrip) {
        const int n = width - x0 < kStrip ? width - x0 : kStrip;
        for (int i = 0; i < n; ++i)
            acc[i] = 0.0f;
        for (int j = 0; j < taps; ++j) {
            const float w = k[j];
            const float* s = source(j, x0);
            if (s == nullptr)
                continue;
            for (int i = 0; i < n; ++i)
                acc[i] += s[i] * w;
        }
        for (int i = 0; i < n; ++i)
            store(x0 + i, acc[i]);
    }
}

void RowGeneric(const float* in, int width, const float* k, int taps, float* out)
{
    SumInStrips(
        width, k, taps, [in](int j, int x0) { return in + x0 + j; },
        [out](int x, float sum) { out[x] = ClampSum(sum); });
}

void ColumnsGeneric(const float* const* rows, const float* k, int taps, int count, int width, BYTE* out,
                    size_t stride)
{
    for (int r = 0; r < count; ++r) {
        const float* const* from = rows + r;
        BYTE* to = out + static_cast<size_t>(r) * stride;
        SumInStrips(
            width, k, taps, [from](int j, int x0) { return from[j] ? from[j] + x0 : nullptr; },
            [to](int x, float sum) { to[x] = static_cast<BYTE>(ClampSum(sum)); });
    }
}
// A 16 x 16 block of bytes turned: four rounds of interleaving rows i and
// i + 8 byte by byte leave column i in register i.
void TurnBlock(const BYTE* src, size_t srcStride, BYTE* dst, size_t dstStride)
{
    __m128i r[16];
    for (int i = 0; i < 16; ++i)
        r[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * srcStride));
    for (int round = 0; round < 4; ++round) {
        __m128i next[16];
        for (int i = 0; i < 8; ++i) {
            next[2 * i] = _mm_unpacklo_epi8(r[i], r[i + 8]);
            next[2 * i + 1] = _mm_unpackhi_epi8(r[i], r[i + 8]);
        }
        for (int i = 0; i < 16; ++i)
            r[i] = next[i];
    }
    for (int i = 0; i < 16; ++i)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * dstStride), r[i]);
}
} // namespace

void TurnPlane(const BYTE* src, int width, int height, BYTE* dst)
{
    const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
    size_t y = 0;
    for (; y + 16 <= h; y += 16) {
        size_t x = 0;
        for (; x + 16 <= w; x += 16)
            TurnBlock(src + y * w + x, w, dst + x * h + y, h);
        for (; x < w; ++x)
            for (size_t i = y; i < y + 16; ++i)
                dst[x * h + i] = src[i * w + x];
    }
    for (; y < h; ++y)
        for (size_t x = 0; x < w; ++x)
            dst[x * h + y] = src[y * w + x];
}

namespace {
// From this many taps on, the row pass runs as the column pass of the turned
// plane, where each loaded row serves several sums; the two turns cost less
// than they save.
constexpr int kTurnTaps = 32;

// The row pass alone: each row with `outside` samples either side through
// the row kernel, stored as bytes.
void BlurRows(BYTE* plane, int width, int height, const float* k, int taps, float outside)
{
    const GaussianKernelSet& kernels = GaussianKernels();
    const size_t stride = static_cast<size_t>(width);
    std::vector<float> padded(stride + static_cast<size_t>(taps) - 1, outside);
    std::vector<float> sums(stride);
    for (int y = 0; y < height; ++y) {
        BYTE* row = plane + static_cast<size_t>(y) * stride;
        for (size_t x = 0; x < stride; ++x)
            padded[static_cast<size_t>(taps / 2) + x] = row[x];
        kernels.row(padded.data(), width, k, taps, sums.data());
        for (size_t x = 0; x < stride; ++x)
            row[x] = static_cast<BYTE>(sums[x]);
    }
}
} // namespace

void BlurPlanePasses(BYTE* plane, int width, int height, const float* k, int taps, float outside, bool rows,
                     bool columns)
{
    if (rows && (!columns || taps >= kTurnTaps)) {
        if (taps < kTurnTaps) {
            BlurRows(plane, width, height, k, taps, outside);
        } else {
            CScratchBlock turned(CScratchBlock::kBlurTurn, static_cast<size_t>(width) * height);
            TurnPlane(plane, width, height, turned.Data());
            BlurPlanePasses(turned.Data(), height, width, k, taps, outside, false, true);
            TurnPlane(turned.Data(), height, width, plane);
        }
        rows = false;
    }
    if (!columns)
        return;
    const GaussianKernelSet& kernels = GaussianKernels();
    const int half = taps / 2;
    const size_t stride = static_cast<size_t>(width);
    // A ring of the rows a block of column sums reads (at most the plane's),
    // as floats, each converted (and with `rows` blurred along the row) just
    // before the first sums that read it; destination rows only overwrite
    // rows the ring already holds. Ring rows start on 64-byte boundaries, so
    // the sums load whole cache lines. Rows outside the plane are a row of
    // `outside`, or null for zeros, which add nothing.
    const size_t pitch = (stride + 15) & ~size_t(15);
    const int ring = std::min(taps + kColumnBlock - 1, height);
    CScratchBlock block(CScratchBlock::kBlurRing, (pitch * static_cast<size_t>(ring) + 16) * sizeof(float));
    float* slots = reinterpret_cast<float*>(block.Data());
    slots += (16 - (reinterpret_cast<size_t>(slots) / sizeof(float)) % 16) % 16;
    std::vector<float> padded(rows ? stride + static_cast<size_t>(taps) - 1 : 0, outside);
    const std::vector<float> edge(outside != 0.0f ? stride : 0, outside);
    const float* beyond = edge.empty() ? nullptr : edge.data();
    std::vector<const float*> sources(static_cast<size_t>(taps + kColumnBlock - 1));
    int ready = 0;
    for (int y = 0; y < height; y += kColumnBlock) {
        const int count = std::min(kColumnBlock, height - y);
        const int need = std::min(height, y + count + half);
        for (; ready < need; ++ready) {
            const BYTE* from = plane + static_cast<size_t>(ready) * stride;
            float* to = slots + static_cast<size_t>(ready % ring) * pitch;
            if (rows) {
                for (size_t x = 0; x < stride; ++x)
                    padded[static_cast<size_t>(half) + x] = from[x];
                kernels.row(padded.data(), width, k, taps, to);
            } else {
                for (size_t x = 0; x < stride; ++x)
                    to[x] = from[x];
            }
        }
        for (int i = 0; i < taps + count - 1; ++i) {
            const int sy = y + i - half;
            sources[static_cast<size_t>(i)] =
                sy < 0 || sy >= height ? beyond : slots + static_cast<size_t>(sy % ring) * pitch;
        }
        kernels.columns(sources.data(), k, taps, count, width, plane + static_cast<size_t>(y) * stride, stride);
    }
}

const GaussianKernelSet kGaussianBaseline = {RowGeneric, ColumnsGeneric};

const GaussianKernelSet& GaussianKernels()
{
    return CpuFeatures::Pick(kGaussianBaseline, kGaussianAvx2, kGaussianAvx512);
}

/*
 * Filters byte images along rows or down columns with packed weights. Rows tries the cheapest
 * route first: a byte gather when every destination pixel copies one source pixel, then a lane
 * plan if the pass and the chosen kernel set both have one, and last the four- or three-byte row
 * kernels, for which single-channel rows are woven into four-byte pixels and split again
 * afterwards. Columns goes straight to the chosen set. FloatWeights fills the tables that let a
 * kernel sum in floats, so it has to run before a pass that carries them.
 */
#include "imaging/ResampleKernels.h"

#include <immintrin.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "imaging/CpuFeatures.h"
#include "imaging/ResampleColumnBlocks.h"

namespace {
// Reads the source bytes directly, so the convert scratch goes unused; the parameter is there to
// match the rows4 and rows3 signatures.
template <int C>
void RowsGeneric(const BYTE* src, UINT srcWidth, BYTE* dst, UINT rows, const PackedWeights& w, double* /*convert*/)
{
    for (UINT r = 0; r < rows; ++r) {
        const BYTE* row = src + static_cast<size_t>(r) * srcWidth * C;
        BYTE* out = dst + static_cast<size_t>(r) * w.length * C;
        for (int x = 0; x < w.length; ++x, out += C) {
            // first[x] counts in the whole source while row starts at source index base, so the
            // difference is the position in this buffer.
            const BYTE* p = row + static_cast<size_t>(w.first[x] - w.base) * C;
            const double* wt = w.weights + w.offset[x];
            double acc[C] = {};
            for (int t = 0; t < w.count[x]; ++t, p += C)
                for (int c = 0; c < C; ++c)
                    acc[c] += static_cast<double>(p[c]) * wt[t];
            for (int c = 0; c < C; ++c)
                out[c] = StoreRounded(acc[c]);
        }
    }
}

// A strip of accumulators at a time, taps in order; the compiler vectorises
// the inner loops.
void ColumnsGeneric(const BYTE* src, size_t srcStride, BYTE* dst, size_t dstStride, size_t begin, size_t end,
                    const PackedWeights& w)
{
    constexpr size_t kStrip = 256;
    double acc[kStrip];
    for (size_t b0 = begin; b0 < end; b0 += kStrip) {
        // For columns 0 to 600 the strips are 256, 256 and 88 wide.
        const size_t n = end - b0 < kStrip ? end - b0 : kStrip;
        for (int y = 0; y < w.length; ++y) {
            for (size_t i = 0; i < n; ++i)
                acc[i] = 0.0;
            const double* wt = w.weights + w.offset[y];
            // s already includes b0, so i counts from the start of the strip in both acc and s.
            const BYTE* s = src + static_cast<size_t>(w.first[y] - w.base) * srcStride + b0;
            if (IsCopy(w.count[y], wt)) {
                std::memcpy(dst + static_cast<size_t>(y) * dstStride + b0, s, n);
                continue;
            }
            // Taps form the outer loop so that each column adds its products from the first tap
            // on; another order could round differently and break equality with the other kernels.
            for (int t = 0; t < w.count[y]; ++t, s += srcStride) {
                const double k = wt[t];
                for (size_t i = 0; i < n; ++i)
                    acc[i] += static_cast<double>(s[i]) * k;
            }
            BYTE* out = dst + static_cast<size_t>(y) * dstStride + b0;
            for (size_t i = 0; i < n; ++i)
                out[i] = StoreRounded(acc[i]);
        }
    }
}

// Four planes' rows into one row of four-byte pixels, and back.
void Interleave(const BYTE* const line[4], size_t width, BYTE* to)
{
    size_t x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line[0] + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line[1] + x));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line[2] + x));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line[3] + x));
        // Bytes pair up as a0 b0 a1 b1 and so on, likewise c with d; joining 16-bit units then
        // gives a0 b0 c0 d0, one whole pixel per dword.
        const __m128i abLo = _mm_unpacklo_epi8(a, b), abHi = _mm_unpackhi_epi8(a, b);
        const __m128i cdLo = _mm_unpacklo_epi8(c, d), cdHi = _mm_unpackhi_epi8(c, d);
        __m128i* out = reinterpret_cast<__m128i*>(to + 4 * x);
        _mm_storeu_si128(out, _mm_unpacklo_epi16(abLo, cdLo));
        _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(abLo, cdLo));
        _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(abHi, cdHi));
        _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(abHi, cdHi));
    }
    // The last width % 16 pixels go one by one, since a vector load would read past the end of the
    // lines.
    for (; x < width; ++x)
        for (int i = 0; i < 4; ++i)
            to[4 * x + i] = line[i][x];
}

// Splits four-byte pixels into four lines; a null line is one the caller does not want, and its
// bytes are dropped.
void Deinterleave(const BYTE* from, size_t width, BYTE* const line[4])
{
    // Bytes 0, 4, 8, 12 of each pixel group, then 1, 5, 9, 13, ...
    const __m128i order = _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    size_t x = 0;
    // The vector loop stores to all four lines, so a single null one sends the whole row through
    // the byte loop, with x still 0.
    if (line[0] && line[1] && line[2] && line[3]) {
        for (; x + 16 <= width; x += 16) {
            const __m128i* in = reinterpret_cast<const __m128i*>(from + 4 * x);
            const __m128i p0 = _mm_shuffle_epi8(_mm_loadu_si128(in), order);
            const __m128i p1 = _mm_shuffle_epi8(_mm_loadu_si128(in + 1), order);
            const __m128i p2 = _mm_shuffle_epi8(_mm_loadu_si128(in + 2), order);
            const __m128i p3 = _mm_shuffle_epi8(_mm_loadu_si128(in + 3), order);
            // Each register now holds four bytes of each plane; gather them.
            const __m128i lo = _mm_unpacklo_epi32(p0, p1), hi = _mm_unpackhi_epi32(p0, p1);
            const __m128i lo2 = _mm_unpacklo_epi32(p2, p3), hi2 = _mm_unpackhi_epi32(p2, p3);
            // lo starts with plane 0's bytes 0 to 7 and lo2 with its bytes 8 to 15, so their low
            // halves make sixteen bytes of plane 0; the high halves make plane 1.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(line[0] + x), _mm_unpacklo_epi64(lo, lo2));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(line[1] + x), _mm_unpackhi_epi64(lo, lo2));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(line[2] + x), _mm_unpacklo_epi64(hi, hi2));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(line[3] + x), _mm_unpackhi_epi64(hi, hi2));
        }
    }
    for (; x < width; ++x)
        for (int i = 0; i < 4; ++i)
            if (line[i])
                line[i][x] = from[4 * x + i];
}

// True only if each destination pixel has a single tap of weight exactly 1; one blended pixel
// rules out the gather for the whole pass.
bool CopiesPixels(const PackedWeights& w)
{
    for (int x = 0; x < w.length; ++x)
        if (!IsCopy(w.count[x], w.weights + w.offset[x]))
            return false;
    return true;
}

// A run of destination pixels that fills one 16-byte store, each a source
// pixel within the 16 bytes from `from` (a pixel index): the byte shuffle
// that gathers them, or from < 0 where they do not fit.
struct GatherGroup
{
    // In pixels from the start of the buffer row, with base already taken off.
    int from;
    // GatherPixels loads this with _mm_load_si128, which needs a 16-byte aligned address.
    alignas(16) BYTE order[16];
};

template <int C>
std::vector<GatherGroup> PlanGather(UINT srcWidth, const PackedWeights& w)
{
    // 4, 5 or 16 pixels for C of 4, 3 or 1; five three-byte pixels fill 15 bytes and leave one to
    // spill.
    constexpr int kGroup = 16 / C;
    const size_t srcBytes = static_cast<size_t>(srcWidth) * C;
    const size_t dstBytes = static_cast<size_t>(w.length) * C;
    // Rounded up, so the last group may be short: twelve three-byte pixels make groups of 5, 5 and
    // 2.
    std::vector<GatherGroup> plan(static_cast<size_t>((w.length + kGroup - 1) / kGroup));
    for (size_t g = 0; g < plan.size(); ++g) {
        GatherGroup& group = plan[g];
        const int x0 = static_cast<int>(g) * kGroup;
        const int from = w.first[x0] - w.base;
        // The store may spill into the next group's first bytes, which that
        // group writes after it, but not past the row.
        bool fits = static_cast<size_t>(from) * C + 16 <= srcBytes && static_cast<size_t>(x0) * C + 16 <= dstBytes;
        // An index with its top bit set makes the shuffle write zero, which is what the unused
        // sixteenth byte of a three-byte group gets.
        std::memset(group.order, 0x80, sizeof(group.order));
        // With C = 3 and source pixels 7, 7, 8, 8, 9, from is 7 and at runs 0, 0, 1, 1, 2, giving
        // the order 0 1 2 0 1 2 3 4 5 3 4 5 6 7 8. A short last group has already failed the
        // row-end test, so first is not read past its length.
        for (int i = 0; fits && i < kGroup; ++i) {
            const int at = w.first[x0 + i] - w.base - from;
            // The whole pixel must lie inside the 16 loaded bytes: for three-byte pixels at may
            // reach 4 (bytes 12 to 14), but 5 would end at byte 18.
            fits = at >= 0 && (at + 1) * C <= 16;
            for (int c = 0; fits && c < C; ++c)
                group.order[i * C + c] = static_cast<BYTE>(at * C + c);
        }
        group.from = fits ? from : -1;
    }
    return plan;
}

template <int C>
void GatherPixels(const BYTE* src, UINT srcWidth, BYTE* dst, UINT rows, const PackedWeights& w)
{
    constexpr int kGroup = 16 / C;
    // The plan depends on the weights alone, so one serves every row.
    const std::vector<GatherGroup> plan = PlanGather<C>(srcWidth, w);
    for (UINT r = 0; r < rows; ++r) {
        const BYTE* row = src + static_cast<size_t>(r) * srcWidth * C;
        BYTE* out = dst + static_cast<size_t>(r) * w.length * C;
        // Groups must go in ascending order, or a spilled zero would overwrite a finished pixel.
        for (size_t g = 0; g < plan.size(); ++g) {
            const GatherGroup& group = plan[g];
            const int x0 = static_cast<int>(g) * kGroup;
            if (group.from >= 0) {
                const __m128i bytes =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + static_cast<size_t>(group.from) * C));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + static_cast<size_t>(x0) * C),
                                 _mm_shuffle_epi8(bytes, _mm_load_si128(reinterpret_cast<const __m128i*>(group.order))));
                continue;
            }
            // Groups without a shuffle copy pixel by pixel, clipped to the row because the last
            // one may be short.
            const int x1 = x0 + kGroup < w.length ? x0 + kGroup : w.length;
            for (int x = x0; x < x1; ++x)
                std::memcpy(out + static_cast<size_t>(x) * C, row + static_cast<size_t>(w.first[x] - w.base) * C, C);
        }
    }
}

const ResampleKernelSet& Kernels()
{
    return CpuFeatures::Pick(kResampleBaseline, kResampleAvx2, kResampleAvx512);
}
} // namespace

// The null lanes entry makes Rows fall through to rows4 and rows3 even when the weights carry a
// lane plan.
const ResampleKernelSet kResampleBaseline = {RowsGeneric<4>, RowsGeneric<3>, ColumnsGeneric, nullptr};

// The extra 64 bytes let Rows move the start up to a 64-byte boundary. For 100 pixels to 50 that
// is 6400 + 64 + 2400 = 8864 bytes.
size_t ResampleKernels::RowsScratch(UINT srcWidth, UINT dstWidth)
{
    // Two rows of doubles, then four rows of four-byte pixels each way.
    return static_cast<size_t>(srcWidth) * 8 * sizeof(double) + 64 + (static_cast<size_t>(srcWidth) + dstWidth) * 16;
}

// Slack grows with the number of taps and their absolute sum: three inexact taps summing to 1 give
// 2 * (255 * 6 + 257) / 2^24, about 0.0002.
void ResampleKernels::FloatWeights(const PackedWeights& w, size_t weightCount, float* floatWeights, float* slack)
{
    // Converted in place order, so offset[x] finds the same entry in both arrays.
    for (size_t i = 0; i < weightCount; ++i)
        floatWeights[i] = static_cast<float>(w.weights[i]);
    for (int x = 0; x < w.length; ++x) {
        const double* wt = w.weights + w.offset[x];
        const int n = w.count[x];
        double sumAbs = 0.0;
        bool exact = true;
        for (int t = 0; t < n; ++t) {
            sumAbs += std::fabs(wt[t]);
            // Products of a byte and a multiple of 2^-14 of at most 1, and
            // their sums below 2^9, are exact in floats and doubles alike.
            // Times 2^14, exact as ldexp but without its call.
            const double scaled = wt[t] * 16384.0;
            // 0.25 scales to 4096 and passes; a third scales to about 5461.33 and makes the whole
            // sample inexact.
            exact = exact && std::fabs(wt[t]) <= 1.0 && scaled == std::floor(scaled);
        }
        // Absolute weights of at most 2 keep a sum within 510, below the 2^9 bound above even with
        // 0.5 added.
        exact = exact && sumAbs <= 2.0;
        // Rounding of the weights, of each product and each addition, of
        // adding 0.5, and the double sum's own error, twice over.
        slack[x] = exact ? 0.0f
                         : static_cast<float>(2.0 * (255.0 * sumAbs * (n + 3) + 257.0) * 0x1p-24);
    }
}

void ResampleKernels::Rows(const BYTE* src, UINT srcWidth, BYTE* dst, UINT rows, int channels, const PackedWeights& w,
                           BYTE* scratch)
{
    // An empty weight set would also pass CopiesPixels, so it is dealt with first.
    if (rows == 0 || w.length == 0)
        return;
    const size_t dstWidth = static_cast<size_t>(w.length);
    if (CopiesPixels(w)) {
        // Every destination pixel is one source pixel (enlarging with a
        // narrow kernel): gather them.
        if (channels == 4)
            GatherPixels<4>(src, srcWidth, dst, rows, w);
        else if (channels == 3)
            GatherPixels<3>(src, srcWidth, dst, rows, w);
        else
            GatherPixels<1>(src, srcWidth, dst, rows, w);
        return;
    }
    const ResampleKernelSet& k = Kernels();
    // This route and the gather above leave scratch untouched.
    if (w.lanes != nullptr && k.lanes != nullptr) {
        k.lanes(src, srcWidth, dst, rows, channels, w);
        return;
    }
    // The kernels may use aligned loads and stores on convert, which fault on other addresses. A
    // scratch address 48 past a boundary moves up by 16.
    const size_t misalign = reinterpret_cast<size_t>(scratch) & 63;
    double* convert = reinterpret_cast<double*>(scratch + (misalign ? 64 - misalign : 0));
    // After the doubles come four rows of woven source pixels, then four rows of filtered ones;
    // only the single-channel path uses these two areas.
    BYTE* in = reinterpret_cast<BYTE*>(convert + static_cast<size_t>(srcWidth) * 8);
    BYTE* out = in + static_cast<size_t>(srcWidth) * 16;
    if (channels == 4) {
        k.rows4(src, srcWidth, dst, rows, w, convert);
    } else if (channels == 3) {
        k.rows3(src, srcWidth, dst, rows, w, convert);
    } else {
        // Four rows side by side make one row of four-byte pixels; sixteen
        // rows make four, which fill the widest kernels' vectors.
        for (UINT r = 0; r < rows; r += 16) {
            const UINT n = rows - r < 16 ? rows - r : 16;
            // With 18 rows the second round has n = 2 and one pixel row, half of it filler.
            const UINT pixelRows = (n + 3) / 4;
            const BYTE* s = src + static_cast<size_t>(r) * srcWidth;
            for (UINT g = 0; g < pixelRows; ++g) {
                const BYTE* line[4];
                // Missing rows are filled with the round's first row, which keeps the reads inside
                // src; their results are thrown away below.
                for (UINT i = 0; i < 4; ++i)
                    line[i] = s + static_cast<size_t>(4 * g + i < n ? 4 * g + i : 0) * srcWidth;
                Interleave(line, srcWidth, in + static_cast<size_t>(g) * srcWidth * 4);
            }
            // Channels are summed independently, so each woven row comes out as if it had been
            // filtered alone.
            k.rows4(in, srcWidth, out, pixelRows, w, convert);
            BYTE* d = dst + static_cast<size_t>(r) * dstWidth;
            for (UINT g = 0; g < pixelRows; ++g) {
                BYTE* line[4];
                // Filler rows get a null line, so nothing is written past the last row of dst.
                for (UINT i = 0; i < 4; ++i)
                    line[i] = 4 * g + i < n ? d + static_cast<size_t>(4 * g + i) * dstWidth : nullptr;
                Deinterleave(out + static_cast<size_t>(g) * dstWidth * 4, dstWidth, line);
            }
        }
    }
}

void ResampleKernels::Columns(const BYTE* src, size_t srcStride, BYTE* dst, size_t dstStride, size_t begin, size_t end,
                              const PackedWeights& w)
{
    // begin and end count bytes, not pixels, so the channel count plays no part in this pass.
    if (begin >= end || w.length == 0)
        return;
    Kernels().columns(src, srcStride, dst, dstStride, begin, end, w);
}

// The resampler's byte kernels in AVX2. With float weights (see
// PackedWeights) the horizontal pass takes four rows at once, a pixel of
// each side by side in two vectors of eight floats, so one weight serves
// both; a lane plan sums sixteen destination bytes from one window of their
// source row, each tap a byte shuffle of it; the vertical pass sums sixty-four
// columns at a time. Sums too close to a rounding step for the float error
// are summed again in doubles. Without float weights: doubles, a pixel's
// channels side by side, sixteen columns at a time. Built with -mavx2 and
// without FMA, so every product is rounded before its addition exactly as in
// the baseline kernels.
#include <immintrin.h>

#include <cmath>
#include <cstring>

#include "imaging/ResampleColumnBlocks.h"
#include "imaging/ResampleKernels.h"
#include "imaging/ResampleLanePlan.h"

namespace {
template <int C>
inline __m256d LoadPixel(const BYTE* p)
{
    int v = 0;
    std::memcpy(&v, p, C);
    return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(v)));
}

// Each pixel as four doubles; a three-byte pixel's fourth lane holds the
// next pixel's first byte, except at the end of the row.
template <int C>
void ConvertRow(const BYTE* row, UINT width, double* to)
{
    if (width == 0)
        return;
    for (UINT k = 0; k + 1 < width; ++k)
        _mm256_store_pd(to + 4 * static_cast<size_t>(k), LoadPixel<4>(row + static_cast<size_t>(k) * C));
    _mm256_store_pd(to + 4 * static_cast<size_t>(width - 1), LoadPixel<C>(row + static_cast<size_t>(width - 1) * C));
}

// (int)(sum + 0.5) for four sums, their low bytes in the low four bytes.
inline int StoreBytes(__m256d sum)
{
    const __m128i v = _mm256_cvttpd_epi32(_mm256_add_pd(sum, _mm256_set1_pd(0.5)));
    return _mm_cvtsi128_si32(
        _mm_shuffle_epi8(v, _mm_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1)));
}

template <int C>
void RowsDouble(const BYTE* src, UINT srcWidth, BYTE* dst, UINT rows, const PackedWeights& w, double* convert)
{
    for (UINT r = 0; r < rows; ++r) {
        ConvertRow<C>(src + static_cast<size_t>(r) * srcWidth * C, srcWidth, convert);
        BYTE* out = dst + static_cast<size_t>(r) * w.length * C;
        for (int x = 0; x < w.length; ++x, out += C) {
            const double* p = convert + 4 * static_cast<size_t>(w.first[x] - w.base);
            const double* wt = w.weights + w.offset[x];
            const int n = w.count[x];
            __m256d acc = _mm256_setzero_pd();
            for (int t = 0; t < n; ++t)
                acc = _mm256_add_pd(acc, _mm256_mul_pd(_mm256_load_pd(p + 4 * t), _mm256_broadcast_sd(wt + t)));
            const int v = StoreBytes(acc);
            // A three-byte pixel's fourth byte lands on the next pixel, which
            // overwrites it; the row's last one is stored alone.
            if (C == 4 || x + 1 < w.length)
                std::memcpy(out, &v, 4);
            else
                std::memcpy(out, &v, 3);
        }
    }
}

// Sixteen sums plus 0.5 (lanes 0..7 in v0, 8..15 in v1) as bytes in lane
// order, each the low byte of its truncation, as the cast to BYTE keeps it.
inline __m128i Bytes16(__m256 v0, __m256 v1)
{
    // Bytes 0, 4, 8, 12 of each half into dword 0 (lanes 0..3) or 1 (4..7)
    // of v0's result, 2 or 3 of v1's.
    const __m256i low = _mm256_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0,
                                         4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i high = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1,
                                          -1, -1, -1, -1, -1, -1, -1, -1, 0, 4, 8, 12);
    const __m256i both = _mm256_or_si256(_mm256_shuffle_epi8(_mm256_cvttps_epi32(v0), low),
                                         _mm256_shuffle_epi8(_mm256_cvttps_epi32(v1), high));
    return _mm_or_si128(_mm256_castsi256_si128(both), _mm256_extracti128_si256(both, 1));
}

// The lanes of v (sums plus 0.5) that lie closer to a rounding step than
// limit, as bits.
inline int CloseLanes(__m256 v, __m256 limit)
{
    const __m256 step = _mm256_round_ps(v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    const __m256 distance = _mm256_andnot_ps(_mm256_set1_ps(-0.0f), _mm256_sub_ps(v, step));
    return _mm256_movemask_ps(_mm256_cmp_ps(distance, limit, _CMP_LT_OQ));
}

// Pixel k of rows 0..3 as lanes 4r .. 4r + 3 of entry k, as floats; a
// three-byte pixel's fourth lane is the next pixel's first byte but at the
// end of the row.
template <int C>
void ConvertFourRows(const BYTE* const row[4], UINT width, float* to)
{
    const auto store = [](__m128i bytes, float* at) {
        _mm256_store_ps(at, _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(bytes)));
        _mm256_store_ps(at + 8, _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_unpackhi_epi64(bytes, bytes))));
    };
    UINT k = 0;
    // Four pixels of each row a step while sixteen bytes stay inside the row:
    // a 4 x 4 transpose of pixel dwords.
    for (; (static_cast<size_t>(k) + 4) * C + (C == 3 ? 4 : 0) <= static_cast<size_t>(width) * C; k += 4) {
        __m128i v[4];
        for (int r = 0; r < 4; ++r) {
            v[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row[r] + static_cast<size_t>(k) * C));
            if constexpr (C == 3)
                v[r] = _mm_shuffle_epi8(v[r], _mm_setr_epi8(0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 9, 10, 11, 12));
        }
        const __m128i lo01 = _mm_unpacklo_epi32(v[0], v[1]), hi01 = _mm_unpackhi_epi32(v[0], v[1]);
        const __m128i lo23 = _mm_unpacklo_epi32(v[2], v[3]), hi23 = _mm_unpackhi_epi32(v[2], v[3]);
        store(_mm_unpacklo_epi64(lo01, lo23), to + 16 * static_cast<size_t>(k));
        store(_mm_unpackhi_epi64(lo01, lo23), to + 16 * (static_cast<size_t>(k) + 1));
        store(_mm_unpacklo_epi64(hi01, hi23), to + 16 * (static_cast<size_t>(k) + 2));
        store(_mm_unpackhi_epi64(hi01, hi23), to + 16 * (static_cast<size_t>(k) + 3));
    }
    for (; k < width; ++k) {
        const size_t at = static_cast<size_t>(k) * C;
        int bytes[4] = {};
        for (int r = 0; r < 4; ++r)
            std::memcpy(&bytes[r], row[r] + at, k + 1 == width ? C : 4);
        store(_mm_setr_epi32(bytes[0], bytes[1], bytes[2], bytes[3]), to + 16 * static_cast<size_t>(k));
    }
}

// Destination pixels of up to four rows in floats; the samples whose float
// sum is too close to a rounding step for its slack are summed again in
// doubles from the source bytes, exactly as the other kernels sum them.
// Four destination pixels a step, their bytes turned from pixel-major to
// row-major in registers and stored a row at a time.
template <int C>
void RowsFloat(const BYTE* src, UINT srcWidth, BYTE* dst, UINT rows, const PackedWeights& w, float* convert)
{
    const size_t srcRow = static_cast<size_t>(srcWidth) * C;
    const size_t dstRow = static_cast<size_t>(w.length) * C;
    const int* first = w.first;
    const int* count = w.count;
    const int* offset = w.offset;
    const double* weights = w.weights;
    const float* floatWeights = w.floatWeights;
    const float* slack = w.slack;
    const int length = w.length;
    const float* base = convert - 16 * static_cast<ptrdiff_t>(w.base);
    // A three-byte pixel's fourth lane belongs to the next pixel.
    const int lanes = C == 4 ? 0xFFFF : 0x7777;
    const __m256 half = _mm256_set1_ps(0.5f);
    // The first three bytes of each dword, packed (three-byte pixels).
    const __m128i pack3 = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    for (UINT r = 0; r < rows; r += 4) {
        const BYTE* row[4];
        BYTE* out[4];
        const UINT n = FourRows(src, srcRow, dst, dstRow, r, rows, row, out);
        ConvertFourRows<C>(row, srcWidth, convert);
        // Destination pixel x of the four rows as bytes, pixel-major: row i
        // in dword i. Lanes too close to a rounding step are redone exactly.
        const auto pixel = [&](int x) {
            const float* p = base + 16 * static_cast<ptrdiff_t>(first[x]);
            const float* wt = floatWeights + offset[x];
            const int taps = count[x];
            __m256 a0 = _mm256_setzero_ps(), a1 = a0;
            for (int t = 0; t < taps; ++t) {
                const __m256 k = _mm256_broadcast_ss(wt + t);
                a0 = _mm256_add_ps(a0, _mm256_mul_ps(_mm256_load_ps(p + 16 * t), k));
                a1 = _mm256_add_ps(a1, _mm256_mul_ps(_mm256_load_ps(p + 16 * t + 8), k));
            }
            const __m256 v0 = _mm256_add_ps(a0, half), v1 = _mm256_add_ps(a1, half);
            const __m256 limit = _mm256_set1_ps(slack[x]);
            const int close = (CloseLanes(v0, limit) | CloseLanes(v1, limit) << 8) & lanes;
            __m128i bytes = Bytes16(v0, v1);
            if (close != 0) {
                alignas(16) BYTE exact[16];
                _mm_store_si128(reinterpret_cast<__m128i*>(exact), bytes);
                const double* wd = weights + offset[x];
                for (int lane = 0; lane < 16; ++lane) {
                    if (!(close & (1 << lane)))
                        continue;
                    const BYTE* s = row[lane / 4] + static_cast<size_t>(first[x] - w.base) * C + lane % 4;
                    exact[lane] = ExactSample(s, C, wd, taps);
                }
                bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(exact));
            }
            return bytes;
        };
        int x = 0;
        for (; x + 4 <= length; x += 4) {
            const __m128i p0 = pixel(x), p1 = pixel(x + 1), p2 = pixel(x + 2), p3 = pixel(x + 3);
            // A 4 x 4 transpose of dwords: row i's four pixels in vector i.
            const __m128i lo01 = _mm_unpacklo_epi32(p0, p1), hi01 = _mm_unpackhi_epi32(p0, p1);
            const __m128i lo23 = _mm_unpacklo_epi32(p2, p3), hi23 = _mm_unpackhi_epi32(p2, p3);
            const __m128i line[4] = {_mm_unpacklo_epi64(lo01, lo23), _mm_unpackhi_epi64(lo01, lo23),
                                     _mm_unpacklo_epi64(hi01, hi23), _mm_unpackhi_epi64(hi01, hi23)};
            const size_t at = static_cast<size_t>(x) * C;
            for (UINT i = 0; i < n; ++i) {
                if constexpr (C == 4) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out[i] + at), line[i]);
                } else {
                    // Twelve bytes: eight and four.
                    const __m128i packed = _mm_shuffle_epi8(line[i], pack3);
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(out[i] + at), packed);
                    const int last = _mm_extract_epi32(packed, 2);
                    std::memcpy(out[i] + at + 8, &last, 4);
                }
            }
        }
        for (; x < length; ++x) {
            alignas(16) BYTE bytes[16];
            _mm_store_si128(reinterpret_cast<__m128i*>(bytes), pixel(x));
            const size_t at = static_cast<size_t>(x) * C;
            for (UINT i = 0; i < n; ++i)
                std::memcpy(out[i] + at, bytes + 4 * i, C);
        }
    }
}

template <int C>
void RowsAvx2(const BYTE* src, UINT srcWidth, BYTE* dst, UINT rows, const PackedWeights& w, double* convert)
{
    if (w.floatWeights != nullptr && w.slack != nullptr)
        RowsFloat<C>(src, srcWidth, dst, rows, w, reinterpret_cast<float*>(convert));
    else
        RowsDouble<C>(src, srcWidth, dst, rows, w, convert);
}

// The lanes of a lane-plan group marked in close[i], summed again in
// doubles from row[i], as the baseline sums them.
__attribute__((noinline)) void RedoLanes(const BYTE* const row[4], const int close[4], size_t firstByte, int channels,
                                         const PackedWeights& w, __m128i bytes[4])
{
    for (int i = 0; i < 4; ++i) {
        if (close[i] == 0)
            continue;
        alignas(16) BYTE exact[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(exact), bytes[i]);
        for (int lane = 0; lane < ResampleLanePlan::kLanes; ++lane) {
            if (!(close[i] & (1 << lane)))
                continue;
            const size_t b = firstByte + lane;
            const int x = static_cast<int>(b / channels), c = static_cast<int>(b % channels);
            const BYTE* s = row[i] + static_cast<size_t>(w.first[x] - w.base) * channels + c;
            exact[lane] = ExactSample(s, channels, w.weights + w.offset[x], w.count[x]);
        }
        bytes[i] = _mm_load_si128(reinterpret_cast<const __m128i*>(exact));
    }
}

// The shuffle that puts window byte index[i] into the low byte of dword i
// and zeros above it, for the eight indices at index.
inline __m256i DwordShuffle(__m128i index)
{
    return _mm256_or_si256(_mm256_cvtepu8_epi32(index), _mm256_set1_epi32(static_cast<int>(0x80808000u)));
}

// Rows by a lane plan of kTaps taps: each group of sixteen destination bytes
// from its source window, held in both halves of a vector, every tap a byte
// shuffle of it into eight dwords at a time; four rows share each load of
// the group's weights. Lanes too close to a rounding step for the slack are
// summed again in doubles.
// Sums of 16-bit pairs, the integer form of the float sums: each pair of
// taps (b0, b1) with weights (w0, w1) gives b0 W0 + b1 W1 in one multiply-add,
// W a weight times 2^15 rounded. Summed over the taps and with 2^14 added,
// that is 2^15 (sum + 0.5) to within 128 for each tap, so where its low 15
// bits stay further than that from a whole step the byte is its top bits;
// the others are summed again with the weights' low parts (what the
// rounding left, times 2^30), which come within 2, and the few still that
// close are summed in doubles. Sums of weights like thirds never come close.
struct PairSums
{
    explicit PairSums(int taps)
        : round(_mm256_set1_epi32((1 << 14) + 128 * taps + 1)), close(_mm256_set1_epi32(2 * (128 * taps + 1))),
          low15(_mm256_set1_epi32(0x7FFF))
    {}

    // The lanes whose first sums (rounding added) lie close to a step.
    __m256i Close(__m256i u) const { return _mm256_cmpgt_epi32(close, _mm256_and_si256(u, low15)); }

    // The sum again from the high sums and the low parts' sums; the lanes
    // still close in `close`.
    static __m256i Refine(__m256i high, __m256i low, __m256i& close)
    {
        const __m256i u = _mm256_add_epi32(
            high, _mm256_srai_epi32(_mm256_add_epi32(low, _mm256_set1_epi32(((1 << 14) + 2) << 15)), 15));
        close = _mm256_cmpgt_epi32(_mm256_set1_epi32(4), _mm256_and_si256(u, _mm256_set1_epi32(0x7FFF)));
        return u;
    }

    __m256i round, close, low15;
};

// Sixteen sums (lanes 0-3 and 8-11 in u0, 4-7 and 12-15 in u1, each 2^15
// times the sum plus 0.5) as bytes in lane order.
inline __m128i PairBytes16(__m256i u0, __m256i u1)
{
    const __m256i words = _mm256_packus_epi32(_mm256_srli_epi32(u0, 15), _mm256_srli_epi32(u1, 15));
    return _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(words, words), 0x08));
}

// Lane bits of the close lanes of both halves.
inline int PairLanes(__m256i close0, __m256i close1)
{
    const int m0 = _mm256_movemask_ps(_mm256_castsi256_ps(close0));
    const int m1 = _mm256_movemask_ps(_mm256_castsi256_ps(close1));
    return (m0 & 0xF) | (m0 >> 4) << 8 | (m1 & 0xF) << 4 | (m1 >> 4) << 12;
}

// A group's sixteen bytes of each row, the close lanes summed again exactly,
// stored as far as the group reaches.
inline void FinishGroup(const BYTE* const row[4], BYTE* const out[4], UINT n, int g, int storeMask, const int close[4],
                        int channels, const PackedWeights& w, __m128i bytes[4])
{
    constexpr int kLanes = ResampleLanePlan::kLanes;
    if ((close[0] | close[1] | close[2] | close[3]) != 0)
        RedoLanes(row, close, static_cast<size_t>(g) * kLanes, channels, w, bytes);
    const size_t at = static_cast<size_t>(g) * kLanes;
    if (storeMask == 0xFFFF) {
        for (UINT i = 0; i < n; ++i)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out[i] + at), bytes[i]);
        return;
    }
    const size_t count = static_cast<size_t>(__builtin_popcount(storeMask));
    for (UINT i = 0; i < n; ++i) {
        alignas(16) BYTE part[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(part), bytes[i]);
        std::memcpy(out[i] + at, part, count);
    }
}

// Rows by a lane plan's 16-bit pairs (see PairSums), four rows a group.
template <int kPairs>
void LanesPairsAvx2(const BYTE* src, UINT srcWidth, BYTE* dst, UINT rows, int channels, const PackedWeights& w)
{
    const ResampleLanePlan& plan = *w.lanes;
    const size_t srcRow = static_cast<size_t>(srcWidth) * channels;
    const size_t dstRow = static_cast<size_t>(w.length) * channels;
    const int groups = plan.Groups();
    const PairSums sums(plan.Taps());
    for (UINT r = 0; r < rows; r += 4) {
        const BYTE* row[4];
        BYTE* out[4];
        const UINT n = FourRows(src, srcRow, dst, dstRow, r, rows, row, out);
        for (int g = 0; g < groups; ++g) {
            const ResampleLanePlan::Group& group = plan.At(g);
            const ResampleLanePlan::PairBlock* blocks = plan.PairsOf(g);
            __m128i bytes[4];
            int close[4];
            for (int i = 0; i < 4; ++i) {
                __m128i window;
                if (group.loadMask == 0xFFFF) {
                    window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row[i] + group.from));
                } else {
                    alignas(16) BYTE part[16] = {};
                    std::memcpy(part, row[i] + group.from, static_cast<size_t>(__builtin_popcount(group.loadMask)));
                    window = _mm_load_si128(reinterpret_cast<const __m128i*>(part));
                }
                const __m256i both = _mm256_broadcastsi128_si256(window);
                __m256i pairs[kPairs][2], high[2], u[2];
                for (int h = 0; h < 2; ++h) {
                    for (int p = 0; p < kPairs; ++p) {
                        pairs[p][h] = _mm256_shuffle_epi8(
                            both, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(blocks[p].shuffle[h])));
                        const __m256i product = _mm256_madd_epi16(
                            pairs[p][h], _mm256_loadu_si256(reinterpret_cast<const __m256i*>(blocks[p].high[h])));
                        high[h] = p == 0 ? product : _mm256_add_epi32(high[h], product);
                    }
                    u[h] = _mm256_add_epi32(high[h], sums.round);
                }
                close[i] = 0;
                const __m256i nearStep = _mm256_or_si256(sums.Close(u[0]), sums.Close(u[1]));
                if (!_mm256_testz_si256(nearStep, nearStep)) {
                    __m256i still[2];
                    for (int h = 0; h < 2; ++h) {
                        __m256i low = _mm256_setzero_si256();
                        for (int p = 0; p < kPairs; ++p)
                            low = _mm256_add_epi32(
                                low, _mm256_madd_epi16(pairs[p][h], _mm256_loadu_si256(reinterpret_cast<const __m256i*>(
                                                                        blocks[p].low[h]))));
                        u[h] = PairSums::Refine(high[h], low, still[h]);
                    }
                    close[i] = PairLanes(still[0], still[1]) & group.storeMask;
                }
                bytes[i] = PairBytes16(u[0], u[1]);
            }
            FinishGroup(row, out, n, g, group.storeMask, close, channels, w, bytes);
        }
    }
}

template <int kTaps>
void LanesAvx2(const BYTE* src, UINT srcWidth, BYTE* dst, UINT rows, int channels, const PackedWeights& w)
{
    const ResampleLanePlan& plan = *w.lanes;
    constexpr int kLanes = ResampleLanePlan::kLanes;
    const size_t srcRow = static_cast<size_t>(srcWidth) * channels;
    const size_t dstRow = static_cast<size_t>(w.length) * channels;
    const int groups = plan.Groups();
    const __m256 half = _mm256_set1_ps(0.5f);
    for (UINT r = 0; r < rows; r += 4) {
        const BYTE* row[4];
        BYTE* out[4];
        const UINT n = FourRows(src, srcRow, dst, dstRow, r, rows, row, out);
        for (int g = 0; g < groups; ++g) {
            const ResampleLanePlan::Group& group = plan.At(g);
            const BYTE* index = plan.Index(g);
            const float* weight = plan.Weights(g);
            __m256i window[4];
            __m256 acc[4][2];
            for (int i = 0; i < 4; ++i) {
                __m128i bytes;
                if (group.loadMask == 0xFFFF) {
                    bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row[i] + group.from));
                } else {
                    alignas(16) BYTE part[16] = {};
                    std::memcpy(part, row[i] + group.from, static_cast<size_t>(__builtin_popcount(group.loadMask)));
                    bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(part));
                }
                window[i] = _mm256_broadcastsi128_si256(bytes);
            }
#pragma GCC unroll 4
            for (int t = 0; t < kTaps; ++t) {
                const __m128i at = _mm_loadu_si128(reinterpret_cast<const __m128i*>(index + kLanes * t));
                const __m256i shuffle[2] = {DwordShuffle(at), DwordShuffle(_mm_unpackhi_epi64(at, at))};
                const __m256 k[2] = {_mm256_loadu_ps(weight + kLanes * t), _mm256_loadu_ps(weight + kLanes * t + 8)};
                for (int i = 0; i < 4; ++i)
                    for (int h = 0; h < 2; ++h) {
                        const __m256 product =
                            _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_shuffle_epi8(window[i], shuffle[h])), k[h]);
                        acc[i][h] = t == 0 ? product : _mm256_add_ps(acc[i][h], product);
                    }
            }
            const __m256 limit = _mm256_set1_ps(group.slack);
            __m128i bytes[4];
            int close[4];
            for (int i = 0; i < 4; ++i) {
                const __m256 v0 = _mm256_add_ps(acc[i][0], half), v1 = _mm256_add_ps(acc[i][1], half);
                close[i] = (CloseLanes(v0, limit) | CloseLanes(v1, limit) << 8) & group.storeMask;
                bytes[i] = Bytes16(v0, v1);
            }
            FinishGroup(row, out, n, g, group.storeMask, close, channels, w, bytes);
        }
    }
}

void LanesAvx2(const BYTE* src, UINT srcWidth, BYTE* dst, UINT rows, int channels, const PackedWeights& w)
{
    static_assert(ResampleLanePlan::kMaxTaps == 4);
    if (w.lanes->Pairs() == 1) {
        LanesPairsAvx2<1>(src, srcWidth, dst, rows, channels, w);
        return;
    }
    if (w.lanes->Pairs() == 2) {
        LanesPairsAvx2<2>(src, srcWidth, dst, rows, channels, w);
        return;
    }
    switch (w.lanes->Taps()) {
    case 1:
        LanesAvx2<1>(src, srcWidth, dst, rows, channels, w);
        break;
    case 2:
        LanesAvx2<2>(src, srcWidth, dst, rows, channels, w);
        break;
    case 3:
        LanesAvx2<3>(src, srcWidth, dst, rows, channels, w);
        break;
    default:
        LanesAvx2<4>(src, srcWidth, dst, rows, channels, w);
        break;
    }
}

// Columns [b, b + 16) of one destination row in doubles.
inline void Columns16(const BYTE* s, size_t srcStride, const double* wt, int n, BYTE* out)
{
    __m256d a0 = _mm256_setzero_pd(), a1 = a0, a2 = a0, a3 = a0;
    for (int t = 0; t < n; ++t, s += srcStride) {
        const __m256d k = _mm256_broadcast_sd(wt + t);
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m256i lo = _mm256_cvtepu8_epi32(bytes);
        const __m256i hi = _mm256_cvtepu8_epi32(_mm_unpackhi_epi64(bytes, bytes));
        a0 = _mm256_add_pd(a0, _mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_castsi256_si128(lo)), k));
        a1 = _mm256_add_pd(a1, _mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_extracti128_si256(lo, 1)), k));
        a2 = _mm256_add_pd(a2, _mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_castsi256_si128(hi)), k));
        a3 = _mm256_add_pd(a3, _mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_extracti128_si256(hi, 1)), k));
    }
    const __m256d half = _mm256_set1_pd(0.5);
    const __m256i lo =
        _mm256_set_m128i(_mm256_cvttpd_epi32(_mm256_add_pd(a1, half)), _mm256_cvttpd_epi32(_mm256_add_pd(a0, half)));
    const __m256i hi =
        _mm256_set_m128i(_mm256_cvttpd_epi32(_mm256_add_pd(a3, half)), _mm256_cvttpd_epi32(_mm256_add_pd(a2, half)));
    const __m256i mask = _mm256_set1_epi32(0xFF);
    // Low bytes only, as the cast to BYTE keeps them; the packs then lose nothing.
    __m256i words = _mm256_packus_epi32(_mm256_and_si256(lo, mask), _mm256_and_si256(hi, mask));
    words = _mm256_permute4x64_epi64(words, 0xD8);
    const __m128i bytes = _mm_packus_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
}

// Eight bytes as floats.
inline __m256 Floats8(const BYTE* p)
{
    return _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
}

// Columns [b, b + 64) of one destination row in floats, the samples too
// close to a rounding step for the slack summed again in doubles; a slack
// of 0 means the float sums are exact.
inline void Columns64Float(const BYTE* s, size_t srcStride, const float* wf, const double* wd, int n, float slack,
                           BYTE* out)
{
    __m256 a[8];
    for (int i = 0; i < 8; ++i)
        a[i] = _mm256_setzero_ps();
    const BYTE* p = s;
    for (int t = 0; t < n; ++t, p += srcStride) {
        const __m256 k = _mm256_broadcast_ss(wf + t);
#pragma GCC unroll 8
        for (int i = 0; i < 8; ++i)
            a[i] = _mm256_add_ps(a[i], _mm256_mul_ps(Floats8(p + 8 * i), k));
    }
    const __m256 half = _mm256_set1_ps(0.5f);
    __m256 v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = _mm256_add_ps(a[i], half);
    for (int i = 0; i < 4; ++i)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * i), Bytes16(v[2 * i], v[2 * i + 1]));
    if (slack == 0.0f)
        return;
    const __m256 limit = _mm256_set1_ps(slack);
    int close[8];
    int any = 0;
    for (int i = 0; i < 8; ++i) {
        close[i] = CloseLanes(v[i], limit);
        any |= close[i];
    }
    if (any == 0)
        return;
    for (int i = 0; i < 8; ++i)
        for (int lane = 0; close[i] != 0 && lane < 8; ++lane)
            if (close[i] & (1 << lane))
                out[8 * i + lane] = ExactSample(s + 8 * i + lane, srcStride, wd, n);
}

// A row copied in vectors: the rows are short and in cache, where the
// library's copy costs more than its work.
inline void CopyBytes(const BYTE* from, BYTE* to, size_t n)
{
    size_t i = 0;
    for (; i + 32 <= n; i += 32)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i)));
    std::memcpy(to + i, from + i, n - i);
}

// The columns of a 32-column block whose pair sums stayed close to a
// rounding step (see Columns32Pairs), summed again in doubles.
__attribute__((noinline)) void RedoColumns(const BYTE* s, size_t srcStride, const int close[4], const double* wd, int n,
                                           BYTE* out)
{
    for (int v = 0; v < 4; ++v)
        for (int i = 0; i < 8; ++i)
            if (close[v] & (1 << i)) {
                const int column = 16 * (v / 2) + (i < 4 ? i : i + 4) + (v % 2) * 4;
                out[column] = ExactSample(s + column, srcStride, wd, n);
            }
}

// One destination row's weights as 16-bit pairs (see PairSums): false where
// it has more than four or one lies outside [0, 1).
struct RowPairs
{
    int pairs;
    __m256i high[2];
    __m256i low[2];
};

inline bool PlanRowPairs(const double* wt, int n, RowPairs& plan)
{
    if (n < 1 || n > 4)
        return false;
    short high[4] = {}, low[4] = {};
    for (int t = 0; t < n; ++t) {
        const double scaled = wt[t] * 32768.0;
        if (!(wt[t] >= 0.0) || scaled > 32767.0)
            return false;
        const double h = std::floor(scaled + 0.5);
        high[t] = static_cast<short>(h);
        low[t] = static_cast<short>(std::floor((scaled - h) * 32768.0 + 0.5));
    }
    plan.pairs = (n + 1) / 2;
    for (int p = 0; p < plan.pairs; ++p) {
        plan.high[p] = _mm256_set1_epi32(static_cast<int>(
            static_cast<WORD>(high[2 * p]) | static_cast<unsigned>(static_cast<WORD>(high[2 * p + 1])) << 16));
        plan.low[p] = _mm256_set1_epi32(static_cast<int>(
            static_cast<WORD>(low[2 * p]) | static_cast<unsigned>(static_cast<WORD>(low[2 * p + 1])) << 16));
    }
    return true;
}

// Columns [b, b + 32) of one destination row in kPairs 16-bit pairs: its
// taps' rows from s on, srcStride bytes apart.
template <int kPairs>
inline void Columns32Pairs(const BYTE* s, size_t srcStride, const RowPairs& plan, const double* wd, int n, BYTE* out)
{
    // Vector v: columns 16 (v / 2) + 0-3 and 8-11 (v even) or 4-7 and 12-15.
    __m256i pairs[kPairs][4], u[4];
    for (int p = 0; p < kPairs; ++p) {
        const BYTE* r0 = s + static_cast<size_t>(2 * p) * srcStride;
        const BYTE* r1 = 2 * p + 1 < n ? r0 + srcStride : r0;
        for (int q = 0; q < 2; ++q) {
            const __m256i a = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + 16 * q)));
            const __m256i b = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + 16 * q)));
            pairs[p][2 * q] = _mm256_unpacklo_epi16(a, b);
            pairs[p][2 * q + 1] = _mm256_unpackhi_epi16(a, b);
        }
    }
    // Both parts at once: with a bound of 128 a tap, about half the blocks
    // have a lane close to a step after the high parts alone, and a branch
    // taken at random costs more than the low parts' sums.
    int close[4];
    for (int v = 0; v < 4; ++v) {
        __m256i high = _mm256_madd_epi16(pairs[0][v], plan.high[0]);
        __m256i low = _mm256_madd_epi16(pairs[0][v], plan.low[0]);
        if constexpr (kPairs > 1) {
            high = _mm256_add_epi32(high, _mm256_madd_epi16(pairs[1][v], plan.high[1]));
            low = _mm256_add_epi32(low, _mm256_madd_epi16(pairs[1][v], plan.low[1]));
        }
        __m256i still;
        u[v] = PairSums::Refine(high, low, still);
        close[v] = _mm256_movemask_ps(_mm256_castsi256_ps(still));
    }
    const __m256i first = _mm256_packus_epi32(_mm256_srli_epi32(u[0], 15), _mm256_srli_epi32(u[1], 15));
    const __m256i second = _mm256_packus_epi32(_mm256_srli_epi32(u[2], 15), _mm256_srli_epi32(u[3], 15));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), 0xD8));
    if ((close[0] | close[1] | close[2] | close[3]) != 0)
        RedoColumns(s, srcStride, close, wd, n, out);
}

void ColumnsAvx2(const BYTE* src, size_t srcStride, BYTE* dst, size_t dstStride, size_t begin, size_t end,
                 const PackedWeights& w)
{
    if (w.floatWeights == nullptr || w.slack == nullptr) {
        ColumnsInBlocks<16, Columns16>(src, srcStride, dst, dstStride, begin, end, w);
        return;
    }
    // Blocks of columns keep the rows a destination row reads in cache.
    constexpr size_t kBlock = 4096;
    for (size_t b0 = begin; b0 < end; b0 += kBlock) {
        const size_t b1 = end - b0 < kBlock ? end : b0 + kBlock;
        for (int y = 0; y < w.length; ++y) {
            const double* wd = w.weights + w.offset[y];
            const float* wf = w.floatWeights + w.offset[y];
            const int n = w.count[y];
            const BYTE* s = src + static_cast<size_t>(w.first[y] - w.base) * srcStride;
            BYTE* out = dst + static_cast<size_t>(y) * dstStride;
            if (IsCopy(n, wd)) {
                CopyBytes(s + b0, out + b0, b1 - b0);
                continue;
            }
            size_t b = b0;
            // Exact float sums need no check: the pairs only pay where they would.
            RowPairs pairs;
            if (w.slack[y] != 0.0f && PlanRowPairs(wd, n, pairs)) {
                if (pairs.pairs == 1) {
                    for (; b + 32 <= b1; b += 32)
                        Columns32Pairs<1>(s + b, srcStride, pairs, wd, n, out + b);
                } else {
                    for (; b + 32 <= b1; b += 32)
                        Columns32Pairs<2>(s + b, srcStride, pairs, wd, n, out + b);
                }
            }
            for (; b + 64 <= b1; b += 64)
                Columns64Float(s + b, srcStride, wf, wd, n, w.slack[y], out + b);
            for (; b + 16 <= b1; b += 16)
                Columns16(s + b, srcStride, wd, n, out + b);
            for (; b < b1; ++b)
                out[b] = ExactSample(s + b, srcStride, wd, n);
        }
    }
}
} // namespace

const ResampleKernelSet kResampleAvx2 = {RowsAvx2<4>, RowsAvx2<3>, ColumnsAvx2, LanesAvx2};

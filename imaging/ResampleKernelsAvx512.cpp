// The resampler's byte kernels in AVX-512: eight doubles a vector. The
// horizontal pass takes two rows at once, a pixel of each side by side, so
// one weight serves the whole vector; the vertical pass sums thirty-two
// columns at a time. Built without FMA, so every product is rounded before
// its addition exactly as in the baseline kernels.
#include <immintrin.h>

#include <cstring>

#include "imaging/ResampleColumnBlocks.h"
#include "imaging/ResampleKernels.h"
#include "imaging/ResampleLanePlan.h"

namespace {
template <int C>
inline __m128i LoadPixelInts(const BYTE* p)
{
    int v = 0;
    std::memcpy(&v, p, C);
    return _mm_cvtepu8_epi32(_mm_cvtsi32_si128(v));
}

// Pixels k .. k + 3 of rows a and b as entries k .. k + 3 (see ConvertRows).
// A three-byte pixel's fourth byte is the next pixel's first, as LoadPixelInts<4> reads it.
template <int C>
inline void ConvertFour(const BYTE* a, const BYTE* b, double* to)
{
    __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
    __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    if constexpr (C == 3) {
        const __m128i spread = _mm_setr_epi8(0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 9, 10, 11, 12);
        va = _mm_shuffle_epi8(va, spread);
        vb = _mm_shuffle_epi8(vb, spread);
    }
    const __m512i ia = _mm512_cvtepu8_epi32(va), ib = _mm512_cvtepu8_epi32(vb);
    const __m512i first = _mm512_permutex2var_epi64(ia, _mm512_setr_epi64(0, 1, 8, 9, 2, 3, 10, 11), ib);
    const __m512i second = _mm512_permutex2var_epi64(ia, _mm512_setr_epi64(4, 5, 12, 13, 6, 7, 14, 15), ib);
    _mm512_store_pd(to, _mm512_cvtepi32_pd(_mm512_castsi512_si256(first)));
    _mm512_store_pd(to + 8, _mm512_cvtepi32_pd(_mm512_extracti64x4_epi64(first, 1)));
    _mm512_store_pd(to + 16, _mm512_cvtepi32_pd(_mm512_castsi512_si256(second)));
    _mm512_store_pd(to + 24, _mm512_cvtepi32_pd(_mm512_extracti64x4_epi64(second, 1)));
}

// Pixel k of row a in lanes 0..3 and of row b in lanes 4..7 of entry k.
template <int C>
void ConvertRows(const BYTE* a, const BYTE* b, UINT width, double* to)
{
    if (width == 0)
        return;
    UINT k = 0;
    // Four pixels a step while sixteen bytes stay inside the row.
    for (; (static_cast<size_t>(k) + 4) * C + (C == 3 ? 4 : 0) <= static_cast<size_t>(width) * C; k += 4) {
        const size_t at = static_cast<size_t>(k) * C;
        ConvertFour<C>(a + at, b + at, to + 8 * static_cast<size_t>(k));
    }
    for (; k + 1 < width; ++k) {
        const size_t at = static_cast<size_t>(k) * C;
        const __m256i v = _mm256_set_m128i(LoadPixelInts<4>(b + at), LoadPixelInts<4>(a + at));
        _mm512_store_pd(to + 8 * static_cast<size_t>(k), _mm512_cvtepi32_pd(v));
    }
    const size_t at = static_cast<size_t>(width - 1) * C;
    const __m256i v = _mm256_set_m128i(LoadPixelInts<C>(b + at), LoadPixelInts<C>(a + at));
    _mm512_store_pd(to + 8 * static_cast<size_t>(width - 1), _mm512_cvtepi32_pd(v));
}

// One destination pixel of both rows: its sum, rounded, as eight ints.
inline __m256i PixelSum(const double* p, const double* wt, int n)
{
    // The first product stands for 0 + product: the same value but for the
    // sign of a zero, which the rounding below does not see.
    __m512d acc = n > 0 ? _mm512_mul_pd(_mm512_load_pd(p), _mm512_set1_pd(wt[0])) : _mm512_setzero_pd();
#pragma GCC unroll 4
    for (int t = 1; t < n; ++t)
        acc = _mm512_add_pd(acc, _mm512_mul_pd(_mm512_load_pd(p + 8 * t), _mm512_set1_pd(wt[t])));
    return _mm512_cvttpd_epi32(_mm512_add_pd(acc, _mm512_set1_pd(0.5)));
}

// Pixel k of rows 0..3 as lanes 4r .. 4r + 3 of entry k, as floats; a
// three-byte pixel's fourth lane is the next pixel's first byte but at the
// end of the row.
template <int C>
void ConvertFourRows(const BYTE* const row[4], UINT width, float* to)
{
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
        const __m128i pixel[4] = {_mm_unpacklo_epi64(lo01, lo23), _mm_unpackhi_epi64(lo01, lo23),
                                  _mm_unpacklo_epi64(hi01, hi23), _mm_unpackhi_epi64(hi01, hi23)};
        for (int i = 0; i < 4; ++i)
            _mm512_store_ps(to + 16 * (static_cast<size_t>(k) + i), _mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(pixel[i])));
    }
    for (; k < width; ++k) {
        const size_t at = static_cast<size_t>(k) * C;
        int bytes[4] = {};
        for (int r = 0; r < 4; ++r)
            std::memcpy(&bytes[r], row[r] + at, k + 1 == width ? C : 4);
        const __m128i v = _mm_setr_epi32(bytes[0], bytes[1], bytes[2], bytes[3]);
        _mm512_store_ps(to + 16 * static_cast<size_t>(k), _mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(v)));
    }
}

// Destination pixels of up to four rows in floats; the samples whose float
// sum is too close to a rounding step for its slack are summed again in
// doubles from the source bytes, exactly as the other kernels sum them.
// Four destination pixels a step, their bytes turned from pixel-major to
// row-major in registers and stored a row at a time.
template <int C>
void RowsFloatAvx512(const BYTE* src, UINT srcWidth, BYTE* dst, UINT rows, const PackedWeights& w, float* convert)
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
    const __mmask16 lanes = C == 4 ? 0xFFFF : 0x7777;
    const __m512 half = _mm512_set1_ps(0.5f);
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
            __m512 acc = _mm512_setzero_ps();
            for (int t = 0; t < taps; ++t)
                acc = _mm512_add_ps(acc, _mm512_mul_ps(_mm512_load_ps(p + 16 * t), _mm512_set1_ps(wt[t])));
            const __m512 v = _mm512_add_ps(acc, half);
            const __m512 step = _mm512_roundscale_ps(v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
            const __m512 distance = _mm512_abs_ps(_mm512_sub_ps(v, step));
            const __mmask16 close = _mm512_mask_cmp_ps_mask(lanes, distance, _mm512_set1_ps(slack[x]), _CMP_LT_OQ);
            __m128i bytes = _mm512_maskz_cvtepi32_epi8(0xFFFF, _mm512_cvttps_epi32(v));
            if (close != 0) {
                alignas(16) BYTE exact[16];
                _mm_store_si128(reinterpret_cast<__m128i*>(exact), bytes);
                const double* wd = weights + offset[x];
                for (int lane = 0; lane < 16; ++lane) {
                    if (!(close & (1u << lane)))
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
                if constexpr (C == 4)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out[i] + at), line[i]);
                else
                    _mm_mask_storeu_epi8(out[i] + at, 0x0FFF, _mm_shuffle_epi8(line[i], pack3));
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
void RowsAvx512(const BYTE* src, UINT srcWidth, BYTE* dst, UINT rows, const PackedWeights& w, double* convert)
{
    if (w.floatWeights != nullptr && w.slack != nullptr) {
        RowsFloatAvx512<C>(src, srcWidth, dst, rows, w, reinterpret_cast<float*>(convert));
        return;
    }
    const size_t srcRow = static_cast<size_t>(srcWidth) * C;
    const size_t dstRow = static_cast<size_t>(w.length) * C;
    // Local copies: the byte stores below could otherwise alias them.
    const int* first = w.first;
    const int* count = w.count;
    const int* offset = w.offset;
    const double* weights = w.weights;
    const int length = w.length;
    const double* base = convert - 8 * static_cast<ptrdiff_t>(w.base);
    // The first three bytes of each dword, packed (three-byte pixels).
    const __m128i pack3 = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    for (UINT r = 0; r < rows; r += 2) {
        // An odd last row is filtered twice and kept once.
        const bool pair = r + 1 < rows;
        const BYTE* a = src + r * srcRow;
        ConvertRows<C>(a, pair ? a + srcRow : a, srcWidth, convert);
        BYTE* outA = dst + r * dstRow;
        BYTE* outB = outA + dstRow;
        int x = 0;
        // Four pixels of each row a step, stored together.
        for (; x + 4 <= length; x += 4) {
            __m256i s[4];
            for (int i = 0; i < 4; ++i)
                s[i] = PixelSum(base + 8 * static_cast<ptrdiff_t>(first[x + i]), weights + offset[x + i], count[x + i]);
            // Each byte is the low byte of its int, as the cast to BYTE keeps it:
            // dwords [A0 B0 A1 B1] and [A2 B2 A3 B3], a pixel of row a or b each.
            const __m128 b01 = _mm_castsi128_ps(
                _mm512_maskz_cvtepi32_epi8(0xFFFF, _mm512_inserti64x4(_mm512_castsi256_si512(s[0]), s[1], 1)));
            const __m128 b23 = _mm_castsi128_ps(
                _mm512_maskz_cvtepi32_epi8(0xFFFF, _mm512_inserti64x4(_mm512_castsi256_si512(s[2]), s[3], 1)));
            const __m128i pixelsA = _mm_castps_si128(_mm_shuffle_ps(b01, b23, _MM_SHUFFLE(2, 0, 2, 0)));
            const __m128i pixelsB = _mm_castps_si128(_mm_shuffle_ps(b01, b23, _MM_SHUFFLE(3, 1, 3, 1)));
            if constexpr (C == 4) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(outA + 4 * static_cast<size_t>(x)), pixelsA);
                if (pair)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(outB + 4 * static_cast<size_t>(x)), pixelsB);
            } else {
                _mm_mask_storeu_epi8(outA + 3 * static_cast<size_t>(x), 0x0FFF, _mm_shuffle_epi8(pixelsA, pack3));
                if (pair)
                    _mm_mask_storeu_epi8(outB + 3 * static_cast<size_t>(x), 0x0FFF, _mm_shuffle_epi8(pixelsB, pack3));
            }
        }
        for (; x < length; ++x) {
            const __m256i ints = PixelSum(base + 8 * static_cast<ptrdiff_t>(first[x]), weights + offset[x], count[x]);
            const __m128i bytes = _mm256_maskz_cvtepi32_epi8(0xFF, ints);
            const int va = _mm_cvtsi128_si32(bytes);
            const int vb = _mm_extract_epi32(bytes, 1);
            // A three-byte pixel's fourth byte lands on the next pixel, which
            // overwrites it; the row's last one is stored alone.
            if (C == 4 || x + 1 < length) {
                std::memcpy(outA + static_cast<size_t>(x) * C, &va, 4);
                if (pair)
                    std::memcpy(outB + static_cast<size_t>(x) * C, &vb, 4);
            } else {
                std::memcpy(outA + static_cast<size_t>(x) * C, &va, 3);
                if (pair)
                    std::memcpy(outB + static_cast<size_t>(x) * C, &vb, 3);
            }
        }
    }
}

// The lanes of a lane-plan group marked in close[i], summed again in
// doubles from row[i], as the baseline sums them.
__attribute__((noinline)) void RedoLanes(const BYTE* const row[4], const __mmask16 close[4], size_t firstByte,
                                         int channels, const PackedWeights& w, __m128i bytes[4])
{
    for (int i = 0; i < 4; ++i) {
        if (close[i] == 0)
            continue;
        alignas(16) BYTE exact[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(exact), bytes[i]);
        for (int lane = 0; lane < ResampleLanePlan::kLanes; ++lane) {
            if (!(close[i] & (1u << lane)))
                continue;
            const size_t b = firstByte + lane;
            const int x = static_cast<int>(b / channels), c = static_cast<int>(b % channels);
            const BYTE* s = row[i] + static_cast<size_t>(w.first[x] - w.base) * channels + c;
            exact[lane] = ExactSample(s, channels, w.weights + w.offset[x], w.count[x]);
        }
        bytes[i] = _mm_load_si128(reinterpret_cast<const __m128i*>(exact));
    }
}

// Rows by a lane plan of kTaps taps: each group of sixteen destination bytes
// from its source window turned to floats once, every tap a permute of it;
// four rows share each load of the group's weights. Lanes too close to a
// rounding step for the slack are summed again in doubles.
template <int kTaps>
void LanesAvx512(const BYTE* src, UINT srcWidth, BYTE* dst, UINT rows, int channels, const PackedWeights& w)
{
    const ResampleLanePlan& plan = *w.lanes;
    constexpr int kLanes = ResampleLanePlan::kLanes;
    const size_t srcRow = static_cast<size_t>(srcWidth) * channels;
    const size_t dstRow = static_cast<size_t>(w.length) * channels;
    const int groups = plan.Groups();
    const __m512 half = _mm512_set1_ps(0.5f);
    for (UINT r = 0; r < rows; r += 4) {
        const BYTE* row[4];
        BYTE* out[4];
        const UINT n = FourRows(src, srcRow, dst, dstRow, r, rows, row, out);
        for (int g = 0; g < groups; ++g) {
            const ResampleLanePlan::Group& group = plan.At(g);
            const BYTE* index = plan.Index(g);
            const float* weight = plan.Weights(g);
            __m512 window[4], acc[4];
            for (int i = 0; i < 4; ++i) {
                const __m128i bytes = group.loadMask == 0xFFFF
                                          ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(row[i] + group.from))
                                          : _mm_maskz_loadu_epi8(group.loadMask, row[i] + group.from);
                window[i] = _mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(bytes));
            }
#pragma GCC unroll 4
            for (int t = 0; t < kTaps; ++t) {
                const __m512i at =
                    _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(index + kLanes * t)));
                const __m512 k = _mm512_loadu_ps(weight + kLanes * t);
                for (int i = 0; i < 4; ++i) {
                    const __m512 product = _mm512_mul_ps(_mm512_permutexvar_ps(at, window[i]), k);
                    acc[i] = t == 0 ? product : _mm512_add_ps(acc[i], product);
                }
            }
            const __m512 limit = _mm512_set1_ps(group.slack);
            __m128i bytes[4];
            __mmask16 close[4];
            for (int i = 0; i < 4; ++i) {
                const __m512 v = _mm512_add_ps(acc[i], half);
                const __m512 step = _mm512_roundscale_ps(v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
                close[i] =
                    _mm512_mask_cmp_ps_mask(group.storeMask, _mm512_abs_ps(_mm512_sub_ps(v, step)), limit, _CMP_LT_OQ);
                bytes[i] = _mm512_maskz_cvtepi32_epi8(0xFFFF, _mm512_cvttps_epi32(v));
            }
            if ((close[0] | close[1] | close[2] | close[3]) != 0)
                RedoLanes(row, close, static_cast<size_t>(g) * kLanes, channels, w, bytes);
            const size_t at = static_cast<size_t>(g) * kLanes;
            if (group.storeMask == 0xFFFF) {
                for (UINT i = 0; i < n; ++i)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out[i] + at), bytes[i]);
            } else {
                for (UINT i = 0; i < n; ++i)
                    _mm_mask_storeu_epi8(out[i] + at, group.storeMask, bytes[i]);
            }
        }
    }
}

void LanesAvx512(const BYTE* src, UINT srcWidth, BYTE* dst, UINT rows, int channels, const PackedWeights& w)
{
    static_assert(ResampleLanePlan::kMaxTaps == 4);
    switch (w.lanes->Taps()) {
    case 1:
        LanesAvx512<1>(src, srcWidth, dst, rows, channels, w);
        break;
    case 2:
        LanesAvx512<2>(src, srcWidth, dst, rows, channels, w);
        break;
    case 3:
        LanesAvx512<3>(src, srcWidth, dst, rows, channels, w);
        break;
    default:
        LanesAvx512<4>(src, srcWidth, dst, rows, channels, w);
        break;
    }
}

// Columns [b, b + 32) of one destination row.
inline void Columns32(const BYTE* s, size_t srcStride, const double* wt, int n, BYTE* out)
{
    __m512d a0 = _mm512_setzero_pd(), a1 = a0, a2 = a0, a3 = a0;
    for (int t = 0; t < n; ++t, s += srcStride) {
        const __m512d k = _mm512_set1_pd(wt[t]);
        const __m512i lo = _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
        const __m512i hi = _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16)));
        a0 = _mm512_add_pd(a0, _mm512_mul_pd(_mm512_cvtepi32_pd(_mm512_castsi512_si256(lo)), k));
        a1 = _mm512_add_pd(a1, _mm512_mul_pd(_mm512_cvtepi32_pd(_mm512_extracti64x4_epi64(lo, 1)), k));
        a2 = _mm512_add_pd(a2, _mm512_mul_pd(_mm512_cvtepi32_pd(_mm512_castsi512_si256(hi)), k));
        a3 = _mm512_add_pd(a3, _mm512_mul_pd(_mm512_cvtepi32_pd(_mm512_extracti64x4_epi64(hi, 1)), k));
    }
    const __m512d half = _mm512_set1_pd(0.5);
    const __m512i lo = _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvttpd_epi32(_mm512_add_pd(a0, half))),
                                          _mm512_cvttpd_epi32(_mm512_add_pd(a1, half)), 1);
    const __m512i hi = _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvttpd_epi32(_mm512_add_pd(a2, half))),
                                          _mm512_cvttpd_epi32(_mm512_add_pd(a3, half)), 1);
    // The cast to BYTE keeps the low byte: truncating narrowing does the same.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm512_maskz_cvtepi32_epi8(0xFFFF, lo));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm512_maskz_cvtepi32_epi8(0xFFFF, hi));
}
// Columns [b, b + 64) of one destination row in floats, the samples too
// close to a rounding step for the slack summed again in doubles; a slack
// of 0 means the float sums are exact.
inline void Columns64Float(const BYTE* s, size_t srcStride, const float* wf, const double* wd, int n, float slack,
                           BYTE* out)
{
    __m512 a0 = _mm512_setzero_ps(), a1 = a0, a2 = a0, a3 = a0;
    const BYTE* p = s;
    for (int t = 0; t < n; ++t, p += srcStride) {
        const __m512 k = _mm512_set1_ps(wf[t]);
        const __m128i* q = reinterpret_cast<const __m128i*>(p);
        a0 = _mm512_add_ps(a0, _mm512_mul_ps(_mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(_mm_loadu_si128(q))), k));
        a1 = _mm512_add_ps(a1, _mm512_mul_ps(_mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(_mm_loadu_si128(q + 1))), k));
        a2 = _mm512_add_ps(a2, _mm512_mul_ps(_mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(_mm_loadu_si128(q + 2))), k));
        a3 = _mm512_add_ps(a3, _mm512_mul_ps(_mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(_mm_loadu_si128(q + 3))), k));
    }
    const __m512 half = _mm512_set1_ps(0.5f);
    const __m512 v[4] = {_mm512_add_ps(a0, half), _mm512_add_ps(a1, half), _mm512_add_ps(a2, half),
                         _mm512_add_ps(a3, half)};
    for (int i = 0; i < 4; ++i)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * i),
                         _mm512_maskz_cvtepi32_epi8(0xFFFF, _mm512_cvttps_epi32(v[i])));
    if (slack == 0.0f)
        return;
    const __m512 limit = _mm512_set1_ps(slack);
    __mmask16 close[4];
    for (int i = 0; i < 4; ++i) {
        const __m512 step = _mm512_roundscale_ps(v[i], _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
        close[i] = _mm512_cmp_ps_mask(_mm512_abs_ps(_mm512_sub_ps(v[i], step)), limit, _CMP_LT_OQ);
    }
    if ((close[0] | close[1] | close[2] | close[3]) == 0)
        return;
    for (int i = 0; i < 4; ++i)
        for (int lane = 0; close[i] != 0 && lane < 16; ++lane)
            if (close[i] & (1u << lane))
                out[16 * i + lane] = ExactSample(s + 16 * i + lane, srcStride, wd, n);
}

void ColumnsAvx512(const BYTE* src, size_t srcStride, BYTE* dst, size_t dstStride, size_t begin, size_t end,
                   const PackedWeights& w)
{
    if (w.floatWeights == nullptr || w.slack == nullptr) {
        ColumnsInBlocks<32, Columns32>(src, srcStride, dst, dstStride, begin, end, w);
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
                std::memcpy(out + b0, s + b0, b1 - b0);
                continue;
            }
            size_t b = b0;
            for (; b + 64 <= b1; b += 64)
                Columns64Float(s + b, srcStride, wf, wd, n, w.slack[y], out + b);
            for (; b + 32 <= b1; b += 32)
                Columns32(s + b, srcStride, wd, n, out + b);
            for (; b < b1; ++b)
                out[b] = ExactSample(s + b, srcStride, wd, n);
        }
    }
}
} // namespace

const ResampleKernelSet kResampleAvx512 = {RowsAvx512<4>, RowsAvx512<3>, ColumnsAvx512, LanesAvx512};

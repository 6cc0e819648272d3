// The resampler's byte kernels in AVX-512: eight doubles a vector. The
// horizontal pass takes two rows at once, a pixel of each side by side, so
// one weight serves the whole vector; the vertical pass sums thirty-two
// columns at a time. Built without FMA, so every product is rounded before
// its addition exactly as in the baseline kernels.
#include <immintrin.h>

#include <cstring>

#include "imaging/ResampleColumnBlocks.h"
#include "imaging/ResampleKernels.h"

namespace {
template <int C>
inline __m128i LoadPixelInts(const BYTE* p)
{
    int v = 0;
    std::memcpy(&v, p, C);
    return _mm_cvtepu8_epi32(_mm_cvtsi32_si128(v));
}

// Pixel k of row a in lanes 0..3 and of row b in lanes 4..7 of entry k.
template <int C>
void ConvertRows(const BYTE* a, const BYTE* b, UINT width, double* to)
{
    if (width == 0)
        return;
    for (UINT k = 0; k + 1 < width; ++k) {
        const size_t at = static_cast<size_t>(k) * C;
        const __m256i v = _mm256_set_m128i(LoadPixelInts<4>(b + at), LoadPixelInts<4>(a + at));
        _mm512_store_pd(to + 8 * static_cast<size_t>(k), _mm512_cvtepi32_pd(v));
    }
    const size_t at = static_cast<size_t>(width - 1) * C;
    const __m256i v = _mm256_set_m128i(LoadPixelInts<C>(b + at), LoadPixelInts<C>(a + at));
    _mm512_store_pd(to + 8 * static_cast<size_t>(width - 1), _mm512_cvtepi32_pd(v));
}

template <int C>
void RowsAvx512(const BYTE* src, UINT srcWidth, BYTE* dst, UINT rows, const PackedWeights& w, double* convert)
{
    const size_t srcRow = static_cast<size_t>(srcWidth) * C;
    const size_t dstRow = static_cast<size_t>(w.length) * C;
    const __m512d half = _mm512_set1_pd(0.5);
    const __m512i mask = _mm512_set1_epi32(0xFF);
    for (UINT r = 0; r < rows; r += 2) {
        // An odd last row is filtered twice and kept once.
        const bool pair = r + 1 < rows;
        const BYTE* a = src + r * srcRow;
        ConvertRows<C>(a, pair ? a + srcRow : a, srcWidth, convert);
        BYTE* outA = dst + r * dstRow;
        BYTE* outB = outA + dstRow;
        for (int x = 0; x < w.length; ++x) {
            const double* p = convert + 8 * static_cast<size_t>(w.first[x] - w.base);
            const double* wt = w.weights + w.offset[x];
            const int n = w.count[x];
            __m512d acc = _mm512_setzero_pd();
            for (int t = 0; t < n; ++t)
                acc = _mm512_add_pd(acc, _mm512_mul_pd(_mm512_load_pd(p + 8 * t), _mm512_set1_pd(wt[t])));
            const __m256i ints =
                _mm256_and_si256(_mm512_cvttpd_epi32(_mm512_add_pd(acc, half)), _mm512_castsi512_si256(mask));
            const __m128i bytes = _mm256_maskz_cvtepi32_epi8(0xFF, ints);
            const int va = _mm_cvtsi128_si32(bytes);
            const int vb = _mm_extract_epi32(bytes, 1);
            // A three-byte pixel's fourth byte lands on the next pixel, which
            // overwrites it; the row's last one is stored alone.
            if (C == 4 || x + 1 < w.length) {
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
} // namespace

const ResampleKernelSet kResampleAvx512 = {RowsAvx512<4>, RowsAvx512<3>, ColumnsInBlocks<32, Columns32>};

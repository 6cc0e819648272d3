// The resampler's byte kernels in AVX2: four doubles a vector. The
// horizontal pass converts a row to doubles once, a pixel's channels side by
// side, and then sums whole pixels; the vertical pass sums sixteen columns
// at a time. Built with -mavx2 and without FMA, so every product is rounded
// before its addition exactly as in the baseline kernels.
#include <immintrin.h>

#include <cstring>

#include "imaging/ResampleColumnBlocks.h"
#include "imaging/ResampleKernels.h"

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
void RowsAvx2(const BYTE* src, UINT srcWidth, BYTE* dst, UINT rows, const PackedWeights& w, double* convert)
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

// Columns [b, b + 16) of one destination row.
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
} // namespace

const ResampleKernelSet kResampleAvx2 = {RowsAvx2<4>, RowsAvx2<3>, ColumnsInBlocks<16, Columns16>, nullptr};

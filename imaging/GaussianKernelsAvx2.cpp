// GaussianBlur's float kernels in AVX2: thirty-two sums at a time in four
// vectors, taps in kernel order. Built with -mavx2 and without FMA, so every
// product is rounded before its addition exactly as in the baseline kernels.
#include <immintrin.h>

#include "imaging/GaussianKernels.h"
#include "imaging/GaussianScalar.h"

namespace {
inline __m256 Clamp(__m256 acc)
{
    const __m256 v = _mm256_min_ps(_mm256_max_ps(acc, _mm256_setzero_ps()), _mm256_set1_ps(255.0f));
    return _mm256_round_ps(v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
}

// Adds the 32 values from s on, times w, to the four sums.
inline void Add4(__m256& a0, __m256& a1, __m256& a2, __m256& a3, const float* s, __m256 w)
{
    a0 = _mm256_add_ps(a0, _mm256_mul_ps(_mm256_loadu_ps(s), w));
    a1 = _mm256_add_ps(a1, _mm256_mul_ps(_mm256_loadu_ps(s + 8), w));
    a2 = _mm256_add_ps(a2, _mm256_mul_ps(_mm256_loadu_ps(s + 16), w));
    a3 = _mm256_add_ps(a3, _mm256_mul_ps(_mm256_loadu_ps(s + 24), w));
}

void RowAvx2(const float* in, int width, const float* k, int taps, float* out)
{
    int x = 0;
    for (; x + 32 <= width; x += 32) {
        __m256 a0 = _mm256_setzero_ps(), a1 = a0, a2 = a0, a3 = a0;
        const float* s = in + x;
        for (int j = 0; j < taps; ++j, ++s)
            Add4(a0, a1, a2, a3, s, _mm256_broadcast_ss(k + j));
        _mm256_storeu_ps(out + x, Clamp(a0));
        _mm256_storeu_ps(out + x + 8, Clamp(a1));
        _mm256_storeu_ps(out + x + 16, Clamp(a2));
        _mm256_storeu_ps(out + x + 24, Clamp(a3));
    }
    for (; x + 8 <= width; x += 8) {
        __m256 a = _mm256_setzero_ps();
        for (int j = 0; j < taps; ++j)
            a = _mm256_add_ps(a, _mm256_mul_ps(_mm256_loadu_ps(in + x + j), _mm256_broadcast_ss(k + j)));
        _mm256_storeu_ps(out + x, Clamp(a));
    }
    RowTail(in, x, width, k, taps, out);
}

// Eight clamped whole floats as bytes.
inline long long Bytes8(__m256 v)
{
    const __m256i i = _mm256_cvttps_epi32(v);
    const __m128i w = _mm_packus_epi32(_mm256_castsi256_si128(i), _mm256_extracti128_si256(i, 1));
    return _mm_cvtsi128_si64(_mm_packus_epi16(w, w));
}

void ColumnAvx2(const float* const* rows, const float* k, int n, int width, BYTE* out)
{
    int x = 0;
    for (; x + 32 <= width; x += 32) {
        __m256 a0 = _mm256_setzero_ps(), a1 = a0, a2 = a0, a3 = a0;
        for (int j = 0; j < n; ++j)
            Add4(a0, a1, a2, a3, rows[j] + x, _mm256_broadcast_ss(k + j));
        const __m128i lo = _mm_set_epi64x(Bytes8(Clamp(a1)), Bytes8(Clamp(a0)));
        const __m128i hi = _mm_set_epi64x(Bytes8(Clamp(a3)), Bytes8(Clamp(a2)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 16), hi);
    }
    ColumnTail(rows, k, n, x, width, out);
}
} // namespace

const GaussianKernelSet kGaussianAvx2 = {RowAvx2, ColumnAvx2};

// GaussianBlur's float kernels in AVX-512: sixty-four sums at a time in four
// vectors, taps in kernel order. Built without FMA, so every product is
// rounded before its addition exactly as in the baseline kernels.
#include <immintrin.h>

#include "imaging/GaussianKernels.h"
#include "imaging/GaussianScalar.h"

namespace {
inline __m512 Clamp(__m512 acc)
{
    const __m512 v = _mm512_min_ps(_mm512_max_ps(acc, _mm512_setzero_ps()), _mm512_set1_ps(255.0f));
    return _mm512_roundscale_ps(v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
}

// Adds the 64 values from s on, times w, to the four sums.
inline void Add4(__m512& a0, __m512& a1, __m512& a2, __m512& a3, const float* s, __m512 w)
{
    a0 = _mm512_add_ps(a0, _mm512_mul_ps(_mm512_loadu_ps(s), w));
    a1 = _mm512_add_ps(a1, _mm512_mul_ps(_mm512_loadu_ps(s + 16), w));
    a2 = _mm512_add_ps(a2, _mm512_mul_ps(_mm512_loadu_ps(s + 32), w));
    a3 = _mm512_add_ps(a3, _mm512_mul_ps(_mm512_loadu_ps(s + 48), w));
}

void RowAvx512(const float* in, int width, const float* k, int taps, float* out)
{
    int x = 0;
    // Eight independent sums keep both vector units busy past the
    // addition's latency.
    for (; x + 128 <= width; x += 128) {
        __m512 a0 = _mm512_setzero_ps(), a1 = a0, a2 = a0, a3 = a0, a4 = a0, a5 = a0, a6 = a0, a7 = a0;
        const float* s = in + x;
        for (int j = 0; j < taps; ++j, ++s) {
            const __m512 w = _mm512_set1_ps(k[j]);
            Add4(a0, a1, a2, a3, s, w);
            Add4(a4, a5, a6, a7, s + 64, w);
        }
        const __m512 sums[8] = {a0, a1, a2, a3, a4, a5, a6, a7};
        for (int i = 0; i < 8; ++i)
            _mm512_storeu_ps(out + x + 16 * i, Clamp(sums[i]));
    }
    for (; x + 64 <= width; x += 64) {
        __m512 a0 = _mm512_setzero_ps(), a1 = a0, a2 = a0, a3 = a0;
        const float* s = in + x;
        for (int j = 0; j < taps; ++j, ++s)
            Add4(a0, a1, a2, a3, s, _mm512_set1_ps(k[j]));
        _mm512_storeu_ps(out + x, Clamp(a0));
        _mm512_storeu_ps(out + x + 16, Clamp(a1));
        _mm512_storeu_ps(out + x + 32, Clamp(a2));
        _mm512_storeu_ps(out + x + 48, Clamp(a3));
    }
    for (; x + 16 <= width; x += 16) {
        __m512 a = _mm512_setzero_ps();
        for (int j = 0; j < taps; ++j)
            a = _mm512_add_ps(a, _mm512_mul_ps(_mm512_loadu_ps(in + x + j), _mm512_set1_ps(k[j])));
        _mm512_storeu_ps(out + x, Clamp(a));
    }
    RowTail(in, x, width, k, taps, out);
}

inline void StoreBytes(BYTE* out, __m512 v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm512_maskz_cvtepi32_epi8(0xFFFF, _mm512_cvttps_epi32(v)));
}

void ColumnAvx512(const float* const* rows, const float* k, int n, int width, BYTE* out)
{
    int x = 0;
    for (; x + 128 <= width; x += 128) {
        __m512 a0 = _mm512_setzero_ps(), a1 = a0, a2 = a0, a3 = a0, a4 = a0, a5 = a0, a6 = a0, a7 = a0;
        for (int j = 0; j < n; ++j) {
            const __m512 w = _mm512_set1_ps(k[j]);
            const float* s = rows[j] + x;
            Add4(a0, a1, a2, a3, s, w);
            Add4(a4, a5, a6, a7, s + 64, w);
        }
        const __m512 sums[8] = {a0, a1, a2, a3, a4, a5, a6, a7};
        for (int i = 0; i < 8; ++i)
            StoreBytes(out + x + 16 * i, Clamp(sums[i]));
    }
    for (; x + 64 <= width; x += 64) {
        __m512 a0 = _mm512_setzero_ps(), a1 = a0, a2 = a0, a3 = a0;
        for (int j = 0; j < n; ++j)
            Add4(a0, a1, a2, a3, rows[j] + x, _mm512_set1_ps(k[j]));
        StoreBytes(out + x, Clamp(a0));
        StoreBytes(out + x + 16, Clamp(a1));
        StoreBytes(out + x + 32, Clamp(a2));
        StoreBytes(out + x + 48, Clamp(a3));
    }
    for (; x + 16 <= width; x += 16) {
        __m512 a = _mm512_setzero_ps();
        for (int j = 0; j < n; ++j)
            a = _mm512_add_ps(a, _mm512_mul_ps(_mm512_loadu_ps(rows[j] + x), _mm512_set1_ps(k[j])));
        StoreBytes(out + x, Clamp(a));
    }
    ColumnTail(rows, k, n, x, width, out);
}
} // namespace

const GaussianKernelSet kGaussianAvx512 = {RowAvx512, ColumnAvx512};

// GaussianBlur's float kernels in AVX-512: sixty-four sums at a time in four
// vectors (the column pass forty-eight for six destination rows at once),
// taps in kernel order. Built without FMA, so every product is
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

// Destination rows r < R, columns [x, x + 16 V) of the column pass; with
// kPartial the last vector holds only the columns in `last`. Each source
// row is loaded once for all R sums that take it, tap i - r of row r.
template <int R, int V, bool kPartial>
inline void SumColumns(const float* const* rows, const float* k, int taps, int x, __mmask16 last, BYTE* out,
                       size_t stride)
{
    __m512 acc[R][V];
#pragma GCC unroll 16
    for (int r = 0; r < R; ++r)
#pragma GCC unroll 16
        for (int b = 0; b < V; ++b)
            acc[r][b] = _mm512_setzero_ps();
    const int n = taps + R - 1;
    for (int i = 0; i < n; ++i) {
        const float* s = rows[i];
        if (s == nullptr)
            continue;
        s += x;
        __m512 v[V];
#pragma GCC unroll 16
        for (int b = 0; b < V; ++b)
            v[b] = kPartial && b == V - 1 ? _mm512_maskz_loadu_ps(last, s + 16 * b) : _mm512_loadu_ps(s + 16 * b);
        const bool all = i >= R - 1 && i < taps;
#pragma GCC unroll 16
        for (int r = 0; r < R; ++r) {
            const int j = i - r;
            if (!all && (j < 0 || j >= taps))
                continue;
            const __m512 w = _mm512_set1_ps(k[j]);
#pragma GCC unroll 16
            for (int b = 0; b < V; ++b)
                acc[r][b] = _mm512_add_ps(acc[r][b], _mm512_mul_ps(v[b], w));
        }
    }
#pragma GCC unroll 16
    for (int r = 0; r < R; ++r)
#pragma GCC unroll 16
        for (int b = 0; b < V; ++b) {
            const __m128i bytes = _mm512_maskz_cvtepi32_epi8(0xFFFF, _mm512_cvttps_epi32(Clamp(acc[r][b])));
            _mm_mask_storeu_epi8(out + static_cast<size_t>(r) * stride + x + 16 * b,
                                 kPartial && b == V - 1 ? last : __mmask16(0xFFFF), bytes);
        }
}

template <int R>
void ColumnsOfBlock(const float* const* rows, const float* k, int taps, int width, BYTE* out, size_t stride)
{
    // A whole block keeps eighteen sums in registers, each vector loaded from
    // the ring serving six destination rows.
    constexpr int kWide = R == kColumnBlock ? 3 : 4;
    int x = 0;
    for (; x + 16 * kWide <= width; x += 16 * kWide)
        SumColumns<R, kWide, false>(rows, k, taps, x, 0xFFFF, out, stride);
    for (; x + 16 <= width; x += 16)
        SumColumns<R, 1, false>(rows, k, taps, x, 0xFFFF, out, stride);
    if (x < width)
        SumColumns<R, 1, true>(rows, k, taps, x, static_cast<__mmask16>((1u << (width - x)) - 1), out, stride);
}

void ColumnsAvx512(const float* const* rows, const float* k, int taps, int count, int width, BYTE* out,
                   size_t stride)
{
    if (count == kColumnBlock) {
        ColumnsOfBlock<kColumnBlock>(rows, k, taps, width, out, stride);
        return;
    }
    for (int r = 0; r < count; ++r)
        ColumnsOfBlock<1>(rows + r, k, taps, width, out + static_cast<size_t>(r) * stride, stride);
}
} // namespace

const GaussianKernelSet kGaussianAvx512 = {RowAvx512, ColumnsAvx512};

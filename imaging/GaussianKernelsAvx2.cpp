// GaussianBlur's float kernels in AVX2: thirty-two sums at a time in four
// vectors (the column pass sixteen for six destination rows at once, the
// columns past the last whole vector under a lane mask), taps in kernel
// order. Built with -mavx2 and without FMA, so every product is
// rounded before its addition exactly as in the baseline kernels.
#include <immintrin.h>

#include <cstring>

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

// Destination rows r < R, columns [x, x + 8 V) of the column pass; with
// kPartial the last vector holds only the columns `last` marks (all-ones
// lanes), the others neither read nor stored. Each source row is loaded once
// for all R sums that take it, tap i - r of row r.
template <int R, int V, bool kPartial>
inline void SumColumns(const float* const* rows, const float* k, int taps, int x, __m256i last, BYTE* out,
                       size_t stride)
{
    __m256 acc[R][V];
#pragma GCC unroll 16
    for (int r = 0; r < R; ++r)
#pragma GCC unroll 16
        for (int b = 0; b < V; ++b)
            acc[r][b] = _mm256_setzero_ps();
    // Source row i adds tap i - r to row r. The rows every sum takes (from
    // R - 1 to taps - 1) need no check of the tap and find their weights at
    // fixed places before k + i.
    const auto load = [&](const float* s, __m256 v[V]) {
#pragma GCC unroll 16
        for (int b = 0; b < V; ++b)
            v[b] = kPartial && b == V - 1 ? _mm256_maskload_ps(s + 8 * b, last) : _mm256_loadu_ps(s + 8 * b);
    };
    const auto add = [&](int r, const __m256 v[V], __m256 w) {
#pragma GCC unroll 16
        for (int b = 0; b < V; ++b)
            acc[r][b] = _mm256_add_ps(acc[r][b], _mm256_mul_ps(v[b], w));
    };
    const auto some = [&](int i) {
        const float* s = rows[i];
        if (s == nullptr)
            return;
        __m256 v[V];
        load(s + x, v);
#pragma GCC unroll 16
        for (int r = 0; r < R; ++r) {
            const int j = i - r;
            if (j >= 0 && j < taps)
                add(r, v, _mm256_broadcast_ss(k + j));
        }
    };
    const int whole = taps > R - 1 ? taps : R - 1;
    for (int i = 0; i < R - 1; ++i)
        some(i);
    for (int i = R - 1; i < whole; ++i) {
        const float* s = rows[i];
        if (s == nullptr)
            continue;
        __m256 v[V];
        load(s + x, v);
        const float* kj = k + i;
#pragma GCC unroll 16
        for (int r = 0; r < R; ++r)
            add(r, v, _mm256_broadcast_ss(kj - r));
    }
    for (int i = whole; i < taps + R - 1; ++i)
        some(i);
#pragma GCC unroll 16
    for (int r = 0; r < R; ++r)
#pragma GCC unroll 16
        for (int b = 0; b < V; ++b) {
            const long long bytes = Bytes8(Clamp(acc[r][b]));
            BYTE* to = out + static_cast<size_t>(r) * stride + x + 8 * b;
            if (kPartial && b == V - 1)
                std::memcpy(to, &bytes,
                            static_cast<size_t>(__builtin_popcount(_mm256_movemask_ps(_mm256_castsi256_ps(last)))));
            else
                std::memcpy(to, &bytes, 8);
        }
}

template <int R>
void ColumnsOfBlock(const float* const* rows, const float* k, int taps, int width, BYTE* out, size_t stride)
{
    // A whole block keeps twelve sums in registers, each vector loaded from
    // the ring serving six destination rows.
    constexpr int kWide = R == kColumnBlock ? 2 : 4;
    const __m256i all = _mm256_set1_epi32(-1);
    int x = 0;
    for (; x + 8 * kWide <= width; x += 8 * kWide)
        SumColumns<R, kWide, false>(rows, k, taps, x, all, out, stride);
    for (; x + 8 <= width; x += 8)
        SumColumns<R, 1, false>(rows, k, taps, x, all, out, stride);
    if (x < width) {
        const __m256i lanes =
            _mm256_cmpgt_epi32(_mm256_set1_epi32(width - x), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        SumColumns<R, 1, true>(rows, k, taps, x, lanes, out, stride);
    }
}

void ColumnsAvx2(const float* const* rows, const float* k, int taps, int count, int width, BYTE* out, size_t stride)
{
    if (count == kColumnBlock) {
        ColumnsOfBlock<kColumnBlock>(rows, k, taps, width, out, stride);
        return;
    }
    for (int r = 0; r < count; ++r)
        ColumnsOfBlock<1>(rows + r, k, taps, width, out + static_cast<size_t>(r) * stride, stride);
}
} // namespace

const GaussianKernelSet kGaussianAvx2 = {RowAvx2, ColumnsAvx2};

#pragma once
// What the resampler's kernels for wider vectors share: the exact sums they
// fall back to, rows taken four at a time, and the frame of the vertical
// kernels (blocks of columns, each destination row summed kWidth columns at
// a time by Block and the columns left over one at a time, as the baseline
// sums them). Each kernel file compiles it with its own flags; internal
// linkage keeps the copies apart.
#include <cstring>

#include "imaging/ResampleKernels.h"

namespace {
// (int)(sum + 0.5), of which the cast to BYTE keeps the low byte.
inline BYTE StoreRounded(double sum)
{
    return static_cast<BYTE>(static_cast<int>(sum + 0.5));
}

// One sample summed tap by tap from p, `step` bytes apart, as the baseline
// kernels sum it.
inline BYTE ExactSample(const BYTE* p, size_t step, const double* wt, int n)
{
    double acc = 0.0;
    for (int t = 0; t < n; ++t, p += step)
        acc += static_cast<double>(*p) * wt[t];
    return StoreRounded(acc);
}

// One tap of weight 1: (int)(v * 1.0 + 0.5) is v for every byte, so the
// sum is a copy of its source.
inline bool IsCopy(int n, const double* wt)
{
    return n == 1 && wt[0] == 1.0;
}

// Rows r .. r + 3 of src and dst, the number of them inside [0, rows)
// returned; rows past the end repeat the last one and are not stored.
inline UINT FourRows(const BYTE* src, size_t srcRow, BYTE* dst, size_t dstRow, UINT r, UINT rows, const BYTE* row[4],
                     BYTE* out[4])
{
    const UINT n = rows - r < 4 ? rows - r : 4;
    for (UINT i = 0; i < 4; ++i) {
        row[i] = src + (r + (i < n ? i : n - 1)) * srcRow;
        out[i] = dst + (r + i) * dstRow;
    }
    return n;
}

// Block sums columns [b, b + kWidth) of one destination row from s (the
// source row of its first tap at column b) into out.
using ColumnBlock = void (*)(const BYTE* s, size_t srcStride, const double* wt, int n, BYTE* out);

template <size_t kWidth, ColumnBlock Block>
void ColumnsInBlocks(const BYTE* src, size_t srcStride, BYTE* dst, size_t dstStride, size_t begin, size_t end,
                     const PackedWeights& w)
{
    // Blocks of columns keep the rows a destination row reads in cache.
    constexpr size_t kBlock = 4096;
    for (size_t b0 = begin; b0 < end; b0 += kBlock) {
        const size_t b1 = end - b0 < kBlock ? end : b0 + kBlock;
        for (int y = 0; y < w.length; ++y) {
            const double* wt = w.weights + w.offset[y];
            const int n = w.count[y];
            const BYTE* s = src + static_cast<size_t>(w.first[y] - w.base) * srcStride;
            BYTE* out = dst + static_cast<size_t>(y) * dstStride;
            if (IsCopy(n, wt)) {
                std::memcpy(out + b0, s + b0, b1 - b0);
                continue;
            }
            size_t b = b0;
            for (; b + kWidth <= b1; b += kWidth)
                Block(s + b, srcStride, wt, n, out + b);
            for (; b < b1; ++b)
                out[b] = ExactSample(s + b, srcStride, wt, n);
        }
    }
}
} // namespace

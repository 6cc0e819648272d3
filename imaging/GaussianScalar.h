#pragma once
// The scalar steps every form of GaussianBlur's kernels shares: the clamp of
// a sum to a whole 0..255, and the sums past the last whole vector. Each
// kernel file compiles them with its own flags; internal linkage keeps the
// copies apart.
#include <windows.h>

namespace {
inline float ClampSum(float acc)
{
    return acc < 0.0f ? 0.0f : (acc > 255.0f ? 255.0f : static_cast<float>(static_cast<int>(acc)));
}

// The row kernel's out[x .. width), one sum at a time.
inline void RowTail(const float* in, int x, int width, const float* k, int taps, float* out)
{
    for (; x < width; ++x) {
        float a = 0.0f;
        for (int j = 0; j < taps; ++j)
            a += in[x + j] * k[j];
        out[x] = ClampSum(a);
    }
}

// The column kernel's out[x .. width) of one destination row, one sum at a
// time; null rows add nothing.
inline void ColumnTail(const float* const* rows, const float* k, int taps, int x, int width, BYTE* out)
{
    for (; x < width; ++x) {
        float a = 0.0f;
        for (int j = 0; j < taps; ++j)
            if (rows[j] != nullptr)
                a += rows[j][x] * k[j];
        out[x] = static_cast<BYTE>(ClampSum(a));
    }
}
} // namespace

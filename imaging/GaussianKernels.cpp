#include "imaging/GaussianKernels.h"

#include "imaging/CpuFeatures.h"

namespace {
inline float Clamp(float acc)
{
    return acc < 0.0f ? 0.0f : (acc > 255.0f ? 255.0f : static_cast<float>(static_cast<int>(acc)));
}

// Strips of accumulators, taps in order; the compiler vectorises the inner
// loops.
void RowGeneric(const float* in, int width, const float* k, int taps, float* out)
{
    constexpr int kStrip = 256;
    float acc[kStrip];
    for (int x0 = 0; x0 < width; x0 += kStrip) {
        const int n = width - x0 < kStrip ? width - x0 : kStrip;
        for (int i = 0; i < n; ++i)
            acc[i] = 0.0f;
        for (int j = 0; j < taps; ++j) {
            const float w = k[j];
            const float* s = in + x0 + j;
            for (int i = 0; i < n; ++i)
                acc[i] += s[i] * w;
        }
        for (int i = 0; i < n; ++i)
            out[x0 + i] = Clamp(acc[i]);
    }
}

void ColumnGeneric(const float* const* rows, const float* k, int n, int width, BYTE* out)
{
    constexpr int kStrip = 256;
    float acc[kStrip];
    for (int x0 = 0; x0 < width; x0 += kStrip) {
        const int m = width - x0 < kStrip ? width - x0 : kStrip;
        for (int i = 0; i < m; ++i)
            acc[i] = 0.0f;
        for (int j = 0; j < n; ++j) {
            const float w = k[j];
            const float* s = rows[j] + x0;
            for (int i = 0; i < m; ++i)
                acc[i] += s[i] * w;
        }
        for (int i = 0; i < m; ++i)
            out[x0 + i] = static_cast<BYTE>(Clamp(acc[i]));
    }
}
}  // namespace

const GaussianKernelSet kGaussianBaseline = {RowGeneric, ColumnGeneric};

const GaussianKernelSet& GaussianKernels()
{
    switch (CpuFeatures::Level()) {
    case SimdLevel::Avx512:
        return kGaussianAvx512;
    case SimdLevel::Avx2:
        return kGaussianAvx2;
    default:
        return kGaussianBaseline;
    }
}

#include "imaging/GaussianKernels.h"

#include "imaging/CpuFeatures.h"
#include "imaging/GaussianScalar.h"

namespace {
// Strips of accumulators, taps in order; the compiler vectorises the inner
// loops. source(j, x0) is where tap j's values for the strip at x0 start,
// null for a tap that adds nothing; store(x, sum) writes one result.
template <class Source, class Store>
void SumInStrips(int width, const float* k, int taps, Source source, Store store)
{
    constexpr int kStrip = 256;
    float acc[kStrip];
    for (int x0 = 0; x0 < width; x0 += kStrip) {
        const int n = width - x0 < kStrip ? width - x0 : kStrip;
        for (int i = 0; i < n; ++i)
            acc[i] = 0.0f;
        for (int j = 0; j < taps; ++j) {
            const float w = k[j];
            const float* s = source(j, x0);
            if (s == nullptr)
                continue;
            for (int i = 0; i < n; ++i)
                acc[i] += s[i] * w;
        }
        for (int i = 0; i < n; ++i)
            store(x0 + i, acc[i]);
    }
}

void RowGeneric(const float* in, int width, const float* k, int taps, float* out)
{
    SumInStrips(
        width, k, taps, [in](int j, int x0) { return in + x0 + j; },
        [out](int x, float sum) { out[x] = ClampSum(sum); });
}

void ColumnsGeneric(const float* const* rows, const float* k, int taps, int count, int width, BYTE* out,
                    size_t stride)
{
    for (int r = 0; r < count; ++r) {
        const float* const* from = rows + r;
        BYTE* to = out + static_cast<size_t>(r) * stride;
        SumInStrips(
            width, k, taps, [from](int j, int x0) { return from[j] ? from[j] + x0 : nullptr; },
            [to](int x, float sum) { to[x] = static_cast<BYTE>(ClampSum(sum)); });
    }
}
} // namespace

const GaussianKernelSet kGaussianBaseline = {RowGeneric, ColumnsGeneric};

const GaussianKernelSet& GaussianKernels()
{
    return CpuFeatures::Pick(kGaussianBaseline, kGaussianAvx2, kGaussianAvx512);
}

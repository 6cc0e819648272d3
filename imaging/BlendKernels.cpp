#include "imaging/BlendKernels.h"

#include "imaging/CpuFeatures.h"
#include "imaging/MulTable.h"

void BlendNormalRunScalar(const BYTE* s, BYTE* d, size_t count)
{
    const auto& mul = g_MulTable;
    for (size_t n = 0; n < count; ++n, s += 4, d += 4) {
        const int a = s[3];
        if (a == 0)
            continue;
        if (a == 255) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            continue;
        }
        for (int c = 0; c < 3; ++c)
            d[c] = static_cast<BYTE>(mul[d[c]][255 - a] + mul[s[c]][a]);
    }
}

const BlendKernelSet kBlendBaseline = {BlendNormalRunScalar};

const BlendKernelSet& BlendKernels()
{
    return CpuFeatures::Pick(kBlendBaseline, kBlendAvx2, kBlendAvx512);
}

// The normal-mode mixing kernel built for the Avx2 instruction-set level.
#include "imaging/BlendNormalRun.h"

namespace {
void RepeatRun(DWORD pixel, BYTE* dest, size_t count)
{
    BlendRepeatRunVia(NormalRun, pixel, dest, count);
}
void MixRuns(const PixelRunRows& rows, int first, int count, int u0, int u1, BYTE* dest, size_t stride)
{
    BlendMixRunsVia(kBlendAvx2, rows, first, count, u0, u1, dest, stride);
}
} // namespace

const BlendKernelSet kBlendAvx2 = {NormalRun, RepeatRun, MixRuns};

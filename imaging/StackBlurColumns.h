#pragma once
// The body of the stack blur's column kernel, compiled once for each
// instruction-set level (StackBlurKernels*.cpp) with that level's flags; the
// compiler vectorises the loops over the lanes. Internal linkage keeps the
// copies apart.
#include <cstring>

#include "imaging/StackBlurKernels.h"

namespace {
// One step for every lane: the output of the step before is written; drop
// the sample leaving, take in v, move the stack pointer.
inline void StepLanes(size_t lanes, UINT* __restrict sum, UINT* __restrict sumIn, UINT* __restrict sumOut,
                      BYTE* __restrict slot, const BYTE* __restrict behind, const BYTE* __restrict v)
{
    for (size_t b = 0; b < lanes; ++b) {
        UINT s = sum[b] - sumOut[b];
        UINT out = sumOut[b] - slot[b];
        const UINT in = v[b];
        slot[b] = static_cast<BYTE>(in);
        UINT acc = sumIn[b] + in;
        s += acc;
        out += behind[b];
        acc -= behind[b];
        sum[b] = s;
        sumIn[b] = acc;
        sumOut[b] = out;
    }
}

inline void WriteLanes(size_t lanes, const UINT* __restrict sum, UINT mul, UINT shr, BYTE* __restrict out)
{
    for (size_t b = 0; b < lanes; ++b)
        out[b] = static_cast<BYTE>((sum[b] * mul) >> shr);
}

void StackColumns(BYTE* data, UINT n, size_t rowBytes, UINT r, UINT mul, UINT shr, BYTE* stack)
{
    if (n == 0 || r == 0)
        return;
    const UINT div = 2 * r + 1;
    const UINT last = n - 1;
    UINT sum[kStackLanes];
    UINT sumIn[kStackLanes];
    UINT sumOut[kStackLanes];
    for (size_t b0 = 0; b0 < rowBytes; b0 += kStackLanes) {
        const size_t lanes = rowBytes - b0 < kStackLanes ? rowBytes - b0 : kStackLanes;
        BYTE* base = data + b0;
        for (UINT k = 0; k <= r; ++k)
            std::memcpy(stack + k * lanes, base, lanes);
        for (size_t b = 0; b < lanes; ++b) {
            const UINT v0 = base[b];
            sum[b] = v0 * ((r + 1) * (r + 2) / 2);
            sumOut[b] = v0 * (r + 1);
            sumIn[b] = 0;
        }
        for (UINT i = 1; i <= r; ++i) {
            const BYTE* q = base + (i < last ? i : last) * rowBytes;
            std::memcpy(stack + (r + i) * lanes, q, lanes);
            const UINT weight = r + 1 - i;
            for (size_t b = 0; b < lanes; ++b) {
                sum[b] += q[b] * weight;
                sumIn[b] += q[b];
            }
        }
        UINT sp = r;
        UINT xp = r < last ? r : last;
        for (UINT x = 0;; ++x) {
            WriteLanes(lanes, sum, mul, shr, base + x * rowBytes);
            // Nothing after the last output is read.
            if (x == last)
                break;
            UINT start = sp + r + 1;
            if (start >= div)
                start -= div;
            // Row xp is ahead of the rows written so far; past the end the
            // last row stands in, still unwritten until the last step.
            if (xp < last)
                ++xp;
            if (++sp == div)
                sp = 0;
            StepLanes(lanes, sum, sumIn, sumOut, stack + start * lanes, stack + sp * lanes, base + xp * rowBytes);
        }
    }
}
} // namespace

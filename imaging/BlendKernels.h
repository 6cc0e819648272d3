#pragma once
#include <windows.h>
#include <cstddef>

// Normal-mode mixing of a run of 32-bit source pixels over destination
// pixels: each colour byte becomes mul[d][255 - a] + mul[s][a] with the
// weighing table of MulTable.h, a source alpha of 0 leaves the pixel and 255
// copies the colour; the destination's fourth byte is kept. The wider
// variants give exactly the table's bytes.
struct BlendKernelSet
{
    void (*normalRun)(const BYTE* source, BYTE* dest, size_t count);
};

// The kernels for the processor's instruction-set level.
const BlendKernelSet& BlendKernels();

// The table form, which the wider kernels fall back to for the few weight
// and byte pairs whose table entry is one below the exact quotient.
void BlendNormalRunScalar(const BYTE* source, BYTE* dest, size_t count);

extern const BlendKernelSet kBlendBaseline;
extern const BlendKernelSet kBlendAvx2;
extern const BlendKernelSet kBlendAvx512;

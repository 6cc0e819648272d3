#pragma once
#include <windows.h>
#include <cstddef>

// The stack blur's line pass, over many lines at once: every byte column of
// a block of rows is one line, blurred down the rows in place. The running
// sums are the same unsigned 32-bit ones a single line keeps, so the result
// is byte for byte the single-line pass's.
struct StackBlurKernelSet
{
    // rows rows of rowBytes bytes; stack holds (2r + 1) x kStackLanes bytes.
    void (*columns)(BYTE* data, UINT rows, size_t rowBytes, UINT radius, UINT mul, UINT shr, BYTE* stack);
};

// Lanes (byte columns) the kernels carry at a time.
constexpr size_t kStackLanes = 256;

// The kernels for the processor's instruction-set level.
const StackBlurKernelSet& StackBlurKernels();

extern const StackBlurKernelSet kStackBlurBaseline;
extern const StackBlurKernelSet kStackBlurAvx2;
extern const StackBlurKernelSet kStackBlurAvx512;

#pragma once
#include <windows.h>

// The float kernels of GaussianBlur's two passes. A sum starts at 0 and adds
// value x weight tap by tap in kernel order, each product rounded to float
// before its addition, and is stored clamped to 0..255 and truncated: the
// variants for wider vectors compute exactly the same sums.
struct GaussianKernelSet
{
    // out[x] = the sum over j < taps of in[x + j] * k[j], for x < width, as
    // a whole float; in holds width + taps - 1 values.
    void (*row)(const float* in, int width, const float* k, int taps, float* out);
    // out[x] = the sum over i < n of rows[i][x] * k[i], for x < width.
    void (*column)(const float* const* rows, const float* k, int n, int width, BYTE* out);
};

// The kernels for the processor's instruction-set level.
const GaussianKernelSet& GaussianKernels();

extern const GaussianKernelSet kGaussianBaseline;
extern const GaussianKernelSet kGaussianAvx2;
extern const GaussianKernelSet kGaussianAvx512;

#pragma once
#include <windows.h>
#include <cstddef>

// The float kernels of GaussianBlur's two passes. A sum starts at 0 and adds
// value x weight tap by tap in kernel order, each product rounded to float
// before its addition, and is stored clamped to 0..255 and truncated: the
// variants for wider vectors compute exactly the same sums.
struct GaussianKernelSet
{
    // out[x] = the sum over j < taps of in[x + j] * k[j], for x < width, as
    // a whole float; in holds width + taps - 1 values.
    void (*row)(const float* in, int width, const float* k, int taps, float* out);
    // Up to kColumnBlock destination rows at once, which share most of their
    // source rows: row r (r < count, stride bytes apart from out) gets
    // out[x] = the sum over j < taps of rows[r + j][x] * k[j], for x < width.
    // rows holds count + taps - 1 entries; a null one is outside the plane
    // and its taps are skipped (zeros, which add nothing).
    void (*columns)(const float* const* rows, const float* k, int taps, int count, int width, BYTE* out,
                    size_t stride);
};

constexpr int kColumnBlock = 4;

// The kernels for the processor's instruction-set level.
const GaussianKernelSet& GaussianKernels();

extern const GaussianKernelSet kGaussianBaseline;
extern const GaussianKernelSet kGaussianAvx2;
extern const GaussianKernelSet kGaussianAvx512;

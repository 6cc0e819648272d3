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

constexpr int kColumnBlock = 6;

// The passes of a separable blur of a plane (height rows of width bytes,
// no gaps) in place with the taps-long kernel k, rows first: a sample
// becomes the clamped sum over j of its neighbour j - taps / 2 along the
// pass times k[j]. Samples outside the plane are `outside` (0 or 255).
void BlurPlanePasses(BYTE* plane, int width, int height, const float* k, int taps, float outside, bool rows,
                     bool columns);

// Writes src (height rows of width bytes) turned into dst: width rows of
// height bytes, dst[x * height + y] = src[y * width + x].
void TurnPlane(const BYTE* src, int width, int height, BYTE* dst);

// The kernels for the processor's instruction-set level.
const GaussianKernelSet& GaussianKernels();

extern const GaussianKernelSet kGaussianBaseline;
extern const GaussianKernelSet kGaussianAvx2;
extern const GaussianKernelSet kGaussianAvx512;

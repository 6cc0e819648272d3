#pragma once
#include <windows.h>
#include <cstddef>

// The steps of ScalePlaneBilinearByPowerOfTwo for a factor of 4 (the
// blurs' shrink), for each instruction-set level: whole-number sums, so
// every level gives the same bytes.
struct PlaneScaleKernelSet
{
    // Entries [lo, hi) of a row shrunk by 4: entry i weighs samples 4 i - 3
    // to 4 i + 3 by 1, 2, 3, 4, 3, 2, 1 and rounds the sum / 16.
    void (*shrinkRow)(const BYTE* in, BYTE* out, int lo, int hi);
    // Entries [lo, hi) (whole groups of 4) of a row enlarged by 4: entry
    // 4 m + j is ((4 - j) sample m + j sample m + 1 + 2) / 4.
    void (*enlargeRow)(const BYTE* in, BYTE* out, int lo, int hi);
    // Rows [lo, hi) of a vertical shrink by 4 of rows stride apart into rows
    // width apart.
    void (*shrinkColumns)(const BYTE* src, size_t stride, BYTE* dst, size_t width, int lo, int hi);
    // Rows [lo, hi) (whole groups of 4) of a vertical enlargement by 4.
    void (*enlargeColumns)(const BYTE* src, size_t width, BYTE* dst, int lo, int hi);
};

extern const PlaneScaleKernelSet kPlaneScaleBaseline;
extern const PlaneScaleKernelSet kPlaneScaleAvx2;

#pragma once
#include <windows.h>
#include <cstddef>

// The weights of one resampling pass, packed for the byte kernels:
// destination sample i reads count[i] source samples from first[i] on, with
// weights at weights + offset[i], every entry in one contiguous array; source
// index k is found at position k - base of the buffer a kernel gets. Exact
// zero weights at either end of an entry are left out: they add nothing to a
// sum of byte values, so the sums keep their order of additions.
//
// Optionally the same weights as floats with, per destination sample, the
// slack of a float sum: where a float sum plus 0.5 lies at least that far
// from every whole number, it truncates as the double sum does, so a kernel
// may sum in floats and redo only the samples closer than that in doubles.
// A slack of 0 means the float sum is exact (weights of few binary digits).
// A horizontal pass may carry a lane plan of the same weights (see
// ResampleLanePlan) for the kernels that use one.
class ResampleLanePlan;
struct PackedWeights
{
    const int* first;
    const int* count;
    const int* offset;
    const double* weights;
    int length;
    int base;
    const float* floatWeights;
    const float* slack;
    const ResampleLanePlan* lanes;
};

// The byte kernels of the two-pass resampler. Every destination value is
// the sum, taps in order from the first, of value x weight in double,
// stored as (BYTE)(int)(sum + 0.5): the variants for wider vectors compute
// exactly the same sums. The instruction set is chosen on each call.
namespace ResampleKernels {
// The float weights and slacks of w (see PackedWeights), one slack per
// destination sample.
void FloatWeights(const PackedWeights& w, size_t weightCount, float* floatWeights, float* slack);

// Scratch bytes Rows needs for a row of srcWidth to one of dstWidth.
size_t RowsScratch(UINT srcWidth, UINT dstWidth);

// Horizontal pass over rows [0, rows) of src, each srcWidth pixels of
// `channels` bytes (1, 3 or 4), into rows of w.length pixels.
void Rows(const BYTE* src, UINT srcWidth, BYTE* dst, UINT rows, int channels, const PackedWeights& w, BYTE* scratch);

// Vertical pass over the byte columns [begin, end): destination row y
// (0 .. w.length - 1, dstStride bytes apart) from source rows first[y] on
// (srcStride bytes apart).
void Columns(const BYTE* src, size_t srcStride, BYTE* dst, size_t dstStride, size_t begin, size_t end,
             const PackedWeights& w);
} // namespace ResampleKernels

// One instruction-set level's kernels. Rows4 and Rows3 filter `rows` whole
// rows of four- or three-byte pixels; `convert` is scratch for two rows of
// pixels as doubles, four a pixel, 64-byte aligned.
struct ResampleKernelSet
{
    void (*rows4)(const BYTE* src, UINT srcWidth, BYTE* dst, UINT rows, const PackedWeights& w, double* convert);
    void (*rows3)(const BYTE* src, UINT srcWidth, BYTE* dst, UINT rows, const PackedWeights& w, double* convert);
    void (*columns)(const BYTE* src, size_t srcStride, BYTE* dst, size_t dstStride, size_t begin, size_t end,
                    const PackedWeights& w);
    // Rows of any pixel size by w.lanes; null where the level has none.
    void (*lanes)(const BYTE* src, UINT srcWidth, BYTE* dst, UINT rows, int channels, const PackedWeights& w);
};

extern const ResampleKernelSet kResampleBaseline;
extern const ResampleKernelSet kResampleAvx2;
extern const ResampleKernelSet kResampleAvx512;

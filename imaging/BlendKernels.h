#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>

// A picture's rows as stretches of columns u0 to u1 - 1 (imaging/CPictureRuns.h):
// pixels read from a block, one pixel repeated, or one colour under alphas
// read from a block of bytes. Clear stretches are not listed.
struct PixelRun
{
    enum Kind : BYTE { Pixels, Repeat, Alphas };
    int u0;
    int u1;
    // Repeat: the pixel; Alphas: the colour (its fourth byte unused).
    DWORD pixel;
    // Pixels and Alphas: where the stretch's first value is in its block.
    DWORD at;
    Kind kind;
};

struct PixelRunRows
{
    const PixelRun* runs;
    // Where each row's runs begin in runs; one more for the end.
    const uint32_t* rowStart;
    // Both blocks hold kRunPadding entries before the first stretch's values
    // and after the last's, so that a kernel may read a vector's worth
    // around any stretch.
    const DWORD* pixels;
    const BYTE* alphas;
};

constexpr size_t kRunPadding = 16;

// Normal-mode mixing of a run of 32-bit source pixels over destination
// pixels: each colour byte becomes mul[d][255 - a] + mul[s][a] with the
// weighing table of MulTable.h, a source alpha of 0 leaves the pixel and 255
// copies the colour; the destination's fourth byte is kept. The wider
// variants give exactly the table's bytes.
struct BlendKernelSet
{
    void (*normalRun)(const BYTE* source, BYTE* dest, size_t count);
    // The same for count copies of one source pixel (B, G, R, A from the low byte).
    void (*repeatRun)(DWORD pixel, BYTE* dest, size_t count);
    // Rows first to first + count - 1 of runs, columns u0 to u1 - 1, into
    // dest (column u0 of the first row) and the rows stride bytes apart.
    // destAlpha is the fourth byte of every one of those destination pixels,
    // or -1 when they may differ: known, an opaque pixel is written whole
    // without reading the one it covers.
    void (*mixRuns)(const PixelRunRows& rows, int first, int count, int u0, int u1, BYTE* dest, size_t stride,
                    int destAlpha);
};

// The kernels for the processor's instruction-set level.
const BlendKernelSet& BlendKernels();

// The table form, which the wider kernels fall back to for the few weight
// and byte pairs whose table entry is one below the exact quotient.
void BlendNormalRunScalar(const BYTE* source, BYTE* dest, size_t count);

// repeatRun through a level's normalRun, from a short row of copies.
void BlendRepeatRunVia(void (*normalRun)(const BYTE*, BYTE*, size_t), DWORD pixel, BYTE* dest, size_t count);

// mixRuns through a level's normalRun and repeatRun.
void BlendMixRunsVia(const BlendKernelSet& kernels, const PixelRunRows& rows, int first, int count, int u0, int u1,
                     BYTE* dest, size_t stride);

// Whether the alpha gives one of the weights whose table entries can be one
// below the exact quotient, to either side of the mix: 147, 155, 171, 187
// and 195, and 255 less each.
inline bool IsAwkwardAlpha(int alpha)
{
    switch (alpha) {
    case 147:
    case 155:
    case 171:
    case 187:
    case 195:
    case 255 - 147:
    case 255 - 155:
    case 255 - 171:
    case 255 - 187:
    case 255 - 195:
        return true;
    default:
        return false;
    }
}

extern const BlendKernelSet kBlendBaseline;
extern const BlendKernelSet kBlendAvx2;
extern const BlendKernelSet kBlendAvx512;

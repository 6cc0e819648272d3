#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/BlendKernels.h"

// A picture's rows as stretches of one repeated pixel, of one colour under
// differing alphas, and of differing pixels, found once while the picture
// stays as it is; clear stretches are left out. The differing values are
// copied into compact blocks in the order a draw visits them, so that mixing
// the picture in normal mode reads only those from memory: a flat shape's
// picture is mostly one repeated pixel, mixed without reading it again, and
// its edges one colour under an alpha byte a pixel.
class CPictureRuns
{
public:
    // The rows of a 32-bit picture of width x height pixels, stored bottom
    // row first.
    CPictureRuns(const BYTE* bits, int width, int height);

    // Whether the runs were found in these very pixels.
    bool Describes(const BYTE* bits, int width, int height) const
    {
        return bits == m_bits && width == m_width && height == m_height;
    }

    // Whether mixing through the runs spares reading the picture: false for
    // a picture of mostly differing pixels, whose runs are not kept.
    bool Useful() const { return m_useful; }

    // Mixes columns u0 to u1 - 1 of rows first to first + count - 1, counted
    // from the picture's top, into dest (column u0 of the first row; rows
    // stride bytes apart), exactly as the normal-mode kernel mixing the
    // picture's own pixels would. destAlpha: the fourth byte every one of
    // those destination pixels holds, or -1 when they may differ.
    void Mix(const BlendKernelSet& kernels, int first, int count, int u0, int u1, BYTE* dest, size_t stride,
             int destAlpha = -1) const;

    // The same, leaving out the columns where the picture of `cover`, its
    // column 0 at this picture's column coverU and its row 0 at row coverR,
    // holds a stretch of one opaque pixel.
    void MixUncovered(const BlendKernelSet& kernels, int first, int count, int u0, int u1, BYTE* dest, size_t stride,
                      int destAlpha, const CPictureRuns& cover, int coverU, int coverR) const;

    // The memory the runs take.
    size_t Bytes() const;

private:
    void Keep(const BYTE* row, int u0, int u1);

    const BYTE* m_bits;
    int m_width;
    int m_height;
    bool m_useful = false;
    std::vector<PixelRun> m_runs;
    // Where each row's runs begin in m_runs, top row first; one more for the end.
    std::vector<uint32_t> m_rowStart;
    std::vector<DWORD> m_pixels;
    std::vector<BYTE> m_alphas;
};

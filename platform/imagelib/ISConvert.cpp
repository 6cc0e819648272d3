// Depth and channel conversions, bit packing, grey and 1-bit reduction, colour matching.
#include "platform/imagelib/ISInternal.h"

#include <climits>
#include <cstring>
#include <new>

using namespace imagelib;

// Converts between 8-bit, RGB and RGBA pixel buffers, packs and unpacks small samples, reduces
// images to grey or 1 bit, and matches colours to a palette. The image converters keep no state
// between calls: they check pointers, sizes and strides up front, fail with IS_ERR_BADPARAM before
// writing, then step from row to row by stride. A colour matcher does hold state: creation copies
// the caller's palette, lookups fill a cache as they run, and the destroy call frees it. Since a
// lookup writes to the matcher, threads that share one need their own locking.
struct ISColorMatcher
{
    // Only the first count entries are filled; the rest stay uninitialised, so a search must stop
    // at count.
    RGBQUAD palette[256];
    UINT32 count = 0;
    // Direct-mapped cache of full colours; a key of 0 is empty.
    UINT32 keys[4096] = {};
    // Palette index for the colour in the same slot of keys. A BYTE is enough because a matcher
    // holds at most 256 colours.
    BYTE values[4096] = {};
};

namespace {

// Strides are left to the callers, since the smallest legal stride depends on the pixel format.
bool BadBuffers(const void* in, const void* out, UINT32 width, UINT32 height)
{
    return !in || !out || width == 0 || height == 0;
}

// Linear search by squared RGB distance. Only a strictly smaller distance replaces the best, so
// among equal entries the lowest index wins. The largest distance, 3 * 255 * 255 = 195075, fits an
// int easily.
UINT32 Nearest(const RGBQUAD* palette, UINT32 count, int r, int g, int b)
{
    UINT32 best = 0;
    int bestDistance = INT_MAX;
    for (UINT32 i = 0; i < count; ++i) {
        const int dr = r - palette[i].rgbRed, dg = g - palette[i].rgbGreen, db = b - palette[i].rgbBlue;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0)
                break;
        }
    }
    return best;
}

} // namespace

namespace imagelib {

// Needs a non-null matcher and leaves the last error untouched; the exported lookup does both jobs
// for outside callers.
UINT32 MatchColor(HISCOLORMATCH m, BYTE r, BYTE g, BYTE b)
{
    const UINT32 colour = (UINT32(r) << 16) | (UINT32(g) << 8) | b;
    // Bit 24 marks the slot as used. Without it black, colour 0, would equal the empty key and be
    // answered from a slot that was never filled.
    const UINT32 key = colour | 0x1000000;
    // The product wraps at 32 bits and its top 12 bits pick the slot: colour 1 goes to 2654435761
    // >> 20 = 2531. Colours that share a slot evict each other, and comparing the full key keeps
    // one from getting the other's index.
    const UINT32 slot = ((colour * 2654435761u) >> 20) & 4095;
    if (m->keys[slot] == key)
        return m->values[slot];
    const UINT32 index = Nearest(m->palette, m->count, r, g, b);
    m->keys[slot] = key;
    m->values[slot] = static_cast<BYTE>(index);
    return index;
}

} // namespace imagelib

BOOL _is6_8BitToRGB(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outStride,
                    const RGBQUAD* palette, UINT32 colorCount)
{
    if (BadBuffers(in, out, width, height) || !palette || inStride < width || outStride < width * 3)
        return Fail(IS_ERR_BADPARAM, FALSE);
    for (UINT32 y = 0; y < height; ++y) {
        const BYTE* s = in + size_t(inStride) * y;
        BYTE* d = out + size_t(outStride) * y;
        for (UINT32 x = 0; x < width; ++x, d += 3) {
            // An index at or past colorCount becomes black instead of reading beyond the palette.
            const RGBQUAD c = s[x] < colorCount ? palette[s[x]] : RGBQUAD{0, 0, 0, 0};
            d[0] = c.rgbRed;
            d[1] = c.rgbGreen;
            d[2] = c.rgbBlue;
        }
    }
    SetError(IS_ERR_OK);
    return TRUE;
}

BOOL _is6_8BitToRGBA(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outStride,
                     const RGBQUAD* palette, UINT32 colorCount, UINT32 alphaMode)
{
    if (BadBuffers(in, out, width, height) || !palette || inStride < width || outStride < width * 4)
        return Fail(IS_ERR_BADPARAM, FALSE);
    for (UINT32 y = 0; y < height; ++y) {
        const BYTE* s = in + size_t(inStride) * y;
        BYTE* d = out + size_t(outStride) * y;
        for (UINT32 x = 0; x < width; ++x, d += 4) {
            const RGBQUAD c = s[x] < colorCount ? palette[s[x]] : RGBQUAD{0, 0, 0, 0};
            d[0] = c.rgbRed;
            d[1] = c.rgbGreen;
            d[2] = c.rgbBlue;
            // Mode 0 writes 0, mode 1 takes the palette entry's reserved byte, and other modes
            // write 255. In mode 1 an index outside the palette therefore comes out fully zero.
            d[3] = alphaMode == 0 ? 0 : alphaMode == 1 ? c.rgbReserved : 255;
        }
    }
    SetError(IS_ERR_OK);
    return TRUE;
}

BOOL _is6_RGBToRGBA(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outStride,
                    BYTE alpha)
{
    if (BadBuffers(in, out, width, height) || inStride < width * 3 || outStride < width * 4)
        return Fail(IS_ERR_BADPARAM, FALSE);
    for (UINT32 y = 0; y < height; ++y) {
        const BYTE* s = in + size_t(inStride) * y;
        BYTE* d = out + size_t(outStride) * y;
        // The output pointer moves faster than the input one, so converting in place would
        // overwrite pixels not yet read.
        for (UINT32 x = 0; x < width; ++x, s += 3, d += 4) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = alpha;
        }
    }
    SetError(IS_ERR_OK);
    return TRUE;
}

BOOL _is6_SplitRGBAToRGBPlusA(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* rgb, UINT32 rgbStride,
                              BYTE* alpha, UINT32 alphaStride)
{
    if (BadBuffers(in, rgb, width, height) || inStride < width * 4 || rgbStride < width * 3 ||
        (alpha && alphaStride < width))
        return Fail(IS_ERR_BADPARAM, FALSE);
    for (UINT32 y = 0; y < height; ++y) {
        const BYTE* s = in + size_t(inStride) * y;
        BYTE* d = rgb + size_t(rgbStride) * y;
        // The alpha plane is optional; with a null pointer the fourth byte is dropped and
        // alphaStride is not checked.
        BYTE* a = alpha ? alpha + size_t(alphaStride) * y : nullptr;
        for (UINT32 x = 0; x < width; ++x, s += 4, d += 3) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            if (a)
                a[x] = s[3];
        }
    }
    SetError(IS_ERR_OK);
    return TRUE;
}

BOOL _is6_SetImageChannel(BYTE* pixels, UINT32 width, UINT32 height, UINT32 bytesPerPixel, UINT32 stride,
                          const BYTE* channel, UINT32 channelStride, UINT32 channelIndex)
{
    if (BadBuffers(pixels, channel, width, height) || bytesPerPixel == 0 || channelIndex >= bytesPerPixel ||
        stride < width * bytesPerPixel || channelStride < width)
        return Fail(IS_ERR_BADPARAM, FALSE);
    for (UINT32 y = 0; y < height; ++y) {
        // Starting at channelIndex and stepping by whole pixels touches one byte per pixel, so the
        // other channels keep their values.
        BYTE* d = pixels + size_t(stride) * y + channelIndex;
        const BYTE* s = channel + size_t(channelStride) * y;
        for (UINT32 x = 0; x < width; ++x, d += bytesPerPixel)
            *d = s[x];
    }
    SetError(IS_ERR_OK);
    return TRUE;
}

BOOL _is6_UnpackBufferTo8Bit(const BYTE* in, UINT32 count, UINT32 bitsPerPixel, BYTE* out)
{
    if (!in || !out || (bitsPerPixel != 1 && bitsPerPixel != 2 && bitsPerPixel != 4 && bitsPerPixel != 8))
        return Fail(IS_ERR_BADPARAM, FALSE);
    const UINT32 perByte = 8 / bitsPerPixel, mask = (1u << bitsPerPixel) - 1;
    // The first sample sits in the highest bits. At 2 bits, perByte is 4 and mask is 3, so byte
    // 0xB4 is shifted by 6, 4, 2 and 0 and gives 2, 3, 1, 0. Values are not scaled up to 255, and
    // samples run on without row padding.
    for (UINT32 i = 0; i < count; ++i)
        out[i] = static_cast<BYTE>((in[i / perByte] >> (8 - bitsPerPixel * (i % perByte + 1))) & mask);
    SetError(IS_ERR_OK);
    return TRUE;
}

BOOL _is6_Pack8BitBuffer(const BYTE* in, UINT32 count, UINT32 bitsPerPixel, BYTE* out)
{
    if (!in || !out || (bitsPerPixel != 1 && bitsPerPixel != 2 && bitsPerPixel != 4 && bitsPerPixel != 8))
        return Fail(IS_ERR_BADPARAM, FALSE);
    const UINT32 perByte = 8 / bitsPerPixel, mask = (1u << bitsPerPixel) - 1;
    // Samples are ORed in below, so the output must start at zero. The size rounds up: 5 samples
    // of 2 bits take (10 + 7) / 8 = 2 bytes, with the unused low bits left 0.
    memset(out, 0, (size_t(count) * bitsPerPixel + 7) / 8);
    // The mask drops bits that do not fit, so a 5 packed at 2 bits is stored as 1.
    for (UINT32 i = 0; i < count; ++i)
        out[i / perByte] |= static_cast<BYTE>((in[i] & mask) << (8 - bitsPerPixel * (i % perByte + 1)));
    SetError(IS_ERR_OK);
    return TRUE;
}

BOOL _is6_ImageToGrayScaleSingle(const BYTE* in, UINT32 width, UINT32 height, UINT32 bytesPerPixel, UINT32 inStride,
                                 BYTE* out, UINT32 outStride)
{
    if (BadBuffers(in, out, width, height) || (bytesPerPixel != 3 && bytesPerPixel != 4) ||
        inStride < width * bytesPerPixel || outStride < width)
        return Fail(IS_ERR_BADPARAM, FALSE);
    for (UINT32 y = 0; y < height; ++y) {
        const BYTE* s = in + size_t(inStride) * y;
        BYTE* d = out + size_t(outStride) * y;
        // The weights add up to 1000 and the 500 rounds to nearest: pure red gives (76245 + 500) /
        // 1000 = 76, and white stays 255. A fourth byte is ignored.
        for (UINT32 x = 0; x < width; ++x, s += bytesPerPixel)
            d[x] = static_cast<BYTE>((299 * s[0] + 587 * s[1] + 114 * s[2] + 500) / 1000);
    }
    SetError(IS_ERR_OK);
    return TRUE;
}

// Mode 8 diffuses errors, mode 1 compares with a repeating 4x4 matrix, and other modes compare
// with level, which the first two ignore.
BOOL _is6_GrayscaleTo1Bit(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outStride,
                          UINT32 mode, UINT32 level)
{
    if (BadBuffers(in, out, width, height) || inStride < width || outStride < (width + 7) / 8)
        return Fail(IS_ERR_BADPARAM, FALSE);
    static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    std::vector<int> error, nextError;
    // Pixel x keeps its error at x + 1. The spare cell at each end takes what is pushed past the
    // row's edges, so the inner loop needs no bounds tests.
    if (mode == 8) {
        try {
            error.assign(width + 2, 0);
            nextError.assign(width + 2, 0);
        } catch (...) { // a failed allocation in any form (see Guarded)
            return Fail(IS_ERR_MEM, FALSE);
        }
    }
    for (UINT32 y = 0; y < height; ++y) {
        const BYTE* s = in + size_t(inStride) * y;
        BYTE* d = out + size_t(outStride) * y;
        // Only white pixels are written below, so the row must start out black.
        memset(d, 0, (width + 7) / 8);
        for (UINT32 x = 0; x < width; ++x) {
            int white;
            if (mode == 8) {
                // Floyd-Steinberg, errors kept in 1/16 units.
                const int v = s[x] + error[x + 1] / 16;
                white = v >= 128;
                // The error is what the chosen output failed to show. A grey of 100 with nothing
                // carried in turns black and leaves 100; its right neighbour then gains 700 / 16 =
                // 43.
                const int e = v - (white ? 255 : 0);
                error[x + 2] += e * 7;
                nextError[x] += e * 3;
                nextError[x + 1] += e * 5;
                nextError[x + 2] += e;
            } else if (mode == 1) {
                // Both sides are scaled by 16. Cell 0 turns white from grey 9 (144 > 128) and cell
                // 15 from grey 248 (3968 > 3953), so pure black and pure white never get a
                // pattern.
                white = s[x] * 16 > kBayer[y & 3][x & 3] * 255 + 128;
            } else {
                white = s[x] >= level;
            }
            if (white)
                SetBit(d, x, 1);
        }
        // The errors gathered for the row below become current. The used buffer is cleared, or its
        // old errors would be added a second time.
        if (mode == 8) {
            error.swap(nextError);
            std::fill(nextError.begin(), nextError.end(), 0);
        }
    }
    SetError(IS_ERR_OK);
    return TRUE;
}

BOOL _is6_ColorCompare(COLORREF a, COLORREF b, UINT32 tolerance)
{
    const int dr = int(GetRValue(a)) - GetRValue(b);
    const int dg = int(GetGValue(a)) - GetGValue(b);
    const int db = int(GetBValue(a)) - GetBValue(b);
    SetError(IS_ERR_OK);
    // The tolerance is a squared distance: colours 10 apart in each channel need 300, and 0
    // accepts only equal ones.
    return UINT32(dr * dr + dg * dg + db * db) <= tolerance;
}

// The palette is copied, so the caller may free its own at once. The handle must go back to
// _is6_DestroyColorMatcher.
HISCOLORMATCH _is6_CreateColorMatcher(const RGBQUAD* palette, UINT32 colorCount)
{
    if (!palette || colorCount == 0 || colorCount > 256)
        return Fail(IS_ERR_BADPARAM, HISCOLORMATCH(nullptr));
    ISColorMatcher* m = new (std::nothrow) ISColorMatcher;
    if (!m)
        return Fail(IS_ERR_MEM, HISCOLORMATCH(nullptr));
    memcpy(m->palette, palette, sizeof(RGBQUAD) * colorCount);
    m->count = colorCount;
    SetError(IS_ERR_OK);
    return m;
}

UINT32 _is6_FindClosestColor(HISCOLORMATCH matcher, BYTE red, BYTE green, BYTE blue)
{
    // The 0 returned here is also a valid index, so only the last error tells the two apart.
    if (!matcher)
        return Fail(IS_ERR_BADPARAM, 0u);
    SetError(IS_ERR_OK);
    return MatchColor(matcher, red, green, blue);
}

void _is6_DestroyColorMatcher(HISCOLORMATCH matcher)
{
    delete matcher;
}

BOOL _is6_GetOneBitHistogram(const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, UINT32 counts[2])
{
    if (!pixels || !counts || width == 0 || height == 0 || stride < (width + 7) / 8)
        return Fail(IS_ERR_BADPARAM, FALSE);
    UINT32 ones = 0;
    // Bits are counted one by one up to width, so padding bits at the end of a row do not enter
    // the counts.
    for (UINT32 y = 0; y < height; ++y)
        for (UINT32 x = 0; x < width; ++x)
            ones += static_cast<UINT32>(GetBit(pixels + size_t(stride) * y, x));
    counts[1] = ones;
    counts[0] = width * height - ones;
    SetError(IS_ERR_OK);
    return TRUE;
}

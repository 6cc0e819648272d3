// Reducing 24-bit pictures to palettes: median cut, then nearest colour or error diffusion.
#include "platform/imagelib/ISInternal.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

using namespace imagelib;

namespace {

// Turns 24-bit R, G, B pixels into 8-bit indices with a palette, or maps them onto a palette the
// caller supplies. Quantizing first tries to list the distinct colours exactly; if there are too
// many, a histogram with 5 bits per channel is cut into boxes and each box's mean becomes a
// palette entry. Both public functions end in one mapping pass, which asks a colour matcher for
// each index and can spread the error to later pixels. Box bounds are inclusive bin numbers, and
// Shrink must follow a change of bounds because it also refreshes the count.
struct Box
{
    int lo[3];
    int hi[3];
    UINT64 count;
};

// Packs three 5-bit values into an index below 32768, so (31, 0, 1) gives 31744 + 1 = 31745. Each
// argument must be 0 to 31, or it spills into its neighbour's bits.
inline int BinOf(int r, int g, int b)
{
    return (r << 10) | (g << 5) | b;
}

// Pulls the bounds in to the occupied bins and recounts the pixels. An empty box keeps its old
// bounds with a count of 0, because the starting lo of 31 and hi of 0 would be inverted.
void Shrink(Box& box, const std::vector<UINT32>& hist)
{
    int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
    UINT64 count = 0;
    for (int r = box.lo[0]; r <= box.hi[0]; ++r)
        for (int g = box.lo[1]; g <= box.hi[1]; ++g)
            for (int b = box.lo[2]; b <= box.hi[2]; ++b) {
                const UINT32 n = hist[BinOf(r, g, b)];
                if (!n)
                    continue;
                count += n;
                const int v[3] = {r, g, b};
                for (int k = 0; k < 3; ++k) {
                    lo[k] = std::min(lo[k], v[k]);
                    hi[k] = std::max(hi[k], v[k]);
                }
            }
    box.count = count;
    if (count)
        for (int k = 0; k < 3; ++k) {
            box.lo[k] = lo[k];
            box.hi[k] = hi[k];
        }
}

// Median cut over a 5-5-5 histogram; returns the number of colours made.
UINT32 MedianCut(const BYTE* in, UINT32 width, UINT32 height, UINT32 stride, UINT32 colors, RGBQUAD* palette)
{
    std::vector<UINT32> hist(32768, 0);
    // Full 8-bit values are summed per bin, so a palette entry is the mean of its pixels and not
    // the centre of a coarse bin.
    std::vector<UINT64> sums(32768 * 3, 0);
    for (UINT32 y = 0; y < height; ++y) {
        const BYTE* s = in + size_t(stride) * y;
        for (UINT32 x = 0; x < width; ++x, s += 3) {
            const int bin = BinOf(s[0] >> 3, s[1] >> 3, s[2] >> 3);
            ++hist[bin];
            sums[bin * 3] += s[0];
            sums[bin * 3 + 1] += s[1];
            sums[bin * 3 + 2] += s[2];
        }
    }
    std::vector<Box> boxes;
    Box all = {{0, 0, 0}, {31, 31, 31}, 0};
    Shrink(all, hist);
    boxes.push_back(all);
    while (boxes.size() < colors) {
        // Split the most populated box that still spans more than one bin.
        int pick = -1;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Box& b = boxes[i];
            if (b.lo[0] == b.hi[0] && b.lo[1] == b.hi[1] && b.lo[2] == b.hi[2])
                continue;
            if (pick < 0 || b.count > boxes[pick].count)
                pick = static_cast<int>(i);
        }
        // No box can be split further, so fewer than `colors` entries come out.
        if (pick < 0)
            break;
        Box box = boxes[pick];
        int axis = 0;
        for (int k = 1; k < 3; ++k)
            if (box.hi[k] - box.lo[k] > box.hi[axis] - box.lo[axis])
                axis = k;
        std::vector<UINT64> slice(32, 0);
        for (int r = box.lo[0]; r <= box.hi[0]; ++r)
            for (int g = box.lo[1]; g <= box.hi[1]; ++g)
                for (int b = box.lo[2]; b <= box.hi[2]; ++b) {
                    const int v[3] = {r, g, b};
                    slice[v[axis]] += hist[BinOf(r, g, b)];
                }
        UINT64 running = 0;
        int cut = box.lo[axis];
        // Stops before the last slice, so cut + 1 is still inside the box. With slices of 10, 0
        // and 30 at 4 to 6, half of 40 isn't reached by 5 and the cut stays there: one part
        // shrinks to 4, the other is 6 alone. Shrink left both end slices occupied, so neither
        // part is empty.
        for (int v = box.lo[axis]; v < box.hi[axis]; ++v) {
            running += slice[v];
            cut = v;
            if (running * 2 >= box.count)
                break;
        }
        Box a = box, b = box;
        a.hi[axis] = cut;
        b.lo[axis] = cut + 1;
        Shrink(a, hist);
        Shrink(b, hist);
        boxes[pick] = a;
        if (b.count)
            boxes.push_back(b);
    }
    UINT32 n = 0;
    for (const Box& box : boxes) {
        UINT64 total = 0, sr = 0, sg = 0, sb = 0;
        for (int r = box.lo[0]; r <= box.hi[0]; ++r)
            for (int g = box.lo[1]; g <= box.hi[1]; ++g)
                for (int b = box.lo[2]; b <= box.hi[2]; ++b) {
                    const int bin = BinOf(r, g, b);
                    total += hist[bin];
                    sr += sums[bin * 3];
                    sg += sums[bin * 3 + 1];
                    sb += sums[bin * 3 + 2];
                }
        if (!total)
            continue;
        // RGBQUAD stores blue first, hence the reversed order of the sums.
        palette[n++] =
            RGBQUAD{static_cast<BYTE>(sb / total), static_cast<BYTE>(sg / total), static_cast<BYTE>(sr / total), 0};
    }
    return n;
}

// Exact palette when the picture has at most `colors` colours; 0 otherwise.
UINT32 ExactColours(const BYTE* in, UINT32 width, UINT32 height, UINT32 stride, UINT32 colors, RGBQUAD* palette)
{
    std::unordered_map<UINT32, UINT32> seen;
    for (UINT32 y = 0; y < height; ++y) {
        const BYTE* s = in + size_t(stride) * y;
        for (UINT32 x = 0; x < width; ++x, s += 3) {
            const UINT32 key = (UINT32(s[0]) << 16) | (UINT32(s[1]) << 8) | s[2];
            if (seen.count(key))
                continue;
            // Checked before the insert, so exactly `colors` distinct colours still pass and the
            // next new one ends the scan early.
            if (seen.size() == colors)
                return 0;
            // The current map size is the next free palette slot, so entries follow the order of
            // first appearance.
            palette[seen.size()] = RGBQUAD{s[2], s[1], s[0], 0};
            seen.emplace(key, static_cast<UINT32>(seen.size()));
        }
    }
    return static_cast<UINT32>(seen.size());
}

// Writes one palette index per pixel and returns false if there is no matcher. With dither on it
// does Floyd-Steinberg diffusion: what a pixel misses is passed on in sixteenths to its right
// neighbour and to three pixels in the row below.
bool MapToPalette(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outStride,
                  const RGBQUAD* palette, UINT32 count, bool dither)
{
    HISCOLORMATCH matcher = _is6_CreateColorMatcher(palette, count);
    if (!matcher)
        return false;
    std::vector<int> error, nextError;
    if (dither) {
        // One spare cell at each end lets pixel x use cells x to x + 2 without testing for the
        // borders.
        error.assign((size_t(width) + 2) * 3, 0);
        nextError.assign((size_t(width) + 2) * 3, 0);
    }
    for (UINT32 y = 0; y < height; ++y) {
        const BYTE* s = in + size_t(inStride) * y;
        BYTE* d = out + size_t(outStride) * y;
        for (UINT32 x = 0; x < width; ++x, s += 3) {
            if (!dither) {
                d[x] = static_cast<BYTE>(MatchColor(matcher, s[0], s[1], s[2]));
                continue;
            }
            int v[3];
            // Stored errors are sixteenths and are divided only on use. A miss of 32 adds 224, 96,
            // 160 and 32, which come back as 14, 6, 10 and 2, together 32.
            for (int k = 0; k < 3; ++k)
                v[k] = ClampByte(s[k] + error[(x + 1) * 3 + k] / 16);
            const UINT32 index =
                MatchColor(matcher, static_cast<BYTE>(v[0]), static_cast<BYTE>(v[1]), static_cast<BYTE>(v[2]));
            d[x] = static_cast<BYTE>(index);
            const int got[3] = {palette[index].rgbRed, palette[index].rgbGreen, palette[index].rgbBlue};
            for (int k = 0; k < 3; ++k) {
                // Measured from the clamped value, so error beyond 0 to 255 is dropped instead of
                // building up across saturated areas.
                const int e = v[k] - got[k];
                error[(x + 2) * 3 + k] += e * 7;
                nextError[x * 3 + k] += e * 3;
                nextError[(x + 1) * 3 + k] += e * 5;
                nextError[(x + 2) * 3 + k] += e;
            }
        }
        if (dither) {
            // The row below becomes the current one; the old buffer must be zeroed or its errors
            // would be added again.
            error.swap(nextError);
            std::fill(nextError.begin(), nextError.end(), 0);
        }
    }
    _is6_DestroyColorMatcher(matcher);
    return true;
}

} // namespace

// paletteOut needs room for `colors` entries, as that many are copied even when fewer colours were
// made. The palette is built locally, so paletteOut stays as it was if a step fails.
BOOL _is6_QuantizeRGBTo8Bit(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outStride,
                            UINT32 colors, RGBQUAD* paletteOut, UINT32 dither, UINT32, UINT32)
{
    if (!in || !out || !paletteOut || width == 0 || height == 0 || colors < 2 || colors > 256 || inStride < width * 3 ||
        outStride < width)
        return Fail(IS_ERR_BADPARAM, FALSE);
    try {
        RGBQUAD palette[256] = {};
        UINT32 count = ExactColours(in, width, height, inStride, colors, palette);
        // An accepted picture has at least one pixel, so 0 can only mean too many colours. An
        // exact palette leaves no error to spread, so dithering is switched off with it.
        const bool exact = count > 0;
        if (!exact)
            count = MedianCut(in, width, height, inStride, colors, palette);
        if (!MapToPalette(in, width, height, inStride, out, outStride, palette, count, dither && !exact))
            return FALSE;
        memcpy(paletteOut, palette, sizeof(RGBQUAD) * colors);
    } catch (...) { // a failed allocation in any form (see Guarded)
        return Fail(IS_ERR_MEM, FALSE);
    }
    SetError(IS_ERR_OK);
    return TRUE;
}

// Uses the caller's palette as it is, so unlike the quantizer it accepts a single colour and
// dithers whenever asked.
BOOL _is6_RGBTo8BitDithered(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outStride,
                            const RGBQUAD* palette, UINT32 colors, UINT32 dither, UINT32, UINT32)
{
    if (!in || !out || !palette || width == 0 || height == 0 || colors < 1 || colors > 256 || inStride < width * 3 ||
        outStride < width)
        return Fail(IS_ERR_BADPARAM, FALSE);
    try {
        if (!MapToPalette(in, width, height, inStride, out, outStride, palette, colors, dither != 0))
            return FALSE;
    } catch (...) { // a failed allocation in any form (see Guarded)
        return Fail(IS_ERR_MEM, FALSE);
    }
    SetError(IS_ERR_OK);
    return TRUE;
}

/*
 * Blurs and sharpens packed byte images in place with a tent filter run along rows and then
 * columns: the weights rise from 1 to r + 1 and fall again, and each output is a running sum
 * scaled by one multiplication and a shift. StackBlur picks the path. Pixels of one or four bytes
 * with every byte blurred go to StackBlurPacked, which hands many lines at once to the column
 * kernels; three-channel blurs go through StackPass line by line. Both paths take their scaling
 * from the same tables.
 */
#include "imaging/CGaussianRecBlur.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "imaging/CScratchBlock.h"
#include "imaging/StackBlurKernels.h"

namespace {
// Replaces the division by the weight sum (r + 1)^2. The shift s is the largest with 2^s <= 512 *
// weight, which puts the multiplier above 256 and at most at 512. Radius 2 has weight 9, shift 12
// and multiplier 4096 / 9 rounded up, 456.
struct DivisionTables
{
    UINT multiplier[CGaussianRecBlur::kMaxRadius + 1];
    UINT shift[CGaussianRecBlur::kMaxRadius + 1];

    DivisionTables()
    {
        for (UINT r = 0; r <= CGaussianRecBlur::kMaxRadius; ++r) {
            const unsigned long long weight = static_cast<unsigned long long>(r + 1) * (r + 1);
            UINT s = 0;
            while ((1ull << (s + 1)) <= 512ull * weight)
                ++s;
            shift[r] = s;
            // Rounding up keeps flat areas unchanged: at radius 2 a flat 255 sums to 2295, and
            // 2295 * 456 >> 12 is 255, while 455 would give 254.
            multiplier[r] = static_cast<UINT>(((1ull << s) + weight - 1) / weight);
        }
    }
};

const DivisionTables& Tables()
{
    // Built on the first call; the language runs this initialisation once even when several
    // threads arrive together.
    static const DivisionTables tables;
    return tables;
}

// The limit guards the table index and also 32-bit arithmetic: at radius 254 the largest product
// is 16581375 * 259 = 4294576125, just under 2^32, and radius 255 would exceed it.
UINT ClampRadius(UINT radius)
{
    return radius > CGaussianRecBlur::kMaxRadius ? CGaussianRecBlur::kMaxRadius : radius;
}

// One stack-blur pass over lineCount lines of n samples of C channels each.
// Line k starts at base + k * lineStep; samples are sampleStep bytes apart.
template <int C>
void StackPass(BYTE* base, UINT lineCount, UINT n, size_t lineStep, size_t sampleStep, UINT radius)
{
    if (radius == 0 || lineCount == 0 || n == 0)
        return;
    const UINT r = ClampRadius(radius);
    const UINT mul = Tables().multiplier[r];
    const UINT shr = Tables().shift[r];
    const UINT div = 2 * r + 1;
    const UINT last = n - 1;
    // A ring of the 2r + 1 original samples under the tent. It is needed because the pass
    // overwrites the line while those samples still have to leave the sums.
    std::vector<BYTE> stack(static_cast<size_t>(div) * C);

    for (UINT line = 0; line < lineCount; ++line) {
        BYTE* p = base + line * lineStep;
        UINT sum[C];
        UINT sumIn[C];
        UINT sumOut[C];
        for (int c = 0; c < C; ++c) {
            const UINT v0 = p[c];
            for (UINT k = 0; k <= r; ++k)
                stack[k * C + c] = static_cast<BYTE>(v0);
            // Positions before the line repeat its first sample, so the left half and the centre
            // weigh 1 + 2 + ... + (r + 1) = (r + 1)(r + 2) / 2 in total.
            sum[c] = v0 * ((r + 1) * (r + 2) / 2);
            sumOut[c] = v0 * (r + 1);
            sumIn[c] = 0;
        }
        // The right half has falling weights r down to 1; positions past the end repeat the last
        // sample.
        for (UINT i = 1; i <= r; ++i) {
            const BYTE* q = p + (i < last ? i : last) * sampleStep;
            for (int c = 0; c < C; ++c) {
                stack[(r + i) * C + c] = q[c];
                sum[c] += q[c] * (r + 1 - i);
                sumIn[c] += q[c];
            }
        }
        // sp is the ring slot of the centre sample, xp the line index of the newest sample read.
        UINT sp = r;
        UINT xp = r < last ? r : last;
        BYTE v[C];
        for (int c = 0; c < C; ++c)
            v[c] = p[xp * sampleStep + c];

        BYTE* out = p;
        for (UINT x = 0; x < n; ++x, out += sampleStep) {
            for (int c = 0; c < C; ++c) {
                out[c] = static_cast<BYTE>((sum[c] * mul) >> shr);
                // sumOut covers the centre and everything left of it, sumIn everything right of
                // it. Subtracting the one and later adding the other changes each weight by one,
                // which moves the tent one sample on.
                sum[c] -= sumOut[c];
            }
            // The oldest sample lies r slots before the centre, which is r + 1 slots ahead around
            // the ring. With r = 2 and sp = 2, start is 5 and wraps to 0.
            UINT start = sp + r + 1;
            if (start >= div)
                start -= div;
            BYTE* slot = &stack[static_cast<size_t>(start) * C];
            for (int c = 0; c < C; ++c)
                sumOut[c] -= slot[c];
            // The sample ahead is read before the pass overwrites it (xp > x).
            if (xp < last) {
                ++xp;
                for (int c = 0; c < C; ++c)
                    v[c] = p[xp * sampleStep + c];
            }
            // Once xp has reached the end, v still holds the last sample and is fed in again,
            // extending the edge.
            for (int c = 0; c < C; ++c) {
                slot[c] = v[c];
                sumIn[c] += v[c];
                sum[c] += sumIn[c];
            }
            // The sample right of the old centre becomes the new centre, so it passes from sumIn
            // to sumOut.
            if (++sp == div)
                sp = 0;
            const BYTE* behind = &stack[static_cast<size_t>(sp) * C];
            for (int c = 0; c < C; ++c) {
                sumOut[c] += behind[c];
                sumIn[c] -= behind[c];
            }
        }
    }
}

// Pixels of Size bytes, rows [y0, y0 + count) of an image width wide, to and
// from a block whose row x holds pixel x of each of those rows. Tiles of
// pixels keep both sides in cache; copy(blockPixel, imagePixel) moves one.
template <size_t Size, class Copy>
void ForBlockPixels(BYTE* pixels, UINT width, UINT y0, UINT count, BYTE* block, Copy copy)
{
    constexpr UINT kTile = 16;
    for (UINT x0 = 0; x0 < width; x0 += kTile) {
        // Comparing the remaining width avoids a wrap of x0 + kTile near the top of UINT.
        const UINT x1 = width - x0 < kTile ? width : x0 + kTile;
        for (UINT i = 0; i < count; ++i) {
            BYTE* row = pixels + static_cast<size_t>(y0 + i) * width * Size;
            for (UINT x = x0; x < x1; ++x)
                copy(block + (static_cast<size_t>(x) * count + i) * Size, row + x * Size);
        }
    }
}

template <size_t Size>
void ToColumns(BYTE* pixels, UINT width, UINT y0, UINT count, BYTE* block)
{
    ForBlockPixels<Size>(pixels, width, y0, count, block,
                         [](BYTE* to, const BYTE* from) { std::memcpy(to, from, Size); });
}

// Here the block is the source, so the lambda takes its parameters in the same order but copies
// the other way.
template <size_t Size>
void FromColumns(BYTE* block, UINT width, UINT y0, UINT count, BYTE* pixels)
{
    ForBlockPixels<Size>(pixels, width, y0, count, block,
                         [](const BYTE* from, BYTE* to) { std::memcpy(to, from, Size); });
}

// Packed pixels of C bytes, every byte blurred: the kernels carry many lines
// at once. Columns are lines as they lie; rows are turned into columns a
// block of them at a time.
template <size_t Size>
void StackBlurPacked(BYTE* pixels, UINT width, UINT height, UINT radiusH, UINT radiusV)
{
    const StackBlurKernelSet& kernels = StackBlurKernels();
    // Work memory the thread keeps: under Wine, fresh blocks of these sizes
    // on every call cost several times the blur itself.
    const UINT rH = radiusH != 0 && width > 1 ? ClampRadius(radiusH) : 0;
    // On an axis one pixel long the tent sees a single repeated value, which the scaling returns
    // unchanged, so that pass can be skipped.
    const UINT rV = radiusV != 0 && height > 1 ? ClampRadius(radiusV) : 0;
    // One ring serves both passes and is sized for the wider: radii 3 and 10 need 21 rows.
    const UINT widest = rH > rV ? rH : rV;
    CScratchBlock stack(CScratchBlock::kStackRing, (2 * static_cast<size_t>(widest) + 1) * kStackLanes);
    constexpr UINT kRowsAtOnce = static_cast<UINT>(kStackLanes / Size);
    if (rH != 0) {
        CScratchBlock block(CScratchBlock::kStackBlock, static_cast<size_t>(width) * kStackLanes);
        for (UINT y0 = 0; y0 < height; y0 += kRowsAtOnce) {
            // The last group may be shorter. count is also the block's row stride in pixels, so
            // both copies and the kernel must use the same value.
            const UINT count = height - y0 < kRowsAtOnce ? height - y0 : kRowsAtOnce;
            ToColumns<Size>(pixels, width, y0, count, block.Data());
            kernels.columns(block.Data(), width, count * Size, rH, Tables().multiplier[rH], Tables().shift[rH],
                            stack.Data());
            FromColumns<Size>(block.Data(), width, y0, count, pixels);
        }
    }
    // Image rows already have the layout the kernel steps through, so the vertical pass needs no
    // transposing.
    if (rV != 0)
        kernels.columns(pixels, height, static_cast<size_t>(width) * Size, rV, Tables().multiplier[rV],
                        Tables().shift[rV], stack.Data());
}

template <int C>
void StackBlur(BYTE* pixels, UINT width, UINT height, UINT radiusH, UINT radiusV, size_t bytesPerPixel)
{
    if (pixels == nullptr || width == 0 || height == 0)
        return;
    if (C == 1 && bytesPerPixel == 1) {
        StackBlurPacked<1>(pixels, width, height, radiusH, radiusV);
        return;
    }
    if (C == 4 && bytesPerPixel == 4) {
        StackBlurPacked<4>(pixels, width, height, radiusH, radiusV);
        return;
    }
    const size_t rowBytes = static_cast<size_t>(width) * bytesPerPixel;
    StackPass<C>(pixels, height, width, rowBytes, bytesPerPixel, radiusH);
    // Swapping the two steps turns columns into lines: neighbouring samples are now a whole row
    // apart.
    StackPass<C>(pixels, width, height, bytesPerPixel, rowBytes, radiusV);
}
} // namespace

UINT CGaussianRecBlur::Multiplier(UINT radius)
{
    return Tables().multiplier[ClampRadius(radius)];
}

UINT CGaussianRecBlur::Shift(UINT radius)
{
    return Tables().shift[ClampRadius(radius)];
}

void CGaussianRecBlur::StackBlurPlane(BYTE* plane, UINT width, UINT height, UINT radiusH, UINT radiusV)
{
    StackBlur<1>(plane, width, height, radiusH, radiusV, 1);
}

void CGaussianRecBlur::StackBlurColour(BYTE* pixels, UINT width, UINT height, UINT radiusH, UINT radiusV,
                                       UINT bytesPerPixel)
{
    // Fewer than three bytes a pixel would blur into the neighbours' bytes.
    if (bytesPerPixel < 3)
        return;
    StackBlur<3>(pixels, width, height, radiusH, radiusV, bytesPerPixel);
}

void CGaussianRecBlur::StackBlurColour32(BYTE* pixels, UINT width, UINT height, UINT radiusH, UINT radiusV)
{
    StackBlurColour(pixels, width, height, radiusH, radiusV, 4);
}

void CGaussianRecBlur::StackBlur32(BYTE* pixels, UINT width, UINT height, UINT radiusH, UINT radiusV)
{
    StackBlur<4>(pixels, width, height, radiusH, radiusV, 4);
}

void CGaussianRecBlur::StackSharpen32(BYTE* pixels, UINT width, UINT height, UINT radiusH, UINT radiusV, double amount)
{
    if (pixels == nullptr || width < 4 || height < 4)
        return;
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    // The blur works in place, so the unblurred values must be saved first.
    std::vector<BYTE> original(pixels, pixels + bytes);
    StackBlur32(pixels, width, height, radiusH, radiusV);
    for (size_t i = 0; i < bytes; ++i) {
        const double sharp = original[i];
        // Adds the difference from the blur, scaled by amount: 100 over a blurred 90 with amount
        // 1.5 gives 115. The result is clamped to 0..255 and its fraction dropped.
        const double v = sharp + (sharp - pixels[i]) * amount;
        pixels[i] = static_cast<BYTE>(v < 0.0 ? 0 : (v > 255.0 ? 255 : static_cast<int>(v)));
    }
}

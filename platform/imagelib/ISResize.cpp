// Resizing of 1- to 4-byte pixels, palette images and 1-bit images.
#include "platform/imagelib/ISInternal.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

using namespace imagelib;

namespace {

// Resizes images in two separable passes: Weights works out, for one axis, which source pixels
// feed each output pixel and how strongly, and Resample applies that across the rows and then down
// the columns. The mode picks the nearest pixel, exact area shares or a filter kernel. Formats
// that can't be blended directly are converted first: 1-bit images to a byte per pixel, palette
// images to RGB for the blending modes. The public functions check sizes and strides up front,
// since the helpers don't test them.
const double kPi = 3.14159265358979323846;

// Normalised sinc, sin(pi x) / (pi x). The limit at 0 is returned directly, as the formula would
// divide 0 by 0.
double Sinc(double x)
{
    if (x == 0)
        return 1;
    x *= kPi;
    return std::sin(x) / x;
}

// Two-parameter cubic family, zero from distance 2 on. With b = 1, c = 0 it gives 2/3 at 0 and 1/6
// at 1, so it softens even at the original size; with b = 0, c = 0.5 it gives 1 and 0, so it
// passes through the source pixels.
double Cubic(double x, double b, double c)
{
    x = std::fabs(x);
    if (x < 1)
        return ((12 - 9 * b - 6 * c) * x * x * x + (-18 + 12 * b + 6 * c) * x * x + (6 - 2 * b)) / 6;
    if (x < 2)
        return ((-b - 6 * c) * x * x * x + (6 * b + 30 * c) * x * x + (-12 * b - 48 * c) * x + (8 * b + 24 * c)) / 6;
    return 0;
}

// Kernel value and support radius of a filter mode.
double Kernel(UINT32 mode, double x, double& support)
{
    const double a = std::fabs(x);
    // The kernels needn't sum to 1, because Weights divides by the total. An unknown mode falls to
    // the default cubic; nearest, box and the area modes don't get here, as Weights handles them
    // earlier.
    switch (mode) {
    case IS_RESIZE_TRIANGLE:
    case IS_RESIZE_BILINEAR:
        support = 1;
        return a < 1 ? 1 - a : 0;
    case IS_RESIZE_HAMMING:
        support = 1;
        return a < 1 ? Sinc(a) * (0.54 + 0.46 * std::cos(kPi * a)) : 0;
    case IS_RESIZE_GAUSSIAN:
        support = 1.5;
        return a < 1.5 ? std::exp(-2 * a * a) : 0;
    case IS_RESIZE_BELL:
    case IS_RESIZE_QUADRATIC:
        support = 1.5;
        return a < 0.5 ? 0.75 - a * a : a < 1.5 ? 0.5 * (a - 1.5) * (a - 1.5) : 0;
    case IS_RESIZE_BSPLINE:
        support = 2;
        return Cubic(a, 1, 0);
    case IS_RESIZE_MITCHELL:
        support = 2;
        return Cubic(a, 1.0 / 3, 1.0 / 3);
    case IS_RESIZE_LANCZOS3:
        support = 3;
        // The wider sinc is a window that fades the endless ripple to 0 at the edge of the
        // support. The negative lobes that remain sharpen edges and can push results outside 0 to
        // 255.
        return a < 3 ? Sinc(a) * Sinc(a / 3) : 0;
    case IS_RESIZE_LANCZOS2:
        support = 2;
        return a < 2 ? Sinc(a) * Sinc(a / 2) : 0;
    case IS_RESIZE_HERMITE:
        support = 1;
        return a < 1 ? (2 * a - 3) * a * a + 1 : 0;
    case IS_RESIZE_BLACKMAN:
        support = 2;
        return a < 2 ? Sinc(a) * (0.42 + 0.5 * std::cos(kPi * a / 2) + 0.08 * std::cos(kPi * a)) : 0;
    case IS_RESIZE_HANNING:
        support = 2;
        return a < 2 ? Sinc(a) * (0.5 + 0.5 * std::cos(kPi * a / 2)) : 0;
    default:
        support = 2;
        return Cubic(a, 0, 0.5); // Catmull-Rom
    }
}

// A run of neighbouring source pixels beginning at first, one weight each. The weights sum to
// about 1 and first + weights.size() stays within the source length, so Resample reads without
// bounds checks.
struct Contribution
{
    UINT32 first = 0;
    std::vector<float> weights;
};

// Builds one entry per output pixel along a single axis; neither length may be 0.
std::vector<Contribution> Weights(UINT32 in, UINT32 out, UINT32 mode)
{
    std::vector<Contribution> all(out);
    const double scale = double(out) / in;
    for (UINT32 i = 0; i < out; ++i) {
        Contribution& c = all[i];
        if (mode == IS_RESIZE_NEAREST) {
            // Takes the source pixel under the output pixel's middle: from 4 to 2 pixels, outputs
            // 0 and 1 map to 1 and 3.
            UINT32 j = static_cast<UINT32>((i + 0.5) / scale);
            c.first = j < in ? j : in - 1;
            c.weights.assign(1, 1.0f);
            continue;
        }
        if (mode == IS_RESIZE_BOX || mode == IS_RESIZE_AREA || mode == IS_RESIZE_AREA_ALT) {
            // Exact share of each source pixel in the output pixel's span.
            const double lo = i / scale, hi = (i + 1) / scale;
            // From 5 to 2 pixels, output 0 covers 0 to 2.5: pixels 0 to 2 weigh 1, 1 and 0.5, or
            // 0.4, 0.4 and 0.2 after division. Rounding can carry a span slightly past the last
            // pixel, hence the clamps.
            UINT32 first = static_cast<UINT32>(lo);
            UINT32 last = static_cast<UINT32>(std::ceil(hi)) - 1;
            if (first >= in)
                first = in - 1;
            if (last >= in)
                last = in - 1;
            if (last < first)
                last = first;
            c.first = first;
            double total = 0;
            for (UINT32 j = first; j <= last; ++j) {
                const double w = std::fmin(hi, j + 1.0) - std::fmax(lo, double(j));
                c.weights.push_back(static_cast<float>(w > 0 ? w : 0));
                total += w > 0 ? w : 0;
            }
            if (total <= 0) {
                c.weights.assign(1, 1.0f);
                continue;
            }
            for (float& w : c.weights)
                w = static_cast<float>(w / total);
            continue;
        }
        double support = 0;
        // Called only to learn the support; the value is thrown away.
        Kernel(mode, 0, support);
        // When shrinking, the kernel is widened so that pixels between the sample points still
        // count; skipping them would cause aliasing. From 100 to 25 pixels a bilinear kernel
        // reaches 4 pixels each way instead of 1.
        const double stretch = scale < 1 ? 1 / scale : 1;
        // The half-pixel shifts put source pixel centres on whole numbers. From 100 to 25, output
        // 0 sits at 0.5 / 0.25 - 0.5 = 1.5, the middle of pixels 0 to 3.
        const double centre = (i + 0.5) / scale - 0.5;
        const double radius = support * stretch;
        const long lo = static_cast<long>(std::floor(centre - radius));
        const long hi = static_cast<long>(std::ceil(centre + radius));
        // Edge pixels repeat beyond the border, folded into the first and last weights.
        std::vector<double> weights(size_t(hi - lo + 1), 0.0);
        long minJ = LONG_MAX, maxJ = LONG_MIN;
        double total = 0;
        for (long j = lo; j <= hi; ++j) {
            const double w = Kernel(mode, (j - centre) / stretch, support);
            if (w == 0)
                continue;
            // The folded index stays within lo to hi, since the centre lies at most half a pixel
            // outside the image and the radius is at least 1.
            long k = j < 0 ? 0 : j >= long(in) ? long(in) - 1 : j;
            weights[size_t(k - lo)] += w;
            minJ = std::min(minJ, k);
            maxJ = std::max(maxJ, k);
            total += w;
        }
        // With no total to divide by, the nearest pixel is taken alone.
        if (minJ > maxJ || total == 0) {
            long k = static_cast<long>(centre + 0.5);
            k = k < 0 ? 0 : k >= long(in) ? long(in) - 1 : k;
            c.first = static_cast<UINT32>(k);
            c.weights.assign(1, 1.0f);
            continue;
        }
        c.first = static_cast<UINT32>(minJ);
        // Dividing by the total keeps flat areas at their brightness.
        for (long k = minJ; k <= maxJ; ++k)
            c.weights.push_back(static_cast<float>(weights[size_t(k - lo)] / total));
    }
    return all;
}

// Nearest mode gives single weights of 1, so bytes come out unchanged, which palette indices
// depend on. All of the input is read before the first output byte is written.
bool Resample(const BYTE* in, UINT32 w, UINT32 h, UINT32 inStride, BYTE* out, UINT32 ow, UINT32 oh, UINT32 outStride,
              UINT32 bpp, UINT32 mode)
{
    const std::vector<Contribution> cols = Weights(w, ow, mode);
    const std::vector<Contribution> rows = Weights(h, oh, mode);
    // Holds the image at its new width but old height. Floats keep negative and oversized values,
    // so nothing is rounded to a byte or clipped between the passes. A 4000 by 3000 RGB picture
    // going to 400 wide needs 400 * 3000 * 3 = 3.6 million of them.
    std::vector<float> mid(size_t(ow) * h * bpp);
    for (UINT32 y = 0; y < h; ++y) {
        const BYTE* s = in + size_t(inStride) * y;
        float* m = mid.data() + size_t(y) * ow * bpp;
        for (UINT32 x = 0; x < ow; ++x) {
            const Contribution& c = cols[x];
            for (UINT32 k = 0; k < bpp; ++k) {
                float v = 0;
                for (size_t j = 0; j < c.weights.size(); ++j)
                    v += c.weights[j] * s[(c.first + j) * bpp + k];
                m[x * bpp + k] = v;
            }
        }
    }
    for (UINT32 y = 0; y < oh; ++y) {
        const Contribution& c = rows[y];
        BYTE* d = out + size_t(outStride) * y;
        // Counts channel values, not pixels, as the vertical weights are the same for all of them.
        for (UINT32 x = 0; x < ow * bpp; ++x) {
            float v = 0;
            for (size_t j = 0; j < c.weights.size(); ++j)
                v += c.weights[j] * mid[(size_t(c.first) + j) * ow * bpp + x];
            // Kernels with negative lobes overshoot at hard edges, so the clamp is needed.
            d[x] = ClampByte(int(std::lround(v)));
        }
    }
    return true;
}

// Returns true when the call must be refused. Both images are measured at the same depth, so a
// function with deeper output has to check that stride itself.
bool BadArgs(const BYTE* in, UINT32 w, UINT32 h, UINT32 inStride, const BYTE* out, UINT32 ow, UINT32 oh,
             UINT32 outStride, UINT32 bitsPerPixel)
{
    size_t row = 0, total = 0, orow = 0, ototal = 0;
    return !in || !out || !ImageBytes(w, h, bitsPerPixel, row, total) ||
           !ImageBytes(ow, oh, bitsPerPixel, orow, ototal) || inStride < row || outStride < orow;
}

} // namespace

// Each byte of a pixel is resampled separately, so the channel order doesn't matter.
BOOL _is6_ResizeImage(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outWidth,
                      UINT32 outHeight, UINT32 outStride, UINT32 bytesPerPixel, UINT32 mode)
{
    if (bytesPerPixel < 1 || bytesPerPixel > 4 ||
        BadArgs(in, width, height, inStride, out, outWidth, outHeight, outStride, bytesPerPixel * 8))
        return Fail(IS_ERR_BADPARAM, FALSE);
    try {
        Resample(in, width, height, inStride, out, outWidth, outHeight, outStride, bytesPerPixel, mode);
    } catch (...) { // a failed allocation in any form (see Guarded)
        return Fail(IS_ERR_MEM, FALSE);
    }
    SetError(IS_ERR_OK);
    return TRUE;
}

// Indices can't be averaged: halfway between entries 10 and 20 is entry 15, which may be an
// unrelated colour. The two area modes and bilinear therefore blend in RGB and match back to the
// same palette, while every other mode, filters included, is done as nearest pixel.
BOOL _is6_ResizeImage8(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outWidth,
                       UINT32 outHeight, UINT32 outStride, const RGBQUAD* palette, UINT32 colorCount, UINT32 mode)
{
    if (!palette || colorCount == 0 || colorCount > 256 ||
        BadArgs(in, width, height, inStride, out, outWidth, outHeight, outStride, 8))
        return Fail(IS_ERR_BADPARAM, FALSE);
    const bool blend = mode == IS_RESIZE_AREA || mode == IS_RESIZE_AREA_ALT || mode == IS_RESIZE_BILINEAR;
    try {
        if (!blend) {
            Resample(in, width, height, inStride, out, outWidth, outHeight, outStride, 1, IS_RESIZE_NEAREST);
        } else {
            std::vector<BYTE> rgb(size_t(width) * height * 3), scaled(size_t(outWidth) * outHeight * 3);
            if (!_is6_8BitToRGB(in, width, height, inStride, rgb.data(), width * 3, palette, colorCount))
                return FALSE;
            Resample(rgb.data(), width, height, width * 3, scaled.data(), outWidth, outHeight, outWidth * 3, 3, mode);
            HISCOLORMATCH matcher = _is6_CreateColorMatcher(palette, colorCount);
            if (!matcher)
                return FALSE;
            for (UINT32 y = 0; y < outHeight; ++y) {
                const BYTE* s = scaled.data() + size_t(y) * outWidth * 3;
                BYTE* d = out + size_t(outStride) * y;
                for (UINT32 x = 0; x < outWidth; ++x, s += 3)
                    d[x] = static_cast<BYTE>(MatchColor(matcher, s[0], s[1], s[2]));
            }
            _is6_DestroyColorMatcher(matcher);
        }
    } catch (...) { // a failed allocation in any form (see Guarded)
        return Fail(IS_ERR_MEM, FALSE);
    }
    SetError(IS_ERR_OK);
    return TRUE;
}

namespace {

// Spreads each bit to a byte, in rows of w bytes without padding. The caller chooses both values,
// so polarity is settled here.
bool UnpackToGrey(const BYTE* in, UINT32 w, UINT32 h, UINT32 stride, BYTE zero, BYTE one, std::vector<BYTE>& grey)
{
    grey.resize(size_t(w) * h);
    for (UINT32 y = 0; y < h; ++y)
        for (UINT32 x = 0; x < w; ++x)
            grey[size_t(y) * w + x] = GetBit(in + size_t(stride) * y, x) ? one : zero;
    return true;
}

} // namespace

BOOL _is6_ResizeImage1(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outWidth,
                       UINT32 outHeight, UINT32 outStride, UINT32 mode, UINT32 level)
{
    if (BadArgs(in, width, height, inStride, out, outWidth, outHeight, outStride, 1))
        return Fail(IS_ERR_BADPARAM, FALSE);
    const bool average = mode == IS_RESIZE_AREA || mode == IS_RESIZE_AREA_ALT;
    try {
        std::vector<BYTE> grey, scaled(size_t(outWidth) * outHeight);
        UnpackToGrey(in, width, height, inStride, 0, 255, grey);
        Resample(grey.data(), width, height, width, scaled.data(), outWidth, outHeight, outWidth, 1,
                 average ? IS_RESIZE_AREA : IS_RESIZE_NEAREST);
        // Nearest leaves only 0 and 255, which 128 separates. When averaging, level is the lowest
        // grey that sets a bit: one set pixel in a 4 by 4 block averages 15.9, rounds to 16 and is
        // kept at level 1 but lost at 128. Level 0 is raised to 1, since 0 would set every bit.
        const UINT32 threshold = average ? (level ? level : 1) : 128;
        for (UINT32 y = 0; y < outHeight; ++y) {
            BYTE* d = out + size_t(outStride) * y;
            // The loop below only sets bits, so the row is cleared first, unused bits of its last
            // byte included. Bytes from there to the stride aren't touched.
            memset(d, 0, (outWidth + 7) / 8);
            for (UINT32 x = 0; x < outWidth; ++x)
                if (scaled[size_t(y) * outWidth + x] >= threshold)
                    SetBit(d, x, 1);
        }
    } catch (...) { // a failed allocation in any form (see Guarded)
        return Fail(IS_ERR_MEM, FALSE);
    }
    SetError(IS_ERR_OK);
    return TRUE;
}

// Hands the mode on unchanged, so the filters work here too, unlike in the 1-bit output version.
BOOL _is6_ResizeImage1To8Gray(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outWidth,
                              UINT32 outHeight, UINT32 outStride, UINT32 mode, BOOL zeroIsBlack)
{
    // BadArgs measures the output at 1 bit per pixel, but a whole byte per pixel is written.
    if (BadArgs(in, width, height, inStride, out, outWidth, outHeight, outStride, 1) || outStride < outWidth)
        return Fail(IS_ERR_BADPARAM, FALSE);
    try {
        std::vector<BYTE> grey;
        UnpackToGrey(in, width, height, inStride, zeroIsBlack ? 0 : 255, zeroIsBlack ? 255 : 0, grey);
        Resample(grey.data(), width, height, width, out, outWidth, outHeight, outStride, 1, mode);
    } catch (...) { // a failed allocation in any form (see Guarded)
        return Fail(IS_ERR_MEM, FALSE);
    }
    SetError(IS_ERR_OK);
    return TRUE;
}

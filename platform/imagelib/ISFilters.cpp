// Blur, sharpen, unsharp mask, despeckle, solid fills, blending and overlays.
#include "platform/imagelib/ISInternal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace imagelib;

namespace {

// Filters and combines pictures held in caller memory, with rows a stride apart and one byte per
// channel except in the 1-bit functions. Blur, sharpen, unsharp mask and despeckle share one path:
// check the arguments, Pack the rows tightly, compute on that copy, then let Store write the
// channels chosen by the mask. Fills and overlays work directly on the target after ClipRect or
// Clip has cut the area to what really exists. An area that misses the picture altogether counts
// as success and changes no pixel.
bool BadFilterArgs(const BYTE* in, UINT32 w, UINT32 h, UINT32 bpp, UINT32 inStride, const BYTE* out, UINT32 outStride)
{
    return !in || !out || w == 0 || h == 0 || bpp < 1 || bpp > 4 || inStride < w * bpp || outStride < w * bpp;
}

// Tight copy of the picture, one byte a channel.
std::vector<BYTE> Pack(const BYTE* in, UINT32 w, UINT32 h, UINT32 bpp, UINT32 stride)
{
    std::vector<BYTE> p(size_t(w) * h * bpp);
    for (UINT32 y = 0; y < h; ++y)
        memcpy(p.data() + size_t(y) * w * bpp, in + size_t(stride) * y, size_t(w) * bpp);
    return p;
}

// Separable smoothing with a symmetric kernel; edges repeat.
std::vector<BYTE> Smooth(const std::vector<BYTE>& src, UINT32 w, UINT32 h, UINT32 bpp, const std::vector<double>& k)
{
    // The kernel needs an odd length so that it has a middle: 5 weights give r = 2 and offsets
    // from -2 to 2. Its weights must add up to 1, or the picture gets brighter or darker.
    const int r = static_cast<int>(k.size() / 2);
    // The horizontal pass keeps fractions, so rounding happens once, after the vertical pass. Two
    // passes cost 2 * (2r + 1) samples per value instead of (2r + 1) squared.
    std::vector<double> mid(src.size());
    for (UINT32 y = 0; y < h; ++y)
        for (UINT32 x = 0; x < w; ++x)
            for (UINT32 c = 0; c < bpp; ++c) {
                double v = 0;
                for (int i = -r; i <= r; ++i) {
                    // Positions outside the row use the nearest edge pixel: with r = 2 at x = 0 in
                    // a wide row, the samples come from columns 0, 0, 0, 1 and 2.
                    const long xx = std::clamp<long>(long(x) + i, 0, long(w) - 1);
                    v += k[size_t(i + r)] * src[(size_t(y) * w + xx) * bpp + c];
                }
                mid[(size_t(y) * w + x) * bpp + c] = v;
            }
    std::vector<BYTE> out(src.size());
    for (UINT32 y = 0; y < h; ++y)
        for (UINT32 x = 0; x < w; ++x)
            for (UINT32 c = 0; c < bpp; ++c) {
                double v = 0;
                for (int i = -r; i <= r; ++i) {
                    const long yy = std::clamp<long>(long(y) + i, 0, long(h) - 1);
                    v += k[size_t(i + r)] * mid[(size_t(yy) * w + x) * bpp + c];
                }
                out[(size_t(y) * w + x) * bpp + c] = ClampByte(int(v + 0.5));
            }
    return out;
}

// Only two kernels exist: 5 and above give five weights, and anything smaller, 0 included, gives
// three. Both add up to 1, as Smooth needs.
std::vector<double> MatrixKernel(UINT32 matrixSize)
{
    if (matrixSize >= 5)
        return {1 / 16.0, 4 / 16.0, 6 / 16.0, 4 / 16.0, 1 / 16.0};
    return {0.25, 0.5, 0.25};
}

// Sigma must be above 0, since it is a divisor; _is6_UnsharpMaskImage tests this before calling.
std::vector<double> GaussianKernel(double sigma)
{
    // Reaches three sigmas to each side, beyond which the weights hardly count: sigma 1 gives r =
    // 3 and 7 weights, and the caller's limit of 50 gives r = 150 and 301 weights. The lower bound
    // of 1 keeps at least the direct neighbours.
    const int r = std::max(1, static_cast<int>(std::ceil(sigma * 3)));
    std::vector<double> k(size_t(2 * r + 1));
    double total = 0;
    for (int i = -r; i <= r; ++i) {
        k[size_t(i + r)] = std::exp(-(i * i) / (2 * sigma * sigma));
        total += k[size_t(i + r)];
    }
    // Cutting off the tails and sampling at whole steps leaves a sum other than 1, so the weights
    // are scaled to keep the brightness.
    for (double& v : k)
        v /= total;
    return k;
}

// Writes the filtered channels named by the mask and the source's other channels.
void Store(const BYTE* in, UINT32 inStride, const std::vector<BYTE>& result, UINT32 w, UINT32 h, UINT32 bpp, BYTE* out,
           UINT32 outStride, UINT32 mask)
{
    for (UINT32 y = 0; y < h; ++y) {
        const BYTE* s = in + size_t(inStride) * y;
        const BYTE* f = result.data() + size_t(y) * w * bpp;
        BYTE* d = out + size_t(outStride) * y;
        // Bit 0 of the mask stands for the first byte of a pixel, bit 1 for the second, and so on.
        // With 3 bytes a pixel, mask 5 takes the first and third channels from the result and the
        // second from the source. Padding after each row is not written.
        for (UINT32 i = 0; i < w * bpp; ++i)
            d[i] = (mask >> (i % bpp)) & 1 ? f[i] : s[i];
    }
}

// The part of a placed source that lies on the target: tx, ty is its corner in the target, sx, sy
// the same corner in the source, and w, h its size in pixels.
struct Overlap
{
    UINT32 tx, ty, sx, sy, w, h;
};

// Places a source of sw by sh at x, y, which may be negative, on a target of w by h. When nothing
// overlaps it returns false and leaves o unset.
bool Clip(UINT32 w, UINT32 h, UINT32 sw, UINT32 sh, INT32 x, INT32 y, Overlap& o)
{
    // Worked in 64 bits because x plus the source width may not fit in 32. A source 50 wide at x =
    // -20 on a target 100 wide gives left = 0 and right = 30, so sx = 20 and w = 30.
    const INT64 left = std::max<INT64>(x, 0), top = std::max<INT64>(y, 0);
    const INT64 right = std::min<INT64>(INT64(x) + sw, w), bottom = std::min<INT64>(INT64(y) + sh, h);
    if (right <= left || bottom <= top)
        return false;
    o = Overlap{UINT32(left),    UINT32(top),          UINT32(left - x),
                UINT32(top - y), UINT32(right - left), UINT32(bottom - top)};
    return true;
}

// Both infinities and NaN become 0, so a meaningless opacity leaves the target unblended rather
// than covering it.
double Opacity(double v)
{
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
}

} // namespace

// The level is a number of smoothing passes, limited to 0 to 16, and its fraction is blended in.
// Level 2.5 smooths twice and then goes half of the way to a third pass; level 0 gives a plain
// copy.
BOOL _is6_BlurImage(const BYTE* in, UINT32 width, UINT32 height, UINT32 bytesPerPixel, UINT32 inStride, BYTE* out,
                    UINT32 outStride, UINT32 matrixSize, double level, UINT32 channelMask)
{
    if (BadFilterArgs(in, width, height, bytesPerPixel, inStride, out, outStride) || !std::isfinite(level))
        return Fail(IS_ERR_BADPARAM, FALSE);
    try {
        const double amount = std::clamp(level, 0.0, 16.0);
        const std::vector<double> k = MatrixKernel(matrixSize);
        std::vector<BYTE> work = Pack(in, width, height, bytesPerPixel, inStride);
        const int passes = static_cast<int>(amount);
        for (int i = 0; i < passes; ++i)
            work = Smooth(work, width, height, bytesPerPixel, k);
        const double rest = amount - passes;
        if (rest > 0) {
            const std::vector<BYTE> more = Smooth(work, width, height, bytesPerPixel, k);
            // With 100 after the whole passes, 80 after one more and a rest of 0.5, the sum is 100
            // - 10 + 0.5 = 90.5, stored as 90. It cannot be negative, so adding 0.5 and cutting
            // off the fraction rounds correctly.
            for (size_t i = 0; i < work.size(); ++i)
                work[i] = ClampByte(int(work[i] + (more[i] - work[i]) * rest + 0.5));
        }
        Store(in, inStride, work, width, height, bytesPerPixel, out, outStride, channelMask);
    } catch (...) { // a failed allocation in any form (see Guarded)
        return Fail(IS_ERR_MEM, FALSE);
    }
    SetError(IS_ERR_OK);
    return TRUE;
}

// Adds to each value its distance from a smoothed copy, which steepens edges and leaves flat areas
// as they are.
BOOL _is6_SharpenImage(const BYTE* in, UINT32 width, UINT32 height, UINT32 bytesPerPixel, UINT32 inStride, BYTE* out,
                       UINT32 outStride, UINT32 matrixSize, double level, UINT32 channelMask)
{
    if (BadFilterArgs(in, width, height, bytesPerPixel, inStride, out, outStride) || !std::isfinite(level))
        return Fail(IS_ERR_BADPARAM, FALSE);
    try {
        // The level is doubled after limiting, so the factor runs from 0 to 32.
        const double amount = std::clamp(level, 0.0, 16.0) * 2;
        const std::vector<BYTE> src = Pack(in, width, height, bytesPerPixel, inStride);
        std::vector<BYTE> work = Smooth(src, width, height, bytesPerPixel, MatrixKernel(matrixSize));
        // With level 1 the factor is 2: a value of 100 whose surroundings smooth to 90 becomes 100
        // + 2 * 10 = 120. The sum can fall below 0, where lround still rounds to the nearest
        // value, and ClampByte then brings it back into range.
        for (size_t i = 0; i < work.size(); ++i)
            work[i] = ClampByte(int(std::lround(src[i] + amount * (src[i] - work[i]))));
        Store(in, inStride, work, width, height, bytesPerPixel, out, outStride, channelMask);
    } catch (...) { // a failed allocation in any form (see Guarded)
        return Fail(IS_ERR_MEM, FALSE);
    }
    SetError(IS_ERR_OK);
    return TRUE;
}

// Works like sharpening, but with a Gaussian blur of chosen radius and a threshold that spares
// small differences such as noise. A radius of 0 or less, or an amount of 0, skips the blur and
// yields a copy.
BOOL _is6_UnsharpMaskImage(const BYTE* in, UINT32 width, UINT32 height, UINT32 bytesPerPixel, UINT32 inStride,
                           BYTE* out, UINT32 outStride, UINT32 threshold, double amount, double radius,
                           UINT32 channelMask)
{
    if (BadFilterArgs(in, width, height, bytesPerPixel, inStride, out, outStride) || !std::isfinite(amount) ||
        !std::isfinite(radius))
        return Fail(IS_ERR_BADPARAM, FALSE);
    try {
        const std::vector<BYTE> src = Pack(in, width, height, bytesPerPixel, inStride);
        std::vector<BYTE> work = src;
        if (radius > 0 && amount != 0) {
            const std::vector<BYTE> blurred =
                Smooth(src, width, height, bytesPerPixel, GaussianKernel(std::min(radius, 50.0)));
            for (size_t i = 0; i < work.size(); ++i) {
                const int diff = src[i] - blurred[i];
                // The difference must exceed the threshold: at threshold 10 a difference of 10
                // changes nothing. A value of 120 over a blurred 100 with amount 0.5 becomes 130.
                if (UINT32(std::abs(diff)) > threshold)
                    work[i] = ClampByte(int(std::lround(src[i] + amount * diff)));
            }
        }
        Store(in, inStride, work, width, height, bytesPerPixel, out, outStride, channelMask);
    } catch (...) { // a failed allocation in any form (see Guarded)
        return Fail(IS_ERR_MEM, FALSE);
    }
    SetError(IS_ERR_OK);
    return TRUE;
}

// Replaces each channel value by the median of its 3 by 3 neighbourhood and writes back into the
// same buffer. A lone 255 among eight values of 10 becomes 10, while a straight edge stays sharp.
BOOL _is6_DespeckleImage(BYTE* pixels, UINT32 width, UINT32 height, UINT32 bytesPerPixel, UINT32 stride,
                         UINT32 channelMask)
{
    if (BadFilterArgs(pixels, width, height, bytesPerPixel, stride, pixels, stride))
        return Fail(IS_ERR_BADPARAM, FALSE);
    try {
        // The medians must come from an untouched copy; reading from the buffer being written
        // would mix filtered neighbours into later pixels.
        const std::vector<BYTE> src = Pack(pixels, width, height, bytesPerPixel, stride);
        std::vector<BYTE> work(src.size());
        for (UINT32 y = 0; y < height; ++y)
            for (UINT32 x = 0; x < width; ++x)
                for (UINT32 c = 0; c < bytesPerPixel; ++c) {
                    BYTE v[9];
                    int n = 0;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            // At the border the edge pixels are repeated, so there are nine values
                            // everywhere and the middle one is always v[4].
                            const long xx = std::clamp<long>(long(x) + dx, 0, long(width) - 1);
                            const long yy = std::clamp<long>(long(y) + dy, 0, long(height) - 1);
                            v[n++] = src[(size_t(yy) * width + xx) * bytesPerPixel + c];
                        }
                    // Only the fifth smallest value is needed, so a partial ordering is enough.
                    std::nth_element(v, v + 4, v + 9);
                    work[(size_t(y) * width + x) * bytesPerPixel + c] = v[4];
                }
        Store(pixels, stride, work, width, height, bytesPerPixel, pixels, stride, channelMask);
    } catch (...) { // a failed allocation in any form (see Guarded)
        return Fail(IS_ERR_MEM, FALSE);
    }
    SetError(IS_ERR_OK);
    return TRUE;
}

namespace {

// A null rect means the whole picture. Right and bottom are exclusive, and an empty or reversed
// rect gives false. Width and height must fit in a LONG, which both fill functions check first.
bool ClipRect(UINT32 w, UINT32 h, const RECT* rect, RECT& r)
{
    r = rect ? *rect : RECT{0, 0, LONG(w), LONG(h)};
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, LONG(w));
    r.bottom = std::min<LONG>(r.bottom, LONG(h));
    return r.left < r.right && r.top < r.bottom;
}

} // namespace

BOOL _is6_FillSolidRect(BYTE* pixels, UINT32 width, UINT32 height, UINT32 bytesPerPixel, UINT32 stride,
                        const RECT* rect, COLORREF color)
{
    if (!pixels || width == 0 || height == 0 || bytesPerPixel < 1 || bytesPerPixel > 4 ||
        stride < width * bytesPerPixel || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return Fail(IS_ERR_BADPARAM, FALSE);
    RECT r;
    SetError(IS_ERR_OK);
    if (!ClipRect(width, height, rect, r))
        return TRUE;
    // Stored red first, unlike the blue-first order of RGBQUAD. The fourth byte makes filled
    // pixels opaque and is copied only at 4 bytes a pixel.
    BYTE value[4] = {GetRValue(color), GetGValue(color), GetBValue(color), 255};
    if (bytesPerPixel <= 2) {
        value[0] = static_cast<BYTE>(color & 0xFF);
        value[1] = static_cast<BYTE>((color >> 8) & 0xFF);
    }
    for (LONG y = r.top; y < r.bottom; ++y) {
        BYTE* d = pixels + size_t(stride) * y + size_t(r.left) * bytesPerPixel;
        for (LONG x = r.left; x < r.right; ++x, d += bytesPerPixel)
            memcpy(d, value, bytesPerPixel);
    }
    return TRUE;
}

// Any non-zero value sets the bits and zero clears them; pixels outside the rect keep theirs even
// when they share a byte with it.
BOOL _is6_FillSolidRect1Bit(BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, const RECT* rect, UINT32 value)
{
    if (!pixels || width == 0 || height == 0 || stride < (width + 7) / 8 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return Fail(IS_ERR_BADPARAM, FALSE);
    RECT r;
    SetError(IS_ERR_OK);
    if (!ClipRect(width, height, rect, r))
        return TRUE;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x)
            SetBit(pixels + size_t(stride) * y, UINT32(x), value != 0);
    return TRUE;
}

// Blends 3 or 4 byte pixels onto 3 or 4 byte pixels. Mode matters only for a target with alpha:
// mode 0 composes both alphas, any other mode blends the colours and leaves the target's alpha
// alone.
BOOL _is6_AlphaBlendRGBA(BYTE* target, UINT32 width, UINT32 height, UINT32 bytesPerPixel, UINT32 stride,
                         const BYTE* source, UINT32 sourceWidth, UINT32 sourceHeight, UINT32 sourceBytesPerPixel,
                         UINT32 sourceStride, INT32 x, INT32 y, double opacity, UINT32 mode)
{
    if (!target || !source || (bytesPerPixel != 3 && bytesPerPixel != 4) ||
        (sourceBytesPerPixel != 3 && sourceBytesPerPixel != 4) || stride < width * bytesPerPixel ||
        sourceStride < sourceWidth * sourceBytesPerPixel)
        return Fail(IS_ERR_BADPARAM, FALSE);
    SetError(IS_ERR_OK);
    Overlap o;
    if (!Clip(width, height, sourceWidth, sourceHeight, x, y, o))
        return TRUE;
    const double op = Opacity(opacity);
    for (UINT32 j = 0; j < o.h; ++j) {
        const BYTE* s = source + size_t(sourceStride) * (o.sy + j) + size_t(o.sx) * sourceBytesPerPixel;
        BYTE* t = target + size_t(stride) * (o.ty + j) + size_t(o.tx) * bytesPerPixel;
        for (UINT32 i = 0; i < o.w; ++i, s += sourceBytesPerPixel, t += bytesPerPixel) {
            // A source without an alpha channel counts as fully opaque before the opacity is
            // applied.
            const double sa = (sourceBytesPerPixel == 4 ? s[3] / 255.0 : 1.0) * op;
            if (bytesPerPixel == 4 && mode == 0) {
                const double ta = t[3] / 255.0;
                // The colours are weighted by their share of the combined alpha. An opaque source
                // at opacity 0.5 over a fully transparent target gives oa = 0.5, so the source
                // colour is taken unchanged and the alpha becomes 128.
                const double oa = sa + ta * (1 - sa);
                // When both sides are fully transparent there is nothing to divide by, and the old
                // colour bytes stay.
                if (oa > 0)
                    for (int c = 0; c < 3; ++c)
                        t[c] = ClampByte(int((s[c] * sa + t[c] * ta * (1 - sa)) / oa + 0.5));
                t[3] = ClampByte(int(oa * 255 + 0.5));
            } else {
                for (int c = 0; c < 3; ++c)
                    t[c] = ClampByte(int(s[c] * sa + t[c] * (1 - sa) + 0.5));
            }
        }
    }
    return TRUE;
}

// Source and target share one pixel size, and every byte is blended alike, a fourth one included:
// 200 over 100 at opacity 0.5 gives 150.
BOOL _is6_OverlayImage(BYTE* target, UINT32 width, UINT32 height, UINT32 stride, const BYTE* source, UINT32 sourceWidth,
                       UINT32 sourceHeight, UINT32 sourceStride, UINT32 bytesPerPixel, INT32 x, INT32 y, double opacity)
{
    if (!target || !source || bytesPerPixel < 1 || bytesPerPixel > 4 || stride < width * bytesPerPixel ||
        sourceStride < sourceWidth * bytesPerPixel)
        return Fail(IS_ERR_BADPARAM, FALSE);
    SetError(IS_ERR_OK);
    Overlap o;
    if (!Clip(width, height, sourceWidth, sourceHeight, x, y, o))
        return TRUE;
    const double op = Opacity(opacity);
    for (UINT32 j = 0; j < o.h; ++j) {
        const BYTE* s = source + size_t(sourceStride) * (o.sy + j) + size_t(o.sx) * bytesPerPixel;
        BYTE* t = target + size_t(stride) * (o.ty + j) + size_t(o.tx) * bytesPerPixel;
        for (UINT32 i = 0; i < o.w * bytesPerPixel; ++i)
            t[i] = ClampByte(int(s[i] * op + t[i] * (1 - op) + 0.5));
    }
    return TRUE;
}

// Indices cannot be averaged, so both are looked up in their own palettes, the colours are blended
// and the result is matched back to the target's palette. The palette itself does not change, so
// the blend is only as close as its colours allow.
BOOL _is6_Overlay8Bit(BYTE* target, UINT32 width, UINT32 height, UINT32 stride, const RGBQUAD* palette,
                      UINT32 colorCount, const BYTE* source, UINT32 sourceWidth, UINT32 sourceHeight,
                      UINT32 sourceStride, const RGBQUAD* sourcePalette, UINT32 sourceColorCount, INT32 x, INT32 y,
                      double opacity)
{
    if (!target || !source || !palette || !sourcePalette || colorCount == 0 || colorCount > 256 ||
        sourceColorCount > 256 || stride < width || sourceStride < sourceWidth)
        return Fail(IS_ERR_BADPARAM, FALSE);
    Overlap o;
    if (!Clip(width, height, sourceWidth, sourceHeight, x, y, o)) {
        SetError(IS_ERR_OK);
        return TRUE;
    }
    HISCOLORMATCH matcher = _is6_CreateColorMatcher(palette, colorCount);
    if (!matcher)
        return FALSE;
    const double op = Opacity(opacity);
    for (UINT32 j = 0; j < o.h; ++j) {
        const BYTE* s = source + size_t(sourceStride) * (o.sy + j) + o.sx;
        BYTE* t = target + size_t(stride) * (o.ty + j) + o.tx;
        for (UINT32 i = 0; i < o.w; ++i) {
            // An index beyond its palette counts as black instead of reading past the colours
            // given.
            const RGBQUAD a = s[i] < sourceColorCount ? sourcePalette[s[i]] : RGBQUAD{0, 0, 0, 0};
            const RGBQUAD b = t[i] < colorCount ? palette[t[i]] : RGBQUAD{0, 0, 0, 0};
            const BYTE r = ClampByte(int(a.rgbRed * op + b.rgbRed * (1 - op) + 0.5));
            const BYTE g = ClampByte(int(a.rgbGreen * op + b.rgbGreen * (1 - op) + 0.5));
            const BYTE bl = ClampByte(int(a.rgbBlue * op + b.rgbBlue * (1 - op) + 0.5));
            t[i] = static_cast<BYTE>(MatchColor(matcher, r, g, bl));
        }
    }
    // The matcher belongs to this function, so an early return added after its creation must
    // destroy it too.
    _is6_DestroyColorMatcher(matcher);
    SetError(IS_ERR_OK);
    return TRUE;
}

BOOL _is6_Overlay1Bit(BYTE* target, UINT32 width, UINT32 height, UINT32 stride, const BYTE* source, UINT32 sourceWidth,
                      UINT32 sourceHeight, UINT32 sourceStride, INT32 x, INT32 y, double opacity)
{
    if (!target || !source || stride < (width + 7) / 8 || sourceStride < (sourceWidth + 7) / 8)
        return Fail(IS_ERR_BADPARAM, FALSE);
    SetError(IS_ERR_OK);
    Overlap o;
    // One bit cannot hold a blend: below an opacity of 0.5 nothing is drawn, and from 0.5 on the
    // source bits replace the target's completely.
    if (Opacity(opacity) < 0.5 || !Clip(width, height, sourceWidth, sourceHeight, x, y, o))
        return TRUE;
    for (UINT32 j = 0; j < o.h; ++j)
        for (UINT32 i = 0; i < o.w; ++i)
            SetBit(target + size_t(stride) * (o.ty + j), o.tx + i,
                   GetBit(source + size_t(sourceStride) * (o.sy + j), o.sx + i));
    return TRUE;
}

BOOL _is6_OverlayRGBOnRGBA(BYTE* target, UINT32 width, UINT32 height, UINT32 stride, const BYTE* source,
                           UINT32 sourceWidth, UINT32 sourceHeight, UINT32 sourceStride, INT32 x, INT32 y,
                           double opacity)
{
    if (!target || !source || stride < width * 4 || sourceStride < sourceWidth * 3)
        return Fail(IS_ERR_BADPARAM, FALSE);
    SetError(IS_ERR_OK);
    Overlap o;
    if (!Clip(width, height, sourceWidth, sourceHeight, x, y, o))
        return TRUE;
    const double op = Opacity(opacity);
    for (UINT32 j = 0; j < o.h; ++j) {
        const BYTE* s = source + size_t(sourceStride) * (o.sy + j) + size_t(o.sx) * 3;
        BYTE* t = target + size_t(stride) * (o.ty + j) + size_t(o.tx) * 4;
        for (UINT32 i = 0; i < o.w; ++i, s += 3, t += 4) {
            for (int c = 0; c < 3; ++c)
                t[c] = ClampByte(int(s[c] * op + t[c] * (1 - op) + 0.5));
            // The alpha moves toward opaque by the same share as the colours: 100 at opacity 0.5
            // becomes 100 + 77.5 + 0.5 = 178.
            t[3] = ClampByte(int(t[3] + (255 - t[3]) * op + 0.5));
        }
    }
    return TRUE;
}

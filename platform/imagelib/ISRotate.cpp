// Rotation of 1- to 8-byte pixels by any angle.
#include "platform/imagelib/ISInternal.h"

#include <cmath>

using namespace imagelib;

namespace {

// Turns an image about its centre and places it in the smallest upright whole-pixel frame that
// holds it. One helper computes the frame for both the size query and the rotation, so a caller
// can query, allocate and then rotate by the same angle. The rotation walks over the output pixels
// and looks each one up in the source, which leaves no holes, and takes either the nearest pixel
// or a blend of four.
void RotatedSize(UINT32 w, UINT32 h, double radians, UINT32& ow, UINT32& oh)
{
    // Absolute values make the extents hold in every quadrant. A 100 by 50 image at 45 degrees
    // gives 150 * 0.7071 = 106.07, so both sides become 107.
    const double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    // A hair of slack keeps quarter turns from growing by a pixel through rounding.
    const double fw = std::ceil(w * c + h * s - 1e-6), fh = std::ceil(w * s + h * c - 1e-6);
    ow = fw < 1 ? 1 : static_cast<UINT32>(fw);
    oh = fh < 1 ? 1 : static_cast<UINT32>(fh);
}

} // namespace

BOOL _is6_GetRotatedPixelSize(UINT32 width, UINT32 height, double radians, UINT32* outWidth, UINT32* outHeight)
{
    if (width == 0 || height == 0 || !std::isfinite(radians) || !outWidth || !outHeight)
        return Fail(IS_ERR_BADPARAM, FALSE);
    RotatedSize(width, height, radians, *outWidth, *outHeight);
    SetError(IS_ERR_OK);
    return TRUE;
}

BOOL _is6_RotateImage(const BYTE* in, UINT32 width, UINT32 height, UINT32 inStride, BYTE* out, UINT32 outStride,
                      UINT32 bytesPerPixel, const RGBQUAD* palette, UINT32, double radians, BOOL fast)
{
    UINT32 ow = 0, oh = 0;
    if (!in || !out || width == 0 || height == 0 || bytesPerPixel < 1 || bytesPerPixel > 8 || !std::isfinite(radians) ||
        inStride < width * bytesPerPixel)
        return Fail(IS_ERR_BADPARAM, FALSE);
    RotatedSize(width, height, radians, ow, oh);
    if (outStride < ow * bytesPerPixel)
        return Fail(IS_ERR_BADPARAM, FALSE);
    // Indices can't be blended, so a palette forces nearest; only its presence matters, not its
    // entries.
    const bool nearest = fast || palette;
    const double c = std::cos(radians), s = std::sin(radians);
    const double cx = width / 2.0, cy = height / 2.0, ocx = ow / 2.0, ocy = oh / 2.0;
    const UINT32 bpp = bytesPerPixel;
    for (UINT32 y = 0; y < oh; ++y) {
        BYTE* d = out + size_t(outStride) * y;
        const double dy = y + 0.5 - ocy;
        for (UINT32 x = 0; x < ow; ++x) {
            // Offsets run between pixel centres. At 90 degrees a 100 by 50 image becomes 50 by
            // 100: output (0, 0) has dx = -24.5 and dy = -49.5, giving sx = 0.5 and sy = 49.5, the
            // bottom left source pixel.
            const double dx = x + 0.5 - ocx;
            // Inverse of a clockwise turn (rows run downward).
            const double sx = dx * c + dy * s + cx;
            const double sy = -dx * s + dy * c + cy;
            // Output pixels outside the source stay as the caller left them, so a background has
            // to be filled in beforehand. The test also keeps the casts below in range.
            if (sx < 0 || sy < 0 || sx >= width || sy >= height)
                continue;
            BYTE* p = d + size_t(x) * bpp;
            if (nearest) {
                const BYTE* q = in + size_t(inStride) * UINT32(sy) + size_t(UINT32(sx)) * bpp;
                for (UINT32 k = 0; k < bpp; ++k)
                    p[k] = q[k];
                continue;
            }
            // At sx = 0.2, u is -0.3 and x0 is -1, so both columns clamp to 0 and the border pixel
            // repeats instead of a read outside the image.
            const double u = sx - 0.5, v = sy - 0.5;
            const double fu = std::floor(u), fv = std::floor(v);
            const double au = u - fu, av = v - fv;
            const long x0 = static_cast<long>(fu), y0 = static_cast<long>(fv);
            auto clampX = [&](long t) { return static_cast<UINT32>(t < 0 ? 0 : t >= long(width) ? width - 1 : t); };
            auto clampY = [&](long t) { return static_cast<UINT32>(t < 0 ? 0 : t >= long(height) ? height - 1 : t); };
            const BYTE* r0 = in + size_t(inStride) * clampY(y0);
            const BYTE* r1 = in + size_t(inStride) * clampY(y0 + 1);
            const size_t c0 = size_t(clampX(x0)) * bpp, c1 = size_t(clampX(x0 + 1)) * bpp;
            for (UINT32 k = 0; k < bpp; ++k) {
                const double top = r0[c0 + k] * (1 - au) + r0[c1 + k] * au;
                const double bottom = r1[c0 + k] * (1 - au) + r1[c1 + k] * au;
                p[k] = ClampByte(int(top * (1 - av) + bottom * av + 0.5));
            }
        }
    }
    SetError(IS_ERR_OK);
    return TRUE;
}

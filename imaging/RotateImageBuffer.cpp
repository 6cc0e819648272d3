/*
 * Makes a rotated copy of a raw pixel buffer in a movable global block. A zero angle is a plain
 * copy, 4-byte pixels go through the shear rotator and are then copied into a block, and other
 * sizes are drawn by the imaging library straight into the locked block. The output sizes are
 * written only when a block is returned, so a failed call leaves the caller's values as they were.
 */
#include "imaging/RotateImageBuffer.h"

#include <cmath>
#include <cstring>

#include "imaging/CRotateByShearRGB.h"
#include "platform/imagelib/ImgSource.h"

namespace {

// A zero-filled movable block of the given size holding a copy of the bytes
// (when given); null when it cannot be allocated or locked.
HGLOBAL NewBlock(unsigned long long bytes, const void* content)
{
    // The upper limit is the largest signed 32-bit value. Zero is refused because a movable block
    // of no bytes has no memory to lock.
    if (bytes == 0 || bytes > 0x7FFFFFFFull)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(bytes));
    if (block == nullptr)
        return nullptr;
    if (content != nullptr) {
        // A movable block has no fixed address until it is locked. If the lock fails the block is
        // freed here, as the caller sees only null.
        void* p = GlobalLock(block);
        if (p == nullptr) {
            GlobalFree(block);
            return nullptr;
        }
        std::memcpy(p, content, static_cast<size_t>(bytes));
        GlobalUnlock(block);
    }
    return block;
}

} // namespace

HGLOBAL RotateImageBuffer(const BYTE* pixels, int width, int height, int bytesPerPixel, const RGBQUAD* palette,
                          int paletteCount, double radians, COLORREF background, int* outWidth, int* outHeight,
                          int flag)
{
    if (pixels == nullptr || width <= 0 || height <= 0 || bytesPerPixel <= 0 || outWidth == nullptr ||
        outHeight == nullptr || !std::isfinite(radians))
        return nullptr;
    // The leading 1ull keeps the product in 64 bits: 40000 x 20000 pixels of 4 bytes make
    // 3200000000, too much for an int, which NewBlock can then turn down.
    const unsigned long long inBytes = 1ull * bytesPerPixel * width * height;

    // Only an exact zero takes this path; a full turn in radians still goes through a rotation.
    if (radians == 0) {
        HGLOBAL block = NewBlock(inBytes, pixels);
        if (block != nullptr) {
            *outWidth = width;
            *outHeight = height;
        }
        return block;
    }

    if (bytesPerPixel == 4) {
        CRotateByShearRGB rotator;
        // The uncovered corners take the first pixel's colour with alpha 0.
        UINT32 first = 0;
        std::memcpy(&first, pixels, 4);
        // The mask clears the alpha byte and keeps the colour: 0xFF336699 becomes 0x00336699.
        const UINT32 back = first & 0x00FFFFFFu;
        SIZE outSize = {0, 0};
        const SIZE inSize = {width, height};
        // The angle is passed in degrees with its sign turned, so a quarter turn of pi / 2 arrives
        // as -90.
        UINT32* rotated = rotator.Rotate(reinterpret_cast<const UINT32*>(pixels), inSize,
                                         radians * -180.0 / 3.141592653589793, &outSize, back);
        if (rotated == nullptr)
            return nullptr;
        HGLOBAL block = NewBlock(4ull * outSize.cx * outSize.cy, rotated);
        // The rotator's buffer goes back to it with the size it reported, whether or not the block
        // could be made.
        rotator.FreeBuffer(rotated, outSize);
        if (block != nullptr) {
            *outWidth = outSize.cx;
            *outHeight = outSize.cy;
        }
        return block;
    }

    UINT32 w = 0, h = 0;
    if (!_is6_GetRotatedPixelSize(static_cast<UINT32>(width), static_cast<UINT32>(height), radians, &w, &h))
        return nullptr;
    HGLOBAL block = NewBlock(1ull * bytesPerPixel * w * h, nullptr);
    if (block == nullptr)
        return nullptr;
    BYTE* out = static_cast<BYTE*>(GlobalLock(block));
    if (out == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    const UINT32 bpp = static_cast<UINT32>(bytesPerPixel);
    // The fill has to come before the rotation, since the corners the turned picture does not
    // cover keep this colour.
    _is6_FillSolidRect(out, w, h, bpp, bpp * w, nullptr, background);
    // Both strides are tightly packed: a row of 101 three-byte pixels takes 303 bytes, not rounded
    // up to a multiple of four.
    const BOOL ok = _is6_RotateImage(pixels, static_cast<UINT32>(width), static_cast<UINT32>(height),
                                     bpp * static_cast<UINT32>(width), out, bpp * w, bpp, palette,
                                     static_cast<UINT32>(paletteCount), radians, flag != 0);
    // Unlocking before the result is looked at means the block is unlocked on both ways out, freed
    // or returned.
    GlobalUnlock(block);
    if (!ok) {
        GlobalFree(block);
        return nullptr;
    }
    *outWidth = static_cast<int>(w);
    *outHeight = static_cast<int>(h);
    return block;
}

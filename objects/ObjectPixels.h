#pragma once
#include <windows.h>

#include <vector>

#include "imaging/C2PassScale.h"
#include "imaging/CBilinearFilter.h"
#include "imaging/CDataRGBA_UBYTE.h"
#include "imaging/CDataRGB_UBYTE.h"
#include "imaging/RotateImageBuffer.h"

// A copy of a buffer of 3- or 4-byte pixels scaled to a new size with the
// two-pass bilinear filter; rows stay in the buffer's own order.
inline std::vector<BYTE> ScalePixels(const BYTE* source, int width, int height, int bytesPerPixel, int newWidth,
                                     int newHeight)
{
    std::vector<BYTE> scaled(static_cast<size_t>(newWidth) * newHeight * bytesPerPixel);
    if (scaled.empty() || width <= 0 || height <= 0)
        return scaled;
    if (bytesPerPixel == 4) {
        C2PassScale<CBilinearFilter, CDataRGBA_UBYTE> scaler;
        scaler.Scale(source, static_cast<UINT>(width), static_cast<UINT>(height), scaled.data(),
                     static_cast<UINT>(newWidth), static_cast<UINT>(newHeight));
    } else {
        C2PassScale<CBilinearFilter, CDataRGB_UBYTE> scaler;
        scaler.Scale(source, static_cast<UINT>(width), static_cast<UINT>(height), scaled.data(),
                     static_cast<UINT>(newWidth), static_cast<UINT>(newHeight));
    }
    return scaled;
}

// A copy of 4-byte pixels turned by whole degrees with the three-shear
// rotation; width and height come back as the turned size. Empty on failure.
inline std::vector<BYTE> RotatePixels(const BYTE* source, int& width, int& height, int degrees)
{
    int w = 0;
    int h = 0;
    HGLOBAL rotated =
        RotateImageBuffer(source, width, height, 4, nullptr, 0, degrees * 3.1415926535 / 180, 0, &w, &h, 0);
    if (rotated == nullptr)
        return {};
    std::vector<BYTE> pixels;
    if (const BYTE* bits = static_cast<const BYTE*>(::GlobalLock(rotated))) {
        pixels.assign(bits, bits + static_cast<size_t>(w) * h * 4);
        ::GlobalUnlock(rotated);
        width = w;
        height = h;
    }
    ::GlobalFree(rotated);
    return pixels;
}

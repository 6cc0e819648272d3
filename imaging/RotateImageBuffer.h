#pragma once
#include <windows.h>

// Rotates a raw buffer of 3- or 4-byte pixels (rows of width x bytesPerPixel,
// no padding) by an angle in radians into a new movable global-memory block
// that the caller frees; null on failure. 4-byte pixels are rotated by shears
// with transparent edges in the first pixel's colour; other sizes go to the
// imaging library over the background colour (-1 for white).
HGLOBAL RotateImageBuffer(const BYTE* pixels, int width, int height, int bytesPerPixel, const RGBQUAD* palette,
                          int paletteCount, double radians, COLORREF background, int* outWidth, int* outHeight,
                          int flag);

#pragma once
#include <windows.h>

// The header of a 32-bit uncompressed DIB, cx by cy (cy negative for rows
// top down).
BITMAPINFO DAVMake32BitInfo(int cx, int cy);

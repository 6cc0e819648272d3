#pragma once
#include <cstddef>

#include "platform/classlib/classlib.h"

// Byte count of a width x height x bytesPerPixel block of the quick bitmaps:
// 0 when a side is not positive; a count beyond what the system's 32-bit
// sizes take raises the memory exception, as an allocation failure would.
inline size_t QuickBitmapBlockBytes(int width, int height, int bytesPerPixel)
{
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0)
        return 0;
    const unsigned long long bytes = static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) *
                                     static_cast<unsigned long long>(bytesPerPixel);
    if (bytes > 0x7FFFFFFFull)
        AfxThrowMemoryException();
    return static_cast<size_t>(bytes);
}

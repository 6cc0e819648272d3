#pragma once
#include <cstddef>
#include <cstdlib>
#include <cstring>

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

// Gives `data` a zeroed width x height x bytesPerPixel block: a block of the
// same size is cleared in place, any other is freed first. A size that is not
// positive leaves no block and sizes 0; a failed allocation raises the memory
// exception.
inline void CreateQuickBitmapBlock(BYTE*& data, int& curWidth, int& curHeight, int width, int height, int bytesPerPixel)
{
    const size_t bytes = QuickBitmapBlockBytes(width, height, bytesPerPixel);
    if (data != nullptr && width == curWidth && height == curHeight) {
        std::memset(data, 0, bytes);
        return;
    }
    std::free(data);
    data = nullptr;
    curWidth = 0;
    curHeight = 0;
    if (bytes == 0)
        return;
    data = static_cast<BYTE*>(std::calloc(bytes, 1));
    if (data == nullptr)
        AfxThrowMemoryException();
    curWidth = width;
    curHeight = height;
}

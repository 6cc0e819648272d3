// The largest picture the program's readers make from a file or record.
#pragma once

#include <cstdint>

class CPictureLimits
{
public:
    static constexpr int64_t kMaxSide = 65535;
    static constexpr int64_t kMaxPixels = int64_t(1) << 28;
    // Compressed data never stands for more pixels than this a byte.
    static constexpr int64_t kMaxPixelsPerByte = 16384;

    // True when a width x height picture is within the limits and `bytes`
    // bytes at `pixelsPerByte` could describe it.
    static bool Fits(int64_t width, int64_t height, int64_t bytes, int64_t pixelsPerByte = kMaxPixelsPerByte)
    {
        if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide || bytes < 0)
            return false;
        const int64_t pixels = width * height;
        return pixels <= kMaxPixels && (bytes >= kMaxPixels || pixels <= bytes * pixelsPerByte);
    }
};

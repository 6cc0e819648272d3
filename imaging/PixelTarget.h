#pragma once
#include <windows.h>

#include <cstddef>

// Top-down 32-bit pixels that pictures are mixed into directly, such as the
// canvas's off-screen DIB section: row y starts at bits + y * stride. The
// clip rectangle, in the target's pixels, bounds every write.
struct PixelTarget
{
    BYTE* bits = nullptr;
    int width = 0;
    int height = 0;
    size_t stride = 0;
    RECT clip = {};

    bool IsValid() const { return bits != nullptr && width > 0 && height > 0; }
};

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
    // Inside plain every pixel's fourth byte is plainAlpha (none when it is
    // -1), as after a fill of one colour: mixing keeps that byte, so an
    // opaque pixel may be written whole without reading the one it covers.
    RECT plain = {};
    int plainAlpha = -1;

    bool IsValid() const { return bits != nullptr && width > 0 && height > 0; }
};

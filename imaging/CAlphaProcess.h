#pragma once
#include <windows.h>

// Grows or shrinks the alpha bytes of a pixel buffer by a disc: every alpha
// becomes the maximum (Spread) or minimum (Shrink) over the disc of the given
// radius around it. Pixels outside the buffer never contribute.
class CAlphaProcess
{
public:
    CAlphaProcess() = default;
    virtual ~CAlphaProcess() = default;

    // step is the byte distance between pixels; the alpha of pixel (x, y) is
    // at 3 + step * (y * width + x).
    void Spread(BYTE* pixels, int width, int height, int radius, int step);
    void Shrink(BYTE* pixels, int width, int height, int radius, int step);
    // Fills the 2 * radius + 1 vertical half-heights of the disc, dx = -radius .. radius.
    void DiscProfile(int* halfHeights, int radius, int scale);

private:
    void Morph(BYTE* pixels, int width, int height, int radius, int step, bool maximum);
};

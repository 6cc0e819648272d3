#pragma once
#include <windows.h>

// Makes the 4-connected region of similar colour around a pixel of a 32-bit
// buffer (B, G, R, A) transparent, then softens the whole alpha plane.
class CFloodFill
{
public:
    CFloodFill() = default;
    virtual ~CFloodFill() = default;

    // (x, y) counts rows in memory order (row 0 first in the buffer). The two
    // unnamed integers are accepted and ignored. Returns 1, or 0 when there
    // is nothing to fill.
    int Fill(BYTE* pixels, int width, int height, int x, int y, int, int, int tolerance);
};

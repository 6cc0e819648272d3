#pragma once
#include "platform/classlib/CString.h"

// The canvas sizes a project keeps: opening a project cuts a side above
// the largest to it, so every dialog and command that sets the canvas
// refuses a side outside this range instead of making one the file loses.
class CCanvasSize
{
public:
    static constexpr int kSmallestSide = 1;
    static constexpr int kLargestSide = 4000;

    static bool Fits(int width, int height);
    // The message that tells the range.
    static CString RangeMessage();
    // Tells the range when the size does not fit; returns whether it fits.
    static bool CheckOrTell(int width, int height);
};

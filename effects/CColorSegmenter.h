#pragma once
#include "platform/classlib/classlib.h"

// Pop Art: 32-bit pixels cut into flat colour regions.
class CColorSegmenter
{
public:
    // Least form until the bitmap effects and effect engine issue: leaves the pixels unchanged.
    static void Segment(BYTE* /*pixels*/, int /*width*/, int /*height*/, unsigned /*seed*/) {}
};

#pragma once
#include "platform/classlib/classlib.h"

// The oil painting look: every pixel takes, channel by channel, the most
// frequent value of the 9 x 9 window around it (clipped at the border, the
// lowest value winning a tie). Alpha is kept.
class COilPaintFilter
{
public:
    static constexpr int kRadius = 4;

    // 32-bit pixels B, G, R, A, rewritten in place.
    static void Apply(BYTE* pixels, int width, int height);
};

#pragma once
#include <windows.h>

// Pixel of three 8-bit channels, filtered in memory order. Accumulated in double; stored
// rounded half up (value + 0.5, truncated).
class CDataRGB_UBYTE
{
public:
    using Channel = BYTE;
    static constexpr int kChannels = 3;

    static Channel FromAccumulator(double value) { return static_cast<Channel>(static_cast<int>(value + 0.5)); }
};

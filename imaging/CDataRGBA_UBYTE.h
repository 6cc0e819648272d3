#pragma once
#include <windows.h>

// Pixel of four 8-bit channels, alpha filtered like the others. Accumulated in double; stored
// rounded half up (value + 0.5, truncated).
class CDataRGBA_UBYTE
{
public:
    using Channel = BYTE;
    static constexpr int kChannels = 4;

    static Channel FromAccumulator(double value) { return static_cast<Channel>(static_cast<int>(value + 0.5)); }
};

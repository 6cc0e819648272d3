#pragma once
#include <windows.h>

// Pixel of one 8-bit value (a mask or grey plane). Accumulated in double; stored
// rounded half up (value + 0.5, truncated).
class CDataBYTE
{
public:
    using Channel = BYTE;
    static constexpr int kChannels = 1;

    static Channel FromAccumulator(double value) { return static_cast<Channel>(static_cast<int>(value + 0.5)); }
};

#pragma once

// Pixel of two floats (a displacement: x and y offsets). Accumulated in
// double and stored as the nearest float, unclamped.
class CDataFLOAT2
{
public:
    using Channel = float;
    static constexpr int kChannels = 2;

    static Channel FromAccumulator(double value) { return static_cast<Channel>(value); }
};

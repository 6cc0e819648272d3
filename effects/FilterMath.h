#pragma once
#include <algorithm>
#include <cmath>

// Conversions the per-pixel filters share: truncation toward zero that
// saturates instead of overflowing, and clamping into a byte.
inline int TruncD(double value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

inline int TruncF(float value)
{
    return TruncD(static_cast<double>(value));
}

inline int ClampByte(int value)
{
    return std::clamp(value, 0, 255);
}

#pragma once
#include <windows.h>

#include <algorithm>

// The strip's colours are written as #RRGGBB; darker and lighter shades
// step every channel by the same amount.
namespace TimelineColors {

constexpr COLORREF Web(unsigned rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

inline COLORREF Darken(COLORREF clr, int n)
{
    return RGB(std::max(0, GetRValue(clr) - n), std::max(0, GetGValue(clr) - n), std::max(0, GetBValue(clr) - n));
}

inline COLORREF Lighten(COLORREF clr, int n)
{
    return RGB(std::min(255, GetRValue(clr) + n), std::min(255, GetGValue(clr) + n), std::min(255, GetBValue(clr) + n));
}

} // namespace TimelineColors

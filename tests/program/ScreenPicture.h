#pragma once
#include <windows.h>

#include <string>
#include <vector>

// A region of the screen as the user sees it, taken through GDI, compared by
// region with a tolerance (never byte for byte against a golden picture).
class ScreenPicture
{
public:
    static ScreenPicture Take(const RECT& screenRect);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_pixels.empty(); }
    COLORREF At(int x, int y) const;

    // How many pixels differ from `other` (same size) by more than `tolerance`
    // in any channel.
    int CountDifferent(const ScreenPicture& other, int tolerance = 24) const;
    // How many pixels lie within `tolerance` of `colour`.
    int CountNear(COLORREF colour, int tolerance = 40) const;
    // The centre of the pixels within `tolerance` of `colour`; (-1, -1) when none.
    POINT CentreOf(COLORREF colour, int tolerance = 40) const;
    // Writes a 24-bit BMP, for looking at a failure.
    bool SaveBmp(const std::wstring& path) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<DWORD> m_pixels; // 0x00RRGGBB, top-down
};

#pragma once
#include <windows.h>

#include <string>

// One thing a user can point at in the program: a window, or a control of a
// command bar found through the bar's accessibility object.
struct UiElement
{
    HWND window = nullptr;
    long childId = 0; // 0: the window itself; else the control's child id in its bar
    std::wstring name; // window text, or the control's accessible name without its shortcut
    std::wstring shortcut; // the text after the tab of an accessible name
    std::wstring className;
    long role = 0;
    long state = 0;
    RECT rect = {}; // screen coordinates

    bool Enabled() const { return (state & STATE_SYSTEM_UNAVAILABLE) == 0; }
    bool Checked() const { return (state & STATE_SYSTEM_CHECKED) != 0; }
    // STATE_SYSTEM_HASPOPUP, which MinGW's headers lack.
    bool HasPopup() const { return (state & 0x40000000) != 0; }
    bool Visible() const { return (state & STATE_SYSTEM_INVISIBLE) == 0 && rect.right > rect.left; }
    POINT Centre() const { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }
    // A point inside, at fractions of the width and height.
    POINT At(double fx, double fy) const
    {
        return {rect.left + static_cast<LONG>((rect.right - rect.left) * fx),
                rect.top + static_cast<LONG>((rect.bottom - rect.top) * fy)};
    }
};

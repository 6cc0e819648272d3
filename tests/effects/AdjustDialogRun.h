#pragma once
// Driving the adjustment dialogs from inside their modal loops, and small
// pictures to adjust.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/classlib/classlib_windows.h"
#include "tests/support/ModalStep.h"

// Runs the dialog modally; `step` runs once inside its loop and must end it.
inline INT_PTR RunDialog(CDialog& dialog, const std::function<void()>& step)
{
    INT_PTR result = -1;
    RunWithModalStep([&] { result = dialog.DoModal(); }, step);
    return result;
}

// Sets a slider and tells the dialog, as the slider does at the end of a drag.
template <class Slider>
void EndSlide(CDialog& dialog, Slider& slider, int value)
{
    if constexpr (requires { slider.SetValue(value); })
        slider.SetValue(value);
    else
        slider.SetPos(value);
    dialog.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, value & 0xFFFF), reinterpret_cast<LPARAM>(slider.m_hWnd));
}

inline void Press(CDialog& dialog, int id)
{
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
}

// A 32-bit picture of pseudo-random bytes, alpha included.
inline std::vector<BYTE> NoisyPicture(int width, int height, uint32_t seed = 12345)
{
    std::vector<BYTE> bytes(static_cast<size_t>(width) * height * 4);
    for (BYTE& b : bytes) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<BYTE>(seed >> 24);
    }
    return bytes;
}

// The alpha bytes of a 32-bit picture.
inline std::vector<BYTE> AlphaOf(const std::vector<BYTE>& bytes)
{
    std::vector<BYTE> alpha;
    for (size_t i = 3; i < bytes.size(); i += 4)
        alpha.push_back(bytes[i]);
    return alpha;
}

// The largest difference between two pictures' bytes.
inline int MaxDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b)
{
    int largest = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

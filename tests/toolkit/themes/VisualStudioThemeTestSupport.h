#pragma once
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/toolkit/themes/ColorSchemeTestSupport.h"
#include "tests/toolkit/themes/OfficeXPThemeTestSupport.h"
#include "toolkit/commandbars/CXTPControls.h"

// Colours within a tolerance per channel (gradients round).
inline bool Near(COLORREF a, COLORREF b, int nTolerance = 4)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

// Whether two pictures of one size are the same pixel for pixel.
inline bool SamePixels(const ThemePicture& a, const ThemePicture& b, CSize size)
{
    for (int y = 0; y < size.cy; y++)
        for (int x = 0; x < size.cx; x++)
            if (a.At(x, y) != b.At(x, y))
                return false;
    return true;
}

// A toolbar docked at the top with one button on a single row.
class DockedToolBar
{
public:
    explicit DockedToolBar(BarHost& host, int nType = CXTPCommandBar::xtpBarTypeNormal)
        : m_bar(host, nType, CXTPCommandBar::xtpBarTop, CRect(0, 0, 80, 40))
    {
        m_pButton = m_bar.m_bar.GetControls()->Add(CXTPControl::xtpControlButton, 1);
        m_pButton->SetRect(CRect(10, 2, 32, 24));
        m_pButton->SetRowRect(CRect(10, 2, 78, 24));
    }

    CXTPToolBar& Bar() { return m_bar.m_bar; }

    WindowedBar m_bar;
    CXTPControl* m_pButton = nullptr;
};

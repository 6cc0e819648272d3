#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/themes/OfficeXPThemeTestSupport.h"
#include "toolkit/themes/CXTPCommandBarsOffice2000Theme.h"

// Colour "index" of a one-pixel checkerboard of COLOR_BTNHIGHLIGHT (even
// x + y) and COLOR_BTNFACE (odd) in expectation tables.
constexpr int kChecker = -2;

// Installs the Office 2000 theme (or a theme derived from it) by id.
class Office2000ThemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pTheme = InstallTheme<CXTPCommandBarsOffice2000Theme>(0);
        ASSERT_NE(nullptr, m_pTheme);
    }

    COLORREF Color(int n) const { return n == -1 ? kSentinel : m_pTheme->GetColor(n); }
    COLORREF Expected(int n, int x, int y) const
    {
        if (n == kChecker)
            return Color((x + y) % 2 == 0 ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE);
        return Color(n);
    }

    void Check(const ThemePicture& picture, const std::vector<Expect>& expects, const char* pszCase) const
    {
        for (const Expect& e : expects)
            EXPECT_EQ(Expected(e.nColor, e.x, e.y), picture.At(e.x, e.y)) << pszCase << " at " << e.x << "," << e.y;
    }

    CXTPCommandBarsOffice2000Theme* m_pTheme = nullptr;
};

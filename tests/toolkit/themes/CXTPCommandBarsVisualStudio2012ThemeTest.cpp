#include <gtest/gtest.h>

#include "toolkit/themes/CXTPCommandBarsColorSetVisualStudio2012Dark.h"
#include "toolkit/themes/CXTPCommandBarsColorSetVisualStudio2012Light.h"

namespace {

constexpr COLORREF kNone = COLORREF(-1);

} // namespace

TEST(CXTPCommandBarsColorSetTest, ColoursAreNoneUntilRefreshed)
{
    CXTPCommandBarsColorSet base;
    CXTPCommandBarsColorSetVisualStudio2012Light light;
    base.RefreshColors();
    for (int i = 0; i < CXTPCommandBarsColorSet::xtpColorCount; ++i) {
        EXPECT_EQ(kNone, base.GetColor(i)) << i;
        EXPECT_EQ(kNone, light.GetColor(i)) << i;
    }
    EXPECT_EQ(kNone, base.GetColor(-1));
    EXPECT_EQ(kNone, base.GetColor(CXTPCommandBarsColorSet::xtpColorCount));
}

TEST(CXTPCommandBarsColorSetTest, VariantsHoldTheirFixedColours)
{
    const struct
    {
        int nIndex;
        COLORREF clrLight, clrDark;
    } cases[] = {
        {0, RGB(239, 239, 242), RGB(45, 45, 48)},     {2, RGB(153, 153, 153), RGB(70, 70, 74)},
        {7, RGB(231, 232, 236), RGB(27, 27, 28)},     {13, RGB(0, 122, 204), RGB(1, 120, 208)},
        {14, RGB(240, 239, 241), RGB(45, 45, 48)},    {16, kNone, RGB(255, 255, 255)},
        {17, kNone, RGB(153, 153, 153)},              {18, kNone, RGB(255, 255, 255)},
        {19, kNone, kNone},                           {20, kNone, kNone},
        {21, RGB(113, 113, 113), RGB(153, 153, 153)}, {36, RGB(252, 252, 252), RGB(51, 51, 51)},
        {42, RGB(222, 223, 232), RGB(31, 31, 32)},    {49, RGB(205, 208, 214), RGB(35, 34, 36)},
        {50, RGB(247, 246, 248), RGB(72, 71, 73)},    {53, RGB(0, 122, 204), RGB(0, 122, 204)},
    };
    CXTPCommandBarsColorSetVisualStudio2012Light light;
    CXTPCommandBarsColorSetVisualStudio2012Dark dark;
    light.RefreshColors();
    dark.RefreshColors();
    for (const auto& c : cases) {
        EXPECT_EQ(c.clrLight, light.GetColor(c.nIndex)) << c.nIndex;
        EXPECT_EQ(c.clrDark, dark.GetColor(c.nIndex)) << c.nIndex;
    }
    // Set as custom values: they win over standard ones, which stay none.
    EXPECT_EQ(kNone, light.GetColorEntry(0).GetStandardColor());
    light.GetColorEntry(0).SetStandardValue(RGB(1, 2, 3));
    EXPECT_EQ(RGB(239, 239, 242), light.GetColor(0));
}

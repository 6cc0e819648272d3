/*
 * Checks a colour mix and the gradient fill built on it by reading single pixels back from a
 * memory picture. Expected colours come from BlendColor, which is first pinned to literal values,
 * so the later fill tests can lean on it. The pixels just outside each rectangle must stay white,
 * which proves the right and bottom edges are exclusive.
 */
#include <gtest/gtest.h>

#include "controls/FillGradient.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

const COLORREF kA = RGB(200, 40, 0);
const COLORREF kB = RGB(0, 40, 200);
const COLORREF kWhite = RGB(255, 255, 255);

} // namespace

TEST(FillGradientTest, BlendColorMixesPerChannelAndTruncates)
{
    // The weight t belongs to the first colour. Fractions are cut off: half of 255 is 127.5 and
    // gives 127, a quarter of 10 gives 2.
    struct Case
    {
        COLORREF a, b;
        float t;
        COLORREF expected;
    } cases[] = {
        {kA, kB, 1.0f, kA},
        {kA, kB, 0.0f, kB},
        {RGB(200, 100, 0), RGB(0, 100, 255), 0.5f, RGB(100, 100, 127)},
        {RGB(255, 255, 255), RGB(255, 255, 255), 1.5f, RGB(255, 255, 255)}, // 382 becomes 255
        {RGB(10, 0, 0), RGB(0, 0, 0), 0.25f, RGB(2, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlendColor(c.a, c.b, c.t), c.expected) << c.t;
}

TEST(FillGradientTest, VerticalRowsRunFromAAtTheTopTowardB)
{
    TestPicture picture(20, 20);
    FillGradient(&picture.m_dc, CRect(2, 4, 12, 14), kA, kB, TRUE);
    EXPECT_EQ(picture.Pixel(2, 4), kA);
    // Row 9 is five of ten rows down, so t = 1 - 5/10 and red is 200 * 0.5 = 100.
    EXPECT_EQ(picture.Pixel(11, 9), RGB(100, 40, 100)); // t = 0.5
    for (int y = 4; y < 14; ++y)
        EXPECT_EQ(picture.Pixel(6, y), BlendColor(kA, kB, 1.0f - (y - 4) / 10.0f)) << y;
    EXPECT_EQ(picture.Pixel(6, 14), kWhite);
    EXPECT_EQ(picture.Pixel(12, 6), kWhite);
    EXPECT_EQ(picture.Pixel(1, 6), kWhite);
}

TEST(FillGradientTest, HorizontalColumnsRunFromAAtTheLeftEdge)
{
    TestPicture picture(20, 20);
    FillGradient(&picture.m_dc, CRect(0, 0, 4, 3), kA, kB, FALSE);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(picture.Pixel(x, 2), BlendColor(kA, kB, 1.0f - x / 4.0f)) << x;
    EXPECT_EQ(picture.Pixel(0, 1), kA);
    EXPECT_EQ(picture.Pixel(0, 3), kWhite);
}

TEST(FillGradientTest, FlatRectanglesDrawAtMostOneLineInA)
{
    TestPicture picture(10, 10);
    FillGradient(&picture.m_dc, CRect(0, 5, 10, 5), kA, kB, TRUE);
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(picture.Pixel(3, y), kWhite) << y;
    FillGradient(&picture.m_dc, CRect(0, 5, 10, 6), kA, kB, TRUE);
    EXPECT_EQ(picture.Pixel(3, 5), kA);
    EXPECT_EQ(picture.Pixel(3, 6), kWhite);
}

TEST(FillGradientTest, PartialClipDrawsOnlyVisibleRowsInTheirTrueColours)
{
    TestPicture picture(20, 20);
    // Only rows 6 to 8 may change, yet their weights still count from the full height of 20: row 6
    // has t = 0.7.
    picture.m_dc.IntersectClipRect(0, 6, 20, 9);
    FillGradient(&picture.m_dc, CRect(0, 0, 20, 20), kA, kB, TRUE);
    ::SelectClipRgn(picture.m_dc.m_hDC, nullptr);
    for (int y = 0; y < 20; ++y) {
        const COLORREF expected = y >= 6 && y < 9 ? BlendColor(kA, kB, 1.0f - y / 20.0f) : kWhite;
        EXPECT_EQ(picture.Pixel(10, y), expected) << y;
    }
}

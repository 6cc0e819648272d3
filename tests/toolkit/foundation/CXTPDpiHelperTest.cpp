/*
 * Checks the conversion between 96 dpi values and device pixels, per axis and for integer, float,
 * point, size and rectangle forms. The tests set the dpi through RefreshDpi before converting,
 * apart from the last two, which take it from the screen or a given DC. Signed integer scaling
 * rounds like MulDiv, whereas unscaling and the unsigned form truncate, so a round trip need not
 * be exact.
 */
#include <gtest/gtest.h>

#include "toolkit/foundation/CXTPDpiHelper.h"

namespace {

struct ScaleCase
{
    int nDpi;
    // Scaling starts when the dpi is above this value, but the factor stays dpi / 96: at 144 dpi
    // with threshold 120, 2 becomes 3, not the 2 that 144 / 120 would give.
    int nThreshold;
    int nValue;
    int nScaled;
};

// Halves round away from zero: at 120 dpi, 2 gives 2.5 and so 3, and -2 gives -3. Below 96 dpi
// nothing shrinks.
const ScaleCase kScaleCases[] = {
    {72, 96, 10, 10}, {72, 96, -300, -300}, {96, 96, 1, 1},      {96, 96, 300, 300},  {120, 96, 1, 1},
    {120, 96, 2, 3},  {120, 96, -2, -3},    {120, 96, 300, 375}, {120, 96, 256, 320}, {120, 96, -257, -321},
    {144, 96, 1, 2},  {144, 96, 257, 386},  {144, 96, -1, -2},   {120, 120, 2, 2},    {120, 120, 300, 300},
    {144, 120, 2, 3}, {144, 120, 100, 150}, {144, 120, -5, -8},
};

struct UnscaleCase
{
    int nDpi;
    int nValue;
    int nUnscaled;
};

// Truncates toward zero: 100 at 144 dpi is 66.67 and gives 66, and 1 gives 0.
const UnscaleCase kUnscaleCases[] = {
    {72, 100, 100}, {96, 100, 100}, {120, 100, 80}, {144, 100, 66}, {144, -100, -66}, {144, 1, 0},
};

} // namespace

TEST(CXTPDpiHelperTest, ScaleTable)
{
    for (const ScaleCase& c : kScaleCases) {
        CXTPDpiHelper helper;
        helper.RefreshDpi(c.nDpi, c.nDpi, TRUE);
        EXPECT_EQ(helper.ScaleX(c.nValue, c.nThreshold), c.nScaled) << c.nDpi << " dpi, " << c.nValue;
        EXPECT_EQ(helper.ScaleY(c.nValue, c.nThreshold), c.nScaled) << c.nDpi << " dpi, " << c.nValue;
    }
}

TEST(CXTPDpiHelperTest, TableMatchesMulDivOverItsWholeRange)
{
    CXTPDpiHelper helper;
    // Unequal dpi values make a mix-up of the axes show.
    helper.RefreshDpi(168, 120, TRUE);
    for (int i = -300; i <= 300; ++i) {
        ASSERT_EQ(helper.ScaleX(i), ::MulDiv(i, 168, 96)) << i;
        ASSERT_EQ(helper.ScaleY(i), ::MulDiv(i, 120, 96)) << i;
    }
}

TEST(CXTPDpiHelperTest, UnscaleTable)
{
    for (const UnscaleCase& c : kUnscaleCases) {
        CXTPDpiHelper helper;
        helper.RefreshDpi(c.nDpi, c.nDpi, TRUE);
        EXPECT_EQ(helper.UnscaleX(c.nValue), c.nUnscaled) << c.nDpi << " dpi, " << c.nValue;
        EXPECT_EQ(helper.UnscaleY(c.nValue), c.nUnscaled) << c.nDpi << " dpi, " << c.nValue;
    }
}

TEST(CXTPDpiHelperTest, DifferentAxesScaleRectanglesPerAxis)
{
    CXTPDpiHelper helper;
    helper.RefreshDpi(144, 120, TRUE);
    CRect rect(10, 10, 20, 20);
    // Vertically 10 * 120 / 96 = 12.5 rounds to 13; unscaling 13 gives 10.4, cut back to 10.
    EXPECT_EQ(helper.ScaleRect(rect), CRect(15, 13, 30, 25));
    helper.ScaleRect(&rect);
    EXPECT_EQ(rect, CRect(15, 13, 30, 25));
    EXPECT_EQ(helper.UnscaleRect(CRect(15, 13, 30, 25)), CRect(10, 10, 20, 20));
    EXPECT_EQ(helper.ScaleSize(CSize(4, 4)), CSize(6, 5));
    EXPECT_EQ(helper.ScaleSize(CPoint(-4, 8)), CPoint(-6, 10));
    EXPECT_EQ(helper.ScaleY(100u), 125u);
    EXPECT_FLOAT_EQ(helper.ScaleXFloat(1.5f), 2.25f);
    EXPECT_DOUBLE_EQ(helper.ScaleYFloat(1.5), 1.875);
    EXPECT_FALSE(helper.IsDefaultDpiX());
    EXPECT_FALSE(helper.IsDefaultDpi());
}

TEST(CXTPDpiHelperTest, FloatAndUnsignedFormsKeepTheValueAtOrBelowTheThreshold)
{
    CXTPDpiHelper helper;
    helper.RefreshDpi(120, 120, TRUE);
    EXPECT_FLOAT_EQ(helper.ScaleXFloat(1.5f, 120), 1.5f);
    EXPECT_DOUBLE_EQ(helper.ScaleYFloat(2.5, 120), 2.5);
    EXPECT_EQ(helper.ScaleY(7u, 120), 7u);
    EXPECT_EQ(helper.ScaleY(7u), 8u); // truncated, unlike MulDiv
}

TEST(CXTPDpiHelperTest, ProcessHelperReadsTheScreenOnce)
{
    CXTPDpiHelper* pHelper = DAVGetDpiHelper();
    EXPECT_EQ(pHelper, DAVGetDpiHelper());
    HDC hdc = ::GetDC(nullptr);
    int nScreenDpi = ::GetDeviceCaps(hdc, LOGPIXELSX);
    ::ReleaseDC(nullptr, hdc);
    EXPECT_EQ(pHelper->GetDpiX(), nScreenDpi);
    // A dpi below 96 counts as default too, as nothing is scaled there.
    EXPECT_EQ(pHelper->IsDefaultDpi(), nScreenDpi <= 96);
}

TEST(CXTPDpiHelperTest, HelperOnAGivenDCUsesItsResolution)
{
    HDC hdc = ::CreateCompatibleDC(nullptr);
    {
        CXTPDpiHelper helper(hdc);
        EXPECT_EQ(helper.GetDpiY(), ::GetDeviceCaps(hdc, LOGPIXELSY));
    }
    // The helper did not release a DC it was given.
    EXPECT_NE(::GetDeviceCaps(hdc, LOGPIXELSX), 0);
    ::DeleteDC(hdc);
}

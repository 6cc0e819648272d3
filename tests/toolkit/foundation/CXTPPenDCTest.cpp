/*
 * Checks a pen helper that selects its pen into a device context while it lives and puts the
 * former pen back at its end. The inner blocks end its life before the final checks.
 */
#include <gtest/gtest.h>

#include "tests/support/MemoryPicture.h"
#include "toolkit/foundation/CXTPPenDC.h"

TEST(CXTPPenDCTest, ColorKeepsStyleAndWidthAndTheEndRestoresThePen)
{
    MemoryPicture pic(20, 20);
    HGDIOBJ hBefore = ::GetCurrentObject(pic.m_dc, OBJ_PEN);
    {
        CXTPPenDC pen(pic.m_dc, PS_DOT, 3, RGB(255, 0, 0));
        pen.Color(RGB(0, 0, 255));
        LOGPEN lp = {};
        ::GetObjectW(::GetCurrentObject(pic.m_dc, OBJ_PEN), sizeof(lp), &lp);
        EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DOT));
        EXPECT_EQ(lp.lopnWidth.x, 3);
        EXPECT_EQ(lp.lopnColor, RGB(0, 0, 255));
        EXPECT_EQ(pen.GetColor(), RGB(0, 0, 255));
    }
    EXPECT_EQ(::GetCurrentObject(pic.m_dc, OBJ_PEN), hBefore);
}

TEST(CXTPPenDCTest, SolidOnePixelPenDraws)
{
    MemoryPicture pic(20, 20);
    {
        CXTPPenDC pen(pic.m_dc, RGB(0, 128, 0));
        pic.m_dc.MoveTo(0, 5);
        pic.m_dc.LineTo(20, 5);
    }
    EXPECT_EQ(pic.m_dc.GetPixel(10, 5), RGB(0, 128, 0));
    // The row below the line is still white, so the pen is one pixel wide.
    EXPECT_EQ(pic.m_dc.GetPixel(10, 6), RGB(255, 255, 255));
}

/*
 * Checks that the brush is selected only for the lifetime of CXTPBrushDC: PATCOPY fills with the
 * selected brush, and the scope end brings back the earlier one.
 */
#include <gtest/gtest.h>

#include "tests/support/MemoryPicture.h"
#include "toolkit/foundation/CXTPBrushDC.h"

TEST(CXTPBrushDCTest, FillsWithItsColourAndRestoresTheBrush)
{
    MemoryPicture pic(20, 20);
    HGDIOBJ hBefore = ::GetCurrentObject(pic.m_dc, OBJ_BRUSH);
    {
        CXTPBrushDC brush(pic.m_dc, RGB(10, 20, 30));
        pic.m_dc.PatBlt(0, 0, 20, 20, PATCOPY);
    }
    EXPECT_EQ(pic.m_dc.GetPixel(10, 10), RGB(10, 20, 30));
    EXPECT_EQ(::GetCurrentObject(pic.m_dc, OBJ_BRUSH), hBefore);
}

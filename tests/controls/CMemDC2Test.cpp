/*
 * Checks a drawing context that collects its drawing in a bitmap and copies it to the target when
 * it goes out of scope. The inner blocks therefore matter: the target is compared before and after
 * their closing brace. For a printing target there is no buffer, and drawing goes straight
 * through.
 */
#include <gtest/gtest.h>

#include "controls/CMemDC2.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

const COLORREF kRed = RGB(200, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

} // namespace

TEST(CMemDC2Test, ClipBoxOfAPartialRepaintIsAllThatReachesTheTarget)
{
    TestPicture target(40, 40);
    target.m_dc.IntersectClipRect(10, 10, 30, 30);
    {
        CMemDC2 mem(&target.m_dc);
        EXPECT_TRUE(mem.IsBuffering());
        EXPECT_EQ(mem.GetBufferedRect(), CRect(10, 10, 30, 30));
        BITMAP bm = {};
        ::GetObjectW(::GetCurrentObject(mem.m_hDC, OBJ_BITMAP), sizeof(bm), &bm);
        // The buffer is as large as the clip box, 30 - 10 = 20 pixels each way, and not as large
        // as the target.
        EXPECT_EQ(bm.bmWidth, 20);
        EXPECT_EQ(bm.bmHeight, 20);
        mem.FillSolidRect(0, 0, 40, 40, kRed);
        EXPECT_EQ(target.Pixel(20, 20), kWhite); // nothing before the end
    }
    ::SelectClipRgn(target.m_dc.m_hDC, nullptr);
    EXPECT_EQ(target.Pixel(10, 10), kRed);
    EXPECT_EQ(target.Pixel(29, 29), kRed);
    // Right and bottom edges are exclusive: 29 is the last column painted, while 9 and 30 keep
    // their white.
    EXPECT_EQ(target.Pixel(9, 20), kWhite);
    EXPECT_EQ(target.Pixel(30, 20), kWhite);
}

TEST(CMemDC2Test, GivenRectangleKeepsTheTargetsLogicalCoordinates)
{
    TestPicture target(40, 40);
    const CRect rect(5, 6, 15, 16);
    {
        CMemDC2 mem(&target.m_dc, &rect);
        mem.FillSolidRect(&rect, kWhite);
        // The two opposite corners inside the rectangle; a copy shifted by one pixel would lose
        // one of them.
        mem.SetPixelV(5, 6, kRed);
        mem.SetPixelV(14, 15, kRed);
    }
    EXPECT_EQ(target.Pixel(5, 6), kRed);
    EXPECT_EQ(target.Pixel(14, 15), kRed);
    EXPECT_EQ(target.Pixel(6, 7), kWhite);
}

TEST(CMemDC2Test, PrintingTargetIsDrawnDirectlyAndSurvives)
{
    TestPicture target(20, 20);
    // Set by hand, so a memory context passes for a printer.
    target.m_dc.m_bPrinting = TRUE;
    const HDC hTarget = target.m_dc.m_hDC;
    {
        CMemDC2 mem(&target.m_dc);
        EXPECT_FALSE(mem.IsBuffering());
        EXPECT_TRUE(mem.IsPrinting());
        EXPECT_EQ(mem.m_hDC, hTarget);
        mem.FillSolidRect(0, 0, 5, 5, kRed);
        EXPECT_EQ(target.Pixel(2, 2), kRed); // straight to the target
    }
    // The handle belongs to the target and must outlive the wrapper; GetObjectType gives 0 for a
    // deleted one.
    EXPECT_EQ(::GetObjectType(hTarget), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_EQ(target.Pixel(2, 2), kRed);
    target.m_dc.m_bPrinting = FALSE;
}

/*
 * Tests the off-screen buffer that collects drawing and copies it to its target when it is
 * destroyed. The inner scopes matter: their end triggers the copy that the pixel checks afterwards
 * look at.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CPaintDC.h"
#include "platform/classlib/CWnd.h"
#include "tests/support/MemoryPicture.h"
#include "toolkit/foundation/CXTPBufferDC.h"

TEST(CXTPBufferDCTest, DrawsInTargetCoordinatesAndCopiesOnlyItsRectangle)
{
    MemoryPicture target(40, 40);
    {
        CXTPBufferDC buffer(target.m_dc.GetSafeHdc(), CRect(10, 10, 30, 30));
        ASSERT_NE(buffer.GetSafeHdc(), nullptr);
        BITMAP bm = {};
        ::GetObjectW(::GetCurrentObject(buffer.GetSafeHdc(), OBJ_BITMAP), sizeof(bm), &bm);
        // The bitmap reaches from the target's origin to the right and bottom edges of the
        // rectangle, 30 by 30 here, so drawing needs no shift.
        EXPECT_EQ(bm.bmWidth, 30);
        EXPECT_EQ(bm.bmHeight, 30);
        buffer.FillSolidRect(0, 0, 40, 40, RGB(200, 0, 0));
        // Nothing reaches the target before the buffer ends.
        EXPECT_EQ(target.m_dc.GetPixel(20, 20), RGB(255, 255, 255));
    }
    // Right and bottom are exclusive: pixel 29 is copied and pixel 30 keeps its white.
    EXPECT_EQ(target.m_dc.GetPixel(10, 10), RGB(200, 0, 0));
    EXPECT_EQ(target.m_dc.GetPixel(29, 29), RGB(200, 0, 0));
    EXPECT_EQ(target.m_dc.GetPixel(9, 20), RGB(255, 255, 255));
    EXPECT_EQ(target.m_dc.GetPixel(30, 20), RGB(255, 255, 255));
    EXPECT_EQ(target.m_dc.GetPixel(5, 5), RGB(255, 255, 255));
}

TEST(CXTPBufferDCTest, EmptyUpdateRectangleStillGetsAOneByOneBitmap)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    ::ValidateRect(wnd.GetSafeHwnd(), nullptr);
    {
        CPaintDC paintDC(&wnd);
        CRect rcPaint(paintDC.m_ps.rcPaint);
        // The window was validated just before, so BeginPaint finds nothing to update.
        ASSERT_TRUE(rcPaint.IsRectEmpty());
        // Declared after paintDC and therefore destroyed first, while the paint context is still
        // open for the copy.
        CXTPBufferDC buffer(paintDC);
        ASSERT_NE(buffer.GetSafeHdc(), nullptr);
        BITMAP bm = {};
        ::GetObjectW(::GetCurrentObject(buffer.GetSafeHdc(), OBJ_BITMAP), sizeof(bm), &bm);
        EXPECT_EQ(bm.bmWidth, 1);
        EXPECT_EQ(bm.bmHeight, 1);
    }
    wnd.DestroyWindow();
}

TEST(CXTPBufferDCTest, NullTargetCopiesNothingAndCleansUp)
{
    // The destructor runs at the end of the test and has to cope with the missing target.
    CXTPBufferDC buffer(nullptr, CRect(0, 0, 4, 4));
    EXPECT_NE(buffer.GetSafeHdc(), nullptr); // a screen-compatible buffer
}

/*
 * Checks that a compatible DC draws into the bitmap selected into it and releases that bitmap when
 * it is destroyed.
 */
#include <gtest/gtest.h>

#include "tests/support/MemoryPicture.h"
#include "toolkit/foundation/CXTPCompatibleDC.h"

TEST(CXTPCompatibleDCTest, DrawsIntoTheBitmapAndLetsItGo)
{
    CClientDC screen(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 8, 8);
    {
        CXTPCompatibleDC dc(&screen, &bitmap);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_BITMAP), bitmap.GetSafeHandle());
        dc.FillSolidRect(0, 0, 8, 8, RGB(0, 0, 255));
    }
    // A bitmap can be selected into one DC at a time, so this second DC can read the pixels only
    // if the first has let go.
    CXTPCompatibleDC check(nullptr, static_cast<HBITMAP>(bitmap.GetSafeHandle()));
    EXPECT_EQ(check.GetPixel(3, 3), RGB(0, 0, 255));
}

TEST(CXTPCompatibleDCTest, NoBitmapSelectsNothing)
{
    CXTPCompatibleDC dc(nullptr, static_cast<CBitmap*>(nullptr));
    ASSERT_NE(dc.GetSafeHdc(), nullptr);
    BITMAP bm = {};
    ::GetObjectW(::GetCurrentObject(dc, OBJ_BITMAP), sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 1); // the DC's own 1x1 stock bitmap
}

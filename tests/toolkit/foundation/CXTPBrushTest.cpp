/*
 * Tests brushes that share GDI handles through a common cache. Equal brushes get the same handle,
 * which lives until its last user lets go. Counts are compared with a reading taken at the start,
 * as the cache may already hold entries.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/classlib/CBitmap.h"
#include "toolkit/foundation/CXTPBrush.h"
#include "toolkit/foundation/CXTPBrushCache.h"

TEST(CXTPBrushTest, IdenticalBrushesShareOneObject)
{
    const INT_PTR nBefore = DAVGetBrushCache()->GetCount();
    CXTPBrush red, red2, blue;
    ASSERT_TRUE(red.CreateSolidBrush(RGB(255, 0, 0)));
    ASSERT_TRUE(red2.CreateSolidBrush(RGB(255, 0, 0)));
    ASSERT_TRUE(blue.CreateSolidBrush(RGB(0, 0, 255)));
    EXPECT_EQ(red.GetSafeHandle(), red2.GetSafeHandle());
    EXPECT_NE(red.GetSafeHandle(), blue.GetSafeHandle());
    // Three brushes but two different colours, hence two new entries.
    EXPECT_EQ(nBefore + 2, DAVGetBrushCache()->GetCount());

    LOGBRUSH lb = {};
    ASSERT_EQ(int(sizeof(lb)), ::GetObjectW(red.GetSafeHandle(), sizeof(lb), &lb));
    EXPECT_EQ(UINT(BS_SOLID), lb.lbStyle);
    EXPECT_EQ(RGB(255, 0, 0), lb.lbColor);

    HGDIOBJ hRed = red.GetSafeHandle();
    EXPECT_TRUE(red.DeleteObject());
    // red2 still uses the handle, so deleting red must not destroy it; only after the second
    // delete does GDI no longer know it.
    EXPECT_NE(0u, ::GetObjectType(hRed));
    EXPECT_TRUE(red2.DeleteObject());
    EXPECT_EQ(0u, ::GetObjectType(hRed));
    // The blue brush is the one entry left.
    EXPECT_EQ(nBefore + 1, DAVGetBrushCache()->GetCount());
}

TEST(CXTPBrushTest, PatternBrushesNeedABitmap)
{
    CXTPBrush brush;
    EXPECT_FALSE(brush.CreatePatternBrush(nullptr));
    // A bitmap object without a handle is refused just like a null pointer.
    CBitmap empty;
    EXPECT_FALSE(brush.CreatePatternBrush(&empty));

    // CreateBitmap wants each row padded to 16 bits, so a row of 8 one-bit pixels takes one WORD.
    const WORD bits[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    CBitmap pattern;
    ASSERT_TRUE(pattern.Attach(::CreateBitmap(8, 8, 1, 1, bits)));
    CXTPBrush first, second;
    ASSERT_TRUE(first.CreatePatternBrush(&pattern));
    ASSERT_TRUE(second.CreatePatternBrush(&pattern));
    EXPECT_EQ(first.GetSafeHandle(), second.GetSafeHandle());
    EXPECT_NE(nullptr, first.GetSafeHandle());
}

TEST(CXTPBrushTest, ThreadsShareTheCacheSafely)
{
    const INT_PTR nBefore = DAVGetBrushCache()->GetCount();
    auto work = [] {
        for (int i = 0; i < 300; ++i) {
            CXTPBrush brush;
            // Three threads use the same three colours, so they keep sharing, adding and removing
            // the same entries.
            brush.CreateSolidBrush(RGB(1, 2, i % 3));
        }
    };
    std::thread a(work), b(work);
    work();
    a.join();
    b.join();
    EXPECT_EQ(nBefore, DAVGetBrushCache()->GetCount());
}

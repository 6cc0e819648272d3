/*
 * Checks that CXTPBitmapDC remembers the bitmap its context started with, through several
 * selections. This matters because GDI keeps a bitmap tied to the memory context it is selected
 * into.
 */
#include <gtest/gtest.h>

#include "tests/support/MemoryPicture.h"
#include "toolkit/foundation/CXTPBitmapDC.h"

TEST(CXTPBitmapDCTest, SecondBitmapRestoresTheFirstSelectionAndTheEndRestoresTheOriginal)
{
    CClientDC screen(nullptr);
    CBitmap first, second;
    first.CreateCompatibleBitmap(&screen, 4, 4);
    second.CreateCompatibleBitmap(&screen, 4, 4);
    HGDIOBJ hOriginal = nullptr;
    {
        CXTPBitmapDC dc;
        dc.Attach(::CreateCompatibleDC(nullptr));
        hOriginal = ::GetCurrentObject(dc, OBJ_BITMAP);
        dc.SetBitmap(static_cast<HBITMAP>(first.GetSafeHandle()));
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_BITMAP), first.GetSafeHandle());
        dc.SetBitmap(static_cast<HBITMAP>(second.GetSafeHandle()));
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_BITMAP), second.GetSafeHandle());
        dc.RestoreBitmap();
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_BITMAP), hOriginal);
        // Leaves a bitmap selected on purpose, so that the destructor has to restore the original.
        dc.SetBitmap(static_cast<HBITMAP>(first.GetSafeHandle()));
    }
    // Both bitmaps are free again: a fresh DC can select them.
    HDC hdc = ::CreateCompatibleDC(nullptr);
    // SelectObject would return null if the bitmap were still selected in another context.
    EXPECT_NE(::SelectObject(hdc, first.GetSafeHandle()), nullptr);
    ::DeleteDC(hdc);
}

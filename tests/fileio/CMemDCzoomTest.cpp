/*
 * Draws through a buffered device context that works in zoomed coordinates and copies its content
 * back to the target at normal size. The constructor scales the caller's rectangle, drawing then
 * uses the scaled rectangle, and the copy happens when the object is destroyed.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "fileio/CMemDCzoom.h"
#include "tests/support/MemoryPicture.h"

TEST(CMemDCzoom, CopiesBackAtItsScale)
{
    // A zoom of 0 is no usable scale and counts as 1.
    for (double zoom : {1.0, 2.0, 0.0}) {
        MemoryPicture target(40, 40);
        CRect rect(10, 10, 30, 30);
        {
            // At zoom 2 the constructor changes the rectangle from 10..30 to 20..60. The inner
            // block matters: the target is not read until the object is gone.
            CMemDCzoom mem(&target.m_dc, &rect, zoom);
            const double z = zoom > 0 ? zoom : 1.0;
            EXPECT_EQ(CRect(static_cast<int>(10 * z), static_cast<int>(10 * z), static_cast<int>(30 * z),
                            static_cast<int>(30 * z)),
                      rect);
            EXPECT_TRUE(mem.IsBuffering());
            mem.FillSolidRect(&rect, RGB(200, 0, 0));
            // Right half in blue, in the scaled coordinates.
            mem.FillSolidRect(rect.left + rect.Width() / 2, rect.top, rect.Width() / 2, rect.Height(), RGB(0, 0, 200));
        }
        // Both points lie outside 10..30 and must stay white. The middle is at 20, so 13 falls in
        // the red half and 27 in the blue one.
        EXPECT_EQ(RGB(255, 255, 255), target.Pixel(5, 5)) << zoom;
        EXPECT_EQ(RGB(255, 255, 255), target.Pixel(31, 31)) << zoom;
        EXPECT_EQ(RGB(200, 0, 0), target.Pixel(13, 20)) << zoom;
        EXPECT_EQ(RGB(0, 0, 200), target.Pixel(27, 20)) << zoom;
    }
}

/*
 * Checks that pixel sizes scale with the current dpi and that the border colour is taken from the
 * owning theme.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/foundation/PaintManagerTestSupport.h"
#include "toolkit/foundation/CXTPControlGalleryPaintManager.h"
#include "toolkit/foundation/CXTPProgressPaintManager.h"

TEST(CXTPControlGalleryPaintManagerTest, ScrollButtonSizesFollowTheDpi)
{
    TestTheme theme;
    theme.RefreshMetrics();
    CXTPControlGalleryPaintManager gallery(&theme);
    gallery.RefreshMetrics();
    EXPECT_EQ(19, gallery.m_cyPopupUp);
    EXPECT_EQ(16, gallery.m_cxPopup);
    EXPECT_EQ(theme.GetColor(52), gallery.m_clrBorder);
    {
        DpiScope dpi(192);
        // The sizes are cached in members, so the new dpi takes effect with RefreshMetrics: 19
        // becomes 38 and 16 becomes 32.
        gallery.RefreshMetrics();
        EXPECT_EQ(38, gallery.m_cyPopupUp);
        EXPECT_EQ(38, gallery.m_cyPopupDown);
        EXPECT_EQ(32, gallery.m_cxPopup);
        // This manager takes its size at construction, hence inside the scope.
        EXPECT_EQ(32, CXTPProgressPaintManager(&theme).m_cyProgress);
    }
    // Without an owner the border colour stays.
    CXTPControlGalleryPaintManager loose(nullptr);
    loose.RefreshMetrics();
    EXPECT_EQ(0u, loose.m_clrBorder);
}

#include <gtest/gtest.h>

#include "tests/toolkit/foundation/PaintManagerTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"

TEST(CXTPCommandBarTest, ADestroyedPaintManagerLeavesNoRecordBehind)
{
    TestTheme* pTheme = new TestTheme;
    {
        CXTPCommandBar first;
        CXTPCommandBar second;
        pTheme->InternalAddRef();
        first.SetPaintManager(pTheme);
        pTheme->InternalAddRef();
        second.SetPaintManager(pTheme);
        EXPECT_EQ(2, pTheme->GetObserverCount());
        EXPECT_EQ(3, pTheme->m_dwRef);

        // A bar that lets go is no longer told.
        second.SetPaintManager(nullptr);
        EXPECT_EQ(1, pTheme->GetObserverCount());
        EXPECT_EQ(2, pTheme->m_dwRef);

        // The manager goes while the first bar still holds it (as an
        // installed theme replaced by another does).
        while (pTheme->InternalRelease() != 0) {
        }
        EXPECT_EQ(nullptr, first.GetOwnPaintManager());
        EXPECT_EQ(nullptr, second.GetOwnPaintManager());
    }
}

TEST(CXTPCommandBarTest, PaintManagerAndSizesFollowTheCommandBars)
{
    CXTPCommandBar bar;
    EXPECT_EQ(CSize(16, 16), bar.GetIconSize());
    EXPECT_EQ(CSize(32, 32), bar.GetLargeIconSize(FALSE));
    bar.SetIconSize(CSize(24, 24));
    EXPECT_EQ(CSize(48, 48), bar.GetLargeIconSize(FALSE));
    EXPECT_EQ(CSize(24 + DAVGetDpiHelper()->ScaleX(6), 24 + DAVGetDpiHelper()->ScaleY(6)), bar.GetButtonSize());
    EXPECT_TRUE(bar.IsKeyboardCuesVisible());
    EXPECT_FALSE(bar.IsTextBelowIcons());

    CXTPCommandBars commandBars;
    TestTheme* pBarsTheme = new TestTheme;
    commandBars.SetPaintManager(pBarsTheme);
    bar.SetCommandBars(&commandBars);
    EXPECT_EQ(pBarsTheme, bar.GetPaintManager());
    TestTheme* pOwnTheme = new TestTheme;
    bar.SetPaintManager(pOwnTheme);
    EXPECT_EQ(pOwnTheme, bar.GetPaintManager());

    commandBars.GetCommandBarsOptions()->bShowTextBelowIcons = TRUE;
    EXPECT_TRUE(bar.IsTextBelowIcons());
    bar.SetShowTextBelowIcons(0);
    EXPECT_FALSE(bar.IsTextBelowIcons());
    commandBars.ShowKeyboardCues(FALSE);
    EXPECT_FALSE(bar.IsKeyboardCuesVisible());
    EXPECT_EQ(CSize(48, 48), bar.GetLargeIconSize(FALSE));
    commandBars.GetCommandBarsOptions()->szLargeIcons = CSize(40, 40);
    EXPECT_EQ(CSize(40, 40), bar.GetLargeIconSize(FALSE));
    EXPECT_EQ(pOwnTheme->GetAutoIconSize(TRUE), bar.GetLargeIconSize(TRUE));
    bar.SetButtonSize(CSize(30, 30));
    EXPECT_EQ(CSize(24, 24), bar.GetLargeIconSize(FALSE));
    bar.SetPaintManager(nullptr);
}

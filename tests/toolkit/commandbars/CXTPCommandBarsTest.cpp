#include <gtest/gtest.h>

#include "tests/toolkit/foundation/PaintManagerTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBars.h"

TEST(CXTPCommandBarsTest, OwnPaintManagerElseTheProcessOne)
{
    CXTPPaintManager::RegisterThemeClass(0, &TestTheme::Create);
    CXTPCommandBars commandBars;
    EXPECT_EQ(DAVGetPaintManager(), commandBars.GetPaintManager());
    EXPECT_TRUE(commandBars.GetCommandBarsOptions()->bAutoScaleDpiToolbarIcons);
    EXPECT_FALSE(commandBars.GetCommandBarsOptions()->bShowTextBelowIcons);
    TestTheme* pTheme = new TestTheme;
    commandBars.SetPaintManager(pTheme);
    EXPECT_EQ(pTheme, commandBars.GetPaintManager());
    EXPECT_NE(0, pTheme->GetRowHeight());   // refreshed when adopted
}

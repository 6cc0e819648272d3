#include <gtest/gtest.h>

#include "tests/toolkit/foundation/PaintManagerTestSupport.h"
#include "toolkit/commandbars/CXTPStatusBarPaintManager.h"
#include "toolkit/commandbars/DAVRegisterCommandBarsClasses.h"

TEST(CXTPStatusBarPaintManagerTest, SystemColoursWithoutAStyle)
{
    CXTPStatusBarPaintManager painter(nullptr);
    painter.RefreshMetrics();
    EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), COLORREF(painter.m_clrText));
    EXPECT_EQ(::GetSysColor(COLOR_GRAYTEXT), COLORREF(painter.m_clrTextGray));
    EXPECT_EQ(::GetSysColor(COLOR_3DFACE), COLORREF(painter.m_clrBackground));
    EXPECT_EQ(::GetSysColor(COLOR_3DHIGHLIGHT), COLORREF(painter.m_clrGripperLite));
    EXPECT_EQ(::GetSysColor(COLOR_3DSHADOW), COLORREF(painter.m_clrGripperDark));
}

TEST(CXTPStatusBarPaintManagerTest, EveryPaintManagerMakesOne)
{
    DAVRegisterCommandBarsClasses();
    TestTheme theme;
    CXTPStatusBarPaintManager* pPainter = theme.GetStatusBarPainter();
    ASSERT_NE(nullptr, pPainter);
    EXPECT_EQ(&theme, pPainter->GetPaintManager());
    // Themed status bars take the text colour of the "STATUS" style.
    theme.m_bThemedStatusBar = TRUE;
    theme.RefreshMetrics();
    CXTPWinThemeWrapper* pWrapper = theme.GetThemeWrapper();
    COLORREF clrText = 0;
    if (pWrapper->IsAppThemeReady() && SUCCEEDED(pWrapper->GetThemeColor(1, 0, 3803, &clrText)))
        EXPECT_EQ(clrText, pPainter->m_clrText.GetStandardColor());
    else
        EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), pPainter->m_clrText.GetStandardColor());
}

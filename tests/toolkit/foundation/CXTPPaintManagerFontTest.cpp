#include <gtest/gtest.h>

#include "toolkit/foundation/CXTPPaintManagerFont.h"

TEST(CXTPPaintManagerFontTest, StandardFontsFollowCustomFontsStay)
{
    LOGFONT lf = {};
    lf.lfHeight = -12;
    wcscpy(lf.lfFaceName, L"DejaVu Sans");
    CXTPPaintManagerFont font;
    EXPECT_TRUE(font.SetStandardFont(nullptr));
    EXPECT_EQ(nullptr, font.GetSafeHandle());
    EXPECT_TRUE(font.SetStandardFont(&lf));
    ASSERT_NE(nullptr, font.GetSafeHandle());

    lf.lfHeight = -20;
    EXPECT_TRUE(font.SetStandardFont(&lf));
    LOGFONT lfRead = {};
    font.GetLogFont(&lfRead);
    EXPECT_EQ(-20, lfRead.lfHeight);

    // Once the program set its own font, the system's is not taken.
    font.m_bStandardFont = FALSE;
    lf.lfHeight = -30;
    EXPECT_TRUE(font.SetStandardFont(&lf));
    font.GetLogFont(&lfRead);
    EXPECT_EQ(-20, lfRead.lfHeight);
    // Unless there is none any more.
    font.DeleteObject();
    EXPECT_TRUE(font.SetStandardFont(&lf));
    font.GetLogFont(&lfRead);
    EXPECT_EQ(-30, lfRead.lfHeight);
}

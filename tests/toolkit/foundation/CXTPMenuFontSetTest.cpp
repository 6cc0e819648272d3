/*
 * Checks the shared menu font set: one instance for all callers, a null font for an index outside
 * 0 to 5, and the weight, slant, escapement, quality and height of the six fonts, read back
 * through GetLogFont.
 */
#include <gtest/gtest.h>

#include "toolkit/foundation/CXTPMenuFontSet.h"

TEST(CXTPMenuFontSetTest, SixFontsFromTheMenuFont)
{
    CXTPMenuFontSet* pSet = CXTPMenuFontSet::GetInstance();
    ASSERT_EQ(pSet, CXTPMenuFontSet::GetInstance());
    EXPECT_EQ(DAVGetMenuFontSet(), pSet->GetFont(0));
    EXPECT_EQ(pSet->GetFont(6), nullptr);
    EXPECT_EQ(pSet->GetFont(-1), nullptr);

    LOGFONT lf[CXTPMenuFontSet::xtpMenuFontCount] = {};
    for (int i = 0; i < CXTPMenuFontSet::xtpMenuFontCount; i++)
        ASSERT_NE(pSet->GetFont(i)->GetLogFont(&lf[i]), 0) << i;
    struct Case
    {
        int nWeight;
        BYTE bItalic;
        LONG nEscapement;
    };
    // Row 0 takes its expected weight from the font itself, as the menu font's weight is not fixed
    // here; only its italic flag and escapement are really tested.
    const Case cases[] = {{lf[0].lfWeight, FALSE, 0}, {700, FALSE, 0},  {400, TRUE, 0}, {700, TRUE, 0},
                          {700, FALSE, 900},          {700, FALSE, 900}};
    for (int i = 0; i < CXTPMenuFontSet::xtpMenuFontCount; i++) {
        EXPECT_EQ(lf[i].lfWeight, cases[i].nWeight) << i;
        EXPECT_EQ(lf[i].lfItalic, cases[i].bItalic) << i;
        EXPECT_EQ(lf[i].lfEscapement, cases[i].nEscapement) << i;
        EXPECT_EQ(lf[i].lfQuality, CLEARTYPE_QUALITY) << i;
        EXPECT_EQ(lf[i].lfHeight, lf[0].lfHeight) << i;
    }
    // Fonts 4 and 5 share one font through the cache.
    EXPECT_EQ(pSet->GetFont(4)->GetSafeHandle(), pSet->GetFont(5)->GetSafeHandle());
}

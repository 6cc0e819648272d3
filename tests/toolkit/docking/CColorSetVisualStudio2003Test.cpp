/*
 * Checks which system colours colour set 2 takes, and how it frames a navigate button. The header
 * and text colours depend on the appearance, so the appearance is set before the colour set is
 * chosen.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/ColorSetTestSupport.h"
#include "tests/toolkit/docking/TabPaintFixture.h"
#include "toolkit/docking/CColorSetVisualStudio2003.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"

TEST(CColorSetVisualStudio2003Test, RefreshByAppearance)
{
    struct Case
    {
        int nAppearance;
        COLORREF clrHeader;
        COLORREF clrText;
    };
    // Appearances 0 and 5 share a header colour but differ in text; 4 and 7 use the button face
    // and button text.
    const Case cases[] = {
        {0, Entry(48), Entry(COLOR_BTNTEXT)},
        {5, Entry(48), Entry(49)},
        {4, Entry(COLOR_BTNFACE), Entry(COLOR_BTNTEXT)},
        {7, Entry(COLOR_BTNFACE), Entry(COLOR_BTNTEXT)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nAppearance);
        CXTPTabPaintManager pm;
        pm.SetAppearance(k.nAppearance);
        pm.SetColor(2);
        ExpectColors(*pm.GetColorSet(),
                     {{"Text", &Set::m_clrText, k.clrText},
                      {"TextSelectedHighlighted", &Set::m_clrTextSelectedHighlighted, k.clrText},
                      {"ButtonSelectedHighlighted", &Set::m_clrButtonSelectedHighlighted, Entry(48)}},
                     {{"HeaderFace", &Set::m_clrHeaderFace, k.clrHeader, k.clrHeader},
                      {"AutoHideFace", &Set::m_clrAutoHideFace, k.clrHeader, k.clrHeader}});
    }
}

TEST(CColorSetVisualStudio2003Test, NavigateButtonFramedInTextAndFace)
{
    PaintStrip strip(40, 40);
    strip.GetPaintManager()->SetColor(2);
    ASSERT_TRUE(strip.PaintCloseButton(CRect(10, 10, 24, 24)));
    EXPECT_EQ(Entry(COLOR_BTNFACE), strip.At(10, 10));
    // The rectangle's right and bottom are exclusive, so (23, 23) is the last pixel inside (10,
    // 10, 24, 24).
    EXPECT_EQ(Entry(COLOR_BTNTEXT), strip.At(23, 23));
}

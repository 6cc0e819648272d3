/*
 * Checks the two colour sets chosen by the values 32 and 128 when no style resource supplies
 * colours. Both must then give the same fixed blue palette, and their navigate buttons must be
 * drawn with the ordinary raised edge. No system theme is forced, so the fixed values have to hold
 * under whatever theme the machine runs.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/ColorSetTestSupport.h"
#include "tests/toolkit/docking/TabPaintFixture.h"
#include "toolkit/docking/CXTPTabColorSetOffice2007Access.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"

// Without a style resource both sets take the built-in Office blue.
TEST(CXTPTabColorSetOffice2007Test, BuiltInValuesWithoutAStyle)
{
    // The same expectations run for both values, so a change to the built-in colours of one set
    // has to be made for the other too.
    for (int nBit : {32, 128}) {
        SCOPED_TRACE(nBit);
        CXTPTabPaintManager pm;
        pm.SetColor(nBit);
        ExpectColors(*pm.GetColorSet(),
                     {{"FrameBorder", &Set::m_clrFrameBorder, RGB(59, 97, 156)},
                      {"SlantTabOutline", &Set::m_clrSlantTabOutline, RGB(0, 53, 154)},
                      {"RaisedEdgeShadow", &Set::m_clrRaisedEdgeShadow, RGB(117, 166, 241)},
                      {"SlantTabInnerLight", &Set::m_clrSlantTabInnerLight, RGB(255, 255, 255)},
                      {"Button", &Set::m_clrButton, RGB(162, 192, 246)},
                      {"ButtonSelected", &Set::m_clrButtonSelected, RGB(255, 194, 115)},
                      {"ButtonHighlighted", &Set::m_clrButtonHighlighted, RGB(255, 240, 201)},
                      {"ButtonPressed", &Set::m_clrButtonPressed, Entry(33)},
                      {"Text", &Set::m_clrText, RGB(21, 66, 139)},
                      {"TextSelected", &Set::m_clrTextSelected, RGB(21, 66, 139)}},
                     {{"HeaderFace", &Set::m_clrHeaderFace, RGB(196, 218, 250), RGB(252, 253, 254)},
                      {"AutoHideFace", &Set::m_clrAutoHideFace, RGB(158, 190, 245), RGB(196, 218, 250)},
                      {"StateTabFace", &Set::m_clrStateTabFace, RGB(255, 192, 111), RGB(255, 192, 111)},
                      {"StateTabEdge", &Set::m_clrStateTabEdge, RGB(0, 0, 128), RGB(0, 0, 128)}});
        // The cast to CXTPTabColorSetOffice2007 has to work for both values, as the navigate
        // button text is a member of that class and not of the common colour set.
        auto* c = dynamic_cast<CXTPTabColorSetOffice2007*>(pm.GetColorSet());
        EXPECT_TRUE(c->m_bThemePaletteApplied);
        EXPECT_EQ(RGB(21, 66, 139), COLORREF(c->m_clrNavigateButtonText));
    }
}

TEST(CXTPTabColorSetOffice2007Test, NavigateButtonsDrawTheDefaultWayWithoutAStyle)
{
    PaintStrip strip(40, 40);
    strip.GetPaintManager()->SetColor(32);
    ASSERT_TRUE(strip.PaintCloseButton(CRect(10, 10, 24, 24)));
    EXPECT_EQ(Entry(COLOR_BTNHIGHLIGHT), strip.At(10, 10));
    // The rectangle's right and bottom edges are exclusive, so 23 is its last pixel. Highlight at
    // the upper left and shadow at the lower right make the button look raised.
    EXPECT_EQ(Entry(COLOR_BTNSHADOW), strip.At(23, 23));
}

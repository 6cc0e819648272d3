/*
 * Checks the fixed dark blue palette that paint manager colour 256 writes, the patterned header
 * background and the hot navigate button. Some tab colours and the gradient flag depend on whether
 * the system is Vista or later, so the expectations ask for the version at run time. The painting
 * test works through a small strip and reads back single pixels.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/ColorSetTestSupport.h"
#include "tests/toolkit/docking/TabPaintFixture.h"
#include "toolkit/docking/CXTPTabColorSetVisualStudio2010.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"
#include "toolkit/foundation/CXTPSystemVersion.h"

TEST(CXTPTabColorSetVisualStudio2010Test, RefreshWritesTheDarkBluePalette)
{
    CXTPTabPaintManager pm;
    pm.SetColor(256);
    auto* c = dynamic_cast<CXTPTabColorSetVisualStudio2010*>(pm.GetColorSet());
    ASSERT_NE(nullptr, c);
    // One flag picks between two expected values for the button, selected and highlighted colours,
    // so the test passes on both sides of the version limit.
    const BOOL bVista = DAVGetSystemVersion()->IsWinVistaOrGreater();
    ExpectColors(*c,
                 {{"Text", &Set::m_clrText, RGB(255, 255, 255)},
                  {"TextSelected", &Set::m_clrTextSelected, RGB(0, 0, 0)},
                  {"TextDisabled", &Set::m_clrTextDisabled, RGB(206, 212, 221)},
                  {"Button", &Set::m_clrButton, bVista ? RGB(74, 93, 128) : RGB(57, 81, 115)},
                  {"ButtonSelected", &Set::m_clrButtonSelected, bVista ? RGB(255, 232, 166) : RGB(255, 243, 206)},
                  {"ButtonHighlighted", &Set::m_clrButtonHighlighted, bVista ? RGB(95, 107, 117) : RGB(74, 93, 115)},
                  {"FrameBorder", &Set::m_clrFrameBorder, RGB(47, 65, 95)},
                  {"HotTabBorder", &Set::m_clrHotTabBorder, RGB(155, 167, 183)}},
                 {{"HeaderFace", &Set::m_clrHeaderFace, RGB(45, 63, 92), RGB(45, 63, 92)}});
    EXPECT_EQ(bVista, c->m_bGradientTabs);
    EXPECT_TRUE(c->m_bHasHeaderPattern);
    EXPECT_EQ(RGB(229, 195, 101), COLORREF(c->m_clrNavigateButtonBorder));
    // The border has to be a custom value, so that it stays fixed and does not follow a system
    // colour.
    EXPECT_TRUE(c->m_clrNavigateButtonBorder.IsCustomValue());

    // The flat form keeps the selected tab white.
    CXTPTabColorSetVisualStudio2010* pFlat = new CXTPTabColorSetVisualStudio2010(TRUE);
    // The manager takes over the new set, which is why no delete follows. From here on only pFlat
    // is read, since it has taken the place of c.
    pm.SetColorSet(pFlat);
    // The form selected by colour 256 has a yellowish selected tab instead, RGB(255, 232, 166) or
    // RGB(255, 243, 206) depending on the system.
    EXPECT_EQ(RGB(255, 255, 255), COLORREF(pFlat->m_clrButtonSelected));
}

TEST(CXTPTabColorSetVisualStudio2010Test, HeaderPatternAndNavigateButton)
{
    PaintStrip strip(40, 40);
    strip.GetPaintManager()->SetColor(256);
    auto* c = dynamic_cast<CXTPTabColorSetVisualStudio2010*>(strip.Colors());
    ASSERT_TRUE(c->HasHeaderBrush());
    c->PaintStripBackground(strip.DC(), &strip, CRect(0, 0, 8, 8));
    // Each 4x4 cell holds one dark, one light and fourteen middle pixels.
    int nDark = 0, nLight = 0, nMid = 0;
    for (int y = 0; y < 4; y++) {
        for (int x = 0; x < 4; x++) {
            const COLORREF clr = strip.At(x, y);
            // The comparison yields 0 or 1, so adding it counts the matching pixels.
            nDark += clr == RGB(41, 57, 86);
            nLight += clr == RGB(53, 73, 106);
            nMid += clr == RGB(45, 63, 92);
        }
    }
    EXPECT_EQ(2, nDark);
    EXPECT_EQ(2, nLight);
    // The three counts, 2 + 2 + 12, add up to the 16 pixels looked at, so no fourth colour appears
    // in the cell.
    EXPECT_EQ(12, nMid);
    // Four pixels further along both axes the colour is the same, as a pattern repeating every 4
    // pixels requires. The 8 by 8 area was painted to have room for this second cell.
    EXPECT_EQ(strip.At(1, 1), strip.At(5, 5));

    CXTPTabManagerNavigateButton* pButton =
        strip.FindNavigateButton(CXTPTabManagerNavigateButton::davTabNavigateButtonClose);
    ASSERT_NE(nullptr, pButton);
    // The button has to be hot before it is painted, as the border and face colours checked below
    // belong to that state.
    strip.SetHotButton(pButton);
    c->PaintNavigateButton(strip.DC(), pButton, CRect(10, 10, 30, 30));
    EXPECT_EQ(RGB(229, 195, 101), strip.At(10, 10));
    EXPECT_EQ(RGB(255, 252, 244), strip.At(12, 12));
    strip.SetHotButton(nullptr);
}

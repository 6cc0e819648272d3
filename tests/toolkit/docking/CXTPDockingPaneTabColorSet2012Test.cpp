/*
 * Checks the colours that the 2012, 2013 and 2015 tab and panel sets hold once a paint manager has
 * taken them, and how two of them paint a strip. The first test runs a table of factories through
 * a fresh manager and compares fields; the second works on a small bitmap strip and reads pixels
 * back. A set is created with new, handed to SetColorSet and used through the pointer that call
 * returns.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/ColorSetTestSupport.h"
#include "tests/toolkit/docking/TabPaintFixture.h"
#include "toolkit/docking/CXTPDockingPanePanelColorSet2013.h"
#include "toolkit/docking/CXTPDockingPanePanelColorSet2015.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSet2013.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSet2015.h"

// Without a style INI every key takes its built-in value.
TEST(CXTPDockingPaneTabColorSet2012Test, BuiltInValuesOfTheTabAndPanelSets)
{
    struct Case
    {
        const char* name;
        // Captureless lambdas convert to this plain function pointer, so a row can name its class
        // and a new set is made for its own manager.
        CXTPTabPaintManagerColorSet* (*make)();
        COLORREF clrButton, clrSelected, clrHot, clrText, clrTextSelected, clrAutoHide;
        COLORREF clrHeader; // -1: the base refresh's face colour stays
    };
    // The 2012 and 2013 tab sets share these values; what tells them apart is the header line
    // checked in the next test. Two panel sets leave the header face to the base, while the 2015
    // one sets it.
    const Case cases[] = {
        {"tabs 2012", []() -> Set* { return new CXTPDockingPaneTabColorSet2012; }, RGB(239, 239, 242),
         RGB(246, 246, 246), RGB(254, 254, 254), RGB(68, 68, 68), RGB(0, 122, 204), RGB(239, 239, 242),
         RGB(239, 239, 242)},
        {"tabs 2013", []() -> Set* { return new CXTPDockingPaneTabColorSet2013; }, RGB(239, 239, 242),
         RGB(246, 246, 246), RGB(254, 254, 254), RGB(68, 68, 68), RGB(0, 122, 204), RGB(239, 239, 242),
         RGB(239, 239, 242)},
        {"panel 2012", []() -> Set* { return new CXTPDockingPanePanelColorSet2012; }, RGB(204, 206, 219),
         RGB(246, 246, 246), RGB(28, 151, 234), RGB(68, 68, 68), RGB(0, 122, 204), RGB(239, 239, 242), COLORREF(-1)},
        {"panel 2013", []() -> Set* { return new CXTPDockingPanePanelColorSet2013; }, RGB(212, 212, 212),
         RGB(43, 87, 154), RGB(62, 109, 181), RGB(152, 152, 152), RGB(43, 87, 154), RGB(245, 245, 245), COLORREF(-1)},
        {"panel 2015", []() -> Set* { return new CXTPDockingPanePanelColorSet2015; }, RGB(239, 239, 242),
         RGB(246, 246, 246), RGB(254, 254, 254), RGB(68, 68, 68), RGB(0, 122, 204), RGB(239, 239, 242),
         RGB(239, 239, 242)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CXTPTabPaintManager pm;
        Set* c = pm.SetColorSet(k.make());
        // The value -1 is 0xFFFFFFFF, which RGB can't produce since it leaves the top byte zero,
        // so it can mark a row without a header colour of its own.
        const COLORREF clrHeader = k.clrHeader != COLORREF(-1) ? k.clrHeader : Entry(COLOR_BTNFACE);
        ExpectColors(*c,
                     {{"Button", &Set::m_clrButton, k.clrButton},
                      {"ButtonSelected", &Set::m_clrButtonSelected, k.clrSelected},
                      {"ButtonHighlighted", &Set::m_clrButtonHighlighted, k.clrHot},
                      {"Text", &Set::m_clrText, k.clrText},
                      {"TextSelected", &Set::m_clrTextSelected, k.clrTextSelected}},
                     {{"AutoHideFace", &Set::m_clrAutoHideFace, k.clrAutoHide, k.clrAutoHide},
                      {"HeaderFace", &Set::m_clrHeaderFace, clrHeader, clrHeader}});
        // Without an item there is no face to choose, and -1 reports that.
        EXPECT_EQ(COLORREF(-1), c->GetTabFaceColor(nullptr));
    }
}

TEST(CXTPDockingPaneTabColorSet2012Test, FacesIgnoreItemColoursAndStripsAreFlat)
{
    PaintStrip strip(40, 40);
    strip.AddItems({L"One", L"Two"}, 0);
    // Item colours are switched on and item 1 gets a striking one, so a set that honoured them
    // would return RGB(11, 22, 33) below.
    strip.GetPaintManager()->m_bItemColors = TRUE;
    strip.GetItem(1)->SetColor(RGB(11, 22, 33));
    Set* c = strip.GetPaintManager()->SetColorSet(new CXTPDockingPaneTabColorSet2012);
    EXPECT_EQ(RGB(239, 239, 242), c->GetTabFaceColor(strip.GetItem(1)));
    EXPECT_EQ(RGB(246, 246, 246), c->GetTabFaceColor(strip.GetItem(0)));

    c->PaintStripBackground(strip.DC(), &strip, CRect(0, 0, 40, 10));
    // Row 1 is probed because that is where the 2013 set draws its separator; here it has the
    // plain face colour.
    EXPECT_EQ(RGB(239, 239, 242), strip.At(5, 1));

    // The 2013 header carries a separator line under its top.
    c = strip.GetPaintManager()->SetColorSet(new CXTPDockingPaneTabColorSet2013);
    c->PaintStripBackground(strip.DC(), &strip, CRect(0, 0, 40, 10));
    // Rows 0, 1 and 2 together show that the separator is exactly one pixel thick.
    EXPECT_EQ(RGB(239, 239, 242), strip.At(5, 0));
    EXPECT_EQ(RGB(204, 206, 219), strip.At(5, 1));
    EXPECT_EQ(RGB(239, 239, 242), strip.At(5, 2));
}

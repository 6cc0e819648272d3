/*
 * Checks the colours that docking pane colour sets, and a caption button alone, take when the
 * style has no entry for them. Each table row makes a set, reloads it with a section name and
 * compares five pane colours and three button states with the expected values. The last test
 * reloads the button structure by itself, where the defaults come from the system colours instead
 * of a theme.
 */
#include <gtest/gtest.h>

#include "toolkit/docking/CXTPDockingPaneColorSet2012.h"
#include "toolkit/docking/CXTPDockingPaneColorSet2013.h"
#include "toolkit/docking/CXTPDockingPaneColorSet2015.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Filled by position in the table, so the order of the fields matters: five pane colours, then
// three triples. In all rows the border and background of a triple are equal, and those of the
// normal triple match clrCaption, so an idle button blends into its caption.
struct Expected
{
    COLORREF clrBorder, clrBackground, clrText, clrCaption, clrGripper;
    COLORREF clrNormal[3], clrHot[3], clrPressed[3]; // border, fill, background
};

void ExpectSet(const CXTPDockingPaneColorSet& c, const Expected& e)
{
    EXPECT_EQ(e.clrBorder, COLORREF(c.m_clrBorderColor));
    EXPECT_EQ(e.clrBackground, COLORREF(c.m_clrBackgroundColor));
    EXPECT_EQ(e.clrText, COLORREF(c.m_clrTextColor));
    EXPECT_EQ(e.clrCaption, COLORREF(c.m_clrCaptionColor));
    EXPECT_EQ(e.clrGripper, COLORREF(c.m_clrGripperColor));
    // Both arrays run in the same order: index 0 is normal, 1 is hot and 2 is pressed. The index
    // is printed with a failed check to tell the states apart.
    const CXTPColorSetCaptionButton* buttons[3] = {&c.m_csNormal, &c.m_csHot, &c.m_csPressed};
    const COLORREF* expected[3] = {e.clrNormal, e.clrHot, e.clrPressed};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(expected[i][0], COLORREF(buttons[i]->m_clrBorder)) << i;
        EXPECT_EQ(expected[i][1], COLORREF(buttons[i]->m_clrFillColor)) << i;
        EXPECT_EQ(expected[i][2], COLORREF(buttons[i]->m_clrBackgroundColor)) << i;
    }
}

} // namespace

// No style INI is loaded, so every section reads as missing; only the
// "Active" in its name chooses the defaults.
TEST(CXTPDockingPaneColorSetTest, MissingAndActiveSections)
{
    const COLORREF b2012 = RGB(239, 239, 242), a2012 = RGB(0, 122, 204);
    const COLORREF a2013 = RGB(43, 87, 154);
    struct Case
    {
        const char* name;
        // The lambdas below name the base pointer as their return type. Without that they would
        // return a pointer to the derived set and would not convert to this function pointer.
        CXTPDockingPaneColorSet* (*make)();
        LPCWSTR lpszSection;
        Expected e;
    };
    // Within both the 2012 and the 2013 sets the pressed triple is the same for active and
    // inactive sections. The hot triple follows the section in 2012 but not in 2013. The 2015 row
    // expects the same values as the active 2012 row.
    const Case cases[] = {
        {"2012 inactive",
         []() -> CXTPDockingPaneColorSet* { return new CXTPDockingPaneColorSet2012; },
         L"DockingPane.Inactive",
         {RGB(155, 159, 184),
          RGB(246, 246, 246),
          RGB(68, 68, 68),
          b2012,
          RGB(153, 153, 153),
          {b2012, RGB(30, 30, 30), b2012},
          {RGB(247, 247, 249), RGB(13, 13, 13), RGB(247, 247, 249)},
          {RGB(14, 97, 152), kWhite, RGB(14, 97, 152)}}},
        {"2012 missing",
         []() -> CXTPDockingPaneColorSet* { return new CXTPDockingPaneColorSet2012; },
         L"",
         {RGB(155, 159, 184),
          RGB(246, 246, 246),
          RGB(68, 68, 68),
          b2012,
          RGB(153, 153, 153),
          {b2012, RGB(30, 30, 30), b2012},
          {RGB(247, 247, 249), RGB(13, 13, 13), RGB(247, 247, 249)},
          {RGB(14, 97, 152), kWhite, RGB(14, 97, 152)}}},
        {"2012 active",
         []() -> CXTPDockingPaneColorSet* { return new CXTPDockingPaneColorSet2012; },
         L"DockingPane.Active",
         {a2012,
          RGB(246, 246, 246),
          kWhite,
          a2012,
          RGB(89, 168, 222),
          {a2012, kWhite, a2012},
          {RGB(82, 176, 239), kWhite, RGB(82, 176, 239)},
          {RGB(14, 97, 152), kWhite, RGB(14, 97, 152)}}},
        {"2015 active",
         []() -> CXTPDockingPaneColorSet* { return new CXTPDockingPaneColorSet2015; },
         L"DockingPane.Active",
         {a2012,
          RGB(246, 246, 246),
          kWhite,
          a2012,
          RGB(89, 168, 222),
          {a2012, kWhite, a2012},
          {RGB(82, 176, 239), kWhite, RGB(82, 176, 239)},
          {RGB(14, 97, 152), kWhite, RGB(14, 97, 152)}}},
        {"2013 inactive",
         []() -> CXTPDockingPaneColorSet* { return new CXTPDockingPaneColorSet2013; },
         L"DockingPane.Inactive",
         {RGB(212, 212, 212),
          kWhite,
          a2013,
          kWhite,
          kWhite,
          {kWhite, RGB(68, 68, 68), kWhite},
          {RGB(213, 225, 242), RGB(62, 109, 181), RGB(213, 225, 242)},
          {RGB(163, 189, 227), RGB(25, 71, 138), RGB(163, 189, 227)}}},
        {"2013 active",
         []() -> CXTPDockingPaneColorSet* { return new CXTPDockingPaneColorSet2013; },
         L"DockingPane.Active",
         {a2013,
          kWhite,
          kWhite,
          a2013,
          a2013,
          {a2013, kWhite, a2013},
          {RGB(213, 225, 242), RGB(62, 109, 181), RGB(213, 225, 242)},
          {RGB(163, 189, 227), RGB(25, 71, 138), RGB(163, 189, 227)}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CXTPDockingPaneColorSet* c = k.make();
        // A custom colour set beforehand does not survive the reload: the caption must then read
        // as the default of the section, not RGB(1, 2, 3). The colour still reports itself as
        // custom afterwards.
        c->m_clrCaptionColor.SetCustomValue(RGB(1, 2, 3));
        c->ReloadMetrics(k.lpszSection);
        ExpectSet(*c, k.e);
        EXPECT_TRUE(c->m_clrCaptionColor.IsCustomValue());
        // Without a button the idle colours answer.
        EXPECT_EQ(&c->m_csNormal, c->GetCaptionButtonColors(nullptr));
        // The checks above do not leave the loop when they fail, so the set is deleted in either
        // case. This goes through the base pointer, which relies on a virtual destructor.
        delete c;
    }
}

TEST(CXTPDockingPaneColorSetTest, CaptionButtonDefaultsAreSystemColours)
{
    CXTPColorSetCaptionButton button;
    // Although the section name contains "Active", the button alone falls back to system colours.
    // The theme colours seen in the table above come from the pane colour set around it.
    button.ReloadMetrics(L"DockingPane.Active.CaptionButton.Hot");
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), COLORREF(button.m_clrBorder));
    EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), COLORREF(button.m_clrFillColor));
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), COLORREF(button.m_clrBackgroundColor));
}

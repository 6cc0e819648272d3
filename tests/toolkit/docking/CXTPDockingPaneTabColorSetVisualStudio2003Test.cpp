/*
 * Checks the Visual Studio 2003 tab colour set, with its window-colour switch on and off, and two
 * related sets for office panels and Visual Studio 2005. Colours depend on the system theme, so a
 * test that needs a certain theme forces it before the set is given to a paint manager. Field
 * values are compared first; painting is then checked through pixels of a memory bitmap, once for
 * single tabs and once for a strip window inside a parent.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/ColorSetTestSupport.h"
#include "tests/toolkit/docking/TabPaintFixture.h"
#include "tests/toolkit/docking/TestStripWnd.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSetOfficePanel.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSetVisualStudio2005.h"

TEST(CXTPDockingPaneTabColorSetVisualStudio2003Test, RefreshWithAndWithoutWindowColours)
{
    struct Case
    {
        BOOL bWindowColors;
        int nTheme;
        COLORREF clrText, clrTextSelected, clrSelected;
    };
    const COLORREF clrDark = ::GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF clrTinted =
        CXTPColorManager::MixColors(::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_WINDOW), 2);
    // With window colours the selected tab's text is the system window text; without them it
    // equals the ordinary text. The olive and silver themes replace the dark shadow colour by
    // RGB(113, 111, 100). A selected colour of -1 means that the row doesn't check it.
    const Case cases[] = {
        {TRUE, CXTPColorManager::xtpSystemThemeUnknown, clrDark, ::GetSysColor(COLOR_WINDOWTEXT), clrTinted},
        {FALSE, CXTPColorManager::xtpSystemThemeUnknown, clrDark, clrDark, COLORREF(-1)},
        {TRUE, CXTPColorManager::xtpSystemThemeOlive, RGB(113, 111, 100), ::GetSysColor(COLOR_WINDOWTEXT), clrTinted},
        {FALSE, CXTPColorManager::xtpSystemThemeSilver, RGB(113, 111, 100), RGB(113, 111, 100), COLORREF(-1)},
    };
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF clrLight = CXTPColorManager::MixColors(clrFace, ::GetSysColor(COLOR_WINDOW), 205);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.bWindowColors << " " << k.nTheme);
        // Declared before the manager, so the theme is in force when SetColorSet fills the colours
        // and stays so until the manager is gone.
        ForcedSystemTheme theme(k.nTheme);
        CXTPTabPaintManager pm;
        auto* c = new CXTPDockingPaneTabColorSetVisualStudio2003(k.bWindowColors);
        pm.SetColorSet(c);
        ExpectColors(*c,
                     {{"Text", &Set::m_clrText, k.clrText},
                      {"TextSelected", &Set::m_clrTextSelected, k.clrTextSelected},
                      {"Button", &Set::m_clrButton, RGB(242, 242, 247)}},
                     {{"HeaderFace", &Set::m_clrHeaderFace, clrFace, clrLight},
                      {"AutoHideFace", &Set::m_clrAutoHideFace, clrFace, clrLight}});
        if (k.clrSelected != COLORREF(-1)) {
            // The field is a colour object, not a plain number; the cast takes its effective value
            // for the comparison.
            EXPECT_EQ(k.clrSelected, COLORREF(c->m_clrButtonSelected));
        }
        EXPECT_FALSE(c->m_bThemePaletteApplied);
        EXPECT_EQ(0, c->m_bGradientTabs);
    }
}

TEST(CXTPDockingPaneTabColorSetVisualStudio2003Test, TransparentTabsFillOnlyTheSelectedWindowTab)
{
    PaintStrip strip(40, 40);
    strip.AddItems({L"One", L"Two"}, 0);
    struct Case
    {
        BOOL bWindowColors;
        int nItem;
        BOOL bFilled;
    };
    // Both conditions are needed for a fill: the selected item, which is item 0, and window
    // colours. The second row lacks the first and the third row lacks the second.
    const Case cases[] = {{TRUE, 0, TRUE}, {TRUE, 1, FALSE}, {FALSE, 0, FALSE}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.bWindowColors << " " << k.nItem);
        auto* c = new CXTPDockingPaneTabColorSetVisualStudio2003(k.bWindowColors);
        strip.GetPaintManager()->SetColorSet(c);
        c->m_bTransparentTabs = TRUE;
        ::PatBlt(strip.m_dib.dc, 0, 0, 40, 40, WHITENESS);
        // The bitmap has just been made white, so a pixel that is not white was painted by this
        // call. A result of -1 reports that nothing was filled.
        const COLORREF clr = c->PaintTabFace(strip.DC(), CRect(0, 0, 20, 20), strip.GetItem(k.nItem));
        EXPECT_EQ(k.bFilled, clr != COLORREF(-1));
        // The pixel (10, 19) lies in the bottom row of the 20 by 20 face, so a fill has to reach
        // the lower edge to pass.
        EXPECT_EQ(k.bFilled, strip.At(10, 19) != RGB(255, 255, 255));
    }
}

TEST(CXTPDockingPaneTabColorSetVisualStudio2003Test, PanelAndVisualStudio2005Variants)
{
    {
        CXTPTabPaintManager pm;
        // The appearance is chosen first, so that the panel set is the last colour set the manager
        // receives.
        pm.SetAppearance(6);
        auto* c = new CXTPDockingPaneTabColorSetOfficePanel;
        pm.SetColorSet(c);
        EXPECT_EQ(::GetSysColor(COLOR_3DDKSHADOW), COLORREF(c->m_clrText));
        EXPECT_EQ(::GetSysColor(COLOR_3DDKSHADOW), COLORREF(c->m_clrTextSelected));
        EXPECT_FALSE(c->m_bUseWindowColors);
    }
    // The first manager has ended with its block, so the silver theme affects just the Visual
    // Studio 2005 part.
    ForcedSystemTheme theme(CXTPColorManager::xtpSystemThemeSilver);
    CXTPTabPaintManager pm;
    auto* c = new CXTPDockingPaneTabColorSetVisualStudio2005(TRUE);
    pm.SetColorSet(c);
    ExpectColors(*c,
                 {{"Button", &Set::m_clrButton, RGB(242, 242, 247)},
                  {"SlantTabOutline", &Set::m_clrSlantTabOutline, RGB(145, 155, 156)},
                  {"SlantTabInnerShadow", &Set::m_clrSlantTabInnerShadow, RGB(190, 190, 216)},
                  {"SlantTabInnerLight", &Set::m_clrSlantTabInnerLight, RGB(255, 255, 255)}},
                 {{"HeaderFace", &Set::m_clrHeaderFace, RGB(215, 215, 229), RGB(243, 243, 247)},
                  {"AutoHideFace", &Set::m_clrAutoHideFace, RGB(215, 215, 229), RGB(243, 243, 247)}});
    // Gradient tabs are on here, while the 2003 set leaves them off in the first test.
    EXPECT_EQ(1, c->m_bGradientTabs);
}

// A strip window's header is its slice of one gradient over its parent.
TEST(CXTPDockingPaneTabColorSetVisualStudio2003Test, HeaderGradientSpansTheParent)
{
    HWND hParent =
        ::CreateWindowExW(0, L"STATIC", L"site", WS_POPUP, 0, 0, 100, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hParent);
    {
        // The strip window is turned into a child by style before SetParent, the order Windows
        // asks for, and then placed 100 pixels down its parent. The inner block ends its life
        // before the parent is destroyed.
        TestStripWnd strip(CSize(100, 20));
        ::SetWindowLongPtrW(strip.GetSafeHwnd(), GWL_STYLE, WS_CHILD);
        ::SetParent(strip.GetSafeHwnd(), hParent);
        ::MoveWindow(strip.GetSafeHwnd(), 0, 100, 100, 20, FALSE);
        auto* c = new CXTPDockingPaneTabColorSetVisualStudio2003(FALSE);
        strip.GetPaintManager()->SetColorSet(c);
        // From 0 to 200 over a parent 200 pixels high, the grey value of a row is about its
        // distance from the parent's top.
        c->m_clrHeaderFace.clrFirst.SetCustomValue(RGB(0, 0, 0));
        c->m_clrHeaderFace.clrSecond.SetCustomValue(RGB(200, 200, 200));
        TestDib dib(100, 20);
        c->PaintStripBackground(CDC::FromHandle(dib.dc), &strip, CRect(0, 0, 100, 20));
        // The strip starts at parent row 100, so its first row is near 100 and its last, row 119,
        // near 120. A gradient over the strip alone would run from about 0 to 200 instead. The
        // tolerance of 3 takes up rounding.
        EXPECT_NEAR(100, GetRValue(dib.At(50, 0)), 3);
        EXPECT_NEAR(120, GetRValue(dib.At(50, 19)), 3);
    }
    ::DestroyWindow(hParent);
}

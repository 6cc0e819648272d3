/*
 * Checks the flags, tab settings and colours held by the Beta1 theme. The first test inspects both
 * tab managers of one theme in a single loop. The second builds a probe for each table row, so
 * that the scheme number comes from the row and not from the desktop, and calls RefreshMetrics
 * before it reads a colour. Rows with fixed colours are compared with literals, the others with
 * what the theme's own GetColor returns for the system colour.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/PaneThemeCanvas.h"
#include "toolkit/docking/CAppearanceSetPropertyPageFlat.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSetVisualStudio2005.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2005Beta1Theme.h"
#include "toolkit/docking/DockingPaneThemeFactory.h"

using namespace pane_theme_test;

namespace {

// Refreshed under a chosen colour scheme.
class Beta1Probe : public CXTPDockingPaneVisualStudio2005Beta1Theme
{
public:
    explicit Beta1Probe(int nScheme) : m_nScheme(nScheme) {}
    int GetColorSchemeTheme() const override { return m_nScheme; }
    int m_nScheme;
};

} // namespace

TEST(CXTPDockingPaneVisualStudio2005Beta1ThemeTest, Settings)
{
    Theme<CXTPDockingPaneVisualStudio2005Beta1Theme> pm;
    EXPECT_TRUE(pm->m_bGradientCaption);
    EXPECT_FALSE(pm->m_bBoldCaption);
    EXPECT_EQ(CRect(0, 0, 0, 0), pm->m_rcCaptionMargins);
    EXPECT_EQ(static_cast<UINT>(CXTPDockingPanePaintManager::SplitterStyleGradientHorizontal), pm->m_nSplitterStyle);
    EXPECT_EQ(0, pm->m_nSystemTheme);
    // The two managers have different static types. Casting both to the common base lets the
    // braced list deduce one element type.
    for (CXTPTabPaintManager* pTabs : {static_cast<CXTPTabPaintManager*>(pm->GetTabPaintManager()),
                                       static_cast<CXTPTabPaintManager*>(pm->GetPanelPaintManager())}) {
        EXPECT_EQ(2, pTabs->GetAppearance());
        auto* pFlat = dynamic_cast<CAppearanceSetPropertyPageFlat*>(pTabs->GetAppearanceSet());
        // Fatal on purpose of the next line, which dereferences pFlat: a failed dynamic_cast gives
        // null, and ASSERT leaves the test before that.
        ASSERT_NE(nullptr, pFlat);
        EXPECT_FALSE(pFlat->m_bRoundedCorners);
        EXPECT_TRUE(pTabs->m_bDisableLunaColors);
        EXPECT_NE(nullptr, dynamic_cast<CXTPDockingPaneTabColorSetVisualStudio2005*>(pTabs->GetColorSet()));
        EXPECT_FALSE(pTabs->m_bHotTracking);
        EXPECT_EQ(CXTPTabPaintManager::davTabFrameNone, pTabs->m_nClientFrame);
    }
    EXPECT_EQ(CXTPTabPaintManager::davTabLayoutNatural, pm->GetPanelPaintManager()->GetLayout());
}

TEST(CXTPDockingPaneVisualStudio2005Beta1ThemeTest, ColoursBySchemeTable)
{
    struct Case
    {
        int nScheme;
        COLORREF clrSplitter[2];
        COLORREF clrInactive[2];
        BOOL bSilverActive;
        // Also tells whether the colour pairs above are read at all. With FALSE their zeros are
        // ignored and system colours are expected instead.
        BOOL bBlackText;
    };
    const Case cases[] = {
        {1, {RGB(229, 229, 215), RGB(244, 241, 231)}, {RGB(216, 215, 198), RGB(238, 239, 229)}, FALSE, TRUE},
        {2, {RGB(229, 229, 215), RGB(244, 241, 231)}, {RGB(216, 215, 198), RGB(238, 239, 229)}, FALSE, TRUE},
        {3, {RGB(215, 215, 229), RGB(243, 243, 247)}, {RGB(224, 224, 235), RGB(242, 242, 246)}, TRUE, TRUE},
        {0, {0, 0}, {0, 0}, FALSE, FALSE},
        {4, {0, 0}, {0, 0}, FALSE, FALSE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nScheme);
        // Paired with the InternalRelease at the end of the loop body. The checks between are
        // EXPECTs, so a failed one still lets the loop reach that release.
        auto* pm = new Beta1Probe(k.nScheme);
        pm->RefreshMetrics();
        if (k.bBlackText) {
            EXPECT_EQ(k.clrSplitter[0], static_cast<COLORREF>(pm->m_clrSplitterGradient.clrFirst));
            EXPECT_EQ(k.clrSplitter[1], static_cast<COLORREF>(pm->m_clrSplitterGradient.clrSecond));
            EXPECT_EQ(k.clrInactive[0], static_cast<COLORREF>(pm->m_clrInactiveCaptionGradient.clrFirst));
            EXPECT_EQ(k.clrInactive[1], static_cast<COLORREF>(pm->m_clrInactiveCaptionGradient.clrSecond));
            EXPECT_EQ(RGB(0, 0, 0), static_cast<COLORREF>(pm->m_clrInactiveCaptionTextColor));
        } else {
            EXPECT_EQ(pm->GetColor(COLOR_INACTIVECAPTIONTEXT),
                      static_cast<COLORREF>(pm->m_clrInactiveCaptionTextColor));
            EXPECT_EQ(pm->GetColor(COLOR_INACTIVECAPTION),
                      static_cast<COLORREF>(pm->m_clrInactiveCaptionGradient.clrFirst));
        }
        // Independent of bBlackText: schemes 1 and 2 have fixed inactive colours but keep the
        // system active caption, while scheme 3 replaces both.
        if (k.bSilverActive) {
            EXPECT_EQ(RGB(160, 158, 186), static_cast<COLORREF>(pm->m_clrActiveCaptionGradient.clrFirst));
            EXPECT_EQ(RGB(224, 225, 235), static_cast<COLORREF>(pm->m_clrActiveCaptionGradient.clrSecond));
        } else {
            EXPECT_EQ(pm->GetColor(COLOR_ACTIVECAPTION),
                      static_cast<COLORREF>(pm->m_clrActiveCaptionGradient.clrFirst));
        }
        pm->InternalRelease();
    }
}

/*
 * Checks the metrics and tab styles this theme picks with and without visual styles, then the
 * caption it draws for an owner that has no window. The first test asks the theme's own rebar
 * wrapper which branch applies, so it passes on either kind of desktop but covers just one branch
 * per run.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CDC.h"
#include "tests/toolkit/docking/CaptionButtonOwner.h"
#include "tests/toolkit/docking/PaneThemeCanvas.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneWinExplorerTheme.h"
#include "toolkit/docking/DockingPaneThemeFactory.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"

using namespace pane_theme_test;

TEST(CXTPDockingPaneWinExplorerThemeTest, SettingsAndTabsByVisualStyle)
{
    Theme<CXTPDockingPaneWinExplorerTheme> pm;
    EXPECT_FALSE(pm->m_bBoldCaption);
    EXPECT_EQ(CRect(0, 0, 0, 0), pm->m_rcCaptionMargins);
    EXPECT_EQ(ScaleX(9), pm->m_nCaptionSpacing);
    EXPECT_EQ(static_cast<int>(CXTPDockingPanePaintManager::CaptionButtonStyleToolbar), pm->m_nCaptionButtonStyle);
    if (pm->m_themeRebar->IsAppThemed()) {
        // Both managers are cast to their common base because the braced list needs a single
        // element type.
        for (CXTPTabPaintManager* pTabs : {static_cast<CXTPTabPaintManager*>(pm->GetTabPaintManager()),
                                           static_cast<CXTPTabPaintManager*>(pm->GetPanelPaintManager())}) {
            EXPECT_EQ(0, pTabs->GetAppearance());
            EXPECT_EQ(CXTPTabPaintManager::davTabColorWinNative, pTabs->GetColor());
            EXPECT_TRUE(pTabs->m_bHotTracking);
        }
    } else {
        EXPECT_EQ(5, pm->GetTabPaintManager()->GetAppearance());
        EXPECT_EQ(6, pm->GetPanelPaintManager()->GetAppearance());
        EXPECT_FALSE(pm->GetTabPaintManager()->m_bHotTracking);
    }
}

TEST(CXTPDockingPaneWinExplorerThemeTest, WindowlessNodeGetsNoBackground)
{
    Theme<CXTPDockingPaneWinExplorerTheme> pm;
    CaptionButtonOwner owner(NodeTypeClientContainer);
    Canvas canvas(200, 24);
    pm->DrawCaptionPart(canvas.DC(), &owner, CRect(0, 0, 200, 24), L"Timeline", FALSE, FALSE);
    // Opposite corners still hold the canvas colour, so no background was filled in.
    EXPECT_EQ(kBack, canvas.At(0, 0));
    EXPECT_EQ(kBack, canvas.At(199, 23));
    // Proves that the call did draw: without this count, a caption that painted nothing would pass
    // the corner checks too.
    EXPECT_GT(canvas.Count(CRect(0, 0, 200, 24), pm->m_clrInactiveCaptionTextColor), 5);
}

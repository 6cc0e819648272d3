/*
 * Checks that both tab managers get the flat property page appearance, square-cornered for the
 * panels and with every item framed for the tabs, and that the tab manager has a single line
 * client frame.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/PaneThemeCanvas.h"
#include "toolkit/docking/CAppearanceSetPropertyPageFlat.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSetVisualStudio2005.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2005Theme.h"
#include "toolkit/docking/DockingPaneThemeFactory.h"

using namespace pane_theme_test;

TEST(CXTPDockingPaneVisualStudio2005ThemeTest, FlatTabsOnASingleLineFrame)
{
    Theme<CXTPDockingPaneVisualStudio2005Theme> pm;
    auto* pPanel = dynamic_cast<CAppearanceSetPropertyPageFlat*>(pm->GetPanelPaintManager()->GetAppearanceSet());
    // Both casts are asserted before use, since a manager with another appearance set yields null
    // and the following line would dereference it.
    ASSERT_NE(nullptr, pPanel);
    EXPECT_FALSE(pPanel->m_bRoundedCorners);
    auto* pTabs = dynamic_cast<CAppearanceSetPropertyPageFlat*>(pm->GetTabPaintManager()->GetAppearanceSet());
    ASSERT_NE(nullptr, pTabs);
    EXPECT_TRUE(pTabs->m_bFrameEveryItem);
    EXPECT_NE(nullptr,
              dynamic_cast<CXTPDockingPaneTabColorSetVisualStudio2005*>(pm->GetTabPaintManager()->GetColorSet()));
    EXPECT_EQ(CXTPTabPaintManager::davTabFrameSingleLine, pm->GetTabPaintManager()->m_nClientFrame);
    EXPECT_EQ(ScaleX(1), pm->GetTabPaintManager()->m_rcClientMargin.top);
}

/*
 * Checks that both tab managers follow the desktop's theming state, which is read at run time so
 * that either state can be tested.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/PaneThemeCanvas.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2008Theme.h"
#include "toolkit/docking/DockingPaneThemeFactory.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"

using namespace pane_theme_test;

TEST(CXTPDockingPaneVisualStudio2008ThemeTest, NativeTabsWhileThemed)
{
    Theme<CXTPDockingPaneVisualStudio2008Theme> pm;
    const BOOL bThemed = pm->m_themeRebar->IsAppThemed();
    for (CXTPTabPaintManager* pTabs : {static_cast<CXTPTabPaintManager*>(pm->GetTabPaintManager()),
                                       static_cast<CXTPTabPaintManager*>(pm->GetPanelPaintManager())}) {
        // Without theming the appearance is expected to be 2, and the colour and hot tracking are
        // left unchecked.
        EXPECT_EQ(bThemed ? 0 : 2, pTabs->GetAppearance());
        if (bThemed) {
            EXPECT_EQ(CXTPTabPaintManager::davTabColorWinNative, pTabs->GetColor());
            EXPECT_TRUE(pTabs->m_bHotTracking);
        }
    }
}

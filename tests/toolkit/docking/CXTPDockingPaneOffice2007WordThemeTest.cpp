/*
 * Checks the Office 2007 Word theme in a state without style colours, and the client area it
 * leaves inside a captioned container. With no style the colours read as unset while the metrics
 * are still filled in. The second test uses a docked pane with a caption and no tab strip, so that
 * the margins it measures come from the frame and the caption alone.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/DockedPaneSite.h"
#include "tests/toolkit/docking/PaneThemeCanvas.h"
#include "toolkit/docking/CXTPDockingPaneOffice2007WordTheme.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/DockingPaneThemeFactory.h"
#include "toolkit/foundation/CXTPClientRect.h"

using namespace pane_theme_test;

TEST(CXTPDockingPaneOffice2007WordThemeTest, WithoutStyleTheWordColoursStayUnset)
{
    Theme<CXTPDockingPaneOffice2007WordTheme> pm;
    EXPECT_EQ(0u, pm->m_nSplitterStyle);
    EXPECT_EQ(11, pm->GetTabPaintManager()->GetAppearance());
    EXPECT_EQ(11, pm->GetPanelPaintManager()->GetAppearance());
    EXPECT_FALSE(pm->m_bOffice2010Style);
    EXPECT_FALSE(pm->m_bOfficeColorsLoaded);
    EXPECT_EQ(0, pm->m_nSplitterSize);
    EXPECT_EQ(ScaleX(2), pm->m_nSplitterIndent);
    // All bits set marks a colour that was not assigned; entries 45 and 47 read as 0 instead.
    const COLORREF none = static_cast<COLORREF>(-1);
    for (int n : {54, 51, 20, 38, 43, 32, 31, 50, 33})
        EXPECT_EQ(none, pm->GetColor(n)) << n;
    EXPECT_EQ(0u, pm->GetColor(45));
    EXPECT_EQ(0u, pm->GetColor(47));
    EXPECT_EQ(none, static_cast<COLORREF>(pm->m_clrActiveCaptionTextColor));
    EXPECT_EQ(none, static_cast<COLORREF>(pm->m_clrSplitterFaceColor));
}

TEST(CXTPDockingPaneOffice2007WordThemeTest, CaptionedContainersKeepAFrame)
{
    DockedPaneSite site;
    CXTPDockingPane* pPane = site.Dock(100, L"Timeline");
    site.m_manager.SetTheme(11);
    site.Settle();
    CXTPDockingPaneTabbedContainer* pContainer = DockedPaneSite::ContainerOf(pPane);
    ASSERT_TRUE(pContainer->IsCaptionVisible());
    ASSERT_FALSE(pContainer->IsTabStripVisible());
    auto* pm = site.m_manager.GetPaintManager();
    const CRect rcClient = CXTPClientRect(pContainer);
    CRect rc = rcClient;
    pm->AdjustClientRect(pContainer, rc, FALSE);
    // With a margin of 3 and a caption thickness of 20, a 200 by 100 client area becomes (3, 23,
    // 197, 97).
    EXPECT_EQ(CRect(ScaleX(3), ScaleY(3) + pm->GetCaptionThickness(), rcClient.right - ScaleX(3),
                    rcClient.bottom - ScaleY(3)),
              rc);
}

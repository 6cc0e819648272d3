/*
 * Draws the Office 2007 Outlook caption in both directions and checks its outline and the
 * highlight just inside it. The site itself installs the theme, so the manager under test is the
 * one the docking manager uses. The band is measured along the y axis for a horizontal caption and
 * along the x axis for a vertical one, which is why the expected rectangle is rebuilt in each
 * pass.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CDC.h"
#include "tests/toolkit/docking/DockedPaneSite.h"
#include "tests/toolkit/docking/PaneThemeCanvas.h"
#include "toolkit/docking/CXTPDockingPaneOffice2007OutlookTheme.h"
#include "toolkit/docking/DockingPaneThemeFactory.h"
#include "toolkit/foundation/CXTPClientRect.h"

using namespace pane_theme_test;

TEST(CXTPDockingPaneOffice2007OutlookThemeTest, CaptionOutlinedWithAHighlight)
{
    DockedPaneSite site;
    CXTPDockingPane* pPane = site.Dock(100, L"Timeline");
    site.m_manager.SetTheme(12);
    site.Settle();
    auto* pm = static_cast<CXTPDockingPaneOffice2007OutlookTheme*>(site.m_manager.GetPaintManager());
    EXPECT_EQ(ScaleX(3), pm->m_nCaptionSpacing);
    EXPECT_FALSE(pm->m_bUseSystemFont);

    for (int nDirection : {0, 1}) {
        SCOPED_TRACE(nDirection);
        site.m_manager.SetCaptionDirection(nDirection);
        CXTPDockingPaneTabbedContainer* pContainer = DockedPaneSite::ContainerOf(pPane);
        const BOOL bVertical = pContainer->IsCaptionVertical();
        const CRect rcClient = CXTPClientRect(pContainer);
        Canvas canvas(rcClient.Width(), rcClient.Height());
        pm->DrawCaption(canvas.DC(), pContainer, rcClient);
        const int nBand = pm->m_nCaptionHeight + (bVertical ? ScaleX(3) : ScaleY(3));
        const CRect rcBand = bVertical ? CRect(0, 0, nBand, rcClient.bottom) : CRect(0, 0, rcClient.right, nBand);
        const COLORREF clrFrame = pm->GetColor(54), clrLight = pm->GetColor(COLOR_BTNHIGHLIGHT);
        EXPECT_EQ(clrFrame, canvas.At(rcBand.CenterPoint().x, 0));
        EXPECT_EQ(clrFrame, canvas.At(0, rcBand.CenterPoint().y));
        // The far end of the caption is the bottom when vertical and the right side when
        // horizontal.
        if (bVertical)
            EXPECT_EQ(clrFrame, canvas.At(rcBand.CenterPoint().x, rcBand.bottom - 1));
        else
            EXPECT_EQ(clrFrame, canvas.At(rcBand.right - 1, rcBand.CenterPoint().y));
        // The highlight is probed 2 pixels along so that the corner pixel does not decide the
        // result.
        EXPECT_EQ(clrLight, canvas.At(rcBand.left + 2, 1));
        EXPECT_EQ(clrLight, canvas.At(1, rcBand.top + 2));
    }
}

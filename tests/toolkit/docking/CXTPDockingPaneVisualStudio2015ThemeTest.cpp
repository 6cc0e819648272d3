/*
 * Checks the 2015 theme's defaults, the outline of docked captions, and the painting of splitters
 * and auto-hide panels. The painting tests first replace theme colours with distinct ones, so that
 * the source of each pixel can be told, and then sample or count pixels on a canvas.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CDC.h"
#include "tests/toolkit/docking/CaptionButtonOwner.h"
#include "tests/toolkit/docking/PaneThemeCanvas.h"
#include "tests/toolkit/docking/PaneThemeProbes.h"
#include "toolkit/docking/CXTPDockingPaneColorSet2015.h"
#include "toolkit/docking/CXTPDockingPanePanelColorSet2015.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2015Theme.h"
#include "toolkit/docking/DockingPaneThemeFactory.h"

using namespace pane_theme_test;

namespace {

using VS2015 = CXTPDockingPaneVisualStudio2015Theme;

} // namespace

TEST(CXTPDockingPaneVisualStudio2015ThemeTest, SettingsAndStyleDefaults)
{
    Theme<VS2015> pm;
    EXPECT_EQ(15, pm->GetTabPaintManager()->GetAppearance());
    EXPECT_EQ(4096, pm->GetTabPaintManager()->GetColor());
    EXPECT_NE(nullptr, dynamic_cast<CXTPDockingPanePanelColorSet2015*>(pm->GetPanelPaintManager()->GetColorSet()));
    EXPECT_NE(nullptr, dynamic_cast<CXTPDockingPaneColorSet2015*>(pm->m_pActiveColorSet));
    EXPECT_NE(nullptr, dynamic_cast<CXTPDockingPaneColorSet2015*>(pm->m_pInactiveColorSet));
    EXPECT_EQ(RGB(239, 239, 242), static_cast<COLORREF>(pm->m_clrSplitterGradient.clrSecond));
    EXPECT_EQ(RGB(204, 206, 219), pm->m_clrTabButtonBorderColor);
}

TEST(CXTPDockingPaneVisualStudio2015ThemeTest, DockedCaptionsOutlinedWhileInactive)
{
    struct Case
    {
        const char* name;
        int nType;
        BOOL bActive;
        BOOL bOutline;
    };
    const Case cases[] = {
        {"docked inactive", NodeTypeClientContainer, FALSE, TRUE},
        {"docked active", NodeTypeClientContainer, TRUE, FALSE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Theme<VS2015> pm;
        // Replaces the default border colour, so that an outline pixel cannot be mistaken for the
        // caption fill.
        pm->m_clrTabButtonBorderColor = RGB(200, 0, 0);
        TitledOwner owner(k.nType);
        owner.m_bActive = k.bActive;
        Canvas canvas(200, 20);
        pm->DrawCaptionBar(canvas.DC(), &owner, CRect(0, 0, 200, 20), FALSE);
        const COLORREF clrCaption = pm->GetColorSet(k.bActive)->m_clrCaptionColor;
        // Without an outline the edge pixels must simply continue the caption fill.
        const COLORREF clrEdge = k.bOutline ? RGB(200, 0, 0) : clrCaption;
        EXPECT_EQ(clrEdge, canvas.At(0, 10));
        EXPECT_EQ(clrEdge, canvas.At(100, 0));
        EXPECT_EQ(clrEdge, canvas.At(199, 10));
        // The outline is open at the bottom and one pixel wide, so the last row and column 1
        // already show the fill.
        EXPECT_EQ(clrCaption, canvas.At(100, 19));
        EXPECT_EQ(clrCaption, canvas.At(1, 10));
    }
}

TEST(CXTPDockingPaneVisualStudio2015ThemeTest, SplittersAndAutoHidePanels)
{
    Theme<VS2015> pm;
    pm->m_clrSplitterGradient.clrFirst.SetCustomValue(RGB(10, 20, 30));
    pm->m_clrSplitterGradient.clrSecond.SetCustomValue(RGB(40, 50, 60));
    pm->m_clrSplitterFaceColor.SetCustomValue(RGB(200, 0, 0));
    pm->m_clrTabButtonBorderColor = RGB(0, 0, 200);
    CaptionTestWnd parent;
    for (BOOL bHorizontal : {TRUE, FALSE}) {
        SplitterProbe bar(&parent, bHorizontal, -1, bHorizontal ? CSize(40, 6) : CSize(6, 40));
        Canvas canvas(40, 40);
        pm->DrawSplitter(canvas.DC(), &bar);
        const CRect rc = bHorizontal ? CRect(0, 0, 40, 6) : CRect(0, 0, 6, 40);
        // Each bar is one flat colour, not a gradient: horizontal bars take the second gradient
        // colour and vertical bars the first. All 40 * 6 = 240 pixels must match.
        EXPECT_EQ(rc.Width() * rc.Height(), canvas.Count(rc, bHorizontal ? RGB(40, 50, 60) : RGB(10, 20, 30)))
            << bHorizontal;
    }

    Canvas panel(30, 30);
    pm->DrawAutoHidePanel(panel.DC(), CRect(0, 0, 30, 30), DockSideLeft);
    // The outermost column of the strip belongs to the border line. Unscaled, that leaves 3
    // columns or 90 pixels of face colour, and column 29 holds the 30 border pixels.
    EXPECT_EQ(30 * (ScaleX(4) - 1), panel.Count(CRect(30 - ScaleX(4), 0, 30, 30), RGB(200, 0, 0)));
    EXPECT_EQ(30, panel.Count(CRect(29, 0, 30, 30), RGB(0, 0, 200)));
    EXPECT_EQ(static_cast<COLORREF>(pm->m_clrBackgroundColor), panel.At(0, 0));
}

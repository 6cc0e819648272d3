/*
 * Checks the Office 2013 theme: its default settings, a caption drawn for an active owner, and the
 * one-pixel lines of splitters and auto-hide panels. The drawing is verified by counting pixels,
 * which shows both that a line is where it should be and that the rest has the background colour.
 * No docking site is needed, because test owners and splitter probes supply the state that the
 * drawing methods read.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CDC.h"
#include "tests/toolkit/docking/CaptionButtonOwner.h"
#include "tests/toolkit/docking/PaneThemeCanvas.h"
#include "tests/toolkit/docking/PaneThemeProbes.h"
#include "toolkit/docking/CXTPDockingPaneColorSet2013.h"
#include "toolkit/docking/CXTPDockingPaneOffice2013Theme.h"
#include "toolkit/docking/CXTPDockingPanePanelColorSet2013.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPanePanelTheme2013.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/DockingPaneThemeFactory.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

using namespace pane_theme_test;

namespace {

using Office2013 = CXTPDockingPaneOffice2013Theme;

} // namespace

TEST(CXTPDockingPaneOffice2013ThemeTest, SettingsAndStyleDefaults)
{
    Theme<Office2013> pm;
    EXPECT_EQ(14, pm->GetTabPaintManager()->GetAppearance());
    EXPECT_EQ(2048, pm->GetTabPaintManager()->GetColor());
    EXPECT_EQ(CRect(0, ScaleY(2), 0, ScaleY(2)), pm->GetTabPaintManager()->m_rcClientMargin);
    // The panel painter must carry its own appearance and colour classes; a cast from a different
    // class would yield null.
    EXPECT_NE(nullptr, dynamic_cast<CXTPDockingPanePanelTheme2013*>(pm->GetPanelPaintManager()->GetAppearanceSet()));
    EXPECT_NE(nullptr, dynamic_cast<CXTPDockingPanePanelColorSet2013*>(pm->GetPanelPaintManager()->GetColorSet()));
    EXPECT_NE(nullptr, dynamic_cast<CXTPDockingPaneColorSet2013*>(pm->m_pActiveColorSet));
    EXPECT_EQ(CRect(ScaleX(5), ScaleY(5), ScaleX(5), 0), pm->m_rcCaptionMargins);
    EXPECT_EQ(RGB(212, 212, 212), static_cast<COLORREF>(pm->m_clrSplitterFaceColor));
    EXPECT_EQ(RGB(255, 255, 255), static_cast<COLORREF>(pm->m_clrBackgroundColor));
    EXPECT_EQ(ScaleY(16), pm->m_nFontSize);
    // Its own caption font only with the named face installed.
    EXPECT_EQ(!CXTPDrawHelpers::FontExists(L"Segoe UI"), pm->m_bUseSystemFont);
}

TEST(CXTPDockingPaneOffice2013ThemeTest, PlainCaptionBand)
{
    Theme<Office2013> pm;
    TitledOwner owner(NodeTypeClientContainer);
    owner.m_bActive = TRUE;
    CXTPDockingPaneCaptionButton* pClose = owner.AddButton(CaptionButtonClose);
    Canvas canvas(200, 20);
    pm->DrawCaptionBar(canvas.DC(), &owner, CRect(0, 0, 200, 20), FALSE);
    const COLORREF clrCaption = pm->GetColorSet(TRUE)->m_clrCaptionColor;
    // No side borders and no grip: the band is the caption colour up to the button.
    EXPECT_EQ(pClose->GetRect().left * 20, canvas.Count(CRect(0, 0, pClose->GetRect().left, 20), clrCaption));
    EXPECT_EQ(CRect(CPoint(200 - ScaleX(5) - ScaleX(16), 2), CSize(ScaleX(16), ScaleX(16))), pClose->GetRect());
    EXPECT_EQ(static_cast<COLORREF>(pm->GetColorSet(TRUE)->m_clrTextColor), canvas.DC()->GetTextColor());
}

TEST(CXTPDockingPaneOffice2013ThemeTest, SplitterLineFacesTheDockSide)
{
    struct Case
    {
        BOOL bHorizontal;
        int nDockSide;
        CRect rcLine;
    };
    // A side of -1 belongs to no dock side: a horizontal bar then draws its line like a bottom
    // one, a vertical bar like a left one.
    const Case cases[] = {
        {FALSE, DockSideLeft, CRect(5, 0, 6, 40)},
        {FALSE, DockSideRight, CRect(0, 0, 1, 40)},
        {TRUE, DockSideTop, CRect(0, 5, 40, 6)},
        {TRUE, DockSideBottom, CRect(0, 0, 40, 1)},
        {TRUE, -1, CRect(0, 0, 40, 1)},
        {FALSE, -1, CRect(5, 0, 6, 40)},
    };
    Theme<Office2013> pm;
    CaptionTestWnd parent;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nDockSide);
        const CSize sz = k.bHorizontal ? CSize(40, 6) : CSize(6, 40);
        SplitterProbe bar(&parent, k.bHorizontal, k.nDockSide, sz);
        Canvas canvas(40, 40);
        pm->DrawSplitter(canvas.DC(), &bar);
        const CRect rcBar(CPoint(0, 0), sz);
        // The first two counts together pin the line: as many line pixels in the whole bar as in
        // the expected strip. For a 6 by 40 bar that is 40, leaving 200 for the background.
        EXPECT_EQ(k.rcLine.Width() * k.rcLine.Height(), canvas.Count(rcBar, pm->m_clrSplitterFaceColor));
        EXPECT_EQ(k.rcLine.Width() * k.rcLine.Height(), canvas.Count(k.rcLine, pm->m_clrSplitterFaceColor));
        EXPECT_EQ(sz.cx * sz.cy - k.rcLine.Width() * k.rcLine.Height(), canvas.Count(rcBar, pm->m_clrBackgroundColor));
    }

    Canvas panel(30, 30);
    pm->DrawAutoHidePanel(panel.DC(), CRect(0, 0, 30, 30), DockSideTop);
    // Docked at the top, the panel has its line on the bottom row: 30 line pixels and 870 of
    // background make up the 900.
    EXPECT_EQ(30, panel.Count(CRect(0, 29, 30, 30), pm->m_clrSplitterFaceColor));
    EXPECT_EQ(30 * 29, panel.Count(CRect(0, 0, 30, 30), pm->m_clrBackgroundColor));
}

/*
 * Checks the settings of this theme and its two ways of drawing a docked pane's caption. One test
 * closes the theme handles to force the plain gradient drawing; another compares the themed
 * caption, pixel by pixel, with the same part drawn directly through a theme wrapper. Both dock a
 * real pane and draw its whole container onto a canvas of the client size, so canvas and button
 * coordinates agree.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CDC.h"
#include "tests/toolkit/docking/CaptionButtonOwner.h"
#include "tests/toolkit/docking/DockedPaneSite.h"
#include "tests/toolkit/docking/PaneThemeCanvas.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneWinNativeTheme.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"

using namespace pane_theme_test;

TEST(CXTPDockingPaneWinNativeThemeTest, Settings)
{
    Theme<CXTPDockingPaneWinNativeTheme> pm;
    CXTPTabPaintManager* managers[] = {pm->GetTabPaintManager(), pm->GetPanelPaintManager()};
    for (CXTPTabPaintManager* p : managers) {
        EXPECT_EQ(0, p->GetAppearance());
        EXPECT_EQ(8, p->GetColor());
        EXPECT_TRUE(p->m_bHotTracking);
    }
    EXPECT_TRUE(pm->m_bGradientCaption);
    EXPECT_EQ(ScaleX(7), pm->m_nCaptionSpacing);
    EXPECT_EQ(CXTPDockingPanePaintManager::CaptionButtonStyleExplorerBar, pm->m_nCaptionButtonStyle);
    // A separate wrapper answers whether styles are on, so the expected inactive colour does not
    // come from the manager under test.
    CXTPWinThemeWrapper theme(FALSE);
    const BOOL bThemed = theme.IsAppThemed();
    EXPECT_EQ(pm->GetColor(COLOR_CAPTIONTEXT), static_cast<COLORREF>(pm->m_clrActiveCaptionTextColor));
    EXPECT_EQ(pm->GetColor(bThemed ? COLOR_INACTIVECAPTIONTEXT : COLOR_BTNTEXT),
              static_cast<COLORREF>(pm->m_clrInactiveCaptionTextColor));
}

TEST(CXTPDockingPaneWinNativeThemeTest, WithoutVisualStylesGradientCaptionsAnd3DButtons)
{
    DockedPaneSite site;
    CXTPDockingPane* pPane = site.Dock(100, L"Timeline");
    CXTPDockingPaneTabbedContainer* pContainer = DockedPaneSite::ContainerOf(pPane);
    const CRect rcClient = CXTPClientRect(pContainer);

    Theme<CXTPDockingPaneWinNativeTheme> pm;
    // Has to come after the manager is built and before the draw, as the open handles are what
    // would select the themed drawing.
    pm->m_themeWindow->CloseThemeData();
    pm->m_themeExplorer->CloseThemeData();
    CXTPDockingPaneCaptionButton* pClose = pContainer->FindCaptionButton(CaptionButtonClose);
    // Pressed just for this one draw; the state is put back before the checks, which read pixels
    // already on the canvas.
    pClose->SetPressed(TRUE);
    Canvas canvas(rcClient.Width(), rcClient.Height());
    pm->DrawTabbedContainer(canvas.DC(), pContainer, rcClient);
    pClose->SetPressed(FALSE);

    // The grippered band (2 down) filled with the gradient along the caption.
    const CXTPPaintManagerColorGradient& grc =
        pContainer->IsActive() ? pm->m_clrActiveCaptionGradient : pm->m_clrInactiveCaptionGradient;
    // The caption band starts ScaleY(2) down, so row 0 still shows the button face.
    EXPECT_EQ(pm->GetColor(COLOR_BTNFACE), canvas.At(0, 0));
    EXPECT_TRUE(Near(grc.clrFirst, canvas.At(0, ScaleY(2))));
    // A pressed button in style 1: dark top-left edge.
    const CRect rcButton = pClose->GetRect();
    EXPECT_EQ(ScaleX(14), rcButton.Width());
    EXPECT_EQ(pm->GetColor(COLOR_BTNTEXT), canvas.At(rcButton.left, rcButton.top));
    // Right and bottom lie one past the last pixel of a CRect, hence the - 1 on both.
    EXPECT_EQ(pm->GetColor(COLOR_BTNHIGHLIGHT), canvas.At(rcButton.right - 1, rcButton.bottom - 1));
}

TEST(CXTPDockingPaneWinNativeThemeTest, ThemedCaptionUsesTheWindowStyle)
{
    DockedPaneSite site;
    CXTPDockingPane* pPane = site.Dock(100, L"Timeline");
    CXTPDockingPaneTabbedContainer* pContainer = DockedPaneSite::ContainerOf(pPane);
    const CRect rcClient = CXTPClientRect(pContainer);

    Theme<CXTPDockingPaneWinNativeTheme> pm;
    // With no theme handle open there is nothing to compare with, so the test is skipped, not
    // failed.
    if (!pm->m_themeWindow->IsAppThemeReady())
        GTEST_SKIP() << "no visual styles";
    Canvas canvas(rcClient.Width(), rcClient.Height());
    pm->DrawTabbedContainer(canvas.DC(), pContainer, rcClient);

    // The same part drawn by the style itself.
    const BOOL bActive = pContainer->IsActive();
    const CRect rcBand(0, 0, rcClient.right, pm->m_nCaptionHeight + ScaleY(1));
    Canvas expected(rcClient.Width(), rcClient.Height());
    CXTPWinThemeWrapper theme(FALSE);
    theme.OpenThemeData(nullptr, L"WINDOW");
    // State 1 when the container is active, 2 when it is not; the wrong one would give a mismatch
    // even if the caption were right.
    theme.DrawThemeBackground(expected.dib.dc, 2, bActive ? 1 : 2, rcBand, nullptr);
    // All three points have x of 2 or less, which keeps the comparison at the left edge, away from
    // the buttons on the right.
    const CPoint points[] = {{0, 0}, {1, rcBand.bottom - 1}, {2, rcBand.bottom / 2}};
    for (const CPoint& pt : points)
        EXPECT_EQ(expected.At(pt.x, pt.y), canvas.At(pt.x, pt.y)) << pt.x << "," << pt.y;
    // Buttons of 16 with a gap of 3.
    CXTPDockingPaneCaptionButton* pClose = pContainer->FindCaptionButton(CaptionButtonClose);
    EXPECT_EQ(ScaleX(16), pClose->GetRect().Width());
    EXPECT_EQ(rcClient.right - ScaleX(2), pClose->GetRect().right);
}

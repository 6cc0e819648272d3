/*
 * Checks the Office 2007 theme in two ways: its fallback colours and settings when no style
 * resource is loaded, and the caption band it paints on a real docked pane. The first test uses a
 * probe that reports the style as absent, so the literal blue colours are what the theme has to
 * hold. The second test takes the manager that SetTheme(10) installs and reads its gradients back
 * instead of assuming literals, so it does not depend on a style being present or absent.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CDC.h"
#include "tests/toolkit/docking/DockedPaneSite.h"
#include "tests/toolkit/docking/PaneThemeCanvas.h"
#include "toolkit/docking/CXTPDockingPaneOffice2007Theme.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/DockingPaneThemeFactory.h"
#include "toolkit/foundation/CXTPClientRect.h"

using namespace pane_theme_test;

namespace {

// Refreshed with or without a style resource, as told.
class Office2007Probe : public CXTPDockingPaneOffice2007Theme
{
public:
    // Forces the fallback branch even where a style resource could be loaded, which keeps the
    // literals below valid regardless of the setup.
    BOOL IsStyleLoaded() const override { return FALSE; }
};

} // namespace

TEST(CXTPDockingPaneOffice2007ThemeTest, WithoutStyleImagesTheBlueColours)
{
    Theme<Office2007Probe> pm;
    EXPECT_FALSE(pm->m_bCaptionGripper);
    EXPECT_FALSE(pm->m_bClipCaptionCorners);
    EXPECT_EQ(static_cast<UINT>(CXTPDockingPanePaintManager::SplitterStyleGradientVertical), pm->m_nSplitterStyle);
    EXPECT_EQ(ScaleX(5), pm->m_nCaptionSpacing);
    // The casts give both pointers one type, which a braced list in a range-based for needs.
    for (CXTPTabPaintManager* pTabs : {static_cast<CXTPTabPaintManager*>(pm->GetTabPaintManager()),
                                       static_cast<CXTPTabPaintManager*>(pm->GetPanelPaintManager())}) {
        EXPECT_EQ(10, pTabs->GetAppearance());
        EXPECT_TRUE(pTabs->m_bHotTracking);
        EXPECT_EQ(CRect(ScaleX(2), ScaleY(1), ScaleX(2), ScaleY(1)), pTabs->m_rcClientMargin);
    }

    // Index and expected colour for table entries in the fallback; entries 32, 37 and 50 share one
    // value.
    const struct
    {
        int nIndex;
        COLORREF clr;
    } table[] = {
        {54, RGB(101, 147, 207)}, {51, RGB(191, 219, 255)}, {20, RGB(255, 255, 255)}, {38, RGB(39, 65, 118)},
        {39, RGB(106, 140, 203)}, {40, RGB(109, 150, 208)}, {41, RGB(246, 246, 246)}, {43, RGB(0, 45, 150)},
        {31, RGB(255, 238, 194)}, {32, RGB(0, 0, 128)},     {50, RGB(0, 0, 128)},     {37, RGB(0, 0, 128)},
        {33, RGB(254, 128, 62)},  {36, RGB(255, 192, 111)}, {30, RGB(158, 190, 245)}, {47, RGB(0, 0, 0)},
    };
    for (const auto& t : table)
        EXPECT_EQ(t.clr, pm->GetColor(t.nIndex)) << t.nIndex;
    EXPECT_TRUE(pm->m_bOfficeColorsLoaded);
    EXPECT_EQ(RGB(227, 239, 255), static_cast<COLORREF>(pm->m_clrInactiveCaptionGradient.clrFirst));
    EXPECT_EQ(RGB(175, 210, 255), static_cast<COLORREF>(pm->m_clrInactiveCaptionGradient.clrSecond));
    EXPECT_FLOAT_EQ(0.25f, pm->m_clrInactiveCaptionGradient.fGradientFactor);
    EXPECT_EQ(RGB(255, 231, 162), static_cast<COLORREF>(pm->m_clrActiveCaptionGradient.clrFirst));
    EXPECT_EQ(RGB(255, 166, 76), static_cast<COLORREF>(pm->m_clrActiveCaptionGradient.clrSecond));
    EXPECT_EQ(RGB(216, 231, 252), static_cast<COLORREF>(pm->m_clrSplitterFaceColor));
    EXPECT_EQ(RGB(190, 218, 254), static_cast<COLORREF>(pm->m_clrSplitterGradient.clrFirst));
    EXPECT_EQ(RGB(100, 143, 203), static_cast<COLORREF>(pm->m_clrSplitterGradient.clrSecond));
    EXPECT_EQ(RGB(8, 55, 114), static_cast<COLORREF>(pm->m_clrActiveCaptionTextColor));
    EXPECT_EQ(RGB(8, 55, 114), static_cast<COLORREF>(pm->m_clrInactiveCaptionTextColor));
}

TEST(CXTPDockingPaneOffice2007ThemeTest, CaptionIsAPlainGradientBand)
{
    DockedPaneSite site;
    CXTPDockingPane* pPane = site.Dock(100, L"Timeline");
    site.m_manager.SetTheme(10);
    site.Settle();
    CXTPDockingPaneTabbedContainer* pContainer = DockedPaneSite::ContainerOf(pPane);
    auto* pm = site.m_manager.GetPaintManager();
    const CRect rcClient = CXTPClientRect(pContainer);
    Canvas canvas(rcClient.Width(), rcClient.Height());
    pm->DrawCaption(canvas.DC(), pContainer, rcClient);

    const BOOL bActive = pContainer->IsActive();
    const CXTPPaintManagerColorGradient& grc =
        bActive ? pm->m_clrActiveCaptionGradient : pm->m_clrInactiveCaptionGradient;
    // The painted band covers rows 0 to nBand - 1; row nBand must still show the canvas
    // background, since DrawCaption has to leave the area below the caption alone.
    const int nBand = pm->m_nCaptionHeight + ScaleY(3);
    // No border lines and no clipped corners: the gradient reaches every edge.
    EXPECT_TRUE(Near(grc.clrFirst, canvas.At(0, 0), 6));
    EXPECT_TRUE(Near(grc.clrFirst, canvas.At(rcClient.right - 1, 0), 6));
    // The last row is close to the second colour but need not reach it exactly, hence the wider
    // tolerance of 12.
    EXPECT_TRUE(Near(grc.clrSecond, canvas.At(0, nBand - 1), 12));
    EXPECT_EQ(kBack, canvas.At(0, nBand));
}

/*
 * Checks the Office 2003 theme from two sides: the metrics and colours that RefreshMetrics leaves
 * behind, and the pixels its drawing methods put on a canvas. A Probe fixes the system theme and
 * the colour depth before the refresh, so neither is taken from the desktop. Where a container,
 * frame or panel is needed, DockedPaneSite supplies a real one, which is painted with the probe
 * rather than with the site's own manager. Expected colours are literals where the theme replaces
 * an entry and shared colour manager values where it passes one through.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/CDC.h"
#include "tests/toolkit/docking/CaptionButtonOwner.h"
#include "tests/toolkit/docking/DockedPaneSite.h"
#include "tests/toolkit/docking/PaneThemeCanvas.h"
#include "toolkit/docking/CXTPDockingPaneMiniWnd.h"
#include "toolkit/docking/CXTPDockingPaneOffice2003Theme.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneSidePanel.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPColorManager.h"

using namespace pane_theme_test;

namespace {

// Answers the colour-depth test as told and records the glyph colours.
class Office2003Probe : public GlyphRecorder<CXTPDockingPaneOffice2003Theme>
{
public:
    // The override decides the low-colour branch of the theme, which a test could not reach on an
    // ordinary display.
    BOOL IsLowResolutionDisplay() const override { return m_bLowResolution; }
    BOOL m_bLowResolution = FALSE;
};

// A probe refreshed under a chosen system theme and colour depth.
struct Probe
{
    // Both settings must be in place before RefreshMetrics, which derives the colours from them;
    // changing them afterwards would leave the old colours until another refresh.
    Probe(int nSystemTheme, BOOL bLowResolution) : pm(new Office2003Probe)
    {
        pm->m_nSystemTheme = nSystemTheme;
        pm->m_bLowResolution = bLowResolution;
        pm->RefreshMetrics();
    }
    // Gives back the reference that came with new, so the theme object lives as long as the
    // probe's scope.
    ~Probe() { pm->InternalRelease(); }
    Office2003Probe* operator->() const { return pm; }
    Office2003Probe* pm;
};

// Reads the shared table, not the probe's copy, so a comparison with pm->GetColor shows whether
// the theme changed an entry.
COLORREF Table(int n)
{
    return DAVGetColorManager()->GetColor(n);
}

} // namespace

TEST(CXTPDockingPaneOffice2003ThemeTest, Settings)
{
    Theme<CXTPDockingPaneOffice2003Theme> pm;
    EXPECT_TRUE(pm->m_bCaptionGripper);
    EXPECT_TRUE(pm->m_bClipCaptionCorners);
    EXPECT_EQ(ScaleX(7), pm->m_nCaptionSpacing);
    EXPECT_TRUE(pm->m_bBoldCaption);
    EXPECT_EQ(CXTPDockingPanePaintManager::CaptionButtonStyleOffice, pm->m_nCaptionButtonStyle);
    // Both tab painters are viewed through their common base, since the pane tabs and the panel
    // tabs must get the same settings.
    CXTPTabPaintManager* managers[] = {pm->GetTabPaintManager(), pm->GetPanelPaintManager()};
    for (CXTPTabPaintManager* p : managers) {
        EXPECT_EQ(2, p->GetAppearance());
        EXPECT_EQ(4, p->GetColor());
        EXPECT_TRUE(p->m_bHotTracking);
    }
    // No caption owner is needed for the horizontal grip: a null argument yields a strip
    // ScaleX(10) wide over the full caption height.
    EXPECT_EQ(CRect(0, 0, ScaleX(10), pm->m_nCaptionHeight), pm->GetCaptionGripperRect(nullptr));
}

TEST(CXTPDockingPaneOffice2003ThemeTest, ColourTablesBySystemTheme)
{
    struct Case
    {
        int nSystemTheme;
        COLORREF clrInactiveFirst, clrInactiveSecond;
        float fFactor;
        // One value, clr50, stands for entries 32, 37 and 50, which the theme sets alike.
        COLORREF clrSplitter, clr38, clr50, clr36, clr30;
    };
    const COLORREF kBlue38 = RGB(39, 65, 118);
    // Themes 1, 4 and 5 must give identical colours; 2 and 3 have their own sets, and 2 alone uses
    // a gradient factor of 0.3.
    const Case cases[] = {
        {1, RGB(221, 236, 254), RGB(129, 169, 226), 0.75f, RGB(216, 231, 252), kBlue38, RGB(0, 0, 128),
         RGB(255, 192, 111), RGB(158, 190, 245)},
        {4, RGB(221, 236, 254), RGB(129, 169, 226), 0.75f, RGB(216, 231, 252), kBlue38, RGB(0, 0, 128),
         RGB(255, 192, 111), RGB(158, 190, 245)},
        {5, RGB(221, 236, 254), RGB(129, 169, 226), 0.75f, RGB(216, 231, 252), kBlue38, RGB(0, 0, 128),
         RGB(255, 192, 111), RGB(158, 190, 245)},
        {2, RGB(244, 247, 222), RGB(183, 198, 145), 0.3f, RGB(226, 231, 191), RGB(81, 94, 51), RGB(63, 93, 56),
         RGB(255, 192, 111), RGB(217, 217, 167)},
        {3, RGB(249, 249, 255), RGB(156, 155, 183), 0.75f, RGB(223, 223, 234), RGB(84, 84, 117), RGB(75, 75, 111),
         RGB(255, 192, 111), RGB(215, 215, 229)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nSystemTheme);
        Probe pm(k.nSystemTheme, FALSE);
        EXPECT_TRUE(pm->m_bOfficeColorsLoaded);
        EXPECT_EQ(k.clrInactiveFirst, static_cast<COLORREF>(pm->m_clrInactiveCaptionGradient.clrFirst));
        EXPECT_EQ(k.clrInactiveSecond, static_cast<COLORREF>(pm->m_clrInactiveCaptionGradient.clrSecond));
        EXPECT_FLOAT_EQ(k.fFactor, pm->m_clrInactiveCaptionGradient.fGradientFactor);
        EXPECT_EQ(k.clrSplitter, static_cast<COLORREF>(pm->m_clrSplitterFaceColor));
        // The splitter shadow keeps entry 38 as it was before the table changed.
        EXPECT_EQ(Table(38), static_cast<COLORREF>(pm->m_clrSplitterShadowColor));
        EXPECT_EQ(k.clr38, pm->GetColor(38));
        EXPECT_EQ(k.clr50, pm->GetColor(50));
        EXPECT_EQ(k.clr50, pm->GetColor(32));
        EXPECT_EQ(k.clr50, pm->GetColor(37));
        EXPECT_EQ(k.clr36, pm->GetColor(36));
        EXPECT_EQ(k.clr30, pm->GetColor(30));
        EXPECT_EQ(RGB(0, 0, 0), pm->GetColor(47));
        EXPECT_EQ(RGB(255, 213, 140), static_cast<COLORREF>(pm->m_clrActiveCaptionGradient.clrFirst));
        EXPECT_EQ(RGB(255, 166, 76), static_cast<COLORREF>(pm->m_clrActiveCaptionGradient.clrSecond));
        const CXTPPaintManagerColorGradient& grc = DAVGetColorManager()->m_arrGradients[1];
        EXPECT_EQ(static_cast<COLORREF>(grc.clrFirst), static_cast<COLORREF>(pm->m_clrSplitterGradient.clrFirst));
        EXPECT_EQ(static_cast<COLORREF>(grc.clrSecond), static_cast<COLORREF>(pm->m_clrSplitterGradient.clrSecond));
        EXPECT_EQ(pm->GetColor(COLOR_BTNTEXT), static_cast<COLORREF>(pm->m_clrActiveCaptionTextColor));
    }
}

TEST(CXTPDockingPaneOffice2003ThemeTest, ClassicColoursAndLowResolution)
{
    struct Case
    {
        const char* name;
        BOOL bLowResolution;
        COLORREF clrInactiveFirst, clrInactiveSecond, clrActive, clrActiveText;
    };
    // On 8 bits the two inactive ends are equal, which turns the gradient into one solid colour,
    // and the active caption falls back to the system highlight pair instead of entry 36.
    const Case cases[] = {
        {"classic", FALSE, CXTPColorManager::MixColors(Table(COLOR_BTNFACE), Table(COLOR_WINDOW), 205),
         Table(COLOR_BTNFACE), Table(36), Table(COLOR_BTNTEXT)},
        {"classic on 8 bits", TRUE, Table(COLOR_BTNFACE), Table(COLOR_BTNFACE), Table(COLOR_HIGHLIGHT),
         Table(COLOR_HIGHLIGHTTEXT)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Probe pm(CXTPColorManager::xtpSystemThemeUnknown, k.bLowResolution);
        EXPECT_FALSE(pm->m_bOfficeColorsLoaded);
        // With no Office colours these entries must still match the shared table; a classic
        // refresh that wrote one of them would show here with its index.
        const int untouched[] = {30, 31, 32, 33, 36, 38, 43, 47, 50};
        for (int n : untouched)
            EXPECT_EQ(Table(n), pm->GetColor(n)) << n;
        EXPECT_EQ(k.clrInactiveFirst, static_cast<COLORREF>(pm->m_clrInactiveCaptionGradient.clrFirst));
        EXPECT_EQ(k.clrInactiveSecond, static_cast<COLORREF>(pm->m_clrInactiveCaptionGradient.clrSecond));
        EXPECT_EQ(k.clrActive, static_cast<COLORREF>(pm->m_clrActiveCaptionGradient.clrFirst));
        EXPECT_EQ(k.clrActive, static_cast<COLORREF>(pm->m_clrActiveCaptionGradient.clrSecond));
        EXPECT_EQ(k.clrActiveText, static_cast<COLORREF>(pm->m_clrActiveCaptionTextColor));
        EXPECT_EQ(Table(COLOR_BTNTEXT), static_cast<COLORREF>(pm->m_clrInactiveCaptionTextColor));
    }
}

TEST(CXTPDockingPaneOffice2003ThemeTest, PressedButtonsOnClassicAndOfficeColours)
{
    const int themes[] = {CXTPColorManager::xtpSystemThemeUnknown, CXTPColorManager::xtpSystemThemeBlue};
    for (int nTheme : themes) {
        SCOPED_TRACE(nTheme);
        Probe pm(nTheme, FALSE);
        CaptionButtonOwner owner;
        CXTPDockingPaneCaptionButton* pClose = owner.AddButton(CaptionButtonClose);
        pClose->SetRect(CRect(10, 10, 26, 26));
        pClose->SetPressed(TRUE);
        Canvas canvas(40, 40);
        pm->DrawCaptionButton(canvas.DC(), pClose, RGB(9, 9, 9));
        // One drawn button must record one glyph colour; the assertion also protects the index 0
        // reads below.
        ASSERT_EQ(1u, pm->m_glyphColours.size());
        EXPECT_EQ(pm->GetColor(32), canvas.At(10, 10)); // the border
        if (nTheme == CXTPColorManager::xtpSystemThemeUnknown) {
            // One pixel inside the border is the face: a flat entry 33 on the classic scheme.
            EXPECT_EQ(pm->GetColor(33), canvas.At(11, 11));
            EXPECT_EQ(pm->GetColor(47), pm->m_glyphColours[0]);
        } else {
            EXPECT_TRUE(Near(RGB(254, 142, 75), canvas.At(11, 11), 12));
            EXPECT_EQ(RGB(0, 0, 0), pm->m_glyphColours[0]);
        }
    }
}

TEST(CXTPDockingPaneOffice2003ThemeTest, ContainerCaptionCornersAndGripDots)
{
    DockedPaneSite site;
    CXTPDockingPane* pPane = site.Dock(100, L"Timeline");
    CXTPDockingPaneTabbedContainer* pContainer = DockedPaneSite::ContainerOf(pPane);
    const CRect rcClient = CXTPClientRect(pContainer);

    for (BOOL bClip : {TRUE, FALSE}) {
        SCOPED_TRACE(bClip);
        Probe pm(CXTPColorManager::xtpSystemThemeBlue, FALSE);
        pm->m_bClipCaptionCorners = bClip;
        Canvas canvas(rcClient.Width(), rcClient.Height());
        pm->DrawTabbedContainer(canvas.DC(), pContainer, rcClient);
        // The band is ScaleY(3) taller than the caption height, so nBottom - 1 is its last row.
        const int nBottom = pm->m_nCaptionHeight + ScaleY(3);
        // Activation depends on the window state at run time, so the expected gradient has to be
        // picked here and cannot be fixed in advance.
        const CXTPPaintManagerColorGradient& grc =
            pContainer->IsActive() ? pm->m_clrActiveCaptionGradient : pm->m_clrInactiveCaptionGradient;
        const COLORREF clrFace = pm->m_clrSplitterFaceColor;
        if (bClip) {
            EXPECT_EQ(clrFace, canvas.At(0, 5)); // the uncovered start column
            EXPECT_EQ(clrFace, canvas.At(1, 0)); // clipped corners
            EXPECT_EQ(clrFace, canvas.At(rcClient.right - 1, 0));
            EXPECT_EQ(clrFace, canvas.At(1, nBottom - 1));
            EXPECT_TRUE(Near(grc.clrFirst, canvas.At(2, 0)));
        } else {
            // Unclipped, entry 54 outlines the band right up to the left, top and right edges.
            EXPECT_EQ(pm->GetColor(54), canvas.At(0, 5));
            EXPECT_EQ(pm->GetColor(54), canvas.At(30, 0));
            EXPECT_EQ(pm->GetColor(54), canvas.At(rcClient.right - 1, 5));
        }
        // Grip dots in one column: a window-colour dot under a dark one.
        const int d = ScaleX(2);
        const int e = ScaleY(2);
        // At 100% scaling d and e are 2: the dark dot starts at (6, 5), the window-colour dot
        // starts half a dot further on at (7, 6), and its far corner (8, 7) stays uncovered by the
        // dark one. The next dark dot follows two dot heights down, at (6, 9).
        EXPECT_EQ(pm->GetColor(38), canvas.At(3 * d, ScaleY(5)));
        EXPECT_EQ(pm->GetColor(COLOR_WINDOW), canvas.At(3 * d + d / 2 + d - 1, ScaleY(5) + e / 2 + e - 1));
        EXPECT_EQ(pm->GetColor(38), canvas.At(3 * d, ScaleY(5) + 2 * e));
        // Below the band the client area keeps the button face.
        EXPECT_EQ(pm->GetColor(COLOR_BTNFACE), canvas.At(rcClient.right / 2, rcClient.bottom - 2));
    }
}

TEST(CXTPDockingPaneOffice2003ThemeTest, VerticalCaptionDotsRunInARow)
{
    DockedPaneSite site;
    CXTPDockingPane* pPane = site.Dock(100, L"Timeline");
    CXTPDockingPaneTabbedContainer* pContainer = DockedPaneSite::ContainerOf(pPane);
    site.m_manager.SetCaptionDirection(1);
    ASSERT_TRUE(pContainer->IsCaptionVertical());
    const CRect rcClient = CXTPClientRect(pContainer);

    Probe pm(CXTPColorManager::xtpSystemThemeBlue, FALSE);
    Canvas canvas(rcClient.Width(), rcClient.Height());
    pm->DrawTabbedContainer(canvas.DC(), pContainer, rcClient);
    const int d = ScaleX(2);
    const int e = ScaleY(2);
    // The axes trade places: dots now advance along x by 2 * d at a fixed y. With d and e of 2
    // they sit at (4, 6) and (8, 6).
    EXPECT_EQ(pm->GetColor(38), canvas.At(2 * e, 3 * e));
    EXPECT_EQ(pm->GetColor(38), canvas.At(2 * e + 2 * d, 3 * e));
    EXPECT_EQ(pm->m_clrSplitterFaceColor, canvas.At(5, 0)); // the uncovered top row
}

TEST(CXTPDockingPaneOffice2003ThemeTest, FloatingFrameAndSidePanel)
{
    DockedPaneSite site;
    CXTPDockingPane* pPane = site.Dock(100, L"Palette");
    CXTPDockingPaneMiniWnd* pFrame = site.m_manager.FloatPane(pPane, CRect(100, 100, 300, 260));
    ASSERT_NE(nullptr, pFrame);
    site.Settle();

    Probe pm(CXTPColorManager::xtpSystemThemeBlue, FALSE);
    {
        // The canvas has the same size as the drawn frame, so 197 and 157 below are 200 - 3 and
        // 160 - 3, the mirror of the pixel at (2, 2).
        Canvas canvas(200, 160);
        pm->DrawFloatingFrame(canvas.DC(), pFrame, CRect(0, 0, 200, 160));
        const COLORREF clr43 = pm->GetColor(43);
        const COLORREF clrLine = pm->m_clrInactiveCaptionGradient.clrSecond;
        const CXTPPaintManagerColorGradient& grc =
            pFrame->IsActive() ? pm->m_clrActiveCaptionGradient : pm->m_clrInactiveCaptionGradient;
        EXPECT_EQ(clr43, canvas.At(0, 0));
        EXPECT_EQ(clr43, canvas.At(1, 80));
        EXPECT_EQ(clr43, canvas.At(2, 2)); // a clipped corner
        EXPECT_EQ(clr43, canvas.At(197, 157));
        // The thin line inside the two-pixel border takes the inactive gradient's second colour,
        // whether or not the frame is active.
        EXPECT_EQ(clrLine, canvas.At(2, 80));
        EXPECT_EQ(clrLine, canvas.At(100, 157));
        // The caption begins on row 2, directly beside the clipped corner.
        EXPECT_TRUE(Near(grc.clrFirst, canvas.At(3, 2)));
    }
    {
        CXTPDockingPane* pSide = site.m_manager.CreatePane(300, CRect(0, 0, 120, 100), DockSideLeft);
        pSide->SetTitle(L"Side");
        CXTPDockingPaneSidePanel* pPanel = site.m_manager.DockSidePanel(pSide, DockSideLeft, CRect(10, 10, 150, 130));
        ASSERT_NE(nullptr, pPanel);
        site.Settle();
        const CRect rcClient = CXTPClientRect(pPanel);
        Canvas canvas(rcClient.Width(), rcClient.Height());
        pm->DrawSidePanel(canvas.DC(), pPanel, rcClient);
        const CRect rcBand = pm->GetSidePanelCaptionRect(pPanel);
        // A left-docked panel carries its caption upright: the band is one pixel in from the frame
        // and as wide as the caption height plus ScaleY(2).
        EXPECT_EQ(CRect(1, 1, 1 + pm->m_nCaptionHeight + ScaleY(2), rcClient.bottom - 1), rcBand);
        const CXTPPaintManagerColorGradient& grc =
            pPanel->IsActive() ? pm->m_clrActiveCaptionGradient : pm->m_clrInactiveCaptionGradient;
        EXPECT_EQ(pm->GetColor(COLOR_WINDOWFRAME), canvas.At(0, 0));
        // The line inside the frame takes the second colour of the gradient in use, unlike the
        // floating frame, which keeps the inactive one.
        EXPECT_EQ(static_cast<COLORREF>(grc.clrSecond), canvas.At(rcClient.right - 3, rcClient.bottom / 2));
        // Across the vertical band: from the first colour at its left edge.
        EXPECT_TRUE(Near(grc.clrFirst, canvas.At(1, rcClient.bottom / 2), 8));
    }
}

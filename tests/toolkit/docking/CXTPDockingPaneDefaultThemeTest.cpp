/*
 * Paints captions and frames with the default docking theme onto an off-screen canvas, then
 * compares single pixels, pixel counts, button rectangles and recorded glyph colours with values
 * worked out from the band's geometry. One test draws a bare caption band with stand-alone
 * buttons; the others build a docking site, take a container, floating frame or side panel from it
 * and pass that to a separately created theme. Drawing has to come before the checks on buttons
 * and text colour, since it places the buttons and leaves its text colour in the device context.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/CDC.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestDib.h"
#include "tests/toolkit/docking/CaptionButtonOwner.h"
#include "tests/toolkit/docking/DockedPaneSite.h"
#include "tests/toolkit/docking/PaneThemeCanvas.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneDefaultTheme.h"
#include "toolkit/docking/CXTPDockingPaneSidePanel.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPaneMiniWnd.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

using pane_theme_test::Canvas;
using pane_theme_test::kBack;
using pane_theme_test::ScaleX;
using pane_theme_test::ScaleY;

namespace {

// The default theme that remembers the glyph colour of every button it draws.
class RecordingTheme : public CXTPDockingPaneDefaultTheme
{
public:
    // Records the colour and then forwards to the base class, so the button is still painted and
    // one draw serves both the pixel checks and the colour checks.
    void DrawCaptionButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton, COLORREF clrButton) override
    {
        m_glyphColours.push_back(clrButton);
        CXTPDockingPaneDefaultTheme::DrawCaptionButton(pDC, pButton, clrButton);
    }
    // Grows by one entry per call in drawing order and is not cleared here, so a test that draws
    // several cases needs a new theme for each of them.
    std::vector<COLORREF> m_glyphColours;
};

using Theme = pane_theme_test::Theme<RecordingTheme>;

} // namespace

TEST(CXTPDockingPaneDefaultThemeTest, CaptionPartFillsButtonsAndTitle)
{
    struct Case
    {
        const char* name;
        BOOL bActive;
        BOOL bVertical;
    };
    const Case cases[] = {
        {"inactive", FALSE, FALSE},
        {"active", TRUE, FALSE},
        {"vertical", TRUE, TRUE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Theme pm;
        CaptionButtonOwner owner;
        CXTPDockingPaneCaptionButton* pClose = owner.AddButton(CaptionButtonClose);
        CXTPDockingPaneCaptionButton* pMenu = owner.AddButton(CaptionButtonMenu);
        Canvas canvas(200, 200);
        // The band is 18 thick and 180 long on a 200 x 200 canvas. It starts 2 in from one edge
        // and leaves space past its far end, so painting outside it would show against the
        // background.
        const CRect rcBand = k.bVertical ? CRect(2, 0, 20, 180) : CRect(0, 2, 180, 20);
        pm->DrawCaptionPart(canvas.DC(), &owner, rcBand, L"Properties", k.bActive, k.bVertical);

        const COLORREF clrFill = k.bActive ? pm->GetColor(COLOR_ACTIVECAPTION) : pm->GetColor(COLOR_INACTIVECAPTION);
        EXPECT_EQ(clrFill, canvas.At(rcBand.left, rcBand.top));
        // The right and bottom of a CRect are exclusive, so this is the first pixel diagonally
        // outside the band and must keep the background colour.
        EXPECT_EQ(kBack, canvas.At(rcBand.right, rcBand.bottom));
        // Square buttons of the band's thickness less 2 x 2, from the end less 2, no gap.
        const int nSize = 18 - 2 * ScaleX(2);
        // With an unscaled 2 the size is 18 - 4 = 14. The horizontal close button then has left
        // 180 - 2 - 14 = 164 and top (22 - 14) / 2 = 4, giving (164, 4, 178, 18).
        const CPoint ptClose = k.bVertical ? CPoint((2 + 20 - nSize) / 2, 180 - ScaleX(2) - nSize)
                                           : CPoint(180 - ScaleX(2) - nSize, (2 + 20 - nSize) / 2);
        const CRect rcClose(ptClose, CSize(nSize, nSize));
        EXPECT_EQ(rcClose, pClose->GetRect());
        // The button added second lies nearer the band's start and touches the first: in the
        // unscaled horizontal case it is (150, 4, 164, 18).
        const CRect rcMenu = k.bVertical ? CRect(rcClose.left, rcClose.top - nSize, rcClose.right, rcClose.top)
                                         : CRect(rcClose.left - nSize, rcClose.top, rcClose.left, rcClose.bottom);
        EXPECT_EQ(rcMenu, pMenu->GetRect());
        // Comparing the whole vector checks the number of draws as well as the colour: two buttons
        // must give exactly two entries.
        EXPECT_EQ(std::vector<COLORREF>(2, pm->GetColor(COLOR_BTNTEXT)), pm->m_glyphColours);
        // The title in the caption text colour, starting 4 in from the band's start.
        const COLORREF clrText = k.bActive ? pm->GetColor(COLOR_CAPTIONTEXT) : pm->GetColor(COLOR_INACTIVECAPTIONTEXT);
        // The colour is read back from the device context after the draw, so this check relies on
        // the theme leaving its title colour selected there.
        EXPECT_EQ(clrText, canvas.DC()->GetTextColor());
        // The title area ends at the menu button because that one is the farther from the band's
        // end.
        const CRect rcTitle = k.bVertical ? CRect(rcBand.left, rcBand.top + ScaleX(4), rcBand.right, rcMenu.top)
                                          : CRect(rcBand.left + ScaleX(4), rcBand.top, rcMenu.left, rcBand.bottom);
        const int nTextPixels = canvas.Count(rcTitle, clrText);
        // System colours depend on the machine. If text and fill were equal, the count would
        // include the fill and prove nothing about the title, so the check is skipped.
        if (clrText != clrFill) {
            EXPECT_GT(nTextPixels, 5);
        }
        const CRect rcBefore = k.bVertical ? CRect(rcBand.left, rcBand.top, rcBand.right, rcBand.top + ScaleX(4))
                                           : CRect(rcBand.left, rcBand.top, rcBand.left + ScaleX(4), rcBand.bottom);
        // A count equal to the area means that each pixel before the title has the fill colour, so
        // no part of a letter reaches into the inset. Unscaled, that is 4 x 18 = 72 pixels.
        EXPECT_EQ(rcBefore.Width() * rcBefore.Height(), canvas.Count(rcBefore, clrFill));
    }
}

TEST(CXTPDockingPaneDefaultThemeTest, ContainerCaptionInTheSite)
{
    DockedPaneSite site;
    CXTPDockingPane* pPane = site.Dock(100, L"Timeline");
    CXTPDockingPaneTabbedContainer* pContainer = DockedPaneSite::ContainerOf(pPane);
    ASSERT_NE(nullptr, pContainer);
    ASSERT_NE(nullptr, pContainer->GetSafeHwnd());
    const CRect rcClient = CXTPClientRect(pContainer);
    // Stops early if the client area is too short for the sample in its last row to lie well clear
    // of the caption.
    ASSERT_GT(rcClient.Height(), 60);

    Theme pm;
    Canvas canvas(rcClient.Width(), rcClient.Height());
    pm->DrawTabbedContainer(canvas.DC(), pContainer, rcClient);

    // For a caption height of 17 at unscaled size the band covers rows 2 to 17: its bottom is 18,
    // which is exclusive, and its height is 16.
    const CRect rcBand(0, ScaleY(2), rcClient.right, pm->m_nCaptionHeight + ScaleY(1));
    const COLORREF clrFace = pm->GetColor(COLOR_BTNFACE);
    const COLORREF clrCaption = pm->GetColor(COLOR_INACTIVECAPTION);
    struct Point
    {
        int x, y;
        COLORREF clr;
    };
    // The samples come in pairs on both sides of each horizontal edge, the last row inside against
    // the first row outside, so a band that is off by one row fails.
    const Point points[] = {
        {0, 0, clrFace}, // above the band
        {rcClient.right - 1, ScaleY(1), clrFace},
        {0, rcBand.top, clrCaption}, // the band
        {1, rcBand.bottom - 1, clrCaption},
        {0, rcBand.bottom, clrFace}, // below it
        {rcClient.right / 2, rcClient.bottom - 1, clrFace}, // the rest of the client area
    };
    for (const Point& p : points)
        EXPECT_EQ(p.clr, canvas.At(p.x, p.y)) << p.x << "," << p.y;
    const CRect rcTitle(ScaleX(4), rcBand.top, 80, rcBand.bottom);
    EXPECT_GT(canvas.Count(rcTitle, pm->GetColor(COLOR_INACTIVECAPTIONTEXT)), 5);

    // The close button sits at the band's end, less 2.
    const int nSize = rcBand.Height() - 2 * ScaleX(2);
    // The button is looked up after the draw, because its rectangle is the one the theme assigned
    // while painting. For a band of rows 2 to 17 the size is 16 - 4 = 12 and the top is (2 + 18 -
    // 12) / 2 = 4.
    CXTPDockingPaneCaptionButton* pClose = pContainer->FindCaptionButton(CaptionButtonClose);
    ASSERT_NE(nullptr, pClose);
    EXPECT_EQ(CRect(CPoint(rcClient.right - ScaleX(2) - nSize, (rcBand.top + rcBand.bottom - nSize) / 2),
                    CSize(nSize, nSize)),
              pClose->GetRect());

    // Caption geometry.
    CRect rcCaption;
    pm->GetCaptionRect(pContainer, rcCaption);
    EXPECT_EQ(CRect(0, 0, rcClient.right, pm->GetCaptionThickness()), rcCaption);
    CRect rc = rcClient;
    // With FALSE only the caption is taken off the top; the test with two panes passes TRUE to
    // have the tab strip removed as well.
    pm->AdjustClientRect(pContainer, rc, FALSE);
    EXPECT_EQ(CRect(0, pm->GetCaptionThickness(), rcClient.right, rcClient.bottom), rc);

    // Turns the caption to the left edge, so its thickness now counts as width. The same theme
    // object must follow the change on its next call. This stays last because the checks above
    // expect a caption along the top.
    site.m_manager.SetCaptionDirection(1);
    pm->GetCaptionRect(pContainer, rcCaption);
    EXPECT_EQ(CRect(0, 0, pm->GetCaptionThickness(), rcClient.bottom), rcCaption);
    rc = rcClient;
    pm->AdjustCaptionArea(pContainer, rc);
    EXPECT_EQ(CRect(pm->GetCaptionThickness(), 0, rcClient.right, rcClient.bottom), rc);
}

TEST(CXTPDockingPaneDefaultThemeTest, TabStripBelowTheCaptionWithTwoPanes)
{
    DockedPaneSite site;
    CXTPDockingPane* pFirst = site.Dock(100, L"Timeline");
    CXTPDockingPane* pSecond = site.m_manager.CreatePane(101, CRect(0, 0, 200, 150), DockSideLeft);
    // Attaching puts both panes into one container, which is what makes the tab strip visible; the
    // asserts below confirm both before anything is measured.
    site.m_manager.AttachPane(pSecond, pFirst);
    site.Settle();
    CXTPDockingPaneTabbedContainer* pContainer = DockedPaneSite::ContainerOf(pFirst);
    ASSERT_EQ(pContainer, DockedPaneSite::ContainerOf(pSecond));
    ASSERT_TRUE(pContainer->IsTabStripVisible());

    Theme pm;
    const CRect rcClient = CXTPClientRect(pContainer);
    CRect rc = rcClient;
    pm->AdjustClientRect(pContainer, rc, TRUE);
    // The expected area is built in the order caption first, tab strip second, with the strip
    // removed by the theme's own tab paint manager. The test therefore checks how the two steps
    // combine and needs no strip height of its own.
    CRect rcExpected(0, pm->GetCaptionThickness(), rcClient.right, rcClient.bottom);
    pm->GetTabPaintManager()->AdjustClientRect(pContainer, rcExpected);
    EXPECT_EQ(rcExpected, rc);
    // The equality above would also hold if the tab paint manager removed nothing, so this
    // separately requires more than a scaled 10 to be gone from the bottom.
    EXPECT_LT(rc.bottom, rcClient.bottom - ScaleY(10));
}

TEST(CXTPDockingPaneDefaultThemeTest, DisabledPanesGreyTitlesAndGlyphs)
{
    DockedPaneSite site;
    CXTPDockingPane* pPane = site.Dock(100, L"Timeline");
    CXTPDockingPaneTabbedContainer* pContainer = DockedPaneSite::ContainerOf(pPane);
    const CRect rcClient = CXTPClientRect(pContainer);

    struct Case
    {
        int nEnabled;
        BOOL bTitleGrey, bGlyphGrey, bButtonEnabled;
    };
    // The value is a set of bits: 1 keeps the title normal, 2 keeps the glyphs normal and the
    // close button enabled, and 4 changes nothing here. So 1 greys just the glyphs, 2 just the
    // title, and 0 both.
    const Case cases[] = {
        {3, FALSE, FALSE, TRUE}, {7, FALSE, FALSE, TRUE}, {1, FALSE, TRUE, FALSE}, // input but no actions
        {2, TRUE, FALSE, TRUE},  {0, TRUE, TRUE, FALSE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nEnabled);
        // All cases share one pane, and each call replaces the state left by the case before.
        pPane->SetEnabled(k.nEnabled);
        Theme pm;
        Canvas canvas(rcClient.Width(), rcClient.Height());
        pm->DrawTabbedContainer(canvas.DC(), pContainer, rcClient);
        const COLORREF clrGrey = pm->m_clrDisabledCaptionTextColor;
        // Without this, a draw that painted no buttons would let the loop below pass without
        // checking anything.
        ASSERT_FALSE(pm->m_glyphColours.empty());
        for (COLORREF clr : pm->m_glyphColours)
            EXPECT_EQ(k.bGlyphGrey ? clrGrey : pm->GetColor(COLOR_BTNTEXT), clr);
        EXPECT_EQ(k.bTitleGrey ? clrGrey : pm->GetColor(COLOR_INACTIVECAPTIONTEXT), canvas.DC()->GetTextColor());
        EXPECT_EQ(k.bButtonEnabled, pContainer->FindCaptionButton(CaptionButtonClose)->IsEnabled());
        // The caption's enabled state follows the title and not the buttons: for the value 1 it is
        // still true although the close button is disabled.
        EXPECT_EQ(!k.bTitleGrey, CXTPDockingPanePaintManager::IsCaptionPaneEnabled(pContainer));
    }
    // The last case left the pane at 0, so a fully disabled pane must still be reported as the
    // selected one.
    EXPECT_EQ(pPane, CXTPDockingPanePaintManager::GetSelectedPane(pContainer));
}

TEST(CXTPDockingPaneDefaultThemeTest, FloatingFrameBorderAndCaption)
{
    DockedPaneSite site;
    CXTPDockingPane* pPane = site.Dock(100, L"Palette");
    CXTPDockingPaneMiniWnd* pFrame = site.m_manager.FloatPane(pPane, CRect(100, 100, 300, 260));
    ASSERT_NE(nullptr, pFrame);
    site.Settle();
    EXPECT_EQ(pPane, CXTPDockingPanePaintManager::GetSelectedPane(pFrame));

    Theme pm;
    // Has the size given to FloatPane, 300 - 100 by 260 - 100, moved to the origin to match canvas
    // coordinates.
    const CRect rcWindow(0, 0, 200, 160);
    Canvas canvas(rcWindow.Width(), rcWindow.Height());
    pm->DrawFloatingFrame(canvas.DC(), pFrame, rcWindow);
    // The frame takes 2 unscaled pixels, and the caption with its margins follows. For a caption
    // height of 17 at unscaled size this is 2 + 17 + 3 = 22, so the last sample below lies in row
    // 24.
    const int nCaptionBottom = 2 + pm->m_nCaptionHeight + ScaleY(3);
    struct Point
    {
        int x, y;
        COLORREF clr;
    };
    // The frame is two one-pixel rings, light at the top left and dark at the bottom right, which
    // gives a raised edge. The points (199, 159) and (198, 158) are the last pixels of the outer
    // and inner ring.
    const Point points[] = {
        {0, 0, pm->GetColor(COLOR_BTNFACE)},
        {199, 159, RGB(0, 0, 0)},
        {1, 1, pm->GetColor(COLOR_BTNHIGHLIGHT)},
        {198, 158, pm->GetColor(COLOR_BTNSHADOW)},
        {2, 2, pm->GetColor(COLOR_BTNFACE)}, // caption margin
        {3, 2 + ScaleY(2), pm->GetColor(COLOR_INACTIVECAPTION)}, // the caption part
        {100, nCaptionBottom + 2, pm->GetColor(COLOR_BTNFACE)},
    };
    for (const Point& p : points)
        EXPECT_EQ(p.clr, canvas.At(p.x, p.y)) << p.x << "," << p.y;
}

TEST(CXTPDockingPaneDefaultThemeTest, SidePanelFrameAndVerticalCaption)
{
    DockedPaneSite site;
    CXTPDockingPane* pPane = site.m_manager.CreatePane(300, CRect(0, 0, 120, 100), DockSideLeft);
    pPane->SetTitle(L"Palette");
    CXTPDockingPaneSidePanel* pPanel = site.m_manager.DockSidePanel(pPane, DockSideLeft, CRect(10, 10, 150, 130));
    ASSERT_NE(nullptr, pPanel);
    site.Settle();
    const CRect rcClient = CXTPClientRect(pPanel);
    ASSERT_GT(rcClient.Height(), 40);

    Theme pm;
    Canvas canvas(rcClient.Width(), rcClient.Height());
    pm->DrawSidePanel(canvas.DC(), pPanel, rcClient);
    const CRect rcBand = pm->GetSidePanelCaptionRect(pPanel);
    // The test does not set whether the panel is active, so the expected fill follows the panel's
    // present state, as the text colour does further down.
    const COLORREF clrFill =
        pPanel->IsActive() ? pm->GetColor(COLOR_ACTIVECAPTION) : pm->GetColor(COLOR_INACTIVECAPTION);
    struct Point
    {
        int x, y;
        COLORREF clr;
    };
    // The band samples stay within its first 4 scaled rows, ahead of where a vertical title
    // starts, so they meet fill and not letters. The last sample, to the right of the band, shows
    // that the caption runs down the left side.
    const Point points[] = {
        {0, 0, pm->GetColor(COLOR_WINDOWFRAME)},
        {rcClient.right - 1, rcClient.bottom - 1, pm->GetColor(COLOR_WINDOWFRAME)},
        {rcBand.left, rcBand.top, clrFill},
        {rcBand.right - 1, rcBand.top + ScaleY(4) - 1, clrFill},
        {rcBand.right + 2, rcClient.bottom / 2, pm->GetColor(COLOR_BTNFACE)},
    };
    for (const Point& p : points)
        EXPECT_EQ(p.clr, canvas.At(p.x, p.y)) << p.x << "," << p.y;
    // The title runs down the band in the caption text colour.
    const COLORREF clrText =
        pPanel->IsActive() ? pm->GetColor(COLOR_CAPTIONTEXT) : pm->GetColor(COLOR_INACTIVECAPTIONTEXT);
    EXPECT_GT(canvas.Count(rcBand, clrText), 5);
}

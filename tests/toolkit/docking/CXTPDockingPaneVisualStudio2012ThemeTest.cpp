/*
 * Checks the 2012 theme from its default values to the pixels it paints for captions, buttons,
 * floating frames, containers, splitters and auto-hide panels. Simple cases draw a stand-alone
 * owner on a canvas, while the others dock a pane in a real site, select theme 20 and let the
 * layout settle before they fetch the paint manager. Expected colours mostly come from the theme's
 * active or inactive colour set, picked by the same active state as the drawing. Positions are
 * rebuilt from the caption margins and the scaling helpers.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CDC.h"
#include "tests/toolkit/docking/DockedPaneSite.h"
#include "tests/toolkit/docking/PaneThemeCanvas.h"
#include "tests/toolkit/docking/PaneThemeProbes.h"
#include "toolkit/docking/CXTPDockingPaneColorSet2012.h"
#include "toolkit/docking/CXTPDockingPaneMiniWnd.h"
#include "toolkit/docking/CXTPDockingPanePanelColorSet2012.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPanePanelTheme2012.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2012Theme.h"
#include "toolkit/docking/DockingPaneThemeFactory.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPFontDC.h"

using namespace pane_theme_test;

namespace {

using VS2012 = CXTPDockingPaneVisualStudio2012Theme;

// The x of the first pixel of colour clr in row y from x0 on, or -1.
int FirstInRow(const Canvas& canvas, int y, int x0, int x1, COLORREF clr)
{
    // The range is half open: x0 is tested and x1 is not.
    for (int x = x0; x < x1; x++) {
        if (canvas.At(x, y) == clr)
            return x;
    }
    // No x in the row can be negative, so a caller that compares the result with a position fails
    // when the colour is absent.
    return -1;
}

} // namespace

TEST(CXTPDockingPaneVisualStudio2012ThemeTest, SettingsAndStyleDefaults)
{
    Theme<VS2012> pm;
    EXPECT_FALSE(pm->m_bBoldCaption);
    EXPECT_FALSE(pm->m_bSelectAutoHideTab);
    EXPECT_EQ(13, pm->GetTabPaintManager()->GetAppearance());
    EXPECT_EQ(512, pm->GetTabPaintManager()->GetColor());
    EXPECT_EQ(CXTPTabPaintManager::davTabFrameNone, pm->GetTabPaintManager()->m_nClientFrame);
    EXPECT_TRUE(pm->GetTabPaintManager()->m_bHotTracking);
    EXPECT_EQ(CRect(0, ScaleY(1), 0, ScaleY(1)), pm->GetTabPaintManager()->m_rcClientMargin);
    EXPECT_NE(nullptr, dynamic_cast<CXTPDockingPanePanelTheme2012*>(pm->GetPanelPaintManager()->GetAppearanceSet()));
    EXPECT_NE(nullptr, dynamic_cast<CXTPDockingPanePanelColorSet2012*>(pm->GetPanelPaintManager()->GetColorSet()));
    EXPECT_NE(nullptr, dynamic_cast<CXTPDockingPaneColorSet2012*>(pm->m_pActiveColorSet));
    EXPECT_NE(nullptr, dynamic_cast<CXTPDockingPaneColorSet2012*>(pm->m_pInactiveColorSet));

    // No style INI is loaded, so every value is its default.
    EXPECT_EQ(CString(L"Segoe UI"), pm->m_strFontFace);
    EXPECT_EQ(ScaleY(10), pm->m_nFontSize);
    // These margins shift both ends of the caption: the grip and title from the left, the buttons
    // from the right. The tests below build their positions on them.
    EXPECT_EQ(CRect(ScaleX(5), 0, ScaleX(5), 0), pm->m_rcCaptionMargins);
    EXPECT_EQ(RGB(239, 239, 242), static_cast<COLORREF>(pm->m_clrSplitterFaceColor));
    EXPECT_EQ(RGB(239, 239, 242), static_cast<COLORREF>(pm->m_clrBackgroundColor));
    EXPECT_EQ(RGB(239, 239, 242), static_cast<COLORREF>(pm->m_clrSplitterGradient.clrFirst));
    EXPECT_EQ(RGB(204, 206, 219), static_cast<COLORREF>(pm->m_clrSplitterGradient.clrSecond));
    EXPECT_EQ(RGB(0, 122, 204), static_cast<COLORREF>(pm->GetColorSet(TRUE)->m_clrCaptionColor));
    EXPECT_EQ(RGB(239, 239, 242), static_cast<COLORREF>(pm->GetColorSet(FALSE)->m_clrCaptionColor));
}

TEST(CXTPDockingPaneVisualStudio2012ThemeTest, CaptionBarFillGripAndButtons)
{
    struct Case
    {
        const char* name;
        int nType;
        BOOL bActive;
        BOOL bVertical;
        // Whether the band has a strip in the inactive caption colour, ScaleX(2) wide, at its left
        // and right ends. It also moves the contents inwards.
        BOOL bSideBorders;
    };
    const Case cases[] = {
        {"docked inactive", NodeTypeClientContainer, FALSE, FALSE, TRUE},
        {"docked active", NodeTypeClientContainer, TRUE, FALSE, TRUE},
        {"vertical", NodeTypeClientContainer, TRUE, TRUE, FALSE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Theme<VS2012> pm;
        TitledOwner owner(k.nType);
        owner.m_bActive = k.bActive;
        CXTPDockingPaneCaptionButton* pClose = owner.AddButton(CaptionButtonClose);
        // Larger than either band, so that the pixel just past the band's corner can be checked
        // for stray painting.
        Canvas canvas(220, 220);
        const CRect rcBand = k.bVertical ? CRect(0, 0, 20, 200) : CRect(0, 0, 200, 20);
        pm->DrawCaptionBar(canvas.DC(), &owner, rcBand, k.bVertical);

        CXTPDockingPaneColorSet* pSet = pm->GetColorSet(k.bActive);
        const COLORREF clrCaption = pSet->m_clrCaptionColor;
        const COLORREF clrGrip = pSet->m_clrGripperColor;
        const COLORREF clrInactive = pm->GetColorSet(FALSE)->m_clrCaptionColor;
        // In the inactive row both colours are the same, so only the active docked row really
        // tells the side strip from the fill.
        EXPECT_EQ(k.bSideBorders ? clrInactive : clrCaption, canvas.At(0, 10));
        EXPECT_EQ(k.bSideBorders ? clrInactive : clrCaption, canvas.At(rcBand.right - 1, rcBand.bottom - 10));
        // The pixel diagonally outside the band, (200, 20) or (20, 200), must keep the canvas
        // background.
        EXPECT_EQ(kBack, canvas.At(rcBand.right, rcBand.bottom));
        EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrTextColor), canvas.DC()->GetTextColor());

        // With no title the grip starts 5 after the margin: three dotted lines.
        const int nStart = (k.bSideBorders ? ScaleX(2) : 0) + pm->m_rcCaptionMargins.left;
        if (!k.bVertical) {
            // Unscaled, nStart is 2 + 5 = 7, so x is 12 and y is (20 - 5) / 2 = 7. Dots are then
            // expected at (12, 7), (16, 7), (14, 9) and (12, 11): the middle line is shifted by
            // two pixels, and every other pixel keeps the caption colour.
            const int x = nStart + ScaleX(5), y = (20 - ScaleY(5)) / 2;
            EXPECT_EQ(clrGrip, canvas.At(x, y));
            EXPECT_EQ(clrCaption, canvas.At(x + 1, y));
            EXPECT_EQ(clrGrip, canvas.At(x + ScaleX(4), y));
            EXPECT_EQ(clrGrip, canvas.At(x + ScaleX(2), y + ScaleY(2)));
            EXPECT_EQ(clrGrip, canvas.At(x, y + ScaleY(4)));
            EXPECT_EQ(0, canvas.Count(CRect(0, 0, x, 20), clrGrip));
            // DrawCaptionBar also lays out the buttons, so the rectangle is known only after
            // drawing. Unscaled, the left edge is 200 - 7 - 16 = 177, and a 16 pixel button is
            // centred in the 20 pixel band by the offset of 2.
            EXPECT_EQ(CRect(CPoint(200 - nStart - ScaleX(16), 2), CSize(ScaleX(16), ScaleX(16))), pClose->GetRect());
        } else {
            // The same pattern with the axes exchanged and no side strip: unscaled, nStart is 5,
            // so the first dot is at (7, 10) and the button starts at y = 200 - 5 - 16 = 179.
            const int y = nStart + ScaleY(5), x = (20 - ScaleX(5)) / 2;
            EXPECT_EQ(clrGrip, canvas.At(x, y));
            EXPECT_EQ(clrGrip, canvas.At(x, y + ScaleY(4)));
            EXPECT_EQ(clrGrip, canvas.At(x + ScaleX(2), y + ScaleY(2)));
            EXPECT_EQ(clrGrip, canvas.At(x + ScaleX(4), y));
            EXPECT_EQ(0, canvas.Count(CRect(0, 0, 20, y), clrGrip));
            EXPECT_EQ(CRect(CPoint(2, 200 - nStart - ScaleX(16)), CSize(ScaleX(16), ScaleX(16))), pClose->GetRect());
        }
        // An idle button sits on the caption colour.
        EXPECT_EQ(clrCaption, canvas.At(pClose->GetRect().left, pClose->GetRect().top));
    }
}

TEST(CXTPDockingPaneVisualStudio2012ThemeTest, FloatingFrameCaptionHasNoSideBorders)
{
    DockedPaneSite site;
    CXTPDockingPane* pPane = site.Dock(100, L"Palette");
    // The static_cast below is unchecked and relies on number 20 selecting this theme. The paint
    // manager must therefore be fetched after this call.
    site.m_manager.SetTheme(20);
    CXTPDockingPaneMiniWnd* pFrame = site.m_manager.FloatPane(pPane, CRect(100, 100, 300, 260));
    ASSERT_NE(nullptr, pFrame);
    site.Settle();
    auto* pm = static_cast<VS2012*>(site.m_manager.GetPaintManager());
    Canvas canvas(200, 160);
    pm->DrawFloatingFrame(canvas.DC(), pFrame, CRect(0, 0, 200, 160));
    // The frame is asked for its state, since whether it is active after floating is not fixed by
    // the test.
    CXTPDockingPaneColorSet* pSet = pm->GetColorSet(pFrame->IsActive());
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrBorderColor), canvas.At(0, 0));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrBorderColor), canvas.At(199, 159));
    // The border is one pixel wide, so the caption covers rows 1 to m_nCaptionHeight and the
    // background starts on the row after. Column 1 already has the caption colour, where a docked
    // caption would still show its side strip.
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrCaptionColor), canvas.At(1, 1));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrCaptionColor), canvas.At(1, pm->m_nCaptionHeight));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrBackgroundColor), canvas.At(1, pm->m_nCaptionHeight + 1));
    EXPECT_GT(canvas.Count(CRect(0, 0, 100, pm->m_nCaptionHeight), pSet->m_clrTextColor), 5);
}

TEST(CXTPDockingPaneVisualStudio2012ThemeTest, GripFollowsTheTitle)
{
    Theme<VS2012> pm;
    TitledOwner owner(NodeTypeClientContainer, L"Timeline");
    Canvas canvas(300, 20);
    pm->DrawCaptionBar(canvas.DC(), &owner, CRect(0, 0, 300, 20), FALSE);
    int cx = 0;
    {
        // The extent depends on the font selected into the device context, so the caption font has
        // to be in place while the title is measured. The inner block ends the font object's life
        // right after that.
        CXTPFontDC font(canvas.DC(), pm->GetCaptionFont());
        cx = canvas.DC()->GetTextExtent(CString(L"Timeline")).cx;
    }
    const COLORREF clrGrip = pm->GetColorSet(FALSE)->m_clrGripperColor;
    // The row of the grip's first dotted line, which starts at the grip's left edge. The line two
    // rows below starts further right and would give a wrong position.
    const int y = (20 - ScaleY(5)) / 2;
    // Unscaled, a title 50 pixels wide puts the first dot at 2 + 5 + 5 + 50 = 62. With no title
    // the same sum gives the 12 of the caption bar test.
    EXPECT_NEAR(ScaleX(2) + pm->m_rcCaptionMargins.left + ScaleX(5) + cx, FirstInRow(canvas, y, 0, 300, clrGrip), 1);
    // The title itself, in the text colour.
    EXPECT_GT(canvas.Count(CRect(0, 0, pm->m_rcCaptionMargins.left + cx, 20), pm->GetColorSet(FALSE)->m_clrTextColor),
              5);
}

TEST(CXTPDockingPaneVisualStudio2012ThemeTest, PressedButtonTakesItsRecord)
{
    Theme<VS2012> pm;
    TitledOwner owner(NodeTypeClientContainer);
    owner.m_bActive = TRUE;
    CXTPDockingPaneCaptionButton* pClose = owner.AddButton(CaptionButtonClose);
    // Set by hand because the button is drawn directly, without the caption bar that would
    // otherwise place it.
    pClose->SetRect(CRect(2, 2, 18, 18));
    pClose->SetPressed(TRUE);
    Canvas canvas(20, 20);
    // The colour passed in must not show up: a pressed button takes its border, background and
    // glyph from the record, and the last check counts zero pixels of RGB(1, 2, 3).
    pm->DrawCaptionButton(canvas.DC(), pClose, RGB(1, 2, 3));
    const CXTPColorSetCaptionButton& pressed = pm->GetColorSet(TRUE)->m_csPressed;
    EXPECT_EQ(static_cast<COLORREF>(pressed.m_clrBorder), canvas.At(2, 2));
    // Inside the one pixel border, but clear of the glyph.
    EXPECT_EQ(static_cast<COLORREF>(pressed.m_clrBackgroundColor), canvas.At(4, 3));
    EXPECT_GT(canvas.Count(CRect(2, 2, 18, 18), pressed.m_clrFillColor), 4);
    EXPECT_EQ(0, canvas.Count(CRect(2, 2, 18, 18), RGB(1, 2, 3)));
}

TEST(CXTPDockingPaneVisualStudio2012ThemeTest, MissingColorSetDrawsNothing)
{
    Theme<VS2012> pm;
    delete pm->m_pInactiveColorSet;
    // The theme still holds this pointer, so it must not be left pointing at the deleted set.
    pm->m_pInactiveColorSet = nullptr;
    // The active caption is affected as well, because its side strips use the inactive set.
    // Drawing has to stop before the first pixel in both states, leaving all 4000 untouched.
    for (BOOL bActive : {FALSE, TRUE}) {
        TitledOwner owner(NodeTypeClientContainer, L"Timeline");
        owner.m_bActive = bActive;
        owner.AddButton(CaptionButtonClose);
        Canvas canvas(200, 20);
        pm->DrawCaptionBar(canvas.DC(), &owner, CRect(0, 0, 200, 20), FALSE);
        EXPECT_EQ(200 * 20, canvas.Count(CRect(0, 0, 200, 20), kBack)) << bActive;
    }
}

TEST(CXTPDockingPaneVisualStudio2012ThemeTest, ContainerCaptionsStayHorizontal)
{
    DockedPaneSite site;
    CXTPDockingPane* pPane = site.Dock(100, L"Timeline");
    site.m_manager.SetCaptionDirection(1);
    site.m_manager.SetTheme(20);
    site.Settle();
    CXTPDockingPaneTabbedContainer* pContainer = DockedPaneSite::ContainerOf(pPane);
    // Makes sure the container really asks for a vertical caption. Otherwise the horizontal band
    // found below would prove nothing.
    ASSERT_TRUE(pContainer->IsCaptionVertical());
    auto* pm = static_cast<VS2012*>(site.m_manager.GetPaintManager());
    const CRect rcClient = CXTPClientRect(pContainer);
    // Keeps the samples in the caption, at half height and near the bottom in separate areas.
    ASSERT_GT(rcClient.Height(), 60);

    Canvas canvas(rcClient.Width(), rcClient.Height());
    pm->DrawTabbedContainer(canvas.DC(), pContainer, rcClient);
    CXTPDockingPaneColorSet* pSet = pm->GetColorSet(pContainer->IsActive());
    const COLORREF clrBand = pSet->m_clrCaptionColor;
    EXPECT_EQ(clrBand, canvas.At(rcClient.Width() / 2, 1));
    EXPECT_EQ(clrBand, canvas.At(rcClient.Width() / 2, pm->m_nCaptionHeight - 1));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrBackgroundColor), canvas.At(4, rcClient.bottom - 4));
    // Column 4 at half height would show the band colour if the caption ran down the left side.
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrBackgroundColor), canvas.At(4, rcClient.Height() / 2));

    // The layout keeps the same band free.
    CRect rcCaption;
    pm->GetCaptionRect(pContainer, rcCaption);
    // The rectangle and the remaining area must meet at the caption thickness, or contents would
    // overlap the band or leave a gap below it.
    EXPECT_EQ(CRect(0, 0, rcClient.right, pm->GetCaptionThickness()), rcCaption);
    CRect rc = rcClient;
    pm->AdjustCaptionArea(pContainer, rc);
    EXPECT_EQ(CRect(0, pm->GetCaptionThickness(), rcClient.right, rcClient.bottom), rc);
}

TEST(CXTPDockingPaneVisualStudio2012ThemeTest, SplitterBarsAndAutoHidePanels)
{
    DockedPaneSite site;
    site.Dock(100, L"Timeline");
    site.m_manager.SetTheme(20);
    site.Settle();
    auto* pm = static_cast<VS2012*>(site.m_manager.GetPaintManager());
    const COLORREF clrFace = pm->m_clrSplitterFaceColor;
    const COLORREF clrLight = pm->m_clrSplitterGradient.clrFirst;
    const COLORREF clrDark = pm->m_clrSplitterGradient.clrSecond;

    const std::vector<CXTPDockingPaneSplitterWnd*> bars = SplitterBarsOf(&site);
    // Fatal because bars[0] is used next. One docked pane is expected to give exactly one bar.
    ASSERT_EQ(1u, bars.size());
    CXTPDockingPaneSplitterWnd* pBar = bars[0];
    ASSERT_FALSE(pBar->IsHorizontalBar());
    const CRect rcBar = CXTPClientRect(pBar);
    ASSERT_GE(rcBar.Width(), ScaleX(4));
    Canvas canvas(rcBar.Width(), rcBar.Height());
    pm->DrawSplitter(canvas.DC(), pBar);
    // The pane is docked left: the line runs down the bar's right edge.
    const int yMiddle = rcBar.Height() / 2;
    EXPECT_EQ(clrFace, canvas.At(0, yMiddle));
    // The line runs from light through dark in the middle and back to light at both ends. The
    // tolerance of 4 allows for gradient steps that do not land exactly on the end colours.
    EXPECT_TRUE(Near(clrDark, canvas.At(rcBar.right - 1, yMiddle), 4));
    EXPECT_TRUE(Near(clrLight, canvas.At(rcBar.right - 1, 0), 4));
    EXPECT_TRUE(Near(clrLight, canvas.At(rcBar.right - 1, rcBar.bottom - 1), 4));

    // A bar without a neighbour is just the face colour.
    SplitterProbe probe(&site, TRUE, -1, CSize(40, 6));
    Canvas plain(40, 6);
    pm->DrawSplitter(plain.DC(), &probe);
    EXPECT_EQ(40 * 6, plain.Count(CRect(0, 0, 40, 6), clrFace));

    // The strip along the inner edge, in a face colour set apart for the test.
    pm->m_clrSplitterFaceColor.SetCustomValue(RGB(200, 0, 0));
    struct Side
    {
        int nSide;
        CRect rcStrip;
    };
    // The strip lies on the edge facing away from the docking side: a left panel has it at its
    // right edge, a top panel at its bottom.
    const Side sides[] = {
        {DockSideLeft, CRect(30 - ScaleX(4), 0, 30, 30)},
        {DockSideRight, CRect(0, 0, ScaleX(4), 30)},
        {DockSideTop, CRect(0, 30 - ScaleY(4), 30, 30)},
        {DockSideBottom, CRect(0, 0, 30, ScaleY(4))},
    };
    for (const Side& s : sides) {
        SCOPED_TRACE(s.nSide);
        Canvas panel(30, 30);
        pm->DrawAutoHidePanel(panel.DC(), CRect(0, 0, 30, 30), s.nSide);
        const int nStrip = s.rcStrip.Width() * s.rcStrip.Height();
        // The face and background colours are equal by default, RGB(239, 239, 242), so the strip
        // can be counted only with the replaced face colour. Unscaled, it has 4 * 30 = 120 pixels
        // and the background the other 780, which together account for the whole panel.
        EXPECT_EQ(nStrip, panel.Count(s.rcStrip, RGB(200, 0, 0)));
        EXPECT_EQ(30 * 30 - nStrip, panel.Count(CRect(0, 0, 30, 30), pm->m_clrBackgroundColor));
    }
}

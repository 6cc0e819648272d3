/*
 * Checks the gripper theme, whose captions use the button face colour and carry two raised bars in
 * the space the title leaves free. The tests read the theme's colours, draw a bare caption band
 * with stand-alone buttons, and draw a docked container with different top margins. Expected
 * positions are computed here from the same insets and compared with button rectangles and single
 * pixels after each draw.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CDC.h"
#include "tests/toolkit/docking/CaptionButtonOwner.h"
#include "tests/toolkit/docking/DockedPaneSite.h"
#include "tests/toolkit/docking/PaneThemeCanvas.h"
#include "toolkit/docking/CXTPDockingPaneGripperedTheme.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPFontDC.h"

using namespace pane_theme_test;

TEST(CXTPDockingPaneGripperedThemeTest, ButtonFaceCaptions)
{
    Theme<CXTPDockingPaneGripperedTheme> pm;
    EXPECT_EQ(CXTPDockingPanePaintManager::CaptionButtonStyle3D, pm->m_nCaptionButtonStyle);
    const COLORREF clrFace = pm->GetColor(COLOR_BTNFACE);
    // The casts turn the theme's colour fields into plain COLORREF values for the comparison.
    // Equal first and second colours make the active gradient a flat face colour.
    EXPECT_EQ(clrFace, static_cast<COLORREF>(pm->m_clrActiveCaptionGradient.clrFirst));
    EXPECT_EQ(clrFace, static_cast<COLORREF>(pm->m_clrActiveCaptionGradient.clrSecond));
    EXPECT_EQ(clrFace, static_cast<COLORREF>(pm->m_clrInactiveCaptionGradient.clrSecond));
    EXPECT_EQ(pm->GetColor(COLOR_BTNTEXT), static_cast<COLORREF>(pm->m_clrActiveCaptionTextColor));
    EXPECT_EQ(pm->GetColor(COLOR_BTNTEXT), static_cast<COLORREF>(pm->m_clrInactiveCaptionTextColor));
}

TEST(CXTPDockingPaneGripperedThemeTest, GripBarsAfterTheTitle)
{
    struct Case
    {
        const char* name;
        LPCWSTR lpszTitle;
        BOOL bVertical;
    };
    // An empty title lets the bars fill the whole text area, which fixes their start without
    // measuring text; the titled case then checks that they move behind the letters.
    const Case cases[] = {
        {"empty title", L"", FALSE},
        {"empty title, vertical", L"", TRUE},
        {"title", L"Layers", FALSE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Theme<CXTPDockingPaneGripperedTheme> pm;
        CaptionButtonOwner owner;
        CXTPDockingPaneCaptionButton* pClose = owner.AddButton(CaptionButtonClose);
        CXTPDockingPaneCaptionButton* pMenu = owner.AddButton(CaptionButtonMenu);
        Canvas canvas(200, 200);
        const CRect rcBand = k.bVertical ? CRect(2, 0, 20, 180) : CRect(0, 2, 180, 20);
        pm->DrawCaptionPart(canvas.DC(), &owner, rcBand, k.lpszTitle, FALSE, k.bVertical);

        // Buttons of 14 with a gap of 2, from the end less 2; the band is not filled.
        const int nSize = ScaleX(14);
        // Unscaled, the horizontal close button is (164, 4, 178, 18). The step of 14 + 2 = 16 puts
        // the menu button at (148, 4, 162, 18).
        const CRect rcClose = k.bVertical
                                  ? CRect(CPoint((2 + 20 - nSize) / 2, 180 - ScaleX(2) - nSize), CSize(nSize, nSize))
                                  : CRect(CPoint(180 - ScaleX(2) - nSize, (2 + 20 - nSize) / 2), CSize(nSize, nSize));
        EXPECT_EQ(rcClose, pClose->GetRect());
        const int nStep = nSize + ScaleX(2);
        EXPECT_EQ(k.bVertical ? CRect(rcClose.left, rcClose.top - nStep, rcClose.right, rcClose.bottom - nStep)
                              : CRect(rcClose.left - nStep, rcClose.top, rcClose.right - nStep, rcClose.bottom),
                  pMenu->GetRect());

        // The text area after the buttons and the insets.
        CRect rc = rcBand;
        // Unscaled, the horizontal area is (4, 3, 144, 20), its right edge being 148 - 2 - 2. The
        // vertical one is (3, 4, 20, 144), with the insets swapped between the axes.
        if (k.bVertical)
            rc = CRect(rc.left + ScaleY(1), rc.top + ScaleX(4), rc.right, pMenu->GetRect().top - ScaleX(2) - ScaleX(2));
        else
            rc = CRect(rc.left + ScaleX(4), rc.top + ScaleY(1), pMenu->GetRect().left - ScaleX(2) - ScaleX(2),
                       rc.bottom);
        int nStart = 4;
        if (k.lpszTitle[0] != 0) {
            // The caption font has to be selected while the text is measured, since the extent
            // depends on the font in the device context.
            CXTPFontDC font(canvas.DC(), pm->GetCaptionFont());
            // The bars begin 4 after the end of the text: a title 40 wide in an area starting at 4
            // gives 4 + 4 + 40 = 48.
            nStart = rc.left + ScaleX(4) + canvas.DC()->GetTextExtent(CString(k.lpszTitle)).cx;
        }
        const COLORREF clrLight = pm->GetColor(COLOR_BTNHIGHLIGHT);
        const COLORREF clrDark = pm->GetColor(COLOR_BTNSHADOW);
        if (!k.bVertical) {
            const int nCentre = (rc.top + rc.bottom) / 2;
            // For the area (4, 3, 144, 20) the centre is 23 / 2 = 11, so the bars cover rows 8 to
            // 10 and 12 to 14 with one row free between them.
            const int yBars[] = {nCentre - ScaleY(3), nCentre + ScaleY(1)};
            for (int y : yBars) {
                // The pixel before the bar still has the canvas background, which shows both where
                // the bar starts and that the theme left the band unfilled.
                EXPECT_EQ(kBack, canvas.At(nStart - 1, y));
                EXPECT_EQ(clrLight, canvas.At(nStart, y));
                EXPECT_EQ(clrDark, canvas.At(rc.right - 1, y + ScaleY(3) - 1));
                EXPECT_EQ(kBack, canvas.At(rc.right, y));
            }
        } else {
            // The same arithmetic applies across the band: columns 8 to 10 and 12 to 14, running
            // down to the last row of the text area.
            const int nCentre = (rc.left + rc.right) / 2;
            const int xBars[] = {nCentre - ScaleX(3), nCentre + ScaleX(1)};
            for (int x : xBars) {
                EXPECT_EQ(kBack, canvas.At(x, nStart - 1));
                EXPECT_EQ(clrLight, canvas.At(x, nStart));
                EXPECT_EQ(clrDark, canvas.At(x + ScaleX(3) - 1, rc.bottom - 1));
            }
        }
        if (k.lpszTitle[0] != 0) {
            // Counting stops where the bars start, so just the title's own pixels can satisfy
            // this.
            EXPECT_GT(canvas.Count(CRect(rc.left, rc.top, nStart, rc.bottom), pm->GetColor(COLOR_BTNTEXT)), 5);
        }
    }
}

TEST(CXTPDockingPaneGripperedThemeTest, CaptionBandFollowsTheTopMargin)
{
    DockedPaneSite site;
    CXTPDockingPane* pPane = site.Dock(100, L"Timeline");
    CXTPDockingPaneTabbedContainer* pContainer = DockedPaneSite::ContainerOf(pPane);
    const CRect rcClient = CXTPClientRect(pContainer);

    const int margins[] = {ScaleY(2), ScaleY(6)};
    for (int nTop : margins) {
        SCOPED_TRACE(nTop);
        Theme<CXTPDockingPaneGripperedTheme> pm;
        // Must be set before the draw, which derives the band and the button positions from it;
        // the new theme for each pass keeps one margin from affecting the next.
        pm->m_rcCaptionMargins.top = nTop;
        Canvas canvas(rcClient.Width(), rcClient.Height());
        pm->DrawTabbedContainer(canvas.DC(), pContainer, rcClient);
        // The band runs from the margin to caption height + 1; its buttons are centred in it.
        const int nSize = ScaleX(14);
        const int nBottom = pm->m_nCaptionHeight + ScaleY(1);
        const CRect rcClose = pContainer->FindCaptionButton(CaptionButtonClose)->GetRect();
        // The bottom edge stays fixed, so the button moves by half the change in margin. With a
        // caption height of 17 at unscaled size, margin 2 gives (2 + 18 - 14) / 2 = 3 and margin 6
        // gives 5.
        EXPECT_EQ((nTop + nBottom - nSize) / 2, rcClose.top);
        EXPECT_EQ(rcClient.right - ScaleX(2) - nSize, rcClose.left);
        // Row 0 lies above the band for both margins. The face colour there comes from the
        // container's background, as the caption part itself paints no fill.
        EXPECT_EQ(pm->GetColor(COLOR_BTNFACE), canvas.At(1, 0));
    }
}

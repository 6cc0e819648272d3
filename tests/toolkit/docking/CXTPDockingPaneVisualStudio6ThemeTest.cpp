/*
 * Draws one caption with this theme, across and then down, and checks the result by reading back
 * glyph colours, button rectangles and pixels. Each pass makes its own paint manager, refreshes
 * its metrics, adds two buttons to a stand-alone owner and calls DrawCaptionPart. The button
 * rectangles have to be read after that call, since the drawing lays them out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/CDC.h"
#include "tests/toolkit/docking/CaptionButtonOwner.h"
#include "tests/toolkit/docking/PaneThemeCanvas.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio6Theme.h"
#include "toolkit/docking/DockingPaneThemeFactory.h"

using namespace pane_theme_test;

namespace {

using GlyphProbe = GlyphRecorder<CXTPDockingPaneVisualStudio6Theme>;

} // namespace

TEST(CXTPDockingPaneVisualStudio6ThemeTest, UntitledGripperedCaption)
{
    for (BOOL bVertical : {FALSE, TRUE}) {
        SCOPED_TRACE(bVertical);
        auto* pm = new GlyphProbe;
        pm->RefreshMetrics();
        EXPECT_EQ(static_cast<int>(CXTPDockingPanePaintManager::CaptionButtonStyleFrameControl),
                  pm->m_nCaptionButtonStyle);
        CaptionButtonOwner owner(NodeTypeClientContainer);
        CXTPDockingPaneCaptionButton* pClose = owner.AddButton(CaptionButtonClose);
        CXTPDockingPaneCaptionButton* pPin = owner.AddButton(CaptionButtonAutoHide);
        Canvas canvas(200, 200);
        const CRect rc = bVertical ? CRect(0, 0, 20, 200) : CRect(0, 0, 200, 20);
        pm->DrawCaptionPart(canvas.DC(), &owner, rc, L"Timeline", TRUE, bVertical);

        // One entry for each of the two buttons, both in the inactive text colour although the
        // draw call passes TRUE ahead of bVertical.
        EXPECT_EQ(std::vector<COLORREF>(2, pm->m_clrInactiveCaptionTextColor), pm->m_glyphColours);
        const int nSize = ScaleX(14);
        EXPECT_EQ(nSize, pClose->GetRect().Width());
        // Buttons ScaleY(2) apart.
        if (bVertical)
            EXPECT_EQ(ScaleY(2), pClose->GetRect().top - pPin->GetRect().bottom);
        else
            EXPECT_EQ(ScaleY(2), pClose->GetRect().left - pPin->GetRect().right);

        // The raised bars start at the fixed coordinate 4, no title before them.
        const COLORREF clrLight = pm->GetColor(COLOR_BTNHIGHLIGHT);
        if (!bVertical) {
            // At 100% scaling this is (1 + 20) / 2 - 3 = 7, a row on the highlight edge of a bar.
            const int y = (ScaleY(1) + 20) / 2 - ScaleY(3);
            EXPECT_EQ(clrLight, canvas.At(ScaleX(4), y));
            EXPECT_EQ(clrLight, canvas.At(ScaleX(4) + 40, y));
            EXPECT_EQ(kBack, canvas.At(ScaleX(4) - 1, y));
        } else {
            const int x = (ScaleY(1) + 20) / 2 - ScaleX(3);
            EXPECT_EQ(clrLight, canvas.At(x, ScaleY(4)));
            EXPECT_EQ(clrLight, canvas.At(x, ScaleY(4) + 40));
            EXPECT_EQ(kBack, canvas.At(x, ScaleY(4) - 1));
        }
        // Title text would leave pixels in this colour. The count stops at 150 of 200 because the
        // buttons sit at the far end.
        EXPECT_EQ(0,
                  canvas.Count(bVertical ? CRect(0, 0, 20, 150) : CRect(0, 0, 150, 20), pm->GetColor(COLOR_BTNTEXT)));
        pm->InternalRelease();
    }
}

/*
 * Checks the 2010 theme's settings, its colour table and the captions it paints. The first test
 * reads fields and GetColor entries, several of which share one tab face colour, and compares the
 * caption gradients only when the theme reports its colours as loaded. The second draws an active
 * and an inactive caption through a recorder that keeps the glyph colours, then samples the title
 * and the corners on the canvas.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/CDC.h"
#include "tests/toolkit/docking/CaptionButtonOwner.h"
#include "tests/toolkit/docking/PaneThemeCanvas.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2010Theme.h"
#include "toolkit/docking/CXTPTabColorSetVisualStudio2010.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"
#include "toolkit/docking/CXTPTabThemeVisualStudio2010.h"
#include "toolkit/docking/DockingPaneThemeFactory.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPSystemVersion.h"

using namespace pane_theme_test;

namespace {

using GlyphProbe = GlyphRecorder<CXTPDockingPaneVisualStudio2010Theme>;

} // namespace

TEST(CXTPDockingPaneVisualStudio2010ThemeTest, SettingsAndColours)
{
    Theme<CXTPDockingPaneVisualStudio2010Theme> pm;
    EXPECT_EQ(ScaleX(15), pm->m_nCaptionButtonSize);
    EXPECT_EQ(static_cast<int>(CXTPDockingPanePaintManager::CaptionButtonStyleOffice), pm->m_nCaptionButtonStyle);
    EXPECT_FALSE(pm->m_bSelectAutoHideTab);
    // Its own tabs survive the refresh, also on a themed desktop.
    auto* pTabs = dynamic_cast<CXTPTabThemeVisualStudio2010*>(pm->GetTabPaintManager()->GetAppearanceSet());
    ASSERT_NE(nullptr, pTabs);
    EXPECT_EQ(0, pTabs->m_rcHeaderMargin.left);
    EXPECT_EQ(0, pTabs->m_rcHeaderMargin.right);
    auto* pTabColours = dynamic_cast<CXTPTabColorSetVisualStudio2010*>(pm->GetTabPaintManager()->GetColorSet());
    ASSERT_NE(nullptr, pTabColours);
    EXPECT_TRUE(pTabColours->IsFlatSelected());
    EXPECT_EQ(CXTPTabPaintManager::davTabFrameSingleLine, pm->GetTabPaintManager()->m_nClientFrame);
    EXPECT_EQ(256, pm->GetPanelPaintManager()->GetColor());
    EXPECT_NE(nullptr, dynamic_cast<CXTPTabThemeVisualStudio2010*>(pm->GetPanelPaintManager()->GetAppearanceSet()));

    // Read from the colour set instead of being written out, because the caption border, the
    // splitter face, the end of the splitter gradient and table entry 51 must all agree with it,
    // whatever its value.
    const COLORREF clrFace = pm->GetTabPaintManager()->GetColorSet()->m_clrAutoHideFace.clrSecond;
    EXPECT_EQ(clrFace, pm->m_clrCaptionBorderColor);
    EXPECT_EQ(clrFace, static_cast<COLORREF>(pm->m_clrSplitterFaceColor));
    EXPECT_EQ(clrFace, static_cast<COLORREF>(pm->m_clrSplitterGradient.clrSecond));
    EXPECT_EQ(DAVGetSystemVersion()->IsWinVistaOrGreater(), pm->m_bOfficeColorsLoaded);
    const struct
    {
        int nIndex;
        COLORREF clr;
    } table[] = {{51, clrFace},           {31, RGB(255, 255, 247)}, {32, RGB(231, 195, 99)}, {33, RGB(255, 235, 165)},
                 {50, RGB(231, 195, 99)}, {45, RGB(0, 0, 0)},       {47, RGB(0, 0, 0)}};
    // The index is streamed into the message so that a failure names the entry.
    for (const auto& t : table)
        EXPECT_EQ(t.clr, pm->GetColor(t.nIndex)) << t.nIndex;
    if (pm->m_bOfficeColorsLoaded) {
        EXPECT_EQ(RGB(77, 96, 130), static_cast<COLORREF>(pm->m_clrInactiveCaptionGradient.clrFirst));
        EXPECT_EQ(RGB(61, 82, 119), static_cast<COLORREF>(pm->m_clrInactiveCaptionGradient.clrSecond));
        EXPECT_EQ(RGB(255, 232, 166), static_cast<COLORREF>(pm->m_clrActiveCaptionGradient.clrFirst));
    }
}

TEST(CXTPDockingPaneVisualStudio2010ThemeTest, FixedGlyphColoursAndCaptionTextColours)
{
    struct Case
    {
        BOOL bActive;
        COLORREF clrGlyph;
        COLORREF clrTitle;
    };
    const Case cases[] = {
        {TRUE, RGB(115, 97, 57), RGB(0, 0, 0)},
        {FALSE, RGB(206, 215, 222), RGB(255, 255, 255)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bActive);
        auto* pm = new GlyphProbe;
        pm->RefreshMetrics();
        CaptionButtonOwner owner(NodeTypeClientContainer);
        owner.AddButton(CaptionButtonClose);
        owner.AddButton(CaptionButtonAutoHide);
        Canvas canvas(200, 24);
        const CRect rc(0, 0, 200, 24);
        pm->DrawCaptionPart(canvas.DC(), &owner, rc, L"Timeline", k.bActive, FALSE);
        // Two buttons were added, so two entries are expected. Comparing whole vectors checks the
        // number of glyphs drawn as well as their colours.
        EXPECT_EQ(std::vector<COLORREF>(2, k.clrGlyph), pm->m_glyphColours);
        // The title colour is still set in the device context after drawing, which is what this
        // reads.
        EXPECT_EQ(k.clrTitle, canvas.DC()->GetTextColor());
        // Counts exact matches in the left half only. The low threshold proves that text was drawn
        // without depending on the shapes of the font.
        EXPECT_GT(canvas.Count(CRect(0, 0, 100, 24), k.clrTitle), 5);

        // Softened top corners of a horizontal caption.
        const CXTPPaintManagerColorGradient& grc =
            k.bActive ? pm->m_clrActiveCaptionGradient : pm->m_clrInactiveCaptionGradient;
        // The blend weight depends on the distance from the corner: 60/255, about 0.24, in the
        // corner pixel itself, and 120/255, about 0.47, one row below it, checked at the right
        // end. The tolerance of 1 allows for rounding.
        EXPECT_TRUE(Near(CXTPDrawHelpers::BlendColors(grc.clrSecond, pm->m_clrCaptionBorderColor, 60 / 255.0),
                         canvas.At(0, 0), 1));
        EXPECT_TRUE(Near(CXTPDrawHelpers::BlendColors(grc.clrSecond, pm->m_clrCaptionBorderColor, 120 / 255.0),
                         canvas.At(199, 1), 1));
        // Column 20 is clear of the softened corners, so row 0 shows the highlight alone there.
        if (k.bActive) {
            // The pale highlight over the upper half.
            EXPECT_TRUE(Near(RGB(255, 252, 242), canvas.At(20, 0), 4));
        }
        pm->InternalRelease();
    }
}

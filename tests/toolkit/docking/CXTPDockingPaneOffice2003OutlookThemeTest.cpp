/*
 * Checks the caption metrics, font and inactive caption colours of
 * CXTPDockingPaneOffice2003OutlookTheme under a system theme without Office colours and under one
 * with them. The theme number has to be set before RefreshMetrics, because the refresh reads it to
 * choose between the two colour paths. A second refresh on the same manager then shows that the
 * caption height stays stable.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/PaneThemeCanvas.h"
#include "toolkit/docking/CXTPDockingPaneOffice2003OutlookTheme.h"
#include "toolkit/docking/DockingPaneThemeFactory.h"
#include "toolkit/foundation/CXTPColorManager.h"

using namespace pane_theme_test;

TEST(CXTPDockingPaneOffice2003OutlookThemeTest, FontOnceAndInactiveCaptions)
{
    struct Case
    {
        int nSystemTheme;
        BOOL bOfficeColors;
    };
    for (const Case& k : {Case{0, FALSE}, Case{1, TRUE}}) {
        SCOPED_TRACE(k.nSystemTheme);
        auto* pm = new CXTPDockingPaneOffice2003OutlookTheme;
        EXPECT_FALSE(pm->m_bCaptionGripper);
        EXPECT_FALSE(pm->m_bClipCaptionCorners);
        EXPECT_EQ(ScaleX(3), pm->m_nCaptionSpacing);
        pm->m_nSystemTheme = k.nSystemTheme;
        pm->RefreshMetrics();
        ASSERT_EQ(k.bOfficeColors, pm->m_bOfficeColorsLoaded);

        // The large bold caption font is installed once: later refreshes keep it.
        EXPECT_FALSE(pm->m_bUseSystemFont);
        LOGFONT lf = {};
        pm->m_fntCaption.GetLogFont(&lf);
        EXPECT_EQ(ScaleY(20), lf.lfHeight);
        EXPECT_EQ(FW_BOLD, lf.lfWeight);
        // Reference for the second refresh: a caption height that grew with repeated calls would
        // differ below.
        const int nCaptionHeight = pm->m_nCaptionHeight;
        pm->RefreshMetrics();
        EXPECT_EQ(nCaptionHeight, pm->m_nCaptionHeight);

        if (k.bOfficeColors) {
            const CXTPPaintManagerColorGradient& grc = DAVGetColorManager()->m_arrGradients[0];
            EXPECT_EQ(static_cast<COLORREF>(grc.clrFirst),
                      static_cast<COLORREF>(pm->m_clrInactiveCaptionGradient.clrFirst));
            EXPECT_EQ(RGB(255, 255, 255), static_cast<COLORREF>(pm->m_clrInactiveCaptionTextColor));
        } else {
            // The first colour is a blend of shadow and window, the second the plain shadow, both
            // read from the manager's own table.
            EXPECT_EQ(CXTPColorManager::MixColors(pm->GetColor(COLOR_BTNSHADOW), pm->GetColor(COLOR_WINDOW), 205),
                      static_cast<COLORREF>(pm->m_clrInactiveCaptionGradient.clrFirst));
            EXPECT_EQ(pm->GetColor(COLOR_BTNSHADOW), static_cast<COLORREF>(pm->m_clrInactiveCaptionGradient.clrSecond));
        }
        pm->InternalRelease();
    }
}

#include <gtest/gtest.h>

#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/ribbon/CXTPRibbonOffice2013Theme.h"
#include "toolkit/ribbon/CXTPRibbonThemeOffice2007System.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"
#include "toolkit/themes/CXTPCommandBarsOffice2013Theme.h"

// The Office 2013 themes hold the ribbon painter the ribbon library makes
// for them from the start, and hand it the caption picture.
TEST(CXTPRibbonOffice2013ThemeTest, Office2013ThemesHoldTheirRibbonPainter)
{
    DAVRegisterRibbonClasses();
    CXTPCommandBars commandBars;
    for (int nThemeId : {12, 17}) {
        auto* pTheme = dynamic_cast<CXTPCommandBarsOffice2013Theme*>(CXTPPaintManager::CreateThemeById(nThemeId));
        ASSERT_NE(nullptr, pTheme) << nThemeId;
        auto* pRibbon = dynamic_cast<CXTPRibbonOffice2013Theme*>(pTheme->GetRibbonPainter());
        ASSERT_NE(nullptr, pRibbon) << nThemeId;
        EXPECT_EQ(pTheme, pRibbon->GetPaintManager());
        pTheme->RefreshMetrics();
        EXPECT_EQ(pRibbon, pTheme->GetRibbonPainter());

        EXPECT_TRUE(pTheme->SetRibbonBackgroundImage(&commandBars, 3));
        EXPECT_EQ(3, pRibbon->GetRibbonBackgroundImage());
        EXPECT_FALSE(pTheme->SetRibbonBackgroundImage(nullptr, 4));
        EXPECT_EQ(3, pRibbon->GetRibbonBackgroundImage());
        pTheme->InternalRelease();
    }
}

// With a ribbon painter of another kind the picture is refused.
TEST(CXTPRibbonOffice2013ThemeTest, RibbonPainterOfAnotherKindRefusesThePicture)
{
    DAVRegisterRibbonClasses();
    CXTPCommandBarsModernUITheme::RegisterRibbonPainter(
        CXTPCommandBarsModernUITheme::xtpRibbonOffice2013, [](CXTPPaintManager* pOwner) -> void* {
            return static_cast<CXTPRibbonPaintManager*>(new CXTPRibbonThemeOffice2007System(pOwner));
        });
    auto* pTheme = dynamic_cast<CXTPCommandBarsOffice2013Theme*>(CXTPPaintManager::CreateThemeById(12));
    DAVRegisterRibbonClasses();
    ASSERT_NE(nullptr, pTheme);
    ASSERT_NE(nullptr, pTheme->GetRibbonPainter());
    CXTPCommandBars commandBars;
    EXPECT_FALSE(pTheme->SetRibbonBackgroundImage(&commandBars, 3));
    pTheme->InternalRelease();
}

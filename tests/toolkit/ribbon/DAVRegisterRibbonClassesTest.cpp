#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/PaintManagerTestSupport.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonTheme.h"
#include "toolkit/ribbon/CXTPRibbonThemeResource.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"
#include "toolkit/themes/CXTPCommandBarsOffice2000Theme.h"
#include "toolkit/themes/CXTPResourceTheme.h"

TEST(DAVRegisterRibbonClassesTest, RibbonThemeAndItsPainter)
{
    DAVRegisterRibbonClasses();
    CXTPPaintManager* pTheme = CXTPPaintManager::CreateThemeById(6);
    ASSERT_NE(nullptr, pTheme);
    EXPECT_EQ(RUNTIME_CLASS(CXTPRibbonTheme), pTheme->GetRuntimeClass());
    EXPECT_TRUE(pTheme->IsKindOf(RUNTIME_CLASS(CXTPResourceTheme)));
    EXPECT_FALSE(CXTPPaintManager::IsFrameCompositionEnabled());
    pTheme->RefreshMetrics();
    CXTPRibbonPaintManager* pRibbon = pTheme->GetRibbonPainter();
    ASSERT_NE(nullptr, pRibbon);
    EXPECT_EQ(pRibbon, pTheme->GetRibbonPainter());
    EXPECT_EQ(pTheme, pRibbon->GetPaintManager());
    EXPECT_FALSE(pRibbon->DrawGroupedControlBackground(nullptr, nullptr));
    pTheme->InternalRelease();

    // The other ids keep their themes.
    CXTPPaintManager* pDefault = CXTPPaintManager::CreateThemeById(10);
    EXPECT_EQ(RUNTIME_CLASS(CXTPCommandBarsOffice2000Theme), pDefault->GetRuntimeClass());
    pDefault->InternalRelease();
}

// The resource theme makes its own ribbon painter on first request and
// keeps it; themes outside that family keep the default one.
TEST(DAVRegisterRibbonClassesTest, ResourceThemeMakesItsRibbonPainter)
{
    DAVRegisterRibbonClasses();
    for (int nThemeId : {5, 6, 2}) {
        CXTPPaintManager* pTheme = CXTPPaintManager::CreateThemeById(nThemeId);
        ASSERT_NE(nullptr, pTheme);
        pTheme->RefreshMetrics();
        CXTPRibbonPaintManager* pRibbon = pTheme->GetRibbonPainter();
        ASSERT_NE(nullptr, pRibbon) << nThemeId;
        EXPECT_EQ(nThemeId != 2, dynamic_cast<CXTPRibbonThemeResource*>(pRibbon) != nullptr) << nThemeId;
        EXPECT_EQ(pRibbon, pTheme->GetRibbonPainter()) << nThemeId;
        EXPECT_EQ(pTheme, pRibbon->GetPaintManager()) << nThemeId;
        pTheme->InternalRelease();
    }
}

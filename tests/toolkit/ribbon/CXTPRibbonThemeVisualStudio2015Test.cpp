#include <gtest/gtest.h>

#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/ribbon/CXTPRibbonThemeVisualStudio2015.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"
#include "toolkit/themes/CXTPCommandBarsVisualStudio2015Theme.h"

// The Visual Studio 2015 theme holds its own ribbon painter, which takes the
// caption picture as the Office 2013 one does.
TEST(CXTPRibbonThemeVisualStudio2015Test, VisualStudio2015ThemeHoldsItsRibbonPainter)
{
    DAVRegisterRibbonClasses();
    auto* pTheme = dynamic_cast<CXTPCommandBarsVisualStudio2015Theme*>(CXTPPaintManager::CreateThemeById(16));
    ASSERT_NE(nullptr, pTheme);
    auto* pRibbon = dynamic_cast<CXTPRibbonThemeVisualStudio2015*>(pTheme->GetRibbonPainter());
    ASSERT_NE(nullptr, pRibbon);
    EXPECT_EQ(pTheme, pRibbon->GetPaintManager());
    CXTPCommandBars commandBars;
    EXPECT_TRUE(pTheme->SetRibbonBackgroundImage(&commandBars, 2));
    EXPECT_EQ(2, pRibbon->GetRibbonBackgroundImage());
    pTheme->InternalRelease();
}

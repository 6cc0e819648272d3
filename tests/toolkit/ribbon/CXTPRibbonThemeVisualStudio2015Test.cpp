#include <gtest/gtest.h>

#include "tests/toolkit/themes/TestStyleModule.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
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

// It is the Office 2013 painter under another name: the same run-time
// class, the same style colours and parts with the theme brushes.
TEST(CXTPRibbonThemeVisualStudio2015Test, DrawsAsTheOffice2013Painter)
{
    DAVRegisterRibbonClasses();
    TestStyleModule style;
    ASSERT_TRUE(style.Load(L"R2013.INI"));
    auto* pTheme = InstallTheme<CXTPCommandBarsVisualStudio2015Theme>(16);
    ASSERT_NE(nullptr, pTheme);
    pTheme->RefreshMetrics();
    auto* pRibbon = dynamic_cast<CXTPRibbonThemeVisualStudio2015*>(pTheme->GetRibbonPainter());
    ASSERT_NE(nullptr, pRibbon);
    EXPECT_EQ(RUNTIME_CLASS(CXTPRibbonOffice2013Theme), pRibbon->GetRuntimeClass());
    EXPECT_EQ(RGB(201, 10, 1), pRibbon->m_clrRibbonFace);
    ThemePicture picture(20, 20);
    pRibbon->RenderPart(&picture.m_dc, CRect(0, 0, 20, 20), CXTPRibbonMarkupTheme::xtpPartGroupRect);
    EXPECT_EQ(RGB(120, 40, 5), picture.At(10, 10));
    CXTPPaintManager::SetTheme(2);
}

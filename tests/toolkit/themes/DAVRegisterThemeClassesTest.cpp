#include <gtest/gtest.h>

#include "tests/toolkit/foundation/DCTestSupport.h"
#include "tests/toolkit/foundation/PaintManagerTestSupport.h"
#include "toolkit/commandbars/CXTPStatusBarPaintManager.h"
#include "toolkit/themes/CXTPCommandBarsNativeXPTheme.h"
#include "toolkit/themes/CXTPCommandBarsOffice2000Theme.h"
#include "toolkit/themes/CXTPCommandBarsOffice2003Theme.h"
#include "toolkit/themes/CXTPCommandBarsOffice2007SystemTheme.h"
#include "toolkit/themes/CXTPCommandBarsOffice2013Theme.h"
#include "toolkit/themes/CXTPCommandBarsOfficeXPTheme.h"
#include "toolkit/themes/CXTPCommandBarsVisualStudio2012Theme.h"
#include "toolkit/themes/CXTPCommandBarsVisualStudio2015Theme.h"
#include "toolkit/themes/CXTPFramePaintManager.h"
#include "toolkit/themes/CXTPResourceTheme.h"
#include "toolkit/themes/CXTPSliderPaintManager.h"
#include "toolkit/themes/CXTPVisualStudio2005Theme.h"
#include "toolkit/themes/CXTPVisualStudio2008Theme.h"
#include "toolkit/themes/CXTPVisualStudio2010Theme.h"
#include "toolkit/themes/CXTPVisualStudio6Theme.h"
#include "toolkit/themes/DAVRegisterThemeClasses.h"

TEST(DAVRegisterThemeClassesTest, TheFactoryMakesTheThemeOfAnId)
{
    DAVRegisterThemeClasses();
    struct Case
    {
        int nThemeId;
        CRuntimeClass* pClass;
        int nFamily;
    };
    const Case cases[] = {
        { 0, RUNTIME_CLASS(CXTPCommandBarsOffice2000Theme), 0 },
        { 10, RUNTIME_CLASS(CXTPCommandBarsOffice2000Theme), 0 },
        { 18, RUNTIME_CLASS(CXTPCommandBarsOffice2000Theme), 0 },
        { -1, RUNTIME_CLASS(CXTPCommandBarsOffice2000Theme), 0 },
        { 8, RUNTIME_CLASS(CXTPCommandBarsOffice2000Theme), 0 },
        { 1, RUNTIME_CLASS(CXTPCommandBarsOfficeXPTheme), 1 },
        { 2, RUNTIME_CLASS(CXTPCommandBarsOffice2003Theme), 2 },
        { 3, RUNTIME_CLASS(CXTPCommandBarsNativeXPTheme), 3 },
        { 4, RUNTIME_CLASS(CXTPVisualStudio2005Theme), 2 },
        { 5, RUNTIME_CLASS(CXTPResourceTheme), 2 },
        { 7, RUNTIME_CLASS(CXTPVisualStudio2008Theme), 2 },
        { 9, RUNTIME_CLASS(CXTPVisualStudio2010Theme), 2 },
        { 11, RUNTIME_CLASS(CXTPCommandBarsOffice2007SystemTheme), 1 },
        { 12, RUNTIME_CLASS(CXTPCommandBarsOffice2013Theme), 1 },
        { 17, RUNTIME_CLASS(CXTPCommandBarsOffice2013Theme), 1 },
        { 13, RUNTIME_CLASS(CXTPCommandBarsVisualStudio2012Theme), 1 },
        { 14, RUNTIME_CLASS(CXTPCommandBarsVisualStudio2012Theme), 1 },
        { 15, RUNTIME_CLASS(CXTPCommandBarsVisualStudio2012Theme), 1 },
        { 16, RUNTIME_CLASS(CXTPCommandBarsVisualStudio2015Theme), 1 },
    };
    for (const Case& c : cases) {
        CXTPPaintManager* pTheme = CXTPPaintManager::CreateThemeById(c.nThemeId);
        ASSERT_NE(nullptr, pTheme) << c.nThemeId;
        EXPECT_EQ(c.pClass, pTheme->GetRuntimeClass()) << c.nThemeId;
        EXPECT_EQ(c.nThemeId, pTheme->m_nThemeId);
        EXPECT_EQ(c.nFamily, pTheme->GetThemeFamily()) << c.nThemeId;
        if (auto* pVisualStudio2012 = dynamic_cast<CXTPCommandBarsVisualStudio2012Theme*>(pTheme)) {
            EXPECT_EQ(c.nThemeId == 15 ? 15 : 14, pVisualStudio2012->GetStyle());
        }
        EXPECT_EQ(c.nThemeId == 8, dynamic_cast<CXTPVisualStudio6Theme*>(pTheme) != nullptr);
        pTheme->InternalRelease();
    }
    // Themes whose frames never use the desktop composition.
    for (int nThemeId : { 5, 12, 17 }) {
        CXTPPaintManager::CreateThemeById(nThemeId)->InternalRelease();
        EXPECT_FALSE(CXTPPaintManager::IsFrameCompositionEnabled()) << nThemeId;
    }
}

TEST(DAVRegisterThemeClassesTest, EveryThemeHasItsPainters)
{
    DAVRegisterThemeClasses();
    CXTPPaintManager::SetTheme(2);
    CXTPPaintManager* pTheme = DAVGetPaintManager();
    EXPECT_EQ(RUNTIME_CLASS(CXTPCommandBarsOffice2003Theme), pTheme->GetRuntimeClass());
    EXPECT_EQ(2, pTheme->m_nThemeId);
    ASSERT_NE(nullptr, pTheme->GetStatusBarPainter());
    ASSERT_NE(nullptr, pTheme->GetSliderPainter());
    EXPECT_EQ(DAVGetDpiHelper()->ScaleX(11), pTheme->GetSliderPainter()->m_nThumbLength);
    EXPECT_EQ(pTheme, pTheme->GetSliderPainter()->GetPaintManager());
    CXTPFramePaintManager* pFrame = pTheme->GetFramePainter();
    ASSERT_NE(nullptr, pFrame);
    EXPECT_EQ(pFrame, pTheme->GetFramePainter());   // made once, then kept
    EXPECT_EQ(pTheme, pFrame->GetPaintManager());
    EXPECT_EQ(nullptr, pTheme->GetRibbonPainter());   // the ribbon's painter comes with the ribbon
}

TEST(DAVRegisterThemeClassesTest, ThePlainLookOfThemesNotBuiltYet)
{
    DAVRegisterThemeClasses();
    CXTPPaintManager* pTheme = CXTPPaintManager::CreateThemeById(0);
    pTheme->RefreshMetrics();
    MemoryPicture picture(20, 20);
    // A pressed toolbar button is sunken, a hot popup item filled.
    pTheme->DrawRectangle(&picture.m_dc, CRect(0, 0, 20, 20), FALSE, TRUE, TRUE, FALSE, FALSE,
                          CXTPCommandBar::xtpBarTypeNormal, CXTPCommandBar::xtpBarTop);
    EXPECT_EQ(pTheme->GetColor(16), picture.m_dc.GetPixel(0, 10));
    EXPECT_EQ(pTheme->GetColor(20), picture.m_dc.GetPixel(19, 10));
    pTheme->DrawRectangle(&picture.m_dc, CRect(0, 0, 20, 20), TRUE, TRUE, FALSE, FALSE, CXTPCommandBar::xtpBarTypePopup);
    EXPECT_EQ(pTheme->GetColor(13), picture.m_dc.GetPixel(10, 10));
    EXPECT_EQ(pTheme->GetColor(17), pTheme->GetRectangleTextColor(FALSE, FALSE, FALSE, FALSE, FALSE, 1, 0));
    EXPECT_EQ(pTheme->GetColor(14), pTheme->GetRectangleTextColor(TRUE, FALSE, TRUE, FALSE, FALSE, 2, 5));
    EXPECT_EQ(pTheme->GetColor(18), pTheme->GetRectangleTextColor(TRUE, FALSE, TRUE, FALSE, FALSE, 1, 0));
    pTheme->InternalRelease();
}

#include <gtest/gtest.h>

#include "toolkit/commandbars/CXTPStatusBarThemeOffice2003.h"
#include "toolkit/themes/CXTPCommandBarsOffice2003Theme.h"
#include "toolkit/themes/DAVRegisterThemeClasses.h"

TEST(CXTPCommandBarsOffice2003ThemeTest, InstallsTheOffice2003StatusBarPainter)
{
    DAVRegisterThemeClasses();
    struct Case { int nThemeId; bool bOffice2003; };
    for (Case c : {Case{2, true}, Case{0, false}}) {
        CXTPPaintManager* pTheme = CXTPPaintManager::CreateThemeById(c.nThemeId);
        ASSERT_NE(nullptr, pTheme);
        pTheme->RefreshMetrics();
        auto* pPainter = dynamic_cast<CXTPStatusBarThemeOffice2003*>(pTheme->GetStatusBarPainter());
        EXPECT_EQ(c.bOffice2003, pPainter != nullptr) << c.nThemeId;
        if (pPainter != nullptr) {
            EXPECT_EQ(pTheme, pPainter->m_pOwner);
            EXPECT_EQ(pTheme, pPainter->GetPaintManager());
            // Refreshed with its theme: the flat border colour is set.
            EXPECT_NE(COLORREF(-1), pPainter->m_clrBackground.GetCustomColor());
        }
        pTheme->InternalRelease();
    }
}

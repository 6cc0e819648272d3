/*
 * Checks which colours two message bar themes hold once RefreshMetrics has run: the base against
 * the shared colour manager, the Office 2010 theme against the system colours.
 */
#include <gtest/gtest.h>

#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPMessageBarPaintManager.h"
#include "toolkit/foundation/CXTPMessageBarThemeOffice2010.h"

TEST(CXTPMessageBarPaintManagerTest, ColoursOfTheBaseAndOffice2010)
{
    CXTPMessageBarPaintManager base(nullptr);
    base.RefreshMetrics();
    CXTPColorManager* pColors = DAVGetColorManager();
    // The base keeps its colours as custom values, so GetCustomColor is read here; the Office 2010
    // theme is read through GetStandardColor.
    EXPECT_EQ(pColors->GetColor(15), base.m_clrBackground.GetCustomColor());
    EXPECT_EQ(pColors->GetColor(18), base.m_clrText.GetCustomColor());
    EXPECT_EQ(pColors->GetColor(16), base.m_clrBorder.GetCustomColor());
    EXPECT_EQ(pColors->GetColor(24), base.m_clrContent.GetCustomColor());

    CXTPMessageBarThemeOffice2010 office(nullptr);
    office.RefreshMetrics();
    EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), office.m_clrText.GetStandardColor());
    EXPECT_EQ(::GetSysColor(COLOR_INFOBK), office.m_clrBackground.GetStandardColor());
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), office.m_clrBorder.GetStandardColor());
    EXPECT_FALSE(office.m_clrText.IsCustomValue());
}

#pragma once
#include <gtest/gtest.h>

#include "tests/toolkit/themes/TestStyleModule.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/themes/CXTPResourceTheme.h"
#include "toolkit/themes/DAVRegisterThemeClasses.h"

// The resource theme installed for one test, with the test style module at
// hand; the theme before it comes back afterwards.
class ResourceThemeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestStyleModule::Unload();
        DAVRegisterThemeClasses();
        m_nPreviousThemeId = DAVGetPaintManager()->m_nThemeId;
        m_pTheme = InstallTheme<CXTPResourceTheme>(5);
        ASSERT_NE(nullptr, m_pTheme);
        ASSERT_NE(nullptr, m_style.GetHandle());
    }
    void TearDown() override
    {
        TestStyleModule::Unload();
        CXTPPaintManager::SetTheme(m_nPreviousThemeId);
    }

    void LoadTestStyle() { m_pTheme->SetImageHandle(m_style.GetHandle(), L"TESTSTYLE.INI"); }

    TestStyleModule m_style;
    CXTPResourceTheme* m_pTheme = nullptr;
    int m_nPreviousThemeId = 0;
};

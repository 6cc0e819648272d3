/*
 * Checks which storage a section picks when it is given just a loading flag and a name. With a
 * registry key set on the application object it uses the registry, below the company key and the
 * profile name; without one it uses the application's profile file. The application has to exist
 * and be set up before the section is made.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/classlib/CWinApp.h"
#include "tests/toolkit/foundation/PropExchangeTestSupport.h"
#include "toolkit/foundation/CXTPPropExchangeIniFile.h"
#include "toolkit/foundation/CXTPPropExchangeRegistry.h"

namespace {

// The profile name given here becomes the SectionProbe level of the registry path checked below.
class SettingsApp : public CWinApp
{
public:
    SettingsApp() : CWinApp(L"SectionProbe") {}
};

} // namespace

TEST(CXTPPropExchangeSectionTest, TopLevelSectionsLiveUnderTheApplicationsKey)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\PantelloSectionTests");
    {
        SettingsApp app;
        app.SetRegistryKey(L"PantelloSectionTests");
        {
            CXTPPropExchangeSection px(FALSE, L"CommandBars-Options");
            EXPECT_TRUE(static_cast<CXTPPropExchange*>(px)->IsKindOf(RUNTIME_CLASS(CXTPPropExchangeRegistry)));
            int n = 5;
            EXPECT_TRUE(PX_Int(px, L"Animation", n, 0));
        }
        CXTPPropExchangeSection px(TRUE, L"CommandBars-Options");
        int n = 0;
        EXPECT_TRUE(PX_Int(px, L"Animation", n, 0));
        EXPECT_EQ(n, 5);
    }
    // Read directly from the registry once the application is gone, which pins down the full path
    // and the DWORD type.
    DWORD dw = 0;
    DWORD cb = sizeof(dw);
    EXPECT_EQ(::RegGetValueW(HKEY_CURRENT_USER, L"Software\\PantelloSectionTests\\SectionProbe\\CommandBars-Options",
                             L"Animation", RRF_RT_REG_DWORD, nullptr, &dw, &cb),
              ERROR_SUCCESS);
    EXPECT_EQ(dw, 5u);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\PantelloSectionTests");
}

TEST(CXTPPropExchangeSectionTest, WithoutARegistryKeyTheProfileFileIsUsed)
{
    WCHAR szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    CString strIni = CString(szTemp) + L"PantelloSectionProbe.ini";
    ::DeleteFileW(strIni);
    {
        SettingsApp app;
        // The name is a heap string, so the old one is released with free and its replacement
        // comes from _wcsdup, which uses the same allocator.
        std::free(const_cast<LPWSTR>(app.m_pszProfileName));
        app.m_pszProfileName = ::_wcsdup(strIni);
        // Declared after the application, so it is destroyed first.
        CXTPPropExchangeSection px(FALSE, L"Layout");
        EXPECT_TRUE(static_cast<CXTPPropExchange*>(px)->IsKindOf(RUNTIME_CLASS(CXTPPropExchangeIniFile)));
        int n = 7;
        EXPECT_TRUE(PX_Int(px, L"Panes", n, 0));
    }
    WCHAR szValue[16] = {};
    ::GetPrivateProfileStringW(L"Layout", L"Panes", L"", szValue, 16, strIni);
    EXPECT_STREQ(szValue, L"7");
    EXPECT_TRUE(::DeleteFileW(strIni)); // an assigned file is not removed by the exchange
}

/*
 * Checks the version queries against the system they run on, first through the shared object and
 * then through both ways of comparing: the VerifyVersionInfoW pointers and the path taken when
 * they are null. The expected values hold for version 6.1 only. The common controls version can be
 * overridden for the whole process, so the test that sets it has to clear it again.
 */
#include <gtest/gtest.h>

#include "toolkit/foundation/CXTPSystemVersion.h"

namespace {

// Without VerifyVersionInfoW the tests read GetVersionEx.
class FallbackSystemVersion : public CXTPSystemVersion
{
public:
    // Runs after the base constructor, so the pointers are null whatever it stored there.
    FallbackSystemVersion()
    {
        m_pfnVerifyVersionInfo = nullptr;
        m_pfnVerSetConditionMask = nullptr;
    }
};

RTL_OSVERSIONINFOW RealVersion()
{
    RTL_OSVERSIONINFOW osvi = {};
    osvi.dwOSVersionInfoSize = sizeof(osvi);
    using Fn = LONG(WINAPI*)(PRTL_OSVERSIONINFOW);
    auto pfn = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    // If the function is not found the structure stays zero, and the assertion on major version 6
    // stops the test.
    if (pfn != nullptr)
        pfn(&osvi);
    return osvi;
}

} // namespace

// Wine here reports Windows 7.
TEST(CXTPSystemVersionTest, WineIsWindows7)
{
    CXTPSystemVersion* pVersion = DAVGetSystemVersion();
    ASSERT_EQ(pVersion, DAVGetSystemVersion());
    const RTL_OSVERSIONINFOW real = RealVersion();
    ASSERT_EQ(6u, real.dwMajorVersion);
    ASSERT_EQ(1u, real.dwMinorVersion);

    EXPECT_FALSE(pVersion->IsWin95());
    EXPECT_FALSE(pVersion->IsWin98());
    EXPECT_FALSE(pVersion->IsWinME());
    EXPECT_FALSE(pVersion->IsWin9x());
    EXPECT_TRUE(pVersion->IsWinNT4OrGreater());
    EXPECT_TRUE(pVersion->IsWin2KOrGreater());
    EXPECT_TRUE(pVersion->IsWinXPOrGreater());
    EXPECT_TRUE(pVersion->IsWinVistaOrGreater());
    EXPECT_TRUE(pVersion->IsWin7OrGreater());
    EXPECT_FALSE(pVersion->IsWin10OrGreater());
    EXPECT_TRUE(pVersion->IsClearTypeTextQualitySupported());
}

TEST(CXTPSystemVersionTest, BothComparisonPathsAgree)
{
    // Major and minor count as one number: 5.2 is below 6.1 although 2 is above 1. The platform is
    // compared with the same operator, so NT (2) is at least WINDOWS (1) in the last row, but not
    // equal to it in the third.
    struct Case
    {
        BYTE nComparison;
        DWORD dwMajor, dwMinor, dwPlatform;
        BOOL bExpected;
    } cases[] = {
        {VER_EQUAL, 6, 1, VER_PLATFORM_WIN32_NT, TRUE},
        {VER_EQUAL, 6, 0, VER_PLATFORM_WIN32_NT, FALSE},
        {VER_EQUAL, 6, 1, VER_PLATFORM_WIN32_WINDOWS, FALSE},
        {VER_GREATER_EQUAL, 6, 1, VER_PLATFORM_WIN32_NT, TRUE},
        {VER_GREATER_EQUAL, 5, 2, VER_PLATFORM_WIN32_NT, TRUE},
        {VER_GREATER_EQUAL, 6, 2, VER_PLATFORM_WIN32_NT, FALSE},
        {VER_GREATER_EQUAL, 10, 0, VER_PLATFORM_WIN32_NT, FALSE},
        {VER_GREATER_EQUAL, 4, 90, VER_PLATFORM_WIN32_WINDOWS, TRUE},
    };
    CXTPSystemVersion verified;
    FallbackSystemVersion fallback;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.nComparison) << " " << c.dwMajor << "." << c.dwMinor << " "
                                        << c.dwPlatform);
        EXPECT_EQ(c.bExpected, verified.CheckWinVersion(c.nComparison, c.dwMajor, c.dwMinor, c.dwPlatform));
        EXPECT_EQ(c.bExpected, fallback.CheckWinVersion(c.nComparison, c.dwMajor, c.dwMinor, c.dwPlatform));
    }
    // 6.1 is below 9.0, yet the fallback answers FALSE to VER_LESS.
    EXPECT_FALSE(fallback.CheckWinVersion(VER_LESS, 9, 0, VER_PLATFORM_WIN32_NT));
}

TEST(CXTPSystemVersionTest, ComCtlVersionHasASeam)
{
    // Wine answers 5.81 even with the version-6 controls.
    const DWORD dwMeasured = CXTPSystemVersion::ReadModuleVersion(L"comctl32.dll");
    // The major version is in the high word, the minor in the low: 5.81 is 0x50051.
    EXPECT_GE(dwMeasured, 0x50000u);
    EXPECT_EQ(0x40000u, CXTPSystemVersion::ReadModuleVersion(L"kernel32.dll")); // no version: 4.0

    CXTPSystemVersion* pVersion = DAVGetSystemVersion();
    EXPECT_EQ(dwMeasured, pVersion->GetComCtlVersion());
    CXTPSystemVersion::SetComCtlVersion(0x60000);
    EXPECT_EQ(0x60000u, pVersion->GetComCtlVersion());
    // Zero removes the override and brings the measured version back.
    CXTPSystemVersion::SetComCtlVersion(0);
    EXPECT_EQ(dwMeasured, pVersion->GetComCtlVersion());
}

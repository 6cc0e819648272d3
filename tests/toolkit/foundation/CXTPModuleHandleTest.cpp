/*
 * Checks how a module handle binds to a DLL: attaching to one already in the process leaves its
 * load count alone, while loading takes a reference that FreeModule gives back. The first two
 * tests start and end with a spare DLL unloaded, so GetModuleHandleW can show whether a reference
 * is held. The others cover missing modules and functions, and the minimum version in
 * GetProcAddress.
 */
#include <gtest/gtest.h>

#include "toolkit/foundation/CXTPModuleHandle.h"

namespace {

// A system DLL that nothing else in this process loads.
const wchar_t kSpareDll[] = L"cabinet.dll";

} // namespace

TEST(CXTPModuleHandleTest, AttachingKeepsTheLoadCount)
{
    ASSERT_EQ(nullptr, ::GetModuleHandleW(kSpareDll));
    HMODULE hModule = ::LoadLibraryW(kSpareDll);
    ASSERT_NE(nullptr, hModule);
    {
        CXTPModuleHandle module(kSpareDll);
        EXPECT_EQ(CXTPModuleHandle::xtpModuleAttached, module.GetBinding());
        EXPECT_EQ(hModule, module.GetHandle());
        EXPECT_TRUE(module.Attach(L"CABINET.DLL")); // same module, no change
        EXPECT_EQ(CXTPModuleHandle::xtpModuleAttached, module.GetBinding());
    }
    EXPECT_EQ(hModule, ::GetModuleHandleW(kSpareDll)); // not freed by the handle
    ::FreeLibrary(hModule);
    EXPECT_EQ(nullptr, ::GetModuleHandleW(kSpareDll)); // nor referenced
}

TEST(CXTPModuleHandleTest, LoadingOwnsTheModuleUntilFreed)
{
    CXTPModuleHandle module;
    EXPECT_FALSE(module.Attach(kSpareDll));
    // Attach has just failed because the DLL is not in the process, so Init has to load it.
    EXPECT_TRUE(module.Init(kSpareDll));
    EXPECT_EQ(CXTPModuleHandle::xtpModuleLoaded, module.GetBinding());
    EXPECT_NE(nullptr, ::GetModuleHandleW(kSpareDll));
    EXPECT_TRUE(module.Load(kSpareDll)); // already loaded by it: kept
    EXPECT_TRUE(module.FreeModule());
    EXPECT_EQ(CXTPModuleHandle::xtpModuleUnbound, module.GetBinding());
    EXPECT_TRUE(module.GetName().IsEmpty());
    EXPECT_EQ(nullptr, ::GetModuleHandleW(kSpareDll));
}

TEST(CXTPModuleHandleTest, UnboundOrMissingModulesGiveNothing)
{
    CXTPModuleHandle module(L"no-such-module-here.dll");
    EXPECT_EQ(CXTPModuleHandle::xtpModuleUnbound, module.GetBinding());
    EXPECT_EQ(0u, module.GetModuleVersion());
    FARPROC pfn = reinterpret_cast<FARPROC>(1);
    EXPECT_FALSE(module.GetProcAddress(&pfn, "DllGetVersion"));
    EXPECT_EQ(reinterpret_cast<FARPROC>(1), pfn); // untouched
}

TEST(CXTPModuleHandleTest, MinimumVersionRefusesOlderModules)
{
    CXTPModuleHandle comctl(L"comctl32.dll");
    const DWORD dwVersion = comctl.GetModuleVersion();
    // The version has its major number in the high word and its minor in the low one, so 0x50000
    // is 5.0.
    ASSERT_GE(dwVersion, 0x50000u);
    const DWORD dwMajor = HIWORD(dwVersion), dwMinor = LOWORD(dwVersion);
    struct Case
    {
        DWORD dwMinVersion;
        // If the module is 5.82 (0x50052), the rows ask for no minimum, 5.82, 5.83, 6.0 and 4.99.
        // The last passes because the major number decides before the minor.
        BOOL bExpected;
    } cases[] = {
        {0, TRUE},
        {dwVersion, TRUE},
        {MAKELONG(dwMinor + 1, dwMajor), FALSE},
        {MAKELONG(0, dwMajor + 1), FALSE},
        {MAKELONG(99, dwMajor - 1), TRUE},
    };
    for (const Case& c : cases) {
        FARPROC pfn = reinterpret_cast<FARPROC>(1);
        EXPECT_EQ(c.bExpected, comctl.GetProcAddress(&pfn, "InitCommonControlsEx", c.dwMinVersion)) << c.dwMinVersion;
        // The pointer starts as 1, so a refused version must set it to null, whereas the unbound
        // handle above leaves it as it was.
        EXPECT_EQ(c.bExpected, pfn != nullptr) << c.dwMinVersion;
    }

    CXTPModuleHandle kernel(L"kernel32.dll");
    EXPECT_EQ(0u, kernel.GetModuleVersion()); // no DllGetVersion
    FARPROC pfn = nullptr;
    EXPECT_TRUE(kernel.GetProcAddress(&pfn, "GetTickCount"));
    EXPECT_FALSE(kernel.GetProcAddress(&pfn, "NoSuchFunction"));
}

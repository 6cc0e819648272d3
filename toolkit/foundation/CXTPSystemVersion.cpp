/*
 * Answers questions about the running Windows version and the version of comctl32, and keeps
 * settled answers in process-wide variables that all instances share. The constructor binds the
 * version functions at run time; a pointer that stays null makes CheckWinVersion take its
 * GetVersionExW path or leaves the Windows 10 question undecided. The fixed tests pass a slot and
 * a version to CachedTest, which calls CheckWinVersion only while that slot is still negative.
 * DAVGetSystemVersion hands out the one shared object, built on the first call.
 */
#include "toolkit/foundation/CXTPSystemVersion.h"

#include "toolkit/foundation/CXTPSingletonPointer.h"

namespace {

// One cache slot for each fixed test. A new slot also needs its own -1 in the initialiser of
// g_nVersionCache, because an element left out starts at 0 and would read as an answered FALSE.
enum { slotWin95, slotWin98, slotWinME, slotWin9x, slotNT4, slotWin2K, slotWinXP, slotVista, slotWin7, slotCount };

// Process-wide results, -1 until first asked. The system does not change
// version while the process runs.
int g_nVersionCache[slotCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
int g_nWin10OrGreater = -1; // -1 until RtlGetVersion has answered
DWORD g_dwComCtlVersion = 0;

} // namespace

CXTPSystemVersion::CXTPSystemVersion()
{
    if (m_modKernel32.Init(L"Kernel32.dll")) {
        m_modKernel32.GetProcAddress(&m_pfnVerifyVersionInfo, "VerifyVersionInfoW");
        m_modKernel32.GetProcAddress(&m_pfnVerSetConditionMask, "VerSetConditionMask");
    }
    if (m_modNtdll.Init(L"ntdll.dll"))
        m_modNtdll.GetProcAddress(&m_pfnRtlGetVersion, "RtlGetVersion");
}

CXTPSystemVersion::~CXTPSystemVersion() = default;

BOOL CXTPSystemVersion::CheckWinVersion(BYTE nComparison, DWORD dwMajor, DWORD dwMinor, DWORD dwPlatformId)
{
    // Both functions are needed together: the mask builder encodes the comparison for each field
    // that the verifier then applies.
    if (m_pfnVerifyVersionInfo != nullptr && m_pfnVerSetConditionMask != nullptr) {
        ULONGLONG mask = 0;
        mask = m_pfnVerSetConditionMask(mask, VER_MAJORVERSION, nComparison);
        mask = m_pfnVerSetConditionMask(mask, VER_MINORVERSION, nComparison);
        mask = m_pfnVerSetConditionMask(mask, VER_PLATFORMID, nComparison);
        OSVERSIONINFOEXW osvi = {};
        osvi.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW);
        osvi.dwMajorVersion = dwMajor;
        osvi.dwMinorVersion = dwMinor;
        osvi.dwPlatformId = dwPlatformId;
        return m_pfnVerifyVersionInfo(&osvi, VER_MAJORVERSION | VER_MINORVERSION | VER_PLATFORMID, mask) ? TRUE : FALSE;
    }

    OSVERSIONINFOW osvi = {};
    osvi.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!::GetVersionExW(&osvi))
        return FALSE;
#pragma GCC diagnostic pop
    switch (nComparison) {
    case VER_EQUAL:
        return osvi.dwPlatformId == dwPlatformId && osvi.dwMajorVersion == dwMajor && osvi.dwMinorVersion == dwMinor;
    case VER_GREATER_EQUAL:
        // The minor version counts only when the major versions are equal: 6.0 passes a test for
        // 5.1 because 6 > 5, although 0 < 1. The platform id is compared first, so Windows 98
        // (platform 1, version 4.10) fails the NT 4.0 test, which asks for platform 2.
        return osvi.dwPlatformId >= dwPlatformId &&
               (osvi.dwMajorVersion > dwMajor || (osvi.dwMajorVersion == dwMajor && osvi.dwMinorVersion >= dwMinor));
    default:
        return FALSE;
    }
}

// The slot alone is the key. Once it is filled the other arguments are ignored, so a slot must
// stand for one fixed combination of comparison, version and platform.
BOOL CXTPSystemVersion::CachedTest(int nSlot, BYTE nComparison, DWORD dwMajor, DWORD dwMinor, DWORD dwPlatformId)
{
    if (g_nVersionCache[nSlot] < 0)
        g_nVersionCache[nSlot] = CheckWinVersion(nComparison, dwMajor, dwMinor, dwPlatformId) ? 1 : 0;
    return g_nVersionCache[nSlot];
}

BOOL CXTPSystemVersion::IsWin95()
{
    return CachedTest(slotWin95, VER_EQUAL, 4, 0, VER_PLATFORM_WIN32_WINDOWS);
}

BOOL CXTPSystemVersion::IsWin98()
{
    return CachedTest(slotWin98, VER_EQUAL, 4, 10, VER_PLATFORM_WIN32_WINDOWS);
}

BOOL CXTPSystemVersion::IsWinME()
{
    return CachedTest(slotWinME, VER_EQUAL, 4, 90, VER_PLATFORM_WIN32_WINDOWS);
}

BOOL CXTPSystemVersion::IsWin9x()
{
    if (g_nVersionCache[slotWin9x] < 0)
        g_nVersionCache[slotWin9x] = (IsWin95() || IsWin98() || IsWinME()) ? 1 : 0;
    return g_nVersionCache[slotWin9x];
}

BOOL CXTPSystemVersion::IsWinNT4OrGreater()
{
    return CachedTest(slotNT4, VER_GREATER_EQUAL, 4, 0, VER_PLATFORM_WIN32_NT);
}

BOOL CXTPSystemVersion::IsWin2KOrGreater()
{
    return CachedTest(slotWin2K, VER_GREATER_EQUAL, 5, 0, VER_PLATFORM_WIN32_NT);
}

BOOL CXTPSystemVersion::IsWinXPOrGreater()
{
    return CachedTest(slotWinXP, VER_GREATER_EQUAL, 5, 1, VER_PLATFORM_WIN32_NT);
}

BOOL CXTPSystemVersion::IsWinVistaOrGreater()
{
    return CachedTest(slotVista, VER_GREATER_EQUAL, 6, 0, VER_PLATFORM_WIN32_NT);
}

BOOL CXTPSystemVersion::IsWin7OrGreater()
{
    return CachedTest(slotWin7, VER_GREATER_EQUAL, 6, 1, VER_PLATFORM_WIN32_NT);
}

BOOL CXTPSystemVersion::IsWin10OrGreater()
{
    // Asks RtlGetVersion because the other version functions can report an older system to a
    // program whose manifest does not declare support for Windows 10. A failed call leaves the
    // cache at -1, so this answer is FALSE and the next call tries again.
    if (g_nWin10OrGreater < 0 && m_pfnRtlGetVersion != nullptr) {
        RTL_OSVERSIONINFOW osvi = {};
        osvi.dwOSVersionInfoSize = sizeof(osvi);
        if (m_pfnRtlGetVersion(&osvi) == 0)
            g_nWin10OrGreater = osvi.dwMajorVersion > 9 ? 1 : 0;
    }
    return g_nWin10OrGreater > 0;
}

BOOL CXTPSystemVersion::IsClearTypeTextQualitySupported()
{
    return IsWinXPOrGreater();
}

DWORD CXTPSystemVersion::ReadModuleVersion(LPCWSTR lpszModule)
{
    CXTPModuleHandle module(lpszModule);
    DWORD dwVersion = module.GetModuleVersion();
    // 0x40000 is 4.0 in the (major << 16) | minor form. Since it is never 0, GetComCtlVersion can
    // use 0 to mean not yet measured.
    return dwVersion != 0 ? dwVersion : 0x40000;
}

DWORD CXTPSystemVersion::GetComCtlVersion()
{
    if (g_dwComCtlVersion == 0)
        g_dwComCtlVersion = ReadModuleVersion(L"comctl32.dll");
    return g_dwComCtlVersion;
}

// CXTPToolTipContext copies the version in its constructor, so a change made here reaches only
// contexts created afterwards.
void CXTPSystemVersion::SetComCtlVersion(DWORD dwVersion)
{
    g_dwComCtlVersion = dwVersion;
}

CXTPSystemVersion* DAVGetSystemVersion()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CXTPSystemVersion>());
    return static_cast<CXTPSystemVersion*>(holder.GetInstance());
}

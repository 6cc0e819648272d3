#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPModuleHandle.h"

// Cached tests of the Windows version. The version functions are bound at run
// time; without VerifyVersionInfoW the tests fall back on GetVersionEx.
class CXTPSystemVersion
{
public:
    CXTPSystemVersion();
    virtual ~CXTPSystemVersion();

    BOOL IsWin95();
    BOOL IsWin98();
    BOOL IsWinME();
    BOOL IsWin9x();
    BOOL IsWinNT4OrGreater();
    BOOL IsWin2KOrGreater();
    BOOL IsWinXPOrGreater();
    BOOL IsWinVistaOrGreater();
    BOOL IsWin7OrGreater();
    BOOL IsWin10OrGreater();
    BOOL IsClearTypeTextQualitySupported();

    // comctl32's version as (major << 16) | minor; 0x40000 when it reports none.
    DWORD GetComCtlVersion();
    // Replaces the measured comctl32 version (0 measures again): Wine answers
    // 5.81 even with the version-6 controls loaded.
    static void SetComCtlVersion(DWORD dwVersion);

    // One uncached test: nComparison VER_EQUAL or VER_GREATER_EQUAL over the
    // major and minor version and the platform id.
    BOOL CheckWinVersion(BYTE nComparison, DWORD dwMajor, DWORD dwMinor, DWORD dwPlatformId);

    // The version of a module in the form of GetComCtlVersion.
    static DWORD ReadModuleVersion(LPCWSTR lpszModule);

protected:
    using PFNVERIFYVERSIONINFOW = BOOL(WINAPI*)(LPOSVERSIONINFOEXW, DWORD, DWORDLONG);
    using PFNVERSETCONDITIONMASK = ULONGLONG(WINAPI*)(ULONGLONG, DWORD, BYTE);
    using PFNRTLGETVERSION = LONG(WINAPI*)(PRTL_OSVERSIONINFOW);

    BOOL CachedTest(int nSlot, BYTE nComparison, DWORD dwMajor, DWORD dwMinor, DWORD dwPlatformId);

    CXTPModuleHandle m_modKernel32;
    CXTPModuleHandle m_modNtdll;
    PFNVERIFYVERSIONINFOW m_pfnVerifyVersionInfo = nullptr;
    PFNVERSETCONDITIONMASK m_pfnVerSetConditionMask = nullptr;
    PFNRTLGETVERSION m_pfnRtlGetVersion = nullptr;
};

// The process's system version service, made on first use.
CXTPSystemVersion* DAVGetSystemVersion();

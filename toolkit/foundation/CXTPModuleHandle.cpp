/*
 * Binds a DLL by name and answers its exports and version. A binding is either attached, which
 * holds no reference and is checked again before use, or loaded, which owns one reference that
 * FreeModule gives back. Rebinding to another module passes through FreeModule first, so the
 * cached version never outlives its module.
 */
#include "toolkit/foundation/CXTPModuleHandle.h"

CXTPModuleHandle::CXTPModuleHandle() = default;

CXTPModuleHandle::CXTPModuleHandle(LPCWSTR lpszModuleName)
{
    Init(lpszModuleName);
}

CXTPModuleHandle::~CXTPModuleHandle()
{
    FreeModule();
}

BOOL CXTPModuleHandle::Init(LPCWSTR lpszModuleName)
{
    // Attach goes first, so a module already in the process is used without taking a reference.
    return Attach(lpszModuleName) || Load(lpszModuleName);
}

BOOL CXTPModuleHandle::Attach(LPCWSTR lpszModuleName)
{
    if (lpszModuleName == nullptr)
        return FALSE;
    // A matching binding is kept as it is, so after an earlier Load the state stays loaded and the
    // reference is still owed.
    if (m_hModule != nullptr && PathEndsWith(lpszModuleName) && IsValid())
        return TRUE;
    FreeModule();
    return Bind(::GetModuleHandleW(lpszModuleName), xtpModuleAttached, lpszModuleName);
}

BOOL CXTPModuleHandle::Load(LPCWSTR lpszModuleName)
{
    if (lpszModuleName == nullptr)
        return FALSE;
    // An attached binding doesn't satisfy Load: it is dropped and the module loaded again, to gain
    // a reference of its own.
    if (m_nBinding == xtpModuleLoaded && PathEndsWith(lpszModuleName))
        return TRUE;
    FreeModule();
    return Bind(::LoadLibraryW(lpszModuleName), xtpModuleLoaded, lpszModuleName);
}

BOOL CXTPModuleHandle::Bind(HMODULE hModule, int nBinding, LPCWSTR lpszModuleName)
{
    if (hModule == nullptr)
        return FALSE;
    m_hModule = hModule;
    m_nBinding = nBinding;
    m_strModuleName = lpszModuleName;
    return TRUE;
}

BOOL CXTPModuleHandle::FreeModule()
{
    if (m_hModule == nullptr)
        return TRUE;
    BOOL bResult = TRUE;
    if (m_nBinding == xtpModuleLoaded)
        bResult = ::FreeLibrary(m_hModule);
    m_hModule = nullptr;
    m_nBinding = xtpModuleUnbound;
    m_strModuleName.Empty();
    m_dvi = {};
    m_pfnDllGetVersion = nullptr;
    m_bVersionRead = FALSE;
    return bResult;
}

BOOL CXTPModuleHandle::PathEndsWith(LPCWSTR lpszName) const
{
    if (m_hModule == nullptr || lpszName == nullptr)
        return FALSE;
    WCHAR szPath[261] = {};
    DWORD nPath = ::GetModuleFileNameW(m_hModule, szPath, 261);
    // A path too long for the buffer makes the call return 261, the buffer size, and counts as no
    // match.
    if (nPath == 0 || nPath > 260)
        return FALSE;
    szPath[260] = 0;
    int nPathLen = ::lstrlenW(szPath);
    int nNameLen = ::lstrlenW(lpszName);
    if (nPathLen < nNameLen)
        return FALSE;
    // Compares only the tail, ignoring case: for "User32.dll" and a 30-character path, the
    // comparison starts at character 20.
    return ::lstrcmpiW(szPath + nPathLen - nNameLen, lpszName) == 0;
}

BOOL CXTPModuleHandle::IsValid()
{
    switch (m_nBinding) {
    case xtpModuleLoaded:
        return TRUE;
    case xtpModuleAttached:
        // Someone else owns the module; it may have been unloaded since.
        if (PathEndsWith(m_strModuleName))
            return TRUE;
        FreeModule();
        return FALSE;
    default:
        return FALSE;
    }
}

void CXTPModuleHandle::ReadVersionInfo()
{
    if (m_bVersionRead)
        return;
    // Set before the attempt, so a failed read isn't repeated until FreeModule clears the flag.
    m_bVersionRead = TRUE;
    m_dvi = {};
    m_dvi.cbSize = sizeof(DLLVERSIONINFO);
    m_pfnDllGetVersion =
        reinterpret_cast<DLLGETVERSIONPROC>(reinterpret_cast<void*>(::GetProcAddress(m_hModule, "DllGetVersion")));
    if (m_pfnDllGetVersion == nullptr || FAILED(m_pfnDllGetVersion(&m_dvi))) {
        m_dvi = {};
        m_dvi.cbSize = sizeof(DLLVERSIONINFO);
    }
}

DWORD CXTPModuleHandle::GetModuleVersion()
{
    if (!IsValid())
        return 0;
    ReadVersionInfo();
    // Version 6.10 gives 0x0006000A.
    return (m_dvi.dwMajorVersion << 16) | (m_dvi.dwMinorVersion & 0xFFFF);
}

BOOL CXTPModuleHandle::GetProcAddress(FARPROC* ppFnPtr, LPCSTR lpProcName, DWORD dwMinVersion)
{
    if (ppFnPtr == nullptr || !IsValid())
        return FALSE;
    if (dwMinVersion != 0) {
        ReadVersionInfo();
        const DWORD dwMajor = HIWORD(dwMinVersion);
        const DWORD dwMinor = LOWORD(dwMinVersion);
        // The major number decides first: a minimum of 0x00050052 (5.82) refuses 5.81 but accepts
        // 6.0. A module without DllGetVersion counts as 0.0 and fails any non-zero minimum.
        if (m_dvi.dwMajorVersion < dwMajor || (m_dvi.dwMajorVersion == dwMajor && m_dvi.dwMinorVersion < dwMinor)) {
            *ppFnPtr = nullptr;
            return FALSE;
        }
    }
    *ppFnPtr = ::GetProcAddress(m_hModule, lpProcName);
    return *ppFnPtr != nullptr;
}

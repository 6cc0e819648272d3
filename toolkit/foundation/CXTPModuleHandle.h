#pragma once
#include <windows.h>
#include <shlwapi.h>

#include "platform/classlib/CString.h"

// windows.h still maps the 16-bit FreeModule onto FreeLibrary.
#ifdef FreeModule
#undef FreeModule
#endif

// A reference to a DLL that remembers whether it found the module already
// loaded (never freed by us) or loaded it itself (freed on unbind), and reads
// the module's DllGetVersion on first need.
class CXTPModuleHandle
{
public:
    // Binding states.
    enum { xtpModuleUnbound = 0, xtpModuleAttached = 1, xtpModuleLoaded = 2 };

    CXTPModuleHandle();
    explicit CXTPModuleHandle(LPCWSTR lpszModuleName);
    virtual ~CXTPModuleHandle();

    CXTPModuleHandle(const CXTPModuleHandle&) = delete;
    CXTPModuleHandle& operator=(const CXTPModuleHandle&) = delete;

    // Attach, else Load.
    BOOL Init(LPCWSTR lpszModuleName);
    // Binds a module the process has already loaded, without a reference.
    BOOL Attach(LPCWSTR lpszModuleName);
    // Loads the module; the reference is dropped by FreeModule.
    BOOL Load(LPCWSTR lpszModuleName);
    BOOL FreeModule();

    // (major << 16) | minor from DllGetVersion, 0 when unbound or unknown.
    DWORD GetModuleVersion();
    // dwMinVersion (major << 16 | minor), when non-zero, refuses older modules.
    BOOL GetProcAddress(FARPROC* ppFnPtr, LPCSTR lpProcName, DWORD dwMinVersion = 0);
    template <class T>
    BOOL GetProcAddress(T* ppFnPtr, LPCSTR lpProcName, DWORD dwMinVersion = 0)
    {
        FARPROC pfn = nullptr;
        BOOL bResult = GetProcAddress(&pfn, lpProcName, dwMinVersion);
        *ppFnPtr = reinterpret_cast<T>(reinterpret_cast<void*>(pfn));
        return bResult;
    }

    HMODULE GetHandle() const { return m_hModule; }
    operator HMODULE() const { return m_hModule; }
    int GetBinding() const { return m_nBinding; }
    const CString& GetName() const { return m_strModuleName; }
    // Valid while bound; an attached module that has gone away unbinds.
    BOOL IsValid();

protected:
    BOOL PathEndsWith(LPCWSTR lpszName) const;
    // Holds a module just attached or loaded; FALSE when there is none.
    BOOL Bind(HMODULE hModule, int nBinding, LPCWSTR lpszModuleName);
    void ReadVersionInfo();

    CString m_strModuleName;
    HMODULE m_hModule = nullptr;
    int m_nBinding = xtpModuleUnbound;
    DLLVERSIONINFO m_dvi = {};
    DLLGETVERSIONPROC m_pfnDllGetVersion = nullptr;
    BOOL m_bVersionRead = FALSE;
};

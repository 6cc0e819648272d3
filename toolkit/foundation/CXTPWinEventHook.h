#pragma once
#include <windows.h>

// One accessibility event hook of this process (all its threads), through
// SetWinEventHook and UnhookWinEvent bound at run time; one hook at a time.
class CXTPWinEventHook
{
public:
    CXTPWinEventHook();
    ~CXTPWinEventHook();

    CXTPWinEventHook(const CXTPWinEventHook&) = delete;
    CXTPWinEventHook& operator=(const CXTPWinEventHook&) = delete;

    // FALSE when the entry point is missing, a hook is set, or hooking fails.
    BOOL SetEventHook(DWORD dwEventMin, DWORD dwEventMax, WINEVENTPROC pfnProc);
    void RemoveEventHook();
    BOOL IsHooked() const { return m_hHook != nullptr; }

private:
    using PFNSETWINEVENTHOOK = HWINEVENTHOOK(WINAPI*)(DWORD, DWORD, HMODULE, WINEVENTPROC, DWORD, DWORD, DWORD);
    using PFNUNHOOKWINEVENT = BOOL(WINAPI*)(HWINEVENTHOOK);

    HWINEVENTHOOK m_hHook = nullptr;
    PFNSETWINEVENTHOOK m_pfnSetWinEventHook = nullptr;
    PFNUNHOOKWINEVENT m_pfnUnhookWinEvent = nullptr;
};

/*
 * Looks up both entry points at construction, then holds at most one hook handle, null meaning no
 * hook; the destructor removes one still set.
 */
#include "toolkit/foundation/CXTPWinEventHook.h"

CXTPWinEventHook::CXTPWinEventHook()
{
    HMODULE hUser32 = ::GetModuleHandleW(L"USER32");
    if (hUser32 == nullptr)
        return;
    m_pfnSetWinEventHook =
        reinterpret_cast<PFNSETWINEVENTHOOK>(reinterpret_cast<void*>(::GetProcAddress(hUser32, "SetWinEventHook")));
    m_pfnUnhookWinEvent =
        reinterpret_cast<PFNUNHOOKWINEVENT>(reinterpret_cast<void*>(::GetProcAddress(hUser32, "UnhookWinEvent")));
}

CXTPWinEventHook::~CXTPWinEventHook()
{
    RemoveEventHook();
}

BOOL CXTPWinEventHook::SetEventHook(DWORD dwEventMin, DWORD dwEventMax, WINEVENTPROC pfnProc)
{
    if (m_pfnSetWinEventHook == nullptr || m_hHook != nullptr)
        return FALSE;
    // A null module and zero flags make the hook out-of-context: events reach pfnProc through the
    // calling thread's message loop, and that same thread must unhook.
    m_hHook = m_pfnSetWinEventHook(dwEventMin, dwEventMax, nullptr, pfnProc, ::GetCurrentProcessId(), 0, 0);
    return m_hHook != nullptr;
}

void CXTPWinEventHook::RemoveEventHook()
{
    if (m_hHook != nullptr && m_pfnUnhookWinEvent != nullptr)
        m_pfnUnhookWinEvent(m_hHook);
    m_hHook = nullptr;
}

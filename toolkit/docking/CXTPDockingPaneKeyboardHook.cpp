#include "toolkit/docking/CXTPDockingPaneKeyboardHook.h"

#include <memory>

#include "toolkit/docking/CXTPDockingPaneManager.h"

CXTPDockingPaneKeyboardHook::~CXTPDockingPaneKeyboardHook()
{
    if (m_hHook != nullptr)
        ::UnhookWindowsHookEx(m_hHook);
}

CXTPDockingPaneKeyboardHook* CXTPDockingPaneKeyboardHook::GetThreadHook()
{
    thread_local std::unique_ptr<CXTPDockingPaneKeyboardHook> pHook;
    if (!pHook)
        pHook = std::make_unique<CXTPDockingPaneKeyboardHook>();
    return pHook.get();
}

void CXTPDockingPaneKeyboardHook::Register(CXTPDockingPaneManager* pManager, BOOL bRegister)
{
    if (pManager == nullptr || pManager->GetSite() == nullptr)
        return;
    HWND hwndSite = pManager->GetSite()->GetSafeHwnd();
    if (hwndSite == nullptr)
        return;
    if (bRegister) {
        CXTPDockingPaneManager* pExisting = nullptr;
        if (m_mapSites.Lookup(hwndSite, pExisting))
            return;
        if (m_hHook == nullptr)
            m_hHook = ::SetWindowsHookExW(WH_KEYBOARD, KeyboardProc, ::GetModuleHandleW(nullptr), ::GetCurrentThreadId());
        m_mapSites.SetAt(hwndSite, pManager);
    } else {
        m_mapSites.RemoveKey(hwndSite);
        if (m_mapSites.IsEmpty() && m_hHook != nullptr) {
            ::UnhookWindowsHookEx(m_hHook);
            m_hHook = nullptr;
        }
    }
}

CXTPDockingPaneManager* CXTPDockingPaneKeyboardHook::FindManager() const
{
    HWND hwnd = ::GetFocus();
    while (hwnd != nullptr) {
        CXTPDockingPaneManager* pManager = nullptr;
        if (m_mapSites.Lookup(hwnd, pManager))
            return pManager;
        hwnd = ::GetParent(hwnd);
    }
    return nullptr;
}

LRESULT CALLBACK CXTPDockingPaneKeyboardHook::KeyboardProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    return ::CallNextHookEx(GetThreadHook()->m_hHook, nCode, wParam, lParam);
}

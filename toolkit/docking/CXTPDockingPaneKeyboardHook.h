#pragma once
#include <windows.h>

#include "platform/classlib/CMap.h"

class CXTPDockingPaneManager;

// The pane switcher's keyboard hook, one per thread: registering the first
// manager installs a WH_KEYBOARD hook for the thread and maps the manager's
// site window to it; unregistering the last one removes the hook. The keys
// themselves (Ctrl+Tab, Alt+F6, Alt+F7, Alt+minus) come with the pane
// switcher; for now the hook passes every key on.
class CXTPDockingPaneKeyboardHook
{
public:
    CXTPDockingPaneKeyboardHook() = default;
    virtual ~CXTPDockingPaneKeyboardHook();

    CXTPDockingPaneKeyboardHook(const CXTPDockingPaneKeyboardHook&) = delete;
    CXTPDockingPaneKeyboardHook& operator=(const CXTPDockingPaneKeyboardHook&) = delete;

    // The calling thread's hook object (created on first use).
    static CXTPDockingPaneKeyboardHook* GetThreadHook();

    void Register(CXTPDockingPaneManager* pManager, BOOL bRegister);
    // The manager whose site holds the focus window (or is its top-level
    // parent), else null.
    CXTPDockingPaneManager* FindManager() const;
    BOOL IsInstalled() const { return m_hHook != nullptr; }
    INT_PTR GetManagerCount() const { return m_mapSites.GetCount(); }

private:
    static LRESULT CALLBACK KeyboardProc(int nCode, WPARAM wParam, LPARAM lParam);

    HHOOK m_hHook = nullptr;
    CMap<HWND, HWND, CXTPDockingPaneManager*, CXTPDockingPaneManager*> m_mapSites;
    void* m_pWindowSelect = nullptr;   // the running switcher, if any
};

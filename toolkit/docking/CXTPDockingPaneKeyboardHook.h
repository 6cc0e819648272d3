#pragma once
#include <windows.h>

#include "platform/classlib/CMap.h"

class CXTPDockingPaneManager;
class CXTPDockingPaneWindowSelect;

// The pane switcher's keyboard hook, one per thread: registering the first
// manager installs a WH_KEYBOARD hook for the thread and maps the manager's
// site window to it; unregistering the last one removes the hook. The hook
// opens the switcher on Ctrl+Tab (Alt+F7 in pane mode), steps the active
// pane on Alt+F6 and opens the active pane's menu on Alt+minus, each as the
// manager's keyboard options allow.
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
    // The manager of the focus window: the site it lies in (when enabled),
    // or the manager of the floating frame it lies in; else null.
    CXTPDockingPaneManager* FindManager() const;
    BOOL IsInstalled() const { return m_hHook != nullptr; }
    INT_PTR GetManagerCount() const { return m_mapSites.GetCount(); }
    // The switcher running on this thread, or null.
    CXTPDockingPaneWindowSelect* GetWindowSelect() const { return m_pWindowSelect; }

    // What the hook does with one key press; TRUE when the key is eaten.
    BOOL ProcessKey(UINT nVirtKey, LPARAM lParam);

private:
    static LRESULT CALLBACK KeyboardProc(int nCode, WPARAM wParam, LPARAM lParam);
    BOOL RunWindowSelect(CXTPDockingPaneManager* pManager, int nMode, UINT nVirtKey, LPARAM lParam);
    void DiscardOpeningKey(UINT nVirtKey, LPARAM lParam);

    HHOOK m_hHook = nullptr;
    CMap<HWND, HWND, CXTPDockingPaneManager*, CXTPDockingPaneManager*> m_mapSites;
    CXTPDockingPaneWindowSelect* m_pWindowSelect = nullptr;
    BOOL m_bDiscarding = FALSE;
};

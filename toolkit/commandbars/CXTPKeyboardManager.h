#pragma once
#include <windows.h>

#include "platform/classlib/CList.h"

class CXTPHookManagerHookAble;

// The thread's keyboard router of tracking bars (one per thread, made on
// first use, destroyed when the thread ends). While at least one object is
// hooked it keeps a WH_KEYBOARD hook that feeds every key-down of the
// thread to the hooked objects (newest first) and a WH_CALLWNDPROC hook
// that closes the popup chain when the application is deactivated.
class CXTPKeyboardManager
{
public:
    using CHookAbleList = CList<CXTPHookManagerHookAble*, CXTPHookManagerHookAble*>;

    CXTPKeyboardManager() = default;
    virtual ~CXTPKeyboardManager();
    CXTPKeyboardManager(const CXTPKeyboardManager&) = delete;
    CXTPKeyboardManager& operator=(const CXTPKeyboardManager&) = delete;

    void HookKeyboard(CXTPHookManagerHookAble* pHook);
    void UnhookKeyboard(CXTPHookManagerHookAble* pHook);
    void SetupKeyboardHook(BOOL bSetup);
    void SetupCallWndProcHook(BOOL bSetup);
    BOOL IsKeyboardHooked() const { return m_hHookKeyboard != nullptr; }
    BOOL IsHooked(CXTPHookManagerHookAble* pHook) const { return m_lstHookAble.Find(pHook) != nullptr; }
    int GetHookCount() const { return static_cast<int>(m_lstHookAble.GetCount()); }

    // Asks the hooked objects (newest first) about a message; TRUE when it
    // is swallowed: the first non-zero answer decides (2 passes it on), and
    // a message nobody answers is swallowed too.
    BOOL ProcessKeyboardHooks(UINT nMessage, WPARAM wParam, LPARAM lParam = 0);

    // TRUE while the keyboard hook is handling a key. The key message is
    // still queued then: a modal loop started now would read the same key
    // (Enter on a menu item would also answer the prompt the command shows),
    // so commands are posted instead of sent.
    BOOL IsInKeyboardHook() const { return m_nHookDepth > 0; }

private:
    static LRESULT CALLBACK KeyboardProc(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CallWndProc(int nCode, WPARAM wParam, LPARAM lParam);

    HHOOK m_hHookKeyboard = nullptr;
    HHOOK m_hHookCallWndProc = nullptr;
    CHookAbleList m_lstHookAble{10};
    int m_nHookDepth = 0;
};

// The calling thread's keyboard manager.
CXTPKeyboardManager* DAVGetKeyboardManager();

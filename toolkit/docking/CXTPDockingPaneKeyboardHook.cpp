/*
 * Catches the key presses of a whole thread before its windows see them and turns a few into
 * docking commands. KeyboardProc finds the thread's object, drops releases and passes a press to
 * ProcessKey, which asks FindManager for the manager that has the focus and checks its option
 * bits. Switcher keys run a modal window from inside the hook, while the other commands are only
 * posted. The hook is entered again from the switcher's message loop, and m_pWindowSelect then
 * routes the switcher keys to the running window.
 */
#include "toolkit/docking/CXTPDockingPaneKeyboardHook.h"

#include <memory>

#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPaneMiniWnd.h"
#include "toolkit/docking/CXTPDockingPaneWindowSelect.h"

namespace {

// Bits of the manager's keyboard options, which can be combined: 10 (2 + 8) allows Alt+F6 and
// Ctrl+Tab but neither Alt+F7 nor Alt+minus.
constexpr int kOptionPaneMenu = 1;
constexpr int kOptionStepPanes = 2;
constexpr int kOptionPaneSwitcher = 4;
constexpr int kOptionSwitcher = 8;

BOOL IsKeyDown(int nVirtKey)
{
    return ::GetKeyState(nVirtKey) < 0;
}

} // namespace

CXTPDockingPaneKeyboardHook::~CXTPDockingPaneKeyboardHook()
{
    if (m_hHook != nullptr)
        ::UnhookWindowsHookEx(m_hHook);
}

CXTPDockingPaneKeyboardHook* CXTPDockingPaneKeyboardHook::GetThreadHook()
{
    // KeyboardProc gets no user pointer, so the object has to be reachable from the thread that
    // the hook runs on.
    thread_local std::unique_ptr<CXTPDockingPaneKeyboardHook> pHook;
    if (!pHook)
        pHook = std::make_unique<CXTPDockingPaneKeyboardHook>();
    return pHook.get();
}

void CXTPDockingPaneKeyboardHook::Register(CXTPDockingPaneManager* pManager, BOOL bRegister)
{
    if (pManager == nullptr || pManager->GetSite() == nullptr)
        return;
    // The window handle is the map key, so unregistering needs the site window to exist still.
    HWND hwndSite = pManager->GetSite()->GetSafeHwnd();
    if (hwndSite == nullptr)
        return;
    if (bRegister) {
        // A site registered twice keeps its first manager.
        CXTPDockingPaneManager* pExisting = nullptr;
        if (m_mapSites.Lookup(hwndSite, pExisting))
            return;
        if (m_hHook == nullptr)
            m_hHook =
                ::SetWindowsHookExW(WH_KEYBOARD, KeyboardProc, ::GetModuleHandleW(nullptr), ::GetCurrentThreadId());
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
    for (HWND hwnd = ::GetFocus(); hwnd != nullptr;) {
        CXTPDockingPaneManager* pManager = nullptr;
        // A disabled site, as under a modal dialog, ends the search with null.
        if (m_mapSites.Lookup(hwnd, pManager))
            return ::IsWindowEnabled(hwnd) ? pManager : nullptr;
        const LONG_PTR nStyle = ::GetWindowLongPtrW(hwnd, GWL_STYLE);
        // Only child windows are climbed: for a popup GetParent would give the owner and lead to a
        // site that the focus is not in.
        if (nStyle & WS_CHILD) {
            hwnd = ::GetParent(hwnd);
            continue;
        }
        if (::GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) {
            if (auto* pMiniWnd = dynamic_cast<CXTPDockingPaneMiniWnd*>(CWnd::FromHandlePermanent(hwnd)))
                return pMiniWnd->GetManager();
        }
        return nullptr;
    }
    return nullptr;
}

void CXTPDockingPaneKeyboardHook::DiscardOpeningKey(UINT nVirtKey, LPARAM lParam)
{
    // Some systems (Wine) still hold the key being hooked at the head of the
    // queue, and the switcher's loop would read it as a second press. A
    // later press never matches: a key's next message is its release, and
    // an auto-repeat has the previous-state bit set.
    MSG msg;
    if (!::PeekMessageW(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE | PM_NOYIELD))
        return;
    if ((msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) || msg.wParam != nVirtKey || msg.lParam != lParam)
        return;
    // Removing the message calls the hook again with HC_ACTION; without the flag ProcessKey would
    // take it for a new press and open another switcher.
    m_bDiscarding = TRUE;
    ::PeekMessageW(&msg, nullptr, msg.message, msg.message, PM_REMOVE | PM_NOYIELD);
    m_bDiscarding = FALSE;
}

BOOL CXTPDockingPaneKeyboardHook::RunWindowSelect(CXTPDockingPaneManager* pManager, int nMode, UINT nVirtKey,
                                                  LPARAM lParam)
{
    CRuntimeClass* pClass = pManager->GetWindowSelectClass();
    if (pClass == nullptr)
        pClass = RUNTIME_CLASS(CXTPDockingPaneWindowSelect);
    CObject* pObject = pClass->CreateObject();
    auto* pSelect = dynamic_cast<CXTPDockingPaneWindowSelect*>(pObject);
    // An object that is not a switcher is deleted, and FALSE lets the key go on to the focus
    // window.
    if (pSelect == nullptr) {
        delete pObject;
        return FALSE;
    }
    pSelect->SetManager(pManager);
    pSelect->SetMode(nMode);
    DiscardOpeningKey(nVirtKey, lParam);
    // Set after the discard and before the modal loop, whose switcher keys ProcessKey then
    // forwards instead of opening a second switcher.
    m_pWindowSelect = pSelect;
    const BOOL bResult = pSelect->DoModal();
    delete pSelect;
    m_pWindowSelect = nullptr;
    return bResult;
}

BOOL CXTPDockingPaneKeyboardHook::ProcessKey(UINT nVirtKey, LPARAM lParam)
{
    if (m_bDiscarding)
        return FALSE;
    // Bit 29 of a keyboard hook's lParam is set while Alt is held.
    const BOOL bAlt = (lParam & (1 << 29)) != 0;
    const BOOL bCtrl = IsKeyDown(VK_CONTROL);
    const BOOL bShift = IsKeyDown(VK_SHIFT);

    if ((nVirtKey == VK_TAB && bCtrl && !bAlt) || (nVirtKey == VK_F7 && bAlt && !bCtrl)) {
        // While a switcher runs, both only move its selection.
        if (m_pWindowSelect != nullptr) {
            m_pWindowSelect->OnKeyDown(VK_TAB);
            return TRUE;
        }
        const int nOption = nVirtKey == VK_TAB ? kOptionSwitcher : kOptionPaneSwitcher;
        CXTPDockingPaneManager* pManager = FindManager();
        if (pManager == nullptr || (pManager->GetKeyboardOptions() & nOption) == 0)
            return FALSE;
        return RunWindowSelect(pManager, nVirtKey == VK_TAB ? 0 : 1, nVirtKey, lParam);
    }
    if (!bAlt)
        return FALSE;
    if (nVirtKey == VK_F6 && !bCtrl) {
        CXTPDockingPaneManager* pManager = FindManager();
        if (pManager == nullptr || (pManager->GetKeyboardOptions() & kOptionStepPanes) == 0)
            return FALSE;
        // Posted, so the hook returns before the command is handled.
        pManager->PostMessage(WM_SYSCOMMAND, bShift ? SC_PREVWINDOW : SC_NEXTWINDOW, 0);
        return TRUE;
    }
    if ((nVirtKey == VK_OEM_MINUS || nVirtKey == VK_SUBTRACT) && !bCtrl && !bShift) {
        CXTPDockingPaneManager* pManager = FindManager();
        if (pManager == nullptr || (pManager->GetKeyboardOptions() & kOptionPaneMenu) == 0)
            return FALSE;
        CXTPDockingPane* pPane = pManager->GetActivePane();
        if (pPane == nullptr)
            return FALSE;
        // A closed or hidden active pane gets no menu, yet the key is still eaten.
        if (!pPane->IsClosed() && !pPane->IsHidden())
            pManager->PostMessage(WM_SYSCOMMAND, SC_KEYMENU, '-');
        return TRUE;
    }
    return FALSE;
}

LRESULT CALLBACK CXTPDockingPaneKeyboardHook::KeyboardProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CXTPDockingPaneKeyboardHook* pHook = GetThreadHook();
    // Bit 31 marks a release. HC_NOREMOVE calls, made for messages that are only peeked at, also
    // go straight to the next hook.
    const BOOL bRelease = (static_cast<DWORD>(lParam) & 0x80000000) != 0;
    if (nCode == HC_ACTION && !bRelease && pHook->ProcessKey(static_cast<UINT>(wParam), lParam))
        return 1;
    return ::CallNextHookEx(pHook->m_hHook, nCode, wParam, lParam);
}

/*
 * Routes the key presses of one thread to a list of client objects through two thread-wide Windows
 * hooks. HookKeyboard installs the hooks and lists the client, and UnhookKeyboard removes the
 * hooks once the list is empty. KeyboardProc filters each key event and hands it to
 * ProcessKeyboardHooks, whose answer decides whether the target window still gets the key. The
 * callbacks receive no context pointer, so they find the hook handles and the list through
 * DAVGetKeyboardManager.
 */
#include "toolkit/commandbars/CXTPKeyboardManager.h"

#include <vector>

#include "platform/classlib/AfxResources.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/foundation/CXTPHookManagerHookAble.h"

namespace {

HINSTANCE HookInstance()
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    return hInstance != nullptr ? hInstance : ::GetModuleHandleW(nullptr);
}

} // namespace

CXTPKeyboardManager::~CXTPKeyboardManager()
{
    SetupKeyboardHook(FALSE);
    SetupCallWndProcHook(FALSE);
}

// A client is listed once however often it hooks itself, so a single UnhookKeyboard takes it out.
// With null the hooks are installed but the list is unchanged.
void CXTPKeyboardManager::HookKeyboard(CXTPHookManagerHookAble* pHook)
{
    SetupKeyboardHook(TRUE);
    SetupCallWndProcHook(TRUE);
    if (pHook != nullptr && m_lstHookAble.Find(pHook) == nullptr)
        m_lstHookAble.AddTail(pHook);
}

void CXTPKeyboardManager::UnhookKeyboard(CXTPHookManagerHookAble* pHook)
{
    if (POSITION pos = m_lstHookAble.Find(pHook))
        m_lstHookAble.RemoveAt(pos);
    if (m_lstHookAble.IsEmpty()) {
        SetupKeyboardHook(FALSE);
        SetupCallWndProcHook(FALSE);
    }
}

// Can be called repeatedly: the handle tells whether the hook is in place. If Windows refuses the
// hook the handle stays null, and the next call with TRUE tries again.
void CXTPKeyboardManager::SetupKeyboardHook(BOOL bSetup)
{
    if (bSetup && m_hHookKeyboard == nullptr) {
        m_hHookKeyboard = ::SetWindowsHookExW(WH_KEYBOARD, KeyboardProc, HookInstance(), ::GetCurrentThreadId());
    } else if (!bSetup && m_hHookKeyboard != nullptr) {
        ::UnhookWindowsHookEx(m_hHookKeyboard);
        m_hHookKeyboard = nullptr;
    }
}

void CXTPKeyboardManager::SetupCallWndProcHook(BOOL bSetup)
{
    if (bSetup && m_hHookCallWndProc == nullptr) {
        m_hHookCallWndProc = ::SetWindowsHookExW(WH_CALLWNDPROC, CallWndProc, HookInstance(), ::GetCurrentThreadId());
    } else if (!bSetup && m_hHookCallWndProc != nullptr) {
        ::UnhookWindowsHookEx(m_hHookCallWndProc);
        m_hHookCallWndProc = nullptr;
    }
}

BOOL CXTPKeyboardManager::ProcessKeyboardHooks(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // A client may unhook (or delete) itself or others while it answers:
    // ask from a copy and skip those no longer hooked.
    std::vector<CXTPHookManagerHookAble*> clients;
    for (POSITION pos = m_lstHookAble.GetTailPosition(); pos != nullptr;)
        clients.push_back(m_lstHookAble.GetPrev(pos));
    for (CXTPHookManagerHookAble* pClient : clients) {
        if (m_lstHookAble.Find(pClient) == nullptr)
            continue;
        // Each client gets fresh copies, so a change it makes to its parameters does not reach the
        // next one.
        WPARAM w = wParam;
        LPARAM l = lParam;
        LRESULT lResult = 0;
        const int nAnswer = pClient->OnHookMessage(nullptr, nMessage, w, l, lResult);
        if (nAnswer != CXTPHookManagerHookAble::xtpNotHandled)
            return nAnswer != CXTPHookManagerHookAble::xtpStopRouting;
    }
    return TRUE;
}

LRESULT CALLBACK CXTPKeyboardManager::KeyboardProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CXTPKeyboardManager* pManager = DAVGetKeyboardManager();
    // Taken before the clients run, since an UnhookKeyboard in one of them may null the member.
    const HHOOK hHook = pManager->m_hHookKeyboard;
    // Bit 31 of lParam marks a key release. Codes other than HC_ACTION include HC_NOREMOVE, sent
    // for a message that is only peeked at and would otherwise be handled twice.
    if (nCode != HC_ACTION || pManager->m_lstHookAble.IsEmpty() || (lParam & 0x80000000) != 0)
        return ::CallNextHookEx(hHook, nCode, wParam, lParam);
    // Bit 29 says that Alt is down and bit 30 that the key was down before. While the mouse
    // manager is locked, Alt goes to the clients like other keys.
    if ((lParam & 0x20000000) != 0 && wParam == VK_MENU && DAVGetMouseManager()->GetLockCount() <= 0) {
        // Alt pressed alone closes the menus; its auto-repeat does not.
        if ((lParam & 0x40000000) != 0)
            return ::CallNextHookEx(hHook, nCode, wParam, lParam);
        DAVGetMouseManager()->SendTrackLost();
        return 1;
    }
    // A counter rather than a flag: if a client runs a message loop and a nested key ends, the
    // outer key still counts as being handled.
    ++pManager->m_nHookDepth;
    const BOOL bSwallowed = pManager->ProcessKeyboardHooks(WM_KEYDOWN, wParam, lParam);
    --pManager->m_nHookDepth;
    if (bSwallowed)
        return 1;
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

LRESULT CALLBACK CXTPKeyboardManager::CallWndProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CXTPKeyboardManager* pManager = DAVGetKeyboardManager();
    const HHOOK hHook = pManager->m_hHookCallWndProc;
    if (nCode == HC_ACTION) {
        const CWPSTRUCT* pMessage = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (pMessage->message == WM_ACTIVATEAPP && !pMessage->wParam)
            DAVGetMouseManager()->SendTrackLost();
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

CXTPKeyboardManager* DAVGetKeyboardManager()
{
    static thread_local CXTPKeyboardManager manager;
    return &manager;
}

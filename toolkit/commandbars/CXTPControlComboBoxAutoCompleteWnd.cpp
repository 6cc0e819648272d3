/*
 * Ties the shell's auto-complete to an edit window and follows its suggestion window, which the
 * shell creates on its own. SetupHooks(TRUE) installs a thread hook; CallWndProcHook then records
 * the window on show and forgets it on hide through SetDropDownWindow, which keeps the mouse
 * manager's list in step. The other methods act only while a window is recorded.
 */
#include "toolkit/commandbars/CXTPControlComboBoxAutoCompleteWnd.h"

#include "platform/classlib/AfxResources.h"
#include "toolkit/commandbars/CXTPKeyboardManager.h"
#include "toolkit/commandbars/CXTPMouseManager.h"

// The hook belongs to one thread, so its state is kept per thread. The callback gets no object
// pointer and finds its object through m_pHookOwner.
thread_local HHOOK CXTPControlComboBoxAutoCompleteWnd::m_hHook = nullptr;
thread_local CXTPControlComboBoxAutoCompleteWnd* CXTPControlComboBoxAutoCompleteWnd::m_pHookOwner = nullptr;

CXTPControlComboBoxAutoCompleteWnd::~CXTPControlComboBoxAutoCompleteWnd()
{
    // Must run before the object goes away, or the callback would use a dead owner.
    SetupHooks(FALSE);
    SetDropDownWindow(nullptr);
}

HRESULT CXTPControlComboBoxAutoCompleteWnd::Attach(HWND hWndEdit, DWORD dwFlags)
{
    m_hWndEdit = hWndEdit;
    HMODULE hShlwapi = ::LoadLibraryW(L"shlwapi.dll");
    if (hShlwapi == nullptr)
        return E_FAIL;
    using PFNSHAUTOCOMPLETE = HRESULT(WINAPI*)(HWND, DWORD);
    auto pfn =
        reinterpret_cast<PFNSHAUTOCOMPLETE>(reinterpret_cast<void*>(::GetProcAddress(hShlwapi, "SHAutoComplete")));
    const HRESULT hr = pfn != nullptr ? pfn(hWndEdit, dwFlags) : E_FAIL;
    ::FreeLibrary(hShlwapi);
    return hr;
}

void CXTPControlComboBoxAutoCompleteWnd::SetupHooks(BOOL bSetup)
{
    if (bSetup) {
        // A hook already in place stays with its owner, so the previous edit has to release it
        // before another object can take over.
        if (m_hHook != nullptr)
            return;
        HINSTANCE hInstance = AfxGetResourceHandle();
        if (hInstance == nullptr)
            hInstance = ::GetModuleHandleW(nullptr);
        m_hHook = ::SetWindowsHookExW(WH_CALLWNDPROC, &CallWndProcHook, hInstance, ::GetCurrentThreadId());
        if (m_hHook == nullptr)
            return;
        DAVGetKeyboardManager()->HookKeyboard(this);
        m_pHookOwner = this;
        return;
    }
    // Only the owner removes the hook; a late call from another object just clears its own
    // drop-down.
    if (m_pHookOwner == this && m_hHook != nullptr) {
        ::UnhookWindowsHookEx(m_hHook);
        DAVGetKeyboardManager()->UnhookKeyboard(this);
        m_hHook = nullptr;
        m_pHookOwner = nullptr;
    }
    SetDropDownWindow(nullptr);
}

void CXTPControlComboBoxAutoCompleteWnd::SetDropDownWindow(HWND hWnd)
{
    if (hWnd == m_hWndDropDown)
        return;
    if (m_hWndDropDown != nullptr)
        DAVGetMouseManager()->RemoveTrustedWindow(m_hWndDropDown);
    m_hWndDropDown = hWnd;
    if (hWnd != nullptr)
        DAVGetMouseManager()->AddTrustedWindow(hWnd);
}

LRESULT CALLBACK CXTPControlComboBoxAutoCompleteWnd::CallWndProcHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    CXTPControlComboBoxAutoCompleteWnd* pOwner = m_pHookOwner;
    const CWPSTRUCT* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode == HC_ACTION && pOwner != nullptr && pMsg != nullptr && pMsg->message == WM_WINDOWPOSCHANGING) {
        const WINDOWPOS* pPos = reinterpret_cast<const WINDOWPOS*>(pMsg->lParam);
        // With a window recorded, only its hiding matters; without one, only the showing of a
        // window of the shell's class.
        if (pOwner->m_hWndDropDown != nullptr) {
            if (pMsg->hwnd == pOwner->m_hWndDropDown && pPos != nullptr && (pPos->flags & SWP_HIDEWINDOW))
                pOwner->SetDropDownWindow(nullptr);
        } else if (pPos != nullptr && (pPos->flags & SWP_SHOWWINDOW)) {
            WCHAR szClass[256] = {};
            ::GetClassNameW(pMsg->hwnd, szClass, 255);
            if (::lstrcmpW(szClass, L"Auto-Suggest Dropdown") == 0) {
                pOwner->SetDropDownWindow(pMsg->hwnd);
                // Posted, not sent, because this runs inside another window's message; the edit
                // reacts once that is finished.
                if (pOwner->m_hWndEdit != nullptr)
                    ::PostMessageW(pOwner->m_hWndEdit, kAutoSuggestShown, 0, 0);
            }
        }
    }
    // The first argument of CallNextHookEx is ignored, so null is enough.
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

int CXTPControlComboBoxAutoCompleteWnd::OnHookMessage(HWND /*hWnd*/, UINT nMessage, WPARAM& /*wParam*/,
                                                      LPARAM& /*lParam*/, LRESULT& /*lResult*/)
{
    return nMessage == WM_MOUSEWHEEL && m_hWndDropDown != nullptr ? xtpStopRouting : xtpNotHandled;
}

BOOL CXTPControlComboBoxAutoCompleteWnd::ForwardKey(UINT nChar, LPARAM lParam)
{
    if (m_hWndDropDown == nullptr || ::GetKeyState(VK_MENU) < 0)
        return FALSE;
    if (nChar != VK_PRIOR && nChar != VK_NEXT && nChar != VK_UP && nChar != VK_DOWN)
        return FALSE;
    // The keys go to the last sibling among the grandchildren of the drop-down. If that level does
    // not exist, nothing is forwarded.
    HWND hFirst = ::GetWindow(m_hWndDropDown, GW_CHILD);
    HWND hChild = hFirst != nullptr ? ::GetWindow(hFirst, GW_CHILD) : nullptr;
    HWND hTarget = hChild != nullptr ? ::GetWindow(hChild, GW_HWNDLAST) : nullptr;
    if (hTarget == nullptr)
        return FALSE;
    MSG msg = {hTarget, WM_KEYDOWN, nChar, lParam, static_cast<DWORD>(::GetMessageTime()), {}};
    return ::IsDialogMessageW(m_hWndDropDown, &msg);
}

void CXTPControlComboBoxAutoCompleteWnd::HideDropDown()
{
    // Does not clear m_hWndDropDown itself: hiding sends WM_WINDOWPOSCHANGING, and the installed
    // hook clears it then.
    if (m_hWndDropDown != nullptr)
        ::ShowWindow(m_hWndDropDown, SW_HIDE);
}

/*
 * Binds C++ window objects to window handles and turns the messages of those windows into method
 * calls. A per-thread handle map ties handle and object together; the creation hook or
 * SubclassWindow enters the object there and installs AfxWndProc. From AfxWndProc a message passes
 * through CallWndProc, WindowProc and OnWndMsg to a message-map entry, which DispatchWndMsg calls
 * with unpacked parameters; what stays unhandled goes to DefWindowProc. The message in progress is
 * kept in thread state, so that Default and the reflection to child controls can use it again.
 * WM_NCDESTROY ends the bond between object and window.
 */
#include "platform/classlib/CWnd.h"
#include <set>
#include <string>
#include <new>
#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/AfxSizeParentParams.h"
#include "platform/classlib/CWinApp.h"
#include "platform/classlib/CWinThread.h"
#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CDataExchange.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CException.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CHandleMap.h"
#include "platform/classlib/CMenu.h"
#include "platform/classlib/CRgn.h"
#include "platform/classlib/CScrollBar.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// HWND_TOP is null and the others are pseudo-handles for the insert-after argument of
// SetWindowPos; none of them names a real window.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

namespace {

// Kept per thread because the hook and the window procedures run on the thread that creates and
// owns the window. pWndInit is set just for the short time between AfxHookWindowCreate and the
// creation that the hook sees.
struct WndThreadState
{
    CWnd* pWndInit = nullptr; // window being created
    HHOOK hHookCbt = nullptr;
    MSG lastSentMsg = {}; // message being handled, for Default()
};

WndThreadState& ThreadState()
{
    thread_local WndThreadState state;
    return state;
}

// Factory handed to the handle map for windows without an object. The wrapper holds the handle but
// does not subclass the window, so messages do not pass through it.
CObject* NewTempWnd(HANDLE h)
{
    return new CWnd(static_cast<HWND>(h));
}

// Clears the handle so that the wrapper's destructor, which tests m_hWnd first, does not touch a
// window it merely referred to.
void DetachTempWnd(CObject* p)
{
    static_cast<CWnd*>(p)->m_hWnd = nullptr;
}

// Never destroyed: windows may still look themselves up during exit.
CHandleMap& WndMap()
{
    // The map belongs to one thread: an object attached on one thread is not found by a lookup on
    // another.
    thread_local CHandleMap* pMap = new CHandleMap(NewTempWnd, DetachTempWnd);
    return *pMap;
}

// Windows calls this before the new window gets its first message. Attaching here lets the object
// handle even WM_NCCREATE and WM_CREATE, which are sent before CreateWindowExW returns the handle.
LRESULT CALLBACK CbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    WndThreadState& state = ThreadState();
    if (code == HCBT_CREATEWND && state.pWndInit != nullptr) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        CWnd* pWnd = state.pWndInit;
        // Cleared at once, so that windows created while this one is still being made, such as
        // children added in WM_CREATE, are not attached to the same object.
        state.pWndInit = nullptr;
        pWnd->Attach(hWnd);
        pWnd->PreSubclassWindow();
        WNDPROC oldProc =
            reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
        // The former procedure becomes the default for unhandled messages, which keeps a system
        // control working. Storing AfxWndProc itself would make DefWindowProc call back into it
        // without end.
        if (oldProc != AfxWndProc)
            pWnd->m_pfnSuper = oldProc;
    }
    return ::CallNextHookEx(state.hHookCbt, code, wParam, lParam);
}

// Passes one message to the object and records it for Default() and reflection. The previous
// record is saved on the stack and put back at the end: if a WM_COMMAND handler causes a WM_SIZE,
// WM_COMMAND is the current message again once WM_SIZE is done.
LRESULT CallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    WndThreadState& state = ThreadState();
    MSG saved = state.lastSentMsg;
    state.lastSentMsg.hwnd = hWnd;
    state.lastSentMsg.message = nMsg;
    state.lastSentMsg.wParam = wParam;
    state.lastSentMsg.lParam = lParam;

    LRESULT lResult = 0;
    // An exception must not unwind through the system's frames: memory
    // exhaustion is reported, anything else is dropped.
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        // The thread object decides what the user sees and what the failed
        // procedure returns.
        if (CWinThread* pThread = AfxGetThread()) {
            // Nested calls have put their saved messages back by now, so lastSentMsg is again the
            // message whose handler failed.
            lResult = pThread->ProcessWndProcException(e, &state.lastSentMsg);
        } else {
            if (e->IsKindOf(RUNTIME_CLASS(CMemoryException)))
                e->ReportError();
            // Returning -1 from WM_CREATE makes CreateWindowExW fail; for other messages 0 stands
            // for the result the handler could not give.
            lResult = nMsg == WM_CREATE ? -1 : 0;
        }
        e->Delete();
    } catch (const std::bad_alloc&) {
        CMemoryException report(FALSE);
        report.ReportError();
        lResult = nMsg == WM_CREATE ? -1 : 0;
    } catch (...) {
        lResult = nMsg == WM_CREATE ? -1 : 0;
    }

    // A handler of WM_NCDESTROY that did not call the base leaves the window
    // mapped: finish the detach here.
    if (nMsg == WM_NCDESTROY) {
        // Looked up by handle and not through pWnd, because the object may already have been
        // deleted in PostNcDestroy.
        CWnd* pStill = CWnd::FromHandlePermanent(hWnd);
        if (pStill != nullptr) {
            pStill->Detach();
            pStill->PostNcDestroy();
        }
    }
    state.lastSentMsg = saved;
    return lResult;
}

} // namespace

// The procedure installed in windows that have an object. A window without an object on this
// thread, or whose object holds a different handle, gets the system's default handling; this
// covers messages that arrive after Detach while this procedure is still installed.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr || pWnd->m_hWnd != hWnd)
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    return CallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

// Call this directly before creating the window and follow the creation with
// AfxUnhookWindowCreate. The hook covers the calling thread alone; when it is already in place it
// is reused and just the object to attach changes.
void AfxHookWindowCreate(CWnd* pWnd)
{
    WndThreadState& state = ThreadState();
    if (state.hHookCbt == nullptr)
        state.hHookCbt = ::SetWindowsHookExW(WH_CBT, CbtFilterHook, nullptr, ::GetCurrentThreadId());
    state.pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate()
{
    WndThreadState& state = ThreadState();
    if (state.hHookCbt != nullptr) {
        ::UnhookWindowsHookEx(state.hHookCbt);
        state.hHookCbt = nullptr;
    }
    // An object still waiting here means that the hook saw no window, for example because the
    // class name was unknown. It is cleared so that a later, unrelated window cannot be attached
    // to it.
    if (state.pWndInit != nullptr) {
        state.pWndInit = nullptr;
        return FALSE; // the window was never created
    }
    return TRUE;
}

// Lets a modal loop share the message filtering of the main loop, overrides of the thread object
// included. Without a thread object the message is offered from its target window up to the
// top-level window.
BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->PreTranslateMessage(pMsg);
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

// Builds the class name from the module handle and the attributes, so equal requests yield the
// same name and share one registered class. Style 8 with no cursor, brush or icon gives a name
// ending in ":8"; if one of the three is given, all three handles are appended.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // The elements of a std::set do not move when others are inserted, so the returned pointer
    // stays valid while the set lives. A repeated name yields the string already stored.
    static std::set<std::wstring> names;
    HINSTANCE hInst = ::GetModuleHandleW(nullptr);
    wchar_t name[96];
    if (hCursor == nullptr && hbrBackground == nullptr && hIcon == nullptr)
        swprintf(name, 96, L"Afx:%p:%x", static_cast<void*>(hInst), nClassStyle);
    else
        swprintf(name, 96, L"Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInst), nClassStyle, static_cast<void*>(hCursor),
                 static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    LPCWSTR stored = names.insert(name).first->c_str();

    WNDCLASSW wc = {};
    if (!::GetClassInfoW(hInst, stored, &wc)) {
        wc.style = nClassStyle;
        // The class itself knows nothing of CWnd: the creation hook puts AfxWndProc in its place
        // and keeps this procedure in m_pfnSuper.
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = hInst;
        wc.hIcon = hIcon;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = stored;
        ::RegisterClassW(&wc);
    }
    return stored;
}

// Handle map.

CWnd::~CWnd()
{
    // Just the object that the map holds for the handle destroys the window; a temporary wrapper
    // leaves it alone. The derived parts are already gone at this point, so messages sent by the
    // destruction reach CWnd's own handlers and no overrides. A class that needs its handlers must
    // destroy the window earlier.
    if (m_hWnd != nullptr && WndMap().LookupPermanent(m_hWnd) == this)
        DestroyWindow();
}

// Gives the attached object or else a temporary wrapper. DeleteTempMap frees the wrappers, so a
// caller must not store the result beyond the message it is handling.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    return static_cast<CWnd*>(WndMap().FromHandle(hWnd));
}

// Makes no wrapper: null means that no object is attached to the handle on this thread. Message
// dispatch and the ownership tests in this code depend on that difference from FromHandle.
CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd != nullptr ? static_cast<CWnd*>(WndMap().LookupPermanent(hWnd)) : nullptr;
}

void CWnd::DeleteTempMap()
{
    WndMap().DeleteTemp();
}

// Records the bond but does not install AfxWndProc, so messages still go to the window's former
// procedure. SubclassWindow and the creation hook do both.
BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == nullptr)
        return FALSE;
    m_hWnd = hWndNew;
    WndMap().SetPermanent(hWndNew, this);
    return TRUE;
}

// Gives up the handle without destroying the window. The map entry is removed just when it is this
// object's own, so a wrapper for the same handle cannot cut off the real object.
HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr && WndMap().LookupPermanent(hWnd) == this)
        WndMap().RemoveHandle(hWnd);
    m_hWnd = nullptr;
    return hWnd;
}

// Takes over a window that already exists. It refuses a null handle, an object that still has a
// window and a handle that already has an object, because a second bond would replace the first
// without ending it.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (hWnd == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWnd) != nullptr)
        return FALSE;
    if (!Attach(hWnd))
        return FALSE;
    // Runs with m_hWnd valid but before the procedure is exchanged, in the same order as in the
    // creation hook, so an override sees the same state on both paths.
    PreSubclassWindow();
    WNDPROC oldProc =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    if (oldProc != AfxWndProc)
        m_pfnSuper = oldProc;
    return TRUE;
}

// FALSE when the parent has no control with this id or when the control already has an object.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

// Puts the former procedure back while m_hWnd is still known, then detaches. The window lives on
// and belongs to the caller through the returned handle; null means there was no window.
HWND CWnd::UnsubclassWindow()
{
    if (m_hWnd == nullptr)
        return nullptr;
    if (m_pfnSuper != nullptr) {
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        m_pfnSuper = nullptr;
    }
    return Detach();
}

// Creation.

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    // WS_CHILD is added whatever the caller passes. The rectangle is turned into position and
    // size: (10, 20, 110, 50) gives x 10, y 20, width 100 and height 30. The control id travels in
    // the menu parameter, where Windows expects it for child windows.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // No style is added here. For a window without WS_CHILD, Windows reads the menu parameter as a
    // menu handle, so nID should then be 0.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // An object stands for one window at a time; creating a second would lose the handle of the
    // first.
    if (m_hWnd != nullptr)
        return FALSE;
    CREATESTRUCTW cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = ::GetModuleHandleW(nullptr);
    cs.lpCreateParams = lpParam;

    // No window means that no WM_NCDESTROY will come, so the final call is made here. An override
    // of PostNcDestroy may delete the object, which therefore may no longer exist when the caller
    // gets FALSE.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }

    // The hook attaches this object inside CreateWindowExW. The two calls must enclose the
    // creation closely, since the hook takes the next window created on the thread.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                  cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    AfxUnhookWindowCreate();
    // The local handle is tested and no member: when WM_CREATE fails, WM_NCDESTROY has already
    // detached the object and may have led to its deletion.
    return hWnd != nullptr;
}

// An override may change the fields of cs before the window is made, or return FALSE to prevent
// it. A null class name gets a shared class with double clicks and the arrow cursor but no
// background brush, so such a window has to paint its own background.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

// Called when the handle is attached but AfxWndProc is not yet installed; an override can inspect
// the window here before it gets messages.
void CWnd::PreSubclassWindow() {}

// The last call on the object after its window is gone or was refused by PreCreateWindow. An
// override may delete the object, so the callers here touch none of its members afterwards.
void CWnd::PostNcDestroy() {}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    HWND hWnd = m_hWnd;
    // Asked before the call because PostNcDestroy may delete the object during it. Afterwards
    // members are touched just for a wrapper or when the map still holds this object, which proves
    // that it is alive.
    BOOL bPermanent = WndMap().LookupPermanent(hWnd) == this;
    BOOL bResult = ::DestroyWindow(hWnd);
    if (!bPermanent) {
        // The permanent map does not hold a wrapper, so no message clears its handle; it is done
        // by hand.
        m_hWnd = nullptr;
    } else if (WndMap().LookupPermanent(hWnd) == this) {
        // Attached without subclassing: WM_NCDESTROY never reached us.
        Detach();
    }
    // Otherwise the object was detached (and maybe deleted) by WM_NCDESTROY.
    return bResult;
}

// Message handling.

const MSG* CWnd::GetCurrentMessage()
{
    // The pointer leads into the thread state, whose contents follow the message in progress. Copy
    // the fields if they are needed after the handler returns.
    return &ThreadState().lastSentMsg;
}

// Hands on the message as it arrived, with the original wParam and lParam. Changing a handler's
// by-value arguments has no effect here; to pass on other values, call DefWindowProc directly.
LRESULT CWnd::Default()
{
    const MSG& msg = ThreadState().lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// For a subclassed window the former procedure provides the default behaviour, for example the
// editing in an edit control; without one the system's default applies.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// The default runs just when no handler took the message. A handler thus replaces the default
// behaviour unless it calls Default() itself.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::PreTranslateMessage(MSG* /*pMsg*/)
{
    return FALSE;
}

// Offers the message to the attached objects from the target window up through its parents; the
// first TRUE ends the walk. hWndStop is itself still asked. With a null hWndStop the walk ends at
// the first window that is not a child.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop || !(::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD))
            break; // owners of a top-level window are not part of its tree
    }
    return FALSE;
}

// Searches the message maps from the most derived class to the base; the first matching entry
// wins. WM_COMMAND and WM_NOTIFY do not take part in this search but go by id and code through
// OnCommand and OnNotify. FALSE makes WindowProc call the default procedure.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        if (pResult != nullptr)
            *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        if (pNMHDR == nullptr || pNMHDR->hwndFrom == nullptr || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
        if (pResult != nullptr)
            *pResult = lResult;
        return TRUE;
    }

    // The messages from WM_CTLCOLORMSGBOX (0x0132) to WM_CTLCOLORSTATIC (0x0138) share one entry
    // under WM_CTLCOLOR. In each map an entry for the exact message is tried first.
    const bool bCtlColor = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* lpEntry = nullptr;
        // Registered messages get their number at run time, from 0xC000 up. Their entries
        // therefore carry 0xC000 and a pointer to the variable with the number, which is read at
        // the time of the comparison.
        if (message >= 0xC000) {
            for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->nSig != AfxSig_end; ++p) {
                if (p->nMessage == 0xC000 && p->pnRegisteredMessage != nullptr && *p->pnRegisteredMessage == message) {
                    lpEntry = p;
                    break;
                }
            }
        } else {
            lpEntry = FindMessageEntry(pMap->lpEntries, message, 0, 0);
            if (lpEntry == nullptr && bCtlColor)
                lpEntry = FindMessageEntry(pMap->lpEntries, WM_CTLCOLOR, 0, 0);
        }
        // The search ends here even if the dispatch gives FALSE, for instance for a null brush;
        // the message then goes to the default procedure and not to a base class map.
        if (lpEntry != nullptr)
            return DispatchWndMsg(lpEntry, message, wParam, lParam, pResult);
    }

    // Owner-draw messages without a handler still go to the control.
    if (message == WM_DELETEITEM || message == WM_COMPAREITEM) {
        HWND hWndCtl = message == WM_DELETEITEM ? reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->hwndItem
                                                : reinterpret_cast<COMPAREITEMSTRUCT*>(lParam)->hwndItem;
        if (ReflectLastMsg(hWndCtl, &lResult)) {
            if (pResult != nullptr)
                *pResult = lResult;
            return TRUE;
        }
    }
    return FALSE;
}

// The signature of the entry tells the real type of the stored member function. The matching case
// casts the pointer back to that type and unpacks wParam and lParam for it, so the signature in a
// map must agree with the handler's declaration. Handlers without a result leave 0, unless the
// case sets TRUE.
BOOL CWnd::DispatchWndMsg(const AFX_MSGMAP_ENTRY* lpEntry, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const AFX_PMSG pfn = lpEntry->pfn;
    // The halves are signed, because a monitor to the left of or above the primary one gives
    // negative coordinates: 0xFFF6 means -10 and not 65526.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    LRESULT lResult = 0;

    switch (lpEntry->nSig) {
    case AfxSig_v_v:
        (this->*AfxFromPmsg<void (CWnd::*)()>(pfn))();
        break;
    case AfxSig_b_v:
        lResult = (this->*AfxFromPmsg<BOOL (CWnd::*)()>(pfn))();
        break;
    case AfxSig_u_v:
        lResult = (this->*AfxFromPmsg<UINT (CWnd::*)()>(pfn))();
        break;
    case AfxSig_i_CREATE:
        lResult = (this->*AfxFromPmsg<int (CWnd::*)(LPCREATESTRUCT)>(pfn))(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case AfxSig_b_CREATE:
        lResult = (this->*AfxFromPmsg<BOOL (CWnd::*)(LPCREATESTRUCT)>(pfn))(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case AfxSig_b_D:
        lResult = (this->*AfxFromPmsg<BOOL (CWnd::*)(CDC*)>(pfn))(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        break;
    case AfxSig_v_u_i_i:
        (this->*AfxFromPmsg<void (CWnd::*)(UINT, int, int)>(pfn))(
            static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        break;
    case AfxSig_v_i_i:
        (this->*AfxFromPmsg<void (CWnd::*)(int, int)>(pfn))(point.x, point.y);
        break;
    case AfxSig_v_up:
        (this->*AfxFromPmsg<void (CWnd::*)(UINT_PTR)>(pfn))(static_cast<UINT_PTR>(wParam));
        break;
    case AfxSig_v_u_p:
        (this->*AfxFromPmsg<void (CWnd::*)(UINT, CPoint)>(pfn))(static_cast<UINT>(wParam), point);
        break;
    case AfxSig_b_u_s_p:
        lResult = (this->*AfxFromPmsg<BOOL (CWnd::*)(UINT, short, CPoint)>(pfn))(
            LOWORD(wParam), static_cast<short>(HIWORD(wParam)), point);
        break;
    case AfxSig_v_u_s_p:
        (this->*AfxFromPmsg<void (CWnd::*)(UINT, short, CPoint)>(pfn))(LOWORD(wParam),
                                                                       static_cast<short>(HIWORD(wParam)), point);
        break;
    case AfxSig_b_W_u_u:
        // The low word is a hit-test code that can be negative, so it is sign-extended: 0xFFFE
        // becomes 0xFFFFFFFE and still compares equal to HTERROR (-2).
        lResult = (this->*AfxFromPmsg<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(pfn))(
            FromHandle(reinterpret_cast<HWND>(wParam)), static_cast<UINT>(static_cast<short>(LOWORD(lParam))),
            HIWORD(lParam));
        break;
    case AfxSig_i_W_u_u:
        lResult = (this->*AfxFromPmsg<int (CWnd::*)(CWnd*, UINT, UINT)>(pfn))(
            FromHandle(reinterpret_cast<HWND>(wParam)), static_cast<UINT>(static_cast<short>(LOWORD(lParam))),
            HIWORD(lParam));
        break;
    case AfxSig_v_u_u_u:
        // Keys: character, repeat count, flags; WM_HOTKEY: id, modifiers, key.
        (this->*AfxFromPmsg<void (CWnd::*)(UINT, UINT, UINT)>(pfn))(static_cast<UINT>(wParam), LOWORD(lParam),
                                                                    HIWORD(lParam));
        break;
    case AfxSig_v_u_u_W:
        (this->*AfxFromPmsg<void (CWnd::*)(UINT, UINT, CScrollBar*)>(pfn))(
            LOWORD(wParam), static_cast<UINT>(static_cast<short>(HIWORD(wParam))),
            static_cast<CScrollBar*>(FromHandle(reinterpret_cast<HWND>(lParam))));
        break;
    case AfxSig_v_u_u:
        (this->*AfxFromPmsg<void (CWnd::*)(UINT, UINT)>(pfn))(LOWORD(wParam),
                                                              static_cast<UINT>(static_cast<short>(HIWORD(wParam))));
        break;
    case AfxSig_hbr_D_W_u:
        // The subtraction turns the message into its CTLCOLOR_ code: WM_CTLCOLORSTATIC gives
        // 0x0138 - 0x0132 = 6, which is CTLCOLOR_STATIC.
        lResult = reinterpret_cast<LRESULT>((this->*AfxFromPmsg<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(pfn))(
            CDC::FromHandle(reinterpret_cast<HDC>(wParam)), FromHandle(reinterpret_cast<HWND>(lParam)),
            message - WM_CTLCOLORMSGBOX));
        break;
    case AfxSig_hbr_D_u: {
        // The reflected form of the message: lParam points to the structure that
        // ReflectChildNotify filled on its stack, so it is valid during this call alone.
        const AFX_CTLCOLOR* pCtl = reinterpret_cast<const AFX_CTLCOLOR*>(lParam);
        HBRUSH hbr =
            (this->*AfxFromPmsg<HBRUSH (CWnd::*)(CDC*, UINT)>(pfn))(CDC::FromHandle(pCtl->hDC), pCtl->nCtlType);
        if (hbr == nullptr)
            return FALSE; // let the parent colour it
        lResult = reinterpret_cast<LRESULT>(hbr);
        break;
    }
    case AfxSig_v_i_DRAWITEM:
        (this->*AfxFromPmsg<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(pfn))(static_cast<int>(wParam),
                                                                         reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        // TRUE tells Windows that the owner-draw message was processed; the handler itself returns
        // nothing.
        lResult = TRUE;
        break;
    case AfxSig_v_i_MEASUREITEM:
        (this->*AfxFromPmsg<void (CWnd::*)(int, LPMEASUREITEMSTRUCT)>(pfn))(
            static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        lResult = TRUE;
        break;
    case AfxSig_v_DRAWITEM:
        (this->*AfxFromPmsg<void (CWnd::*)(LPDRAWITEMSTRUCT)>(pfn))(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        lResult = TRUE;
        break;
    case AfxSig_v_MEASUREITEM:
        (this->*AfxFromPmsg<void (CWnd::*)(LPMEASUREITEMSTRUCT)>(pfn))(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        lResult = TRUE;
        break;
    // WM_CAPTURECHANGED names the other window in lParam, while for the remaining messages with
    // this signature it is taken from wParam.
    case AfxSig_v_W:
        (this->*AfxFromPmsg<void (CWnd::*)(CWnd*)>(pfn))(
            FromHandle(reinterpret_cast<HWND>(message == WM_CAPTURECHANGED ? lParam : static_cast<LPARAM>(wParam))));
        break;
    case AfxSig_v_b_u:
        (this->*AfxFromPmsg<void (CWnd::*)(BOOL, UINT)>(pfn))(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        break;
    case AfxSig_v_u_W_b:
        (this->*AfxFromPmsg<void (CWnd::*)(UINT, CWnd*, BOOL)>(pfn))(
            LOWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam));
        break;
    case AfxSig_l_p:
        lResult = (this->*AfxFromPmsg<LRESULT (CWnd::*)(CPoint)>(pfn))(point);
        break;
    case AfxSig_v_b_NCCALC:
        (this->*AfxFromPmsg<void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*)>(pfn))(
            static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
        break;
    case AfxSig_v_MINMAX:
        (this->*AfxFromPmsg<void (CWnd::*)(MINMAXINFO*)>(pfn))(reinterpret_cast<MINMAXINFO*>(lParam));
        break;
    case AfxSig_v_POS:
        (this->*AfxFromPmsg<void (CWnd::*)(WINDOWPOS*)>(pfn))(reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case AfxSig_v_W_p:
        (this->*AfxFromPmsg<void (CWnd::*)(CWnd*, CPoint)>(pfn))(FromHandle(reinterpret_cast<HWND>(wParam)), point);
        break;
    case AfxSig_v_u_l:
        (this->*AfxFromPmsg<void (CWnd::*)(UINT, LPARAM)>(pfn))(static_cast<UINT>(wParam), lParam);
        break;
    case AfxSig_v_DROP:
        (this->*AfxFromPmsg<void (CWnd::*)(HDROP)>(pfn))(reinterpret_cast<HDROP>(wParam));
        break;
    case AfxSig_v_u_sz:
        (this->*AfxFromPmsg<void (CWnd::*)(UINT, LPCTSTR)>(pfn))(static_cast<UINT>(wParam),
                                                                 reinterpret_cast<LPCTSTR>(lParam));
        break;
    case AfxSig_v_b:
        (this->*AfxFromPmsg<void (CWnd::*)(BOOL)>(pfn))(static_cast<BOOL>(wParam));
        break;
    case AfxSig_b_b:
        lResult = (this->*AfxFromPmsg<BOOL (CWnd::*)(BOOL)>(pfn))(static_cast<BOOL>(wParam));
        break;
    case AfxSig_v_u_RECT:
        (this->*AfxFromPmsg<void (CWnd::*)(UINT, LPRECT)>(pfn))(static_cast<UINT>(wParam),
                                                                reinterpret_cast<LPRECT>(lParam));
        // The handler may have changed the rectangle through the pointer; TRUE tells Windows that
        // the message was processed.
        lResult = TRUE;
        break;
    case AfxSig_v_i_STYLE:
        (this->*AfxFromPmsg<void (CWnd::*)(int, LPSTYLESTRUCT)>(pfn))(static_cast<int>(wParam),
                                                                      reinterpret_cast<LPSTYLESTRUCT>(lParam));
        break;
    case AfxSig_v_M:
        (this->*AfxFromPmsg<void (CWnd::*)(CMenu*)>(pfn))(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)));
        break;
    case AfxSig_v_M_u_b:
        (this->*AfxFromPmsg<void (CWnd::*)(CMenu*, UINT, BOOL)>(pfn))(
            CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_v_u_u_M:
        (this->*AfxFromPmsg<void (CWnd::*)(UINT, UINT, HMENU)>(pfn))(LOWORD(wParam), HIWORD(wParam),
                                                                     reinterpret_cast<HMENU>(lParam));
        break;
    case AfxSig_v_b_dw:
        (this->*AfxFromPmsg<void (CWnd::*)(BOOL, DWORD)>(pfn))(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam));
        break;
    case AfxSig_l_w_l:
        lResult = (this->*AfxFromPmsg<LRESULT (CWnd::*)(WPARAM, LPARAM)>(pfn))(wParam, lParam);
        break;
    case AfxSig_v_b_W_W:
        // The child being activated gets its own handle in lParam.
        (this->*AfxFromPmsg<void (CWnd::*)(BOOL, CWnd*, CWnd*)>(pfn))(reinterpret_cast<HWND>(lParam) == m_hWnd,
                                                                      FromHandle(reinterpret_cast<HWND>(lParam)),
                                                                      FromHandle(reinterpret_cast<HWND>(wParam)));
        break;
    case AfxSig_l_D_u:
        lResult = (this->*AfxFromPmsg<LRESULT (CWnd::*)(CDC*, UINT)>(pfn))(
            CDC::FromHandle(reinterpret_cast<HDC>(wParam)), static_cast<UINT>(lParam));
        break;
    default:
        // An unknown signature counts as unhandled, so the message still gets its default
        // treatment.
        return FALSE;
    }
    if (pResult != nullptr)
        *pResult = lResult;
    return TRUE;
}

namespace {

// Asks the update handlers whether a menu or accelerator command is enabled.
class CTestCmdUI : public CCmdUI
{
public:
    // Just records the answer, since no menu item or control stands behind this object.
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    // An update handler may also set a check mark, a radio mark or a text. These calls are ignored
    // because just the enabled state is asked for.
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
    // Stays TRUE when no update handler calls Enable, so a command without one is allowed to run.
    BOOL m_bEnabled = TRUE;
};

} // namespace

// Splits WM_COMMAND by its source. With no control handle it came from a menu or an accelerator
// and is checked for being enabled; otherwise the sending control gets the first chance through
// reflection. What remains is routed by id and code through OnCmdMsg.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);

    if (hWndCtrl == nullptr) {
        if (nID == 0)
            return FALSE;
        // A disabled command must not run from an accelerator either.
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
        // A disabled command counts as handled, so neither its handler nor the default procedure
        // sees it.
        if (!state.m_bEnabled)
            return TRUE;
        // The high word is 0 for a menu and 1 for an accelerator; both become CN_COMMAND so that
        // one handler serves both.
        nCode = CN_COMMAND;
    } else {
        // The handle map is per thread, so reflection is tried just for controls that belong to
        // this one.
        if (::GetWindowThreadProcessId(hWndCtrl, nullptr) == ::GetCurrentThreadId()) {
            CWnd* pChild = FromHandlePermanent(hWndCtrl);
            LRESULT lResult = 0;
            if (pChild != nullptr && pChild->OnChildNotify(WM_COMMAND, wParam, lParam, &lResult))
                return TRUE;
        }
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM /*wParam*/, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    HWND hWndCtrl = pNMHDR->hwndFrom;
    UINT nID = static_cast<UINT>(pNMHDR->idFrom);
    int nCode = static_cast<int>(pNMHDR->code);

    CWnd* pChild = FromHandlePermanent(hWndCtrl);
    // The test against this keeps a window that notifies itself from having its own notification
    // reflected back to it.
    if (pChild != nullptr && pChild != this && pChild->OnChildNotify(WM_NOTIFY, nID, lParam, pResult))
        return TRUE;

    AFX_NOTIFY notify = {pResult, pNMHDR};
    // WM_NOTIFY in the high word keeps these codes apart from those of WM_COMMAND, whose high word
    // is 0. NM_CLICK (-2) becomes 0x004EFFFE. A handler writes its result through the pointer in
    // notify.
    return OnCmdMsg(nID, static_cast<int>(MAKELONG(nCode, WM_NOTIFY)), &notify, nullptr);
}

// Called on the child's object with a message that its parent received. TRUE means that the child
// dealt with it and the parent should not handle it further.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Looks up a parent's message in the child's own maps, under the number raised by WM_REFLECT_BASE
// so that it cannot be taken for a message sent to the child itself. The qualified calls bypass
// overrides, which could otherwise route the reflected message on to other targets.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND: {
        int nCode = HIWORD(wParam);
        // The lookup uses id 0: the child is handling its own notification, so its control id
        // plays no part.
        if (CCmdTarget::OnCmdMsg(0, static_cast<int>(MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND)), nullptr,
                                 nullptr)) {
            if (pResult != nullptr)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        int nCode = static_cast<int>(pNMHDR->code);
        LRESULT lDummy = 0;
        // The local variable gives the handler a place for its result even when the caller does
        // not want one.
        AFX_NOTIFY notify = {pResult != nullptr ? pResult : &lDummy, pNMHDR};
        return CCmdTarget::OnCmdMsg(0, static_cast<int>(MAKELONG(nCode, WM_REFLECT_BASE + WM_NOTIFY)), &notify,
                                    nullptr);
    }
    default:
        break;
    }
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        // The reflected handler gets one lParam, so control, DC and type are packed together.
        // DispatchWndMsg unpacks them under AfxSig_hbr_D_u.
        AFX_CTLCOLOR ctl = {reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
        return CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&ctl), pResult);
    }
    return FALSE;
}

// FALSE when the child has no attached object or did not handle the message; the parent's handlers
// then go on to Default().
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    return pWnd != nullptr && pWnd->SendChildNotifyLastMsg(pResult);
}

// Takes the message from the thread state, so it must be called while the parent is still handling
// that message. After the handler has returned, another one would be found there.
BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    const MSG& msg = ThreadState().lastSentMsg;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

// Modal loop.

int CWnd::RunModalLoop(DWORD dwFlags)
{
    // Runs a nested message loop until EndModalLoop is called, WM_QUIT arrives or the window is
    // gone. It has the same two phases as CWinThread::Run, but in the idle phase it sends
    // WM_ENTERIDLE to the parent and WM_KICKIDLE to this window and does not call OnIdle.
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    // A hidden window is shown when the queue first runs empty, so the user does not watch the
    // messages of its set-up being worked off.
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    MSG msg;

    for (;;) {
        if (!ContinueModal())
            break;
        while (bIdle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (bShowIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // The count is 0 just on the first round of an idle phase, so the parent hears of it
            // once per phase.
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != nullptr && lIdleCount == 0)
                ::SendMessageW(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
            // A nonzero answer to WM_KICKIDLE asks for another call with the next count; 0 ends
            // the phase, and so does MLF_NOKICKIDLE without sending anything.
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
            // The idle handlers may have ended the loop; without this test GetMessage below could
            // wait for a message although the work is done.
            if (!ContinueModal())
                goto ExitModal;
        }

        do {
            if (!::GetMessageW(&msg, nullptr, 0, 0)) {
                ::PostQuitMessage(static_cast<int>(msg.wParam)); // leave WM_QUIT for the outer loop
                m_nFlags &= ~WF_CONTINUEMODAL;
                goto ExitModal;
            }
            if (!AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            // Tested after each message, so that none is taken from the queue once the loop has
            // been ended. m_hWnd is null if the message destroyed the window; the object itself
            // must survive that, because its members are still read here.
            if (!ContinueModal() || m_hWnd == nullptr)
                goto ExitModal;
            if (msg.message != WM_TIMER && msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE &&
                msg.message != WM_PAINT && msg.message != 0x0118 /* caret blink */) {
                // These messages can arrive steadily without changing anything that idle handlers
                // look at; other messages start a new idle phase at count 0.
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }

ExitModal:
    // Both flags are cleared on every way out, so the next loop starts afresh. m_nModalResult is
    // what EndModalLoop stored last.
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

// Does not leave the loop itself: it stores the result and clears the flag, which RunModalLoop
// tests after the current message. A second call changes the result but posts no further message.
void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0); // wake the loop
    }
}

// Data exchange.

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    // The same DoDataExchange serves both directions, told apart by the flag in dx: TRUE reads the
    // controls into the members, FALSE fills the controls. A failed validation leaves it by an
    // exception, so values exchanged before that point are not rolled back.
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (CException* e) {
        // A failed validation has already told the user; anything else is
        // reported here.
        if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
            e->ReportError(MB_ICONEXCLAMATION);
        e->Delete();
    }
    return FALSE;
}

void CWnd::DoDataExchange(CDataExchange* /*pDX*/) {}

// Goes through the direct children and asks the update handlers of pTarget about each one's id.
// One CCmdUI object serves for all, so id and control are set anew before each DoUpdate.
void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        state.m_nID = static_cast<UINT>(::GetDlgCtrlID(hWndChild));
        state.m_pOther = FromHandle(hWndChild);
        // Plain buttons without a handler are the dialog's own business.
        BOOL bDisable = bDisableIfNoHndler;
        if (bDisable) {
            UINT code = static_cast<UINT>(::SendMessageW(hWndChild, WM_GETDLGCODE, 0, 0));
            // The low four style bits hold the button type. Types 0 and 1, the push buttons, keep
            // bDisable; from BS_CHECKBOX (2) up, as for check boxes and radio buttons, a missing
            // handler does not disable the control.
            if ((code & DLGC_BUTTON) && (::GetWindowLongPtrW(hWndChild, GWL_STYLE) & 0x0F) >= BS_CHECKBOX)
                bDisable = FALSE;
        }
        state.DoUpdate(pTarget, bDisable);
    }
}

// Relatives.

CFrameWnd* CWnd::GetParentFrame() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    // The search starts at the parent, so a frame window asked for its parent frame does not
    // return itself.
    for (CWnd* pParent = GetParent(); pParent != nullptr; pParent = pParent->GetParent()) {
        if (CFrameWnd* pFrame = pParent->AsFrameWnd())
            return pFrame;
    }
    return nullptr;
}

// Climbs just while the window is a child. GetParent gives the owner of a popup window, and the
// style test stops the climb from crossing over to it.
CWnd* CWnd::GetTopLevelParent() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    HWND hWnd = m_hWnd;
    HWND hWndParent;
    while ((hWndParent = ::GetParent(hWnd)) != nullptr && (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = hWndParent;
    return FromHandle(hWnd);
}

// Finds an owner for a dialog or message box. A child window passed in is replaced by its
// top-level parent; without an argument the main window is used. Null when the chosen window has
// no handle.
CWnd* CWnd::GetSafeOwner(CWnd* pParent)
{
    CWnd* pWnd = pParent != nullptr ? pParent : AfxGetMainWnd();
    return pWnd != nullptr && pWnd->m_hWnd != nullptr ? pWnd->GetTopLevelParent() : nullptr;
}

CWnd* CWnd::GetTopLevelOwner() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    HWND hWnd = m_hWnd;
    HWND hWndOwner;
    // Without a style test this passes from parents to owners as well and ends at the window that
    // has neither.
    while ((hWndOwner = ::GetParent(hWnd)) != nullptr)
        hWnd = hWndOwner;
    return FromHandle(hWnd);
}

CWnd* CWnd::GetParentOwner() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    HWND hWnd = m_hWnd;
    // First climbs out of the child windows to the top-level one; the return then goes one step
    // further to its owner. For a button in a dialog owned by the main frame the result is the
    // main frame.
    while (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) {
        HWND hWndParent = ::GetParent(hWnd);
        if (hWndParent == nullptr)
            break;
        hWnd = hWndParent;
    }
    return FromHandle(::GetParent(hWnd) != nullptr ? ::GetParent(hWnd) : nullptr);
}

// Searches all levels below the window for a control id, depth first. A match nested inside a
// direct child with the same id wins over that child. With bOnlyPerm the result is an attached
// object or null, not a wrapper.
CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    HWND hWndChild = ::GetDlgItem(m_hWnd, nID);
    if (hWndChild != nullptr) {
        if (::GetTopWindow(hWndChild) != nullptr) {
            // A direct child with children of its own: look deeper first.
            CWnd wndTemp(hWndChild);
            CWnd* pWnd = wndTemp.GetDescendantWindow(nID, bOnlyPerm);
            // The wrapper lives on the stack just to make the recursive call; its handle is
            // cleared before its destructor runs.
            wndTemp.m_hWnd = nullptr;
            if (pWnd != nullptr)
                return pWnd;
        }
        return bOnlyPerm ? FromHandlePermanent(hWndChild) : FromHandle(hWndChild);
    }
    for (hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        CWnd wndTemp(hWndChild);
        CWnd* pWnd = wndTemp.GetDescendantWindow(nID, bOnlyPerm);
        wndTemp.m_hWnd = nullptr;
        if (pWnd != nullptr)
            return pWnd;
    }
    return nullptr;
}

// With bOnlyPerm the message goes straight to the attached objects through CallWndProc, which
// still records it so that Default() works in their handlers. Otherwise the children get it by
// SendMessage, whether they have an object or not. The message reaches a child before that child's
// own children.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        if (bOnlyPerm) {
            CWnd* pWnd = FromHandlePermanent(hWndChild);
            if (pWnd != nullptr)
                CallWndProc(pWnd, hWndChild, message, wParam, lParam);
        } else {
            ::SendMessageW(hWndChild, message, wParam, lParam);
        }
        // The descent also goes through children without an object, since an attached control may
        // lie inside one.
        if (bDeep && ::GetTopWindow(hWndChild) != nullptr) {
            CWnd wndTemp(hWndChild);
            wndTemp.SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
            wndTemp.m_hWnd = nullptr;
        }
    }
}

// Styles.

namespace {

// Bits are removed first and added after, so a bit in both masks ends up set: style 0x5 with
// remove 0x3 and add 0x2 gives 0x6. FALSE means that the style was already as wanted and nothing
// was done.
BOOL ModifyStyleImpl(HWND hWnd, int nStyleOffset, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(hWnd, nStyleOffset));
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongPtrW(hWnd, nStyleOffset, static_cast<LONG_PTR>(dwNewStyle));
    // Windows keeps frame data cached, so a changed border or caption needs SetWindowPos with
    // SWP_FRAMECHANGED in nFlags. The fixed flags keep size, position, z-order and activation as
    // they are.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

} // namespace

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleImpl(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleImpl(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

// Wrappers that need the other classes.

void CWnd::GetWindowText(CString& rString) const
{
    // The reported length can be larger than the text really copied, so the final length is
    // settled after the copy. The count passed to Windows includes the terminating null, hence
    // nLen + 1.
    int nLen = ::GetWindowTextLengthW(m_hWnd);
    ::GetWindowTextW(m_hWnd, rString.GetBufferSetLength(nLen), nLen + 1);
    rString.ReleaseBuffer();
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control gives 0 and an empty string and no text from an earlier
    // call.
    rString.Empty();
    HWND hWnd = ::GetDlgItem(m_hWnd, nID);
    if (hWnd == nullptr)
        return 0;
    int nLen = ::GetWindowTextLengthW(hWnd);
    ::GetWindowTextW(hWnd, rString.GetBufferSetLength(nLen), nLen + 1);
    rString.ReleaseBuffer();
    return rString.GetLength();
}

// The window uses the font's handle but does not own it, so the font must live as long as the
// window draws with it. A null font selects the system font.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont != nullptr ? pFont->GetSafeHandle() : nullptr), bRedraw);
}

// Null means that the window draws with the system font.
CFont* CWnd::GetFont() const
{
    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    return hFont != nullptr ? CFont::FromHandle(hFont) : nullptr;
}

// Both corners are mapped in one call of two points, which Windows treats as a rectangle; this
// keeps left and right in order when a window is mirrored for right-to-left text.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    HWND hWndCenter = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : nullptr;
    DWORD dwStyle = GetStyle();
    CRect rcArea;
    CRect rcCenter;
    // A child is placed in the client coordinates of its parent, a top-level window in screen
    // coordinates. rcArea limits the result and rcCenter gives the middle; both must be in the
    // same system as the final SetWindowPos.
    if (dwStyle & WS_CHILD) {
        HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        if (hWndCenter != nullptr) {
            ::GetWindowRect(hWndCenter, &rcCenter);
            ::MapWindowPoints(nullptr, hWndParent, reinterpret_cast<LPPOINT>(&rcCenter), 2);
        } else {
            rcCenter = rcArea;
        }
    } else {
        if (hWndCenter == nullptr)
            hWndCenter = ::GetWindow(m_hWnd, GW_OWNER);
        // A hidden or minimized owner has no useful position, so the work area of the monitor
        // takes its place.
        if (hWndCenter != nullptr && (!::IsWindowVisible(hWndCenter) || ::IsIconic(hWndCenter)))
            hWndCenter = nullptr;
        MONITORINFO mi = {sizeof(mi), {}, {}, 0};
        // The owner decides the monitor, so that on several screens the window appears on the one
        // where its owner is.
        HMONITOR hMonitor = ::MonitorFromWindow(hWndCenter != nullptr ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST);
        ::GetMonitorInfoW(hMonitor, &mi);
        rcArea = mi.rcWork;
        if (hWndCenter != nullptr)
            ::GetWindowRect(hWndCenter, &rcCenter);
        else
            rcCenter = rcArea;
    }
    CRect rcDlg;
    GetWindowRect(&rcDlg);
    // With an area from 0 to 1000 and a window 300 wide this gives 500 - 150 = 350.
    int xLeft = (rcCenter.left + rcCenter.right) / 2 - rcDlg.Width() / 2;
    int yTop = (rcCenter.top + rcCenter.bottom) / 2 - rcDlg.Height() / 2;
    // Keep the window inside the area.
    if (xLeft + rcDlg.Width() > rcArea.right)
        xLeft = rcArea.right - rcDlg.Width();
    // Tested after the right edge, so a window wider than the area begins at its left edge and
    // loses its right part. The vertical tests have the same order, which keeps the caption in
    // view.
    if (xLeft < rcArea.left)
        xLeft = rcArea.left;
    if (yTop + rcDlg.Height() > rcArea.bottom)
        yTop = rcArea.bottom - rcDlg.Height();
    if (yTop < rcArea.top)
        yTop = rcArea.top;
    // SWP_NOSIZE makes Windows ignore the two -1 values.
    SetWindowPos(nullptr, xLeft, yTop, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The extended style WS_EX_ACCEPTFILES is what makes Windows deliver dropped files to the window
// as WM_DROPFILES.
void CWnd::DragAcceptFiles(BOOL bAccept)
{
    ModifyStyleEx(bAccept ? 0 : WS_EX_ACCEPTFILES, bAccept ? WS_EX_ACCEPTFILES : 0);
}

// A null region stands for the whole client area.
void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase)
{
    ::InvalidateRgn(m_hWnd, pRgn != nullptr ? static_cast<HRGN>(pRgn->GetSafeHandle()) : nullptr, bErase);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate,
                          prgnUpdate != nullptr ? static_cast<HRGN>(prgnUpdate->GetSafeHandle()) : nullptr, flags);
}

// The DC is borrowed from the system: hand it back through ReleaseDC on the same window when
// drawing is done.
CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

CDC* CWnd::GetDCEx(CRgn* prgnClip, DWORD flags)
{
    return CDC::FromHandle(
        ::GetDCEx(m_hWnd, prgnClip != nullptr ? static_cast<HRGN>(prgnClip->GetSafeHandle()) : nullptr, flags));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return pDC != nullptr ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
}

// For use in a WM_PAINT handler and to be paired with EndPaint. It marks the update region as
// valid; without that Windows would keep sending WM_PAINT.
CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint)
{
    return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint));
}

int CWnd::ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* prgnUpdate,
                         LPRECT lpRectUpdate, UINT flags)
{
    return ::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip,
                            prgnUpdate != nullptr ? static_cast<HRGN>(prgnUpdate->GetSafeHandle()) : nullptr,
                            lpRectUpdate, flags);
}

// Fills in the size and the mask itself, so the caller need not prepare the structure.
BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) const
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::GetScrollLimit(int nBar) const
{
    SCROLLINFO info = {};
    if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    int nMax = info.nMax;
    // The last position is reached when the page touches the end of the range: with a maximum of
    // 99 and a page of 10 it is 99 - 9 = 90.
    if (info.nPage > 1)
        nMax -= static_cast<int>(info.nPage) - 1;
    return nMax;
}

// Works by showing or hiding the window's standard bar, not by greying it. SB_BOTH is split into
// one call for each direction.
void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable)
{
    if (nBar == SB_BOTH) {
        EnableScrollBarCtrl(SB_HORZ, bEnable);
        EnableScrollBarCtrl(SB_VERT, bEnable);
        return;
    }
    ::ShowScrollBar(m_hWnd, nBar, bEnable);
}

// Null says that this class has no separate scroll-bar controls.
CScrollBar* CWnd::GetScrollBarCtrl(int /*nBar*/) const
{
    return nullptr;
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    return ::SetMenu(m_hWnd, pMenu != nullptr ? pMenu->m_hMenu : nullptr);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

// The range includes both ends, so the buttons need consecutive ids. Returns the first checked
// one, or 0 when none is.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    for (int nID = nIDFirstButton; nID <= nIDLastButton; nID++) {
        if (IsDlgButtonChecked(nID))
            return nID;
    }
    return 0;
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return AfxMessageBoxOwned(m_hWnd, lpszText, lpszCaption, nType);
}

// Enlarges a client rectangle to the window rectangle that the current styles need, without room
// for a menu. With adjust type 0 the client edge is not counted.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD dwExStyle = GetExStyle();
    if (nAdjustType == 0)
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

// Returns the control id of the visible child under the point, or -1 for none. A null pTI asks for
// the id alone. The tool is identified by the child's handle, as TTF_IDISHWND says, and its text
// is requested later by callback.
INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    HWND hWndChild = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (hWndChild == nullptr || hWndChild == m_hWnd)
        return -1;
    if (pTI != nullptr && pTI->cbSize >= TTTOOLINFOW_V1_SIZE) {
        pTI->hwnd = m_hWnd;
        pTI->uId = reinterpret_cast<UINT_PTR>(hWndChild);
        pTI->uFlags |= TTF_IDISHWND;
        pTI->lpszText = LPSTR_TEXTCALLBACKW;
        pTI->uFlags |= TTF_CENTERTIP;
    }
    return ::GetDlgCtrlID(hWndChild);
}

// The window's own message map: reflection to child controls and the
// clean-up at WM_NCDESTROY.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_NCDESTROY()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

void CWnd::OnNcDestroy()
{
    // Noted before Default(), because the former procedure may change the window's procedure
    // during its own clean-up. Just when it is still the same afterwards is the original put back.
    WNDPROC pfnWndProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC));
    Default();
    // Put the original procedure back unless someone subclassed after us.
    if (m_pfnSuper != nullptr && reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)) == pfnWndProc)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    // The handle is given up before PostNcDestroy, which has to stay the last statement because an
    // override may delete the object.
    Detach();
    PostNcDestroy();
}

// The control may choose its own colours: it is asked first through reflection, and its brush is
// returned if it has a handler. Otherwise the default procedure supplies the brush.
HBRUSH CWnd::OnCtlColor(CDC* /*pDC*/, CWnd* pWnd, UINT /*nCtlColor*/)
{
    LRESULT lResult = 0;
    if (pWnd != nullptr && ReflectLastMsg(pWnd->m_hWnd, &lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int /*nIDCtl*/, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct->CtlType == ODT_MENU) {
        // For a menu item hwndItem holds the menu's handle and not a window's. Just a menu with an
        // attached object can draw its items.
        CMenu* pMenu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(lpDrawItemStruct->hwndItem));
        if (pMenu != nullptr) {
            pMenu->DrawItem(lpDrawItemStruct);
            return;
        }
    } else if (ReflectLastMsg(lpDrawItemStruct->hwndItem)) {
        return;
    }
    Default();
}

void CWnd::OnMeasureItem(int /*nIDCtl*/, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct->CtlType != ODT_MENU) {
        // The structure of this message carries no window handle, so the control is found by its
        // id. Menu items skip this and go to Default().
        HWND hWndChild = ::GetDlgItem(m_hWnd, static_cast<int>(lpMeasureItemStruct->CtlID));
        if (hWndChild != nullptr && ReflectLastMsg(hWndChild))
            return;
    }
    Default();
}

// A message from a scroll-bar control is offered to that control first; the window's own bars have
// no control to reflect to. OnVScroll works the same way.
void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr && ReflectLastMsg(pScrollBar->m_hWnd))
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr && ReflectLastMsg(pScrollBar->m_hWnd))
        return;
    Default();
}

void CWnd::OnSysColorChange()
{
    // Only top-level windows hear of it from the system; pass it down.
    if (!(GetStyle() & WS_CHILD)) {
        const MSG* pMsg = GetCurrentMessage();
        // The deep walk reaches the attached windows at all levels, and the style test above keeps
        // these children from sending it down a second time.
        SendMessageToDescendants(pMsg->message, pMsg->wParam, pMsg->lParam, TRUE, TRUE);
    }
    Default();
}

void CWnd::OnSettingChange(UINT, LPCTSTR)
{
    // Passed down as in OnSysColorChange: a top-level window tells its attached descendants, a
    // child just handles it.
    if (!(GetStyle() & WS_CHILD)) {
        const MSG* pMsg = GetCurrentMessage();
        SendMessageToDescendants(pMsg->message, pMsg->wParam, pMsg->lParam, TRUE, TRUE);
    }
    Default();
}

// The remaining default handlers just pass the message on.
int CWnd::OnCreate(LPCREATESTRUCT)
{
    // -1 makes the creation of the window fail. An override should call this first, because the
    // former procedure of a control sets itself up here.
    return static_cast<int>(Default());
}
// FALSE stops the creation before WM_CREATE is sent.
BOOL CWnd::OnNcCreate(LPCREATESTRUCT)
{
    return static_cast<BOOL>(Default());
}
// The child windows still exist at this point, so an override can read them for the last time.
void CWnd::OnDestroy()
{
    Default();
}
// For a subclassed control the former procedure paints here. An override that uses BeginPaint
// itself should not call this as well, since the update region is valid by then and nothing would
// be left to paint.
void CWnd::OnPaint()
{
    Default();
}
void CWnd::OnNcPaint()
{
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnSize(UINT, int, int)
{
    Default();
}
void CWnd::OnMove(int, int)
{
    Default();
}
void CWnd::OnSizing(UINT, LPRECT)
{
    Default();
}
void CWnd::OnMoving(UINT, LPRECT)
{
    Default();
}
void CWnd::OnTimer(UINT_PTR)
{
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnMButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnMButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnMButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}
void CWnd::OnMouseHover(UINT, CPoint)
{
    Default();
}
void CWnd::OnMouseLeave()
{
    Default();
}
// The system's default passes an unused wheel message on to the parent window, so a scrolling
// parent can still react.
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnMouseHWheel(UINT, short, CPoint)
{
    Default();
}
int CWnd::OnMouseActivate(CWnd*, UINT, UINT)
{
    return static_cast<int>(Default());
}
// The point is in screen coordinates, not in those of the client area.
LRESULT CWnd::OnNcHitTest(CPoint)
{
    return Default();
}
void CWnd::OnNcLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcLButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcRButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcMouseMove(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcMouseLeave()
{
    Default();
}
// lParam points to the structure the handler received, so changes made through that pointer before
// this call are seen by the default calculation, unlike changed by-value arguments.
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*)
{
    Default();
}
BOOL CWnd::OnNcActivate(BOOL)
{
    return static_cast<BOOL>(Default());
}
// The system's default gives the parent the first chance to set the cursor; TRUE ends the
// processing.
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnHotKey(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSetFocus(CWnd*)
{
    Default();
}
void CWnd::OnKillFocus(CWnd*)
{
    Default();
}
void CWnd::OnCaptureChanged(CWnd*)
{
    Default();
}
// The system's default destroys the window. An override that wants to keep it open returns without
// calling this.
void CWnd::OnClose()
{
    Default();
}
void CWnd::OnCancelMode()
{
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL)
{
    Default();
}
void CWnd::OnActivateApp(BOOL, DWORD)
{
    Default();
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*)
{
    Default();
}
// The system's default sends WM_SIZE and WM_MOVE from here, so an override that skips this call
// gets no OnSize and OnMove.
void CWnd::OnWindowPosChanged(WINDOWPOS*)
{
    Default();
}
void CWnd::OnWindowPosChanging(WINDOWPOS*)
{
    Default();
}
void CWnd::OnStyleChanged(int, LPSTYLESTRUCT)
{
    Default();
}
void CWnd::OnStyleChanging(int, LPSTYLESTRUCT)
{
    Default();
}
// In a child window the system's default passes the message to the parent, which can then show the
// menu.
void CWnd::OnContextMenu(CWnd*, CPoint)
{
    Default();
}
// The system's default carries out moving, sizing, minimizing and closing, so an override must
// pass on the commands it does not handle.
void CWnd::OnSysCommand(UINT, LPARAM)
{
    Default();
}
void CWnd::OnDropFiles(HDROP)
{
    Default();
}
// The answer tells a dialog which keys the control wants for itself, such as the arrows or Tab.
UINT CWnd::OnGetDlgCode()
{
    return static_cast<UINT>(Default());
}
void CWnd::OnEnable(BOOL)
{
    Default();
}
void CWnd::OnInitMenu(CMenu*)
{
    Default();
}
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL)
{
    Default();
}
void CWnd::OnMenuSelect(UINT, UINT, HMENU)
{
    Default();
}
void CWnd::OnMDIActivate(BOOL, CWnd*, CWnd*)
{
    Default();
}
LRESULT CWnd::OnPrintClient(CDC*, UINT)
{
    return Default();
}

// Control-bar layout.

void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect)
{
    if (lpLayout->hDWP == nullptr)
        return; // a query moves nothing
    HWND hWndParent = ::GetParent(hWnd);
    CRect rectOld;
    ::GetWindowRect(hWnd, &rectOld);
    ::MapWindowPoints(nullptr, hWndParent, reinterpret_cast<LPPOINT>(&rectOld), 2);
    // A window that is already in place is left out, which saves a needless move and repaint.
    if (::EqualRect(&rectOld, lpRect))
        return;
    // DeferWindowPos may return another handle, which has to replace the old one. It returns null
    // on failure; the test at the top then skips the windows that follow.
    lpLayout->hDWP =
        ::DeferWindowPos(lpLayout->hDWP, hWnd, nullptr, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                         lpRect->bottom - lpRect->top, SWP_NOACTIVATE | SWP_NOZORDER);
}

// Lays out the bars along the edges and gives the rest to one window. The attached children with
// ids in the range get WM_SIZEPARENT in turn and share one layout structure, in which they reduce
// the free rectangle. If in an 800 by 600 client area one bar takes 30 from the top and another 20
// from the bottom, (0, 30, 800, 580) is left for nIDLeftOver.
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout = {};
    layout.bStretch = bStretch;
    if (lpRectClient != nullptr)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    // reposNoPosLeftOver is a flag added to the mode, so it is masked out before the mode is
    // compared.
    const UINT nMode = nFlags & ~static_cast<UINT>(reposNoPosLeftOver);
    // A query has no handle for deferred moves, which is how AfxRepositionWindow knows not to move
    // anything. The 8 is a starting size that Windows enlarges as needed.
    layout.hDWP = nMode != reposQuery ? ::BeginDeferWindowPos(8) : nullptr;

    HWND hWndLeftOver = nullptr;
    // The z-order decides who takes space first: a bar nearer the top gets its strip before the
    // next one sees the reduced rectangle.
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        UINT nIDC = static_cast<UINT>(::GetDlgCtrlID(hWndChild));
        // Just remembered for now, because its place is known after the bars have taken theirs.
        if (nIDC == nIDLeftOver)
            hWndLeftOver = hWndChild;
        else if (nIDC >= nIDFirst && nIDC <= nIDLast && FromHandlePermanent(hWndChild) != nullptr)
            ::SendMessageW(hWndChild, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }

    if (nMode == reposQuery) {
        if (lpRectParam != nullptr) {
            // With stretching the caller gets the rectangle that is left; without it, the total
            // size of the bars, placed at 0, 0.
            if (bStretch)
                *lpRectParam = layout.rect;
            else
                ::SetRect(lpRectParam, 0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy);
        }
        return;
    }

    if (nIDLeftOver != 0 && hWndLeftOver != nullptr && !(nFlags & reposNoPosLeftOver)) {
        // Here lpRectParam is an input with four border widths, not a rectangle: (2, 2, 2, 2)
        // shrinks the left-over area by 2 on each side.
        if (nMode == reposExtra && lpRectParam != nullptr) {
            layout.rect.left += lpRectParam->left;
            layout.rect.top += lpRectParam->top;
            layout.rect.right -= lpRectParam->right;
            layout.rect.bottom -= lpRectParam->bottom;
        }
        CWnd* pLeftOver = FromHandle(hWndLeftOver);
        // The free area is meant for the client part, so it is enlarged by the window's own
        // borders before the move.
        pLeftOver->CalcWindowRect(&layout.rect);
        AfxRepositionWindow(&layout, hWndLeftOver, &layout.rect);
    }
    // Applies the collected moves together, so the bars and the left-over window are not repainted
    // one after another.
    if (layout.hDWP != nullptr)
        ::EndDeferWindowPos(layout.hDWP);
}

// Remembers which control classes are loaded, so repeated requests cost nothing. With 0x4 done, a
// request for 0x6 still calls Windows because 0x2 is missing, and leaves 0x6 recorded. A failed
// call is not recorded and is tried again next time.
BOOL AfxInitCommonControls(DWORD dwIccFlags)
{
    static DWORD dwDone = 0;
    if ((dwDone & dwIccFlags) == dwIccFlags)
        return TRUE;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), dwIccFlags};
    if (!::InitCommonControlsEx(&icc))
        return FALSE;
    dwDone |= dwIccFlags;
    return TRUE;
}

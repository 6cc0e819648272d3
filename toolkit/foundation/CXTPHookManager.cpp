/*
 * Lets several clients watch one window's messages or one thread's Windows hook through a single
 * subclassing or system hook. Each manager claims a slot, and the slot's template procedures lead
 * Windows' plain callbacks back to it. SetHook and AddThreadHook create a sink per window, or per
 * hook type and thread, and add clients to it. HookWndProc and DispatchThreadHook find the sink
 * and route to its clients. The maps are guarded by a recursive lock, and a sink that loses its
 * last client while routing is deleted only when the routing ends.
 */
#include "toolkit/foundation/CXTPHookManager.h"

#include "platform/classlib/CWnd.h"
#include "toolkit/foundation/CXTPSingletonPointer.h"
#include "toolkit/foundation/CXTPSpinLockScope.h"

// Registering the same string gives the same number throughout the session, so separate managers
// understand each other. wParam carries the window procedure that is leaving the chain, lParam the
// one it used to call.
const UINT WM_HOOKMANAGER_SINKREMOVED = ::RegisterWindowMessageW(L"WM_HOOKMANAGER_SINKREMOVED");

namespace {

// Links slot numbers to managers; null means the slot is free.
CXTPHookManager* volatile g_apManagers[CXTPHookManager::kMaxManagers] = {};

// Hook types that can be set for a single thread. The destructor walks this list, so a type added
// to SlotHookProcFor belongs here too.
const int kSupportedHookTypes[] = {WH_MSGFILTER, WH_KEYBOARD,       WH_GETMESSAGE,    WH_CALLWNDPROC,
                                   WH_CBT,       WH_MOUSE,          WH_HARDWARE,      WH_DEBUG,
                                   WH_SHELL,     WH_FOREGROUNDIDLE, WH_CALLWNDPROCRET};

// Windows passes no user pointer to a window procedure, so the slot number is compiled in: each N
// is a separate function with its own address.
template <int N>
LRESULT CALLBACK SlotWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    CXTPHookManager* pManager = g_apManagers[N];
    return pManager != nullptr ? pManager->HookWndProc(hWnd, nMessage, wParam, lParam) : 0;
}

template <int N, int T>
LRESULT CALLBACK SlotHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // Windows demands that a negative code be passed on without processing.
    CXTPHookManager* pManager = g_apManagers[N];
    if (pManager == nullptr || nCode < 0)
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    return pManager->DispatchThreadHook(T, nCode, wParam, lParam);
}

// Turns a hook type known only at run time into the matching template instance. Null for other
// types makes AddThreadHook fail.
template <int N>
HOOKPROC SlotHookProcFor(int nHookType)
{
    switch (nHookType) {
    case WH_MSGFILTER:
        return &SlotHookProc<N, WH_MSGFILTER>;
    case WH_KEYBOARD:
        return &SlotHookProc<N, WH_KEYBOARD>;
    case WH_GETMESSAGE:
        return &SlotHookProc<N, WH_GETMESSAGE>;
    case WH_CALLWNDPROC:
        return &SlotHookProc<N, WH_CALLWNDPROC>;
    case WH_CBT:
        return &SlotHookProc<N, WH_CBT>;
    case WH_MOUSE:
        return &SlotHookProc<N, WH_MOUSE>;
    case WH_HARDWARE:
        return &SlotHookProc<N, WH_HARDWARE>;
    case WH_DEBUG:
        return &SlotHookProc<N, WH_DEBUG>;
    case WH_SHELL:
        return &SlotHookProc<N, WH_SHELL>;
    case WH_FOREGROUNDIDLE:
        return &SlotHookProc<N, WH_FOREGROUNDIDLE>;
    case WH_CALLWNDPROCRET:
        return &SlotHookProc<N, WH_CALLWNDPROCRET>;
    default:
        return nullptr;
    }
}

// Needs one entry for each slot, so it has to grow together with kMaxManagers.
const WNDPROC kSlotWndProcs[CXTPHookManager::kMaxManagers] = {&SlotWndProc<0>, &SlotWndProc<1>, &SlotWndProc<2>,
                                                              &SlotWndProc<3>};

// The class library's record of the message being handled, which Default()
// of windows and of this manager read.
MSG& CurrentMessage()
{
    // The const is cast away because HookWndProc writes this record.
    return *const_cast<MSG*>(CWnd::GetCurrentMessage());
}

} // namespace

// Sink.

CXTPHookManager::CHookSink::CHookSink(CXTPHookManager* pManager, HWND hWnd) : m_hWnd(hWnd), m_pManager(pManager)
{
    // Remembered so that the procedure is read, replaced and later restored through the same W or
    // A functions; mixing them would change how Windows treats the window's text messages.
    m_bUnicode = ::IsWindowUnicode(hWnd);
    const LONG_PTR pfnHook = reinterpret_cast<LONG_PTR>(pManager->GetHookWndProc());
    if (m_bUnicode) {
        // The previous procedure must be read before it is replaced, as this is the only record of
        // how to reach it.
        m_pOldWndProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, pfnHook);
    } else {
        m_pOldWndProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, pfnHook);
    }
}

// A sink for a thread hook has no window; the other methods tell the two kinds apart by a null
// m_hWnd.
CXTPHookManager::CHookSink::CHookSink(CXTPHookManager* pManager, int nHookType, HHOOK hHook, DWORD dwThreadId)
    : m_nHookType(nHookType), m_hHook(hHook), m_dwThreadId(dwThreadId), m_pManager(pManager)
{}

CXTPHookManager::CHookSink::~CHookSink()
{
    // Clients that did not set m_bDeleteOnRemove belong to someone else and are only dropped from
    // the list.
    for (INT_PTR i = GetSize() - 1; i >= 0; i--) {
        if (GetAt(i)->m_bDeleteOnRemove)
            delete GetAt(i);
    }
    RemoveAll();
    if (m_hHook != nullptr)
        ::UnhookWindowsHookEx(m_hHook);
}

// May delete the sink at once, so the caller must not touch it afterwards. While a message is
// being routed, the last CRoutingHold deletes it instead.
void CXTPHookManager::CHookSink::Release()
{
    m_bReleased = TRUE;
    if (m_nRouting == 0)
        delete this;
}

CXTPHookManager::CHookSink::CRoutingHold::CRoutingHold(CHookSink* pSink) : m_pSink(pSink)
{
    m_pSink->m_nRouting++;
}

CXTPHookManager::CHookSink::CRoutingHold::~CRoutingHold()
{
    // Routing can nest when a client sends a message to the same window. The count is then 2, the
    // inner hold lowers it to 1 and leaves the sink alone, and the outer one brings it to 0 and
    // deletes a released sink.
    if (--m_pSink->m_nRouting == 0 && m_pSink->m_bReleased)
        delete m_pSink;
}

INT_PTR CXTPHookManager::CHookSink::Find(CXTPHookManagerHookAble* pHook) const
{
    for (INT_PTR i = 0; i < GetSize(); i++) {
        if (GetAt(i) == pHook)
            return i;
    }
    return -1;
}

BOOL CXTPHookManager::CHookSink::RouteBefore(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult)
{
    // A thread sink serves only the thread it was made for.
    if (m_hWnd == nullptr && m_dwThreadId != ::GetCurrentThreadId())
        return FALSE;
    // Another subclasser below this one is leaving. If the sink calls P, and P announces that it
    // used to call Q, the sink calls Q from now on. The answer 1 tells the sender that the chain
    // is mended, and TRUE keeps the message from going further down.
    if (m_hWnd != nullptr && nMessage == WM_HOOKMANAGER_SINKREMOVED &&
        wParam == reinterpret_cast<WPARAM>(m_pOldWndProc)) {
        m_pOldWndProc = reinterpret_cast<WNDPROC>(lParam);
        lResult = 1;
        return TRUE;
    }
    return Route(&CXTPHookManagerHookAble::BeforeWindowProc, hWnd, nMessage, wParam, lParam, lResult);
}

BOOL CXTPHookManager::CHookSink::RouteAfter(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult)
{
    return Route(&CXTPHookManagerHookAble::AfterWindowProc, hWnd, nMessage, wParam, lParam, lResult);
}

// Asks the clients from the newest to the oldest. The parameters are references, so a client can
// change what the older clients and the window receive.
BOOL CXTPHookManager::CHookSink::Route(PFNHOOKPROC pfnProc, HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam,
                                       LRESULT& lResult)
{
    BOOL bHandled = FALSE;
    for (INT_PTR i = GetSize() - 1; i >= 0; i--) {
        // A client may remove itself or others during its call. If the list shrinks from 4 clients
        // to 1 while index 3 is being served, indexes 2 and 1 are skipped and index 0 is still
        // asked.
        if (i >= GetSize())
            continue; // clients left meanwhile
        const int nAnswer = (GetAt(i)->*pfnProc)(hWnd, nMessage, wParam, lParam, lResult);
        // A handled message ends the routing and lResult becomes the answer. xtpStopRouting also
        // ends it but returns FALSE, so the window's previous procedure still runs.
        if (nAnswer == CXTPHookManagerHookAble::xtpHandled) {
            bHandled = TRUE;
            break;
        }
        if (nAnswer == CXTPHookManagerHookAble::xtpStopRouting)
            break;
    }
    return bHandled;
}

void CXTPHookManager::CHookSink::Unsubclass()
{
    // Runs backwards with a fresh size test, because a client may leave the list from inside
    // OnSinkDetached.
    for (INT_PTR i = GetSize() - 1; i >= 0; i--) {
        if (i < GetSize())
            GetAt(i)->OnSinkDetached();
    }
    if (m_hWnd == nullptr)
        return;
    // The message enters at the top of the window's procedure chain. If someone subclassed the
    // window after this sink and understands the message, it now calls our previous procedure
    // directly, and resetting the window procedure would cut it off. If this sink is on top,
    // nobody answers and the old procedure is put back below. A window being destroyed is sent no
    // message.
    if (!m_bDestroying &&
        ::SendMessageW(m_hWnd, WM_HOOKMANAGER_SINKREMOVED, reinterpret_cast<WPARAM>(m_pManager->GetHookWndProc()),
                       reinterpret_cast<LPARAM>(m_pOldWndProc)) != 0)
        return; // a later subclasser took our previous procedure over
    if (m_bUnicode)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pOldWndProc));
    else
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pOldWndProc));
}

void CXTPHookManager::CHookSink::RemoveHookAble(CXTPHookManagerHookAble* pHook)
{
    const INT_PTR nIndex = Find(pHook);
    if (nIndex < 0)
        return;
    // Taken off the list before it is told, so messages sent from OnSinkDetached no longer reach
    // it; the delete comes after that last call.
    RemoveAt(nIndex);
    pHook->OnSinkDetached();
    if (pHook->m_bDeleteOnRemove)
        delete pHook;
    // The last client takes the sink with it. Unsubclass runs while the sink is still mapped,
    // because the message it sends may pass through HookWndProc, which needs the sink to reach the
    // previous procedure. Release comes last since it may delete this object.
    if (GetSize() == 0) {
        if (m_hWnd != nullptr)
            Unsubclass();
        m_pManager->ForgetSink(this);
        Release();
    }
}

// Manager.

CXTPHookManager::CXTPHookManager() : m_pLock(new CXTPRecursiveSpinLock)
{
    m_mapSinks.InitHashTable(17, FALSE);
    for (auto& pMap : m_pThreadSinks)
        pMap = new CThreadSinkMap(10);
    // Claims the first free slot. The atomic exchange keeps two managers created at the same time
    // from taking the same one; when all are taken, no window procedure is assigned.
    for (int i = 0; i < kMaxManagers; i++) {
        if (::InterlockedCompareExchangePointer(reinterpret_cast<PVOID volatile*>(&g_apManagers[i]), this, nullptr) ==
            nullptr) {
            m_nSlot = i;
            m_pfnHookWndProc = kSlotWndProcs[i];
            break;
        }
    }
}

CXTPHookManager::~CXTPHookManager()
{
    {
        // The inner block releases the lock before the lock object is deleted at the end.
        CXTPSpinLockScope lock(m_pLock);
        POSITION pos = m_mapSinks.GetStartPosition();
        while (pos != nullptr) {
            HWND hWnd = nullptr;
            CHookSink* pSink = nullptr;
            // Moves pos on to the next entry first, so deleting this sink does not disturb the
            // walk.
            m_mapSinks.GetNextAssoc(pos, hWnd, pSink);
            pSink->Unsubclass();
            delete pSink;
        }
        m_mapSinks.RemoveAll();

        for (int nType : kSupportedHookTypes) {
            CThreadSinkMap* pMap = m_pThreadSinks[HookTypeIndex(nType)];
            while (!pMap->IsEmpty()) {
                CHookSink* pSink = pMap->PGetFirstAssoc()->value;
                if (pSink->GetSize() == 0) {
                    pMap->RemoveKey(pSink->m_dwThreadId);
                    delete pSink;
                    continue;
                }
                // Removing the last client unhooks, unmaps and deletes the sink.
                BOOL bLast = FALSE;
                while (!bLast) {
                    // Worked out before the removal, because the sink may no longer exist after
                    // its last client has gone.
                    bLast = pSink->GetSize() == 1;
                    pSink->RemoveHookAble(pSink->GetAt(pSink->GetSize() - 1));
                }
            }
        }
    }
    // Cleared only after the windows and hooks are let go, since until then their callbacks still
    // find the manager through the slot.
    if (m_nSlot >= 0)
        g_apManagers[m_nSlot] = nullptr;
    for (auto& pMap : m_pThreadSinks) {
        delete pMap;
        pMap = nullptr;
    }
    delete m_pLock;
}

CXTPHookManager::CHookSink* CXTPHookManager::FindSink(HWND hWnd)
{
    CXTPSpinLockScope lock(m_pLock);
    CHookSink* pSink = nullptr;
    return m_mapSinks.Lookup(hWnd, pSink) ? pSink : nullptr;
}

// Thread 0 stands for the calling thread. A hook type outside the table gives null, the same
// answer as for a thread without a sink.
CXTPHookManager::CHookSink* CXTPHookManager::FindThreadSink(int nHookType, DWORD dwThreadId)
{
    const int nIndex = HookTypeIndex(nHookType);
    if (nIndex < 0 || nIndex >= kHookTypes)
        return nullptr;
    CXTPSpinLockScope lock(m_pLock);
    CHookSink* pSink = nullptr;
    return m_pThreadSinks[nIndex]->Lookup(dwThreadId == 0 ? ::GetCurrentThreadId() : dwThreadId, pSink) ? pSink
                                                                                                        : nullptr;
}

void CXTPHookManager::ForgetSink(CHookSink* pSink)
{
    CXTPSpinLockScope lock(m_pLock);
    if (pSink->m_hWnd != nullptr) {
        CHookSink* pMapped = nullptr;
        // The entry is removed only if it still points to this sink, so a newer sink under the
        // same window handle stays mapped.
        if (m_mapSinks.Lookup(pSink->m_hWnd, pMapped) && pMapped == pSink)
            m_mapSinks.RemoveKey(pSink->m_hWnd);
    } else {
        const int nIndex = HookTypeIndex(pSink->m_nHookType);
        CHookSink* pMapped = nullptr;
        if (nIndex >= 0 && nIndex < kHookTypes && m_pThreadSinks[nIndex]->Lookup(pSink->m_dwThreadId, pMapped) &&
            pMapped == pSink)
            m_pThreadSinks[nIndex]->RemoveKey(pSink->m_dwThreadId);
    }
}

void CXTPHookManager::SetHook(HWND hWnd, CXTPHookManagerHookAble* pHook)
{
    if (pHook == nullptr || !::IsWindow(hWnd) || !IsValid())
        return;
    CHookSink* pSink = FindSink(hWnd);
    if (pSink != nullptr) {
        // Adding a client twice to one window has no effect, and it gets no second OnSinkAttached.
        if (pSink->Find(pHook) >= 0)
            return;
        pSink->Add(pHook);
        pHook->OnSinkAttached(hWnd);
        return;
    }
    // Only the first client of a window causes a subclassing; later ones join the sink found
    // above.
    pSink = new CHookSink(this, hWnd);
    pSink->Add(pHook);
    pHook->OnSinkAttached(hWnd);
    CXTPSpinLockScope lock(m_pLock);
    m_mapSinks.SetAt(hWnd, pSink);
}

void CXTPHookManager::Remove(HWND hWnd, CXTPHookManagerHookAble* pHook)
{
    CHookSink* pSink = FindSink(hWnd);
    if (pSink != nullptr)
        pSink->RemoveHookAble(pHook);
}

void CXTPHookManager::RemoveAll(CXTPHookManagerHookAble* pHook)
{
    CXTPSpinLockScope lock(m_pLock);
    // The sinks are collected first, because removing a client can take entries out of the maps
    // being walked.
    CArray<CHookSink*, CHookSink*> arrSinks;
    POSITION pos = m_mapSinks.GetStartPosition();
    while (pos != nullptr) {
        HWND hWnd = nullptr;
        CHookSink* pSink = nullptr;
        m_mapSinks.GetNextAssoc(pos, hWnd, pSink);
        arrSinks.Add(pSink);
    }
    for (CThreadSinkMap* pMap : m_pThreadSinks) {
        pos = pMap->GetStartPosition();
        while (pos != nullptr) {
            DWORD dwThreadId = 0;
            CHookSink* pSink = nullptr;
            pMap->GetNextAssoc(pos, dwThreadId, pSink);
            arrSinks.Add(pSink);
        }
    }
    // A sink may go with its last client: each is looked up before use.
    for (INT_PTR i = 0; i < arrSinks.GetSize(); i++) {
        CHookSink* pSink = arrSinks[i];
        const BOOL bLive = pSink->m_hWnd != nullptr ? FindSink(pSink->m_hWnd) == pSink
                                                    : FindThreadSink(pSink->m_nHookType, pSink->m_dwThreadId) == pSink;
        if (bLive)
            pSink->RemoveHookAble(pHook);
    }
}

// Turns the run-time slot number into the template argument, as SlotHookProcFor does for the hook
// type. It needs a case for every slot.
HOOKPROC CXTPHookManager::GetHookProc(int nSlot, int nHookType)
{
    switch (nSlot) {
    case 0:
        return SlotHookProcFor<0>(nHookType);
    case 1:
        return SlotHookProcFor<1>(nHookType);
    case 2:
        return SlotHookProcFor<2>(nHookType);
    case 3:
        return SlotHookProcFor<3>(nHookType);
    default:
        return nullptr;
    }
}

BOOL CXTPHookManager::AddThreadHook(int nHookType, CXTPHookManagerHookAble* pHook, DWORD dwThreadId)
{
    if (pHook == nullptr || !IsValid())
        return FALSE;
    CXTPSpinLockScope lock(m_pLock);
    if (dwThreadId == 0)
        dwThreadId = ::GetCurrentThreadId();
    const HOOKPROC pfnHook = GetHookProc(m_nSlot, nHookType);
    if (pfnHook == nullptr)
        return FALSE;
    CThreadSinkMap* pMap = m_pThreadSinks[HookTypeIndex(nHookType)];
    CHookSink* pSink = nullptr;
    if (!pMap->Lookup(dwThreadId, pSink)) {
        // One system hook serves all clients of the same type and thread. No module handle is
        // given, which Windows allows for a thread of this process whose procedure lies in the
        // process's own code. If it fails, nothing has been stored yet.
        HHOOK hHook = ::SetWindowsHookExW(nHookType, pfnHook, nullptr, dwThreadId);
        if (hHook == nullptr)
            return FALSE;
        pSink = new CHookSink(this, nHookType, hHook, dwThreadId);
        pMap->SetAt(dwThreadId, pSink);
    }
    pSink->Add(pHook);
    pHook->OnSinkAttached(nullptr);
    return TRUE;
}

// Calls the procedure the window had before the subclassing; 0 when the window has no sink.
LRESULT CXTPHookManager::CallPrevWindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    CHookSink* pSink = FindSink(hWnd);
    if (pSink == nullptr || pSink->m_pOldWndProc == nullptr)
        return 0;
    return ::CallWindowProcW(pSink->m_pOldWndProc, hWnd, nMessage, wParam, lParam);
}

// Passes on the message being handled, taken from the record HookWndProc fills, so it makes sense
// only from inside a client's call. The other overload keeps the window and message but replaces
// the parameters.
LRESULT CXTPHookManager::Default()
{
    const MSG& msg = CurrentMessage();
    return CallPrevWindowProc(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

LRESULT CXTPHookManager::Default(WPARAM wParam, LPARAM lParam)
{
    const MSG& msg = CurrentMessage();
    return CallPrevWindowProc(msg.hwnd, msg.message, wParam, lParam);
}

void CXTPHookManager::RemoveDestroyedWindow(HWND hWnd, CHookSink* pSink)
{
    // Set first, so that Unsubclass sends no handshake to a window that is going away.
    pSink->m_bDestroying = TRUE;
    pSink->Unsubclass();
    {
        CXTPSpinLockScope lock(m_pLock);
        CHookSink* pMapped = nullptr;
        if (m_mapSinks.Lookup(hWnd, pMapped) && pMapped == pSink)
            m_mapSinks.RemoveKey(hWnd);
    }
    // Comes after the unmapping and may delete the sink. If an outer message of this window is
    // still being routed, that message's hold does it later.
    pSink->Release();
}

LRESULT CXTPHookManager::HookWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    MSG& record = CurrentMessage();
    // Messages nest: one sent from inside a handler overwrites the shared record, so each call
    // saves it and puts it back before returning. Default() then sees the right message again.
    const MSG saved = record;
    record.hwnd = hWnd;
    record.message = nMessage;
    record.wParam = wParam;
    record.lParam = lParam;

    LRESULT lResult = 0;
    CHookSink* pSink = FindSink(hWnd);
    if (pSink != nullptr) {
        // Copied while the sink surely exists, since the destruction branch may delete it before
        // the call.
        const WNDPROC pfnPrev = pSink->m_pOldWndProc;
        // The last message a window gets. The clients are detached without being routed this
        // message, and only the previous procedure handles it.
        if (nMessage == WM_NCDESTROY) {
            RemoveDestroyedWindow(hWnd, pSink);
            lResult = ::CallWindowProcW(pfnPrev, hWnd, nMessage, wParam, lParam);
        } else {
            const CHookSink::CRoutingHold hold(pSink); // the sink outlives this message
            const BOOL bHandled = pSink->RouteBefore(hWnd, nMessage, wParam, lParam, lResult);
            if (!bHandled) {
                // A handshake during RouteBefore may have changed the previous procedure.
                const WNDPROC pfnCall = pSink->m_bReleased ? pfnPrev : pSink->m_pOldWndProc;
                lResult = ::CallWindowProcW(pfnCall, hWnd, nMessage, wParam, lParam);
                // The window's procedure may have removed the last client or replaced the sink.
                // AfterWindowProc is called only if this sink is still the mapped one.
                if (!pSink->m_bReleased && FindSink(hWnd) == pSink)
                    pSink->RouteAfter(hWnd, nMessage, wParam, lParam, lResult);
            }
        }
    }
    record = saved;
    return lResult;
}

LRESULT CXTPHookManager::DispatchThreadHook(int nHookType, int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode < 0)
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    // Held for the whole dispatch. As the lock is recursive, FindThreadSink and clients that call
    // the manager on this thread can take it again.
    CXTPSpinLockScope lock(m_pLock);
    CHookSink* pSink = FindThreadSink(nHookType, ::GetCurrentThreadId());
    if (pSink == nullptr)
        return 0;
    LRESULT lResult = 0;
    BOOL bHandled = FALSE;
    {
        // The hold ends with this block, still under the lock, so a sink that lost its last client
        // during the call is deleted before the method returns.
        const CHookSink::CRoutingHold hold(pSink);
        // A thread hook has no window of its own to report, so clients get a null handle and find
        // the hook code in place of the message number.
        bHandled = pSink->RouteBefore(nullptr, static_cast<UINT>(nCode), wParam, lParam, lResult);
    }
    // A client's result counts only if it handled the call; otherwise the answer is 0.
    return bHandled ? lResult : 0;
}

CXTPHookManager* DAVGetHookManager()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CXTPHookManager>());
    return static_cast<CXTPHookManager*>(holder.GetInstance());
}

/*
 * Keeps one shadow per frame window and makes it follow the frame. EnableShadow creates the shadow
 * and counts it on its thread, where a single hook feeds window messages to OnFrameMessage, which
 * shows, moves or removes shadows. Flags and the remote session together give a state, and
 * observers, the shadows among them, are told when it changes. A hidden listener window reports
 * session changes while shadows exist. The map holds a reference to each shadow until
 * DisableShadow drops it.
 */
#include "toolkit/foundation/CXTPFrameShadowManager.h"

#include <wtsapi32.h>

#include "platform/classlib/CException.h"
#include "toolkit/foundation/CXTPFrameShadow.h"
#include "toolkit/foundation/CXTPHookManager.h"
#include "toolkit/foundation/CXTPRecursiveSpinLock.h"
#include "toolkit/foundation/CXTPSingletonPointer.h"
#include "toolkit/foundation/CXTPSpinLockScope.h"
#include "toolkit/foundation/CXTPSystemVersion.h"

namespace {

using PFNUPDATELAYEREDWINDOW = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);

// Looked up once at run time and then kept. Where user32 lacks the entry the result is null, and
// EnableShadow refuses to make shadows.
PFNUPDATELAYEREDWINDOW UpdateLayeredWindowEntry()
{
    static const PFNUPDATELAYEREDWINDOW s_pfn = [] {
        HMODULE hUser32 = ::GetModuleHandleW(L"user32");
        return hUser32 != nullptr ? reinterpret_cast<PFNUPDATELAYEREDWINDOW>(
                                        reinterpret_cast<void*>(::GetProcAddress(hUser32, "UpdateLayeredWindow")))
                                  : nullptr;
    }();
    return s_pfn;
}

const wchar_t kListenerTitle[] = L"CXTPFrameShadowManager::CWtsEventListener";

} // namespace

// Thread hook.

int CXTPFrameShadowManager::CFrameShadowHook::BeforeWindowProc(HWND, UINT, WPARAM&, LPARAM& lParam, LRESULT&)
{
    // The hook is installed as WH_CALLWNDPROCRET, so lParam points to a CWPRETSTRUCT and the
    // window has already processed the message.
    m_pManager->OnFrameMessage(reinterpret_cast<const CWPRETSTRUCT*>(lParam));
    return xtpNotHandled;
}

// Session listener.

CXTPFrameShadowManager::CWtsEventListener::CWtsEventListener(CXTPFrameShadowManager* pManager) : m_pManager(pManager)
{
    if (!DAVGetSystemVersion()->IsWinXPOrGreater())
        return;
    m_hWtsApi = ::LoadLibraryW(L"wtsapi32.dll");
    if (m_hWtsApi == nullptr)
        return;
    m_pfnRegister = reinterpret_cast<PFNREGISTER>(
        reinterpret_cast<void*>(::GetProcAddress(m_hWtsApi, "WTSRegisterSessionNotification")));
    m_pfnUnregister = reinterpret_cast<PFNUNREGISTER>(
        reinterpret_cast<void*>(::GetProcAddress(m_hWtsApi, "WTSUnRegisterSessionNotification")));
}

// Unregistering needs both the window and the loaded library, so the window goes after Stop and
// the library last.
CXTPFrameShadowManager::CWtsEventListener::~CWtsEventListener()
{
    Stop();
    if (m_hWnd != nullptr)
        DestroyWindow();
    if (m_hWtsApi != nullptr)
        ::FreeLibrary(m_hWtsApi);
}

// Needs both entries, because a registration that could not be undone is not made. The window is
// created on first use and kept by Stop for the next Start. If registering fails, the flag stays
// FALSE and a later Start tries again.
void CXTPFrameShadowManager::CWtsEventListener::Start()
{
    if (m_pfnRegister == nullptr || m_pfnUnregister == nullptr || m_bRegistered)
        return;
    if (m_hWnd == nullptr &&
        !CreateEx(0, AfxRegisterWndClass(0), kListenerTitle, 0, -100, -100, -50, -50, nullptr, nullptr))
        return;
    m_bRegistered = m_pfnRegister(m_hWnd, NOTIFY_FOR_THIS_SESSION);
}

void CXTPFrameShadowManager::CWtsEventListener::Stop()
{
    if (m_bRegistered && m_pfnUnregister != nullptr && m_hWnd != nullptr)
        m_pfnUnregister(m_hWnd);
    m_bRegistered = FALSE;
}

LRESULT CXTPFrameShadowManager::CWtsEventListener::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Session changes are answered here; all other messages take the normal CWnd path.
    if (message != WM_WTSSESSION_CHANGE)
        return CWnd::WindowProc(message, wParam, lParam);
    switch (wParam) {
    case WTS_CONSOLE_CONNECT:
    case WTS_REMOTE_CONNECT:
        m_pManager->SetRemoteSession(TRUE, TRUE);
        break;
    case WTS_CONSOLE_DISCONNECT:
    case WTS_REMOTE_DISCONNECT:
        m_pManager->SetRemoteSession(FALSE, TRUE);
        break;
    default:
        break;
    }
    return TRUE;
}

// Manager.

CXTPFrameShadowManager::CXTPFrameShadowManager()
    : m_bRemoteSession(::GetSystemMetrics(SM_REMOTESESSION) != 0), m_pListener(new CWtsEventListener(this)),
      m_pLock(new CXTPRecursiveSpinLock)
{
    // Set directly and not through ApplyState, so the first state is not announced as a change.
    m_dwState = ComputeState();
}

CXTPFrameShadowManager::~CXTPFrameShadowManager()
{
    // Hooks of frames still shadowed must not call back into a manager that is gone.
    if (!m_mapThreadHooks.IsEmpty()) {
        try {
            CXTPHookManager* pHookManager = DAVGetHookManager();
            for (POSITION pos = m_mapThreadHooks.GetStartPosition(); pos != nullptr;) {
                DWORD dwThreadId = 0;
                CFrameShadowHook* pHook = nullptr;
                // Moves pos on before the hook is removed. The map itself is left alone until the
                // loop is over.
                m_mapThreadHooks.GetNextAssoc(pos, dwThreadId, pHook);
                pHookManager->RemoveAll(pHook);
            }
        } catch (CException* e) {
            e->Delete(); // the hook manager ended first, taking the hooks with it
        }
        m_mapThreadHooks.RemoveAll();
    }
    delete m_pListener;
    delete m_pLock;
}

BOOL CXTPFrameShadowManager::IsLayeredWindowSupported()
{
    return UpdateLayeredWindowEntry() != nullptr;
}

// The colour key of 0 plays no part, since ULW_ALPHA blends by the alpha in pBlend. Returns FALSE
// when the entry is not there.
BOOL CXTPFrameShadowManager::UpdateLayered(HWND hWnd, HDC hdcDst, POINT* pptDst, SIZE* psize, HDC hdcSrc, POINT* pptSrc,
                                           BLENDFUNCTION* pBlend)
{
    PFNUPDATELAYEREDWINDOW pfn = UpdateLayeredWindowEntry();
    return pfn != nullptr && pfn(hWnd, hdcDst, pptDst, psize, hdcSrc, pptSrc, 0, pBlend, ULW_ALPHA);
}

// Applies to shadows enabled later; existing ones keep their look.
void CXTPFrameShadowManager::SetDefaultShadow(COLORREF clr, int nSize, int nInset, CPoint ptOffset, BYTE nTransparency)
{
    m_clrDefault = clr;
    m_nDefaultSize = nSize;
    m_nDefaultInset = nInset;
    m_ptDefaultOffset = ptOffset;
    m_nDefaultTransparency = nTransparency;
}

CXTPFrameShadow* CXTPFrameShadowManager::EnableShadow(CWnd* pFrame, COLORREF clr, int nSize, int nInset,
                                                      CPoint ptOffset, BYTE nTransparency)
{
    if (pFrame == nullptr || pFrame->m_hWnd == nullptr || !IsLayeredWindowSupported() || (m_dwState & xtpStateDisabled))
        return nullptr;
    CXTPSpinLockScope lock(m_pLock);
    CXTPFrameShadow* pShadow = nullptr;
    // Enabling a frame twice returns the shadow it has and ignores the new look.
    if (m_mapShadows.Lookup(pFrame->m_hWnd, pShadow))
        return pShadow;

    pShadow = new CXTPFrameShadow(pFrame->m_hWnd, this);
    // From here on, -1 for the colour and 0 for size, inset or transparency count as not given and
    // take the defaults.
    if (clr == COLORREF(-1))
        clr = m_clrDefault;
    if (nSize == 0)
        nSize = m_nDefaultSize;
    if (nInset == 0)
        nInset = m_nDefaultInset;
    // Both parts must be zero or negative for the default to apply: (0, 0) and (-3, -2) are
    // replaced, (3, -2) is kept.
    if (ptOffset.x <= 0 && ptOffset.y <= 0)
        ptOffset = m_ptDefaultOffset;
    if (nTransparency == 0)
        nTransparency = m_nDefaultTransparency;
    if (!pShadow->Create(clr, nSize, nInset, ptOffset, nTransparency)) {
        // The shadow is not in the map yet, so releasing it is all the cleanup there is.
        pShadow->InternalRelease();
        return nullptr;
    }

    // Stored before the observers are told, so that they can already find the shadow through
    // GetShadow.
    m_mapShadows.SetAt(pFrame->m_hWnd, pShadow);
    CountShadow(pShadow->m_hWnd, 1);
    if (m_mapShadows.GetCount() == 1)
        m_pListener->Start();
    NotifyObservers(&IXTPFrameShadowManagerEvents::OnShadowEnabled, pFrame->m_hWnd, pShadow);
    return pShadow;
}

void CXTPFrameShadowManager::DisableShadow(CWnd* pFrame)
{
    if (pFrame != nullptr)
        DisableShadow(pFrame->m_hWnd);
}

// Also reached from the shadow's own OnDestroy and from the frame's WM_DESTROY, so a frame without
// an entry simply returns. Observers are told first, while the shadow is still in the map.
void CXTPFrameShadowManager::DisableShadow(HWND hWndFrame)
{
    CXTPSpinLockScope lock(m_pLock);
    CXTPFrameShadow* pShadow = nullptr;
    if (hWndFrame == nullptr || !m_mapShadows.Lookup(hWndFrame, pShadow))
        return;
    NotifyObservers(&IXTPFrameShadowManagerEvents::OnShadowDisabled, hWndFrame, pShadow);
    // Has to precede DestroyWindow, as the thread is found through the window handle.
    CountShadow(pShadow->m_hWnd, -1);
    // Removed before DestroyWindow because the shadow's OnDestroy calls this method again; that
    // nested call then finds no entry and stops.
    m_mapShadows.RemoveKey(hWndFrame);
    if (pShadow->m_hWnd != nullptr && !pShadow->m_bDestroying)
        pShadow->DestroyWindow();
    // May delete the shadow, so pShadow is not used after this.
    pShadow->InternalRelease();
    if (m_mapShadows.IsEmpty() && m_pListener->IsRegistered())
        m_pListener->Stop();
}

CXTPFrameShadow* CXTPFrameShadowManager::GetShadow(CWnd* pFrame)
{
    return pFrame != nullptr ? FindShadow(pFrame->m_hWnd) : nullptr;
}

// No reference is added for the caller, so the pointer is good just while the shadow stays
// enabled.
CXTPFrameShadow* CXTPFrameShadowManager::FindShadow(HWND hWndFrame)
{
    CXTPSpinLockScope lock(m_pLock);
    CXTPFrameShadow* pShadow = nullptr;
    return m_mapShadows.Lookup(hWndFrame, pShadow) ? pShadow : nullptr;
}

// One hook per thread serves all shadows counted there and is removed when the count drops to
// zero. Lowering the count on a thread without a hook does nothing.
void CXTPFrameShadowManager::CountShadow(HWND hWndShadow, int nDelta)
{
    const DWORD dwThreadId = ::GetWindowThreadProcessId(hWndShadow, nullptr);
    CFrameShadowHook* pHook = nullptr;
    if (m_mapThreadHooks.Lookup(dwThreadId, pHook)) {
        pHook->m_nShadowCount += nDelta;
        if (pHook->m_nShadowCount <= 0) {
            m_mapThreadHooks.RemoveKey(dwThreadId);
            DAVGetHookManager()->RemoveAll(pHook);
        }
        return;
    }
    if (nDelta <= 0)
        return;
    pHook = new CFrameShadowHook(this);
    // On failure the shadow stays enabled, but no messages from this thread reach OnFrameMessage.
    // The hook is deleted here because it was not handed over.
    if (!DAVGetHookManager()->AddThreadHook(WH_CALLWNDPROCRET, pHook, dwThreadId)) {
        delete pHook;
        return;
    }
    m_mapThreadHooks.SetAt(dwThreadId, pHook);
}

int CXTPFrameShadowManager::GetThreadShadowCount(DWORD dwThreadId) const
{
    CFrameShadowHook* pHook = nullptr;
    return m_mapThreadHooks.Lookup(dwThreadId, pHook) ? pHook->m_nShadowCount : 0;
}

void CXTPFrameShadowManager::UpdateShadows(BOOL bRedraw)
{
    // Moving a shadow sends position messages that come back through the hook into this method.
    // The flag stops that from recursing.
    if (m_bUpdating)
        return;
    CXTPSpinLockScope lock(m_pLock);
    m_bUpdating = TRUE;
    for (POSITION pos = m_mapShadows.GetStartPosition(); pos != nullptr;) {
        HWND hWndFrame = nullptr;
        CXTPFrameShadow* pShadow = nullptr;
        m_mapShadows.GetNextAssoc(pos, hWndFrame, pShadow);
        pShadow->Update(TRUE, bRedraw);
    }
    m_bUpdating = FALSE;
}

DWORD CXTPFrameShadowManager::ComputeState() const
{
    // Disabling overrides the other flags. Existing shadows stay in the map but turn invisible and
    // let the mouse through, and EnableShadow makes no new ones.
    if (m_dwFlags & xtpFlagDisableShadows)
        return xtpStateDisabled | xtpStateInvisible | xtpStateNotResizable;
    // These flag bits are used as state bits unchanged, so both enumerations must give them the
    // same values.
    DWORD dwState = m_dwFlags & (xtpFlagInvisible | xtpFlagNotResizable);
    // The stronger remote flag is tested first. With xtpFlagRemoteInvisible alone, a remote
    // session hides the shadow but leaves it working as a resize border.
    if (m_bRemoteSession) {
        if (m_dwFlags & xtpFlagRemoteInvisibleNotResizable)
            dwState |= xtpStateInvisible | xtpStateNotResizable;
        else if (m_dwFlags & xtpFlagRemoteInvisible)
            dwState |= xtpStateInvisible;
    }
    return dwState;
}

void CXTPFrameShadowManager::ApplyState(DWORD dwState)
{
    const DWORD dwOldState = m_dwState;
    // Stored before notifying, because the shadows read the new state back through GetState while
    // they handle the call.
    m_dwState = dwState;
    if (dwOldState != dwState)
        NotifyObservers(&IXTPFrameShadowManagerEvents::OnStateChanged, dwOldState, dwState);
}

void CXTPFrameShadowManager::SetFlags(DWORD dwFlags)
{
    m_dwFlags = dwFlags;
    ApplyState(ComputeState());
}

void CXTPFrameShadowManager::SetRemoteSession(BOOL bRemote, BOOL bUpdate)
{
    // Negating both sides compares truth values, so two different nonzero values count as equal.
    if (!bRemote == !m_bRemoteSession)
        return;
    m_bRemoteSession = bRemote;
    ApplyState(ComputeState());
    // Asks for repositioning alone; a change of state has already made the shadows repaint.
    if (bUpdate)
        UpdateShadows(FALSE);
}

// Gets the messages of every window on a hooked thread, the shadows' own included. Windows that
// have no shadow drop out at the lookup.
void CXTPFrameShadowManager::OnFrameMessage(const CWPRETSTRUCT* pMessage)
{
    if (pMessage == nullptr)
        return;
    switch (pMessage->message) {
    case WM_DESTROY:
        DisableShadow(pMessage->hwnd);
        break;
    case WM_SHOWWINDOW:
        if (CXTPFrameShadow* pShadow = FindShadow(pMessage->hwnd)) {
            if (pMessage->wParam)
                pShadow->Show();
            else
                pShadow->Hide();
        }
        break;
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED: {
        const WINDOWPOS* pPos = reinterpret_cast<const WINDOWPOS*>(pMessage->lParam);
        // With SWP_NOZORDER just this frame moved, so its own shadow is enough. Otherwise the
        // stacking may have changed, and all shadows are put back behind their frames.
        if (pPos != nullptr && (pPos->flags & SWP_NOZORDER)) {
            if (CXTPFrameShadow* pShadow = FindShadow(pMessage->hwnd))
                pShadow->Update(TRUE, FALSE);
        } else {
            UpdateShadows(FALSE);
        }
        break;
    }
    case WM_ACTIVATE:
        UpdateShadows(FALSE);
        break;
    case WM_STYLECHANGED:
        // wParam tells whether the normal or the extended style changed; the sizing border is part
        // of the normal one.
        if (static_cast<int>(pMessage->wParam) == GWL_STYLE) {
            const STYLESTRUCT* pStyle = reinterpret_cast<const STYLESTRUCT*>(pMessage->lParam);
            CXTPFrameShadow* pShadow = FindShadow(pMessage->hwnd);
            if (pShadow != nullptr && pStyle != nullptr)
                pShadow->OnFrameStyleChanged(pStyle->styleOld, pStyle->styleNew);
        }
        break;
    case WM_NCPAINT:
        if (CXTPFrameShadow* pShadow = FindShadow(pMessage->hwnd))
            pShadow->OnFrameNcPaint();
        break;
    default:
        break;
    }
}

// The shared manager is set up on the first call, and shadows constructed with a null manager use
// it.
CXTPFrameShadowManager* DAVGetFrameShadowManager()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CXTPFrameShadowManager>());
    return static_cast<CXTPFrameShadowManager*>(holder.GetInstance());
}

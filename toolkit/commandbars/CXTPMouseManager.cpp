/*
 * Follows a thread's open popup bars through a mouse hook and ends their tracking on clicks
 * elsewhere. MouseProc filters each message and passes it to ProcessMouseMessage, which hit-tests
 * the chain from newest to oldest, so a popup wins over the bar beneath it. OnTrackLost may change
 * the chain while a loop runs, so the loops that call it check the array again afterwards. Mouse
 * leave works separately, through a timer on one window at a time. The state belongs to the
 * thread's manager, except for the last mouse point.
 */
#include "toolkit/commandbars/CXTPMouseManager.h"

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

namespace {

// The last mouse point the hook saw, screen coordinates, shared by every
// thread; (-1, -1) and (0, 0) mean none. It only drops repeated moves.
POINT g_ptLastMouse = {-1, -1};

BOOL IsMouseMove(UINT nMessage)
{
    return nMessage == WM_MOUSEMOVE || nMessage == WM_NCMOUSEMOVE;
}

BOOL IsButtonDown(UINT nMessage)
{
    return nMessage == WM_LBUTTONDOWN || nMessage == WM_RBUTTONDOWN || nMessage == WM_MBUTTONDOWN ||
           nMessage == WM_NCLBUTTONDOWN || nMessage == WM_NCRBUTTONDOWN || nMessage == WM_NCMBUTTONDOWN;
}

BOOL HasImeClassStyle(HWND hWnd)
{
    return hWnd != nullptr && (::GetClassLongPtrW(hWnd, GCL_STYLE) & CS_IME) != 0;
}

} // namespace

CXTPMouseManager::CXTPMouseManager()
{
    SetupHook(TRUE);
}

CXTPMouseManager::~CXTPMouseManager()
{
    SetupHook(FALSE);
}

// Repeated calls with the same value do nothing once the hook is in that state, because the handle
// itself records whether it is installed.
void CXTPMouseManager::SetupHook(BOOL bHook)
{
    if (bHook && m_hHook == nullptr) {
        m_hHook = ::SetWindowsHookExW(WH_MOUSE, MouseProc, nullptr, ::GetCurrentThreadId());
    } else if (!bHook && m_hHook != nullptr) {
        ::UnhookWindowsHookEx(m_hHook);
        m_hHook = nullptr;
    }
}

// ---- the chain ------------------------------------------------------------------

void CXTPMouseManager::SetTrack(CXTPCommandBar* pBar)
{
    if (pBar == nullptr)
        return;
    // A new chain takes the hot item away from the bar that had one.
    if (GetTrackedCount() == 0 && m_pSelected != nullptr && m_pSelected != pBar)
        m_pSelected->ClearSelection();
    // A bar is listed once at most, so a single RemoveTrack takes it out.
    if (!IsTracked(pBar))
        m_arrTracked.Add(pBar);
}

void CXTPMouseManager::RemoveTrack(CXTPCommandBar* pBar)
{
    for (int i = 0; i < GetTrackedCount(); i++) {
        if (m_arrTracked[i] == pBar) {
            m_arrTracked.RemoveAt(i);
            // When the chain becomes empty, a fresh mouse move lets the window under the cursor
            // react without the user moving the mouse.
            if (GetTrackedCount() == 0)
                RefreshCursorPos();
            break;
        }
    }
    // Runs even if the bar was not tracked, so any call cancels a pending swallowed release.
    m_bIgnoreLButtonUp = FALSE;
}

BOOL CXTPMouseManager::IsTracked(const CXTPCommandBar* pBar) const
{
    for (int i = 0; i < GetTrackedCount(); i++) {
        if (m_arrTracked[i] == pBar)
            return TRUE;
    }
    return FALSE;
}

// Takes the first bar anew on each pass instead of counting an index, since OnTrackLost may remove
// one bar or several.
void CXTPMouseManager::SendTrackLost()
{
    while (GetTrackedCount() > 0) {
        CXTPCommandBar* pBar = m_arrTracked[0];
        pBar->OnTrackLost();
        // A bar that kept itself in the list is taken out here, so the
        // loop always ends.
        if (GetTrackedCount() > 0 && m_arrTracked[0] == pBar)
            RemoveTrack(pBar);
    }
}

void CXTPMouseManager::CloseUnlockedPopups()
{
    if (GetTrackedCount() == 0 || m_arrTracked[0]->GetInputSuspended() <= 0)
        return;
    for (int i = GetTrackedCount() - 1; i >= 0; i--) {
        // One OnTrackLost call may have removed several bars, leaving the index past the end.
        if (i >= GetTrackedCount())
            continue;
        CXTPCommandBar* pBar = m_arrTracked[i];
        // With counters 1, 1, 0 from oldest to newest, only the newest bar loses tracking.
        if (pBar->GetInputSuspended() == 0) {
            pBar->OnTrackLost();
            if (i < GetTrackedCount() && m_arrTracked[i] == pBar)
                RemoveTrack(pBar);
        }
    }
}

// A TRUE call needs a matching FALSE call over the same chain. A bar added in between would go
// from 0 to -1.
void CXTPMouseManager::LockTrackRecurse(BOOL bLock)
{
    for (int i = 0; i < GetTrackedCount(); i++) {
        CXTPCommandBar* pBar = m_arrTracked[i];
        pBar->SetInputSuspended(pBar->GetInputSuspended() + (bLock ? 1 : -1));
    }
}

BOOL CXTPMouseManager::IsMouseLocked(const CXTPCommandBar* pBar) const
{
    if (GetTrackedCount() == 0)
        return FALSE;
    return pBar == nullptr || pBar->GetInputSuspended() > 0 || !IsTracked(pBar);
}

// ---- hit tests ------------------------------------------------------------------

BOOL CXTPMouseManager::IsDescendantWindow(HWND hwndAncestor, HWND hwnd)
{
    if (hwndAncestor == nullptr)
        return FALSE;
    // The window itself counts as a descendant. GetParent returns the owner of a popup window, so
    // owned popups count as well.
    for (HWND h = hwnd; h != nullptr; h = ::GetParent(h)) {
        if (h == hwndAncestor)
            return TRUE;
    }
    return FALSE;
}

int CXTPMouseManager::HitTestIndex(POINT pt, HWND hwndPt) const
{
    for (int i = GetTrackedCount() - 1; i >= 0; i--) {
        CXTPCommandBar* pBar = m_arrTracked[i];
        if (pBar->GetSafeHwnd() == nullptr)
            continue;
        const int nHit = pBar->PtInBar(CPoint(pt));
        if (nHit == 1)
            return i;
        // A result of 1 has already settled the hit and -2 rules the bar out. Other results fall
        // back on whether the window under the point belongs to the bar.
        if (nHit != -2 && IsDescendantWindow(pBar->GetSafeHwnd(), hwndPt))
            return i;
    }
    return -1;
}

CXTPCommandBar* CXTPMouseManager::HitTestTrackedBar(POINT pt) const
{
    const int nIndex = HitTestIndex(pt, ::WindowFromPoint(pt));
    return nIndex >= 0 ? m_arrTracked[nIndex] : nullptr;
}

BOOL CXTPMouseManager::IsPointTrusted(POINT pt, HWND hwndPt) const
{
    for (int i = 0; i < static_cast<int>(m_arrTrusted.GetSize()); i++) {
        const HWND hTrusted = m_arrTrusted[i];
        RECT rc;
        // Handles of destroyed or hidden windows may stay in the list; they simply match no point.
        if (::IsWindow(hTrusted) && ::IsWindowVisible(hTrusted) && ::GetWindowRect(hTrusted, &rc) &&
            ::PtInRect(&rc, pt))
            return TRUE;
    }
    // Input method windows count as trusted without being registered, so a click on one leaves the
    // popups open.
    return HasImeClassStyle(hwndPt);
}

BOOL CXTPMouseManager::PreviewTrackLost(CXTPCommandBar* pBar, const MSG* pMsg) const
{
    if (pMsg == nullptr || !IsButtonDown(pMsg->message) || pMsg->message == WM_NCMBUTTONDOWN)
        return FALSE;
    const POINT pt = pMsg->pt;
    CXTPCommandBar* pHit = HitTestTrackedBar(pt);
    // A hit on a suspended bar still counts as outside when pBar is not suspended, as when a
    // recursive popup is open over a locked chain.
    const BOOL bOutside =
        pHit == nullptr || (pHit->GetInputSuspended() > 0 && pBar != nullptr && pBar->GetInputSuspended() == 0);
    if (!bOutside)
        return FALSE;
    // Trusted windows matter only while something is tracked. With an empty chain, any press that
    // got this far returns TRUE.
    return GetTrackedCount() == 0 || !IsPointTrusted(pt, ::WindowFromPoint(pt));
}

// ---- trusted windows ------------------------------------------------------------

void CXTPMouseManager::AddTrustedWindow(HWND hWnd)
{
    m_arrTrusted.Add(hWnd);
}

void CXTPMouseManager::RemoveTrustedWindow(HWND hWnd)
{
    for (int i = 0; i < static_cast<int>(m_arrTrusted.GetSize()); i++) {
        if (m_arrTrusted[i] == hWnd) {
            // Only the first match goes, so a window added twice must be removed twice.
            m_arrTrusted.RemoveAt(i);
            return;
        }
    }
}

BOOL CXTPMouseManager::IsTrustedWindow(HWND hWnd) const
{
    for (int i = 0; i < static_cast<int>(m_arrTrusted.GetSize()); i++) {
        if (m_arrTrusted[i] == hWnd)
            return TRUE;
    }
    return FALSE;
}

// ---- the hook -------------------------------------------------------------------

LRESULT CALLBACK CXTPMouseManager::MouseProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // A thread's hook procedure runs on the thread that installed it, so this finds the manager
    // that owns the hook.
    CXTPMouseManager* pManager = DAVGetMouseManager();
    if (nCode != HC_ACTION)
        return ::CallNextHookEx(pManager->m_hHook, nCode, wParam, lParam);
    const UINT nMessage = static_cast<UINT>(wParam);
    const POINT pt = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->pt;
    if (nMessage == WM_LBUTTONDOWN || nMessage == WM_RBUTTONDOWN)
        pManager->m_bIgnoreLButtonUp = FALSE;
    if ((nMessage == WM_LBUTTONUP || nMessage == WM_NCLBUTTONUP) && pManager->m_bIgnoreLButtonUp) {
        // The flag swallows a single release. Returning nonzero keeps that message from its target
        // window, and the next release passes normally.
        pManager->m_bIgnoreLButtonUp = FALSE;
        return 1;
    }
    if (IsMouseMove(nMessage) && pManager->GetTrackedCount() > 0 && pt.x == g_ptLastMouse.x && pt.y == g_ptLastMouse.y)
        return 1;
    // Stored before processing, because ProcessMouseMessage may reset the point to force a fresh
    // move; storing it afterwards would undo that.
    g_ptLastMouse = pt;
    if (pManager->GetTrackedCount() > 0)
        pManager->ProcessMouseMessage(nMessage, pt);
    return ::CallNextHookEx(pManager->m_hHook, nCode, wParam, lParam);
}

void CXTPMouseManager::ProcessMouseMessage(UINT nMessage, POINT pt)
{
    const HWND hwndPt = ::WindowFromPoint(pt);
    const int nHit = HitTestIndex(pt, hwndPt);
    if (nHit >= 0) {
        // A click into a menu under a recursive popup closes that popup.
        if (m_arrTracked[nHit]->GetInputSuspended() > 0 && !IsMouseMove(nMessage) && !m_bIgnoreLButtonUp) {
            CloseUnlockedPopups();
            // Differs from the point just stored, so the next move gets through even if the cursor
            // has not moved.
            g_ptLastMouse = {0, 0};
        }
        return;
    }
    if (IsPointTrusted(pt, hwndPt))
        return;
    // Only moves visit the bars one by one. Presses and releases deal with the whole chain on the
    // first pass and return.
    for (int i = 0; i < GetTrackedCount(); i++) {
        CXTPCommandBar* pBar = m_arrTracked[i];
        if (IsMouseMove(nMessage)) {
            // Suspended bars and bars without a window get no outside moves.
            if (pBar->GetInputSuspended() > 0 || pBar->GetSafeHwnd() == nullptr)
                continue;
            CPoint ptClient(pt);
            pBar->ScreenToClient(&ptClient);
            pBar->OnMouseMove(0, ptClient);
        } else if (IsButtonDown(nMessage)) {
            SendTrackLost();
            return;
        } else if (nMessage == WM_LBUTTONUP || nMessage == WM_NCLBUTTONUP) {
            // A held lock keeps the chain open on a release outside it, but not on a press.
            if (m_nLock > 0)
                return;
            SendTrackLost();
            return;
        } else {
            return;
        }
    }
}

void CXTPMouseManager::RefreshCursorPos()
{
    // Must come before SetCursorPos, or the hook could drop the resulting move as a repeat.
    g_ptLastMouse = {-1, -1};
    POINT pt;
    if (::GetCursorPos(&pt))
        ::SetCursorPos(pt.x, pt.y);
}

// ---- mouse leave ----------------------------------------------------------------

void CXTPMouseManager::TrackMouseLeave(HWND hWnd)
{
    // The timer already runs for this window. Null while nothing is tracked also ends here.
    if (hWnd == m_hwndLeave)
        return;
    // The previous window is told at once that the mouse left, since its timer stops before it
    // could notice. Passing null ends tracking this way.
    if (m_hwndLeave != nullptr && ::IsWindow(m_hwndLeave)) {
        ::KillTimer(m_hwndLeave, kLeaveTimer);
        ::SendMessageW(m_hwndLeave, WM_MOUSELEAVE, 0, 0);
    }
    m_hwndLeave = hWnd;
    if (hWnd != nullptr)
        ::SetTimer(hWnd, kLeaveTimer, kLeaveInterval, MouseLeaveTimerProc);
}

void CALLBACK CXTPMouseManager::MouseLeaveTimerProc(HWND hWnd, UINT /*nMessage*/, UINT_PTR nIdEvent, DWORD)
{
    CXTPMouseManager* pManager = DAVGetMouseManager();
    if (!::IsWindow(hWnd)) {
        if (pManager->m_hwndLeave == hWnd)
            pManager->m_hwndLeave = nullptr;
        return;
    }
    // A timer left over from a window no longer tracked stops itself.
    if (hWnd != pManager->m_hwndLeave) {
        ::KillTimer(hWnd, nIdEvent);
        return;
    }
    POINT pt;
    RECT rc;
    ::GetCursorPos(&pt);
    ::GetWindowRect(hWnd, &rc);
    // A child window counts as left when its top parent is inactive, even with the cursor still
    // over it. Top-level and popup windows need only the rectangle test.
    const BOOL bInside =
        ::PtInRect(&rc, pt) && (::GetParent(hWnd) == nullptr || (::GetWindowLongW(hWnd, GWL_STYLE) & WS_POPUP) != 0 ||
                                CXTPDrawHelpers::IsTopParentActive(hWnd));
    if (bInside)
        return;
    ::KillTimer(hWnd, nIdEvent);
    // Clearing this lets a later TrackMouseLeave for the same window start a new timer instead of
    // returning early.
    pManager->m_hwndLeave = nullptr;
    ::PostMessageW(hWnd, WM_MOUSELEAVE, 0, 0);
}

CXTPMouseManager* DAVGetMouseManager()
{
    // The first call on a thread constructs the manager and so installs its hook; the destructor
    // removes it when the thread ends.
    static thread_local CXTPMouseManager manager;
    return &manager;
}

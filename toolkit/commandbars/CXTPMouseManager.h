#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"

class CXTPCommandBar;

// The thread's tracker of open popups (one per thread, made on first use,
// destroyed when the thread ends). It keeps the bars in tracking mode
// (oldest first), watches every mouse message of the thread through a
// WH_MOUSE hook installed for the current thread only, closes the whole
// chain when the user presses a button outside it (unless the point lies
// in a trusted window), and polls windows for mouse leave.
class CXTPMouseManager
{
public:
    using CTrackArray = CArray<CXTPCommandBar*, CXTPCommandBar*>;
    using CTrustedArray = CArray<HWND, HWND>;
    static constexpr UINT_PTR kLeaveTimer = 113341;
    static constexpr UINT kLeaveInterval = 50;

    CXTPMouseManager();
    virtual ~CXTPMouseManager();
    CXTPMouseManager(const CXTPMouseManager&) = delete;
    CXTPMouseManager& operator=(const CXTPMouseManager&) = delete;

    void SetupHook(BOOL bHook);
    BOOL IsHooked() const { return m_hHook != nullptr; }

    // A bar entered or left tracking mode.
    void SetTrack(CXTPCommandBar* pBar);
    void RemoveTrack(CXTPCommandBar* pBar);
    // Closes the whole chain, oldest bar first.
    void SendTrackLost();
    // While the oldest bar is suspended, the bars that are not lose tracking.
    void CloseUnlockedPopups();
    // Raises (TRUE) or lowers the input-suspended counter of every tracked bar.
    void LockTrackRecurse(BOOL bLock);
    BOOL IsTracked(const CXTPCommandBar* pBar) const;
    int GetTrackedCount() const { return static_cast<int>(m_arrTracked.GetSize()); }
    CXTPCommandBar* GetTrackedAt(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetTrackedCount() ? m_arrTracked[nIndex] : nullptr;
    }
    // TRUE while popups are tracked and pBar is not among them.
    BOOL IsTrackedLock(const CXTPCommandBar* pBar) const { return GetTrackedCount() > 0 && !IsTracked(pBar); }
    // FALSE without tracked bars; else TRUE for null, a suspended bar or
    // a bar outside the chain.
    BOOL IsMouseLocked(const CXTPCommandBar* pBar) const;

    // The lock count of nested capture loops.
    void LockMouseMove() { m_nLock++; }
    void UnlockMouseMove() { m_nLock--; }
    BOOL IsMouseLocked() const { return m_nLock > 0; }
    int GetLockCount() const { return m_nLock; }

    CXTPCommandBar* GetSelected() const { return m_pSelected; }
    void SetSelected(CXTPCommandBar* pBar) { m_pSelected = pBar; }
    BOOL IsForceExpanded() const { return m_bForceExpanded; }
    void SetForceExpanded(BOOL bExpanded) { m_bForceExpanded = bExpanded; }
    BOOL IsIgnoreLButtonUp() const { return m_bIgnoreLButtonUp; }
    void SetIgnoreLButtonUp(BOOL bIgnore) { m_bIgnoreLButtonUp = bIgnore; }

    static BOOL IsDescendantWindow(HWND hwndAncestor, HWND hwnd);
    // The newest tracked bar that holds the screen point, else null.
    CXTPCommandBar* HitTestTrackedBar(POINT pt) const;
    // TRUE when pMsg is a button press that should close the popups.
    BOOL PreviewTrackLost(CXTPCommandBar* pBar, const MSG* pMsg) const;

    // A mouse message of the thread: a press outside the tracked popups closes them.
    void ProcessMouseMessage(UINT nMessage, POINT pt);

    void AddTrustedWindow(HWND hWnd);
    void RemoveTrustedWindow(HWND hWnd);
    BOOL IsTrustedWindow(HWND hWnd) const;

    // Forgets the last point and moves the cursor where it is, so that a
    // fresh mouse move follows.
    void RefreshCursorPos();
    // Polls hWnd every 50 ms and posts WM_MOUSELEAVE when the cursor left it.
    void TrackMouseLeave(HWND hWnd);
    HWND GetLeaveWindow() const { return m_hwndLeave; }

private:
    static LRESULT CALLBACK MouseProc(int nCode, WPARAM wParam, LPARAM lParam);
    static void CALLBACK MouseLeaveTimerProc(HWND hWnd, UINT nMessage, UINT_PTR nIdEvent, DWORD dwTime);
    BOOL IsPointTrusted(POINT pt, HWND hwndPt) const;
    int HitTestIndex(POINT pt, HWND hwndPt) const;

    int m_nLock = 0;
    CTrackArray m_arrTracked;
    HHOOK m_hHook = nullptr;
    CXTPCommandBar* m_pSelected = nullptr;
    HWND m_hwndLeave = nullptr;
    BOOL m_bForceExpanded = FALSE;
    CTrustedArray m_arrTrusted;
    BOOL m_bIgnoreLButtonUp = FALSE;
};

// The calling thread's mouse manager.
CXTPMouseManager* DAVGetMouseManager();

#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"

class CXTPCommandBar;

// The thread's tracker of open popups (one per thread, made on first use,
// destroyed when the thread ends). So far the tracked bars, the lock count
// and the last selected bar that bars and the command bars ask about; the
// thread hooks that close popups on outside clicks come with the popup
// tracking issue.
class CXTPMouseManager
{
public:
    CXTPMouseManager();
    ~CXTPMouseManager();
    CXTPMouseManager(const CXTPMouseManager&) = delete;
    CXTPMouseManager& operator=(const CXTPMouseManager&) = delete;

    void SetTrack(CXTPCommandBar* pBar);
    void RemoveTrack(CXTPCommandBar* pBar);
    // Every tracked bar loses its tracking (last opened first).
    void SendTrackLost();
    BOOL IsTracked(const CXTPCommandBar* pBar) const;
    int GetTrackedCount() const { return static_cast<int>(m_arrTracked.GetSize()); }
    CXTPCommandBar* GetTrackedAt(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetTrackedCount() ? m_arrTracked[nIndex] : nullptr;
    }
    // TRUE while popups are tracked and pBar is not among them.
    BOOL IsTrackedLock(const CXTPCommandBar* pBar) const
    {
        return GetTrackedCount() > 0 && !IsTracked(pBar);
    }
    void LockMouseMove() { m_nLock++; }
    void UnlockMouseMove() { m_nLock--; }
    BOOL IsMouseLocked() const { return m_nLock > 0; }
    CXTPCommandBar* GetSelected() const { return m_pSelected; }
    void SetSelected(CXTPCommandBar* pBar) { m_pSelected = pBar; }

private:
    CArray<CXTPCommandBar*, CXTPCommandBar*> m_arrTracked;
    int m_nLock = 0;
    CXTPCommandBar* m_pSelected = nullptr;
};

// The calling thread's mouse manager.
CXTPMouseManager* DAVGetMouseManager();

#include "toolkit/commandbars/CXTPMouseManager.h"

#include "toolkit/commandbars/CXTPCommandBar.h"

CXTPMouseManager::CXTPMouseManager() = default;

CXTPMouseManager::~CXTPMouseManager() = default;

void CXTPMouseManager::SetTrack(CXTPCommandBar* pBar)
{
    if (pBar != nullptr && !IsTracked(pBar))
        m_arrTracked.Add(pBar);
}

void CXTPMouseManager::RemoveTrack(CXTPCommandBar* pBar)
{
    for (int i = 0; i < GetTrackedCount(); i++) {
        if (m_arrTracked[i] == pBar) {
            m_arrTracked.RemoveAt(i);
            return;
        }
    }
}

BOOL CXTPMouseManager::IsTracked(const CXTPCommandBar* pBar) const
{
    for (int i = 0; i < GetTrackedCount(); i++) {
        if (m_arrTracked[i] == pBar)
            return TRUE;
    }
    return FALSE;
}

void CXTPMouseManager::SendTrackLost()
{
    // Closing one popup may close others: take them one at a time.
    while (GetTrackedCount() > 0) {
        CXTPCommandBar* pBar = m_arrTracked[GetTrackedCount() - 1];
        m_arrTracked.RemoveAt(GetTrackedCount() - 1);
        pBar->OnTrackLost();
    }
}

CXTPMouseManager* DAVGetMouseManager()
{
    static thread_local CXTPMouseManager manager;
    return &manager;
}

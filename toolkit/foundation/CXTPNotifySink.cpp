/*
 * Routes each event code to one delegate that the sink owns. Advise stores the delegate before the
 * base class connects, so an event raised while connecting already finds its handler. UnadviseAll
 * in the base calls OnUnadvise, which deletes the delegate again.
 */
#include "toolkit/foundation/CXTPNotifySink.h"

CXTPNotifySink::CXTPNotifySink()
{
    m_mapDelegates.InitHashTable(10, FALSE);
}

CXTPNotifySink::~CXTPNotifySink()
{
    POSITION pos = m_mapDelegates.GetStartPosition();
    while (pos != nullptr) {
        DWORD dwCode = 0;
        CXTPNotifySinkDelegate* pDelegate = nullptr;
        m_mapDelegates.GetNextAssoc(pos, dwCode, pDelegate);
        delete pDelegate;
    }
    m_mapDelegates.RemoveAll();
}

ULONGLONG CXTPNotifySink::Advise(CXTPNotifyConnection* pConnection, DWORD dwCode, CXTPNotifySinkDelegate* pDelegate)
{
    CXTPNotifySinkDelegate* pOld = nullptr;
    // The pointer test matters when the same delegate is stored again for its code: deleting it
    // would leave a dangling pointer in the map.
    if (m_mapDelegates.Lookup(dwCode, pOld) && pOld != pDelegate)
        delete pOld;
    m_mapDelegates.SetAt(dwCode, pDelegate);
    return AdviseConnection(pConnection, dwCode);
}

void CXTPNotifySink::OnEvent(DWORD dwCode, WPARAM wParam, LPARAM lParam, DWORD /*dwFlags*/)
{
    CXTPNotifySinkDelegate* pDelegate = GetDelegate(dwCode);
    if (pDelegate != nullptr)
        pDelegate->Invoke(dwCode, wParam, lParam);
}

void CXTPNotifySink::OnUnadvise(DWORD dwCode)
{
    CXTPNotifySinkDelegate* pDelegate = nullptr;
    // A code advised on two connections arrives here twice; the second lookup fails, so nothing is
    // deleted twice.
    if (m_mapDelegates.Lookup(dwCode, pDelegate)) {
        m_mapDelegates.RemoveKey(dwCode);
        delete pDelegate;
    }
}

CXTPNotifySinkDelegate* CXTPNotifySink::GetDelegate(DWORD dwCode) const
{
    CXTPNotifySinkDelegate* pDelegate = nullptr;
    return m_mapDelegates.Lookup(dwCode, pDelegate) ? pDelegate : nullptr;
}

/*
 * Connects a sink to event sources and records each successful advise under its cookie, so that
 * UnadviseAll can undo them.
 */
#include "toolkit/foundation/CXTPNotifySinkBase.h"

#include "toolkit/foundation/CXTPNotifyConnection.h"

void CXTPNotifySinkBase::OnUnadvise(DWORD /*dwCode*/) {}

ULONGLONG CXTPNotifySinkBase::AdviseConnection(CXTPNotifyConnection* pConnection, DWORD dwCode)
{
    if (pConnection == nullptr)
        return 0;
    const ULONGLONG nCookie = pConnection->Advise(dwCode, this);
    if (nCookie == 0)
        return 0;
    // Matches the InternalRelease in UnadviseAll. It follows the cookie test, so a failed advise
    // leaves no reference behind.
    pConnection->InternalAddRef();
    ADVISE_DESCRIPTOR advise;
    advise.dwCode = dwCode;
    advise.pConnection = pConnection;
    advise.nCookie = nCookie;
    m_mapAdvises.SetAt(nCookie, advise);
    return nCookie;
}

void CXTPNotifySinkBase::UnadviseAll()
{
    POSITION pos = m_mapAdvises.GetStartPosition();
    while (pos != nullptr) {
        ULONGLONG nCookie = 0;
        ADVISE_DESCRIPTOR advise;
        m_mapAdvises.GetNextAssoc(pos, nCookie, advise);
        OnUnadvise(advise.dwCode);
        advise.pConnection->Unadvise(advise.nCookie);
        // Comes after Unadvise because dropping this reference may end the connection's life.
        advise.pConnection->InternalRelease();
    }
    m_mapAdvises.RemoveAll();
}

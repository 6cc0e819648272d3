/*
 * Keeps a list of descriptors, one per Advise, and sends an event to those whose code matches.
 * SendEvent copies the matches onto a shared stack, where nested sends use the space above their
 * caller's, then looks each one up again by cookie before calling it. The lock comes from the
 * virtual GetSyncObject and is released around each receiver call.
 */
#include "toolkit/foundation/CXTPNotifyConnection.h"

#include "platform/classlib/CSingleLock.h"
#include "toolkit/foundation/CXTPNotifySinkBase.h"

const UINT DAV_WM_NOTIFICATIONSINK_MTONEVENT = ::RegisterWindowMessageW(L"DAVNotificationSinkMTOnEvent");

CXTPNotifyConnection::~CXTPNotifyConnection()
{
    // During destruction GetSyncObject resolves to this class's version, so an override in a
    // derived class no longer supplies the lock here.
    RemoveAllConnections();
}

ULONGLONG CXTPNotifyConnection::Advise(DWORD dwCode, CXTPNotifySinkBase* pSink)
{
    CSingleLock lock(GetSyncObject(), TRUE);
    CONNECTION_DESCRIPTOR* pDescriptor = new CONNECTION_DESCRIPTOR;
    pDescriptor->dwCode = dwCode;
    pDescriptor->pSink = pSink;
    pDescriptor->nCookie = reinterpret_cast<ULONGLONG>(pDescriptor);
    m_arrConnections.Add(pDescriptor);
    return pDescriptor->nCookie;
}

void CXTPNotifyConnection::Unadvise(ULONGLONG nCookie)
{
    CSingleLock lock(GetSyncObject(), TRUE);
    try {
        const int nIndex = FindConnection(nCookie);
        // An unknown or already removed cookie gives -1, and nothing happens.
        if (nIndex >= 0) {
            delete m_arrConnections[nIndex];
            m_arrConnections.RemoveAt(nIndex);
        }
    } catch (...) {}
}

int CXTPNotifyConnection::FindConnection(ULONGLONG nCookie)
{
    // Unadvise and SendEvent call this with the lock already held, so a replacement sync object
    // must let the same thread lock it twice.
    CSingleLock lock(GetSyncObject(), TRUE);
    for (INT_PTR i = 0; i < m_arrConnections.GetSize(); i++) {
        if (m_arrConnections[i]->nCookie == nCookie)
            return static_cast<int>(i);
    }
    return -1;
}

void CXTPNotifyConnection::RemoveAllConnections()
{
    CSingleLock lock(GetSyncObject(), TRUE);
    for (INT_PTR i = 0; i < m_arrConnections.GetSize(); i++)
        delete m_arrConnections[i];
    m_arrConnections.RemoveAll();
}

BOOL CXTPNotifyConnection::SendEvent(DWORD dwCode, WPARAM wParam, LPARAM lParam, DWORD dwFlags)
{
    CSingleLock lock(GetSyncObject(), TRUE);
    InternalAddRef(); // a receiver must not delete the connection under us

    // Allows for every connection matching; the stack grows when needed and isn't shrunk here.
    const INT_PTR nNeeded = m_nDeliveryTop + m_arrConnections.GetSize();
    if (m_arrDeliveryStack.GetSize() < nNeeded)
        m_arrDeliveryStack.SetSize(nNeeded);
    const int nStart = m_nDeliveryTop;
    for (INT_PTR i = 0; i < m_arrConnections.GetSize(); i++) {
        if (m_arrConnections[i]->dwCode == dwCode)
            m_arrDeliveryStack[m_nDeliveryTop++] = *m_arrConnections[i];
    }
    // With three matches from 0 the range is 0..2 and the top 3, so a nested send starts at 3.
    // Without a match nEnd is nStart - 1 and the loop is skipped.
    const int nEnd = m_nDeliveryTop - 1;
    lock.Unlock();

    for (int i = nStart; i <= nEnd; i++) {
        lock.Lock();
        // The stack may have been reallocated by a nested send: copy the entry.
        const ULONGLONG nCookie = m_arrDeliveryStack[i].nCookie;
        const int nIndex = FindConnection(nCookie);
        // The receiver is taken from the live descriptor, never from the
        // snapshot: a sink unadvised and deleted meanwhile must not be called
        // even when a new descriptor got the old address.
        CXTPNotifySinkBase* pSink =
            nIndex >= 0 && m_arrConnections[nIndex]->dwCode == dwCode ? m_arrConnections[nIndex]->pSink : nullptr;
        lock.Unlock();
        if (pSink == nullptr)
            continue;
        // An exception from one receiver is dropped so that the remaining ones still get the
        // event.
        try {
            pSink->OnEvent(dwCode, wParam, lParam, dwFlags);
        } catch (...) {}
    }

    lock.Lock();
    m_nDeliveryTop = nStart;
    lock.Unlock();
    // Judged by the snapshot: TRUE even if the matching sinks were all unadvised before their
    // turn.
    const BOOL bDelivered = nEnd >= nStart;
    // This may drop the last reference, so the stack top is restored and the result kept in a
    // local beforehand.
    InternalRelease();
    return bDelivered;
}

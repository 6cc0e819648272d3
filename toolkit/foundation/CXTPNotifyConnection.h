#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CSyncObject.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPNotifySinkBase;

// A publisher of numbered toolkit events. Sinks advise for one code at a
// time and get a cookie (the address of their descriptor). Sending is
// re-entrant: each send copies the matching descriptors onto a delivery
// stack and delivers from that snapshot without the lock held, skipping
// receivers unadvised meanwhile, so receivers may advise, unadvise or send.
class CXTPNotifyConnection : public CXTPCmdTarget
{
public:
    struct CONNECTION_DESCRIPTOR
    {
        DWORD dwCode = 0;
        CXTPNotifySinkBase* pSink = nullptr;
        ULONGLONG nCookie = 0;
    };

    // Locks nothing: every connection here lives on the user-interface thread.
    class CEmptySyncObject : public CSyncObject
    {
    public:
        CEmptySyncObject() : CSyncObject(L"DAVEmptySyncObject") {}
        BOOL Lock(DWORD /*dwTimeout*/ = INFINITE) override { return TRUE; }
        BOOL Unlock() override { return TRUE; }
        BOOL Unlock(LONG /*lCount*/, LPLONG /*lpPrevCount*/ = nullptr) override { return TRUE; }
    };

    CXTPNotifyConnection() = default;
    ~CXTPNotifyConnection() override;

    virtual CSyncObject* GetSyncObject() { return &m_syncObject; }

    ULONGLONG Advise(DWORD dwCode, CXTPNotifySinkBase* pSink);
    void Unadvise(ULONGLONG nCookie);
    int FindConnection(ULONGLONG nCookie);
    void RemoveAllConnections();
    // TRUE when at least one advise matched.
    BOOL SendEvent(DWORD dwCode, WPARAM wParam, LPARAM lParam, DWORD dwFlags = 0);

    INT_PTR GetConnectionCount() const { return m_arrConnections.GetSize(); }

private:
    CArray<CONNECTION_DESCRIPTOR*, CONNECTION_DESCRIPTOR*> m_arrConnections;
    CArray<CONNECTION_DESCRIPTOR, const CONNECTION_DESCRIPTOR&> m_arrDeliveryStack;
    int m_nDeliveryTop = 0;
    CEmptySyncObject m_syncObject;
};

// Registered at start-up; nothing here sends or handles it.
extern const UINT DAV_WM_NOTIFICATIONSINK_MTONEVENT;

#pragma once
#include <windows.h>

#include "platform/classlib/CMap.h"

class CXTPNotifyConnection;

// A receiver of a connection's events. Every advise it made is recorded
// under its cookie and holds a reference on its connection until
// UnadviseAll, which the owner calls before deleting the sink.
class CXTPNotifySinkBase
{
public:
    struct ADVISE_DESCRIPTOR
    {
        DWORD dwCode = 0;
        CXTPNotifyConnection* pConnection = nullptr;
        ULONGLONG nCookie = 0;
    };

    CXTPNotifySinkBase() = default;
    virtual ~CXTPNotifySinkBase() = default;

    CXTPNotifySinkBase(const CXTPNotifySinkBase&) = delete;
    CXTPNotifySinkBase& operator=(const CXTPNotifySinkBase&) = delete;

    virtual void OnEvent(DWORD dwCode, WPARAM wParam, LPARAM lParam, DWORD dwFlags) = 0;
    virtual void OnUnadvise(DWORD dwCode);

    void UnadviseAll();
    INT_PTR GetAdviseCount() const { return m_mapAdvises.GetCount(); }

protected:
    // Advises this sink on the connection and records it; the cookie or 0.
    ULONGLONG AdviseConnection(CXTPNotifyConnection* pConnection, DWORD dwCode);

    CMap<ULONGLONG, ULONGLONG, ADVISE_DESCRIPTOR, const ADVISE_DESCRIPTOR&> m_mapAdvises;
};

#pragma once
#include <windows.h>

#include "platform/classlib/CMap.h"
#include "toolkit/foundation/CXTPNotifySinkBase.h"
#include "toolkit/foundation/CXTPNotifySinkDelegate.h"

// A sink that hands each event code to one delegate of its own.
class CXTPNotifySink : public CXTPNotifySinkBase
{
public:
    CXTPNotifySink();
    ~CXTPNotifySink() override;

    // Stores the delegate for the code (deleting an earlier one) and, with a
    // connection, advises on it: the cookie, or 0.
    ULONGLONG Advise(CXTPNotifyConnection* pConnection, DWORD dwCode, CXTPNotifySinkDelegate* pDelegate);

    void OnEvent(DWORD dwCode, WPARAM wParam, LPARAM lParam, DWORD dwFlags) override;
    void OnUnadvise(DWORD dwCode) override;

    CXTPNotifySinkDelegate* GetDelegate(DWORD dwCode) const;

private:
    CMap<DWORD, DWORD, CXTPNotifySinkDelegate*, CXTPNotifySinkDelegate*> m_mapDelegates;
};

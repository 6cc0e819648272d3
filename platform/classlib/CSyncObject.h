#pragma once
#include <windows.h>
#include "platform/classlib/CObject.h"

// Base of the synchronisation objects: a handle to wait on, locked and
// unlocked through CSingleLock.
class CSyncObject : public CObject
{
    DECLARE_DYNAMIC(CSyncObject)
public:
    explicit CSyncObject(LPCTSTR pstrName = nullptr);
    ~CSyncObject() override;

    virtual BOOL Lock(DWORD dwTimeout = INFINITE);
    virtual BOOL Unlock() = 0;
    virtual BOOL Unlock(LONG /*lCount*/, LPLONG /*lpPrevCount*/ = nullptr) { return TRUE; }
    operator HANDLE() const { return m_hObject; }

    HANDLE m_hObject = nullptr;
};

/*
 * Waits on, and finally closes, the kernel handle that the synchronisation object owns.
 */
#include "platform/classlib/CSyncObject.h"

IMPLEMENT_DYNAMIC(CSyncObject, CObject)

CSyncObject::CSyncObject(LPCTSTR /*pstrName*/) {}

CSyncObject::~CSyncObject()
{
    if (m_hObject != nullptr) {
        ::CloseHandle(m_hObject);
        m_hObject = nullptr;
    }
}

BOOL CSyncObject::Lock(DWORD dwTimeout)
{
    if (m_hObject == nullptr)
        return FALSE;
    // A timeout or a failed wait comes out as FALSE.
    DWORD dwRet = ::WaitForSingleObject(m_hObject, dwTimeout);
    // An abandoned mutex is still ours now.
    return dwRet == WAIT_OBJECT_0 || dwRet == WAIT_ABANDONED;
}

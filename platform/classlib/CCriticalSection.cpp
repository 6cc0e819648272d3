/*
 * Wraps a Win32 critical section, which its owning thread may enter again if each Lock is matched
 * by an Unlock.
 */
#include "platform/classlib/CCriticalSection.h"

IMPLEMENT_DYNAMIC(CCriticalSection, CSyncObject)

CCriticalSection::CCriticalSection() : CSyncObject(nullptr)
{
    ::InitializeCriticalSection(&m_sect);
}

CCriticalSection::~CCriticalSection()
{
    ::DeleteCriticalSection(&m_sect);
}

BOOL CCriticalSection::Lock(DWORD dwTimeout)
{
    // Zero only tries: FALSE means another thread holds the section and no Unlock is due.
    if (dwTimeout == 0)
        return ::TryEnterCriticalSection(&m_sect);
    ::EnterCriticalSection(&m_sect);
    return TRUE;
}

BOOL CCriticalSection::Unlock()
{
    ::LeaveCriticalSection(&m_sect);
    return TRUE;
}

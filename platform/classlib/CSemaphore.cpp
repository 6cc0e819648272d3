/*
 * Creates the Win32 semaphore and throws a resource exception if that fails.
 */
#include "platform/classlib/CSemaphore.h"
#include "platform/classlib/CResourceException.h"

IMPLEMENT_DYNAMIC(CSemaphore, CSyncObject)

CSemaphore::CSemaphore(LONG lInitialCount, LONG lMaxCount, LPCTSTR pstrName, LPSECURITY_ATTRIBUTES lpsaAttributes)
    : CSyncObject(pstrName)
{
    // If pstrName already exists, the existing semaphore is opened and both counts are ignored.
    m_hObject = ::CreateSemaphoreW(lpsaAttributes, lInitialCount, lMaxCount, pstrName);
    if (m_hObject == nullptr)
        AfxThrowResourceException();
}

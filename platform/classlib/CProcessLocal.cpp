/*
 * Holds one lazily created object behind a critical section; once it exists, later calls return it
 * without locking.
 */
#include "platform/classlib/CProcessLocal.h"

#include "platform/classlib/CException.h"

CProcessLocalObject::CProcessLocalObject()
{
    ::InitializeCriticalSection(&m_cs);
}

CProcessLocalObject::~CProcessLocalObject()
{
    delete m_pObject;
    m_pObject = nullptr;
    ::DeleteCriticalSection(&m_cs);
}

CNoTrackObject* CProcessLocalObject::GetData(CNoTrackObject* (*pfnCreateObject)())
{
    if (m_pObject != nullptr)
        return m_pObject;
    ::EnterCriticalSection(&m_cs);
    // Checked again under the lock, since another thread may have made the object while this one
    // waited.
    if (m_pObject == nullptr) {
        try {
            m_pObject = pfnCreateObject();
        } catch (CException* e) {
            // Out of memory: no object this time.
            e->Delete();
        } catch (...) {
            ::LeaveCriticalSection(&m_cs);
            // The lock is released before the exception travels on; otherwise other threads would
            // wait forever.
            throw;
        }
    }
    CNoTrackObject* pObject = m_pObject;
    ::LeaveCriticalSection(&m_cs);
    return pObject;
}

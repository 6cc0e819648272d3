/*
 * Builds a service on its first request and tears it down once, when the holder is destroyed or
 * the application shuts down, whichever comes first. The constructor subscribes the holder to the
 * application, GetInstance fills the instance pointer under the critical section, and Destroy
 * clears it and sets the flag that makes later requests throw. Both endings go through Destroy, so
 * the second one returns at once.
 */
#include "toolkit/foundation/CXTPSingletonPointer.h"

#include "platform/classlib/CException.h"
#include "platform/classlib/COleException.h"
#include "toolkit/foundation/CXTPApplication.h"
#include "toolkit/foundation/CXTPCriticalSectionLock.h"

namespace {
// The application, or null once it has shut down.
CXTPApplication* LiveApplication()
{
    try {
        return DAVGetApplication();
    } catch (COleException* e) {
        // Class library exceptions are caught by pointer, and the catcher has to delete them.
        e->Delete();
        return nullptr;
    }
}
} // namespace

CXTPSingletonPointer::CXTPSingletonPointer(SIZE_T nSize, PFNCREATE pfnCreate, PFNDESTROY pfnDestroy)
    : m_nSize(nSize), m_pfnCreate(pfnCreate), m_pfnDestroy(pfnDestroy)
{
    ::InitializeCriticalSection(&m_cs);
    Register();
}

CXTPSingletonPointer::~CXTPSingletonPointer()
{
    Destroy();
    ::DeleteCriticalSection(&m_cs);
}

void CXTPSingletonPointer::Register()
{
    DAVGetApplication()->Subscribe(this);
}

void* CXTPSingletonPointer::GetInstance()
{
    if (m_bDestroyed)
        AfxThrowMemoryException();
    if (m_pInstance != nullptr)
        return m_pInstance;
    {
        CXTPCriticalSectionLock lock(&m_cs);
        // Another thread may have built the service while this one waited for the section, hence
        // the second test.
        if (m_pInstance == nullptr) {
            void* pBlock = ::HeapAlloc(::GetProcessHeap(), HEAP_ZERO_MEMORY, m_nSize);
            if (pBlock != nullptr) {
                BOOL bCreated = FALSE;
                try {
                    bCreated = m_pfnCreate(pBlock);
                } catch (...) {
                    ::HeapFree(::GetProcessHeap(), 0, pBlock);
                    // The pointer is still null here, so a later call tries the construction
                    // again.
                    throw;
                }
                if (bCreated)
                    m_pInstance = pBlock;
                else
                    ::HeapFree(::GetProcessHeap(), 0, pBlock);
            }
        }
    }
    if (m_pInstance == nullptr)
        AfxThrowMemoryException();
    return m_pInstance;
}

void CXTPSingletonPointer::Destroy()
{
    if (m_bDestroyed)
        return;
    if (CXTPApplication* pApplication = LiveApplication())
        pApplication->Unsubscribe(this);
    if (m_pInstance != nullptr) {
        void* pObject = m_pInstance;
        m_pfnDestroy(pObject);
        ::HeapFree(::GetProcessHeap(), 0, pObject);
        m_pInstance = nullptr;
    }
    // Set even when no service was ever built, so an unused holder also refuses later requests.
    m_bDestroyed = TRUE;
}

void CXTPSingletonPointer::OnBeforeApplicationShutdown(CXTPApplication*) {}

void CXTPSingletonPointer::OnApplicationShutdown(CXTPApplication* pApplication)
{
    // Marked removed in the application that is notifying (the process's
    // own, unless another one was told about this holder).
    if (!m_bDestroyed && pApplication != nullptr)
        pApplication->Unsubscribe(this);
    Destroy();
}

#pragma once
#include <windows.h>
#include <new>
#include "toolkit/foundation/IXTPApplicationEvents.h"

// Holder of one process-wide toolkit service. The service is built on first
// use, in place, in a zero-filled block of the process heap, under the
// holder's critical section (double-checked). The holder is destroyed at
// process exit (or by the application's shutdown) and destroys the service
// once; a destroyed service is never built again: GetInstance then throws
// the memory exception.
//
// An accessor keeps a function-local static holder:
//     CXTPDpiHelper* DAVGetDpiHelper()
//     {
//         static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CXTPDpiHelper>());
//         return static_cast<CXTPDpiHelper*>(holder.GetInstance());
//     }
class CXTPSingletonPointer : public IXTPApplicationEvents
{
public:
    using PFNCREATE = BOOL (*)(void* pBlock); // constructs in place; FALSE on failure
    using PFNDESTROY = void (*)(void* pObject); // runs the destructor, keeps the block

    struct SERVICE_TYPE
    {
        SIZE_T nSize;
        PFNCREATE pfnCreate;
        PFNDESTROY pfnDestroy;
    };

    CXTPSingletonPointer(SIZE_T nSize, PFNCREATE pfnCreate, PFNDESTROY pfnDestroy);
    explicit CXTPSingletonPointer(const SERVICE_TYPE& type)
        : CXTPSingletonPointer(type.nSize, type.pfnCreate, type.pfnDestroy)
    {}
    virtual ~CXTPSingletonPointer();

    CXTPSingletonPointer(const CXTPSingletonPointer&) = delete;
    CXTPSingletonPointer& operator=(const CXTPSingletonPointer&) = delete;

    void* GetInstance();
    void Destroy();
    BOOL IsDestroyed() const { return m_bDestroyed; }

    void OnBeforeApplicationShutdown(CXTPApplication* pApplication) override;
    void OnApplicationShutdown(CXTPApplication* pApplication) override;

    // Size and callbacks for a service class with a default constructor.
    template <class T>
    static SERVICE_TYPE Make()
    {
        return SERVICE_TYPE{sizeof(T), &CreateInPlace<T>, &DestroyInPlace<T>};
    }

    template <class T>
    static BOOL CreateInPlace(void* pBlock)
    {
        new (pBlock) T();
        return TRUE;
    }

    template <class T>
    static void DestroyInPlace(void* pObject)
    {
        static_cast<T*>(pObject)->~T();
    }

private:
    void Register();

    void* volatile m_pInstance = nullptr;
    CRITICAL_SECTION m_cs;
    SIZE_T m_nSize;
    PFNCREATE m_pfnCreate;
    PFNDESTROY m_pfnDestroy;
    BOOL m_bDestroyed = FALSE;
};

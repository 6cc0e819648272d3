#pragma once
#include <windows.h>

#include "platform/classlib/CGdiObject.h"
#include "platform/classlib/CObject.h"

class CXTPGdiObjectCacheBase;

// One shared GDI object of a cache with its own copy of the key and a
// reference count (1 at creation, changed with interlocked operations). The
// last Release deletes the GDI object and the entry, under the cache's lock
// while the cache exists; once the cache is gone the entry lives on alone.
class CXTPCachedGdiObjectReferenceBase : public CObject
{
    DECLARE_DYNAMIC(CXTPCachedGdiObjectReferenceBase)
public:
    ~CXTPCachedGdiObjectReferenceBase() override = default;

    void AddRef() { ::InterlockedIncrement(&m_nRefCount); }
    // Returns the result of deleting the GDI object, or TRUE.
    BOOL Release();

    CGdiObject* GetCachedObject() const { return m_pObject; }
    const void* GetKey() const { return m_pKey; }
    LONG GetRefCount() const { return m_nRefCount; }
    CXTPGdiObjectCacheBase* GetCache() const { return m_pCache; }
    // The cache is being destroyed.
    void DetachFromCache() { m_pCache = nullptr; }

    virtual BOOL DeleteGdiObject() = 0;

protected:
    CXTPCachedGdiObjectReferenceBase(CXTPGdiObjectCacheBase* pCache, CGdiObject* pObject, const void* pKey)
        : m_pCache(pCache), m_pObject(pObject), m_pKey(pKey)
    {}

    CXTPGdiObjectCacheBase* m_pCache;
    CGdiObject* m_pObject;
    const void* m_pKey;
    volatile LONG m_nRefCount = 1;
};

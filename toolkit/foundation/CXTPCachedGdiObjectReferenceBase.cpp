/*
 * Ends the shared life of a cached GDI object when its count reaches zero, with or without a cache
 * behind it.
 */
#include "toolkit/foundation/CXTPCachedGdiObjectReferenceBase.h"

#include "toolkit/foundation/CXTPGdiObjectCacheBase.h"
#include "toolkit/foundation/CXTPGdiObjectCacheLock.h"

IMPLEMENT_DYNAMIC(CXTPCachedGdiObjectReferenceBase, CObject)

BOOL CXTPCachedGdiObjectReferenceBase::Release()
{
    BOOL bResult = TRUE;
    if (m_pCache != nullptr) {
        bool bLast = false;
        {
            // Counting down and removing the key under one lock keeps a lookup that takes this
            // lock from finding an entry already at zero.
            CXTPGdiObjectCacheLock lock(m_pCache);
            if (::InterlockedDecrement(&m_nRefCount) == 0) {
                bLast = true;
                m_pCache->RemoveFromCache(m_pKey);
                bResult = DeleteGdiObject();
            }
        }
        if (bLast)
            delete this;
        return bResult;
    }
    if (::InterlockedDecrement(&m_nRefCount) == 0) {
        bResult = DeleteGdiObject();
        delete this;
    }
    return bResult;
}

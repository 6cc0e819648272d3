#pragma once
#include <windows.h>

#include "platform/classlib/CObject.h"
#include "toolkit/foundation/CXTPSynchronized.h"

// Base of the process caches of fonts and brushes: a map from a logical
// description to its shared entry, guarded by the reentrant lock of
// CXTPSynchronized (always taken exclusively).
class CXTPGdiObjectCacheBase : public CObject, public CXTPSynchronized
{
    DECLARE_DYNAMIC(CXTPGdiObjectCacheBase)
public:
    ~CXTPGdiObjectCacheBase() override = default;
    // Drops the map's entry for a key (the entry itself is not deleted).
    virtual void RemoveFromCache(const void* pKey) = 0;

protected:
    CXTPGdiObjectCacheBase() = default;
};

#pragma once

#include "toolkit/foundation/CXTPExclusiveLock.h"
#include "toolkit/foundation/CXTPGdiObjectCacheBase.h"

// Holds a GDI object cache's lock exclusively for the length of a block.
class CXTPGdiObjectCacheLock : public CXTPExclusiveLock
{
public:
    explicit CXTPGdiObjectCacheLock(CXTPGdiObjectCacheBase* pCache) : CXTPExclusiveLock(pCache->GetLock()) {}
};

/*
 * Maps each LOGBRUSH to a shared, counted entry. Lookup finds or makes the entry, and the entry's
 * last Release calls RemoveFromCache with the key stored inside it.
 */
#include "toolkit/foundation/CXTPBrushCache.h"

#include <cstring>

#include "toolkit/foundation/CXTPGdiObjectCacheLock.h"
#include "toolkit/foundation/CXTPSingletonPointer.h"

IMPLEMENT_DYNAMIC(CXTPBrushCache, CXTPGdiObjectCacheBase)

template <>
UINT HashKey<const LOGBRUSH&>(const LOGBRUSH& key)
{
    const ULONGLONG hatch = key.lbHatch;
    const DWORD words[4] = {key.lbStyle, key.lbColor, static_cast<DWORD>(hatch), static_cast<DWORD>(hatch >> 32)};
    UINT nHash = 0;
    // Modulo 2^32 the loop comes to 6 minus the sum of the four words: style 0, colour 0xFF, hatch
    // 0 gives 0xFFFFFF07. Descriptions with equal sums collide, and CompareElements tells them
    // apart.
    for (UINT i = 0; i < 4; ++i)
        nHash += (i + 1) * (words[i] + i) + (i + 2) * ~words[i];
    return nHash;
}

template <>
BOOL CompareElements<LOGBRUSH, LOGBRUSH>(const LOGBRUSH* pElement1, const LOGBRUSH* pElement2)
{
    return pElement1->lbStyle == pElement2->lbStyle && pElement1->lbColor == pElement2->lbColor &&
           pElement1->lbHatch == pElement2->lbHatch;
}

CXTPBrushCache::CXTPBrushCache() : m_map(10) {}

CXTPBrushCache::~CXTPBrushCache()
{
    DetachEntries<CXTPCachedBrushReference>(m_map);
}

CXTPCachedBrushReference* CXTPBrushCache::Lookup(const LOGBRUSH* pLogBrush)
{
    if (pLogBrush == nullptr)
        return nullptr;
    XTPLOGBRUSHDESCRIPTOR descriptor;
    descriptor.lb = *pLogBrush;
    return LookupEntry<CXTPCachedBrushReference>(this, m_map, descriptor, descriptor.lb,
                                                 [&descriptor] { return ::CreateBrushIndirect(&descriptor.lb); });
}

void CXTPBrushCache::RemoveFromCache(const void* pKey)
{
    // Release calls this while already holding the same cache's lock, so the lock must allow
    // nested entry by one thread.
    CXTPGdiObjectCacheLock lock(this);
    m_map.RemoveKey(static_cast<const XTPLOGBRUSHDESCRIPTOR*>(pKey)->lb);
}

CXTPBrushCache* DAVGetBrushCache()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CXTPBrushCache>());
    return static_cast<CXTPBrushCache*>(holder.GetInstance());
}

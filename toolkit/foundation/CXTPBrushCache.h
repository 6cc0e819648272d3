#pragma once
#include <windows.h>

#include "platform/classlib/CBrush.h"
#include "platform/classlib/CMap.h"
#include "toolkit/foundation/CXTPCachedGdiObjectReference.h"
#include "toolkit/foundation/CXTPGdiObjectCacheBase.h"

// The key of a cached brush: its LOGBRUSH.
struct XTPLOGBRUSHDESCRIPTOR
{
    LOGBRUSH lb;
};

// Keys of the brush map: style, colour and both halves of the hatch value.
template <>
UINT HashKey<const LOGBRUSH&>(const LOGBRUSH& key);
template <>
BOOL CompareElements<LOGBRUSH, LOGBRUSH>(const LOGBRUSH* pElement1, const LOGBRUSH* pElement2);

class CXTPBrushCache;
using CXTPCachedBrushReference = CXTPCachedGdiObjectReference<XTPLOGBRUSHDESCRIPTOR, CBrush, CXTPBrushCache>;

// The process cache of brushes, one GDI brush per logical description.
// Destroying the cache leaves the entries to their last users.
class CXTPBrushCache : public CXTPGdiObjectCacheBase
{
    DECLARE_DYNAMIC(CXTPBrushCache)
public:
    CXTPBrushCache();
    ~CXTPBrushCache() override;

    // The entry for a brush, with one more reference (made when missing);
    // null when the brush cannot be created.
    CXTPCachedBrushReference* Lookup(const LOGBRUSH* pLogBrush);
    void RemoveFromCache(const void* pKey) override;
    INT_PTR GetCount() const { return m_map.GetCount(); }

private:
    CMap<LOGBRUSH, const LOGBRUSH&, void*, void*&> m_map;
};

// The process's brush cache, made on first use.
CXTPBrushCache* DAVGetBrushCache();

#pragma once
#include <windows.h>

#include "platform/classlib/CObject.h"
#include "toolkit/foundation/CXTPExclusiveLock.h"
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

    // The entry of a key, with one more reference; made when missing from
    // the GDI object create() returns (null when that fails).
    template <class TReference, class TCache, class TMap, class TDescriptor, class TKey, class TCreate>
    static TReference* LookupEntry(TCache* pCache, TMap& map, const TDescriptor& descriptor, const TKey& key,
                                   TCreate create)
    {
        CXTPExclusiveLock lock(pCache->GetLock());
        void* pEntry = nullptr;
        if (map.Lookup(key, pEntry)) {
            auto* pReference = static_cast<TReference*>(pEntry);
            pReference->AddRef();
            return pReference;
        }
        HGDIOBJ hObject = create();
        if (hObject == nullptr)
            return nullptr;
        auto* pReference = new TReference(pCache, hObject, descriptor);
        map[key] = pReference;
        return pReference;
    }

    // Leaves every entry to its last users and empties the map.
    template <class TReference, class TMap>
    static void DetachEntries(TMap& map)
    {
        for (auto* p = map.PGetFirstAssoc(); p != nullptr; p = map.PGetNextAssoc(p))
            static_cast<TReference*>(p->value)->DetachFromCache();
        map.RemoveAll();
    }
};

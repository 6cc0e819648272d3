#pragma once
#include <windows.h>

#include "platform/classlib/CFont.h"
#include "platform/classlib/CMap.h"
#include "toolkit/foundation/CXTPCachedGdiObjectReference.h"
#include "toolkit/foundation/CXTPGdiObjectCacheBase.h"

// The key of a cached font: its LOGFONT with the face name in lower case.
struct XTPLOGFONTDESCRIPTOR
{
    LOGFONT lf;
};

// Keys of the font map: the seven numeric words of a LOGFONT and the face
// name up to its terminator.
template <>
UINT HashKey<const LOGFONT&>(const LOGFONT& key);
template <>
BOOL CompareElements<LOGFONT, LOGFONT>(const LOGFONT* pElement1, const LOGFONT* pElement2);

class CXTPFontCache;
using CXTPCachedFontReference = CXTPCachedGdiObjectReference<XTPLOGFONTDESCRIPTOR, CFont, CXTPFontCache>;

// The process cache of fonts: one GDI font per logical description, face
// names compared without regard to case. Destroying the cache leaves the
// entries to their last users.
class CXTPFontCache : public CXTPGdiObjectCacheBase
{
    DECLARE_DYNAMIC(CXTPFontCache)
public:
    CXTPFontCache();
    ~CXTPFontCache() override;

    // The entry for a font, with one more reference (made when missing);
    // null when the font cannot be created.
    CXTPCachedFontReference* Lookup(const LOGFONT* pLogFont);
    void RemoveFromCache(const void* pKey) override;
    INT_PTR GetCount() const { return m_map.GetCount(); }

private:
    CMap<LOGFONT, const LOGFONT&, void*, void*&> m_map;
};

// The process's font cache, made on first use.
CXTPFontCache* DAVGetFontCache();

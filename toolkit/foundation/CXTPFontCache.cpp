/*
 * Finds or makes the shared font for a description. Lookup builds a normalised key and passes it
 * to LookupEntry together with a callback that creates the GDI font. The hash and the comparison
 * must agree on what is equal: both take the numeric fields whole and the face name only up to its
 * terminator, so leftover characters behind it do not matter.
 */
#include "toolkit/foundation/CXTPFontCache.h"

#include <cstddef>
#include <cstring>
#include <cwchar>

#include "toolkit/foundation/CXTPGdiObjectCacheLock.h"
#include "toolkit/foundation/CXTPSingletonPointer.h"

IMPLEMENT_DYNAMIC(CXTPFontCache, CXTPGdiObjectCacheBase)

template <>
UINT HashKey<const LOGFONT&>(const LOGFONT& key)
{
    // Height, width, escapement, orientation, weight, then the eight byte
    // fields as two words.
    DWORD words[7];
    // Five LONGs and eight bytes make 28 bytes, exactly seven words; the copy relies on the name
    // starting right after them.
    static_assert(offsetof(LOGFONT, lfFaceName) == sizeof(words));
    std::memcpy(words, &key, sizeof(words));
    UINT nHash = 0;
    for (UINT i = 0; i < 7; ++i)
        nHash += (i + 1) * (words[i] + i) + (i + 2) * ~words[i];
    for (UINT i = 0; i < LF_FACESIZE && key.lfFaceName[i] != 0; ++i) {
        const UINT c = key.lfFaceName[i];
        nHash += (i + 1) * (i + c) + (i + 2) * ~c;
    }
    return nHash;
}

template <>
BOOL CompareElements<LOGFONT, LOGFONT>(const LOGFONT* pElement1, const LOGFONT* pElement2)
{
    return std::memcmp(pElement1, pElement2, offsetof(LOGFONT, lfFaceName)) == 0 &&
           std::wcsncmp(pElement1->lfFaceName, pElement2->lfFaceName, LF_FACESIZE) == 0;
}

CXTPFontCache::CXTPFontCache() : m_map(10) {}

CXTPFontCache::~CXTPFontCache()
{
    DetachEntries<CXTPCachedFontReference>(m_map);
}

CXTPCachedFontReference* CXTPFontCache::Lookup(const LOGFONT* pLogFont)
{
    if (pLogFont == nullptr)
        return nullptr;
    XTPLOGFONTDESCRIPTOR descriptor;
    descriptor.lf = *pLogFont;
    // CharLowerW stops only at a terminator, so a name filling all 32 characters must be cut
    // first.
    descriptor.lf.lfFaceName[LF_FACESIZE - 1] = 0;
    ::CharLowerW(descriptor.lf.lfFaceName);
    return LookupEntry<CXTPCachedFontReference>(this, m_map, descriptor, descriptor.lf,
                                                [&descriptor] { return ::CreateFontIndirectW(&descriptor.lf); });
}

void CXTPFontCache::RemoveFromCache(const void* pKey)
{
    CXTPGdiObjectCacheLock lock(this);
    m_map.RemoveKey(static_cast<const XTPLOGFONTDESCRIPTOR*>(pKey)->lf);
}

CXTPFontCache* DAVGetFontCache()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CXTPFontCache>());
    return static_cast<CXTPFontCache*>(holder.GetInstance());
}

/*
 * Maps a property name and owner type to a property, through one shared instance. The key combines
 * the name's text with the type's address, and the hash and equality functions work together to
 * find it. Entries own a reference to their property, released on replacement or when the map is
 * destroyed.
 */
#include "toolkit/markup/CXTPMarkupPropertyFromNameMap.h"

#include "toolkit/foundation/CXTPSingletonPointer.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"

// Names are compared by text, types by address. A null name equals nothing, not even itself, which
// also keeps null away from wcscmp.
bool CXTPMarkupFromNameKey::operator==(const CXTPMarkupFromNameKey& other) const
{
    return m_pOwnerType == other.m_pOwnerType && m_lpszName != nullptr && other.m_lpszName != nullptr &&
           wcscmp(m_lpszName, other.m_lpszName) == 0;
}

template <>
UINT HashKey<const CXTPMarkupFromNameKey&>(const CXTPMarkupFromNameKey& key)
{
    const UINT nName = HashKey<LPCWSTR>(key.m_lpszName);
    const UINT nOwner = HashKey<const CXTPMarkupType*>(key.m_pOwnerType);
    // The exclusive-or term keeps the other part when one hash is 0: 6 and 0 give 6, where the
    // product alone would give 0.
    return nName * nOwner + (nName ^ nOwner);
}

CXTPMarkupPropertyFromNameMap* CXTPMarkupPropertyFromNameMap::Instance()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CXTPMarkupPropertyFromNameMap>());
    return static_cast<CXTPMarkupPropertyFromNameMap*>(holder.GetInstance());
}

CXTPMarkupPropertyFromNameMap::~CXTPMarkupPropertyFromNameMap()
{
    POSITION pos = m_map.GetStartPosition();
    while (pos != nullptr) {
        CXTPMarkupFromNameKey key;
        CXTPMarkupDependencyProperty* pProperty = nullptr;
        m_map.GetNextAssoc(pos, key, pProperty);
        pProperty->Release();
    }
    m_map.RemoveAll();
}

void CXTPMarkupPropertyFromNameMap::Set(LPCWSTR lpszName, const CXTPMarkupType* pOwnerType,
                                        CXTPMarkupDependencyProperty* pProperty)
{
    // The key holds only the name's pointer, so the text must outlive the entry.
    const CXTPMarkupFromNameKey key{lpszName, pOwnerType};
    CXTPMarkupDependencyProperty* pOld = nullptr;
    if (m_map.Lookup(key, pOld) && pOld != nullptr)
        pOld->Release();
    m_map.SetAt(key, pProperty);
}

CXTPMarkupDependencyProperty* CXTPMarkupPropertyFromNameMap::Lookup(LPCWSTR lpszName,
                                                                    const CXTPMarkupType* pOwnerType) const
{
    CXTPMarkupDependencyProperty* pProperty = nullptr;
    // Matches this exact owner type without trying base types. The result is borrowed; no
    // reference is added.
    return m_map.Lookup(CXTPMarkupFromNameKey{lpszName, pOwnerType}, pProperty) ? pProperty : nullptr;
}

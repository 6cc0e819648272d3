/*
 * Keeps event handlers by name in a map of raw pointers, which knows nothing of reference counts.
 * Add, RemoveAll and the destructor therefore do the releasing by hand.
 */
#include "toolkit/markup/CXTPMarkupDelegateMap.h"

#include "toolkit/markup/CXTPMarkupDelegate.h"

CXTPMarkupDelegateMap::~CXTPMarkupDelegateMap()
{
    RemoveAll();
}

void CXTPMarkupDelegateMap::Add(LPCWSTR lpszName, CXTPMarkupDelegate* pDelegate)
{
    // The caller has given its reference away even when the entry is refused, so it must be
    // released here.
    if (lpszName == nullptr || pDelegate == nullptr) {
        if (pDelegate != nullptr)
            pDelegate->Release();
        return;
    }
    void* pOld = nullptr;
    if (m_map.Lookup(lpszName, pOld) && pOld != nullptr)
        static_cast<CXTPMarkupDelegate*>(pOld)->Release();
    m_map.SetAt(lpszName, pDelegate);
}

CXTPMarkupDelegate* CXTPMarkupDelegateMap::Lookup(LPCWSTR lpszName) const
{
    void* pDelegate = nullptr;
    if (lpszName == nullptr || !m_map.Lookup(lpszName, pDelegate))
        return nullptr;
    return static_cast<CXTPMarkupDelegate*>(pDelegate);
}

void CXTPMarkupDelegateMap::RemoveAll()
{
    // References go first, while the map can still be walked; the emptied map then holds no stale
    // pointers. The handler object stays set.
    POSITION pos = m_map.GetStartPosition();
    while (pos != nullptr) {
        CString strName;
        void* pDelegate = nullptr;
        m_map.GetNextAssoc(pos, strName, pDelegate);
        static_cast<CXTPMarkupDelegate*>(pDelegate)->Release();
    }
    m_map.RemoveAll();
}

/*
 * Keeps a map from resource id to menu entry and owns one reference to each stored entry.
 * SetMenuInfo takes over a reference, while replacing, removing or clearing entries releases it,
 * and the destructor clears whatever is left. Pointers returned by LookupMenu are borrowed and
 * carry no extra reference.
 */
#include "toolkit/commandbars/CXTPMenuBarMDIMenus.h"

CXTPMenuBarMDIMenus::CXTPMenuBarMDIMenus(CXTPMenuBar* pMenuBar) : m_mapMenus(10), m_pMenuBar(pMenuBar)
{
    // The bucket count has to be set while the map is still empty.
    m_mapMenus.InitHashTable(17);
}

CXTPMenuBarMDIMenus::~CXTPMenuBarMDIMenus()
{
    RemoveAllMenus();
}

CXTPMenuBarMDIMenuInfo* CXTPMenuBarMDIMenus::LookupMenu(UINT nIDResource) const
{
    CXTPMenuBarMDIMenuInfo* pInfo = nullptr;
    return m_mapMenus.Lookup(nIDResource, pInfo) ? pInfo : nullptr;
}

void CXTPMenuBarMDIMenus::SetMenuInfo(UINT nIDResource, CXTPMenuBarMDIMenuInfo* pInfo)
{
    // A replaced entry would otherwise leak its reference.
    CXTPMenuBarMDIMenuInfo* pOld = LookupMenu(nIDResource);
    m_mapMenus.SetAt(nIDResource, pInfo);
    if (pOld != nullptr && pOld != pInfo)
        pOld->InternalRelease();
}

void CXTPMenuBarMDIMenus::RemoveMenu(UINT nIDResource)
{
    CXTPMenuBarMDIMenuInfo* pInfo = LookupMenu(nIDResource);
    if (pInfo == nullptr)
        return;
    // The key goes first, so the map never holds a pointer to an entry that its release may have
    // destroyed.
    m_mapMenus.RemoveKey(nIDResource);
    pInfo->InternalRelease();
}

void CXTPMenuBarMDIMenus::RemoveAllMenus()
{
    POSITION pos = m_mapMenus.GetStartPosition();
    while (pos != nullptr) {
        UINT nId = 0;
        CXTPMenuBarMDIMenuInfo* pInfo = nullptr;
        m_mapMenus.GetNextAssoc(pos, nId, pInfo);
        if (pInfo != nullptr)
            pInfo->InternalRelease();
    }
    m_mapMenus.RemoveAll();
}

void CXTPMenuBarMDIMenus::GetNextMenu(POSITION& pos, UINT& nIDResource, CXTPMenuBarMDIMenuInfo*& pInfo) const
{
    m_mapMenus.GetNextAssoc(pos, nIDResource, pInfo);
}

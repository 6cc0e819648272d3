#include "toolkit/ribbon/CXTPRibbonGroups.h"

#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"

CXTPRibbonGroups::~CXTPRibbonGroups()
{
    RemoveAll();
}

CXTPRibbonGroup* CXTPRibbonGroups::InsertAt(int nIndex, CXTPRibbonGroup* pGroup)
{
    if (pGroup == nullptr)
        return nullptr;
    if (nIndex < 0 || nIndex > GetCount())
        nIndex = GetCount();
    pGroup->m_pGroups = this;
    pGroup->m_pRibbonBar = GetRibbonBar();
    pGroup->m_pParent = m_pParentTab != nullptr ? m_pParentTab->GetParentBar() : nullptr;
    m_arrGroups.InsertAt(nIndex, pGroup);
    RefreshIndexes();
    pGroup->OnAdded();
    return pGroup;
}

void CXTPRibbonGroups::RemoveAll()
{
    for (int i = 0; i < GetCount(); i++) {
        m_arrGroups[i]->OnRemoved();
        m_arrGroups[i]->m_pGroups = nullptr;
        m_arrGroups[i]->InternalRelease();
    }
    m_arrGroups.RemoveAll();
    RefreshIndexes();
}

void CXTPRibbonGroups::Copy(const CXTPRibbonGroups& source)
{
    if (&source == this)
        return;
    RemoveAll();
    for (int i = 0; i < source.GetCount(); i++) {
        CXTPRibbonGroup* pSource = source.GetAt(i);
        auto* pClone = static_cast<CXTPRibbonGroup*>(pSource->GetRuntimeClass()->CreateObject());
        if (pClone == nullptr)
            continue;
        InsertAt(i, pClone);
        pClone->Copy(pSource);
    }
}

CXTPRibbonGroup* CXTPRibbonGroups::HitTest(CPoint pt) const
{
    for (int i = 0; i < GetCount(); i++) {
        CXTPRibbonGroup* pGroup = m_arrGroups[i];
        if (pGroup->IsVisible() && pGroup->GetRect().PtInRect(pt))
            return pGroup;
    }
    return nullptr;
}

CXTPRibbonBar* CXTPRibbonGroups::GetRibbonBar() const
{
    return m_pParentTab != nullptr ? m_pParentTab->GetRibbonBar() : nullptr;
}

void CXTPRibbonGroups::RefreshIndexes()
{
    for (int i = 0; i < GetCount(); i++)
        m_arrGroups[i]->m_nIndex = i;
}

/*
 * Holds an ordered list of item pointers, with or without a counted reference for each. Lookups
 * walk the items and their children, while insertion, copying and removal keep the reference count
 * right for an owning list. RemoveAll is also the destructor's work when the list owns its items.
 */
#include "toolkit/propertygrid/CXTPPropertyGridItems.h"

#include <algorithm>
#include <cwchar>

#include "toolkit/propertygrid/CXTPPropertyGridItem.h"
#include "toolkit/propertygrid/CXTPPropertyGridView.h"

CXTPPropertyGridItems::~CXTPPropertyGridItems()
{
    if (m_bOwning)
        RemoveAll();
}

CXTPPropertyGridItem* CXTPPropertyGridItems::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrItems[static_cast<size_t>(nIndex)] : nullptr;
}

void CXTPPropertyGridItems::AddItems(const CXTPPropertyGridItems* pItems)
{
    if (pItems == nullptr)
        return;
    for (CXTPPropertyGridItem* pItem : pItems->m_arrItems) {
        // The source list keeps its own reference, so an owning list needs one more for each
        // copied pointer.
        if (m_bOwning)
            pItem->InternalAddRef();
        m_arrItems.push_back(pItem);
    }
}

void CXTPPropertyGridItems::InsertAt(int nIndex, CXTPPropertyGridItem* pItem)
{
    if (pItem == nullptr)
        return;
    // An index out of range appends instead of failing; an index equal to the count is already the
    // end.
    if (nIndex < 0 || nIndex > GetCount())
        nIndex = GetCount();
    m_arrItems.insert(m_arrItems.begin() + nIndex, pItem);
}

void CXTPPropertyGridItems::SortByCaption()
{
    std::sort(m_arrItems.begin(), m_arrItems.end(), [](CXTPPropertyGridItem* a, CXTPPropertyGridItem* b) {
        return std::wcscmp(a->GetCaption(), b->GetCaption()) < 0;
    });
}

CXTPPropertyGridItem* CXTPPropertyGridItems::FindItemByCaption(LPCTSTR lpszCaption) const
{
    const wchar_t* psz = lpszCaption != nullptr ? lpszCaption : L"";
    for (CXTPPropertyGridItem* pItem : m_arrItems) {
        if (std::wcscmp(pItem->GetCaption(), psz) == 0)
            return pItem;
        // An item's whole subtree is searched before its next sibling, so a nested match can win
        // over a later top-level one.
        if (CXTPPropertyGridItem* pFound = pItem->GetChilds()->FindItemByCaption(psz))
            return pFound;
    }
    return nullptr;
}

void CXTPPropertyGridItems::RemoveAll()
{
    if (m_arrItems.empty())
        return;
    if (!m_bOwning) {
        m_arrItems.clear();
        return;
    }
    // The view is read from the first item now, because the items may be gone by the time the
    // updates are unlocked.
    CXTPPropertyGridView* pView = m_arrItems.front()->GetGridView();
    if (pView != nullptr)
        pView->LockUpdates();
    // Detached first: releasing an item may reach back into this list.
    std::vector<CXTPPropertyGridItem*> arrItems;
    arrItems.swap(m_arrItems);
    for (CXTPPropertyGridItem* pItem : arrItems) {
        // The contents are released before the list's reference, since that reference may be the
        // last one.
        pItem->ReleaseContents();
        pItem->InternalRelease();
    }
    if (pView != nullptr)
        pView->UnlockUpdates();
}

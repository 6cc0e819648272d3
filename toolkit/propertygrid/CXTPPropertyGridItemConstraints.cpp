/*
 * Keeps an item's choices as counted references in a vector and looks them up by position, caption
 * or data. Adding and clearing report back to the owning item once the vector is up to date,
 * unless the item has been detached. Lookups are linear and return the first match.
 */
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraints.h"

#include <algorithm>
#include <cwchar>

#include "toolkit/propertygrid/CXTPPropertyGridItem.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraint.h"

CXTPPropertyGridItemConstraints::~CXTPPropertyGridItemConstraints()
{
    // Uses DeleteAll and not RemoveAll, so that no callback reaches the item during destruction.
    DeleteAll();
}

void CXTPPropertyGridItemConstraints::DeleteAll()
{
    // Gives up the list's reference instead of deleting, so a constraint that is still referenced
    // elsewhere survives.
    for (CXTPPropertyGridItemConstraint* pConstraint : m_arrConstraints)
        pConstraint->InternalRelease();
    m_arrConstraints.clear();
}

CXTPPropertyGridItemConstraint* CXTPPropertyGridItemConstraints::AddConstraint(LPCTSTR lpszCaption, DWORD_PTR dwData,
                                                                               int nImage)
{
    auto* pConstraint = new CXTPPropertyGridItemConstraint;
    pConstraint->m_strConstraint = lpszCaption != nullptr ? lpszCaption : L"";
    pConstraint->m_dwData = dwData;
    pConstraint->m_nImage = nImage;
    // Taken before the push_back, so it equals the new position: 0 for the first constraint.
    pConstraint->m_nIndex = GetCount();
    pConstraint->m_pItem = m_pItem;
    m_arrConstraints.push_back(pConstraint);
    if (m_pItem != nullptr)
        m_pItem->OnConstraintListChanged();
    return pConstraint;
}

void CXTPPropertyGridItemConstraints::SortByCaption()
{
    std::sort(m_arrConstraints.begin(), m_arrConstraints.end(),
              [](const CXTPPropertyGridItemConstraint* a, const CXTPPropertyGridItemConstraint* b) {
                  // Compares code units, so capitals come first: "Zebra" sorts before "apple".
                  return std::wcscmp(a->m_strConstraint, b->m_strConstraint) < 0;
              });
}

CXTPPropertyGridItemConstraint* CXTPPropertyGridItemConstraints::GetConstraintAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrConstraints[static_cast<size_t>(nIndex)] : nullptr;
}

int CXTPPropertyGridItemConstraints::IndexOfCaption(LPCTSTR lpszCaption) const
{
    // Null is searched for as empty text and so finds a constraint whose caption is empty.
    const wchar_t* psz = lpszCaption != nullptr ? lpszCaption : L"";
    for (int i = 0; i < GetCount(); ++i) {
        if (_wcsicmp(m_arrConstraints[static_cast<size_t>(i)]->m_strConstraint, psz) == 0)
            return i;
    }
    return -1;
}

int CXTPPropertyGridItemConstraints::IndexOfData(DWORD_PTR dwData) const
{
    for (int i = 0; i < GetCount(); ++i) {
        // Data defaults to 0, so a search for 0 finds the first constraint added without data.
        if (m_arrConstraints[static_cast<size_t>(i)]->m_dwData == dwData)
            return i;
    }
    return -1;
}

CString CXTPPropertyGridItemConstraints::GetCaptionAt(int nIndex) const
{
    const CXTPPropertyGridItemConstraint* pConstraint = GetConstraintAt(nIndex);
    // An index out of range gives empty text, which looks the same as an empty caption; use
    // GetConstraintAt to tell them apart.
    return pConstraint != nullptr ? pConstraint->m_strConstraint : CString();
}

void CXTPPropertyGridItemConstraints::RemoveAll()
{
    DeleteAll();
    if (m_pItem != nullptr)
        m_pItem->OnConstraintListChanged();
}

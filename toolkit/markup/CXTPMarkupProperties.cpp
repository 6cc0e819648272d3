/*
 * Stores property values in a table indexed by each property's store index, sized from the
 * registry's property count when the store is made. Set and CopyFrom enlarge the table when an
 * index lies beyond it. Each occupied slot owns one reference, given up on replacement, clearing
 * or destruction.
 */
#include "toolkit/markup/CXTPMarkupProperties.h"

#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupTypeRegistry.h"

CXTPMarkupProperties::CXTPMarkupProperties(CXTPMarkupObject* pOwner)
    : m_nCount(CXTPMarkupTypeRegistry::Instance()->m_nPropertyCount), m_pOwner(pOwner)
{
    // The trailing parentheses zero the table, which matters because null marks an empty slot. The
    // extra element is not counted in m_nCount.
    m_pTable = new CXTPMarkupObject*[static_cast<size_t>(m_nCount) + 1]();
}

CXTPMarkupProperties::~CXTPMarkupProperties()
{
    for (int i = 0; i < m_nCount; ++i) {
        if (m_pTable[i] != nullptr)
            m_pTable[i]->Release();
    }
    delete[] m_pTable;
}

CXTPMarkupObject* CXTPMarkupProperties::Get(CXTPMarkupDependencyProperty* pProperty) const
{
    if (pProperty == nullptr)
        return nullptr;
    const int nIndex = pProperty->GetIndex();
    return nIndex >= 0 && nIndex < m_nCount ? m_pTable[nIndex] : nullptr;
}

void CXTPMarkupProperties::Set(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue)
{
    // Set owns the passed reference even when it cannot store the value, so it has to release it
    // here.
    if (pProperty == nullptr || pProperty->GetIndex() < 0) {
        if (pValue != nullptr)
            pValue->Release();
        return;
    }
    // Setting the object that is already stored works: this drops the slot's reference, while the
    // one passed in keeps the object alive. A null value therefore just clears the slot.
    Clear(pProperty);
    if (pValue == nullptr)
        return;
    const int nIndex = pProperty->GetIndex();
    if (nIndex >= m_nCount) {
        // A property registered after this store was made.
        const int nCount = CXTPMarkupTypeRegistry::Instance()->m_nPropertyCount > nIndex
                               ? CXTPMarkupTypeRegistry::Instance()->m_nPropertyCount
                               : nIndex + 1;
        // With 10 slots and index 12, a registry count of 15 gives 15 slots; a count of 12 would
        // give 13, the least that fits. The pointers move over with their references, so no counts
        // change.
        auto** pTable = new CXTPMarkupObject*[static_cast<size_t>(nCount) + 1]();
        for (int i = 0; i < m_nCount; ++i)
            pTable[i] = m_pTable[i];
        delete[] m_pTable;
        m_pTable = pTable;
        m_nCount = nCount;
    }
    m_pTable[nIndex] = pValue;
    if (m_pOwner != nullptr)
        pValue->SetLogicalParent(m_pOwner);
}

void CXTPMarkupProperties::Clear(CXTPMarkupDependencyProperty* pProperty)
{
    if (pProperty == nullptr)
        return;
    const int nIndex = pProperty->GetIndex();
    if (nIndex < 0 || nIndex >= m_nCount || m_pTable[nIndex] == nullptr)
        return;
    CXTPMarkupObject* pValue = m_pTable[nIndex];
    // The slot is emptied and the parent link cut before Release, which may destroy the value.
    m_pTable[nIndex] = nullptr;
    if (m_pOwner != nullptr)
        pValue->SetLogicalParent(nullptr);
    pValue->Release();
}

void CXTPMarkupProperties::CopyFrom(const CXTPMarkupProperties* pOther)
{
    if (pOther == nullptr || pOther == this)
        return;
    // Empty slots in pOther are skipped, so values held only by this store survive the copy.
    for (int i = 0; i < pOther->m_nCount; ++i) {
        CXTPMarkupObject* pValue = pOther->m_pTable[i];
        if (pValue == nullptr)
            continue;
        // The reference is taken before the old value is released, since both stores may hold the
        // same object and that release could otherwise be its last.
        pValue->AddRef();
        if (i >= m_nCount) {
            // Grows straight to pOther's size, so this happens at most once per copy.
            auto** pTable = new CXTPMarkupObject*[static_cast<size_t>(pOther->m_nCount) + 1]();
            for (int j = 0; j < m_nCount; ++j)
                pTable[j] = m_pTable[j];
            delete[] m_pTable;
            m_pTable = pTable;
            m_nCount = pOther->m_nCount;
        }
        if (m_pTable[i] != nullptr) {
            if (m_pOwner != nullptr)
                m_pTable[i]->SetLogicalParent(nullptr);
            m_pTable[i]->Release();
        }
        m_pTable[i] = pValue;
        if (m_pOwner != nullptr)
            pValue->SetLogicalParent(m_pOwner);
    }
}

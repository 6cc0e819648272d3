/*
 * Walks a numbered list of sub-sections in either direction, with Begin settling the count that
 * Next needs to recognise the last item, so Begin must come first.
 */
#include "toolkit/foundation/CXTPPropExchangeEnumerator.h"

#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

CXTPPropExchangeEnumerator::CXTPPropExchangeEnumerator(CXTPPropExchange* pContainer, LPCTSTR lpszPrefix)
    : m_pContainer(pContainer), m_strPrefix(lpszPrefix)
{}

POSITION CXTPPropExchangeEnumerator::Begin(DWORD nCount, BOOL bCompactCount)
{
    m_nCount = nCount;
    if (m_pContainer == nullptr)
        return nullptr;
    if (!bCompactCount) {
        int n = static_cast<int>(m_nCount);
        // One call serves both directions: n is written when storing and receives the stored count
        // when loading.
        PX_Int(m_pContainer, L"Count", n, 0);
        m_nCount = static_cast<DWORD>(n);
    } else if (m_pContainer->IsLoading()) {
        m_nCount = m_pContainer->LoadCount();
    } else {
        m_pContainer->StoreCount(m_nCount);
    }
    return m_nCount != 0 ? reinterpret_cast<POSITION>(static_cast<UINT_PTR>(1)) : nullptr;
}

CXTPPropExchange* CXTPPropExchangeEnumerator::Next(POSITION& pos)
{
    if (m_pContainer == nullptr || pos == nullptr)
        return nullptr;
    // A position is the item's index plus one, which leaves null free to mean the end. With prefix
    // "Item" and a count of 2, position 1 gives Item0 and moves to 2; position 2 gives Item1 and
    // becomes null.
    UINT_PTR nPosition = reinterpret_cast<UINT_PTR>(pos);
    CString strSection;
    strSection.Format(L"%s%i", m_strPrefix.GetString(), static_cast<int>(nPosition - 1));
    CXTPPropExchange* pSection = m_pContainer->CreateSection(strSection);
    ++nPosition;
    pos = nPosition > m_nCount ? nullptr : reinterpret_cast<POSITION>(nPosition);
    return pSection;
}

#include "toolkit/markup/CXTPMarkupString.h"

#include <cwchar>

#include "platform/classlib/CollectionHelpers.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupString::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupString", &MarkupCreateObject<CXTPMarkupString>, [] { return CXTPMarkupObject::s_pMarkupType; },
    nullptr);

CXTPMarkupType* CXTPMarkupString::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupString::CXTPMarkupString(LPCWSTR lpszValue, int nLength)
{
    if (lpszValue == nullptr)
        lpszValue = L"";
    m_nLength = nLength < 0 ? static_cast<int>(wcslen(lpszValue)) : nLength;
    m_lpszValue = new WCHAR[static_cast<size_t>(m_nLength) + 1];
    wmemcpy(m_lpszValue, lpszValue, static_cast<size_t>(m_nLength));
    m_lpszValue[m_nLength] = 0;
}

CXTPMarkupString::~CXTPMarkupString()
{
    delete[] m_lpszValue;
}

UINT CXTPMarkupString::HashValue() const
{
    return AfxHashString(m_lpszValue);
}

BOOL CXTPMarkupString::IsEqual(const CXTPMarkupObject* pObject) const
{
    if (pObject == this)
        return TRUE;
    if (pObject == nullptr || pObject->GetType() != GetType())
        return FALSE;
    const auto* pOther = static_cast<const CXTPMarkupString*>(pObject);
    return m_nLength == pOther->m_nLength && wmemcmp(m_lpszValue, pOther->m_lpszValue, m_nLength) == 0;
}

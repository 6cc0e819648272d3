/*
 * Keeps an int, the caller's bound variable and the decimal text in step. Typed text is parsed and
 * then formatted back from the number, so "12abc" is stored as "12" and an empty text as "0".
 */
#include "toolkit/propertygrid/CXTPPropertyGridItemNumber.h"

#include <cwchar>

IMPLEMENT_DYNAMIC(CXTPPropertyGridItemNumber, CXTPPropertyGridItem)

CXTPPropertyGridItemNumber::CXTPPropertyGridItemNumber(LPCTSTR lpszCaption, int nValue, int* pBindNumber)
    : CXTPPropertyGridItem(lpszCaption), m_pBindNumber(pBindNumber)
{
    SetNumberValue(nValue);
    m_strDefaultValue = m_strValue;
}

void CXTPPropertyGridItemNumber::SetNumberValue(int nValue)
{
    m_nValue = nValue;
    // The bound variable is written before the text is set, so code reached from the base call
    // already finds the new number there.
    if (m_pBindNumber != nullptr)
        *m_pBindNumber = nValue;
    CString strText;
    strText.Format(L"%i", nValue);
    CXTPPropertyGridItem::SetValueText(strText);
}

void CXTPPropertyGridItemNumber::BindNumberVariable(int* pBindNumber)
{
    m_pBindNumber = pBindNumber;
    if (m_pBindNumber != nullptr)
        *m_pBindNumber = m_nValue;
}

void CXTPPropertyGridItemNumber::SetValueText(LPCTSTR lpszValue)
{
    // long is 32 bits here, so out-of-range text saturates.
    SetNumberValue(static_cast<int>(std::wcstol(lpszValue != nullptr ? lpszValue : L"", nullptr, 10)));
}

void CXTPPropertyGridItemNumber::RefreshFromBinding()
{
    // An unchanged variable causes no call, so the text is not set again for nothing.
    if (m_pBindNumber != nullptr && *m_pBindNumber != m_nValue)
        SetNumberValue(*m_pBindNumber);
}

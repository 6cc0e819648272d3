/*
 * Holds one reference to its value from construction or SetValue until the value is replaced or
 * the object dies; GetValue adds a reference for the caller, who must release it, and may return
 * null.
 */
#include "toolkit/markup/CXTPMarkupStaticExtensionProperty.h"

#include "toolkit/markup/CXTPMarkupObject.h"

CXTPMarkupStaticExtensionProperty::CXTPMarkupStaticExtensionProperty(LPCWSTR lpszName, CXTPMarkupObject* pValue)
    : CXTPMarkupStaticExtension(lpszName), m_pValue(pValue)
{
    m_bProperty = TRUE;
}

CXTPMarkupStaticExtensionProperty::~CXTPMarkupStaticExtensionProperty()
{
    if (m_pValue != nullptr)
        m_pValue->Release();
}

CXTPMarkupObject* CXTPMarkupStaticExtensionProperty::GetValue() const
{
    if (m_pValue != nullptr)
        m_pValue->AddRef();
    return m_pValue;
}

void CXTPMarkupStaticExtensionProperty::SetValue(CXTPMarkupObject* pValue)
{
    if (m_pValue != nullptr)
        m_pValue->Release();
    m_pValue = pValue;
}

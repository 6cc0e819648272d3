#include "toolkit/markup/CXTPMarkupStyle.h"

#include "toolkit/markup/CXTPMarkupProperties.h"

CXTPMarkupStyle::~CXTPMarkupStyle()
{
    if (m_pSealedValues != nullptr)
        m_pSealedValues->Release();
}

CXTPMarkupProperties* CXTPMarkupStyle::GetSealedValues()
{
    if (m_pSealedValues == nullptr)
        m_pSealedValues = new CXTPMarkupProperties(nullptr);
    return m_pSealedValues;
}

CXTPMarkupObject* CXTPMarkupStyle::GetStyleValue(const CXTPMarkupStyle* pStyle, CXTPMarkupDependencyProperty* pProperty)
{
    if (pStyle == nullptr || !pStyle->m_bSealed || pStyle->m_pSealedValues == nullptr)
        return nullptr;
    return pStyle->m_pSealedValues->Get(pProperty);
}

#include "toolkit/markup/CXTPMarkupTranslateTransform.h"

#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupTranslateTransform::m_pXProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTranslateTransform::m_pYProperty = nullptr;

CXTPMarkupType* const CXTPMarkupTranslateTransform::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupTranslateTransform", &MarkupCreateObject<CXTPMarkupTranslateTransform>,
    [] { return CXTPMarkupTransform::s_pMarkupType; }, &CXTPMarkupTranslateTransform::RegisterProperties);

CXTPMarkupType* CXTPMarkupTranslateTransform::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupTranslateTransform::RegisterProperties()
{
    m_pXProperty = RegisterDouble(L"X", s_pMarkupType, CXTPMarkupPropertyMetadata::flagHorzDpiSensible);
    m_pYProperty = RegisterDouble(L"Y", s_pMarkupType, CXTPMarkupPropertyMetadata::flagVertDpiSensible);
}

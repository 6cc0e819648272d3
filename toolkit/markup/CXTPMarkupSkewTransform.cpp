#include "toolkit/markup/CXTPMarkupSkewTransform.h"

#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupSkewTransform::m_pAngleXProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupSkewTransform::m_pAngleYProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupSkewTransform::m_pCenterXProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupSkewTransform::m_pCenterYProperty = nullptr;

CXTPMarkupType* const CXTPMarkupSkewTransform::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupSkewTransform", &MarkupCreateObject<CXTPMarkupSkewTransform>,
    [] { return CXTPMarkupTransform::s_pMarkupType; }, &CXTPMarkupSkewTransform::RegisterProperties);

CXTPMarkupType* CXTPMarkupSkewTransform::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupSkewTransform::RegisterProperties()
{
    m_pAngleXProperty = RegisterDouble(L"AngleX", s_pMarkupType, 0);
    m_pAngleYProperty = RegisterDouble(L"AngleY", s_pMarkupType, 0);
    m_pCenterXProperty = RegisterDouble(L"CenterX", s_pMarkupType, CXTPMarkupPropertyMetadata::flagHorzDpiSensible);
    m_pCenterYProperty = RegisterDouble(L"CenterY", s_pMarkupType, CXTPMarkupPropertyMetadata::flagVertDpiSensible);
}

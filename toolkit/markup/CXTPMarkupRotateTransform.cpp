#include "toolkit/markup/CXTPMarkupRotateTransform.h"

#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupRotateTransform::m_pAngleProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupRotateTransform::m_pCenterXProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupRotateTransform::m_pCenterYProperty = nullptr;

CXTPMarkupType* const CXTPMarkupRotateTransform::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupRotateTransform", &MarkupCreateObject<CXTPMarkupRotateTransform>,
    [] { return CXTPMarkupTransform::s_pMarkupType; }, &CXTPMarkupRotateTransform::RegisterProperties);

CXTPMarkupType* CXTPMarkupRotateTransform::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupRotateTransform::RegisterProperties()
{
    m_pAngleProperty = RegisterDouble(L"Angle", s_pMarkupType, 0);
    m_pCenterXProperty = RegisterDouble(L"CenterX", s_pMarkupType, CXTPMarkupPropertyMetadata::flagHorzDpiSensible);
    m_pCenterYProperty = RegisterDouble(L"CenterY", s_pMarkupType, CXTPMarkupPropertyMetadata::flagVertDpiSensible);
}

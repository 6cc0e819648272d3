#include "toolkit/markup/CXTPMarkupScaleTransform.h"

#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupScaleTransform::m_pScaleXProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupScaleTransform::m_pScaleYProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupScaleTransform::m_pCenterXProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupScaleTransform::m_pCenterYProperty = nullptr;

CXTPMarkupType* const CXTPMarkupScaleTransform::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupScaleTransform", &MarkupCreateObject<CXTPMarkupScaleTransform>,
    [] { return CXTPMarkupTransform::s_pMarkupType; }, &CXTPMarkupScaleTransform::RegisterProperties);

CXTPMarkupType* CXTPMarkupScaleTransform::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupScaleTransform::RegisterProperties()
{
    m_pScaleXProperty = RegisterDouble(L"ScaleX", s_pMarkupType, CXTPMarkupPropertyMetadata::flagHorzDpiSensible);
    m_pScaleYProperty = RegisterDouble(L"ScaleY", s_pMarkupType, CXTPMarkupPropertyMetadata::flagVertDpiSensible);
    m_pCenterXProperty = RegisterDouble(L"CenterX", s_pMarkupType, CXTPMarkupPropertyMetadata::flagHorzDpiSensible);
    m_pCenterYProperty = RegisterDouble(L"CenterY", s_pMarkupType, CXTPMarkupPropertyMetadata::flagVertDpiSensible);
}

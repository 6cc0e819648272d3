/*
 * Sets up the skew's runtime type, its automation map and its four double properties. The static
 * property pointers start null and are filled by RegisterProperties, which the type object
 * receives as a callback, so the accessors depend on that registration having run.
 */
#include "toolkit/markup/CXTPMarkupSkewTransform.h"

#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupSkewTransform::m_pAngleXProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupSkewTransform::m_pAngleYProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupSkewTransform::m_pCenterXProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupSkewTransform::m_pCenterYProperty = nullptr;

// The base type comes through a lambda, so its pointer is read only when the lambda is called. A
// direct read here could find it still null, because C++ does not fix the order of static
// initialisation between source files.
CXTPMarkupType* const CXTPMarkupSkewTransform::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupSkewTransform", &MarkupCreateObject<CXTPMarkupSkewTransform>,
    [] { return CXTPMarkupTransform::s_pMarkupType; }, &CXTPMarkupSkewTransform::RegisterProperties);

BEGIN_DISPATCH_MAP(CXTPMarkupSkewTransform, CXTPMarkupTransform)
    DISP_PROPERTY_GET_ID(L"AngleX", 1, OleGetAngleX)
    DISP_PROPERTY_PUT_ID(L"AngleX", 1, OleSetAngleX)
    DISP_PROPERTY_GET_ID(L"AngleY", 2, OleGetAngleY)
    DISP_PROPERTY_PUT_ID(L"AngleY", 2, OleSetAngleY)
    DISP_PROPERTY_GET_ID(L"CenterX", 3, OleGetCenterX)
    DISP_PROPERTY_PUT_ID(L"CenterX", 3, OleSetCenterX)
    DISP_PROPERTY_GET_ID(L"CenterY", 4, OleGetCenterY)
    DISP_PROPERTY_PUT_ID(L"CenterY", 4, OleSetCenterY)
END_DISPATCH_MAP()

CXTPMarkupType* CXTPMarkupSkewTransform::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupSkewTransform::RegisterProperties()
{
    m_pAngleXProperty = RegisterDouble(L"AngleX", s_pMarkupType, 0);
    m_pAngleYProperty = RegisterDouble(L"AngleY", s_pMarkupType, 0);
    // The centre is a position, so each coordinate carries the DPI flag of its own axis; the
    // angles above pass 0.
    m_pCenterXProperty = RegisterDouble(L"CenterX", s_pMarkupType, CXTPMarkupPropertyMetadata::flagHorzDpiSensible);
    m_pCenterYProperty = RegisterDouble(L"CenterY", s_pMarkupType, CXTPMarkupPropertyMetadata::flagVertDpiSensible);
}

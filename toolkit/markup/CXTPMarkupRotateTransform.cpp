/*
 * Registers the angle and centre of a rotation as double properties and exposes them to
 * automation. It computes no matrix; the values are just stored for others to read.
 */
#include "toolkit/markup/CXTPMarkupRotateTransform.h"

#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupRotateTransform::m_pAngleProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupRotateTransform::m_pCenterXProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupRotateTransform::m_pCenterYProperty = nullptr;

// The tag name is null, because the transform tags in markup create the GDI+ transforms instead.
// The class name is still given.
CXTPMarkupType* const CXTPMarkupRotateTransform::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupRotateTransform", &MarkupCreateObject<CXTPMarkupRotateTransform>,
    [] { return CXTPMarkupTransform::s_pMarkupType; }, &CXTPMarkupRotateTransform::RegisterProperties);

BEGIN_DISPATCH_MAP(CXTPMarkupRotateTransform, CXTPMarkupTransform)
    DISP_PROPERTY_GET_ID(L"Angle", 1, OleGetAngle)
    DISP_PROPERTY_PUT_ID(L"Angle", 1, OleSetAngle)
    DISP_PROPERTY_GET_ID(L"CenterX", 2, OleGetCenterX)
    DISP_PROPERTY_PUT_ID(L"CenterX", 2, OleSetCenterX)
    DISP_PROPERTY_GET_ID(L"CenterY", 3, OleGetCenterY)
    DISP_PROPERTY_PUT_ID(L"CenterY", 3, OleSetCenterY)
END_DISPATCH_MAP()

CXTPMarkupType* CXTPMarkupRotateTransform::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupRotateTransform::RegisterProperties()
{
    // The angle carries no flag since it does not depend on screen resolution. The centre is a
    // position, so X follows the horizontal DPI and Y the vertical.
    m_pAngleProperty = RegisterDouble(L"Angle", s_pMarkupType, 0);
    m_pCenterXProperty = RegisterDouble(L"CenterX", s_pMarkupType, CXTPMarkupPropertyMetadata::flagHorzDpiSensible);
    m_pCenterYProperty = RegisterDouble(L"CenterY", s_pMarkupType, CXTPMarkupPropertyMetadata::flagVertDpiSensible);
}

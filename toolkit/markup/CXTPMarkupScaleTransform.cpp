/*
 * Registers the scale transform's four double properties and exposes them to automation. The type
 * object gets RegisterProperties as a callback, and the accessors in the header depend on the
 * pointers it fills. No matrix is computed here.
 */
#include "toolkit/markup/CXTPMarkupScaleTransform.h"

#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"

// These stay null until RegisterProperties has run, so a getter or setter called earlier would
// pass a null property on.
CXTPMarkupDependencyProperty* CXTPMarkupScaleTransform::m_pScaleXProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupScaleTransform::m_pScaleYProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupScaleTransform::m_pCenterXProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupScaleTransform::m_pCenterYProperty = nullptr;

// The base type is fetched through a lambda, so its pointer is not read while static objects are
// still being initialised in no fixed order.
CXTPMarkupType* const CXTPMarkupScaleTransform::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupScaleTransform", &MarkupCreateObject<CXTPMarkupScaleTransform>,
    [] { return CXTPMarkupTransform::s_pMarkupType; }, &CXTPMarkupScaleTransform::RegisterProperties);

BEGIN_DISPATCH_MAP(CXTPMarkupScaleTransform, CXTPMarkupTransform)
    DISP_PROPERTY_GET_ID(L"ScaleX", 1, OleGetScaleX)
    DISP_PROPERTY_PUT_ID(L"ScaleX", 1, OleSetScaleX)
    DISP_PROPERTY_GET_ID(L"ScaleY", 2, OleGetScaleY)
    DISP_PROPERTY_PUT_ID(L"ScaleY", 2, OleSetScaleY)
    DISP_PROPERTY_GET_ID(L"CenterX", 3, OleGetCenterX)
    DISP_PROPERTY_PUT_ID(L"CenterX", 3, OleSetCenterX)
    DISP_PROPERTY_GET_ID(L"CenterY", 4, OleGetCenterY)
    DISP_PROPERTY_PUT_ID(L"CenterY", 4, OleSetCenterY)
END_DISPATCH_MAP()

CXTPMarkupType* CXTPMarkupScaleTransform::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupScaleTransform::RegisterProperties()
{
    // Each property carries the DPI flag of its own axis: X values the horizontal one, Y values
    // the vertical one.
    m_pScaleXProperty = RegisterDouble(L"ScaleX", s_pMarkupType, CXTPMarkupPropertyMetadata::flagHorzDpiSensible);
    m_pScaleYProperty = RegisterDouble(L"ScaleY", s_pMarkupType, CXTPMarkupPropertyMetadata::flagVertDpiSensible);
    m_pCenterXProperty = RegisterDouble(L"CenterX", s_pMarkupType, CXTPMarkupPropertyMetadata::flagHorzDpiSensible);
    m_pCenterYProperty = RegisterDouble(L"CenterY", s_pMarkupType, CXTPMarkupPropertyMetadata::flagVertDpiSensible);
}

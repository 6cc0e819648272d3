/*
 * Defines a transform made of two doubles, X and Y, held as dependency properties and also
 * reachable through automation. RegisterProperties fills the two static property pointers, and the
 * accessors pass those pointers to the base class.
 */
#include "toolkit/markup/CXTPMarkupTranslateTransform.h"

#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupTranslateTransform::m_pXProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTranslateTransform::m_pYProperty = nullptr;

CXTPMarkupType* const CXTPMarkupTranslateTransform::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupTranslateTransform", &MarkupCreateObject<CXTPMarkupTranslateTransform>,
    [] { return CXTPMarkupTransform::s_pMarkupType; }, &CXTPMarkupTranslateTransform::RegisterProperties);

// The get and put entries of a name share one dispatch id, which makes them a single read-write
// property to automation callers.
BEGIN_DISPATCH_MAP(CXTPMarkupTranslateTransform, CXTPMarkupTransform)
    DISP_PROPERTY_GET_ID(L"X", 1, OleGetX)
    DISP_PROPERTY_PUT_ID(L"X", 1, OleSetX)
    DISP_PROPERTY_GET_ID(L"Y", 2, OleGetY)
    DISP_PROPERTY_PUT_ID(L"Y", 2, OleSetY)
END_DISPATCH_MAP()

CXTPMarkupType* CXTPMarkupTranslateTransform::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupTranslateTransform::RegisterProperties()
{
    // X carries the horizontal DPI flag and Y the vertical one, so each offset stays tied to its
    // own axis.
    m_pXProperty = RegisterDouble(L"X", s_pMarkupType, CXTPMarkupPropertyMetadata::flagHorzDpiSensible);
    m_pYProperty = RegisterDouble(L"Y", s_pMarkupType, CXTPMarkupPropertyMetadata::flagVertDpiSensible);
}

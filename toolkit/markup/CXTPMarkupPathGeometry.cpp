/*
 * Registers the "PathGeometry" element type and stores its figures child as the value of the
 * Figures property. Content of another kind, or null, goes to the base class. The property pointer
 * is null until RegisterProperties has run.
 */
#include "toolkit/markup/CXTPMarkupPathGeometry.h"

#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupPathGeometryFigures.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupPathGeometry::m_pFiguresProperty = nullptr;

// The base type is supplied through a function, so its pointer is read at the call and not during
// static initialisation, whose order across source files is unspecified.
CXTPMarkupType* const CXTPMarkupPathGeometry::s_pMarkupType = new CXTPMarkupType(
    L"PathGeometry", L"CXTPMarkupPathGeometry", &MarkupCreateObject<CXTPMarkupPathGeometry>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, &CXTPMarkupPathGeometry::RegisterProperties);

CXTPMarkupType* CXTPMarkupPathGeometry::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupPathGeometry::RegisterProperties()
{
    m_pFiguresProperty =
        CXTPMarkupDependencyProperty::Register(L"Figures", CXTPMarkupPathGeometryFigures::s_pMarkupType, s_pMarkupType);
}

void CXTPMarkupPathGeometry::AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    if (pContent == nullptr || !pContent->IsMarkupKindOf(CXTPMarkupPathGeometryFigures::s_pMarkupType)) {
        CXTPMarkupObject::AddContent(pBuilder, pContent);
        return;
    }
    // SetValue takes over a reference, so one is added for the property to keep.
    pContent->AddRef();
    SetValue(m_pFiguresProperty, pContent);
}

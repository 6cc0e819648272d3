/*
 * Registers the "Figures" element type, derived from the base markup object and with no property
 * registration callback of its own.
 */
#include "toolkit/markup/CXTPMarkupPathGeometryFigures.h"

#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupPathGeometryFigures::s_pMarkupType = new CXTPMarkupType(
    L"Figures", L"CXTPMarkupPathGeometryFigures", &MarkupCreateObject<CXTPMarkupPathGeometryFigures>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupPathGeometryFigures::GetType() const
{
    return s_pMarkupType;
}

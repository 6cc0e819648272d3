/*
 * A collection of gradient stops that hands the stop type to the generic collection and casts
 * items back on reading.
 */
#include "toolkit/markup/CXTPMarkupGradientStops.h"

#include "toolkit/markup/CXTPMarkupGradientStop.h"
#include "toolkit/markup/CXTPMarkupType.h"

// An empty tag: the collection is never written as an element.
CXTPMarkupType* const CXTPMarkupGradientStops::s_pMarkupType = new CXTPMarkupType(
    L"", L"CXTPMarkupGradientStops", &MarkupCreateObject<CXTPMarkupGradientStops>,
    [] { return CXTPMarkupCollection::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupGradientStops::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupGradientStops::CXTPMarkupGradientStops() : CXTPMarkupCollection(CXTPMarkupGradientStop::s_pMarkupType) {}

CXTPMarkupGradientStop* CXTPMarkupGradientStops::GetStop(int nIndex) const
{
    // The cast is unchecked, so it relies on the collection holding nothing but gradient stops.
    return static_cast<CXTPMarkupGradientStop*>(GetItem(nIndex));
}

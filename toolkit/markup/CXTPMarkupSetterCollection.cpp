/*
 * Specialises the general markup collection for setters and adds typed access to its items.
 */
#include "toolkit/markup/CXTPMarkupSetterCollection.h"

#include "toolkit/markup/CXTPMarkupSetter.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupSetterCollection::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupSetterCollection", &MarkupCreateObject<CXTPMarkupSetterCollection>,
    [] { return CXTPMarkupCollection::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupSetterCollection::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupSetterCollection::CXTPMarkupSetterCollection() : CXTPMarkupCollection(CXTPMarkupSetter::s_pMarkupType) {}

CXTPMarkupSetter* CXTPMarkupSetterCollection::GetSetter(int nIndex) const
{
    // The cast is unchecked; it relies on the collection holding only the element type given to
    // the base constructor.
    return static_cast<CXTPMarkupSetter*>(GetItem(nIndex));
}

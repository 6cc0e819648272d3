/*
 * Provides a collection whose item type is the trigger type, so that GetTrigger can cast what the
 * base class returns.
 */
#include "toolkit/markup/CXTPMarkupTriggerCollection.h"

#include "toolkit/markup/CXTPMarkupTrigger.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupTriggerCollection::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupTriggerCollection", &MarkupCreateObject<CXTPMarkupTriggerCollection>,
    [] { return CXTPMarkupCollection::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupTriggerCollection::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupTriggerCollection::CXTPMarkupTriggerCollection(BOOL bLogicalParent)
    : CXTPMarkupCollection(CXTPMarkupTrigger::s_pMarkupType, bLogicalParent)
{}

CXTPMarkupTrigger* CXTPMarkupTriggerCollection::GetTrigger(int nIndex) const
{
    // The static cast does no check of its own; it relies on the item type given to the base
    // constructor.
    return static_cast<CXTPMarkupTrigger*>(GetItem(nIndex));
}

/*
 * Gives the row collection its runtime type and ties the base collection to the row definition
 * type.
 */
#include "toolkit/markup/CXTPMarkupRowDefinitionCollection.h"

#include "toolkit/markup/CXTPMarkupRowDefinition.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupRowDefinitionCollection::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupRowDefinitionCollection", &MarkupCreateObject<CXTPMarkupRowDefinitionCollection>,
    [] { return CXTPMarkupDefinitionCollection::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupRowDefinitionCollection::GetType() const
{
    return s_pMarkupType;
}

// The row type's pointer is set in another source file, so do not construct a collection during
// static initialisation.
CXTPMarkupRowDefinitionCollection::CXTPMarkupRowDefinitionCollection()
    : CXTPMarkupDefinitionCollection(CXTPMarkupRowDefinition::s_pMarkupType)
{}

/*
 * Defines a definition collection whose element type is the column definition.
 */
#include "toolkit/markup/CXTPMarkupColumnDefinitionCollection.h"

#include "toolkit/markup/CXTPMarkupColumnDefinition.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupColumnDefinitionCollection::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupColumnDefinitionCollection", &MarkupCreateObject<CXTPMarkupColumnDefinitionCollection>,
    [] { return CXTPMarkupDefinitionCollection::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupColumnDefinitionCollection::GetType() const
{
    return s_pMarkupType;
}

// The element type is read when an instance is made. It is set by a static initialiser in another
// file, so no instance may be built before that has run.
CXTPMarkupColumnDefinitionCollection::CXTPMarkupColumnDefinitionCollection()
    : CXTPMarkupDefinitionCollection(CXTPMarkupColumnDefinition::s_pMarkupType)
{}

#include "toolkit/markup/CXTPMarkupDefinitionCollection.h"

#include "toolkit/markup/CXTPMarkupDefinitionBase.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupDefinitionCollection::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupDefinitionCollection", &MarkupCreateObject<CXTPMarkupDefinitionCollection>,
    [] { return CXTPMarkupCollection::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupDefinitionCollection::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupDefinitionCollection::CXTPMarkupDefinitionCollection(CXTPMarkupType* pElementType)
    : CXTPMarkupCollection(pElementType != nullptr ? pElementType : CXTPMarkupDefinitionBase::s_pMarkupType)
{}

CXTPMarkupDefinitionBase* CXTPMarkupDefinitionCollection::GetDefinition(int nIndex) const
{
    return static_cast<CXTPMarkupDefinitionBase*>(
        MarkupDynamicCast(CXTPMarkupDefinitionBase::s_pMarkupType, GetItem(nIndex)));
}

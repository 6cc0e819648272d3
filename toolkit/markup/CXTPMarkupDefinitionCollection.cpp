/*
 * Holds a grid's columns or rows as a typed collection and makes it enumerable to scripts. A
 * change to the collection reaches the grid through the logical parent and causes a new measure
 * pass.
 */
#include "toolkit/markup/CXTPMarkupDefinitionCollection.h"

#include "toolkit/markup/CEnumVariantArray.h"
#include "toolkit/markup/CXTPMarkupDefinitionBase.h"
#include "toolkit/markup/CXTPMarkupGrid.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupDefinitionCollection::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupDefinitionCollection", &MarkupCreateObject<CXTPMarkupDefinitionCollection>,
    [] { return CXTPMarkupCollection::s_pMarkupType; }, nullptr);

// DISPID_NEWENUM is the member automation clients ask for when they run a For Each loop over an
// object.
BEGIN_DISPATCH_MAP(CXTPMarkupDefinitionCollection, CXTPMarkupCollection)
    DISP_PROPERTY_GET_ID(L"_NewEnum", DISPID_NEWENUM, OleNewEnum)
END_DISPATCH_MAP()

CXTPMarkupType* CXTPMarkupDefinitionCollection::GetType() const
{
    return s_pMarkupType;
}

// Without an element type, as when created with the default argument, the collection takes the
// common base of columns and rows.
CXTPMarkupDefinitionCollection::CXTPMarkupDefinitionCollection(CXTPMarkupType* pElementType)
    : CXTPMarkupCollection(pElementType != nullptr ? pElementType : CXTPMarkupDefinitionBase::s_pMarkupType)
{}

CXTPMarkupDefinitionBase* CXTPMarkupDefinitionCollection::GetDefinition(int nIndex) const
{
    return static_cast<CXTPMarkupDefinitionBase*>(
        MarkupDynamicCast(CXTPMarkupDefinitionBase::s_pMarkupType, GetItem(nIndex)));
}

VARIANT CXTPMarkupDefinitionCollection::OleNewEnum()
{
    return MakeEnumVariant(this);
}

void CXTPMarkupDefinitionCollection::OnCollectionChanged()
{
    // A collection that has no grid as its parent changes without further effect.
    auto* pGrid = static_cast<CXTPMarkupGrid*>(MarkupDynamicCast(CXTPMarkupGrid::s_pMarkupType, GetLogicalParent()));
    if (pGrid != nullptr)
        pGrid->InvalidateMeasure();
}

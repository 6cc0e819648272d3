/*
 * Limits a collection to UI elements, lets automation enumerate it, and starts a new measure of
 * the owner when its contents change.
 */
#include "toolkit/markup/CXTPMarkupUIElementCollection.h"

#include "toolkit/markup/CEnumVariantArray.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"

BEGIN_DISPATCH_MAP(CXTPMarkupUIElementCollection, CXTPMarkupCollection)
    DISP_PROPERTY_GET_ID(L"_NewEnum", DISPID_NEWENUM, OleNewEnum)
END_DISPATCH_MAP()

CXTPMarkupUIElementCollection::CXTPMarkupUIElementCollection() : CXTPMarkupCollection(CXTPMarkupUIElement::s_pMarkupType)
{}

VARIANT CXTPMarkupUIElementCollection::OleNewEnum()
{
    return MakeEnumVariant(this);
}

void CXTPMarkupUIElementCollection::OnCollectionChanged()
{
    // The logical parent may be unset or not a UI element; the change then starts no layout.
    auto* pOwner = static_cast<CXTPMarkupUIElement*>(
        MarkupDynamicCast(CXTPMarkupUIElement::s_pMarkupType, GetLogicalParent()));
    if (pOwner != nullptr)
        pOwner->InvalidateMeasure();
}

/*
 * Turns markup content into the inline items of a text flow and keeps each item's index current.
 * AddContent sorts content by kind: text is wrapped in a new run, an inline is added as it is, and
 * a UI element is wrapped in an inline container; anything else is an error. The collection has to
 * have an input element as its logical parent before content arrives, since that owner decides
 * whether content is accepted and supplies the context that creates the wrappers. Every change
 * renumbers the items and asks the nearest framework element above to measure again.
 */
#include "toolkit/markup/CXTPMarkupInlineCollection.h"

#include "toolkit/markup/CEnumVariantArray.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupFrameworkContentElement.h"
#include "toolkit/markup/CXTPMarkupFrameworkElement.h"
#include "toolkit/markup/CXTPMarkupInline.h"
#include "toolkit/markup/CXTPMarkupInlineUIContainer.h"
#include "toolkit/markup/CXTPMarkupRun.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

// The base type is given as a function, not a pointer, because statics in different source files
// have no fixed order of initialization; the base pointer is read only when the function runs.
CXTPMarkupType* const CXTPMarkupInlineCollection::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupInlineCollection", &MarkupCreateObject<CXTPMarkupInlineCollection>,
    [] { return CXTPMarkupCollection::s_pMarkupType; }, nullptr);

BEGIN_DISPATCH_MAP(CXTPMarkupInlineCollection, CXTPMarkupCollection)
    DISP_PROPERTY_GET_ID(L"_NewEnum", DISPID_NEWENUM, OleNewEnum)
END_DISPATCH_MAP()

namespace {

LPCWSTR ClassNameOf(const CXTPMarkupObject* pObject)
{
    const CXTPMarkupType* pType = pObject != nullptr ? pObject->GetType() : nullptr;
    return pType != nullptr && pType->GetClassName() != nullptr ? pType->GetClassName() : L"";
}

} // namespace

CXTPMarkupType* CXTPMarkupInlineCollection::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupInlineCollection::CXTPMarkupInlineCollection() : CXTPMarkupCollection(CXTPMarkupInline::s_pMarkupType) {}

// Add and the setters take over a reference, so borrowed content gets an AddRef before it is
// handed on, while a newly created wrapper passes on the reference it was born with.
void CXTPMarkupInlineCollection::AddContent(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* pContent)
{
    CXTPMarkupObject* pOwner = GetLogicalParent();
    const BOOL bOwned = pOwner != nullptr && pOwner->IsMarkupKindOf(CXTPMarkupInputElement::s_pMarkupType);
    CXTPMarkupContext* pContext = bOwned ? pOwner->GetMarkupContext() : nullptr;
    if (bOwned && pContent != nullptr) {
        if (pContent->IsMarkupKindOf(CXTPMarkupString::s_pMarkupType)) {
            // Without a context the type's own factory makes the run, so content can also be added
            // to an owner that has none.
            auto* pRun = static_cast<CXTPMarkupRun*>(pContext != nullptr
                                                         ? pContext->CreateMarkupObject(CXTPMarkupRun::s_pMarkupType)
                                                         : CXTPMarkupRun::s_pMarkupType->CreateObject(nullptr));
            pContent->AddRef();
            pRun->SetText(pContent);
            Add(pRun);
            return;
        }
        if (pContent->IsMarkupKindOf(CXTPMarkupInline::s_pMarkupType)) {
            pContent->AddRef();
            Add(pContent);
            return;
        }
        if (pContent->IsMarkupKindOf(CXTPMarkupUIElement::s_pMarkupType)) {
            auto* pContainer = static_cast<CXTPMarkupInlineUIContainer*>(
                pContext != nullptr ? pContext->CreateMarkupObject(CXTPMarkupInlineUIContainer::s_pMarkupType)
                                    : CXTPMarkupInlineUIContainer::s_pMarkupType->CreateObject(nullptr));
            pContent->AddRef();
            pContainer->SetChild(static_cast<CXTPMarkupUIElement*>(pContent));
            Add(pContainer);
            return;
        }
    }
    // Reached for null content, for an unsupported kind, and for any content while no input
    // element owns the collection.
    CXTPMarkupBuilder::ThrowError(
        L"'%ls' object cannot be added to '%ls'. Object cannot be converted to type 'CXTPMarkupInline'",
        ClassNameOf(pContent), ClassNameOf(this));
}

VARIANT CXTPMarkupInlineCollection::OleNewEnum()
{
    return MakeEnumVariant(this);
}

// The cast relies on the item type given to the constructor, which limits the collection to
// inlines.
void CXTPMarkupInlineCollection::OnItemAdded(CXTPMarkupObject* pItem, int nIndex)
{
    static_cast<CXTPMarkupInline*>(pItem)->SetIndex(nIndex);
}

void CXTPMarkupInlineCollection::OnCollectionChanged()
{
    // Insertions and removals move the inlines after them.
    for (int i = 0; i < GetCount(); ++i)
        static_cast<CXTPMarkupInline*>(GetItem(i))->SetIndex(i);
    // Spans can be nested, so the walk passes parents that take no part in layout and stops at the
    // first framework element.
    for (CXTPMarkupObject* pParent = GetLogicalParent(); pParent != nullptr; pParent = pParent->GetLogicalParent()) {
        if (pParent->IsMarkupKindOf(CXTPMarkupFrameworkElement::s_pMarkupType)) {
            static_cast<CXTPMarkupFrameworkElement*>(pParent)->InvalidateMeasure();
            break;
        }
    }
}

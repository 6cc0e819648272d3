/*
 * Holds one child element and keeps its reference and its logical parent in step. Content from the
 * builder passes CheckSingleContent, gains a reference and reaches the slot through SetChild and
 * ReplaceChild. The two static helpers work on an owner and slot passed in, so other single-child
 * classes can use them.
 */
#include "toolkit/markup/CXTPMarkupDecorator.h"

#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupType.h"

namespace {

LPCWSTR ClassNameOf(const CXTPMarkupObject* pObject)
{
    const CXTPMarkupType* pType = pObject != nullptr ? pObject->GetType() : nullptr;
    return pType != nullptr && pType->GetClassName() != nullptr ? pType->GetClassName() : L"";
}

} // namespace

// Goes through SetChild so that a child someone else still references isn't left with a dangling
// parent pointer.
CXTPMarkupDecorator::~CXTPMarkupDecorator()
{
    SetChild(nullptr);
}

void CXTPMarkupDecorator::ReplaceChild(CXTPMarkupObject* pOwner, CXTPMarkupUIElement*& pSlot,
                                       CXTPMarkupUIElement* pNew)
{
    // The parent is cleared before Release, which may destroy the child. Passing the current child
    // again works too, provided the caller brings a reference of its own: that one keeps it alive.
    if (pSlot != nullptr) {
        pSlot->SetLogicalParent(nullptr);
        pSlot->Release();
    }
    pSlot = pNew;
    if (pSlot != nullptr)
        pSlot->SetLogicalParent(pOwner);
}

void CXTPMarkupDecorator::SetChild(CXTPMarkupUIElement* pChild)
{
    ReplaceChild(this, m_pChild, pChild);
}

CXTPMarkupVisual* CXTPMarkupDecorator::GetVisualChild(int nIndex) const
{
    return nIndex == 0 ? m_pChild : nullptr;
}

CXTPMarkupUIElement* CXTPMarkupDecorator::CheckSingleContent(const CXTPMarkupObject* pOwner,
                                                             const CXTPMarkupObject* pCurrent,
                                                             CXTPMarkupObject* pContent)
{
    // The cast at the end relies on ThrowError not returning.
    if (pContent == nullptr || !pContent->IsMarkupKindOf(CXTPMarkupUIElement::s_pMarkupType)) {
        CXTPMarkupBuilder::ThrowError(
            L"'%ls' object cannot be added to '%ls'. Object cannot be converted to type 'CXTPMarkupUIElement'",
            ClassNameOf(pContent), ClassNameOf(pOwner));
    }
    if (pCurrent != nullptr) {
        CXTPMarkupBuilder::ThrowError(L"'%ls' already has a child and cannot add '%ls'. '%ls' can accept only one child.",
                                      ClassNameOf(pOwner), ClassNameOf(pContent), ClassNameOf(pOwner));
    }
    return static_cast<CXTPMarkupUIElement*>(pContent);
}

void CXTPMarkupDecorator::AddContent(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* pContent)
{
    CXTPMarkupUIElement* pChild = CheckSingleContent(this, m_pChild, pContent);
    // SetChild takes over a reference, and pContent is only lent to this method.
    pChild->AddRef();
    SetChild(pChild);
}

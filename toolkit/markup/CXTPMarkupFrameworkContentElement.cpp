/*
 * Ties content that does no layout of its own to a framework element found by walking up the
 * logical parents. The host is looked up afresh on each call and not stored, so content moved to
 * another parent needs no update here. Bounds and repaint area are read from that host, and a
 * changed property invalidates it according to the property's flags. Without a host the rectangles
 * are empty and a change goes no further than the base class and the triggers.
 */
#include "toolkit/markup/CXTPMarkupFrameworkContentElement.h"

#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupFrameworkElement.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupFrameworkContentElement::m_pTagProperty = nullptr;

CXTPMarkupType* const CXTPMarkupFrameworkContentElement::s_pMarkupType = new CXTPMarkupType(
    L"FrameworkContentElement", L"CXTPMarkupFrameworkContentElement",
    &MarkupCreateObject<CXTPMarkupFrameworkContentElement>, [] { return CXTPMarkupInputElement::s_pMarkupType; },
    &CXTPMarkupFrameworkContentElement::RegisterProperties);

void CXTPMarkupFrameworkContentElement::RegisterProperties()
{
    // The framework element's m_pTagProperty is null until its own RegisterProperties has run, so
    // that type is initialised before AddOwner is called through the pointer.
    CXTPMarkupType::EnsureStaticInit(CXTPMarkupFrameworkElement::s_pMarkupType);
    m_pTagProperty = CXTPMarkupFrameworkElement::m_pTagProperty->AddOwner(s_pMarkupType);
}

CXTPMarkupType* CXTPMarkupFrameworkContentElement::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupFrameworkElement* CXTPMarkupFrameworkContentElement::GetHostElement() const
{
    for (CXTPMarkupObject* pParent = GetLogicalParent(); pParent != nullptr; pParent = pParent->GetLogicalParent()) {
        if (pParent->IsMarkupKindOf(CXTPMarkupFrameworkElement::s_pMarkupType))
            return static_cast<CXTPMarkupFrameworkElement*>(pParent);
    }
    return nullptr;
}

CRect CXTPMarkupFrameworkContentElement::GetHostBounds() const
{
    const CXTPMarkupFrameworkElement* pHost = GetHostElement();
    return pHost != nullptr ? pHost->GetBoundRect() : CRect();
}

CRect CXTPMarkupFrameworkContentElement::GetUpdateRect() const
{
    CXTPMarkupFrameworkElement* pHost = GetHostElement();
    return pHost != nullptr ? pHost->GetUpdateRect() : CRect();
}

void CXTPMarkupFrameworkContentElement::OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty,
                                                          CXTPMarkupObject* pOldValue, CXTPMarkupObject* pNewValue)
{
    CXTPMarkupInputElement::OnPropertyChanged(pProperty, pOldValue, pNewValue);
    UpdateTriggers(pProperty, pNewValue);
    CXTPMarkupFrameworkElement* pHost = GetHostElement();
    if (pHost == nullptr)
        return;
    // The flags are tested separately, so a property that carries several of them makes several
    // calls on the host.
    const DWORD dwFlags = pProperty->GetFlags();
    if (dwFlags & CXTPMarkupPropertyMetadata::flagAffectsMeasure)
        pHost->InvalidateMeasure();
    if (dwFlags & CXTPMarkupPropertyMetadata::flagAffectsArrange)
        pHost->InvalidateArrange();
    if (dwFlags & CXTPMarkupPropertyMetadata::flagAffectsRender)
        pHost->InvalidateVisual();
}

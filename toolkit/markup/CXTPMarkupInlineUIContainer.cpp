/*
 * Places one UI element in a text flow by forwarding measuring, arranging, drawing and hit testing
 * to it. The flow addresses content by position, and only a segment starting at position 0
 * contains the element; a segment starting later is empty. The child's reference is owned here,
 * and each way of setting it, from markup, from automation or on destruction, goes through
 * SetChild.
 */
#include "toolkit/markup/CXTPMarkupInlineUIContainer.h"

#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupDecorator.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"
#include "toolkit/markup/MarkupAutomation.h"

CXTPMarkupType* const CXTPMarkupInlineUIContainer::s_pMarkupType = new CXTPMarkupType(
    L"InlineUIContainer", L"CXTPMarkupInlineUIContainer", &MarkupCreateObject<CXTPMarkupInlineUIContainer>,
    [] { return CXTPMarkupInline::s_pMarkupType; }, nullptr);

BEGIN_DISPATCH_MAP(CXTPMarkupInlineUIContainer, CXTPMarkupInline)
    DISP_PROPERTY_GET_ID(L"Child", 700, OleGetChild)
    DISP_PROPERTY_PUT_ID(L"Child", 700, OleSetChild)
END_DISPATCH_MAP()

CXTPMarkupType* CXTPMarkupInlineUIContainer::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupInlineUIContainer::~CXTPMarkupInlineUIContainer()
{
    SetChild(nullptr);
}

void CXTPMarkupInlineUIContainer::SetChild(CXTPMarkupUIElement* pChild)
{
    // Nothing else in the class assigns m_pChild after construction, so ReplaceChild updates it
    // through this argument.
    CXTPMarkupDecorator::ReplaceChild(this, m_pChild, pChild);
}

CXTPMarkupObject* CXTPMarkupInlineUIContainer::GetChild(int nIndex) const
{
    return nIndex == 0 ? m_pChild : nullptr;
}

void CXTPMarkupInlineUIContainer::AddContent(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* pContent)
{
    if (pContent == nullptr || !pContent->IsMarkupKindOf(CXTPMarkupUIElement::s_pMarkupType)) {
        const CXTPMarkupType* pType = pContent != nullptr ? pContent->GetType() : nullptr;
        CXTPMarkupBuilder::ThrowError(
            L"'%ls' object cannot be added to '%ls'. Object cannot be converted to type 'CXTPMarkupUIElement'",
            pType != nullptr ? pType->GetClassName() : L"", GetType()->GetClassName());
    }
    // SetChild consumes a reference, and the caller keeps its own.
    pContent->AddRef();
    SetChild(static_cast<CXTPMarkupUIElement*>(pContent));
}

CXTPMarkupInputElement* CXTPMarkupInlineUIContainer::InputHitTest(POINT point) const
{
    CXTPMarkupInputElement* pHit = m_pChild != nullptr ? m_pChild->InputHitTest(point) : nullptr;
    // A point that misses the child still belongs to the container; the cast is needed because the
    // method is const but its result is not.
    return pHit != nullptr ? pHit : const_cast<CXTPMarkupInlineUIContainer*>(this);
}

void CXTPMarkupInlineUIContainer::ArrangeInline(const RECT& rc, INT_PTR nFrom, INT_PTR /*nTo*/)
{
    // A segment starting at position 1 lies behind the element, so arranging it would move the
    // child to the wrong rectangle.
    if (nFrom == 0 && m_pChild != nullptr)
        m_pChild->Arrange(rc);
}

SIZE CXTPMarkupInlineUIContainer::MeasureInline(CXTPMarkupDrawingContext* pDC, INT_PTR nFrom, INT_PTR /*nTo*/)
{
    if (nFrom != 0 || m_pChild == nullptr)
        return SIZE{0, 0};
    // The room left on the line is not known here, so the child is offered a very large area and
    // reports the size it wants.
    m_pChild->Measure(pDC, SIZE{32000, 32000});
    return m_pChild->GetDesiredSize();
}

void CXTPMarkupInlineUIContainer::RenderInline(CXTPMarkupDrawingContext* pDC, const RECT& /*rc*/, INT_PTR nFrom,
                                               INT_PTR /*nTo*/)
{
    // The rectangle is ignored because the child draws where ArrangeInline put it, so arranging
    // has to come first.
    if (nFrom == 0 && m_pChild != nullptr)
        m_pChild->Render(pDC);
}

LPDISPATCH CXTPMarkupInlineUIContainer::OleGetChild()
{
    return MarkupAutomation::GetValueDispatch(m_pChild);
}

void CXTPMarkupInlineUIContainer::OleSetChild(LPDISPATCH pChild)
{
    SetChild(MarkupAutomation::ElementFromDispatch(pChild));
}

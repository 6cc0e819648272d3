/*
 * Works out where an element lies, what lies under a point and which area needs repainting.
 * Offsets are relative to the visual parent, while bounds are in the element's own coordinates and
 * take in its descendants. UpdateBounds has to run after sizes or offsets change, because
 * InputHitTest and GetUpdateRect read the stored bounds. Both also ask GetEffectiveTransform for a
 * private copy of the transform in force and delete it when done.
 */
#include "toolkit/markup/CXTPMarkupVisual.h"

#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupTransformationMatrix.h"
#include "toolkit/markup/CXTPMarkupType.h"

// All three properties have a getter only, so automation clients can read the geometry but not set
// it.
BEGIN_DISPATCH_MAP(CXTPMarkupVisual, CXTPMarkupInputElement)
    DISP_PROPERTY_GET_ID(L"VisualParent", 200, OleGetVisualParent)
    DISP_FUNCTION_ID(L"GetBoundingRect", 201, OleGetBoundingRect)
    DISP_PROPERTY_GET_ID(L"ActualWidth", 202, OleGetActualWidth)
    DISP_PROPERTY_GET_ID(L"ActualHeight", 203, OleGetActualHeight)
END_DISPATCH_MAP()

CXTPMarkupType* const CXTPMarkupVisual::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupVisual", &MarkupCreateObject<CXTPMarkupVisual>,
    [] { return CXTPMarkupInputElement::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupVisual::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupInputElement* CXTPMarkupVisual::HitTestCore(POINT /*point*/) const
{
    // The method is const but hands out a pointer that callers may change, hence the cast.
    return const_cast<CXTPMarkupVisual*>(this);
}

CXTPMarkupObject* CXTPMarkupVisual::GetChild(int nIndex) const
{
    return GetVisualChild(nIndex);
}

CXTPMarkupVisual* CXTPMarkupVisual::GetVisualParent() const
{
    for (CXTPMarkupObject* pParent = GetLogicalParent(); pParent != nullptr; pParent = pParent->GetLogicalParent()) {
        // The type check is what makes the static_cast below valid; logical parents that are not
        // visuals are stepped over.
        if (pParent->IsMarkupKindOf(CXTPMarkupVisual::s_pMarkupType))
            return static_cast<CXTPMarkupVisual*>(pParent);
    }
    return nullptr;
}

POINT CXTPMarkupVisual::GetAbsoluteOffset() const
{
    // Adds up plain offsets to the root; transforms on the way are not applied here.
    POINT pt = m_ptVisualOffset;
    for (const CXTPMarkupVisual* pParent = GetVisualParent(); pParent != nullptr;
         pParent = pParent->GetVisualParent()) {
        pt.x += pParent->m_ptVisualOffset.x;
        pt.y += pParent->m_ptVisualOffset.y;
    }
    return pt;
}

void CXTPMarkupVisual::UpdateBounds()
{
    // Starts from the element's own area, so the bounds shrink again when a child has moved back
    // inside.
    m_rcBoundRect.SetRect(0, 0, m_szRenderSize.cx, m_szRenderSize.cy);
    const int nCount = GetVisualChildrenCount();
    for (int i = 0; i < nCount; ++i) {
        CXTPMarkupVisual* pChild = GetVisualChild(i);
        if (pChild == nullptr)
            continue;
        // The child's bounds must be current before they are merged. A child 20 wide at x offset
        // 90 in a parent 100 wide stretches the parent's bounds to 110.
        pChild->UpdateBounds();
        CRect rcChild = pChild->m_rcBoundRect;
        rcChild.OffsetRect(pChild->m_ptVisualOffset.x, pChild->m_ptVisualOffset.y);
        m_rcBoundRect.UnionRect(&m_rcBoundRect, &rcChild);
    }
}

CXTPMarkupInputElement* CXTPMarkupVisual::InputHitTest(POINT point) const
{
    // The point arrives in the parent's coordinates and is moved into this element's: (50, 40)
    // with offset (30, 10) becomes (20, 30). Children get the moved point and subtract their own
    // offset in turn.
    point.x -= m_ptVisualOffset.x;
    point.y -= m_ptVisualOffset.y;
    CXTPMarkupTransformationMatrix* pTransform = GetEffectiveTransform();
    CXTPMarkupInputElement* pHit = nullptr;
    CRect rcClip;
    // The bounds include all descendants, so a miss here rules out the whole subtree. A layout
    // clip, where there is one, cuts off children as well.
    if (IsPointInside(m_rcBoundRect, point, pTransform) &&
        (!GetLayoutClip(rcClip) || IsPointInside(rcClip, point, pTransform))) {
        // Goes from the last child to the first, so where children overlap the one with the higher
        // index wins.
        for (int i = GetVisualChildrenCount() - 1; i >= 0 && pHit == nullptr; --i) {
            CXTPMarkupVisual* pChild = GetVisualChild(i);
            pHit = pChild != nullptr ? pChild->InputHitTest(point) : nullptr;
        }
        // The element itself comes after its children and answers for its render size only, as the
        // bounds may reach further because of a child.
        if (pHit == nullptr && IsPointInside(CRect(0, 0, m_szRenderSize.cx, m_szRenderSize.cy), point, pTransform))
            pHit = HitTestCore(point);
    }
    delete pTransform;
    return pHit;
}

BOOL CXTPMarkupVisual::IsPointInside(const CRect& rc, POINT point,
                                     const CXTPMarkupTransformationMatrix* pTransform) const
{
    // PtInRect counts the left and top edges as inside but not the right and bottom ones.
    if (pTransform == nullptr)
        return rc.PtInRect(point);
    return pTransform->HitTest(rc, GetAbsoluteOffset(), point);
}

CXTPMarkupVisual::~CXTPMarkupVisual()
{
    // The element owns the transform given to SetTransformObject.
    delete m_pTransformObject;
}

void CXTPMarkupVisual::SetTransformObject(CXTPMarkupTransformationMatrix* pTransform)
{
    // Without this test, setting the same object again would delete it and keep a dangling
    // pointer.
    if (pTransform == m_pTransformObject)
        return;
    delete m_pTransformObject;
    m_pTransformObject = pTransform;
}

CXTPMarkupTransformationMatrix* CXTPMarkupVisual::GetEffectiveTransform() const
{
    // A copy is needed because descendants without a transform of their own shift the result by
    // their offset.
    if (m_pTransformObject != nullptr)
        return m_pTransformObject->Clone();
    const CXTPMarkupVisual* pParent = GetVisualParent();
    // The recursion climbs to the nearest visual with its own transform; each level then adds its
    // offset on the way back. If there is none up to the root, the result is null.
    CXTPMarkupTransformationMatrix* pTransform = pParent != nullptr ? pParent->GetEffectiveTransform() : nullptr;
    if (pTransform != nullptr)
        pTransform->Translate(m_ptVisualOffset);
    return pTransform;
}

// Has a side effect: the current area is remembered for the next call, so an extra call loses the
// old position.
CRect CXTPMarkupVisual::GetUpdateRect()
{
    CRect rc = m_rcDirty;
    // A dirty rectangle that is set takes precedence over the bounds.
    if (rc.IsRectEmpty()) {
        rc = m_rcBoundRect;
        CXTPMarkupTransformationMatrix* pTransform = GetEffectiveTransform();
        if (pTransform != nullptr)
            rc = pTransform->GetBoundingRect(rc, GetAbsoluteOffset());
        delete pTransform;
    }
    if (rc == m_rcLastInvalidated)
        return rc;
    if (m_rcLastInvalidated.IsRectEmpty()) {
        m_rcLastInvalidated = rc;
        return rc;
    }
    // Covers both the place left and the place entered: (0, 0, 10, 10) followed by (20, 0, 30, 10)
    // returns (0, 0, 30, 10), but only the second is remembered.
    CRect rcUnion;
    rcUnion.UnionRect(&rc, &m_rcLastInvalidated);
    m_rcLastInvalidated = rc;
    return rcUnion;
}

// The recursion has to reach every level, because CXTPMarkupWindowContainer overrides this to hide
// its native window.
void CXTPMarkupVisual::OnRenderSkipped(CXTPMarkupDrawingContext* pDC)
{
    const int nCount = GetVisualChildrenCount();
    for (int i = 0; i < nCount; ++i) {
        CXTPMarkupVisual* pChild = GetVisualChild(i);
        if (pChild != nullptr)
            pChild->OnRenderSkipped(pDC);
    }
}

LPDISPATCH CXTPMarkupVisual::OleGetVisualParent()
{
    CXTPMarkupVisual* pParent = GetVisualParent();
    // TRUE adds a reference, which the automation caller has to release.
    return pParent != nullptr ? pParent->GetIDispatch(TRUE) : nullptr;
}

void CXTPMarkupVisual::OleGetBoundingRect(long* pLeft, long* pTop, long* pRight, long* pBottom)
{
    CXTPMarkupContext* pContext = GetMarkupContext();
    const CRect rc = pContext != nullptr ? pContext->GetClientBoundingRect(this) : CRect();
    // Each output is optional; a null pointer skips that edge.
    if (pLeft != nullptr)
        *pLeft = rc.left;
    if (pTop != nullptr)
        *pTop = rc.top;
    if (pRight != nullptr)
        *pRight = rc.right;
    if (pBottom != nullptr)
        *pBottom = rc.bottom;
}

long CXTPMarkupVisual::OleGetActualWidth()
{
    return m_szRenderSize.cx;
}

long CXTPMarkupVisual::OleGetActualHeight()
{
    return m_szRenderSize.cy;
}

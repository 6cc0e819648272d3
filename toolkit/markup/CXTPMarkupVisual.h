#pragma once
#include "platform/classlib/CRect.h"
#include "toolkit/markup/CXTPMarkupInputElement.h"

class CXTPMarkupDrawingContext;
class CXTPMarkupGdiPlusTransformationMatrix;
class CXTPMarkupTransformationMatrix;

// An input element with a place and a size in its visual parent: offset,
// render size, bounds and visual children, hit testing and the area to
// repaint. Render transforms and drawing come with the element classes.
class CXTPMarkupVisual : public CXTPMarkupInputElement
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupVisual() = default;
    ~CXTPMarkupVisual() override;

    virtual int GetVisualChildrenCount() const { return 0; }
    virtual CXTPMarkupVisual* GetVisualChild(int /*nIndex*/) const { return nullptr; }
    // The element itself.
    virtual CXTPMarkupInputElement* HitTestCore(POINT /*point*/) const;
    // The clip of the element's own coordinates; FALSE for none.
    virtual BOOL GetLayoutClip(CRect& /*rcClip*/) const { return FALSE; }
    // The element was not drawn in a pass; tells every descendant.
    virtual void OnRenderSkipped(CXTPMarkupDrawingContext* pDC);

    // What applying the render transform replaced and applied; both null
    // when nothing was applied.
    struct TransformState
    {
        CXTPMarkupGdiPlusTransformationMatrix* pSaved;
        CXTPMarkupGdiPlusTransformationMatrix* pApplied;
    };
    virtual TransformState PushRenderTransform(CXTPMarkupDrawingContext* /*pDC*/) { return TransformState{}; }
    virtual void PopRenderTransform(CXTPMarkupDrawingContext* /*pDC*/, const TransformState& /*state*/) {}
    // The element's own drawing; children are drawn after it.
    virtual void OnRender(CXTPMarkupDrawingContext* /*pDC*/) {}
    virtual void OnRenderFocusVisual(CXTPMarkupDrawingContext* /*pDC*/) {}

    int GetChildCount() const override { return GetVisualChildrenCount(); }
    CXTPMarkupObject* GetChild(int nIndex) const override;
    CXTPMarkupInputElement* InputHitTest(POINT point) const override;

    // The nearest logical ancestor that is a visual, or null.
    CXTPMarkupVisual* GetVisualParent() const;
    POINT GetVisualOffset() const { return m_ptVisualOffset; }
    void SetVisualOffset(POINT pt) { m_ptVisualOffset = pt; }
    SIZE GetRenderSize() const { return m_szRenderSize; }
    void SetRenderSize(SIZE sz) { m_szRenderSize = sz; }
    CRect GetBoundRect() const { return m_rcBoundRect; }
    POINT GetAbsoluteOffset() const;
    // Recomputes the bounds, the descendants' first.
    void UpdateBounds();
    // The area to repaint; after a move the old and the new area.
    CRect GetUpdateRect();
    void SetDirtyRect(const RECT& rc) { m_rcDirty = rc; }
    CRect GetDirtyRect() const { return m_rcDirty; }
    // Takes over the transform the element was last rendered with.
    void SetTransformObject(CXTPMarkupTransformationMatrix* pTransform);
    // A new copy (the caller deletes it) of the transform in force here:
    // the own one, else the nearest ancestor's shifted by this offset; or null.
    CXTPMarkupTransformationMatrix* GetEffectiveTransform() const;

    LPDISPATCH OleGetVisualParent();
    void OleGetBoundingRect(long* pLeft, long* pTop, long* pRight, long* pBottom);
    long OleGetActualWidth();
    long OleGetActualHeight();

    DECLARE_DISPATCH_MAP()

private:
    // The rectangle test, through the effective transform when there is one.
    BOOL IsPointInside(const CRect& rc, POINT point, const CXTPMarkupTransformationMatrix* pTransform) const;

    POINT m_ptVisualOffset = {0, 0};
    SIZE m_szRenderSize = {0, 0};
    CRect m_rcBoundRect;
    CRect m_rcDirty;
    CRect m_rcLastInvalidated;
    CXTPMarkupTransformationMatrix* m_pTransformObject = nullptr;
};

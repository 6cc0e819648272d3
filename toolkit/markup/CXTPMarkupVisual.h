#pragma once
#include "platform/classlib/CRect.h"
#include "toolkit/markup/CXTPMarkupInputElement.h"

class CXTPMarkupDrawingContext;

// An input element with a place and a size in its visual parent: offset,
// render size, bounds and visual children, hit testing and the area to
// repaint. Render transforms and drawing come with the element classes.
class CXTPMarkupVisual : public CXTPMarkupInputElement
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    virtual int GetVisualChildrenCount() const { return 0; }
    virtual CXTPMarkupVisual* GetVisualChild(int /*nIndex*/) const { return nullptr; }
    // The element itself.
    virtual CXTPMarkupInputElement* HitTestCore(POINT /*point*/) const;
    // The clip of the element's own coordinates; FALSE for none.
    virtual BOOL GetLayoutClip(CRect& /*rcClip*/) const { return FALSE; }
    // The element was not drawn in a pass; tells every descendant.
    virtual void OnRenderSkipped(CXTPMarkupDrawingContext* pDC);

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

    LPDISPATCH OleGetVisualParent();
    void OleGetBoundingRect(long* pLeft, long* pTop, long* pRight, long* pBottom);
    long OleGetActualWidth();
    long OleGetActualHeight();

    DECLARE_DISPATCH_MAP()

private:
    POINT m_ptVisualOffset = {0, 0};
    SIZE m_szRenderSize = {0, 0};
    CRect m_rcBoundRect;
    CRect m_rcDirty;
    CRect m_rcLastInvalidated;
};

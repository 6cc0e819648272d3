#pragma once
#include "toolkit/markup/CXTPMarkupVisual.h"

class CXTPMarkupRenderTransform;

// A visual that is laid out in two passes (measure, then arrange) with the
// results cached until something asks for a new layout, and that can be
// hidden or collapsed. Invalidations before the first layout or during the
// element's own pass are ignored.
class CXTPMarkupUIElement : public CXTPMarkupVisual
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    enum { visibilityVisible = 0, visibilityHidden = 1, visibilityCollapsed = 2 };

    void Measure(CXTPMarkupDrawingContext* pDC, SIZE szAvailable);
    void Arrange(const RECT& rcFinal);
    // Draws the element and its children where they meet the clip box;
    // skipped subtrees hear of it.
    void Render(CXTPMarkupDrawingContext* pDC);
    SIZE GetDesiredSize() const { return m_szDesiredSize; }
    CRect GetFinalRect() const { return m_rcFinalRect; }

    // Measures again; a changed desired size goes up to the parent, and from
    // the root to a full redraw of the host.
    void InvalidateMeasure();
    virtual void InvalidateMeasure(CXTPMarkupDrawingContext* pDC);
    virtual void InvalidateArrange();
    // Asks the context to repaint the element's area.
    virtual void InvalidateVisual();

    // Hidden and collapsed elements clip everything: neither drawn nor hit.
    BOOL GetLayoutClip(CRect& rcClip) const override;
    TransformState PushRenderTransform(CXTPMarkupDrawingContext* pDC) override;
    void PopRenderTransform(CXTPMarkupDrawingContext* pDC, const TransformState& state) override;

    int GetVisibility() const;
    void SetVisibility(int nVisibility);
    BOOL GetClipToBounds() const;
    void SetClipToBounds(BOOL bClip);
    BOOL GetFocusable() const;
    void SetFocusable(BOOL bFocusable);
    BOOL IsEnabled() const;
    void SetEnabled(BOOL bEnabled);
    // The RenderTransform value (borrowed), or null.
    CXTPMarkupRenderTransform* GetRenderTransform() const;
    // A measure or an arrange is due, or none has happened yet.
    BOOL IsLayoutPending() const
    {
        return m_bMeasureDirty || m_bArrangeDirty || m_bNeverMeasured || m_bNeverArranged;
    }

    bool OleGetClipToBounds();
    void OleSetClipToBounds(bool bClip);
    long OleGetVisibility();
    void OleSetVisibility(long nVisibility);
    bool OleGetFocusable();
    void OleSetFocusable(bool bFocusable);
    bool OleGetIsEnabled();
    void OleSetIsEnabled(bool bEnabled);
    LPDISPATCH OleGetRenderTransform();

    static CXTPMarkupDependencyProperty* m_pClipToBoundsProperty;
    static CXTPMarkupDependencyProperty* m_pVisibilityProperty;
    static CXTPMarkupDependencyProperty* m_pFocusableProperty;
    static CXTPMarkupDependencyProperty* m_pIsEnabledProperty;
    static CXTPMarkupDependencyProperty* m_pRenderTransformProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()

protected:
    // Zero here; element classes measure their content.
    virtual SIZE MeasureCore(CXTPMarkupDrawingContext* /*pDC*/, SIZE /*szAvailable*/) { return SIZE{0, 0}; }
    // Takes the rectangle's size as the render size.
    virtual void ArrangeCore(const RECT& rcFinal);

private:
    BOOL GetBool(CXTPMarkupDependencyProperty* pProperty) const;

    SIZE m_szDesiredSize = {0, 0};
    CRect m_rcFinalRect;
    BOOL m_bMeasureDirty = FALSE;
    BOOL m_bNeverMeasured = TRUE;
    SIZE m_szPreviousAvailable = {0, 0};
    BOOL m_bArrangeDirty = FALSE;
    BOOL m_bNeverArranged = TRUE;
    BOOL m_bArrangeInProgress = FALSE;
    BOOL m_bMeasureInProgress = FALSE;
};

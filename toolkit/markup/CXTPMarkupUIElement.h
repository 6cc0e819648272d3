#pragma once
#include "toolkit/markup/CXTPMarkupVisual.h"

// A visual that is laid out in two passes (measure, then arrange) with the
// results cached until something asks for a new layout. Measuring and
// drawing through a drawing context come with the drawing-context classes;
// here the layout bookkeeping and the redraw request.
class CXTPMarkupUIElement : public CXTPMarkupVisual
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    void Measure(SIZE szAvailable);
    void Arrange(const RECT& rcFinal);
    SIZE GetDesiredSize() const { return m_szDesiredSize; }
    CRect GetFinalRect() const { return m_rcFinalRect; }

    // Asks the context to repaint the element's area.
    virtual void InvalidateVisual();

protected:
    // Zero here; element classes measure their content.
    virtual SIZE MeasureCore(SIZE /*szAvailable*/) { return SIZE{0, 0}; }
    // Takes the rectangle's size as the render size.
    virtual void ArrangeCore(const RECT& rcFinal);

private:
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

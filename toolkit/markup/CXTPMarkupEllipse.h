#pragma once
#include "toolkit/markup/CXTPMarkupShape.h"

// An ellipse filling the render size; without a Stretch it asks for no
// space of its own.
class CXTPMarkupEllipse : public CXTPMarkupShape
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    void OnRender(CXTPMarkupDrawingContext* pDC) override;
    // Hit inside the ellipse; an ellipse of no size counts as hit.
    CXTPMarkupInputElement* HitTestCore(POINT point) const override;

protected:
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
};

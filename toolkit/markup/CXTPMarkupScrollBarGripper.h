#pragma once
#include "toolkit/markup/CXTPMarkupUIElement.h"

// The square a scroll viewer shows where its two bars meet.
class CXTPMarkupScrollBarGripper : public CXTPMarkupUIElement
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    void OnRender(CXTPMarkupDrawingContext* pDC) override;

protected:
    // Placed where it is arranged: a bare UI element only takes the size.
    void ArrangeCore(const RECT& rcFinal) override;
};

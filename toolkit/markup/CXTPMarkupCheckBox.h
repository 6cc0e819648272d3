#pragma once
#include "toolkit/markup/CXTPMarkupToggleButton.h"

// A toggle button drawn as the system's check box glyph beside its content.
class CXTPMarkupCheckBox : public CXTPMarkupToggleButton
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    void OnRender(CXTPMarkupDrawingContext* pDC) override;
    void OnRenderFocusVisual(CXTPMarkupDrawingContext* pDC) override;

protected:
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
    SIZE ArrangeOverride(SIZE szFinal) override;
};

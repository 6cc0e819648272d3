#pragma once
#include "toolkit/markup/CXTPMarkupToggleButton.h"

// A toggle button drawn as the system's radio glyph. Checking one
// unchecks the other radio buttons with the same visual parent; clicking a
// checked one leaves it checked.
class CXTPMarkupRadioButton : public CXTPMarkupToggleButton
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    void OnRender(CXTPMarkupDrawingContext* pDC) override;
    void OnRenderFocusVisual(CXTPMarkupDrawingContext* pDC) override;
    void OnToggle() override;
    void OnChecked(CXTPMarkupRoutedEventArgs* e) override;

protected:
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
    SIZE ArrangeOverride(SIZE szFinal) override;
};

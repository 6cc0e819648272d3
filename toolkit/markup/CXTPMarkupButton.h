#pragma once
#include "toolkit/markup/CXTPMarkupButtonBase.h"

// A push button: drawn by the visual style when there is one, with classic
// 3-D edges otherwise or whenever it has a Background of its own.
class CXTPMarkupButton : public CXTPMarkupButtonBase
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    void OnRender(CXTPMarkupDrawingContext* pDC) override;
    void OnRenderFocusVisual(CXTPMarkupDrawingContext* pDC) override;

protected:
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
    SIZE ArrangeOverride(SIZE szFinal) override;

private:
    void DrawFrame(CXTPMarkupDrawingContext* pDC, const RECT& rc, COLORREF clr) const;
};

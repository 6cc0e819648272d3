#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPSliderPaintManager.h"

// The slider painter every command-bar paint manager makes: a horizontal
// slider of a round minus button, a grooved track with tick marks (the
// slider's CXTPSliderTicks, else one mark in the middle), a pentagonal knob
// and a round plus button. Vertical sliders are not drawn. It stands on the
// themes' slider base, so it lives beside it.
class CXTPSliderThemeOffice2007System : public CXTPSliderPaintManager
{
public:
    explicit CXTPSliderThemeOffice2007System(CXTPPaintManager* pPaintManager) : CXTPSliderPaintManager(pPaintManager) {}

    void PaintScrollBar(CDC* pDC, CXTPScrollBase* pScroll) override;

private:
    void DrawButton(CDC* pDC, CRect rc, BOOL bHot, BOOL bPressed, BOOL bPlus);
    void DrawTickMark(CDC* pDC, int x0, int y0);
};

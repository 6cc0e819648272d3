#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPPaintManagerColor.h"
#include "toolkit/themes/CXTPSliderPaintManager.h"

// The flat slider of the Office 2013 themes: a minus bar, a plus sign, a
// hairline track and a block knob, all in one colour that turns to the
// highlight colour under the mouse. A scroll base of style 7 draws in the
// slider colour, others in the scroll-bar colour.
class CXTPSliderThemeOffice2013 : public CXTPSliderPaintManager
{
public:
    explicit CXTPSliderThemeOffice2013(CXTPPaintManager* pPaintManager) : CXTPSliderPaintManager(pPaintManager) {}

    void PaintScrollBar(CDC* pDC, CXTPScrollBase* pScroll) override;
    void RefreshMetrics() override;

    CXTPPaintManagerColor m_clrSlider;
    CXTPPaintManagerColor m_clrScrollBar;
    CXTPPaintManagerColor m_clrHighlight;
};

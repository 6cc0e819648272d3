#pragma once
#include "toolkit/ribbon/CXTPRibbonBackstagePaintManager.h"

// The backstage drawn from the images of the loaded style; a missing image
// leaves its part undrawn (white background, icons and texts remain).
class CXTPRibbonBackstageViewThemeResource : public CXTPRibbonBackstagePaintManager
{
public:
    CXTPRibbonBackstageViewThemeResource() = default;

    void FillBackground(CDC* pDC, CXTPRibbonBackstageView* pView) override;
    void DrawControl(CDC* pDC, CXTPRibbonBackstageView* pView, CXTPControl* pControl) override;
};

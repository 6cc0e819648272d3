#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPSliderPaintManager.h"

// The slider painter every command-bar paint manager makes: a horizontal
// slider of minus button, track, knob and plus button. It stands on the
// themes' slider base, so it lives beside it; so far the metrics of that
// base, the drawing comes with the progress and slider painters' issue.
class CXTPSliderThemeOffice2007System : public CXTPSliderPaintManager
{
public:
    explicit CXTPSliderThemeOffice2007System(CXTPPaintManager* pPaintManager) : CXTPSliderPaintManager(pPaintManager) {}
};

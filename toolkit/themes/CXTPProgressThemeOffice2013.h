#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPProgressPaintManager.h"
#include "toolkit/foundation/CXTPPaintManagerColor.h"

// The flat progress bar of the Office 2013 themes: a grey box with a thin
// border, filled from the left in green. Colours come from the style's
// "CommandBars.ProgressBar" section.
class CXTPProgressThemeOffice2013 : public CXTPProgressPaintManager
{
public:
    explicit CXTPProgressThemeOffice2013(CXTPPaintManager* pPaintManager) : CXTPProgressPaintManager(pPaintManager) {}

    void DrawProgressBar(CDC* pDC, CXTPProgressBase* pProgress) override;
    void RefreshMetrics() override;

    CXTPPaintManagerColor m_clrBorder;
    CXTPPaintManagerColor m_clrBar;
    CXTPPaintManagerColor m_clrBack;
};

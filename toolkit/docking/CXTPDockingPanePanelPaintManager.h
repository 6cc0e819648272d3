#pragma once
#include "toolkit/docking/CXTPTabPaintManager.h"

// The tab paint manager of the tabs along the auto-hide panels: the common
// tab paint manager whose factories add the panel appearance of ids 13 to 15
// and the panel colour sets (2, 16, 512, 1024, 2048, 4096).
class CXTPDockingPanePanelPaintManager : public CXTPTabPaintManager
{
public:
    CXTPDockingPanePanelPaintManager() = default;

    CXTPTabPaintManagerColorSet* SetColor(int nColorId) override;
    CXTPTabPaintManagerTheme* SetAppearance(int nAppearanceId) override;
};

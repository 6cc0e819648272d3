#pragma once
#include "toolkit/docking/CXTPTabPaintManager.h"

// The tab paint manager of the tabs of tabbed containers: the common tab
// paint manager whose factories add the docking panes' own appearances
// (ids 13 to 15) and colour sets (16, 512, 1024, 2048, 4096).
class CXTPDockingPaneTabPaintManager : public CXTPTabPaintManager
{
public:
    CXTPDockingPaneTabPaintManager() = default;

    CXTPTabPaintManagerColorSet* SetColor(int nColorId) override;
    CXTPTabPaintManagerTheme* SetAppearance(int nAppearanceId) override;
};

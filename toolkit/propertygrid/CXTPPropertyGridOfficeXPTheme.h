#pragma once
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"

// Theme 7: flat buttons, lines in toolkit colour 30.
class CXTPPropertyGridOfficeXPTheme : public CXTPPropertyGridPaintManager
{
public:
    explicit CXTPPropertyGridOfficeXPTheme(CXTPPropertyGrid* pGrid);
    void RefreshMetrics() override;
};

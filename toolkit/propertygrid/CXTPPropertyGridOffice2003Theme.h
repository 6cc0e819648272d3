#pragma once
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"

// Theme 2: the colour set of the current system theme (blue, olive or silver).
class CXTPPropertyGridOffice2003Theme : public CXTPPropertyGridPaintManager
{
public:
    explicit CXTPPropertyGridOffice2003Theme(CXTPPropertyGrid* pGrid);
    void RefreshMetrics() override;
};

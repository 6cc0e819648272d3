#pragma once
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"

// Theme 3: whole category rows in the line colour, groups closed by dark lines.
class CXTPPropertyGridCoolTheme : public CXTPPropertyGridPaintManager
{
public:
    explicit CXTPPropertyGridCoolTheme(CXTPPropertyGrid* pGrid);
    void RefreshMetrics() override;
    void PaintRow(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};

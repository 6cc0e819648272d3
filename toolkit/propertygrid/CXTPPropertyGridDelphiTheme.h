#pragma once
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"

// Theme 5: face-coloured rows, an etched divider, dotted row lines and a framed selection.
class CXTPPropertyGridDelphiTheme : public CXTPPropertyGridPaintManager
{
public:
    explicit CXTPPropertyGridDelphiTheme(CXTPPropertyGrid* pGrid);
    void RefreshMetrics() override;
    void PaintRow(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void PaintCategoryBand(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc) override;
};

#pragma once
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"

// Theme 4: no category bands; a line column along the glyph margin.
class CXTPPropertyGridSimpleTheme : public CXTPPropertyGridPaintManager
{
public:
    explicit CXTPPropertyGridSimpleTheme(CXTPPropertyGrid* pGrid);
    void RefreshMetrics() override;
    void PaintRow(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void PaintCategoryBand(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc) override;
};

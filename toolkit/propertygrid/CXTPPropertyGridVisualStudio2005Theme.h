#pragma once
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"

// Theme 6: face-coloured bands with a fading bottom line, boxed plus and minus glyphs.
class CXTPPropertyGridVisualStudio2005Theme : public CXTPPropertyGridPaintManager
{
public:
    explicit CXTPPropertyGridVisualStudio2005Theme(CXTPPropertyGrid* pGrid);
    void RefreshMetrics() override;
    void PaintExpandGlyph(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc) override;
    void PaintCategoryBand(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc) override;
};

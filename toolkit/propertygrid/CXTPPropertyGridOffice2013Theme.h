#pragma once
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"

// Theme 12, the program's: white rows, blue-grey lines, triangle glyphs, painted
// splitters, buttons and check marks drawn by the hidden themed controls.
class CXTPPropertyGridOffice2013Theme : public CXTPPropertyGridPaintManager
{
public:
    explicit CXTPPropertyGridOffice2013Theme(CXTPPropertyGrid* pGrid);
    void RefreshMetrics() override;
    void PaintExpandGlyph(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc) override;

    CXTPPaintManagerColor m_clrGlyph;
    CXTPPaintManagerColor m_clrGlyphBorder;
    CXTPPaintManagerColor m_clrGlyphContract;
};

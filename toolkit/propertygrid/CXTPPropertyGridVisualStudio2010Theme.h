/*
 * Declares a paint manager that supplies its own standard colours and expand glyph and leaves
 * other painting to its base.
 */
#pragma once
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"

// Theme 9: blue-grey panels and triangle glyphs.
class CXTPPropertyGridVisualStudio2010Theme : public CXTPPropertyGridPaintManager
{
public:
    explicit CXTPPropertyGridVisualStudio2010Theme(CXTPPropertyGrid* pGrid);
    void RefreshMetrics() override;
    void PaintExpandGlyph(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc) override;
};

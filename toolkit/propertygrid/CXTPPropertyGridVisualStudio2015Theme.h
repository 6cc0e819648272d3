#pragma once
#include "toolkit/propertygrid/CXTPPropertyGridVisualStudio2010Theme.h"

// Theme 13: white rows with a blue selection, painted splitters, hidden themed controls.
class CXTPPropertyGridVisualStudio2015Theme : public CXTPPropertyGridVisualStudio2010Theme
{
public:
    explicit CXTPPropertyGridVisualStudio2015Theme(CXTPPropertyGrid* pGrid);
    void RefreshMetrics() override;
    void PaintExpandGlyph(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc) override;
};

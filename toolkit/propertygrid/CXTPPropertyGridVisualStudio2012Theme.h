#pragma once
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"

// Themes 10 (light) and 11 (dark), drawn through the hidden themed controls.
class CXTPPropertyGridVisualStudio2012Theme : public CXTPPropertyGridPaintManager
{
public:
    explicit CXTPPropertyGridVisualStudio2012Theme(CXTPPropertyGrid* pGrid, BOOL bLight);
    void RefreshMetrics() override;
    void PaintExpandGlyph(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc) override;

    BOOL m_bLight;
};

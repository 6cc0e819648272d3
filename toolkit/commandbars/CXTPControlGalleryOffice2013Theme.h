#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlGalleryPaintManager.h"

// Galleries of the Office 2013 command-bar theme: a flat background, a thin
// border and a column of framed scroll buttons with small triangle glyphs.
// Colours come from the style INI section "CommandBars.Gallery" (defaults
// while no style is loaded).
class CXTPControlGalleryOffice2013Theme : public CXTPControlGalleryPaintManager
{
public:
    explicit CXTPControlGalleryOffice2013Theme(CXTPPaintManager* pPaintManager);

    void FillGallery(CDC* pDC, CXTPControlGallery* pGallery, CRect rc) override;
    void DrawScrollButtons(CDC* pDC, CXTPControlGallery* pGallery) override;
    void RefreshMetrics() override;

    COLORREF m_clrBack = 0;
    COLORREF m_clrBorder2013 = 0;
    COLORREF m_clrScrollTriangle = 0;
    COLORREF m_clrScrollTriangleHighlight = 0;
    COLORREF m_clrScrollTrianglePushed = 0;
    COLORREF m_clrScrollTriangleDisabled = 0;
    COLORREF m_clrScrollBorder = 0;
    COLORREF m_clrScrollBorderHighlight = 0;
    COLORREF m_clrScrollBorderDisabled = 0;
    COLORREF m_clrScrollBackHighlight = 0;
    COLORREF m_clrScrollBackPushed = 0;

protected:
    // One of the up (60), down (61) and popup (65) buttons.
    virtual void DrawScrollButton(CDC* pDC, CRect rc, int nCode, CXTPControlGallery* pGallery);
};

/*
 * Paints a property grid from one fixed palette, with splitters and hidden controls switched on.
 * RefreshMetrics loads the palette and then the hidden controls' theme. PaintExpandGlyph passes
 * the text colour where the parent theme passes its shadow slot.
 */
#include "toolkit/propertygrid/CXTPPropertyGridVisualStudio2015Theme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"

CXTPPropertyGridVisualStudio2015Theme::CXTPPropertyGridVisualStudio2015Theme(CXTPPropertyGrid* pGrid)
    : CXTPPropertyGridVisualStudio2010Theme(pGrid)
{
    m_nControlStyle = xtpGridControlsThemed;
    m_bDrawSplitters = TRUE;
    m_bUseHiddenControls = TRUE;
}

void CXTPPropertyGridVisualStudio2015Theme::RefreshMetrics()
{
    // Calls the common base directly and skips the parent theme's refresh, so none of its
    // blue-grey values are set.
    CXTPPropertyGridPaintManager::RefreshMetrics();
    LoadIniColors({RGB(255, 255, 255), RGB(255, 255, 255), RGB(51, 153, 255), RGB(255, 255, 255), RGB(0, 0, 0),
                   RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0), RGB(109, 109, 109), RGB(255, 255, 255), RGB(0, 0, 0),
                   RGB(255, 255, 255), RGB(238, 238, 242), RGB(142, 155, 188), RGB(238, 238, 242), RGB(238, 238, 242)});
    SetHiddenControlsTheme(16);
}

void CXTPPropertyGridVisualStudio2015Theme::PaintExpandGlyph(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc)
{
    PaintTriangleGlyph(pDC, pItem, rc, m_pMetrics->m_clrFore, m_pMetrics->m_clrFore, m_pMetrics->m_clrBack);
}

/*
 * Paints category bands and expand glyphs in system colours on top of the base paint manager.
 * RefreshMetrics loads the colours into the shared metrics, and the band painter reads its line
 * colour from there, so it must run before painting and again after a colour change. The glyph
 * painter asks the colour manager directly. Sizes go through sx and sy to follow the display
 * scaling.
 */
#include "toolkit/propertygrid/CXTPPropertyGridVisualStudio2005Theme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"
#include "toolkit/propertygrid/GridDpi.h"

using GridDpi::sx;
using GridDpi::sy;

CXTPPropertyGridVisualStudio2005Theme::CXTPPropertyGridVisualStudio2005Theme(CXTPPropertyGrid* pGrid)
    : CXTPPropertyGridPaintManager(pGrid)
{
    m_nControlStyle = xtpGridControlsThemed;
}

void CXTPPropertyGridVisualStudio2005Theme::RefreshMetrics()
{
    // The base runs first so that the colours set below are the ones that remain.
    CXTPPropertyGridPaintManager::RefreshMetrics();
    CXTPColorManager* pColors = DAVGetColorManager();
    m_pMetrics->m_clrLine.SetStandardValue(pColors->GetColor(COLOR_BTNFACE));
    m_pMetrics->m_clrCategoryFore.SetStandardValue(pColors->GetColor(COLOR_BTNTEXT));
    m_clrShadow.SetStandardValue(pColors->GetColor(57));
}

void CXTPPropertyGridVisualStudio2005Theme::PaintCategoryBand(CDC* pDC, CXTPPropertyGridItem* /*pItem*/, CRect rc)
{
    pDC->FillSolidRect(&rc, m_pMetrics->m_clrLine);
    // One unit high and one unit above the bottom: with unscaled sizes and a bottom of 20, it
    // covers row 18 and leaves row 19 in the band colour.
    const CRect rcLine(rc.left, rc.bottom - sy(2), rc.right, rc.bottom - sy(1));
    DAVGetDrawHelpers()->GradientFill(pDC, &rcLine, m_pMetrics->m_clrLine,
                                      DAVGetColorManager()->GetColor(COLOR_BTNHIGHLIGHT), TRUE);
}

void CXTPPropertyGridVisualStudio2005Theme::PaintExpandGlyph(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc)
{
    if (!pItem->IsExpandable())
        return;
    const CRect box = GlyphBox(pItem, rc);
    CXTPColorManager* pColors = DAVGetColorManager();
    const int cx = sx(1), cy = sy(1);
    // Fills the corners too, and the edge strips skip them, so they keep the face colour.
    pDC->FillSolidRect(&box, pColors->GetColor(COLOR_BTNFACE));
    const COLORREF clrEdge = pColors->GetColor(COLOR_BTNSHADOW);
    // The edge with its corner pixels left open.
    pDC->FillSolidRect(box.left + cx, box.top, box.Width() - 2 * cx, cy, clrEdge);
    pDC->FillSolidRect(box.left + cx, box.bottom - cy, box.Width() - 2 * cx, cy, clrEdge);
    pDC->FillSolidRect(box.left, box.top + cy, cx, box.Height() - 2 * cy, clrEdge);
    pDC->FillSolidRect(box.right - cx, box.top + cy, cx, box.Height() - 2 * cy, clrEdge);
    pDC->FillSolidRect(box.left + cx, box.top + cy, box.Width() - 2 * cx, sy(3), RGB(255, 255, 255));
    // Unscaled, this whitens columns 1 to 5 of rows 4 and 5; the rest of the lower right stays
    // face-coloured as shading.
    pDC->FillSolidRect(box.left + sx(1), box.top + sy(4), sx(9) - sx(4), 2 * cy, RGB(255, 255, 255));
    pDC->FillSolidRect(box.left + 2 * cx, box.top + sy(4), sx(9) - 4 * cx, cy, RGB(0, 0, 0));
    // The minus is already drawn across columns 2 to 6 of row 4; a collapsed item adds column 4,
    // rows 2 to 6, making a plus.
    if (!pItem->IsExpanded())
        pDC->FillSolidRect(box.left + sx(4), box.top + 2 * cy, cx, sy(9) - 4 * cy, RGB(0, 0, 0));
}

/*
 * Repaints the margin of a finished row in plain back colour and draws a line column down its
 * right edge. RefreshMetrics picks the standard line colour that PaintRow uses later, and
 * PaintCategoryBand reduces a category's band to the back colour.
 */
#include "toolkit/propertygrid/CXTPPropertyGridSimpleTheme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"
#include "toolkit/propertygrid/CXTPPropertyGridView.h"
#include "toolkit/propertygrid/GridDpi.h"

using GridDpi::sx;

CXTPPropertyGridSimpleTheme::CXTPPropertyGridSimpleTheme(CXTPPropertyGrid* pGrid) : CXTPPropertyGridPaintManager(pGrid)
{}

void CXTPPropertyGridSimpleTheme::RefreshMetrics()
{
    CXTPPropertyGridPaintManager::RefreshMetrics();
    // Comes after the base call, which writes standard colours itself and could replace this one.
    m_pMetrics->m_clrLine.SetStandardValue(DAVGetColorManager()->GetColor(COLOR_BTNFACE));
}

void CXTPPropertyGridSimpleTheme::PaintCategoryBand(CDC* pDC, CXTPPropertyGridItem* /*pItem*/, CRect rc)
{
    pDC->FillSolidRect(&rc, m_pMetrics->m_clrBack);
}

void CXTPPropertyGridSimpleTheme::PaintRow(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    RowOverlay row;
    if (!PaintCommonRow(lpDrawItemStruct, row))
        return;
    const auto [pItem, pView, pDC, rc] = row;
    const int nLine = GetLineWidth();
    // No ancestor bands: the margin is back colour with one line column.
    if (!pItem->IsCategory() && (lpDrawItemStruct->itemState & ODS_SELECTED) == 0)
        pDC->FillSolidRect(rc.left, rc.top, sx(14) - 1, rc.Height() - nLine, m_pMetrics->m_clrBack);
    // The margin's piece of the bottom grid line is painted over, so grid lines start right of the
    // margin.
    pDC->FillSolidRect(rc.left, rc.bottom - nLine, sx(14), nLine, m_pMetrics->m_clrBack);
    // With sx(14) at 14 the line column is pixel 13 of the row, and its full height joins it to
    // the next row's.
    pDC->FillSolidRect(rc.left + sx(14) - 1, rc.top, 1, rc.Height(), m_pMetrics->m_clrLine);
    if (static_cast<int>(lpDrawItemStruct->itemID) == pView->GetCount() - 1)
        pDC->FillSolidRect(rc.left, rc.bottom - nLine, rc.Width(), nLine, m_pMetrics->m_clrLine);
    // The glyph comes last, or the margin fills would cover it. The clip keeps a deeply indented
    // glyph out of the value cell.
    if (pItem->HasShownChildren()) {
        CRect rcCaption(rc.left, rc.top, rc.left + pView->GetDividerX(), rc.bottom);
        ::SaveDC(pDC->GetSafeHdc());
        ::IntersectClipRect(pDC->GetSafeHdc(), rcCaption.left, rcCaption.top, rcCaption.right, rcCaption.bottom);
        PaintExpandGlyph(pDC, pItem, rcCaption);
        ::RestoreDC(pDC->GetSafeHdc(), -1);
    }
}

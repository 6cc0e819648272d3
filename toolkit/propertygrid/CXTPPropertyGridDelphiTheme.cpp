/*
 * Draws rows on a button face background with a two-tone divider between caption and value.
 * PaintRow adds to what the base class has painted: a frame for a selected row, a dotted bottom
 * line for the others. Both take their colours partly from the metrics that RefreshMetrics sets.
 */
#include "toolkit/propertygrid/CXTPPropertyGridDelphiTheme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"
#include "toolkit/propertygrid/CXTPPropertyGridView.h"

CXTPPropertyGridDelphiTheme::CXTPPropertyGridDelphiTheme(CXTPPropertyGrid* pGrid) : CXTPPropertyGridPaintManager(pGrid)
{}

void CXTPPropertyGridDelphiTheme::RefreshMetrics()
{
    CXTPPropertyGridPaintManager::RefreshMetrics();
    m_pMetrics->m_clrBack.SetStandardValue(DAVGetColorManager()->GetColor(COLOR_BTNFACE));
    m_pMetrics->m_clrFore.SetStandardValue(RGB(0, 0, 128));
}

// Fills with the same back colour that the row lines use, so a category gets no contrasting band.
void CXTPPropertyGridDelphiTheme::PaintCategoryBand(CDC* pDC, CXTPPropertyGridItem* /*pItem*/, CRect rc)
{
    pDC->FillSolidRect(&rc, m_pMetrics->m_clrBack);
}

void CXTPPropertyGridDelphiTheme::PaintRow(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    RowOverlay row;
    if (!PaintCommonRow(lpDrawItemStruct, row))
        return;
    const auto [pItem, pView, pDC, rc] = row;
    CXTPColorManager* pColors = DAVGetColorManager();
    const COLORREF clrShadow = pColors->GetColor(COLOR_BTNSHADOW);
    const COLORREF clrLight = pColors->GetColor(COLOR_BTNHIGHLIGHT);
    const int nLine = GetLineWidth();
    // The divider offset counts from the row's left edge. With rc.left 0 and an offset of 100, the
    // shadow falls on x = 99 and the highlight on x = 100.
    const int xDivider = rc.left + pView->GetDividerX();
    if (!pItem->IsCategory()) {
        pDC->FillSolidRect(xDivider - 1, rc.top, 1, rc.Height(), clrShadow);
        pDC->FillSolidRect(xDivider, rc.top, 1, rc.Height(), clrLight);
    }
    if ((lpDrawItemStruct->itemState & ODS_SELECTED) != 0) {
        CRect rcFrame = rc;
        pDC->Draw3dRect(&rcFrame, m_pMetrics->m_clrFore, clrLight);
    } else {
        // Clear the line before dotting it, since only every second pixel is set and the gaps
        // would otherwise show the earlier painting.
        pDC->FillSolidRect(rc.left, rc.bottom - nLine, rc.Width(), nLine, m_pMetrics->m_clrBack);
        for (int x = rc.left; x < rc.right; x += 2)
            pDC->SetPixel(x, rc.bottom - nLine, clrShadow);
    }
}

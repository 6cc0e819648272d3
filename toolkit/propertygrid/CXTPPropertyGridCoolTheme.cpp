/*
 * Paints grid rows as nested groups set off by dark lines. PaintRow lets the base class draw the
 * ordinary row and then lays its own selection and lines over it, so the order of the two matters.
 * The line positions come from item indents scaled by sx, while the parent chain and the next row
 * in the view decide which lines a row gets.
 */
#include "toolkit/propertygrid/CXTPPropertyGridCoolTheme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"
#include "toolkit/propertygrid/CXTPPropertyGridItems.h"
#include "toolkit/propertygrid/CXTPPropertyGridView.h"
#include "toolkit/propertygrid/GridDpi.h"

using GridDpi::sx;

CXTPPropertyGridCoolTheme::CXTPPropertyGridCoolTheme(CXTPPropertyGrid* pGrid) : CXTPPropertyGridPaintManager(pGrid) {}

void CXTPPropertyGridCoolTheme::RefreshMetrics()
{
    // The base call comes first, so the button face colour set below is the standard value that
    // remains for lines.
    CXTPPropertyGridPaintManager::RefreshMetrics();
    m_pMetrics->m_clrLine.SetStandardValue(DAVGetColorManager()->GetColor(COLOR_BTNFACE));
}

void CXTPPropertyGridCoolTheme::PaintRow(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    RowOverlay row;
    // A FALSE result ends the painting here, and row is read only after success.
    if (!PaintCommonRow(lpDrawItemStruct, row))
        return;
    const auto [pItem, pView, pDC, rc] = row;
    const COLORREF clrDark = DAVGetColorManager()->GetColor(COLOR_BTNSHADOW);
    const int nLine = GetLineWidth();
    if (pItem->IsCategory()) {
        if ((lpDrawItemStruct->itemState & ODS_FOCUS) != 0) {
            // The selected category: caption part in the selection colours.
            CRect rcSel(sx(14) * (pItem->GetIndent() + 1) - 1, rc.top, rc.right, rc.bottom - nLine);
            pDC->FillSolidRect(&rcSel, m_clrHighlight);
            HGDIOBJ hOld = pDC->SelectObject(ResolveFont(pItem, FALSE));
            pDC->SetBkMode(TRANSPARENT);
            pDC->SetTextColor(m_clrHighlightText);
            CRect rcText(sx(14) * (pItem->GetIndent() + 1) + sx(3), rc.top, rc.right, rc.bottom - nLine);
            pDC->DrawText(pItem->CopyCaption(), &rcText, 0x824);
            pDC->SelectObject(hOld);
        }
        // An expanded category starts its line one indent further right than a collapsed one. With
        // sx(14) = 14 and indent 0 that is x = 13 against x = -1; subtracting x from rc.right
        // keeps the right end fixed.
        const int x = sx(14) * (pItem->GetIndent() + (pItem->IsExpanded() ? 1 : 0)) - 1;
        pDC->FillSolidRect(x, rc.bottom - nLine, rc.right - x, nLine, clrDark);
    }
    // Each category above the item adds a one-pixel vertical line at its own indent, so the lines
    // of nested groups continue through this row.
    for (CXTPPropertyGridItem* p = pItem->GetParentItem(); p != nullptr; p = p->GetParentItem()) {
        if (p->IsCategory())
            pDC->FillSolidRect(rc.left + sx(14) * (p->GetIndent() + 1) - 1, rc.top, 1, rc.Height(), clrDark);
    }
    if (static_cast<int>(lpDrawItemStruct->itemID) == pView->GetCount() - 1)
        pDC->FillSolidRect(rc.left, rc.bottom - nLine, rc.Width(), nLine, clrDark);
    // For the last row this index equals the item count, hence the null test before use.
    CXTPPropertyGridItem* pNext = pView->GetItemAt(static_cast<int>(lpDrawItemStruct->itemID) + 1);
    if (pNext != nullptr && pNext->IsCategory())
        pDC->FillSolidRect(pNext->GetIndent() * sx(14), rc.bottom - nLine, rc.Width(), nLine, clrDark);
    // The last child of a category closes the group, and so on upwards.
    CXTPPropertyGridItem* pChild = pItem;
    // An expanded item with children does not end its group, because its child rows still follow.
    if (!(pItem->IsExpanded() && pItem->HasChilds())) {
        // pChild trails p by one level. If the item is last in B (indent 1) and B is last in A
        // (indent 0), lines start at x = 14 and x = 0 when sx(14) = 14. The first level that fails
        // the test ends the climb.
        for (CXTPPropertyGridItem* p = pItem->GetParentItem(); p != nullptr; pChild = p, p = p->GetParentItem()) {
            CXTPPropertyGridItems* pSiblings = p->GetChilds();
            if (pSiblings->GetAt(pSiblings->GetCount() - 1) != pChild || !p->IsCategory() || !p->IsVisible())
                break;
            const int x = p->GetIndent() * sx(14);
            pDC->FillSolidRect(x, rc.bottom - nLine, rc.right - x, nLine, clrDark);
        }
    }
}

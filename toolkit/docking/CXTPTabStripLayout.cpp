/*
 * Places the items of a tab strip: it measures them through the theme, picks their lengths and
 * rows, and gives each its rectangle inside the control. AdjustItems is the entry point; it
 * handles the single-row layouts itself and passes the multi-row one to MultiRow. Both keep their
 * results in the tab manager: item lengths, rows and rectangles, the header rectangle and the
 * scroll offset. The arithmetic is done along and across the strip, so one path serves all four
 * sides, and MakeRect turns the result back into x and y. EnsureVisible stands apart and works
 * from the rectangles of an earlier pass.
 */
#include "toolkit/docking/CXTPTabStripLayout.h"

#include <algorithm>
#include <vector>

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"

// The theme must already have its paint manager set, since the layout dereferences it. Position
// and orientation are read once here, so an object is good for one pass and must not outlive a
// change of side.
CXTPTabStripLayout::CXTPTabStripLayout(CXTPTabPaintManagerTheme* pTheme, CXTPTabManager* pManager, CDC* pDC)
    : m_pTheme(pTheme), m_pPaintManager(pTheme->GetPaintManager()), m_pManager(pManager), m_pDC(pDC),
      m_nPosition(pManager->GetPosition()), m_bHorizontal(pManager->IsHorizontalPosition())
{}

int CXTPTabStripLayout::Along(const CRect& rc) const
{
    return m_bHorizontal ? rc.Width() : rc.Height();
}

int CXTPTabStripLayout::AlongStart(const CRect& rc) const
{
    return m_bHorizontal ? rc.left : rc.top;
}

// Start and length run along the strip, cross and thickness across it. MakeRect(10, 50, 3, 18)
// gives (10, 3, 60, 21) on a horizontal strip and (3, 10, 21, 60) on a vertical one.
CRect CXTPTabStripLayout::MakeRect(int nStart, int nLength, int nCross, int nThickness) const
{
    return m_bHorizontal ? CRect(nStart, nCross, nStart + nLength, nCross + nThickness)
                         : CRect(nCross, nStart, nCross + nThickness, nStart + nLength);
}

// Reads the stored length, so the items must have been measured earlier in the same pass.
int CXTPTabStripLayout::GetLength(int nItem) const
{
    return m_pManager->GetItem(nItem)->m_nLength;
}

void CXTPTabStripLayout::AdjustItems(CRect rc)
{
    if (m_pManager->IsDrawStaticFrame())
        CXTPTabPaintManager::DeflateRectEx(rc, CRect(2, 1, 2, 2), m_nPosition);
    CXTPTabPaintManager::DeflateRectEx(rc, m_pPaintManager->m_rcControlMargin, m_nPosition);

    const int nCount = m_pManager->GetItemCount();
    // The single-row layouts assign no rows, so values left by a multi-row pass must be cleared
    // here.
    for (int i = 0; i < nCount; i++)
        m_pManager->GetItem(i)->m_nRow = 0;
    // With tabs hidden, the old rectangles are emptied as well; EnsureVisible relies on an empty
    // header to do nothing.
    if (!m_pPaintManager->m_bShowTabs) {
        m_pManager->m_rcHeaderRect.SetRectEmpty();
        for (int i = 0; i < nCount; i++)
            m_pManager->GetItem(i)->SetRect(CRect(0, 0, 0, 0));
        CXTPTabManagerNavigateButtons* pButtons = m_pManager->GetNavigateButtons();
        for (INT_PTR i = 0; i < pButtons->GetSize(); i++)
            pButtons->GetAt(i)->SetRect(CRect(0, 0, 0, 0));
        return;
    }
    const int nLayout = m_pPaintManager->GetLayout();
    if (nLayout == CXTPTabPaintManager::davTabLayoutMultiRow) {
        MultiRow(rc);
        return;
    }

    // A hidden item counts as zero and gets no spacing either. m_nNeededLength keeps the measured
    // length without spacing, while m_nLength may still be shrunk below.
    for (int i = 0; i < nCount; i++) {
        CXTPTabManagerItem* pItem = m_pManager->GetItem(i);
        const int nLength = pItem->IsVisible() ? m_pTheme->GetItemLength(m_pDC, pItem) : 0;
        pItem->m_nNeededLength = nLength;
        pItem->m_nLength = nLength + (pItem->IsVisible() ? m_pPaintManager->m_nItemSpacing : 0);
    }
    m_pManager->m_rcHeaderRect = m_pTheme->GetHeaderRect(rc, m_pManager);
    if (nCount == 0) {
        m_pPaintManager->RepositionNavigateButtons(m_pManager, rc);
        return;
    }

    m_rcMargin = m_pTheme->GetHeaderMargin();
    m_nRowHeight = m_pTheme->GetButtonHeight(m_pManager);
    // The top margin is counted from the strip's outer edge, whichever side that is. At the
    // bottom, with rc.bottom 100, margin 2 and row height 18, the row starts at 80.
    int nCross = 0;
    switch (m_nPosition) {
    case CXTPTabManager::davTabPositionLeft:
        nCross = rc.left + m_rcMargin.top;
        break;
    case CXTPTabManager::davTabPositionBottom:
        nCross = rc.bottom - m_rcMargin.top - m_nRowHeight;
        break;
    case CXTPTabManager::davTabPositionRight:
        nCross = rc.right - m_rcMargin.top - m_nRowHeight;
        break;
    default:
        nCross = rc.top + m_rcMargin.top;
        break;
    }

    // The buttons reserve their space before the items are shrunk, so the items are fitted only to
    // what remains.
    if (nLayout == CXTPTabPaintManager::davTabLayoutShrinkToFit) {
        int nAvailable = Along(rc) - m_rcMargin.left - m_rcMargin.right;
        CXTPTabManagerNavigateButtons* pButtons = m_pManager->GetNavigateButtons();
        for (INT_PTR i = pButtons->GetSize() - 1; i >= 0; i--)
            pButtons->GetAt(i)->ReserveSpace(nAvailable);
        ShrinkItems(m_pManager, nAvailable);
    }

    CRect rcHeader = m_pPaintManager->RepositionNavigateButtons(m_pManager, rc);
    const int nOffset = m_pManager->m_nScrollOffset;
    const int nItemsLength = m_pManager->GetItemsLength();
    const int nAvailable = Along(rcHeader) - m_rcMargin.left - m_rcMargin.right;
    // A scrolled strip has a negative offset. With 200 available, items of 300 and an offset of
    // -150, only 150 would be filled, so the offset becomes -100; items of 120 fit whole, and the
    // offset becomes 0.
    if (nOffset < 0 && nItemsLength + nOffset < nAvailable) {
        // Scrolled past the end: pull the items back (the arrows follow the offset).
        m_pManager->m_nScrollOffset = nAvailable - nItemsLength <= 0 ? nAvailable - nItemsLength : 0;
        rcHeader = m_pPaintManager->RepositionNavigateButtons(m_pManager, rc);
    }
    m_pManager->m_rcHeaderRect = rcHeader;

    // Taken from the header returned by the last repositioning. A negative offset puts the first
    // items before the header's start; their rectangles are not clipped.
    int p = AlongStart(rcHeader) + m_pManager->m_nScrollOffset + m_rcMargin.left;
    for (int i = 0; i < nCount; i++) {
        CXTPTabManagerItem* pItem = m_pManager->GetItem(i);
        const int nLength = pItem->m_nLength;
        if (nLayout != CXTPTabPaintManager::davTabLayoutRotated) {
            pItem->SetRect(MakeRect(p, nLength, nCross, m_nRowHeight));
            p += nLength;
            continue;
        }
        if (!pItem->IsVisible())
            continue;
        // Rotated: one row height along the strip, the length across it from
        // the header's inner side.
        int nAcross = 0;
        switch (m_nPosition) {
        case CXTPTabManager::davTabPositionLeft:
            nAcross = rcHeader.right - m_rcMargin.bottom - nLength;
            break;
        case CXTPTabManager::davTabPositionBottom:
            nAcross = rcHeader.top + m_rcMargin.bottom;
            break;
        case CXTPTabManager::davTabPositionRight:
            nAcross = rcHeader.left + m_rcMargin.bottom;
            break;
        default:
            nAcross = rcHeader.bottom - m_rcMargin.bottom - nLength;
            break;
        }
        pItem->SetRect(MakeRect(p, m_nRowHeight, nAcross, nLength));
        p += m_nRowHeight;
    }
}

// Shortens the longest items to a common length and leaves the shorter ones alone. Lengths 20, 60
// and 100 with 130 available become 20, 55 and 55. Only m_nLength changes, and nothing does when
// the items already fit.
void CXTPTabStripLayout::ShrinkItems(CXTPTabManager* pManager, int nAvailable)
{
    const int nCount = pManager->GetItemCount();
    if (nCount == 0 || nAvailable >= pManager->GetItemsLength())
        return;
    // A strip narrower than its margins and buttons: no negative lengths.
    nAvailable = std::max(nAvailable, 0);
    if (nCount == 1) {
        pManager->GetItem(0)->m_nLength = nAvailable;
        return;
    }
    std::vector<CXTPTabManagerItem*> items;
    for (int i = 0; i < nCount; i++)
        items.push_back(pManager->GetItem(i));
    // Only this list of pointers is sorted, so the order on the strip is kept. The stable sort
    // makes equal items receive their rounding pixels in strip order.
    std::stable_sort(items.begin(), items.end(), [](const CXTPTabManagerItem* a, const CXTPTabManagerItem* b) {
        return a->m_nLength < b->m_nLength;
    });
    int nLeft = nCount;
    size_t i = 0;
    // An item keeps its length while all the remaining items could be that long with room to
    // spare. In the example 20 * 3 is below 130, but 60 * 2 is not below the 110 left.
    for (; i < items.size() && items[i]->m_nLength * nLeft < nAvailable; i++, nLeft--)
        nAvailable -= items[i]->m_nLength;
    // Dividing again for each item hands the remainder to the later ones, so the shares add up
    // exactly: 100 over three items gives 33, 33 and 34.
    for (; i < items.size(); i++, nLeft--) {
        const int nShare = nAvailable / nLeft;
        items[i]->m_nLength = nShare;
        nAvailable -= nShare;
    }
}

// Both ends are inclusive; an empty row is given as nLast = nFirst - 1, and then no item is
// touched.
void CXTPTabStripLayout::SetRowRange(int nRow, int nFirst, int nLast)
{
    CXTPTabManager::ROW_ITEMS* pRow = m_pManager->GetRows()->GetRow(nRow);
    if (pRow != nullptr)
        *pRow = CXTPTabManager::ROW_ITEMS{nFirst, nLast};
    for (int i = nFirst; i <= nLast; i++)
        m_pManager->GetItem(i)->m_nRow = nRow;
}

// Breaks rows first-fit. With width 100, lengths 60, 50 and 30 need two rows. An item wider than
// the strip still goes on a row that is empty so far, so it causes no blank row before it.
int CXTPTabStripLayout::CountRows(int nWidth) const
{
    int nRows = 1;
    int nRowLength = 0;
    for (int i = 0; i < m_pManager->GetItemCount(); i++) {
        const int nLength = GetLength(i);
        if (nRowLength > 0 && nRowLength + nLength > nWidth) {
            nRows++;
            nRowLength = 0;
        }
        nRowLength += nLength;
    }
    return nRows;
}

namespace {

// The fewest items per row of a balanced fill: the smallest k with
// count <= k * rows (rows - 1 when none).
int MinItemsPerRow(int nCount, int nRows)
{
    // With 4 rows, 10 items give 3 because 10 <= 12; 20 items also give 3, the cap.
    for (int k = 1; k <= nRows - 1; k++) {
        if (nCount <= k * nRows)
            return k;
    }
    return nRows - 1;
}

} // namespace

// A dry run of FillRowsBalanced that stores nothing and counts the rows left without items. Its
// filling rules must stay in step with that method, which then works out its target and minimum
// afresh from the reduced count.
int CXTPTabStripLayout::CountBalancedRows(int nRows, int nWidth, int nTotal) const
{
    const int nCount = m_pManager->GetItemCount();
    // Justified rows aim at the average length, so that little stretching is needed: 500 over 3
    // rows gives 166 even if the width is 200.
    const int nTarget = m_pPaintManager->m_bJustifyRows ? std::min(nWidth, nTotal / nRows) : nWidth;
    const int nMin = MinItemsPerRow(nCount, nRows);
    int nItem = 0;
    int nEmpty = 0;
    for (int nRow = nRows - 1; nRow >= 0; nRow--) {
        if (nItem >= nCount) {
            nEmpty++;
            continue;
        }
        // Row 0 takes whatever is left, so there is nothing more to count.
        if (nRow == 0)
            break;
        int nLength = 0;
        int nTaken = 0;
        while (nItem < nCount && nLength + GetLength(nItem) <= nTarget) {
            nLength += GetLength(nItem++);
            nTaken++;
        }
        // A row short of the minimum takes one more item even past the target. The minimum is at
        // least 1 for two or more rows, so an item longer than the target cannot stall the fill.
        if (nTaken < nMin && nItem < nCount)
            nItem++;
    }
    return std::max(nRows - nEmpty, 1);
}

// Fills from the highest row down, so the first items land farthest from the page. Row 0 gets the
// rest, which may be nothing or more than the width.
void CXTPTabStripLayout::FillRowsBalanced(int nWidth, int nTotal)
{
    const int nCount = m_pManager->GetItemCount();
    const int nTarget = m_pPaintManager->m_bJustifyRows ? std::min(nWidth, nTotal / m_nRows) : nWidth;
    const int nMin = MinItemsPerRow(nCount, m_nRows);
    int nItem = 0;
    for (int nRow = m_nRows - 1; nRow >= 1; nRow--) {
        const int nFirst = nItem;
        int nLength = 0;
        while (nItem < nCount && nLength + GetLength(nItem) <= nTarget)
            nLength += GetLength(nItem++);
        if (nItem - nFirst < nMin && nItem < nCount)
            nItem++;
        SetRowRange(nRow, nFirst, nItem - 1);
    }
    SetRowRange(0, nItem, nCount - 1);
}

// Fills a row to its target, then tries to place the rest on the following rows; if that fails,
// the row may grow up to the full width and try again. Justified, with width 100, two rows and
// lengths 50, 40 and 70, the target is 80: breaking after 50 leaves 110 for the last row and
// fails, so 40 joins the first row and 70 goes alone. Ranges are written only on success.
BOOL CXTPTabStripLayout::FillRowGreedy(int nRow, int nFirst, int nRemaining)
{
    const int nCount = m_pManager->GetItemCount();
    const int nTarget = m_pPaintManager->m_bJustifyRows ? std::min(m_nWidth, nRemaining / (m_nRows - nRow)) : m_nWidth;
    int nLength = 0;
    for (int i = nFirst; i < nCount; i++) {
        const int nItemLength = GetLength(i);
        // Hidden items have no length and never start a row, and the first item with a length is
        // accepted however long it is.
        if (nItemLength > 0 && nLength > 0 && nLength + nItemLength > nTarget) {
            if (nRow == m_nRows - 1)
                return FALSE;
            if (FillRowGreedy(nRow + 1, i, nRemaining - nLength)) {
                SetRowRange(nRow, nFirst, i - 1);
                return TRUE;
            }
            if (nLength + nItemLength > m_nWidth)
                return FALSE;
        }
        nLength += nItemLength;
    }
    SetRowRange(nRow, nFirst, nCount - 1);
    // Rows below this one stay empty when the items ran out early.
    for (int nEmpty = nRow + 1; nEmpty < m_nRows; nEmpty++)
        SetRowRange(nEmpty, nCount, nCount - 1);
    return TRUE;
}

void CXTPTabStripLayout::MultiRow(CRect rc)
{
    CRect rcHeader = m_pPaintManager->RepositionNavigateButtons(m_pManager, rc);
    m_pManager->m_nScrollOffset = 0;
    m_pManager->m_rcHeaderRect = rcHeader;
    const int nCount = m_pManager->GetItemCount();
    if (nCount == 0)
        return;

    m_rcMargin = m_pTheme->GetHeaderMargin();
    m_nRowHeight = m_pTheme->GetButtonHeight(m_pManager);
    m_nWidth = Along(rcHeader) - m_rcMargin.right - m_rcMargin.left;

    // Unlike the single-row layouts, no item spacing is added to the lengths here.
    int nTotal = 0;
    for (int i = 0; i < nCount; i++) {
        CXTPTabManagerItem* pItem = m_pManager->GetItem(i);
        const int nLength = pItem->IsVisible() ? m_pTheme->GetItemLength(m_pDC, pItem) : 0;
        pItem->m_nNeededLength = pItem->m_nLength = nLength;
        nTotal += nLength;
    }
    m_nRows = CountRows(m_nWidth);
    if (!m_pPaintManager->m_bGreedyRows && m_nRows > 1)
        m_nRows = CountBalancedRows(m_nRows, m_nWidth, nTotal);

    CXTPTabManager::CRows* pRows = m_pManager->GetRows();
    // The rows must exist before the fills, which write their ranges into them.
    pRows->Reset(m_nRows);
    if (m_nRows > 1) {
        if (m_pPaintManager->m_bGreedyRows) {
            if (!FillRowGreedy(0, 0, nTotal))
                FillRowsBalanced(m_nWidth, nTotal);
        } else {
            FillRowsBalanced(m_nWidth, nTotal);
        }
        CXTPTabManagerItem* pSelected = m_pManager->GetSelectedItem();
        if (!m_pPaintManager->m_bKeepRowOrder && pSelected != nullptr && pSelected->m_nRow != 0) {
            // The selected item's row goes next to the page.
            const int nRow = pSelected->m_nRow;
            // Copies, not pointers, because the first SetRowRange overwrites row 0. The two rows
            // trade places, and the others stay.
            const CXTPTabManager::ROW_ITEMS row0 = *pRows->GetRow(0);
            const CXTPTabManager::ROW_ITEMS rowN = *pRows->GetRow(nRow);
            SetRowRange(0, rowN.nFirstItem, rowN.nLastItem);
            SetRowRange(nRow, row0.nFirstItem, row0.nLastItem);
        }
    }

    const int nSpacing = m_pTheme->m_nRowSpacing;
    // A negative spacing makes rows overlap: height 18 and spacing -2 give a step of 16.
    const int nStep = m_nRowHeight + nSpacing;
    const BOOL bJustify = m_pPaintManager->m_bJustifyRows && m_nRows > 1;
    for (int nRow = 0; nRow < m_nRows; nRow++) {
        int nCross = 0;
        // Row 0 lies nearest the page on every side. With three such rows and margin 2, a top
        // strip at 0 has row 0 at 34 and row 2 at 2; a bottom strip ending at 100 has row 0 at 48
        // and row 2 at 80.
        switch (m_nPosition) {
        case CXTPTabManager::davTabPositionLeft:
            nCross = rc.left + m_rcMargin.top + (m_nRows - 1 - nRow) * nStep;
            break;
        case CXTPTabManager::davTabPositionBottom:
            nCross = rc.bottom - m_rcMargin.top - m_nRows * m_nRowHeight - (m_nRows - 1) * nSpacing + nRow * nStep;
            break;
        case CXTPTabManager::davTabPositionRight:
            nCross = rc.right - m_rcMargin.top - m_nRows * m_nRowHeight - (m_nRows - 1) * nSpacing + nRow * nStep;
            break;
        default:
            nCross = rc.top + m_rcMargin.top + (m_nRows - 1 - nRow) * nStep;
            break;
        }
        const CXTPTabManager::ROW_ITEMS* pRow = pRows->GetRow(nRow);
        int nRowLength = 0;
        int nVisible = 0;
        for (int i = pRow->nFirstItem; i <= pRow->nLastItem; i++) {
            nRowLength += GetLength(i);
            nVisible += m_pManager->GetItem(i)->IsVisible() ? 1 : 0;
        }
        // The difference is negative for a row longer than the width, and its items are then
        // shortened. Ten spare pixels over three visible items are dealt out as 3, 3 and 4; hidden
        // items get none.
        int nDifference = bJustify ? m_nWidth - nRowLength : 0;
        int p = AlongStart(rcHeader) + m_rcMargin.left;
        for (int i = pRow->nFirstItem; i <= pRow->nLastItem; i++) {
            CXTPTabManagerItem* pItem = m_pManager->GetItem(i);
            if (nDifference != 0 && pItem->IsVisible()) {
                const int nShare = nDifference / nVisible;
                pItem->m_nLength += nShare;
                nDifference -= nShare;
                nVisible--;
            }
            pItem->m_nRow = nRow;
            pItem->SetRect(MakeRect(p, pItem->m_nLength, nCross, m_nRowHeight));
            p += pItem->m_nLength;
        }
    }
    // Repeated now that the rows and item rectangles are in place; the first call served to find
    // the width available for them.
    m_pManager->m_rcHeaderRect = m_pPaintManager->RepositionNavigateButtons(m_pManager, rc);
}

// Changes the scroll offset just enough to bring the item into the header. Shrunk items are not
// scrolled, and an empty header or item rectangle gives nothing to aim at.
void CXTPTabStripLayout::EnsureVisible(CXTPTabPaintManager* pPaintManager, CXTPTabManager* pManager,
                                       CXTPTabManagerItem* pItem)
{
    const CRect& rcHeader = pManager->m_rcHeaderRect;
    const CRect rcItem = pItem->GetRect();
    if (rcHeader.IsRectEmpty() || rcItem.IsRectEmpty() ||
        pPaintManager->GetLayout() == CXTPTabPaintManager::davTabLayoutShrinkToFit)
        return;
    const BOOL bHorizontal = pManager->IsHorizontalPosition();
    const int nHeaderStart = bHorizontal ? rcHeader.left : rcHeader.top;
    const int nHeaderEnd = bHorizontal ? rcHeader.right : rcHeader.bottom;
    const int nItemStart = bHorizontal ? rcItem.left : rcItem.top;
    const int nItemEnd = bHorizontal ? rcItem.right : rcItem.bottom;
    const int nOffset = pManager->GetScrollOffset();
    // The start is tested first, so an item reaching past both ends shows its beginning. With the
    // header at 0, margin 4, offset -50 and the item at -30, the new offset is -16, which puts the
    // item at 4.
    if (nItemStart < nHeaderStart)
        pManager->SetScrollOffset(pPaintManager->GetAppearanceSet()->GetHeaderMargin().left + nOffset + nHeaderStart -
                                  nItemStart);
    else if (nItemEnd > nHeaderEnd)
        pManager->SetScrollOffset(nOffset + nHeaderEnd - 2 - nItemEnd);
}

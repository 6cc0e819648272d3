#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"

class CDC;
class CXTPTabManager;
class CXTPTabManagerItem;
class CXTPTabPaintManager;
class CXTPTabPaintManagerTheme;

// The placement of a tab strip's items, shared by every appearance set:
// where every item goes for each position and layout (natural,
// shrink-to-fit, fixed width, selected text, multi-row, rotated), the rows
// of a multi-row strip, scrolling back when the end shows empty room, and
// scrolling an item into view. The paint manager measures the items and
// places the navigate buttons. Stateless: every pass starts from scratch
// and writes its results into the tab manager (item rectangles, lengths and
// rows, the rows record, the header, the scroll correction).
class CXTPTabStripLayout
{
public:
    CXTPTabStripLayout(CXTPTabPaintManagerTheme* pTheme, CXTPTabManager* pManager, CDC* pDC);

    // The common body of AdjustItems for the rectangle of the control.
    void AdjustItems(CRect rc);
    // Scrolls the strip so that the item lies inside the header.
    static void EnsureVisible(CXTPTabPaintManager* pPaintManager, CXTPTabManager* pManager, CXTPTabManagerItem* pItem);
    // Short items keep their length; the long ones share what is left of
    // nAvailable equally (remainders to the later ones).
    static void ShrinkItems(CXTPTabManager* pManager, int nAvailable);

private:
    void MultiRow(CRect rc);
    int CountRows(int nWidth) const;
    int CountBalancedRows(int nRows, int nWidth, int nTotal) const;
    BOOL FillRowGreedy(int nRow, int nFirst, int nRemaining);
    void FillRowsBalanced(int nWidth, int nTotal);
    void SetRowRange(int nRow, int nFirst, int nLast);
    int GetLength(int nItem) const;
    int Along(const CRect& rc) const;
    int AlongStart(const CRect& rc) const;
    // An item rectangle from its span along the strip and across it.
    CRect MakeRect(int nStart, int nLength, int nCross, int nThickness) const;

    CXTPTabPaintManagerTheme* m_pTheme;
    CXTPTabPaintManager* m_pPaintManager;
    CXTPTabManager* m_pManager;
    CDC* m_pDC;
    int m_nPosition;
    BOOL m_bHorizontal;
    CRect m_rcMargin;
    int m_nRowHeight = 0;
    int m_nRows = 1;
    int m_nWidth = 0;
};

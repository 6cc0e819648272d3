#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

class CZelkoraView;

// The narrow column of cells beside an active push-back object: the red cell
// is the object's depth. A click or drag picks another cell; the choice goes
// to the owning view only when the button is released.
class CXRAYLayers : public CWnd
{
public:
    enum { kWidth = 14, kCellPitch = 6, kControlId = 12346 };

    CXRAYLayers() = default;

    // Makes the hidden child window of the view, tall enough for m_cellCount cells.
    BOOL CreateStrip(CZelkoraView* view);
    // show 0 hides; otherwise moves to (x, y), 14 x height, and shows.
    void ShowAt(int show, int x, int y, int height);
    void SetSelectedCell(int index);

    // How many cells fit a strip 'height' pixels tall.
    static int CellCountFor(int height);
    // Cell 'index' as painted (right and bottom exclusive).
    static CRect CellRect(int index);
    // The cell a press at 'point' picks among 'count' cells, or -1. A point in
    // the gap above a cell picks the cell below it.
    static int CellAt(CPoint point, int count);
    // The whole strip onto 'dc' over 'client'.
    void DrawStrip(CDC* dc, const CRect& client) const;

    CZelkoraView* m_owner = nullptr;
    int m_cellCount = 15;
    int m_selected = 0;
    int m_tracking = 0;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

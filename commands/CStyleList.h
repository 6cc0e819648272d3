#pragma once
#include <windows.h>

#include "platform/classlib/CListBox.h"
#include "platform/classlib/classlib.h"

class CDC;

// The thumbnail grid of the object and style library pages: an owner-drawn
// list box whose rows only carry the layout. Item i of the path array lies
// in row i / columns, column i mod columns; each cell is 50 x 50 pixels and
// shows the item's ".tmb" thumbnail (a 24-bit BMP beside the item), made
// once from a ".jpg" companion when it is missing. Thumbnails are read from
// disk at every paint.
class CStyleList : public CListBox
{
public:
    enum { kCellSize = 50, kCaptionLength = 10 };

    CStyleList() = default;

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // Columns = client width / 50; repaints.
    void UpdateColumns();
    // The path of the selected cell, empty when it lies outside the items.
    CString GetSelectedPath() const;
    // The same, and empty too without a window or a selected row or cell.
    CString GetPickedPath() const;
    // One row per full row of m_paths' cells, then the last partial one.
    void AddRowsForPaths();
    // Selects the last row with no cell picked in it.
    void SelectLastRow();
    // 1-based number of the selected cell.
    int GetSelectedNumber() const;
    int GetColumnCount() const { return m_columns; }

    // The one geometry of the cells, drawn and hit-tested alike: column c of
    // a row spans c x 50 to (c + 1) x 50 from the row's left, frame included.
    static CRect CellRect(const CRect& row, int column);
    // The column of the drawn cell under a client x; -1 right of the last
    // cell (or left of the first).
    static int ColumnAt(int x, int columns);
    // List-box rows for a number of items: a last partial (or empty) row
    // always follows the full ones.
    static int RowsFor(int items, int columns);
    // The file title under a cell; long titles end in "..".
    static CString CaptionOf(const CString& path);
    // The ".tmb" beside an item; made from a ".jpg" companion when missing.
    // Empty when the item or any thumbnail is missing.
    static CString FindThumbnail(const CString& path);
    // Draws an item's thumbnail at its own size; false when there is none.
    static BOOL DrawThumbnail(CDC* pDC, const CString& path, CPoint topLeft);

    CStringArray m_paths;
    int m_selectedColumn = 0; // -1: no cell selected
    int m_columns = 3;
    BOOL m_showCaptions = TRUE;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

    // Invalidates the old and the new selected rows and skips the next erase.
    void InvalidateRows(int oldRow, int newRow);

    BOOL m_skipErase = FALSE;

    DECLARE_MESSAGE_MAP()
};

/*
 * Draws and hit-tests a grid of cells on top of a list box that knows nothing but rows. The list
 * box keeps the selected row, m_selectedColumn adds the cell within it, and row x columns + column
 * gives the index into m_paths. The mouse handlers therefore record the column themselves, and
 * painting looks the paths up again. After a change of m_paths or m_columns the owner has to
 * rebuild the rows.
 */
#include "commands/CStyleList.h"

#include <algorithm>

#include "controls/CMemDC2.h"
#include "core/CUserDiffData.h"
#include "imaging/CISImageEx.h"
#include "imaging/ReadBMPFile.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CFont.h"
#include "platform/imagelib/ImgSource.h"

BEGIN_MESSAGE_MAP(CStyleList, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// Expects an extension of three letters: "a.sty" becomes "a.tmb". The max keeps the count from
// going negative for a path shorter than that.
CString WithLastThree(const CString& path, LPCTSTR ending)
{
    return path.Left(std::max(0, path.GetLength() - 3)) + ending;
}

} // namespace

CRect CStyleList::CellRect(const CRect& row, int column)
{
    return CRect(row.left + column * kCellSize, row.top, row.left + (column + 1) * kCellSize, row.bottom);
}

int CStyleList::ColumnAt(int x, int columns)
{
    // The sign is tested before the division, because -10 / 50 truncates to 0 and would hit the
    // first column. With 3 columns, x = 149 gives 2 and x = 150 gives -1.
    const int column = x >= 0 ? x / kCellSize : -1;
    return column >= 0 && column < columns ? column : -1;
}

int CStyleList::RowsFor(int items, int columns)
{
    // Six items in 3 columns give 3 rows, the last one empty. The max prevents a division by zero
    // when the list is narrower than one cell.
    return items / std::max(1, columns) + 1;
}

CString CStyleList::CaptionOf(const CString& path)
{
    CString title = path.Mid(path.ReverseFind(L'\\') + 1);
    const int dot = title.ReverseFind(L'.');
    if (dot >= 0)
        title = title.Left(dot);
    // A title of 11 characters stays whole; one of 12 or more becomes its first 10 plus "..".
    if (title.GetLength() > kCaptionLength + 1)
        title = title.Left(kCaptionLength) + L"..";
    return title;
}

// This can write to disk, even during painting, when it makes the thumbnail from the picture. The
// file is looked for again at the end, so a failed load or save also gives an empty path.
CString CStyleList::FindThumbnail(const CString& path)
{
    if (path.IsEmpty() || !FileExists(path))
        return CString();
    const CString thumbnail = WithLastThree(path, L"tmb");
    if (!FileExists(thumbnail)) {
        const CString picture = WithLastThree(path, L"jpg");
        if (FileExists(picture)) {
            // Saved at its own size: the companion is expected to be 50 x 50.
            CISImageEx image;
            if (image.LoadFile(picture, CISImageEx::typeUnknown, 0) == 0 && image.HasPixels())
                image.SaveFile(thumbnail, CISImageEx::typeBMP);
        }
    }
    return FileExists(thumbnail) ? thumbnail : CString();
}

BOOL CStyleList::DrawThumbnail(CDC* pDC, const CString& path, CPoint topLeft)
{
    const CString thumbnail = FindThumbnail(path);
    if (thumbnail.IsEmpty())
        return FALSE;
    int status = 0;
    int width = 0;
    int height = 0;
    const CStringA ansi(thumbnail);
    // The returned block belongs to this method, which frees it even when the status or size rules
    // out drawing.
    HGLOBAL pixels = ReadBMPFile(status, ansi, width, height);
    if (pixels == nullptr)
        return FALSE;
    BOOL drawn = FALSE;
    if (status == 0 && width > 0 && height > 0) {
        const BYTE* rgb = static_cast<const BYTE*>(::GlobalLock(pixels));
        if (rgb != nullptr) {
            // Rows are packed at three bytes a pixel without padding, so a width of 50 gives a
            // stride of 150.
            drawn = _is6_DrawRGB(pDC->GetSafeHdc(), rgb, static_cast<UINT32>(width), static_cast<UINT32>(height),
                                 static_cast<UINT32>(width) * 3, topLeft.x, topLeft.y, nullptr);
            ::GlobalUnlock(pixels);
        }
    }
    ::GlobalFree(pixels);
    return drawn;
}

void CStyleList::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemHeight = kCellSize;
}

void CStyleList::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const int row = static_cast<int>(lpDrawItemStruct->itemID);
    // Windows passes an item id of -1 when an empty list box gets the focus; there is no row to
    // draw then.
    if (static_cast<int>(lpDrawItemStruct->itemID) < 0)
        return;
    CDC* target = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect rowRect(lpDrawItemStruct->rcItem);
    CMemDC2 dc(target, &rowRect);
    dc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(&rowRect, RGB(255, 255, 255));
    CGdiObject* oldPen = dc.SelectStockObject(BLACK_PEN);
    // The hollow brush lets the frames be drawn over the thumbnails without filling them.
    CGdiObject* oldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
    CFont font;
    font.CreateFont(8, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Arial");
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetTextColor(RGB(0, 0, 0));

    const int count = static_cast<int>(m_paths.GetSize());
    for (int column = 0; column < m_columns; ++column) {
        const int index = column + m_columns * row;
        // The cells past the last item stay white; the frame loop below still outlines them.
        if (index >= count)
            break;
        CRect cell = CellRect(rowRect, column);
        cell.DeflateRect(1, 0);
        // The result is ignored: an item without a thumbnail keeps a blank cell and its caption.
        DrawThumbnail(&dc, m_paths[index], cell.TopLeft());
        cell.DeflateRect(1, 0, 1, 1);
        if (m_showCaptions)
            dc.DrawText(CaptionOf(m_paths[index]), &cell, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
    }
    if (row == GetCurSel() && m_selectedColumn >= 0) {
        CRect focus = CellRect(rowRect, m_selectedColumn);
        focus.DeflateRect(2, 2);
        dc.DrawFocusRect(&focus);
    }
    // Frames come after the pictures, as a 50-pixel thumbnail starting one pixel in would cover
    // the next cell's left line.
    for (int column = 0; column < m_columns; ++column) {
        const CRect cell = CellRect(rowRect, column);
        dc.Rectangle(&cell);
    }
    // The font is declared after dc and so destroyed before it; it must be deselected first.
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void CStyleList::UpdateColumns()
{
    CRect client;
    GetClientRect(&client);
    // A width of 179 gives 3 columns, one under 50 gives 0. The rows are not rebuilt here, so the
    // caller has to do that next.
    m_columns = client.Width() / kCellSize;
    Invalidate(TRUE);
}

CString CStyleList::GetSelectedPath() const
{
    if (m_selectedColumn < 0)
        return CString();
    const int index = m_columns * GetCurSel() + m_selectedColumn;
    // Catches a click on a blank cell of the last row, which lies past the last item.
    if (index < 0 || index >= m_paths.GetSize())
        return CString();
    return m_paths[index];
}

// Makes sense just when a cell is picked; CStyleDlg checks for an empty path before using it.
int CStyleList::GetSelectedNumber() const
{
    return m_selectedColumn + m_columns * GetCurSel() + 1;
}

void CStyleList::InvalidateRows(int oldRow, int newRow)
{
    for (int row : {oldRow, newRow}) {
        CRect rect;
        if (row >= 0 && GetItemRect(row, &rect) != LB_ERR)
            InvalidateRect(&rect, FALSE);
    }
    // DrawItem paints the whole row white first, so erasing before it would just flicker. The flag
    // lasts for one erase.
    m_skipErase = TRUE;
}

void CStyleList::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int oldRow = GetCurSel();
    // Stored before the base handler, which may repaint or report the selection and so needs the
    // new column.
    m_selectedColumn = ColumnAt(point.x, m_columns);
    CListBox::OnLButtonDown(nFlags, point);
    InvalidateRows(oldRow, GetCurSel());
}

void CStyleList::OnRButtonDown(UINT nFlags, CPoint point)
{
    BOOL outside = TRUE;
    const int row = static_cast<int>(ItemFromPoint(point, outside));
    if (!outside) {
        const int oldRow = GetCurSel();
        // A list box does not select on a right click, so it is done here for the context menu to
        // act on the cell under the pointer. SetCurSel sends no selection notice, so the style is
        // not applied.
        SetCurSel(row);
        m_selectedColumn = ColumnAt(point.x, m_columns);
        InvalidateRows(oldRow, row);
    }
    CListBox::OnRButtonDown(nFlags, point);
}

BOOL CStyleList::OnEraseBkgnd(CDC* pDC)
{
    if (m_skipErase) {
        m_skipErase = FALSE;
        return TRUE;
    }
    return CListBox::OnEraseBkgnd(pDC);
}

CString CStyleList::GetPickedPath() const
{
    if (GetSafeHwnd() == nullptr || GetCurSel() < 0 || m_selectedColumn < 0)
        return CString();
    return GetSelectedPath();
}

void CStyleList::AddRowsForPaths()
{
    const int columns = GetColumnCount() > 0 ? GetColumnCount() : 1;
    const int rows = RowsFor(static_cast<int>(m_paths.GetSize()), columns);
    // The text is a placeholder, as DrawItem does not read it. Rows are appended, so the caller
    // must empty the list box first.
    for (int row = 0; row < rows; ++row)
        AddString(L"_");
}

void CStyleList::SelectLastRow()
{
    SetCurSel(GetCount() - 1);
    // With no column, GetPickedPath stays empty and no focus frame is drawn until a cell is
    // clicked.
    m_selectedColumn = -1;
}

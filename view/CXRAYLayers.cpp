/*
 * Draws a column of depth cells and turns mouse presses on it into a cell index. CellCountFor,
 * CellRect and CellAt hold the geometry that painting and hit testing share. A press or drag only
 * changes m_selected and repaints; the release passes the index to the owning view.
 */
#include "view/CXRAYLayers.h"

#include <algorithm>

#include "platform/classlib/CPaintDC.h"
#include "view/CZelkoraView.h"

namespace {
// A COLORREF keeps red in its lowest byte, so 0x0000FF is pure red.
constexpr COLORREF kSelectedCell = 0x0000FF;
constexpr COLORREF kFirstCell = 0x808080;
constexpr COLORREF kCell = 0xC0C0C0;
constexpr COLORREF kCellLight = 0xC0C0C0;
constexpr COLORREF kCellDark = 0x404040;
} // namespace

BEGIN_MESSAGE_MAP(CXRAYLayers, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CXRAYLayers::CreateStrip(CZelkoraView* view)
{
    m_owner = view;
    if (view == nullptr || view->m_hWnd == nullptr)
        return FALSE;
    // With the initial 15 cells the height is 15 * 6 + 4 = 94, from which CellCountFor gets 15
    // back.
    const CRect rect(0, 0, kWidth, m_cellCount * kCellPitch + 4);
    if (!Create(nullptr, nullptr, WS_CHILD | WS_CLIPCHILDREN, rect, view, kControlId))
        return FALSE;
    ShowWindow(SW_HIDE);
    return TRUE;
}

void CXRAYLayers::ShowAt(int show, int x, int y, int height)
{
    if (m_hWnd == nullptr)
        return;
    if (show == 0) {
        if (IsWindowVisible())
            ShowWindow(SW_HIDE);
        return;
    }
    // The count follows the new height, so the next paint and hit test agree with the window's
    // size.
    m_cellCount = CellCountFor(height);
    SetWindowPos(nullptr, x, y, kWidth, std::max(height, 0), SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOW);
}

void CXRAYLayers::SetSelectedCell(int index)
{
    m_selected = index;
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

int CXRAYLayers::CellCountFor(int height)
{
    // A strip shorter than its frame holds no cells rather than a negative count.
    return std::max(0, (height - 4) / kCellPitch);
}

CRect CXRAYLayers::CellRect(int index)
{
    return CRect(2, 2 + kCellPitch * index, 12, 7 + kCellPitch * index);
}

int CXRAYLayers::CellAt(CPoint point, int count)
{
    // The hit rectangles reach up over the gap above each cell and are tried
    // top down, so the gap belongs to the cell below it.
    for (int i = 0; i < count; ++i) {
        // At y = 7 cell 0, which covers 2 to 6, misses and cell 1, which covers 7 to 12, hits,
        // though cell 1 is painted only from 8.
        const CRect hit(2, 2 + 5 * i, 12, 7 + kCellPitch * i);
        if (hit.PtInRect(point))
            return std::clamp(i, 0, std::max(count - 1, 0));
    }
    return -1;
}

void CXRAYLayers::DrawStrip(CDC* dc, const CRect& client) const
{
    dc->FillSolidRect(&client, 0xFFFFFF);
    dc->SetBkMode(TRANSPARENT);
    dc->SelectStockObject(BLACK_PEN);
    dc->Rectangle(&client);
    for (int i = 0; i < m_cellCount; ++i) {
        const CRect cell = CellRect(i);
        dc->FillSolidRect(&cell, i == m_selected ? kSelectedCell : (i == 0 ? kFirstCell : kCell));
        dc->Draw3dRect(&cell, kCellLight, kCellDark);
    }
}

// DrawStrip fills the whole client area itself, so erasing first would only add flicker.
BOOL CXRAYLayers::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

void CXRAYLayers::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    if (paint.IsPrinting()) {
        DrawStrip(&paint, client);
        return;
    }
    // Through a memory bitmap so that dragging over the cells does not flicker.
    CDC memory;
    CBitmap bitmap;
    if (client.IsRectEmpty() || !memory.CreateCompatibleDC(&paint) ||
        !bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height())) {
        DrawStrip(&paint, client);
        return;
    }
    CBitmap* old = memory.SelectObject(&bitmap);
    DrawStrip(&memory, client);
    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while a DC holds it, so the old one goes back before the
    // destructors run.
    memory.SelectObject(old);
}

// Only a press on a cell takes the capture and starts tracking; a miss leaves cell 0 selected.
void CXRAYLayers::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_selected = 0;
    const int cell = CellAt(point, m_cellCount);
    if (cell < 0) {
        // The depth falls back to 0 at the release; show that at once.
        CWnd::OnLButtonDown(nFlags, point);
        Invalidate(TRUE);
        return;
    }
    m_selected = cell;
    Default();
    Invalidate(TRUE);
    SetCapture();
    m_tracking = 1;
}

void CXRAYLayers::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_tracking) {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    // Outside the cells the last cell reached stays selected, so a drag may leave the strip
    // without losing its choice.
    const int cell = CellAt(point, m_cellCount);
    if (cell < 0)
        return;
    m_selected = cell;
    Default();
    Invalidate(FALSE);
}

void CXRAYLayers::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The capture is released before the owner is told, so whatever the owner does next gets the
    // mouse normally.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_tracking = 0;
    if (m_owner != nullptr)
        m_owner->OnXrayCellChosen(m_selected);
    CWnd::OnLButtonUp(nFlags, point);
}

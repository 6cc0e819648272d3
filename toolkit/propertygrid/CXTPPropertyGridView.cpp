/*
 * Shows a tree of property items as an owner-drawn list box with one row per item in view.
 * m_pCategories holds the top of the tree; RebuildRows flattens it in the current sort order, each
 * row keeps its item's pointer as item data, and UpdateRowIndexes writes the row numbers back into
 * the items. Selection changes end in OnCurrentRowChanged, which moves the in-place controls to
 * the new item. Input is offered to the divider, a focused in-place button or the item before the
 * list box handles it. LockUpdates and UnlockUpdates bracket bulk changes, with the list empty in
 * between.
 */
#include "toolkit/propertygrid/CXTPPropertyGridView.h"

#include <algorithm>
#include <vector>

#include "platform/classlib/CPaintDC.h"
#include "platform/classlib/CWindowDC.h"
#include "resources/Resource.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/propertygrid/CXTPPropertyGrid.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceButton.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceButtons.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceEdit.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceList.h"
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"
#include "toolkit/propertygrid/CXTPPropertyGridItems.h"
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"
#include "toolkit/propertygrid/GridDpi.h"

IMPLEMENT_DYNAMIC(CXTPPropertyGridView, CListBox)

BEGIN_MESSAGE_MAP(CXTPPropertyGridView, CListBox)
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_NCCALCSIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_CONTROL_REFLECT(LBN_SELCHANGE, OnSelectionChanged)
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_MOUSEMOVE()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()

BEGIN_INTERFACE_MAP(CXTPPropertyGridView, CListBox)
    INTERFACE_PART(CXTPPropertyGridView, IID_IAccessible, Accessible)
    INTERFACE_PART(CXTPPropertyGridView, IID_IXTPCmdTargetProvider, CmdTargetProvider)
END_INTERFACE_MAP()

namespace {

using GridDpi::sx;
using GridDpi::sy;

// A visible child window and its place in the view's client coordinates, noted by OnMouseWheel
// before it scrolls.
struct WNDRECT
{
    HWND hWnd;
    CRect rc;
};

} // namespace

CXTPPropertyGridView::CXTPPropertyGridView() : m_pCategories(new CXTPPropertyGridItems)
{
    // The split cursor comes from the program's own resources; without it the system's sizing
    // arrow serves.
    m_hCursor = ::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(XTP_IDC_HSPLITBAR));
    if (m_hCursor == nullptr)
        m_hCursor = ::LoadCursorW(nullptr, IDC_SIZEWE);
}

CXTPPropertyGridView::~CXTPPropertyGridView()
{
    // The windows go before the items, because destroying a window still sends messages, and their
    // handlers reach items through the rows and m_pSelected.
    m_wndTip.ShowTip(FALSE);
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    m_pSelected = nullptr;
    m_pCategories->RemoveAll();
    m_pCategories->InternalRelease();
}

CXTPPropertyGridPaintManager* CXTPPropertyGridView::GetGridPaintManager() const
{
    return m_pGrid != nullptr ? m_pGrid->GetPaintManager() : nullptr;
}

CXTPImageManager* CXTPPropertyGridView::GetGridImageManager() const
{
    return m_pGrid != nullptr ? m_pGrid->GetImageStore() : nullptr;
}

LRESULT CXTPPropertyGridView::NotifyOwner(WPARAM wParam, LPARAM lParam)
{
    return m_pGrid != nullptr ? m_pGrid->NotifyOwner(wParam, lParam) : 0;
}

void CXTPPropertyGridView::LockUpdates()
{
    // Only the outermost lock empties the list. The items are told first, since ResetContent drops
    // the pointers that lead to them.
    if (m_nLockUpdate == 0 && GetSafeHwnd() != nullptr) {
        for (int i = 0; i < GetCount(); ++i) {
            if (CXTPPropertyGridItem* pItem = GetItemAt(i))
                pItem->SetInView(FALSE);
        }
        ResetContent();
    }
    ++m_nLockUpdate;
}

void CXTPPropertyGridView::UnlockUpdates()
{
    // Locks nest: after two locks the count goes 2, 1, 0, and only the step to 0 rebuilds the
    // rows. An unlock without a lock does nothing.
    if (m_nLockUpdate > 0 && --m_nLockUpdate == 0)
        RebuildAndRedraw();
}

// Drops the view's pointers to the item and to its in-place buttons, so that later mouse and key
// handling cannot reach them. The item's row is left in the list.
void CXTPPropertyGridView::ForgetItem(CXTPPropertyGridItem* pItem)
{
    if (m_pSelected == pItem)
        m_pSelected = nullptr;
    if (m_pHotButton != nullptr && m_pHotButton->GetItem() == pItem)
        m_pHotButton = nullptr;
    if (m_pFocusedButton != nullptr && m_pFocusedButton->GetItem() == pItem)
        m_pFocusedButton = nullptr;
}

void CXTPPropertyGridView::ForgetButton(CXTPPropertyGridInplaceButton* pButton)
{
    if (m_pFocusedButton == pButton)
        m_pFocusedButton = nullptr;
    if (m_pHotButton == pButton)
        m_pHotButton = nullptr;
}

CXTPPropertyGridItem* CXTPPropertyGridView::AppendCategory(LPCTSTR lpszCaption, CXTPPropertyGridItem* pCategory)
{
    return InsertCategoryAt(m_pCategories->GetCount(), lpszCaption, pCategory);
}

CXTPPropertyGridItem* CXTPPropertyGridView::InsertCategoryAt(int nIndex, LPCTSTR lpszCaption,
                                                             CXTPPropertyGridItem* pCategory)
{
    // An index out of range, such as -1, means the end.
    if (nIndex < 0 || nIndex > m_pCategories->GetCount())
        nIndex = m_pCategories->GetCount();
    if (pCategory == nullptr)
        pCategory = new CXTPPropertyGridItem(lpszCaption);
    // Categories have rows only in the categorized order, so the view changes to it first. If that
    // is already the order, nothing is rebuilt; under a lock only the order is noted.
    RebuildRows(xtpGridSortCategorized, FALSE, TRUE);
    pCategory->m_pGrid = this;
    pCategory->m_bCategory = TRUE;
    pCategory->m_dwFlags = 0;
    m_pCategories->InsertAt(nIndex, pCategory);
    pCategory->RebuildCaption();
    if (GetSafeHwnd() != nullptr) {
        // A category's index is not its row, since expanded categories above it take several rows.
        // The new row therefore takes the place of the next category's row, or goes to the end
        // when there is no visible next one.
        CXTPPropertyGridItem* pNext = m_pCategories->GetAt(nIndex + 1);
        const int nRow = pNext != nullptr && pNext->IsVisible() ? pNext->GetIndex() : GetCount();
        InsertItemRow(pCategory, nRow);
        UpdateRowIndexes();
    }
    return pCategory;
}

void CXTPPropertyGridView::RebuildRows(int nOrder, BOOL bForce, BOOL bLockRedraw)
{
    // Under a lock only the order is stored; the last UnlockUpdates rebuilds the rows with it.
    if (m_nLockUpdate > 0) {
        m_nSortOrder = nOrder;
        return;
    }
    if ((nOrder == m_nSortOrder && !bForce) || GetSafeHwnd() == nullptr)
        return;
    if (bLockRedraw)
        SetRedraw(FALSE);
    // Both items are fetched before ClearRows empties the list they are read from. Only a forced
    // rebuild brings the scroll position back.
    CXTPPropertyGridItem* pTop = bForce ? GetItemAt(GetTopIndex()) : nullptr;
    CXTPPropertyGridItem* pSelected = GetCurrentItem();
    ClearRows();
    if (nOrder == xtpGridSortCategorized) {
        for (int i = 0; i < m_pCategories->GetCount(); ++i)
            InsertItemRow(m_pCategories->GetAt(i), GetCount());
    } else if (nOrder == xtpGridSortAlphabetical || nOrder == xtpGridSortNoSort) {
        // In these two orders categories get no rows of their own: their children are gathered
        // here and become the top level. A hidden category keeps its children out as well.
        CXTPPropertyGridItems items(FALSE);
        for (int i = 0; i < m_pCategories->GetCount(); ++i) {
            CXTPPropertyGridItem* pCategory = m_pCategories->GetAt(i);
            if (!pCategory->IsHidden())
                items.AddItems(pCategory->GetChilds());
        }
        if (nOrder == xtpGridSortAlphabetical)
            items.SortByCaption();
        for (int i = 0; i < items.GetCount(); ++i)
            InsertItemRow(items.GetAt(i), GetCount());
    }
    // The row numbers must be right before GetIndex is used to restore the top row.
    UpdateRowIndexes();
    if (pTop != nullptr && pTop->IsVisible())
        SetTopIndex(pTop->GetIndex());
    if (pSelected != nullptr)
        pSelected->MakeCurrent();
    // A list box sends no LBN_SELCHANGE for a selection set by code, so the current row is taken
    // over by hand.
    OnCurrentRowChanged();
    if (bLockRedraw) {
        SetRedraw(TRUE);
        Invalidate(FALSE);
    }
    // The grid is told once the rows are complete, so its handler finds the list already in the
    // new order.
    if (nOrder != m_nSortOrder) {
        m_nSortOrder = nOrder;
        if (m_pGrid != nullptr)
            m_pGrid->OnSortOrderChanged();
    }
}

void CXTPPropertyGridView::RebuildAndRedraw()
{
    UpdateRowIndexes();
    RebuildRows(m_nSortOrder, TRUE, TRUE);
    if (m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr)
        m_pGrid->Invalidate(FALSE);
}

void CXTPPropertyGridView::ClearRows()
{
    // m_pSelected is cleared before the calls out, so that a call back into the view meanwhile
    // finds no selected item.
    if (m_pSelected != nullptr) {
        CXTPPropertyGridItem* pSelected = m_pSelected;
        m_pSelected = nullptr;
        pSelected->HideInplaceControls();
        if (m_pGrid != nullptr)
            m_pGrid->OnCurrentItemChanged(nullptr);
    }
    if (GetSafeHwnd() == nullptr)
        return;
    for (int i = 0; i < GetCount(); ++i) {
        if (CXTPPropertyGridItem* pItem = GetItemAt(i))
            pItem->SetInView(FALSE);
    }
    ResetContent();
    CXTPPropertyGridPaintManager* pPaintManager = GetGridPaintManager();
    if (pPaintManager == nullptr)
        return;
    // The row height follows the normal font: a space 16 pixels high plus sy(4), when that is 4,
    // gives rows of 20.
    HFONT hFont = static_cast<HFONT>(pPaintManager->GetItemMetrics()->m_xtpFontNormal.GetSafeHandle());
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    HDC hDC = ::GetDC(m_hWnd);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    SIZE sz = {};
    ::GetTextExtentPoint32W(hDC, L" ", 1, &sz);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);
    m_nItemHeight = sz.cy + sy(4);
    // In a list of fixed row height, index 0 sets the height of all rows. Rows of variable height
    // get theirs in InsertItemRow.
    SetItemHeight(0, static_cast<UINT>(m_nItemHeight));
}

// Inserts the item and, if it is expanded, its descendants, and returns the number of rows added.
// A hidden item returns 0 before the recursion, so its descendants stay out too. The row numbers
// kept in the items are stale until UpdateRowIndexes runs.
int CXTPPropertyGridView::InsertItemRow(CXTPPropertyGridItem* pItem, int nRow)
{
    if (m_nLockUpdate > 0 || GetSafeHwnd() == nullptr || pItem == nullptr || pItem->IsHidden())
        return 0;
    // The value is refreshed before the row is measured, since its height can depend on the item.
    pItem->RefreshFromBinding();
    const int nIndex =
        static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(pItem)));
    // LB_ERR and LB_ERRSPACE are both negative; the item then stays marked as not in view.
    if (nIndex < 0)
        return 0;
    SetItemDataPtr(nIndex, pItem);
    if ((GetStyle() & LBS_OWNERDRAWVARIABLE) != 0) {
        // Rows of variable height are measured one by one, starting from m_nItemHeight. The cap is
        // 255 scaled pixels, so at 100 percent a measured 300 becomes 255.
        MEASUREITEMSTRUCT mis = {ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID()), static_cast<UINT>(nIndex),
                                 0,           static_cast<UINT>(m_nItemHeight),  reinterpret_cast<ULONG_PTR>(pItem)};
        MeasureItem(&mis);
        SetItemHeight(nIndex, std::min(mis.itemHeight, DAVGetDpiHelper()->ScaleY(255u)));
    }
    pItem->SetInView(TRUE);
    if (pItem->IsExpanded())
        return 1 + InsertChildRows(pItem, nIndex);
    return 1;
}

int CXTPPropertyGridView::InsertChildRows(CXTPPropertyGridItem* pItem, int nRow)
{
    int nInserted = 0;
    CXTPPropertyGridItems* pChilds = pItem->GetChilds();
    // nInserted counts whole subtrees, so a child lands below the descendants of the one before
    // it. For a parent in row 4 whose first child adds 3 rows, the second child goes to row 4 + 1
    // + 3 = 8.
    for (int i = 0; i < pChilds->GetCount(); ++i)
        nInserted += InsertItemRow(pChilds->GetAt(i), nRow + 1 + nInserted);
    return nInserted;
}

void CXTPPropertyGridView::RemoveChildRows(CXTPPropertyGridItem* pItem)
{
    const int nRow = pItem->GetIndex() + 1;
    // nRow never advances, because each deletion moves the next row up into its place. The loop
    // ends at the first row that is no descendant, which relies on a subtree's rows standing
    // together right below their parent.
    while (nRow < GetCount()) {
        CXTPPropertyGridItem* pRowItem = GetItemAt(nRow);
        if (pRowItem == nullptr || !pRowItem->IsDescendantOf(pItem))
            break;
        pRowItem->SetInView(FALSE);
        DeleteString(static_cast<UINT>(nRow));
    }
    UpdateRowIndexes();
}

void CXTPPropertyGridView::UpdateRowIndexes()
{
    if (GetSafeHwnd() == nullptr)
        return;
    for (int i = 0; i < GetCount(); ++i) {
        CXTPPropertyGridItem* pItem = GetItemAt(i);
        // Only items whose row really changed are told, so a second call on an unchanged list has
        // no effect.
        if (pItem != nullptr && pItem->GetIndex() != i) {
            pItem->SetIndex(i);
            pItem->OnRowIndexChanged();
        }
    }
}

CXTPPropertyGridItem* CXTPPropertyGridView::GetItemAt(int nRow) const
{
    if (GetSafeHwnd() == nullptr || nRow < 0 || nRow >= GetCount())
        return nullptr;
    const DWORD_PTR dwData = GetItemData(nRow);
    // A failed read of the item data answers LB_ERR, so that value counts as no item, just as 0
    // does.
    if (dwData == 0 || dwData == static_cast<DWORD_PTR>(LB_ERR))
        return nullptr;
    return reinterpret_cast<CXTPPropertyGridItem*>(dwData);
}

CXTPPropertyGridItem* CXTPPropertyGridView::GetCurrentItem() const
{
    // Without a selection GetCurSel answers -1, which GetItemAt turns into null.
    return GetSafeHwnd() != nullptr ? GetItemAt(GetCurSel()) : nullptr;
}

CXTPPropertyGridItem* CXTPPropertyGridView::ItemAtPoint(CPoint point) const
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    BOOL bOutside = FALSE;
    const int nRow = static_cast<int>(ItemFromPoint(point, bOutside));
    if (bOutside)
        return nullptr;
    // ItemFromPoint answers with the nearest row. Where rows differ in height, the row's rectangle
    // must really hold the point, or the space below the last row would count as that row.
    if ((GetStyle() & LBS_OWNERDRAWVARIABLE) != 0) {
        CRect rc;
        GetItemRect(nRow, &rc);
        if (!rc.PtInRect(point))
            return nullptr;
    }
    return GetItemAt(nRow);
}

int CXTPPropertyGridView::GetDividerX() const
{
    // m_dDivider has two meanings: a position in pixels or, with m_bVariableSplitterPos, a share
    // of the window's width, where 0.4 of 300 pixels gives 120.
    if (!m_bVariableSplitterPos)
        return static_cast<int>(m_dDivider);
    CRect rc;
    if (GetSafeHwnd() != nullptr)
        GetWindowRect(&rc);
    return static_cast<int>(m_dDivider * rc.Width());
}

void CXTPPropertyGridView::MoveDivider(int x)
{
    CRect rc;
    if (GetSafeHwnd() != nullptr)
        GetWindowRect(&rc);
    const int nWidth = rc.Width();
    if (m_bVariableSplitterPos) {
        // The share stays between 0.1 and 0.85, so neither column can vanish: x = 290 in a width
        // of 300 is about 0.97 and is stored as 0.85. A width of 0 gives the middle instead of a
        // division by zero.
        const double d = nWidth != 0 ? static_cast<double>(x) / nWidth : 0.5;
        m_dDivider = std::min(0.85, std::max(0.1, d));
    } else {
        // A pixel position is at least 1 and, once the view has a width, at most that width.
        int nPos = std::max(1, x);
        if (nWidth != 0)
            nPos = std::min(nPos, nWidth);
        m_dDivider = nPos;
    }
}

int CXTPPropertyGridView::HitTestDivider(int x) const
{
    const int nDivider = GetDividerX();
    // The zone reaches further left than right. With the divider at 120 and sx giving 4 and 2, x
    // from 117 to 122 is a hit. Callers compare the result with 256; without m_bAutoColumnWidth
    // there is no hit, so the mouse cannot drag the divider.
    if (m_bAutoColumnWidth && GetCount() > 0 && nDivider - sx(4) < x && x <= nDivider + sx(2))
        return 256;
    return -1;
}

void CXTPPropertyGridView::OnCurrentRowChanged()
{
    // The old item hides its controls even when it stays current. OnSize relies on this to have
    // them placed afresh.
    if (m_pSelected != nullptr)
        m_pSelected->HideInplaceControls();
    CXTPPropertyGridItem* pCurrent = GetCurrentItem();
    if (pCurrent != nullptr)
        pCurrent->ShowInplaceControls();
    // Set only after ShowInplaceControls, so while that call runs m_pSelected still names the
    // previous item.
    m_pSelected = pCurrent;
    // No current row is not reported from here; ClearRows sends the null itself when it drops a
    // selection.
    if (pCurrent != nullptr && m_pGrid != nullptr)
        m_pGrid->OnCurrentItemChanged(pCurrent);
}

void CXTPPropertyGridView::FocusInplaceButton(CXTPPropertyGridInplaceButton* pButton)
{
    if (m_pFocusedButton == pButton)
        return;
    m_pFocusedButton = pButton;
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CXTPPropertyGridView::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // A list box without rows asks for drawing with itemID -1, and such a request has no item to
    // paint.
    if (lpDrawItemStruct->itemID == static_cast<UINT>(-1) || lpDrawItemStruct->itemData == 0 ||
        lpDrawItemStruct->itemData == static_cast<ULONG_PTR>(-1))
        return;
    CXTPPropertyGridPaintManager* pPaintManager = GetGridPaintManager();
    if (pPaintManager == nullptr)
        return;
    // No row covers the space below the last one, so it is filled along with that row: if the row
    // ends at 200 in a client height of 300, the strip from 200 to 300 gets the back colour.
    if (static_cast<int>(lpDrawItemStruct->itemID) == GetCount() - 1) {
        CRect rcClient;
        GetClientRect(&rcClient);
        if (lpDrawItemStruct->rcItem.bottom < rcClient.bottom) {
            rcClient.top = lpDrawItemStruct->rcItem.bottom;
            ::SetBkColor(lpDrawItemStruct->hDC, pPaintManager->GetItemMetrics()->m_clrBack);
            ::ExtTextOutW(lpDrawItemStruct->hDC, 0, 0, ETO_OPAQUE, &rcClient, nullptr, 0, nullptr);
        }
    }
    // With this style bit the owner gets the draw request first. An answer of 1 means it has drawn
    // the row, and the theme's painting is left out.
    if (m_pGrid != nullptr && (m_pGrid->GetStyle() & 0x10) != 0 &&
        NotifyOwner(6, reinterpret_cast<LPARAM>(lpDrawItemStruct)) == 1)
        return;
    pPaintManager->PaintRow(lpDrawItemStruct);
}

void CXTPPropertyGridView::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // The common height is only the starting value, which the paint manager may change for this
    // item.
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(m_nItemHeight);
    if (CXTPPropertyGridPaintManager* pPaintManager = GetGridPaintManager())
        pPaintManager->MeasureRow(lpMeasureItemStruct);
}

void CXTPPropertyGridView::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // Declared after dc and so destroyed before it, while the paint DC is still valid.
    CXTPBufferDC buffer(dc.GetSafeHdc(), rc);
    if (CXTPPropertyGridPaintManager* pPaintManager = GetGridPaintManager())
        pPaintManager->PaintViewBackground(&buffer);
    // The list box draws its rows into the DC given as wParam, which brings a DrawItem call for
    // each row it paints. An empty list keeps just the background.
    if (GetCount() > 0)
        DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(buffer.GetSafeHdc()), 0);
}

void CXTPPropertyGridView::OnNcPaint()
{
    // The default handling draws the system's parts first, scroll bar included; the theme's frame
    // then goes over them.
    Default();
    CXTPPropertyGridPaintManager* pPaintManager = GetGridPaintManager();
    if (pPaintManager == nullptr)
        return;
    CWindowDC dc(this);
    CRect rc;
    GetWindowRect(&rc);
    // A window DC starts at the window's own corner, so the screen rectangle is moved to begin at
    // (0, 0).
    rc.OffsetRect(-rc.left, -rc.top);
    pPaintManager->PaintPanelFrame(&dc, rc, 1);
}

void CXTPPropertyGridView::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp)
{
    // The default handling first takes the system's borders and scroll bar off rgrc[0]; the
    // theme's frame then comes off what is left.
    Default();
    if (CXTPPropertyGridPaintManager* pPaintManager = GetGridPaintManager()) {
        CRect rc = lpncsp->rgrc[0];
        pPaintManager->DeflateByFrame(rc);
        lpncsp->rgrc[0] = rc;
    }
}

void CXTPPropertyGridView::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The divider is tested before the items because it runs across their rows. The capture keeps
    // the drag going when the mouse leaves the view.
    if (HitTestDivider(point.x) == 256) {
        SetFocus();
        SetCapture();
        if (m_pSelected != nullptr)
            m_pSelected->OnEditFinished();
        m_bTracking = TRUE;
        return;
    }
    CXTPPropertyGridItem* pItem = ItemAtPoint(point);
    if (pItem != nullptr) {
        SetFocus();
        // Moving the focus runs other handlers, such as those of an edit losing it, and they may
        // take the focus back or change the rows. The click is dropped if the focus did not
        // arrive, and it reaches the item only if that is still under the point.
        if (::GetFocus() != m_hWnd)
            return;
        if (ItemAtPoint(point) == pItem && pItem->OnLButtonDown(nFlags, point))
            return;
    }
    Default();
}

void CXTPPropertyGridView::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    if (m_bTracking) {
        MoveDivider(point.x);
        // The in-place controls are placed again on each move, so they follow the divider.
        if (m_pSelected != nullptr)
            m_pSelected->ShowInplaceControls();
        Invalidate(FALSE);
        return;
    }
    CXTPPropertyGridItem* pItem = ItemAtPoint(point);
    CXTPPropertyGridInplaceButton* pHot = pItem != nullptr ? pItem->GetInplaceButtons()->HitTestButton(point) : nullptr;
    if (pHot != m_pHotButton) {
        m_pHotButton = pHot;
        Invalidate(FALSE);
        // Asks for WM_MOUSELEAVE, with which OnWndMsg clears the hot button when the mouse goes
        // straight out of the view.
        TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&tme);
    }
    if (pItem != nullptr) {
        CXTPPropertyGridInplaceEdit& edit = pItem->GetGridEdit();
        if (edit.GetSafeHwnd() != nullptr && edit.GetItem() == pItem)
            edit.Invalidate(FALSE);
    }
    ShowTooltipForPoint(point);
}

void CXTPPropertyGridView::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The release that ends a drag stops here, so the item under the mouse does not take it for a
    // click.
    if (m_bTracking) {
        ::ReleaseCapture();
        m_bTracking = FALSE;
        if (m_pSelected != nullptr)
            m_pSelected->ShowInplaceControls();
        return;
    }
    if (CXTPPropertyGridItem* pItem = ItemAtPoint(point))
        pItem->OnLButtonUp(nFlags, point);
    Default();
}

void CXTPPropertyGridView::OnCaptureChanged(CWnd* /*pWnd*/)
{
    // Losing the capture in mid-drag ends the drag too; otherwise the divider would go on
    // following the mouse with no button held.
    m_bTracking = FALSE;
    Default();
}

void CXTPPropertyGridView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    Default();
    CXTPPropertyGridItem* pItem = ItemAtPoint(point);
    if (pItem == nullptr)
        return;
    pItem->OnLButtonDblClk(nFlags, point);
    // The handlers above can rebuild the rows, so the owner hears of the item only if it is still
    // under the point.
    if (ItemAtPoint(point) == pItem)
        NotifyOwner(8, reinterpret_cast<LPARAM>(pItem));
}

void CXTPPropertyGridView::OnRButtonDown(UINT nFlags, CPoint point)
{
    Default();
    CXTPPropertyGridItem* pItem = ItemAtPoint(point);
    if (pItem == nullptr)
        return;
    pItem->OnRButtonDown(nFlags, point);
    // The item is looked up again for the same reason as after a double click.
    if (ItemAtPoint(point) == pItem)
        NotifyOwner(9, reinterpret_cast<LPARAM>(pItem));
}

void CXTPPropertyGridView::OnSelectionChanged()
{
    OnCurrentRowChanged();
}

BOOL CXTPPropertyGridView::OnSetCursor(CWnd* /*pWnd*/, UINT nHitTest, UINT /*message*/)
{
    if (nHitTest == HTCLIENT) {
        // WM_SETCURSOR carries no position, so the cursor is asked for it.
        CPoint pt;
        ::GetCursorPos(&pt);
        ::ScreenToClient(m_hWnd, &pt);
        // Returning TRUE ends the cursor handling; the default would put the arrow back.
        if (HitTestDivider(pt.x) == 256) {
            ::SetCursor(m_hCursor);
            return TRUE;
        }
        if (m_pHotButton != nullptr && m_pHotButton->IsHyperlink() && m_pHotButton->GetEnabled() &&
            m_pGrid != nullptr && m_pGrid->m_hCursorHand != nullptr) {
            ::SetCursor(m_pGrid->m_hCursorHand);
            return TRUE;
        }
    }
    return static_cast<BOOL>(Default());
}

// RDW_FRAME brings in the border drawn by OnNcPaint, RDW_ALLCHILDREN the in-place child windows,
// and RDW_UPDATENOW paints it all before the call returns.
void CXTPPropertyGridView::RedrawAll()
{
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
}

BOOL CXTPPropertyGridView::OnMouseWheel(UINT /*nFlags*/, short /*zDelta*/, CPoint /*pt*/)
{
    // The scroll distance is read from row 0, so an empty list goes straight to the default
    // handling.
    if (GetCount() == 0)
        return static_cast<BOOL>(Default());
    std::vector<WNDRECT> children;
    // The visible children are noted before the scroll and moved after it by hand, to stay on
    // their rows.
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if ((::GetWindowLongPtrW(hChild, GWL_STYLE) & WS_VISIBLE) == 0)
            continue;
        WNDRECT wr = {hChild, CRect()};
        ::GetWindowRect(hChild, &wr.rc);
        ::MapWindowPoints(HWND_DESKTOP, m_hWnd, reinterpret_cast<LPPOINT>(&wr.rc), 2);
        children.push_back(wr);
    }
    CRect rcBefore;
    GetItemRect(0, &rcBefore);
    // Redraw is off while the list scrolls, so rows and child windows are not seen apart;
    // RedrawAll then paints both together.
    SetRedraw(FALSE);
    Default();
    SetRedraw(TRUE);
    CRect rcAfter;
    GetItemRect(0, &rcAfter);
    // Row 0 shows how far the list moved: if its top goes from -20 to -80, dy is -60 and a child
    // at 100 moves to 40.
    const int dy = rcAfter.top - rcBefore.top;
    for (const WNDRECT& wr : children)
        ::SetWindowPos(wr.hWnd, nullptr, wr.rc.left, wr.rc.top + dy, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
    RedrawAll();
    return TRUE;
}

void CXTPPropertyGridView::OnVScroll(UINT /*nSBCode*/, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
{
    Default();
    RedrawAll();
}

void CXTPPropertyGridView::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/)
{
    Default();
    // A new width can move the divider and the row's right edge, so the in-place controls are
    // hidden and placed again. The grid is told of the current item once more as a side effect.
    OnCurrentRowChanged();
    Invalidate(FALSE);
}

// Does for the keyboard what a press on the selected item's combo button does; an item without
// such a button ignores it.
void CXTPPropertyGridView::PressComboButton()
{
    if (m_pSelected == nullptr)
        return;
    CXTPPropertyGridInplaceButton* pButton =
        m_pSelected->GetInplaceButtons()->FindButton(CXTPPropertyGridInplaceButton::kComboButton);
    if (pButton != nullptr)
        m_pSelected->OnInplaceButtonDown(pButton);
}

void CXTPPropertyGridView::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    CXTPPropertyGridItem* pCurrent = GetCurrentItem();
    // A key goes first to the focused in-place button, then to the selected item, and only then to
    // the view's own shortcuts. A focused button counts only while it belongs to the current row.
    if (m_pFocusedButton != nullptr && pCurrent != nullptr && m_pFocusedButton->GetItem() == pCurrent) {
        m_pFocusedButton->HandleKey(nChar);
        return;
    }
    if (m_pSelected != nullptr && m_pSelected->OnKeyDown(nChar))
        return;
    const BOOL bControl = ::GetKeyState(VK_CONTROL) < 0;
    if (bControl && (nChar == VK_LEFT || nChar == VK_RIGHT)) {
        // In a right-to-left window x grows leftwards, so the step is turned round and the divider
        // moves the way the arrow points.
        BOOL bRight = nChar == VK_RIGHT;
        if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0)
            bRight = !bRight;
        MoveDivider(GetDividerX() + (bRight ? 3 : -3));
        if (m_pSelected != nullptr)
            m_pSelected->ShowInplaceControls();
        Invalidate(FALSE);
        return;
    }
    // Right opens an item and Left closes it. When there is nothing to open or close, the key goes
    // on to the list box.
    if (nChar == VK_RIGHT && pCurrent != nullptr && pCurrent->HasChilds() && pCurrent->IsExpandable() &&
        !pCurrent->IsExpanded()) {
        pCurrent->ExpandItem();
        return;
    }
    if (nChar == VK_LEFT && pCurrent != nullptr && pCurrent->HasChilds() && pCurrent->IsExpandable() &&
        pCurrent->IsExpanded()) {
        pCurrent->CollapseItem();
        return;
    }
    // Return is used up here even if the item cannot expand.
    if (nChar == VK_RETURN) {
        if (pCurrent != nullptr && pCurrent->IsExpandable()) {
            if (pCurrent->IsExpanded())
                pCurrent->CollapseItem();
            else
                pCurrent->ExpandItem();
        }
        return;
    }
    if (nChar == VK_F4) {
        PressComboButton();
        return;
    }
    Default();
}

void CXTPPropertyGridView::OnSysKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    // With Alt held, Up and Down arrive as system keys, so Alt with either of them opens the
    // drop-down as F4 does.
    if (nChar == VK_UP || nChar == VK_DOWN)
        PressComboButton();
    Default();
}

void CXTPPropertyGridView::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    // A key press can move the focus before its character arrives, so characters are dropped when
    // the view no longer has it. A focused button lets only Tab through.
    if (m_bTracking || (m_pFocusedButton != nullptr && nChar != VK_TAB) || ::GetFocus() != m_hWnd)
        return;
    CXTPPropertyGridItem* pCurrent = GetCurrentItem();
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    // A plus or minus that opens or closes nothing goes on to the item's OnChar below, so a minus
    // can still be typed for a value.
    if (nChar == L'+' || nChar == L'-') {
        if (pCurrent == nullptr) {
            Default();
            return;
        }
        if (pCurrent->HasChilds() && pCurrent->IsExpandable()) {
            if (nChar == L'+' && !pCurrent->IsExpanded()) {
                pCurrent->ExpandItem();
                return;
            }
            if (nChar == L'-' && pCurrent->IsExpanded()) {
                pCurrent->CollapseItem();
                return;
            }
        }
    } else if (nChar == VK_TAB) {
        // OnGetDlgCode claims Tab for the view, so a dialog does not move the focus and the grid
        // has to; Shift turns the direction round.
        if (m_pGrid != nullptr) {
            if (m_pFocusedButton != nullptr)
                m_pGrid->MoveFocus(bShift ? 4 : 1, !bShift);
            else
                m_pGrid->MoveFocus(0, !bShift);
        }
        return;
    }
    // OnKeyDown has already seen Return as a key press, so for an item with children its character
    // is not passed to the item.
    if (pCurrent == nullptr || (nChar == VK_RETURN && pCurrent->HasChilds())) {
        Default();
        return;
    }
    if (!pCurrent->OnChar(nChar))
        Default();
}

UINT CXTPPropertyGridView::OnGetDlgCode()
{
    // Without these codes a dialog would use the arrows and Tab for its own navigation.
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
}

void CXTPPropertyGridView::OnSetFocus(CWnd* /*pOldWnd*/)
{
    Default();
    // Any change of the window focus ends a button's focus, so code that wants both must set the
    // window focus before it calls FocusInplaceButton.
    m_pFocusedButton = nullptr;
    if ((GetStyle() & LBS_MULTIPLESEL) != 0)
        Invalidate(FALSE);
}

void CXTPPropertyGridView::OnKillFocus(CWnd* /*pNewWnd*/)
{
    Default();
    m_pFocusedButton = nullptr;
    if ((GetStyle() & LBS_MULTIPLESEL) != 0)
        Invalidate(FALSE);
}

int CXTPPropertyGridView::TextWidth(const CString& strText, HFONT hFont) const
{
    HDC hDC = ::GetDC(m_hWnd);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    SIZE sz = {};
    ::GetTextExtentPoint32W(hDC, strText, strText.GetLength(), &sz);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);
    return sz.cx;
}

// Runs on mouse moves outside a drag. It finds the cell under the point, measures its text and
// shows the tip only when the text is cut off.
void CXTPPropertyGridView::ShowTooltipForPoint(CPoint point)
{
    if (m_pGrid == nullptr || !m_pGrid->m_bInplaceToolTips)
        return;
    CXTPPropertyGridInplaceList& list = m_pGrid->GetInplaceList();
    if (list.GetSafeHwnd() != nullptr && (list.GetStyle() & WS_VISIBLE) != 0)
        return;
    if (m_wndTip.GetSafeHwnd() == nullptr)
        m_wndTip.CreateTipWindow(this);
    // A hot button's tooltip comes from OnToolHitTest, as does an item's own tooltip text, so this
    // tip stays away from both.
    if (m_pHotButton != nullptr)
        return;
    CXTPPropertyGridItem* pItem = ItemAtPoint(point);
    if (pItem == nullptr || pItem->IsCategory() || !pItem->CopyTooltip().IsEmpty())
        return;
    CXTPPropertyGridPaintManager* pPaintManager = GetGridPaintManager();
    const BOOL bShown = m_wndTip.GetSafeHwnd() != nullptr && (m_wndTip.GetStyle() & WS_VISIBLE) != 0;
    const BOOL bRtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const CRect rcRow = pItem->GetRowRect();
    const int nDivider = GetDividerX();
    if (point.x < rcRow.left + nDivider) {
        const CString strCaption = pItem->CopyCaption();
        // If the tip already shows this text, nothing is measured again. A caption with markup is
        // not drawn as plain text, so its width would say nothing.
        if ((bShown && m_strTipText == strCaption) || pItem->GetCaptionMarkup() != nullptr)
            return;
        CXTPPropertyGridItemMetrics* pMetrics = pItem->GetItemMetrics(FALSE, FALSE);
        // Wrapped text may run over several lines, so its width on one line does not tell whether
        // it is cut off.
        if (pMetrics != nullptr && (pMetrics->m_uDrawTextFormat & DT_WORDBREAK) != 0)
            return;
        CRect rcCell(rcRow.left, rcRow.top, rcRow.left + nDivider, rcRow.bottom);
        ClientToScreen(&rcCell);
        CRect rcText = rcCell;
        // The caption's text starts after the indent and the icon: with sx(14) at 14, an indent of
        // 2 puts it 27 pixels into the cell, plus the icon's width.
        rcText.left += sx(14) * pItem->GetIndent() - sx(1);
        rcText.top -= 1;
        int nLeft = rcText.left;
        pPaintManager->AddCaptionIconWidth(pItem, nLeft);
        rcText.left = nLeft;
        HFONT hFont = pPaintManager->ResolveFont(pItem, FALSE);
        const int nWidth = TextWidth(strCaption, hFont);
        // Text that fits with 3 pixels to spare needs no tip: in 100 pixels a text of 97 gets
        // none, one of 98 does.
        if (nWidth + sx(3) <= rcText.Width())
            return;
        // Right-to-left text starts at the right edge, so the tip's left edge is counted back from
        // there.
        if (bRtl)
            rcText.left = rcCell.right - sx(14) * pItem->GetIndent() - nWidth - sx(7);
        m_strTipText = strCaption;
        PopUpTooltip(rcCell, rcText, pItem, FALSE);
        return;
    }
    const CString strDisplay = pItem->GetDisplayText();
    if (bShown && m_strTipText == strDisplay)
        return;
    if (pItem->GetMultiLinesCount() > 1)
        return;
    CXTPPropertyGridInplaceEdit& edit = pItem->GetGridEdit();
    // No tip over an edit in use, whether it has the focus or is visible on the selected row.
    if (edit.GetSafeHwnd() != nullptr && edit.GetItem() == pItem &&
        (::GetFocus() == edit.GetSafeHwnd() || (pItem->IsRowSelected() && (edit.GetStyle() & WS_VISIBLE) != 0)))
        return;
    CXTPPropertyGridItemMetrics* pMetrics = pItem->GetItemMetrics(TRUE, FALSE);
    if (pMetrics != nullptr && (pMetrics->m_uDrawTextFormat & DT_WORDBREAK) != 0)
        return;
    CRect rcCell(rcRow.left + nDivider, rcRow.top, rcRow.right, rcRow.bottom);
    ClientToScreen(&rcCell);
    CRect rcText;
    pItem->GetEditRect(rcText);
    // The edit's rectangle is widened a little for the tip's border, still in client coordinates.
    rcText.left -= sx(1);
    rcText.top -= sy(2);
    rcText.bottom += sy(1);
    ClientToScreen(&rcText);
    HFONT hFont = pPaintManager->ResolveFont(pItem, TRUE);
    const int nWidth = TextWidth(strDisplay, hFont);
    if (nWidth + sx(3) <= rcText.Width())
        return;
    if (bRtl)
        rcText.left = rcText.right - nWidth - sx(8);
    m_strTipText = strDisplay;
    PopUpTooltip(rcCell, rcText, pItem, TRUE);
}

void CXTPPropertyGridView::PopUpTooltip(const CRect& rcCell, const CRect& rcText, CXTPPropertyGridItem* pItem,
                                        BOOL bValueFont)
{
    if (m_strTipText.IsEmpty())
        return;
    if (m_wndTip.GetSafeHwnd() == nullptr)
        m_wndTip.CreateTipWindow(this);
    if (m_wndTip.GetSafeHwnd() == nullptr)
        return;
    // The text is set first, since ShowTip measures it, and then the position, since ShowTip keeps
    // the top and height and works out only the width anew.
    m_wndTip.SetWindowText(m_strTipText);
    ::SetWindowPos(m_wndTip.GetSafeHwnd(), nullptr, rcText.left, rcText.top, rcText.Width(), rcText.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndTip.ShowTip(TRUE, pItem, bValueFont);
    // The tip stays while the cursor is over the cell, not over the tip itself; HideTooltip tests
    // this rectangle, which is in screen coordinates.
    m_rcToolTip = rcCell;
    TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&tme);
}

void CXTPPropertyGridView::HideTooltip(UINT message)
{
    // This runs ahead of nearly every message of the view, so it leaves at once when no tip is up.
    if (m_wndTip.GetSafeHwnd() == nullptr || (m_wndTip.GetStyle() & WS_VISIBLE) == 0)
        return;
    // Many messages carry no mouse position, so the system is asked for it.
    CPoint pt;
    ::GetCursorPos(&pt);
    if (!m_rcToolTip.PtInRect(pt) || m_pHotButton != nullptr) {
        m_strTipText.Empty();
        m_wndTip.ShowTip(FALSE);
        return;
    }
    switch (message) {
    // The wheel can bring another row under a resting cursor, and the tip's text would then belong
    // to the wrong cell.
    case WM_MOUSEWHEEL:
        m_strTipText.Empty();
        m_wndTip.ShowTip(FALSE);
        break;
    // Keys, clicks and the mouse leaving end the tip even while the cursor is still over its cell.
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSELEAVE:
        m_wndTip.ShowTip(FALSE);
        break;
    default:
        break;
    }
}

BOOL CXTPPropertyGridView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Taking the tip down can send messages to this window, which arrive here again; the flag
    // keeps HideTooltip from running inside itself.
    if (!m_bInHideTooltip) {
        m_bInHideTooltip = TRUE;
        HideTooltip(message);
        m_bInHideTooltip = FALSE;
    }
    if (message == WM_MOUSELEAVE && m_pHotButton != nullptr) {
        m_pHotButton = nullptr;
        Invalidate(FALSE);
    }
    if (m_pGrid != nullptr && m_pGrid->GetToolTipContext() != nullptr)
        m_pGrid->GetToolTipContext()->FilterToolTipMessage(this, message, wParam, lParam);
    return CListBox::OnWndMsg(message, wParam, lParam, pResult);
}

INT_PTR CXTPPropertyGridView::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const INT_PTR nHit = CListBox::OnToolHitTest(point, pTI);
    if (nHit != -1)
        return nHit;
    // The hot button lies within an item's row, so its tooltip is tried before the item's.
    if (m_pHotButton != nullptr && !m_pHotButton->GetTooltip().IsEmpty()) {
        CXTPToolTipContext::FillInToolInfo(pTI, m_hWnd, m_pHotButton->GetRect(), m_pHotButton->GetID(),
                                           m_pHotButton->GetTooltip());
        return m_pHotButton->GetID();
    }
    CXTPPropertyGridItem* pItem = ItemAtPoint(point);
    if (pItem != nullptr && !pItem->CopyTooltip().IsEmpty()) {
        const CString strTip = pItem->CopyTooltip();
        CXTPToolTipContext::FillInToolInfoEx(pTI, m_hWnd, pItem->GetRowRect(), pItem->GetID(), strTip, strTip,
                                             pItem->CopyDescription(), GetGridImageManager());
        return pItem->GetID();
    }
    return -1;
}

LRESULT CXTPPropertyGridView::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // OBJID_CLIENT is negative, and the cast to LONG makes the comparison hold however lParam's
    // upper half was filled in a 64-bit process.
    if (static_cast<LONG>(lParam) == OBJID_CLIENT) {
        const LRESULT lResult = LresultFromObject(IID_IAccessible, wParam, &m_xAccessible);
        return lResult > 0 ? lResult : E_FAIL;
    }
    return Default();
}

HRESULT CXTPPropertyGridView::GetAccessibleParent(IDispatch** ppdispParent)
{
    // The accessible object stands for the client area, whose parent is the window object of the
    // same handle.
    return GetWindowAccessibleParent(m_hWnd, static_cast<DWORD>(OBJID_WINDOW), ppdispParent);
}

HRESULT CXTPPropertyGridView::GetAccessibleChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_POINTER;
    *pcountChildren = GetSafeHwnd() != nullptr ? GetCount() : 0;
    return S_OK;
}

HRESULT CXTPPropertyGridView::GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_POINTER;
    *ppdispChild = nullptr;
    const long nChild = GetChildIndex(&varChild);
    // Child numbers start at 1 and rows at 0, so child 1 is row 0. CHILDID_SELF is 0 and is
    // refused. The reference added below is the caller's to release.
    CXTPPropertyGridItem* pItem = nChild >= 1 ? GetItemAt(static_cast<int>(nChild - 1)) : nullptr;
    if (pItem == nullptr)
        return E_INVALIDARG;
    *ppdispChild = &pItem->m_xAccessible;
    (*ppdispChild)->AddRef();
    return S_OK;
}

HRESULT CXTPPropertyGridView::GetAccessibleName(VARIANT varChild, BSTR* pszName)
{
    // Only the view is named here, because each row is an accessible object of its own. The caller
    // frees the string.
    if (GetChildIndex(&varChild) != CHILDID_SELF)
        return E_INVALIDARG;
    *pszName = ::SysAllocString(L"Properties Window");
    return S_OK;
}

HRESULT CXTPPropertyGridView::GetAccessibleRole(VARIANT /*varChild*/, VARIANT* pvarRole)
{
    pvarRole->vt = VT_I4;
    pvarRole->lVal = ROLE_SYSTEM_TABLE;
    return S_OK;
}

HRESULT CXTPPropertyGridView::GetAccessibleState(VARIANT varChild, VARIANT* pvarState)
{
    pvarState->vt = VT_I4;
    pvarState->lVal = GetChildIndex(&varChild) == CHILDID_SELF ? STATE_SYSTEM_FOCUSABLE : 0;
    return S_OK;
}

HRESULT CXTPPropertyGridView::AccessibleLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                                 VARIANT /*varChild*/)
{
    CRect rc;
    GetWindowRect(&rc);
    *pxLeft = rc.left;
    *pyTop = rc.top;
    *pcxWidth = rc.Width();
    *pcyHeight = rc.Height();
    return S_OK;
}

HRESULT CXTPPropertyGridView::AccessibleHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_POINTER;
    // VT_EMPTY together with S_FALSE tells the caller that the point is outside the view.
    pvarChild->vt = VT_EMPTY;
    CRect rc;
    GetWindowRect(&rc);
    if (!rc.PtInRect(CPoint(xLeft, yTop)))
        return S_FALSE;
    CPoint pt(xLeft, yTop);
    ::ScreenToClient(m_hWnd, &pt);
    if (CXTPPropertyGridItem* pItem = ItemAtPoint(pt)) {
        // A row is returned as its own object, with a reference for the caller to release.
        pvarChild->vt = VT_DISPATCH;
        pvarChild->pdispVal = &pItem->m_xAccessible;
        pvarChild->pdispVal->AddRef();
        return S_OK;
    }
    // A point inside the window but on no row, such as the space below the last one, belongs to
    // the view itself.
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
}

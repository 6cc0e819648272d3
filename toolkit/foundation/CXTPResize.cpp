/*
 * Lays out the registered children of a window as its client area grows or shrinks. InitResize
 * records the starting size and drops old items, AddResizeItem captures each child's rectangle and
 * anchor, and LayoutItems turns the change since the last layout into one batch of window moves
 * through MoveItem. InitResize must come before the registrations, because it empties the item
 * list. The sizes m_szInitial and m_szLast tie these steps together: growth is measured from them.
 */
#include "toolkit/foundation/CXTPResize.h"

#include <algorithm>

#include "platform/classlib/CWnd.h"

namespace {

CSize ClientSize(CWnd* pWnd)
{
    CRect rc;
    pWnd->GetClientRect(&rc);
    return rc.Size();
}

} // namespace

CXTPResize::CXTPResize(CWnd* pWnd, UINT nFlags) : m_nFlags(nFlags), m_pWnd(pWnd) {}

CXTPResize::~CXTPResize()
{
    RemoveAllItems();
    if (m_scSizeIcon.m_hWnd != nullptr)
        m_scSizeIcon.DestroyWindow();
}

void CXTPResize::RemoveAllItems()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        delete m_arrItems[i];
    m_arrItems.RemoveAll();
}

// The base keeps the full client size; an override changes it in place before LayoutItems works
// out the growth.
void CXTPResize::AdjustLayoutSize(CSize&) {}

void CXTPResize::InitResize()
{
    if (m_pWnd == nullptr || m_pWnd->m_hWnd == nullptr)
        return;
    RemoveAllItems();

    CRect rcClient;
    m_pWnd->GetClientRect(&rcClient);
    // Both sizes start equal, so a layout at the unchanged size moves nothing.
    m_szInitial = m_szLast = rcClient.Size();
    if (!(m_nFlags & xtpResizeNoMinsize))
        m_szMin = m_szInitial;

    if (!(m_nFlags & xtpResizeNoClipChildren))
        m_pWnd->ModifyStyle(0, WS_CLIPCHILDREN);
    if (m_nFlags & xtpResizeNoSizeIcon)
        return;

    // The grip window is created once and reused by a later InitResize, but its item must be added
    // again each time because RemoveAllItems dropped it.
    if (m_scSizeIcon.m_hWnd == nullptr) {
        const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
        const int cy = ::GetSystemMetrics(SM_CYHSCROLL);
        CRect rcGrip(rcClient.right - 1 - cx, rcClient.bottom - 1 - cy, rcClient.right - 1, rcClient.bottom - 1);
        m_scSizeIcon.Create(WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP, rcGrip, m_pWnd, kSizeIconId);
    }
    if (m_scSizeIcon.m_hWnd != nullptr)
        m_scSizeIcon.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED);
    // With every edge anchored at 1 the grip follows the bottom-right corner and keeps its size.
    AddResizeItem(kSizeIconId, nullptr, DAV_RESIZE_ANCHOR(1, 1, 1, 1));
}

void CXTPResize::AddResizeItem(UINT nID, HWND hWnd, const DAV_RESIZE_ANCHOR& anchor)
{
    if (m_pWnd == nullptr)
        return;
    // From the back, so that the match nearest the front wins.
    CXTPResizeItem* pFound = nullptr;
    for (INT_PTR i = m_arrItems.GetSize() - 1; i >= 0; i--) {
        CXTPResizeItem* pItem = m_arrItems[i];
        if (pItem->m_pWnd != nullptr && ::IsWindow(pItem->m_pWnd->m_hWnd) &&
            static_cast<UINT>(::GetDlgCtrlID(pItem->m_pWnd->m_hWnd)) == nID)
            pFound = pItem;
    }
    if (pFound != nullptr) {
        pFound->m_anchor += anchor;
        return;
    }

    if (hWnd == nullptr)
        hWnd = ::GetDlgItem(m_pWnd->m_hWnd, static_cast<int>(nID));
    CWnd* pChild = nullptr;
    BOOL bOwns = FALSE;
    DAV_RESIZE_RECT rect = {0, 0, 0, 0};
    if (hWnd != nullptr && ::IsWindow(hWnd)) {
        // A window object that already exists for the handle is used as it is. Otherwise the item
        // gets a wrapper of its own, and bOwns tells its destructor to detach and delete it.
        pChild = CWnd::FromHandlePermanent(hWnd);
        if (pChild == nullptr) {
            pChild = new CWnd;
            pChild->Attach(hWnd);
            bOwns = TRUE;
        }
        CRect rcChild;
        ::GetWindowRect(hWnd, &rcChild);
        m_pWnd->ScreenToClient(&rcChild);
        rect = {static_cast<float>(rcChild.left), static_cast<float>(rcChild.top), static_cast<float>(rcChild.right),
                static_cast<float>(rcChild.bottom)};
    }
    // An id without a window still gets an item, with a null window that MoveItem skips.
    CXTPResizeItem* pItem = new CXTPResizeItem(pChild, anchor, rect, bOwns);
    pItem->PrepareGroupBox(this);
    m_arrItems.Add(pItem);
}

void CXTPResize::LayoutItems()
{
    if (m_arrItems.GetSize() == 0 || m_pWnd == nullptr || m_pWnd->m_hWnd == nullptr)
        return;
    CSize size = ClientSize(m_pWnd);
    // A minimised window has no client area: keep the last layout.
    if (size.cx == 0 || size.cy == 0)
        return;
    AdjustLayoutSize(size);

    const int dx = size.cx - m_szLast.cx;
    const int dy = size.cy - m_szLast.cy;
    // The moves are collected and applied together. MoveItem takes the handle by reference because
    // each DeferWindowPos call may return a different one.
    HDWP hdwp = ::BeginDeferWindowPos(static_cast<int>(m_arrItems.GetSize()));
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        MoveItem(hdwp, m_arrItems[i], dx, dy);
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);

    // The repaint waits until the batch has ended, when the children are at their new places.
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        CXTPResizeItem* pItem = m_arrItems[i];
        if (pItem->m_bInvalidateAfterMove && pItem->m_pWnd != nullptr && ::IsWindow(pItem->m_pWnd->m_hWnd))
            pItem->m_pWnd->Invalidate(TRUE);
    }
    // Stored last, since MoveItem still needs the previous size for items in their first layout.
    m_szLast = size;
}

BOOL CXTPResize::MoveItem(HDWP& hdwp, CXTPResizeItem* pItem, int dx, int dy)
{
    if (pItem->m_pWnd == nullptr || !::IsWindow(pItem->m_pWnd->m_hWnd))
        return TRUE;
    // With an initial width of 200, a last layout at 260 and a present width of 300, dx comes in
    // as 40 and becomes 260 + 40 - 200 = 100 for a new item.
    if (!pItem->m_bLaidOut) {
        // Registered after earlier layouts: the whole growth since InitResize.
        dx = m_szLast.cx + dx - m_szInitial.cx;
        dy = m_szLast.cy + dy - m_szInitial.cy;
        pItem->m_bLaidOut = TRUE;
    }

    // Fractions stay in m_rect and only the window position is cut to whole pixels. A left edge at
    // 10 with anchor 0.5 goes to 11.5 for dx = 3 (x = 11), then to 12 for a further dx = 1.
    const DAV_RESIZE_ANCHOR& a = pItem->m_anchor;
    const DAV_RESIZE_RECT& r = pItem->m_rect;
    const DAV_RESIZE_RECT rNew = {r.left + static_cast<float>(dx) * a.left, r.top + static_cast<float>(dy) * a.top,
                                  r.right + static_cast<float>(dx) * a.right,
                                  r.bottom + static_cast<float>(dy) * a.bottom};
    if (rNew.left == r.left && rNew.top == r.top && rNew.right == r.right && rNew.bottom == r.bottom)
        return TRUE;

    const int x = static_cast<int>(rNew.left);
    const int y = static_cast<int>(rNew.top);
    const int cx = static_cast<int>(rNew.right - rNew.left);
    const int cy = static_cast<int>(rNew.bottom - rNew.top);

    CRect rcPresent;
    pItem->m_pWnd->GetWindowRect(&rcPresent);
    m_pWnd->ScreenToClient(&rcPresent);
    UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    if (x == rcPresent.left && y == rcPresent.top)
        nFlags |= SWP_NOMOVE;
    // After a size change the old client pixels are discarded, so the child repaints itself
    // completely.
    if (static_cast<int>(rNew.right) - x == rcPresent.Width() &&
        static_cast<int>(rNew.bottom) - y == rcPresent.Height())
        nFlags |= SWP_NOSIZE;
    else
        nFlags |= SWP_NOCOPYBITS;

    // Once the batch handle is null, the remaining items are not moved and their m_rect does not
    // advance.
    hdwp = hdwp != nullptr ? ::DeferWindowPos(hdwp, pItem->m_pWnd->m_hWnd, nullptr, x, y, cx, cy, nFlags) : nullptr;
    if (hdwp == nullptr)
        return FALSE;
    pItem->m_rect = rNew;
    return TRUE;
}

/*
 * Shows an item's constraints as a drop-down list below or above its row and brings back the
 * choice. OpenForItem() builds a new window each time, fills it while it is a hidden child of the
 * view, then turns it into an owned popup. m_pItem marks an unanswered list: committing,
 * cancelling and closing clear it before doing anything that can move the focus, so the item gets
 * one answer. Losing the focus cancels what is still open and destroys the window.
 */
#include "toolkit/propertygrid/CXTPPropertyGridInplaceList.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CWindowDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPMultiMonitor.h"
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraint.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraints.h"
#include "toolkit/propertygrid/CXTPPropertyGridView.h"

IMPLEMENT_DYNAMIC(CXTPPropertyGridInplaceList, CListBox)

BEGIN_MESSAGE_MAP(CXTPPropertyGridInplaceList, CListBox)
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KILLFOCUS()
    ON_WM_NCPAINT()
    ON_WM_MOUSEACTIVATE()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CXTPPropertyGridInplaceList::~CXTPPropertyGridInplaceList()
{
    // Destroyed here so that the window's last messages still reach this class.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CXTPPropertyGridInplaceList::OpenForItem(CXTPPropertyGridItem* pItem, const CRect& rcRow)
{
    if (pItem == nullptr)
        return;
    CXTPPropertyGridView* pView = pItem->GetGridView();
    if (pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return;
    // Cleared first, so the focus loss of an earlier list cannot cancel its item.
    m_pItem = nullptr;
    DestroyList();
    m_pItem = pItem;

    const DWORD dwExStyle = WS_EX_TOOLWINDOW | (pView->GetExStyle() & WS_EX_LAYOUTRTL);
    if (!CreateEx(dwExStyle, L"LISTBOX", L"",
                  WS_CHILD | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, 0, 0, 0, 0,
                  pView->GetSafeHwnd(), nullptr)) {
        m_pItem = nullptr;
        return;
    }
    SendMessage(WM_SETFONT, pView->SendMessage(WM_GETFONT), TRUE);
    SendMessage(LB_RESETCONTENT);

    // The width starts as the value column and grows to the widest constraint. For a row from 0 to
    // 300 with the divider at 120, it starts at 179; a constraint 220 wide makes it 220.
    int nWidth = rcRow.right - pView->GetDividerX() - 1;
    CDC* pDC = pView->GetWindowDC();
    HGDIOBJ hOldFont = pDC->SelectObject(reinterpret_cast<HFONT>(pView->SendMessage(WM_GETFONT)));
    int nHeight = pDC->GetTextExtent(L" ", 1).cy + DAVGetDpiHelper()->ScaleY(3);
    CXTPPropertyGridItemConstraints* pConstraints = pItem->GetConstraints();
    const CString strValue = pItem->GetValueText();
    for (int i = 0; i < pConstraints->GetCount(); ++i) {
        CXTPPropertyGridItemConstraint* pConstraint = pConstraints->GetConstraintAt(i);
        // The list is not sorted, so each list index equals the constraint's index, and
        // CommitSelection() depends on that. The item data is a borrowed pointer to the
        // constraint.
        const int nIndex = static_cast<int>(
            SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(pConstraint->m_strConstraint))));
        SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(pConstraint));
        CSize sz;
        pItem->OnMeasureConstraint(sz, pDC, pConstraint);
        nWidth = std::max(nWidth, static_cast<int>(sz.cx));
        nHeight = std::max(nHeight, static_cast<int>(sz.cy));
        if (pConstraint->m_strConstraint.Compare(strValue) == 0)
            SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nIndex));
    }
    pDC->SelectObject(hOldFont);
    pView->ReleaseDC(pDC);
    // With LBS_OWNERDRAWFIXED one height serves all rows, hence the maximum over the measured
    // constraints.
    SendMessage(LB_SETITEMHEIGHT, 0, nHeight);

    // With a limit of 10, 4 constraints and a height of 16, the list gets 4 rows, 64 pixels plus
    // the scaled 2. An item with more constraints than its limit scrolls.
    const int nRows = std::min(pItem->GetDropDownItemCount(), pConstraints->GetCount());
    CRect rc(rcRow.left, rcRow.bottom, rcRow.right, rcRow.bottom + DAVGetDpiHelper()->ScaleY(2) + nHeight * nRows);
    // Capped at the row's width less a scaled 14, then aligned to the right edge of the row.
    nWidth = std::min(nWidth, static_cast<int>(rcRow.Width()) - DAVGetDpiHelper()->ScaleX(14));
    rc.left = rc.right - nWidth;

    pView->ClientToScreen(&rc);
    const CRect rcWork = DAVGetMultiMonitor()->GetWorkAreaFromRect(rc);
    // Moves above the row only if the list runs off the bottom of the work area and starts in its
    // lower half. The shift puts the list's bottom one pixel above the row's top.
    if (rc.bottom > rcWork.bottom && rc.top > rcWork.CenterPoint().y) {
        CRect rcScreenRow = rcRow;
        pView->ClientToScreen(&rcScreenRow);
        rc.OffsetRect(0, rcScreenRow.top - 1 - rc.bottom);
    }
    if (rc.left < rcWork.left)
        rc.OffsetRect(rcWork.left - rc.left, 0);
    if (rc.right > rcWork.right)
        rc.OffsetRect(rcWork.right - rc.right, 0);

    // The focus is taken while the list is still a child, so the view's top-level window stays
    // active. The parent is then cleared before the style changes, because the same index sets the
    // parent of a child but the owner of a popup.
    SetFocus();
    ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, 0);
    ModifyStyle(WS_CHILD, WS_POPUP);
    ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(pView->GetSafeHwnd()));
    SetWindowPos(&CWnd::wndTopMost, rc.left, rc.top, rc.Width(), rc.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    CXTPDrawHelpers::TrackOutsideClicks(this);
}

void CXTPPropertyGridInplaceList::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // An item ID of -1 stands for an empty list, where there is no constraint to draw.
    if (m_pItem == nullptr || lpDrawItemStruct->itemID == static_cast<UINT>(-1))
        return;
    auto* pConstraint = reinterpret_cast<CXTPPropertyGridItemConstraint*>(lpDrawItemStruct->itemData);
    if (pConstraint == nullptr)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    m_pItem->OnDrawConstraint(pDC, pConstraint, lpDrawItemStruct->rcItem,
                              (lpDrawItemStruct->itemState & ODS_SELECTED) != 0);
}

void CXTPPropertyGridInplaceList::CloseList()
{
    // Closes without telling the item: with m_pItem cleared, the focus loss during destruction
    // cancels nothing.
    m_pItem = nullptr;
    CXTPDrawHelpers::TrackOutsideClicks(nullptr);
    DestroyList();
}

void CXTPPropertyGridInplaceList::DestroyList()
{
    // Destroying the focused list sends it a focus loss that closes it too.
    if (GetSafeHwnd() == nullptr || m_bDestroying)
        return;
    m_bDestroying = TRUE;
    DestroyWindow();
    m_bDestroying = FALSE;
}

void CXTPPropertyGridInplaceList::GiveFocusAway()
{
    if (GetSafeHwnd() == nullptr || ::GetFocus() != m_hWnd)
        return;
    // A popup returns the focus to its owner; the parent is the fallback when it has none.
    HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
    if (hOwner == nullptr)
        hOwner = ::GetParent(m_hWnd);
    ::SetFocus(hOwner);
}

void CXTPPropertyGridInplaceList::CancelList()
{
    if (CXTPPropertyGridItem* pItem = m_pItem) {
        // Cleared before the call, since giving the focus away leads back here through
        // OnKillFocus().
        m_pItem = nullptr;
        pItem->OnEditCancelled();
    }
    GiveFocusAway();
}

void CXTPPropertyGridInplaceList::CommitSelection()
{
    const int nSel = GetSafeHwnd() != nullptr ? GetCurSel() : LB_ERR;
    if (nSel != LB_ERR && m_pItem != nullptr) {
        auto* pConstraint = reinterpret_cast<CXTPPropertyGridItemConstraint*>(GetItemData(nSel));
        // Choosing a disabled constraint leaves the list open and the item unanswered.
        if (pConstraint != nullptr && !pConstraint->m_bEnabled)
            return;
        CXTPPropertyGridItem* pItem = m_pItem;
        m_pItem = nullptr;
        pItem->GetConstraints()->SetCurrent(nSel);
        // The text is read before the item is called, as its handlers may close the list. The item
        // can refuse the text, and a text equal to the present value is not stored again.
        CString strText;
        GetText(nSel, strText);
        if (pItem->OnEditConfirmed(strText) && strText.Compare(pItem->GetValueText()) != 0)
            pItem->OnValueEdited(strText);
    }
    // Without a selection the item is still set here, so the focus loss that follows cancels it.
    GiveFocusAway();
}

void CXTPPropertyGridInplaceList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_RETURN || nChar == VK_F4) {
        CommitSelection();
        // Nothing may touch the window after this call, because the focus change can already have
        // destroyed it.
        return;
    }
    if (nChar == VK_ESCAPE) {
        CancelList();
        return;
    }
    CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CXTPPropertyGridInplaceList::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Alt with an up or down arrow takes the selection and closes the list.
    if (nChar == VK_UP || nChar == VK_DOWN) {
        CommitSelection();
        return;
    }
    CListBox::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CXTPPropertyGridInplaceList::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    CRect rc;
    GetClientRect(&rc);
    // Releasing the button outside the client area counts as a cancel.
    if (rc.PtInRect(point))
        CommitSelection();
    else
        CancelList();
}

void CXTPPropertyGridInplaceList::OnKillFocus(CWnd* pNewWnd)
{
    CListBox::OnKillFocus(pNewWnd);
    CXTPDrawHelpers::TrackOutsideClicks(nullptr);
    CancelList();
    DestroyList();
}

void CXTPPropertyGridInplaceList::OnNcPaint()
{
    // The default painting draws the scroll bar and border first; the frame then goes over the
    // border. A window DC starts at the window's own corner, so the rectangle is moved to 0, 0.
    Default();
    CRect rc;
    GetWindowRect(&rc);
    rc.OffsetRect(-rc.left, -rc.top);
    HDC hDC = ::GetWindowDC(m_hWnd);
    HBRUSH hBrush = ::CreateSolidBrush(::GetSysColor(COLOR_WINDOWFRAME));
    ::FrameRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
    ::ReleaseDC(m_hWnd, hDC);
}

int CXTPPropertyGridInplaceList::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    // A click still reaches the list, but does not take activation from the application's window.
    return MA_NOACTIVATE;
}

UINT CXTPPropertyGridInplaceList::OnGetDlgCode()
{
    return DLGC_WANTALLKEYS;
}

BOOL CXTPPropertyGridInplaceList::PreTranslateMessage(MSG* pMsg)
{
    // Together with DLGC_WANTALLKEYS this delivers keys directly to the list, ahead of the
    // application's accelerators.
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd && IsDialogMessage(pMsg))
        return TRUE;
    return FALSE;
}

void CXTPPropertyGridInplaceList::PostNcDestroy()
{
    // Ends click tracking however the window was destroyed, so no pointer to a dead list stays
    // behind.
    CXTPDrawHelpers::TrackOutsideClicks(nullptr);
    CListBox::PostNcDestroy();
}

// The tab client's grouping mode: the layout of the groups and their
// splitters, the tab-group commands, dragging a tab between groups and
// dragging a splitter.
#include <algorithm>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CMDIFrameWnd.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlWorkspaceActions.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/docking/CXTPTabClientWnd.h"
#include "toolkit/docking/CXTPTabClientWndWorkspace.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPSplitterTracker.h"
#include "toolkit/foundation/DAVGetTrackingMessage.h"

namespace {

// The cast is unchecked, so pItem must belong to a workspace of a tab client; a null item gives a
// null owner.
CXTPTabClientWnd::CWorkspace* OwnerOf(const CXTPTabManagerItem* pItem)
{
    return pItem != nullptr ? static_cast<CXTPTabClientWnd::CWorkspace*>(pItem->GetTabManager()) : nullptr;
}

} // namespace

// Gives each group its rectangle, splitter and children in client coordinates starting at 0, 0;
// just the size of rect counts. The m_dSize values are relative shares, so pixel lengths and
// fractions both work.
void CXTPTabClientWnd::CalcGroupsRect(CRect rect)
{
    // The groups keep their children inside the area, which therefore never
    // scrolls; scroll bars left from before would only shrink it.
    if (GetStyle() & (WS_HSCROLL | WS_VSCROLL))
        ::ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
    CClientDC dc(this);
    // The rectangle holds border offsets rather than a place: if the theme left it unchanged, a
    // width of 800 would become 796. WM_NCCALCSIZE adjusts the client area through the same
    // DrawWorkspacePart part, so the two must stay in step.
    CRect rcInner(2, 2, -2, -2);
    m_pPaintManager->GetAppearanceSet()->DrawWorkspacePart(&dc, &rcInner, 1);
    const int nWidth = rect.Width() + rcInner.right - rcInner.left;
    const int nHeight = rect.Height() + rcInner.bottom - rcInner.top;

    const int nCount = GetWorkspaceCount();
    double dSum = 0;
    for (int i = 0; i < nCount; i++)
        dSum += m_arrWorkspace[i]->m_dSize;
    const int nAvailable = (m_bHorizSplitting ? nHeight : nWidth) - (nCount - 1) * m_nSplitterSize;
    // Shares that sum to less than one are shares of one.
    const double dTotal = static_cast<int>(dSum) == 0 ? 1.0 : dSum;

    CRect rcRest(0, 0, nWidth, nHeight);
    double dCumulative = 0;
    for (int i = 0; i < nCount; i++) {
        CWorkspace* pWorkspace = m_arrWorkspace[i];
        CRect rcGroup = rcRest;
        if (i == nCount - 1) {
            pWorkspace->m_rcSplitter.SetRectEmpty();
        } else {
            // Positions come from the running sum, so rounding does not add up over the groups.
            // Three equal shares in a height of 310 with splitters of 5 leave 300: the splitters
            // start at 100 and 205, and the last group takes what remains, 210 to 310.
            dCumulative += pWorkspace->m_dSize;
            const int g = static_cast<int>(nAvailable * dCumulative / dTotal) + i * m_nSplitterSize;
            if (m_bHorizSplitting) {
                pWorkspace->m_rcSplitter.SetRect(rcRest.left, g, nWidth, g + m_nSplitterSize);
                rcGroup.bottom = g;
                rcRest.top = g + m_nSplitterSize;
            } else {
                pWorkspace->m_rcSplitter.SetRect(g, rcRest.top, g + m_nSplitterSize, nHeight);
                rcGroup.right = g;
                rcRest.left = g + m_nSplitterSize;
            }
        }
        pWorkspace->m_rcWorkspace = rcGroup;
        m_pPaintManager->RepositionTabControl(pWorkspace, &dc, rcGroup);
        // Read after RepositionTabControl, which lays out the strip in rcGroup; the page area is
        // where the children go.
        const CRect rcPage = pWorkspace->m_rcClient;
        for (int j = 0; j < pWorkspace->GetItemCount(); j++) {
            // Tabs without a window and windows already destroyed are passed over. The z-order is
            // left alone because MoveItem reads it to find a group's topmost document.
            const HWND hWndChild = pWorkspace->GetItem(j)->GetHandle();
            if (hWndChild != nullptr && ::IsWindow(hWndChild))
                ::SetWindowPos(hWndChild, nullptr, rcPage.left, rcPage.top, rcPage.Width(), rcPage.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    Invalidate(FALSE);
}

BOOL CXTPTabClientWnd::OnGroupMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    // The casts to short keep coordinates negative when the mouse is left of or above the client
    // area.
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnGroupButtonDown(pt);
        lResult = 0;
        return TRUE;
    case WM_MOUSEMOVE:
        // Each group gets the move, so that one the mouse has just left can drop its highlight.
        for (INT_PTR i = 0; i < m_arrWorkspace.GetSize(); i++)
            m_arrWorkspace[i]->PerformMouseMove(m_hWnd, pt);
        return FALSE;
    case WM_MOUSELEAVE:
        for (INT_PTR i = 0; i < m_arrWorkspace.GetSize(); i++)
            m_arrWorkspace[i]->PerformMouseMove(m_hWnd, CPoint(-1, -1));
        lResult = 0;
        return TRUE;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            // WM_SETCURSOR carries a hit-test code but no position, so the cursor is asked for its
            // own.
            CPoint ptCursor;
            ::GetCursorPos(&ptCursor);
            ::ScreenToClient(m_hWnd, &ptCursor);
            for (INT_PTR i = 0; i < m_arrWorkspace.GetSize(); i++) {
                // The last group's splitter is empty and contains no point.
                if (m_arrWorkspace[i]->m_rcSplitter.PtInRect(ptCursor)) {
                    ::SetCursor(m_bHorizSplitting ? m_hCursorVert : m_hCursorHoriz);
                    lResult = TRUE;
                    return TRUE;
                }
            }
        }
        return FALSE;
    // TRUE lets the activation change go ahead, while handling the message here leaves out the
    // default caption repaint.
    case WM_NCACTIVATE:
        lResult = TRUE;
        return TRUE;
    case WM_NCCALCSIZE: {
        // For either value of wParam, lParam points at data that begins with the proposed window
        // rectangle, so one cast serves both forms.
        auto* pRect = reinterpret_cast<LPRECT>(lParam);
        if (pRect != nullptr)
            m_pPaintManager->GetAppearanceSet()->DrawWorkspacePart(nullptr, pRect, 1);
        (void)wParam;
        return FALSE;
    }
    default:
        return FALSE;
    }
}

// Sends a press to a splitter or to a group's strip. The locks set here outlast the method, even
// when the press hits neither.
void CXTPTabClientWnd::OnGroupButtonDown(CPoint pt)
{
    m_bLockClick = m_bLockUpdate = TRUE;
    for (int i = 0; i < GetWorkspaceCount(); i++) {
        CWorkspace* pWorkspace = m_arrWorkspace[i];
        if (i < GetWorkspaceCount() - 1 && pWorkspace->m_rcSplitter.PtInRect(pt)) {
            DragSplitter(i, pt);
            return;
        }
        if (pWorkspace->m_rcControl.PtInRect(pt)) {
            // A press in an inactive group first clicks its selected tab to bring that group
            // forward; PerformClick then acts on what was really pressed.
            if (!pWorkspace->IsActive() && pWorkspace->GetSelectedItem() != nullptr)
                pWorkspace->OnItemClick(pWorkspace->GetSelectedItem());
            pWorkspace->PerformClick(m_hWnd, pt);
            return;
        }
    }
}

// ---- the tab-group commands ------------------------------------------------

BOOL CXTPTabClientWnd::IsWorkspaceCommandEnabled(UINT nID, CXTPTabManagerItem** ppItem) const
{
    if (!m_bEnableGroups)
        return FALSE;
    CWnd* pActive = MDIGetActive();
    CXTPTabManagerItem* pItem = pActive != nullptr ? FindItem(pActive->m_hWnd) : nullptr;
    if (pItem == nullptr)
        return FALSE;
    // Filled in before the command is judged, so the caller may get the tab along with FALSE. The
    // earlier exits leave it untouched.
    if (ppItem != nullptr)
        *ppItem = pItem;
    CWorkspace* pWorkspace = OwnerOf(pItem);
    const int nIndex = FindWorkspace(pWorkspace);
    const int nCount = GetWorkspaceCount();
    // Splitting off a group's sole document would leave an empty group behind.
    const BOOL bSeveral = pWorkspace->GetDocumentCount() > 1;
    switch (nID) {
    case davIdMoveToPreviousGroup:
        return nIndex > 0;
    case davIdMoveToNextGroup:
        return nIndex < nCount - 1;
    case davIdNewHorizontalGroup:
        // Groups all run in one direction. A single group can split either way, but with two
        // stacked groups just the horizontal command applies.
        return (nCount == 1 || m_bHorizSplitting) && bSeveral;
    case davIdNewVerticalGroup:
        return (nCount == 1 || !m_bHorizSplitting) && bSeveral;
    default:
        return TRUE;
    }
}

void CXTPTabClientWnd::OnWorkspaceCommand(UINT nID)
{
    CXTPTabManagerItem* pItem = nullptr;
    // The check also guarantees that the neighbour exists before nIndex - 1 or nIndex + 1 is used.
    if (!IsWorkspaceCommandEnabled(nID, &pItem))
        return;
    const int nIndex = FindWorkspace(OwnerOf(pItem));
    switch (nID) {
    case davIdMoveToPreviousGroup:
        MoveItem(pItem, GetWorkspace(nIndex - 1), davDropJoin);
        break;
    case davIdMoveToNextGroup:
        MoveItem(pItem, GetWorkspace(nIndex + 1), davDropJoin);
        break;
    case davIdNewHorizontalGroup:
        MoveItem(pItem, OwnerOf(pItem), davDropBelow);
        break;
    case davIdNewVerticalGroup:
        MoveItem(pItem, OwnerOf(pItem), davDropRight);
        break;
    default:
        break;
    }
}

// Moves a tab into pTarget, or into a new group placed right after it. Joining the group the tab
// is already in moves nothing, yet the selection and the contents are still refreshed.
void CXTPTabClientWnd::MoveItem(CXTPTabManagerItem* pItem, CWorkspace* pTarget, int nMode)
{
    CWorkspace* pSource = OwnerOf(pItem);
    if (pTarget == nullptr || pSource == nullptr)
        return;
    // The guards cover the stretch in which the tab is detached from one group and not yet in the
    // other. The reposition guard is restored rather than cleared, so an outer caller's setting
    // survives.
    const BOOL bOldGuard = m_bInReposition;
    m_bInReposition = TRUE;
    m_bLockUpdate = TRUE;

    if (nMode == davDropJoin) {
        if (pTarget != pSource) {
            // DetachItem hands back the tab's colour, which has to be passed on for the tab to
            // keep it.
            const COLORREF clr = pSource->DetachItem(pItem);
            pTarget->AttachItem(pItem, clr);
            pTarget->SetSelectedItem(pItem);
        }
    } else if (nMode == davDropBelow || nMode == davDropRight) {
        // Shares must be pixel lengths before the splitter width is subtracted from them below.
        // This comes before AddWorkspace because a new group has not been laid out and has no
        // length to store.
        StoreGroupSizes();
        CWorkspace* pNew = AddWorkspace(FindWorkspace(pTarget) + 1);
        if (pNew != nullptr) {
            const COLORREF clr = pSource->DetachItem(pItem);
            if (m_bShowNewWindowTab)
                pNew->AddNewWindowItem();
            pNew->AttachItem(pItem, clr);
            pNew->SetSelectedItem(pItem);
            // Halves the target's length around a new splitter: 405 with a splitter of 5 gives 200
            // and 200. The sum with the splitter is unchanged, so the other groups keep their
            // lengths.
            pNew->m_dSize = (pTarget->m_dSize - m_nSplitterSize) / 2;
            pTarget->m_dSize = pTarget->m_dSize - pNew->m_dSize - m_nSplitterSize;
            // Set after the lengths were taken in the old direction. If a single group changes
            // direction, its length comes from the other axis, but the two halves are still equal
            // shares.
            m_bHorizSplitting = nMode == davDropBelow;
        }
    }

    // The group left behind shows its topmost document.
    if (FindWorkspace(pSource) >= 0 && pSource->GetDocumentCount() > 1) {
        // Child windows are listed from the top of the z-order down, so the first with a tab in
        // the source group is its topmost. FindWorkspace above confirms that the source is still
        // listed before it is used.
        for (HWND hWnd = ::GetWindow(m_hWnd, GW_CHILD); hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
            if (CXTPTabManagerItem* pTop = pSource->FindItem(hWnd)) {
                pSource->SetSelectedItem(pTop);
                break;
            }
        }
    }
    m_bLayoutChanged = TRUE;
    m_bLockUpdate = FALSE;
    m_bInReposition = bOldGuard;
    // Runs after the guards are lifted, so that the finished move is what gets laid out.
    UpdateContents();
}

// Turns the shares into the pixel lengths of the current strips. It needs a finished layout, and
// m_bHorizSplitting must still match that layout.
void CXTPTabClientWnd::StoreGroupSizes()
{
    for (INT_PTR i = 0; i < m_arrWorkspace.GetSize(); i++) {
        const CRect& rc = m_arrWorkspace[i]->m_rcControl;
        m_arrWorkspace[i]->m_dSize = m_bHorizSplitting ? rc.Height() : rc.Width();
    }
}

// Divides the length of two neighbours at the splitter's new place and keeps their sum, so other
// groups are unaffected. Both rectangles must use the same coordinates. With 200 and 200, a
// splitter of 5 and bounds 405 high, a bar 300 below the top gives 300 and 100. Empty bounds leave
// the lengths as they were.
void CXTPTabClientWnd::ResizeGroups(const CRect& rcSplitter, const CRect& rcBounds, CWorkspace* pFirst,
                                    CWorkspace* pSecond)
{
    const double dTotal = pFirst->m_dSize + pSecond->m_dSize + m_nSplitterSize;
    double b = 0;
    if (m_bHorizSplitting) {
        if (rcBounds.Height() <= 0)
            return;
        b = double(rcSplitter.top - rcBounds.top) / rcBounds.Height() * dTotal;
    } else {
        if (rcBounds.Width() <= 0)
            return;
        b = double(rcSplitter.left - rcBounds.left) / rcBounds.Width() * dTotal;
        // In a mirrored layout the first group is on the right, so the distance is taken from the
        // other end: 300 of 405 becomes 100.
        if (IsLayoutRTL())
            b = dTotal - b - m_nSplitterSize;
    }
    pFirst->m_dSize = b;
    pSecond->m_dSize = dTotal - b - m_nSplitterSize;
}

// The splitter nIndex lies between groups nIndex and nIndex + 1, so the last valid index is the
// group count less 2.
void CXTPTabClientWnd::DragSplitter(int nIndex, CPoint pt)
{
    if (nIndex < 0 || nIndex > GetWorkspaceCount() - 2)
        return;
    StoreGroupSizes();
    CWorkspace* pFirst = m_arrWorkspace[nIndex];
    CWorkspace* pSecond = m_arrWorkspace[nIndex + 1];
    CRect rcBounds;
    rcBounds.UnionRect(&pFirst->m_rcControl, &pSecond->m_rcControl);
    CRect rcBar = pFirst->m_rcSplitter;
    // Screen coordinates match GetCursorPos in the loop below. The CWnd version is named because
    // this class's own ClientToScreen takes a point and hides the one for rectangles.
    CWnd::ClientToScreen(&rcBounds);
    CWnd::ClientToScreen(&rcBar);
    CWnd::ClientToScreen(&pt);

    if (m_bUseSplitterTracker) {
        CXTPSplitterTracker tracker;
        // The tracker moves the bar without touching the layout, so the groups are resized once,
        // at the end.
        if (tracker.Track(this, rcBounds, rcBar, pt, !m_bHorizSplitting)) {
            ResizeGroups(rcBar, rcBounds, pFirst, pSecond);
            if (m_pFrame != nullptr)
                m_pFrame->RecalcLayout(TRUE);
        }
        return;
    }

    // Remembers where in the bar the press fell, so that the bar does not jump to the cursor on
    // the first move.
    const CSize szOffset(pt.x - rcBar.left, pt.y - rcBar.top);
    SetCapture();
    // Losing the capture to another window ends the drag as well.
    while (::GetCapture() == m_hWnd) {
        MSG msg;
        if (!::GetMessageW(&msg, nullptr, 0, 0))
            break;
        if (msg.message == WM_MOUSEMOVE) {
            CPoint ptMove;
            ::GetCursorPos(&ptMove);
            ptMove.Offset(-szOffset.cx, -szOffset.cy);
            // Keeps the whole bar inside the two groups: bounds from 0 to 405 and a bar 5 wide
            // allow positions 0 to 400.
            ptMove.x = std::max(rcBounds.left, std::min(ptMove.x, rcBounds.right - rcBar.Width()));
            ptMove.y = std::max(rcBounds.top, std::min(ptMove.y, rcBounds.bottom - rcBar.Height()));
            const int nDelta = m_bHorizSplitting ? ptMove.y - rcBar.top : ptMove.x - rcBar.left;
            if (nDelta != 0) {
                if (m_bHorizSplitting)
                    rcBar.OffsetRect(0, nDelta);
                else
                    rcBar.OffsetRect(nDelta, 0);
                // Can be repeated on each move because ResizeGroups preserves the pair's total and
                // rcBounds stays fixed.
                ResizeGroups(rcBar, rcBounds, pFirst, pSecond);
                if (m_pFrame != nullptr)
                    m_pFrame->RecalcLayout(TRUE);
            }
            continue;
        }
        // Escape and releasing the button end the drag alike; sizes already applied stay.
        if ((msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) || msg.message == WM_LBUTTONUP)
            break;
        ::DispatchMessageW(&msg);
    }
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

// ---- a tab dragged between groups ------------------------------------------

void CXTPTabClientWnd::BeginDrag()
{
    // Pending paints are finished first, since the lock below holds back drawing and the frame is
    // drawn over what is on screen.
    if (!CXTPDrawHelpers::ProcessPendingPaintMessages(m_hWnd))
        return;
    m_rcPreview.SetRectEmpty();
    m_rcLastPreview.SetRectEmpty();
    m_szLastFrame = CSize(0, 0);
    m_pTargetWorkspace = nullptr;
    m_nDropMode = davDropOutside;
    CWnd* pDesktop = CWnd::GetDesktopWindow();
    // Just one window can be locked at a time, so the lock may be refused. The result decides
    // whether the DC needs the flag for drawing under a lock and whether EndDrag has to unlock.
    m_bLockedDesktop = ::LockWindowUpdate(pDesktop->m_hWnd);
    m_pDesktopDC = pDesktop->GetDCEx(nullptr, DCX_WINDOW | DCX_CACHE | (m_bLockedDesktop ? DCX_LOCKWINDOWUPDATE : 0));
}

// Works out the drop from scratch for each point and leaves it in m_pTargetWorkspace and
// m_nDropMode. Inside the client area the drop menu is the fallback when no header or edge is hit.
void CXTPTabClientWnd::DragOver(CPoint pt, CXTPTabManagerItem* pItem)
{
    m_pTargetWorkspace = nullptr;
    m_nDropMode = davDropOutside;
    CRect rcPreview;
    CRect rcClient;
    GetClientRect(&rcClient);
    CWorkspace* pOwner = OwnerOf(pItem);
    if (rcClient.PtInRect(pt)) {
        ::SetCursor(m_hCursorDrop);
        m_nDropMode = davDropMenu;
        const int nEdge = DAVGetDpiHelper()->ScaleX(30);
        const int nCount = GetWorkspaceCount();
        for (int i = 0; i < nCount; i++) {
            CWorkspace* pWorkspace = m_arrWorkspace[i];
            const CRect& rc = pWorkspace->m_rcControl;
            // A group's sole document cannot split its own group, so the edges of that group do
            // not count for it.
            const BOOL bMoving = pWorkspace != pOwner || (pOwner != nullptr && pOwner->GetDocumentCount() > 1);
            // Tested before the edges, so a header lying within an edge strip still means joining.
            if (pWorkspace->m_rcHeaderRect.PtInRect(pt)) {
                m_pTargetWorkspace = pWorkspace;
                m_nDropMode = davDropJoin;
                rcPreview = pWorkspace->m_rcClient;
                break;
            }
            // With a bottom of 400 and an edge of 30, the rows 371 to 399 count. The preview is
            // the lower half, as MoveItem splits the target in two. In a single group this test
            // precedes the right edge, so the corner splits downwards.
            if ((nCount == 1 || m_bHorizSplitting) && bMoving && rc.PtInRect(pt) && pt.y > rc.bottom - nEdge) {
                m_pTargetWorkspace = pWorkspace;
                m_nDropMode = davDropBelow;
                rcPreview.SetRect(rc.left, (rc.top + rc.bottom) / 2, rc.right, rc.bottom);
                break;
            }
            if ((nCount == 1 || !m_bHorizSplitting) && bMoving && rc.PtInRect(pt) && pt.x > rc.right - nEdge) {
                m_pTargetWorkspace = pWorkspace;
                m_nDropMode = davDropRight;
                rcPreview.SetRect((rc.left + rc.right) / 2, rc.top, rc.right, rc.bottom);
                break;
            }
        }
    } else {
        ::SetCursor(m_hCursorNoDrop);
    }
    if (rcPreview != m_rcPreview) {
        m_rcPreview = rcPreview;
        DrawDragPreview(rcPreview);
    }
}

void CXTPTabClientWnd::DrawDragPreview(const CRect& rcNew)
{
    if (m_pDesktopDC == nullptr)
        return;
    CRect rcScreen = rcNew;
    if (!rcScreen.IsRectEmpty())
        CWnd::ClientToScreen(&rcScreen);
    const CSize szFrame =
        rcScreen.IsRectEmpty() ? CSize(0, 0) : CSize(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
    // The frame is drawn by inversion, and the old one is removed by drawing it again. The last
    // rectangle and thickness must therefore be exactly those drawn before; an empty new rectangle
    // just erases.
    m_pDesktopDC->DrawDragRect(&rcScreen, szFrame, &m_rcLastPreview, m_szLastFrame);
    m_rcLastPreview = rcScreen;
    m_szLastFrame = szFrame;
}

// Erases the frame while the lock and the DC still hold, then gives up both. The drop mode and
// target are kept, so they can still be read once the drag has ended.
void CXTPTabClientWnd::EndDrag()
{
    m_rcPreview.SetRectEmpty();
    DrawDragPreview(CRect());
    if (m_bLockedDesktop)
        ::LockWindowUpdate(nullptr);
    m_bLockedDesktop = FALSE;
    if (m_pDesktopDC != nullptr) {
        CWnd::GetDesktopWindow()->ReleaseDC(m_pDesktopDC);
        m_pDesktopDC = nullptr;
    }
}

CXTPPopupBar* CXTPTabClientWnd::CreateDropMenu() const
{
    if (m_pCommandBars == nullptr)
        return nullptr;
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(m_pCommandBars);
    // Expands into the tab-group commands that apply when the menu is laid out.
    pPopup->GetControls()->Add(new CXTPControlWorkspaceActions, 0);
    CXTPControl* pCancel = pPopup->GetControls()->Add(CXTPControl::xtpControlButton, davIdCancelDrop);
    pCancel->SetBeginGroup(TRUE);
    pCancel->SetFlags(pCancel->GetFlags() | CXTPControl::davControlNoUpdate);
    return pPopup;
}

void CXTPTabClientWnd::ShowDropMenu(CPoint pt)
{
    CXTPPopupBar* pPopup = CreateDropMenu();
    if (pPopup == nullptr)
        return;
    CWnd::ClientToScreen(&pt);
    // Flags of 0 do not ask for the chosen command as a return value, unlike the active-files
    // menu, so no choice is acted on here.
    CXTPCommandBars::TrackPopupMenu(pPopup, 0, pt.x, pt.y, m_pFrame);
    pPopup->InternalRelease();
}

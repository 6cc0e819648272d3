/*
 * Runs the modal drag of a docking node, from the first point to the drop. Drag chooses the
 * starting rectangle, StartDrag sets up the state, and Track pumps messages, calling Move for each
 * step and then EndLoop and Commit. The steps share members: m_pTarget, m_bAttach, m_bSidePanel,
 * m_nSide and m_rcDock describe the drop, while m_pStickerTarget and m_rcSticker say where
 * stickers belong. Feedback is either layered preview windows (m_bUseAlpha) or an outline inverted
 * on the locked desktop. AdjustSizingRect stands apart from the loop and snaps a frame that is
 * being resized.
 */
#include "toolkit/docking/CXTPDockingPaneContext.h"

#include <algorithm>
#include <cstdlib>

#include "platform/classlib/CBrush.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CWinApp.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneBaseContainer.h"
#include "toolkit/docking/CXTPDockingPaneClientContainer.h"
#include "toolkit/docking/CXTPDockingPaneContextStickerWnd.h"
#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPaneMiniWnd.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPDockingPaneSidePanel.h"
#include "toolkit/docking/CXTPDockingPaneSplitterContainer.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

namespace {

using Sticker = CXTPDockingPaneContextStickerWnd;

int ScaleX(int n)
{
    return DAVGetDpiHelper()->ScaleX(n);
}

int ScaleY(int n)
{
    return DAVGetDpiHelper()->ScaleY(n);
}

CRect WorkAreaOf(HMONITOR hMonitor)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    // If the monitor can't be queried, the primary screen's full size stands in for the work area.
    if (!::GetMonitorInfoW(hMonitor, &mi))
        return CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    return CRect(mi.rcWork);
}

CRect WorkAreaOfRect(const CRect& rc)
{
    return WorkAreaOf(::MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST));
}

CRect WorkAreaOfPoint(CPoint pt)
{
    return WorkAreaOf(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST));
}

// Null means that the node is null or that its site is not a floating frame; callers use this to
// tell docked nodes from floating ones.
CXTPDockingPaneMiniWnd* FloatingFrameOf(CXTPDockingPaneBase* pNode)
{
    return pNode != nullptr ? dynamic_cast<CXTPDockingPaneMiniWnd*>(pNode->GetDockingSite()) : nullptr;
}

HWND FloatingFrameHwnd(CXTPDockingPaneBase* pNode)
{
    CXTPDockingPaneMiniWnd* pFrame = FloatingFrameOf(pNode);
    return pFrame != nullptr ? pFrame->GetSafeHwnd() : nullptr;
}

// TRUE when hwnd lies below hwndAbove in the z-order.
BOOL IsBelow(HWND hwnd, HWND hwndAbove)
{
    // The walk starts behind hwndAbove, so a window is not below itself and two equal handles give
    // FALSE.
    for (HWND h = ::GetWindow(hwndAbove, GW_HWNDNEXT); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h == hwnd)
            return TRUE;
    }
    return FALSE;
}

BOOL IsNodeWindowVisible(CXTPDockingPaneBase* pNode)
{
    HWND hwnd = pNode->GetWindowHandle();
    return hwnd != nullptr && ::IsWindowVisible(hwnd);
}

// Sticker extents of the styles: the left/right arrow (the top/bottom arrow
// is the same turned) and the cross.
struct StickerSizes
{
    int nArrowLong; // width of a left/right arrow
    int nArrowShort; // its height
    int nCross;
};

// The sizes are unscaled; UpdateStickers applies the DPI factors. Styles other than 0, 1 and 2
// share the last set.
StickerSizes GetStickerSizes(int nStyle)
{
    if (nStyle == 0)
        return {30, 43, 93};
    if (nStyle == 1)
        return {32, 29, 89};
    if (nStyle == 2)
        return {36, 35, 109};
    return {40, 40, 112};
}

// The sticker flag of an arrow to its dock side.
int SideOfArrow(int nPart)
{
    switch (nPart) {
    case Sticker::StickerLeft:
        return DockSideLeft;
    case Sticker::StickerRight:
        return DockSideRight;
    case Sticker::StickerTop:
        return DockSideTop;
    case Sticker::StickerBottom:
        return DockSideBottom;
    default:
        return -1;
    }
}

// Returns a hollow frame four scaled pixels thick, which the caller must delete. A rectangle too
// small to have an inside, such as 8 by 8 at 100 % scaling, stays solid.
HRGN CreateFrameRegion(const CRect& rc)
{
    HRGN hOuter = ::CreateRectRgnIndirect(&rc);
    CRect rcInner = rc;
    rcInner.DeflateRect(ScaleX(4), ScaleY(4));
    if (rcInner.Width() > 0 && rcInner.Height() > 0) {
        HRGN hInner = ::CreateRectRgnIndirect(&rcInner);
        ::CombineRgn(hOuter, hOuter, hInner, RGN_DIFF);
        ::DeleteObject(hInner);
    }
    return hOuter;
}

} // namespace

CXTPDockingPaneContext::CXTPDockingPaneContext(CXTPDockingPaneManager* pManager) : m_pManager(pManager)
{
    // The function is looked up at run time. If it is missing, the pointer stays null and
    // StartDrag falls back to the outline feedback without stickers.
    if (HMODULE hUser = ::GetModuleHandleW(L"USER32")) {
        m_pfnSetLayeredWindowAttributes = reinterpret_cast<BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD)>(
            reinterpret_cast<void*>(::GetProcAddress(hUser, "SetLayeredWindowAttributes")));
    }
}

CXTPDockingPaneContext::~CXTPDockingPaneContext()
{
    // EndLoop has already emptied all this after a finished drag; the destructor repeats it for an
    // object that goes away earlier.
    DestroyStickers();
    for (auto& entry : m_mapRegions)
        ::DeleteObject(entry.second);
    m_mapRegions.clear();
    if (m_hdcDesktop != nullptr)
        UnlockDesktop();
}

// ---------------------------------------------------------------------------
// Start.

void CXTPDockingPaneContext::Drag(CXTPDockingPaneBase* pNode, CPoint pt)
{
    if (pNode == nullptr || m_pManager == nullptr)
        return;
    CRect rc = pNode->GetScreenRect();
    CXTPDockingPaneMiniWnd* pOwnFrame = FloatingFrameOf(pNode);
    if (pNode->GetType() == NodeTypeSplitterContainer && pOwnFrame != nullptr && ::IsWindow(pOwnFrame->GetSafeHwnd())) {
        // The content of a floating frame moves the frame: its window rectangle.
        ::GetWindowRect(pOwnFrame->GetSafeHwnd(), &rc);
    } else if (pOwnFrame == nullptr &&
               (pNode->GetType() == NodeTypePane || pNode->GetType() == NodeTypeTabbedContainer)) {
        // A docked pane or tab group does not start with its docked size. The size chosen here is
        // the one it gets when dropped in the open, because Commit passes m_rcDrag to FloatPane.
        CXTPDockingPane* pPane = pNode->GetType() == NodeTypePane
                                     ? static_cast<CXTPDockingPane*>(pNode)
                                     : static_cast<CXTPDockingPaneTabbedContainer*>(pNode)->GetSelected();
        if (pPane != nullptr) {
            // A holder inside a floating frame lends that frame's size, and no holder at all means
            // the pane's docking size. A holder that is not in a frame leaves the current size.
            CXTPDockingPaneBase* pHolder = m_pManager->GetPaneHolder(pPane, TRUE);
            CXTPDockingPaneMiniWnd* pHolderFrame = FloatingFrameOf(pHolder);
            if (pHolder != nullptr && pHolderFrame != nullptr && ::IsWindow(pHolderFrame->GetSafeHwnd())) {
                CRect rcFrame;
                ::GetWindowRect(pHolderFrame->GetSafeHwnd(), &rcFrame);
                rc.right = rc.left + rcFrame.Width();
                rc.bottom = rc.top + rcFrame.Height();
            } else if (pHolder == nullptr) {
                const CSize sz = pPane->GetDockingSize();
                // A pane that never had a size keeps its current one.
                if (sz.cx > 0 && sz.cy > 0) {
                    rc.right = rc.left + sz.cx;
                    rc.bottom = rc.top + sz.cy;
                }
            }
        }
    }
    StartDrag(pNode, pt, rc);
}

void CXTPDockingPaneContext::StartDrag(CXTPDockingPaneBase* pNode, CPoint pt, CRect rc)
{
    // A non-null m_pNode means that a drag is running, so a nested call from a handler is turned
    // away.
    if (pNode == nullptr || m_pManager == nullptr || m_pNode != nullptr)
        return;
    CWnd* pSite = m_pManager->GetSite();
    // No drag without a site window or while another window holds the mouse.
    if (pSite == nullptr || !::IsWindow(pSite->GetSafeHwnd()) || ::GetCapture() != nullptr)
        return;

    // The point (-1, -1) asks for a drag by keyboard. The pointer is then put at the middle of the
    // top edge, 15 scaled pixels down: for a rectangle (100, 100, 300, 200) at 100 % that is (200,
    // 115).
    m_bKeyboardDrag = pt.x == -1 && pt.y == -1;
    if (m_bKeyboardDrag) {
        pt = CPoint(rc.left + rc.Width() / 2, rc.top + ScaleY(15));
        ::SetCursorPos(pt.x, pt.y);
    }
    // While m_ptSticky holds the starting point the drag has not really begun. Track sets it to
    // (0, 0) at the first step, and that value is what lets a release commit.
    m_ptLast = m_ptSticky = pt;
    // The size chosen by Drag may leave the pointer outside the rectangle, so it is shifted to
    // hold the point 6 scaled pixels inside. With left 100 and the point at 50 the offset is 50 -
    // 6 - 100 = -56, which gives left 44.
    if (pt.x < rc.left)
        rc.OffsetRect(pt.x - ScaleX(6) - rc.left, 0);
    if (pt.x > rc.right)
        rc.OffsetRect(pt.x + ScaleX(6) - rc.right, 0);
    if (pt.y < rc.top)
        rc.OffsetRect(0, pt.y - ScaleY(6) - rc.top);
    if (pt.y > rc.bottom)
        rc.OffsetRect(0, pt.y + ScaleY(6) - rc.bottom);

    m_pNode = pNode;
    // m_rcStart will follow the pointer exactly, while m_rcDrag is the copy that snapping and
    // screen limits may change.
    m_rcDrag = m_rcStart = rc;
    m_pTarget = nullptr;
    m_bAttachLast = m_bAttach = FALSE;
    m_bSidePanel = FALSE;
    m_bCanFloat = m_bCanDock = TRUE;
    m_rcDock.SetRectEmpty();
    m_nSide = -1;

    m_bUseAlpha = m_pManager->IsAlphaDockingContext() && m_pfnSetLayeredWindowAttributes != nullptr;
    // Stickers are offered only together with the layered previews, never over the locked desktop.
    m_bUseDockingStickers = m_pManager->IsShowDockingContextStickers() && m_bUseAlpha;

    CXTPDockingPaneBaseList lstPanes;
    CollectDraggedPanes(lstPanes);
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;) {
        CXTPDockingPane* pPane = static_cast<CXTPDockingPane*>(lstPanes.GetNext(pos));
        // One pane is enough to forbid floating for the whole node. The notification comes first
        // in the test, so it is raised for panes with davPaneNoFloatable as well; a cancel does
        // not end the drag, which can still dock.
        if (m_pManager->NotifyAction(BeforeFloat, pPane) || (pPane->GetOptions() & davPaneNoFloatable))
            m_bCanFloat = FALSE;
        if (pPane->GetOptions() & davPaneNoDockable)
            m_bCanDock = FALSE;
    }
    if (m_pManager->IsShowSizeCursorWhileDragging())
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));

    InitLoop();
    Track();
    // Track has already committed by now, so the node can be forgotten and a new drag can start.
    m_pNode = nullptr;
    m_pTarget = nullptr;
    m_pStickerTarget = m_pLastStickerTarget = nullptr;
    m_bKeyboardDrag = FALSE;
}

void CXTPDockingPaneContext::CollectDraggedPanes(CXTPDockingPaneBaseList& lst) const
{
    if (m_pNode == nullptr)
        return;
    if (m_pNode->GetType() == NodeTypePane)
        lst.AddTail(m_pNode);
    else
        m_pNode->CollectByType(NodeTypePane, lst);
}

BOOL CXTPDockingPaneContext::NotifyDraggedPanes(int nAction, CXTPDockingPaneBase* pTarget, int nSide)
{
    CXTPDockingPaneBaseList lst;
    CollectDraggedPanes(lst);
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;) {
        // NotifyAction answers TRUE for a cancel, so the result is turned round: one cancelling
        // pane refuses the target for the whole node.
        if (m_pManager->NotifyAction(nAction, static_cast<CXTPDockingPane*>(lst.GetNext(pos)), pTarget, nSide))
            return FALSE;
    }
    return TRUE;
}

BOOL CXTPDockingPaneContext::CanDock(CXTPDockingPaneBase* pTarget, int nSide)
{
    return NotifyDraggedPanes(BeforeDock, pTarget, nSide);
}

BOOL CXTPDockingPaneContext::CanAttach(CXTPDockingPaneBase* pTarget)
{
    return NotifyDraggedPanes(BeforeAttach, pTarget, 0);
}

BOOL CXTPDockingPaneContext::IsInDraggedNode(CXTPDockingPaneBase* pNode) const
{
    // Contains is also non-zero for the dragged node itself, so a node can't be dropped on itself
    // or on its own content.
    return m_pNode != nullptr && pNode != nullptr && m_pNode->Contains(pNode) != nullptr;
}

// Leaves at least 10 scaled pixels of the rectangle inside the nearest work area on each side.
// With a work area ending at 1040 and a top of 1035 only 5 remain, so the rectangle moves up by 5
// to 1030.
void CXTPDockingPaneContext::KeepRectOnScreen(CRect& rc)
{
    const CRect rcWork = WorkAreaOfRect(rc);
    const int nKeepX = ScaleX(10);
    const int nKeepY = ScaleY(10);
    if (rcWork.bottom - rc.top < nKeepY)
        rc.OffsetRect(0, rcWork.bottom - nKeepY - rc.top);
    if (rc.bottom - rcWork.top < nKeepY)
        rc.OffsetRect(0, rcWork.top + nKeepY - rc.bottom);
    if (rcWork.right - rc.left < nKeepX)
        rc.OffsetRect(rcWork.right - nKeepX - rc.left, 0);
    if (rc.right - rcWork.left < nKeepX)
        rc.OffsetRect(rcWork.left + nKeepX - rc.right, 0);
}

// ---------------------------------------------------------------------------
// The loop.

void CXTPDockingPaneContext::InitLoop()
{
    // An empty m_rcLastDrawn means that no outline is on the screen, so the first one is drawn in
    // full.
    m_rcLastDrawn.SetRectEmpty();
    m_rcSticker.SetRectEmpty();
    m_pStickerTarget = m_pLastStickerTarget = nullptr;
    m_bLive = FALSE;
    if (!m_bUseAlpha) {
        // Waiting paints are finished before the lock, since windows can't draw on a locked
        // desktop and the outline would lie over stale content.
        CXTPDrawHelpers::ProcessPendingPaintMessages(nullptr);
        LockDesktop();
    }
}

void CXTPDockingPaneContext::EndLoop()
{
    CWnd* pSite = m_pManager != nullptr ? m_pManager->GetSite() : nullptr;
    if (pSite != nullptr && ::GetCapture() == pSite->GetSafeHwnd())
        ::ReleaseCapture();
    if (m_bUseAlpha) {
        if (m_wndContainer.GetSafeHwnd() != nullptr)
            m_wndContainer.DestroyWindow();
        if (m_wndAttachedTab.GetSafeHwnd() != nullptr)
            m_wndAttachedTab.DestroyWindow();
    } else {
        // The outline has to be inverted away while m_hdcDesktop is still there. A live drag has
        // no outline and has unlocked the desktop already, so UnlockDesktop then finds nothing to
        // do.
        if (!m_bLive)
            DrawFeedback(TRUE);
        UnlockDesktop();
    }
    DestroyStickers();
    // The regions are kept for one drag only. Their key is the sticker flags without the size, so
    // a later change of sticker style or scaling would otherwise pick up a wrong shape.
    for (auto& entry : m_mapRegions)
        ::DeleteObject(entry.second);
    m_mapRegions.clear();
}

void CXTPDockingPaneContext::LockDesktop()
{
    // Locking twice would lose the first device context, so a held one ends the call.
    if (m_hdcDesktop != nullptr)
        return;
    HWND hwndDesktop = ::GetDesktopWindow();
    // Only one window in the system can be locked at a time, so this can fail.
    // DCX_LOCKWINDOWUPDATE allows drawing in spite of the lock and is asked for only when the lock
    // was obtained.
    m_bDesktopLocked = ::LockWindowUpdate(hwndDesktop);
    m_hdcDesktop = ::GetDCEx(hwndDesktop, nullptr,
                             m_bDesktopLocked ? DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE : DCX_WINDOW | DCX_CACHE);
}

void CXTPDockingPaneContext::UnlockDesktop()
{
    // Only a lock taken here is released; if LockDesktop failed to get it, the lock may belong to
    // someone else.
    if (m_bDesktopLocked)
        ::LockWindowUpdate(nullptr);
    m_bDesktopLocked = FALSE;
    if (m_hdcDesktop != nullptr)
        ::ReleaseDC(::GetDesktopWindow(), m_hdcDesktop);
    m_hdcDesktop = nullptr;
}

void CXTPDockingPaneContext::Track()
{
    CWnd* pSite = m_pManager != nullptr ? m_pManager->GetSite() : nullptr;
    if (::GetCapture() != nullptr || pSite == nullptr || !::IsWindow(pSite->GetSafeHwnd()))
        return;
    const HWND hwndSite = pSite->GetSafeHwnd();
    ::SetCapture(hwndSite);
    BOOL bAccepted = FALSE;
    // If another window takes the capture, the loop ends with bAccepted FALSE and the drag is
    // dropped.
    while (::GetCapture() == hwndSite) {
        MSG msg;
        // In outline mode a waiting paint can't reach the screen through the lock, so the desktop
        // is opened briefly, the paints are run and the lock is taken again.
        if (!m_bUseAlpha && !m_bLive && ::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE)) {
            UnlockDesktop();
            CXTPDrawHelpers::ProcessPendingPaintMessages(nullptr);
            LockDesktop();
        }
        // GetMessage has taken WM_QUIT off the queue. It is posted again for the outer message
        // loop, and the drag ends unaccepted.
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_LBUTTONUP) {
            bAccepted = TRUE;
            break;
        }
        if (msg.message == WM_MOUSEMOVE) {
            // The point is relative to the window that got the message and is signed, because it
            // can lie left of or above that window.
            CPoint pt(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
            if (msg.hwnd != nullptr)
                ::ClientToScreen(msg.hwnd, &pt);
            // Small jitter does not start a drag. From (200, 115) at 100 % a move to (204, 119) is
            // ignored and one to (205, 115) starts it; afterwards m_ptSticky is (0, 0) and each
            // move counts.
            if (m_ptSticky != CPoint(0, 0) && std::abs(pt.x - m_ptSticky.x) <= ScaleX(4) &&
                std::abs(pt.y - m_ptSticky.y) <= ScaleY(4))
                continue;
            Move(pt);
            m_ptSticky = CPoint(0, 0);
            continue;
        }
        if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) {
            if (m_bKeyboardDrag && msg.message == WM_KEYDOWN) {
                if (msg.wParam == VK_RETURN) {
                    bAccepted = TRUE;
                    break;
                }
                CSize szStep(0, 0);
                switch (msg.wParam) {
                case VK_LEFT:
                    szStep.cx = -ScaleX(10);
                    break;
                case VK_RIGHT:
                    szStep.cx = ScaleX(10);
                    break;
                case VK_UP:
                    szStep.cy = -ScaleY(10);
                    break;
                case VK_DOWN:
                    szStep.cy = ScaleY(10);
                    break;
                default:
                    break;
                }
                if (szStep.cx != 0 || szStep.cy != 0) {
                    // Steps add up from the last point. The clamp uses the monitor nearest to the
                    // new point, so the arrows can cross to a neighbouring monitor; right and
                    // bottom are exclusive, hence the - 1.
                    CPoint pt = m_ptLast + szStep;
                    const CRect rcWork = WorkAreaOfPoint(pt);
                    pt.x = std::clamp(pt.x, rcWork.left, rcWork.right - 1);
                    pt.y = std::clamp(pt.y, rcWork.top, rcWork.bottom - 1);
                    ::SetCursorPos(pt.x, pt.y);
                    Move(pt);
                    m_ptSticky = CPoint(0, 0);
                }
            }
            // Both pressing and releasing Ctrl repeat the step at the same point, because Move
            // reads the key to switch docking off and on. This also marks the drag as begun, so a
            // later release commits.
            if (msg.wParam == VK_CONTROL) {
                Move(m_ptLast);
                m_ptSticky = CPoint(0, 0);
            }
            // Escape works for mouse drags too and leaves bAccepted FALSE, so Commit is not
            // called.
            if (msg.wParam == VK_ESCAPE)
                break;
            continue;
        }
        ::DispatchMessageW(&msg);
    }
    // The previews, the desktop lock and the capture go before Commit, so that the windows it
    // rearranges can paint. Cancelled drags pass through here too.
    EndLoop();
    // A click that never moved far enough changes nothing.
    if (bAccepted && m_ptSticky == CPoint(0, 0))
        Commit();
}

void CXTPDockingPaneContext::Commit()
{
    // The panes are listed before the layout changes, since afterwards m_pNode may no longer hold
    // them and they still have to be notified.
    CXTPDockingPaneBaseList lstPanes;
    CollectDraggedPanes(lstPanes);
    CXTPDockingPaneLayout* pLayout = m_pManager->GetLayout();
    CXTPDockingPaneBase* pClient = m_pManager->GetClientContainer();
    int nAction = AfterFloat;
    // The cases are tested in the order attach, side panel, dock, float, because each earlier one
    // also has a target and would match the plain dock case.
    if (m_bAttach && m_pTarget != nullptr) {
        m_pManager->AttachPane(m_pNode, m_pTarget);
        if (pLayout != nullptr)
            pLayout->NormalizeLayout();
        m_pManager->RecalcFramesLayout(nullptr, TRUE);
        nAction = AfterAttach;
    } else if (m_bSidePanel && m_pTarget != nullptr && m_pTarget == pClient) {
        // m_rcDock is in screen coordinates but the panel is placed relative to the client area.
        // With that area's corner at (300, 200), a rectangle starting at (310, 200) becomes one
        // starting at (10, 0).
        CRect rc = m_rcDock;
        rc.OffsetRect(-pClient->GetScreenRect().TopLeft());
        // A node already in a side panel just has its panel moved; any other node is given one by
        // DockSidePanel.
        if (auto* pPanel = dynamic_cast<CXTPDockingPaneSidePanel*>(m_pNode->GetContainer())) {
            pPanel->MoveTo(m_nSide, rc);
            m_pManager->RecalcFramesLayout(nullptr, TRUE);
        } else {
            m_pManager->DockSidePanel(m_pNode, m_nSide, rc);
            if (pLayout != nullptr)
                pLayout->NormalizeLayout();
        }
        nAction = AfterDock;
    } else if (m_pTarget != nullptr) {
        // Only DockNode gets the mirrored side. The notification at the end passes m_nSide as it
        // was found on the screen.
        m_pManager->DockNode(m_pNode, m_pManager->MirrorDirection(m_nSide), m_pTarget);
        m_pManager->BringPaneToTop(m_pTarget);
        nAction = AfterDock;
    } else {
        // Nothing was changed for a node that may not float and has no target, so no After action
        // is raised.
        if (!m_bCanFloat)
            return;
        CRect rc = m_rcDrag;
        const CRect rcWork = WorkAreaOfRect(rc);
        // KeepRectOnScreen lets the rectangle rise above the work area as long as a strip stays
        // visible. On the drop the top edge is brought back in, so the frame can be gripped again.
        if (rc.top < rcWork.top)
            rc.OffsetRect(0, rcWork.top - rc.top);
        CXTPDockingPaneMiniWnd* pFrame = FloatingFrameOf(m_pNode);
        // The content of an existing floating frame needs no new frame: moving the window is the
        // whole drop.
        if (m_pNode->GetType() == NodeTypeSplitterContainer && pFrame != nullptr) {
            pFrame->MoveWindow(rc, TRUE);
        } else {
            m_pManager->FloatPane(m_pNode, rc);
            if (pLayout != nullptr)
                pLayout->NormalizeLayout();
        }
    }
    // The layout is finished by now, so the answers of the handlers are not looked at.
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;)
        m_pManager->NotifyAction(nAction, static_cast<CXTPDockingPane*>(lstPanes.GetNext(pos)), m_pTarget, m_nSide);
}

// ---------------------------------------------------------------------------
// One step.

void CXTPDockingPaneContext::Move(CPoint pt)
{
    // The movement is added to m_rcStart and never to the snapped rectangle, so snapping does not
    // build up. With a snap distance of 10 a left edge at 8 is shown at 0; five pixels further
    // m_rcStart is at 13 and the frame comes free.
    m_rcStart.OffsetRect(pt - m_ptLast);
    CRect rcInter;
    // If the moved rectangle has left the work area of the monitor it was last shown on, the
    // previous m_rcDrag is kept for this step.
    if (rcInter.IntersectRect(&m_rcStart, WorkAreaOfRect(m_rcDrag)))
        m_rcDrag = m_rcStart;
    KeepRectOnScreen(m_rcDrag);
    if (!m_rcDrag.IsRectEmpty() && m_pManager->IsStickyFloatingFrames())
        AdjustMovingRect(m_rcDrag);

    // The target is searched afresh at each step. FindDockTarget writes only what it finds, so an
    // old target would otherwise survive.
    m_pTarget = nullptr;
    m_bAttach = FALSE;
    m_rcSticker.SetRectEmpty();
    m_pStickerTarget = nullptr;
    m_bSidePanel = FALSE;
    // GetKeyState is negative while the key is down, so holding Ctrl skips the search. m_rcSticker
    // then stays empty and the stickers disappear too.
    if (::GetKeyState(VK_CONTROL) >= 0 && m_bCanDock)
        FindDockTarget(pt);
    m_ptLast = pt;

    if (m_bUseDockingStickers) {
        // The stickers must match the present target before they are hit-tested. With stickers in
        // use FindDockTarget itself sets a target just for tab areas and side panels; other
        // docking comes from the arrows below.
        UpdateStickers();
        Sticker* pHit = nullptr;
        int nPart = 0;
        // The first hit wins. UpdateStickers adds the compound sticker ahead of the edge arrows,
        // so it takes precedence where they overlap.
        for (Sticker* pSticker : m_lstStickers) {
            nPart = pSticker->HitTest(pt);
            if (nPart != 0) {
                pHit = pSticker;
                break;
            }
        }
        if (pHit != nullptr) {
            CXTPDockingPaneBase* pCandidate = nullptr;
            CRect rcCandidate;
            // The compound sticker speaks for the node under the pointer, the single arrows for
            // the whole docking area.
            if (pHit->GetFlags() & Sticker::StickerCompound) {
                pCandidate = m_pStickerTarget;
                rcCandidate = m_rcSticker;
            } else {
                pCandidate = m_pManager->GetTopContainer();
                rcCandidate = pCandidate != nullptr ? pCandidate->GetScreenRect() : CRect(0, 0, 0, 0);
            }
            if (nPart == Sticker::StickerCentre) {
                // The attachment is entered first and taken back if there is no node or a pane
                // refuses. nPart then becomes 0, so that the sticker is not shown highlighted.
                m_bAttach = TRUE;
                m_pTarget = pCandidate;
                m_rcDock = rcCandidate;
                if (pCandidate == nullptr || !CanAttach(pCandidate)) {
                    m_pTarget = nullptr;
                    m_bAttach = FALSE;
                    nPart = 0;
                }
            } else {
                const int nSide = SideOfArrow(nPart);
                // The refusal is asked again here although the arrow is shown, since a handler may
                // answer differently from when the sticker was built.
                if (pCandidate == nullptr || !CanDock(pCandidate, nSide)) {
                    m_pTarget = nullptr;
                    nPart = 0;
                } else {
                    m_pTarget = pCandidate;
                    m_nSide = nSide;
                    m_bAttach = FALSE;
                    m_rcDock = m_pManager->CalcDockingRect(m_pNode, nSide, pCandidate);
                }
            }
        }
        // Every other sticker gets 0, which removes a highlight left by the step before.
        for (Sticker* pSticker : m_lstStickers)
            pSticker->SetHighlighted(pSticker == pHit ? nPart : 0);
    }
    DrawFeedback(FALSE);
}

// ---------------------------------------------------------------------------
// Target search.

void CXTPDockingPaneContext::FindDockTarget(CPoint pt)
{
    CXTPDockingPaneLayout* pLayout = m_pManager->GetLayout();
    if (pLayout == nullptr)
        return;
    // The list holds panes, so a tab group can come up once for each of its panes. The stages
    // below run from the most specific target to the widest, and an early return keeps what was
    // found.
    const CXTPDockingPaneInfoList& lstPanes = pLayout->GetPaneList();

    // 1. The floating tab group under the point that lies highest.
    CXTPDockingPaneBase* pFloating = nullptr;
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;) {
        CXTPDockingPane* pPane = lstPanes.GetNext(pos).pPane;
        CXTPDockingPaneBase* pContainer = pPane->GetContainer();
        if (pContainer == nullptr || pContainer->GetType() != NodeTypeTabbedContainer ||
            pContainer->GetContainer() == nullptr ||
            pContainer->GetContainer()->GetType() != NodeTypeSplitterContainer || !IsNodeWindowVisible(pContainer) ||
            IsInDraggedNode(pContainer) || !pPane->IsFloating() || !pContainer->GetScreenRect().PtInRect(pt))
            continue;
        // A candidate replaces the kept one unless its frame lies below it, so the topmost
        // floating group is left at the end, whatever the order of the list.
        HWND hwndKept = FloatingFrameHwnd(pFloating);
        if (pFloating == nullptr || hwndKept == nullptr || !IsBelow(FloatingFrameHwnd(pContainer), hwndKept))
            pFloating = pContainer;
    }

    // 2. The tab groups: their caption and tabs attach, their edges dock.
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;) {
        CXTPDockingPane* pPane = lstPanes.GetNext(pos).pPane;
        if (pPane->GetOptions() & davPaneNoDockable)
            continue;
        CXTPDockingPaneBase* pContainer = pPane->GetContainer();
        // With a floating group under the pointer the other groups are passed over, so a docked
        // one hidden beneath it can't take the drop.
        if (pContainer == nullptr || (pFloating != nullptr && pContainer != pFloating))
            continue;
        CXTPDockingPaneBase* pParent = pContainer->GetContainer();
        if (pParent == nullptr ||
            (pParent->GetType() != NodeTypeSplitterContainer && pParent->GetType() != NodeTypeSidePanel) ||
            !IsNodeWindowVisible(pContainer) || IsInDraggedNode(pContainer))
            continue;
        const CRect rc = pContainer->GetScreenRect();
        if (auto* pTabbed = dynamic_cast<CXTPDockingPaneTabbedContainer*>(pContainer)) {
            CRect rcHit = rc;
            if (pTabbed->HitTestDropArea(rcHit, pt) && CanAttach(pContainer)) {
                m_pTarget = pContainer;
                m_bAttach = TRUE;
                m_rcDock = rc;
                // An earlier pane in this loop may have set a sticker target. With the rectangle
                // empty UpdateStickers removes the stickers, since the attachment is already
                // decided.
                m_pStickerTarget = nullptr;
                m_rcSticker.SetRectEmpty();
                return;
            }
        }
        // Tab groups in a side panel accept attachment through their drop area but no docking at
        // their edges.
        if (pParent->GetType() == NodeTypeSidePanel)
            continue;
        if (!m_bUseDockingStickers) {
            if (EdgeTest(rc, pt, pContainer, TRUE))
                return;
        } else if (rc.PtInRect(pt)) {
            HWND hwndCurrent = FloatingFrameHwnd(m_pStickerTarget);
            HWND hwndThis = FloatingFrameHwnd(pContainer);
            // A later group takes over only when both are in different floating frames and the
            // current one lies lower; otherwise the first group found stays.
            if (m_pStickerTarget == nullptr || (hwndCurrent != nullptr && hwndThis != nullptr &&
                                                hwndThis != hwndCurrent && IsBelow(hwndCurrent, hwndThis))) {
                m_pStickerTarget = pContainer;
                m_rcSticker = rc;
            }
        }
    }

    // 3. The client area and the frame's edges.
    CXTPDockingPaneBase* pClient = m_pManager->GetClientContainer();
    CXTPDockingPaneBase* pTop = m_pManager->GetTopContainer();
    if (pFloating == nullptr) {
        // Side panels come before the edges of the client area. They are tested by the dragged
        // rectangle, not by the pointer.
        if (m_pManager->IsSidePanelDocking() && pClient != nullptr && SidePanelTest(pClient)) {
            m_bSidePanel = TRUE;
            return;
        }
        if (!m_bUseDockingStickers) {
            if (pClient != nullptr && EdgeTest(pClient->GetScreenRect(), pt, pClient, TRUE))
                return;
            // The edges of the whole area are tested from outside, so they answer to a pointer
            // just beyond the frame and don't compete with the groups inside.
            if (pTop != nullptr)
                EdgeTest(pTop->GetScreenRect(), pt, pTop, FALSE);
            return;
        }
        // A tab group already has the stickers, so the client area does not take them over.
        if (m_pStickerTarget != nullptr || !m_rcSticker.IsRectEmpty())
            return;
        if (pClient != nullptr && pClient->GetScreenRect().PtInRect(pt)) {
            m_pStickerTarget = pClient;
            m_rcSticker = pClient->GetScreenRect();
            return;
        }
    } else if (!m_bUseDockingStickers || m_pStickerTarget != nullptr || !m_rcSticker.IsRectEmpty()) {
        return;
    }
    // Only the edge stickers of the whole docking area.
    if (pTop != nullptr && pTop->GetScreenRect().PtInRect(pt))
        m_rcSticker = pTop->GetScreenRect();
}

// Finds the side of rc whose band, 20 scaled pixels wide, holds the point. The band shrinks to the
// best distance found, so the nearer of two opposite sides wins. Left and right keep a band of
// their own and override top and bottom in a corner: 3 pixels from the top and 15 from the left
// gives left. Members are written only on success.
BOOL CXTPDockingPaneContext::EdgeTest(CRect rc, CPoint pt, CXTPDockingPaneBase* pContainer, BOOL bInside)
{
    double dBandX = ScaleX(20);
    double dBandY = ScaleY(20);
    double dWeight = 1;
    // A node that may not float docks wherever it is dropped inside the
    // container: the nearest edge, horizontal distances weighted by the
    // container's proportions.
    const BOOL bAnywhere = bInside && !m_bCanFloat;
    if (bAnywhere) {
        // In a container 400 wide and 200 high the weight is 0.5, so 60 pixels from the left count
        // as 30 and beat 40 from the top. Without it a wide container would hardly ever yield left
        // or right. The test for 2 pixels also keeps the division away from zero.
        if (rc.Width() >= 2 && rc.Height() >= 2)
            dWeight = static_cast<double>(rc.Height()) / rc.Width();
        // A band this large takes in the whole container, so that some side is found wherever the
        // point lies.
        dBandX = dBandY = 32000;
    }
    if (rc.Width() <= 0 || rc.Height() <= 0)
        return FALSE;
    if (bInside) {
        if (!rc.PtInRect(pt))
            return FALSE;
    } else {
        CRect rcOuter = rc;
        rcOuter.InflateRect(static_cast<int>(dBandX), static_cast<int>(dBandY));
        if (!rcOuter.PtInRect(pt))
            return FALSE;
    }
    // The sign selects the half of the band that counts. From outside, a point at 90 above a top
    // of 100 gives -10 * -1 = 10 and passes, while a point at 110 gives -10 and fails.
    const int nSign = bInside ? 1 : -1;
    int nSide = -1;
    if (std::abs(pt.y - rc.top) < dBandY && (pt.y - rc.top) * nSign >= 0) {
        nSide = DockSideTop;
        dBandY = std::abs(pt.y - rc.top);
    }
    if (std::abs(rc.bottom - pt.y) < dBandY && (rc.bottom - pt.y) * nSign >= 0) {
        nSide = DockSideBottom;
        dBandY = std::abs(rc.bottom - pt.y);
    }
    // Carrying the best vertical distance over makes left and right win only when they are nearer
    // still, in place of the corner rule for fixed bands.
    if (bAnywhere)
        dBandX = dBandY;
    if (std::abs(pt.x - rc.left) * dWeight < dBandX && (pt.x - rc.left) * nSign >= 0) {
        nSide = DockSideLeft;
        dBandX = std::abs(pt.x - rc.left) * dWeight;
    }
    if (std::abs(rc.right - pt.x) * dWeight < dBandX && (rc.right - pt.x) * nSign >= 0)
        nSide = DockSideRight;
    // The panes are asked last, so BeforeDock is raised only for the one side the geometry has
    // chosen.
    if (nSide == -1 || !CanDock(pContainer, nSide))
        return FALSE;
    m_nSide = nSide;
    m_rcDock = m_pManager->CalcDockingRect(m_pNode, nSide, pContainer);
    m_pTarget = pContainer;
    return TRUE;
}

BOOL CXTPDockingPaneContext::SidePanelTest(CXTPDockingPaneBase* pClient)
{
    // The dragged rectangle is compared with the client area less the side-panel margin, and it
    // must at least overlap that area.
    CRect rcArea = pClient->GetScreenRect();
    const CRect rcMargin = m_pManager->GetSidePanelMargin();
    rcArea.DeflateRect(rcMargin.left, rcMargin.top, rcMargin.right, rcMargin.bottom);
    const CRect rcDrag = m_rcDrag;
    CRect rcInter;
    if (rcArea.IsRectEmpty() || rcDrag.IsRectEmpty() || !rcInter.IntersectRect(&rcArea, &rcDrag))
        return FALSE;
    CRect rcDock(0, 0, 0, 0);
    int nSide = -1;
    // Each match lowers the limit, so a later side must be strictly nearer. With the area's top at
    // 200 and the dragged top at 206 the limit becomes 6; a left edge 6 away then loses and one 5
    // away wins.
    int nLimit = 10;
    if (std::abs(rcDrag.top - rcArea.top) < nLimit) {
        nSide = DockSideTop;
        nLimit = std::abs(rcDrag.top - rcArea.top);
        rcDock = rcDrag;
        // The dragged rectangle keeps its size and is shifted until its edge lies on the area's
        // edge: here by 200 - 206 = -6.
        rcDock.OffsetRect(0, rcArea.top - rcDrag.top);
    }
    if (std::abs(rcArea.bottom - rcDrag.bottom) < nLimit) {
        nSide = DockSideBottom;
        nLimit = std::abs(rcArea.bottom - rcDrag.bottom);
        rcDock = rcDrag;
        rcDock.OffsetRect(0, rcArea.bottom - rcDrag.bottom);
    }
    if (std::abs(rcDrag.left - rcArea.left) < nLimit) {
        nSide = DockSideLeft;
        nLimit = std::abs(rcDrag.left - rcArea.left);
        rcDock = rcDrag;
        rcDock.OffsetRect(rcArea.left - rcDrag.left, 0);
    }
    if (std::abs(rcArea.right - rcDrag.right) < nLimit) {
        nSide = DockSideRight;
        rcDock = rcDrag;
        rcDock.OffsetRect(rcArea.right - rcDrag.right, 0);
    }
    // rcDock stays empty when no side was near enough, so CanDock is not asked with side -1.
    if (rcDock.IsRectEmpty() || !CanDock(pClient, nSide))
        return FALSE;
    m_nSide = nSide;
    m_rcDock = rcDock;
    m_pTarget = pClient;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Stickers.

void CXTPDockingPaneContext::DestroyStickers()
{
    for (Sticker* pSticker : m_lstStickers)
        delete pSticker;
    m_lstStickers.clear();
}

void CXTPDockingPaneContext::UpdateStickers()
{
    // An empty rectangle means that no stickers are wanted. Forgetting the last target makes the
    // next wish for them build new ones.
    if (m_rcSticker.IsRectEmpty()) {
        m_pLastStickerTarget = nullptr;
        DestroyStickers();
        return;
    }
    // The stickers stay while the target is the same. Rebuilding them at each step would flicker
    // and raise BeforeDock for each side again.
    if (m_pStickerTarget == m_pLastStickerTarget && !m_lstStickers.empty())
        return;
    DestroyStickers();

    const StickerSizes sizes = GetStickerSizes(m_pManager->GetStickerStyle());
    const CSize szLeftRight(ScaleX(sizes.nArrowLong), ScaleY(sizes.nArrowShort));
    // This is the left/right arrow turned on its side, and each extent keeps the factor it has
    // there. Style 0 at 100 % gives 30 by 43 for left/right and 43 by 30 here.
    const CSize szTopBottom(ScaleY(sizes.nArrowShort), ScaleX(sizes.nArrowLong));
    const int nCross = ScaleX(sizes.nCross);

    if (CXTPDockingPaneBase* pTarget = m_pStickerTarget) {
        int nFlags = 0;
        if (CanDock(pTarget, DockSideLeft))
            nFlags |= Sticker::StickerLeft;
        if (CanDock(pTarget, DockSideRight))
            nFlags |= Sticker::StickerRight;
        if (CanDock(pTarget, DockSideBottom))
            nFlags |= Sticker::StickerBottom;
        if (CanDock(pTarget, DockSideTop))
            nFlags |= Sticker::StickerTop;
        // The client area is never offered the centre; other targets get it when the panes agree
        // to attach. The compound flag is set either way, because it marks the cross.
        if (pTarget != m_pManager->GetClientContainer() && CanAttach(pTarget))
            nFlags |= Sticker::StickerCentre | Sticker::StickerCompound;
        else
            nFlags |= Sticker::StickerCompound;
        // If only the compound flag is left, every side and the centre were refused, so no cross
        // is shown.
        if (nFlags != Sticker::StickerCompound) {
            // The cross is centred on the target: with the centre at (500, 400) and an extent of
            // 93 the corner is at (454, 354), since 93 / 2 is 46.
            const CPoint ptCentre = m_rcSticker.CenterPoint();
            CreateSticker(CRect(CPoint(ptCentre.x - nCross / 2, ptCentre.y - nCross / 2), CSize(nCross, nCross)),
                          nFlags);
        }
    }

    // The edge arrows sit 16 scaled pixels inside the docking area and don't depend on
    // m_pStickerTarget, so they also appear when no node under the pointer can be docked to.
    if (CXTPDockingPaneBase* pTop = m_pManager->GetTopContainer()) {
        const CRect rcTop = pTop->GetScreenRect();
        const CPoint ptCentre = rcTop.CenterPoint();
        if (CanDock(pTop, DockSideTop))
            CreateSticker(CRect(CPoint(ptCentre.x - szTopBottom.cx / 2, rcTop.top + ScaleY(16)), szTopBottom),
                          Sticker::StickerTop);
        if (CanDock(pTop, DockSideLeft))
            CreateSticker(CRect(CPoint(rcTop.left + ScaleX(16), ptCentre.y - szLeftRight.cy / 2), szLeftRight),
                          Sticker::StickerLeft);
        if (CanDock(pTop, DockSideBottom))
            CreateSticker(
                CRect(CPoint(ptCentre.x - szTopBottom.cx / 2, rcTop.bottom - ScaleY(16) - szTopBottom.cy), szTopBottom),
                Sticker::StickerBottom);
        if (CanDock(pTop, DockSideRight))
            CreateSticker(
                CRect(CPoint(rcTop.right - ScaleX(16) - szLeftRight.cx, ptCentre.y - szLeftRight.cy / 2), szLeftRight),
                Sticker::StickerRight);
    }
    m_pLastStickerTarget = m_pStickerTarget;
}

void CXTPDockingPaneContext::CreateSticker(CRect rc, int nFlags)
{
    Sticker* pSticker = new Sticker(this, nFlags);
    // The sticker enters the list before its window exists, so DestroyStickers frees it even if
    // the creation fails.
    m_lstStickers.push_back(pSticker);
    HRGN hRegion = GetStickerRegion(nFlags, rc.Size());
    HRGN hCopy = nullptr;
    if (hRegion != nullptr) {
        // The sticker window takes over the region it is given, so it gets a copy and the cached
        // one stays valid for later stickers. If the creation fails, the copy is still ours to
        // delete.
        hCopy = ::CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(hCopy, hRegion, nullptr, RGN_COPY);
    }
    CWnd* pSite = m_pManager->GetSite();
    if (!pSticker->CreateSticker(rc, pSite, hCopy) && hCopy != nullptr)
        ::DeleteObject(hCopy);
}

HRGN CXTPDockingPaneContext::GetStickerRegion(int nFlags, CSize size)
{
    auto it = m_mapRegions.find(static_cast<unsigned>(nFlags));
    if (it != m_mapRegions.end())
        return it->second;
    if (size.cx <= 0 || size.cy <= 0)
        return nullptr;

    // The sticker drawn on black; each row's runs of other colours.
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = size.cx;
    // A negative height makes the bitmap top-down, so row y starts at y * size.cx. Pixels of 32
    // bits leave no padding at the end of a row.
    bmi.bmiHeader.biHeight = -size.cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hbm == nullptr || pBits == nullptr)
        return nullptr;
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbm);
    ::PatBlt(dc.GetSafeHdc(), 0, 0, size.cx, size.cy, BLACKNESS);
    // A temporary sticker without a window does the drawing, so that the shape comes from the same
    // code that paints the real one.
    Sticker sticker(this, nFlags);
    sticker.DrawSticker(&dc);
    ::GdiFlush();

    HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
    // GDI may hold drawing back in a batch. The flush above must come before the bits are read
    // directly.
    const DWORD* pPixels = static_cast<const DWORD*>(pBits);
    for (int y = 0; y < size.cy; y++) {
        const DWORD* pRow = pPixels + static_cast<size_t>(y) * size.cx;
        int x = 0;
        while (x < size.cx) {
            // The mask drops the top byte, which is not part of the colour. A row with colour in
            // pixels 2 to 4 gives the one-pixel-high rectangle from 2 to 5; black pixels inside
            // the drawing become holes.
            while (x < size.cx && (pRow[x] & 0xFFFFFF) == 0)
                x++;
            const int xStart = x;
            while (x < size.cx && (pRow[x] & 0xFFFFFF) != 0)
                x++;
            if (x > xStart) {
                HRGN hRun = ::CreateRectRgn(xStart, y, x, y + 1);
                ::CombineRgn(hRegion, hRegion, hRun, RGN_OR);
                ::DeleteObject(hRun);
            }
        }
    }
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteDC(dc.Detach());
    ::DeleteObject(hbm);
    // The map owns the region from here on; callers must not delete the returned handle.
    m_mapRegions[static_cast<unsigned>(nFlags)] = hRegion;
    return hRegion;
}

// ---------------------------------------------------------------------------
// Feedback.

HRGN CXTPDockingPaneContext::CreateOutlineRegion(CRect rc, BOOL bAttach) const
{
    // An empty region, not null, lets DrawFeedback combine it like any other when there is no
    // earlier outline.
    if (rc.IsRectEmpty())
        return ::CreateRectRgn(0, 0, 0, 0);
    if (!bAttach)
        return CreateFrameRegion(rc);
    // The limits keep the tab within small rectangles: at most half the height, and no wider than
    // the space right of its indent.
    const int nTabHeight = std::min(ScaleY(20), rc.Height() / 2);
    const int nTabWidth = std::min(ScaleX(50), rc.Width() - ScaleX(5));
    CRect rcUpper = rc;
    rcUpper.bottom -= nTabHeight;
    // The tab reaches up into the window's frame by the thickness of that frame. For (0, 0, 200,
    // 100) at 100 % the upper part ends at 80 and the tab is (5, 76, 55, 100).
    const CRect rcTab(rc.left + ScaleX(5), rcUpper.bottom - ScaleY(4), rc.left + ScaleX(5) + nTabWidth, rc.bottom);
    HRGN hRegion = CreateFrameRegion(rcUpper);
    HRGN hTab = CreateFrameRegion(rcTab);
    ::CombineRgn(hRegion, hRegion, hTab, RGN_OR);
    ::DeleteObject(hTab);
    // Open the joint between the window and its tab.
    CRect rcJoint(rcTab.left, rcTab.top, rcTab.right, rcUpper.bottom);
    // The deflation spares the tab's side borders. In the example the joint is (9, 76, 51, 80),
    // which both frames cover, so the XOR clears it and joins the two insides.
    rcJoint.DeflateRect(ScaleX(4), 0);
    if (rcJoint.Width() > 0 && rcJoint.Height() > 0) {
        HRGN hJoint = ::CreateRectRgnIndirect(&rcJoint);
        ::CombineRgn(hRegion, hRegion, hJoint, RGN_XOR);
        ::DeleteObject(hJoint);
    }
    return hRegion;
}

void CXTPDockingPaneContext::DrawFeedback(BOOL bErase)
{
    // The real window is moved only while a release would float the node. With a target, the place
    // of the drop is shown instead.
    const BOOL bLiveDrag = m_pManager->IsShowContentsWhileDragging() && m_pTarget == nullptr && m_bCanFloat &&
                           !m_bAttach && !m_rcDrag.IsRectEmpty();
    if (bLiveDrag) {
        DrawLiveFeedback(bErase);
        return;
    }
    if (m_bLive) {
        if (!m_bUseAlpha) {
            // DrawLiveFeedback has unlocked the desktop, so the windows get to paint once more
            // before the lock returns for the outline.
            UnlockDesktop();
            CXTPDrawHelpers::ProcessPendingPaintMessages(nullptr);
            LockDesktop();
        }
        m_bLive = FALSE;
        // During live dragging m_rcLastDrawn held the frame's place and no outline was on the
        // screen. Left as it is, the XOR below would draw a false outline there.
        m_rcLastDrawn.SetRectEmpty();
    }
    CRect rc = m_pTarget != nullptr ? m_rcDock : m_rcDrag;
    // A node that may not float has nowhere to go without a target, so nothing is shown.
    if (m_pTarget == nullptr && !m_bCanFloat)
        rc.SetRectEmpty();

    if (m_bUseAlpha) {
        if (bErase || rc.IsRectEmpty()) {
            // The previews are hidden and not destroyed; SWP_SHOWWINDOW further down brings them
            // back.
            if (m_wndContainer.GetSafeHwnd() != nullptr)
                m_wndContainer.ShowWindow(SW_HIDE);
            if (m_wndAttachedTab.GetSafeHwnd() != nullptr)
                m_wndAttachedTab.ShowWindow(SW_HIDE);
            m_rcLastDrawn = rc;
            return;
        }
        CWnd* pSite = m_pManager->GetSite();
        // The tab preview is made or destroyed only when attaching starts or stops.
        // DrawLiveFeedback destroys it as well and therefore resets m_bAttachLast.
        if (m_bAttach != m_bAttachLast) {
            if (m_bAttach)
                m_wndAttachedTab.CreatePreview(pSite, m_pfnSetLayeredWindowAttributes);
            else if (m_wndAttachedTab.GetSafeHwnd() != nullptr)
                m_wndAttachedTab.DestroyWindow();
            m_bAttachLast = m_bAttach;
        }
        CRect rcMain = rc;
        if (m_bAttach) {
            // These are the same measures as in CreateOutlineRegion; change both together so that
            // the two kinds of feedback agree.
            const int nTabHeight = std::min(ScaleY(20), rc.Height() / 2);
            const int nTabWidth = std::min(ScaleX(50), rc.Width() - ScaleX(5));
            CRect rcTab;
            CXTPDockingPanePaintManager* pPaintManager = m_pManager->GetPaintManager();
            auto* pTabbed = dynamic_cast<CXTPDockingPaneTabbedContainer*>(m_pTarget);
            const BOOL bTabsOnTop = pPaintManager != nullptr && pPaintManager->GetTabPaintManager() != nullptr &&
                                    pPaintManager->GetTabPaintManager()->GetPosition() == 0;
            // With tabs on top the tab preview goes below the caption, if one is shown, and the
            // main preview starts under it. Otherwise the tab takes the bottom strip: a height of
            // 300 at 100 % leaves 280 for the main part.
            if (bTabsOnTop && pTabbed != nullptr) {
                int nTop = m_pTarget->GetScreenRect().top;
                if (pTabbed->IsCaptionVisible())
                    nTop += pPaintManager->m_nCaptionHeight + ScaleY(3);
                rcTab = CRect(rc.left, nTop, rc.right, nTop + nTabHeight);
                rcMain.top = rcTab.bottom;
            } else {
                rcMain.bottom -= nTabHeight;
                rcTab = CRect(rc.left, rcMain.bottom, rc.right, rcMain.bottom + nTabHeight);
            }
            rcTab.left = rc.left + ScaleX(5);
            rcTab.right = rcTab.left + nTabWidth;
            if (m_wndAttachedTab.GetSafeHwnd() != nullptr)
                m_wndAttachedTab.SetWindowPos(nullptr, rcTab.left, rcTab.top, rcTab.Width(), rcTab.Height(),
                                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        }
        if (m_wndContainer.GetSafeHwnd() != nullptr) {
            CRect rcWindow;
            m_wndContainer.GetWindowRect(&rcWindow);
            // A preview of another size is built anew, while one that merely moves keeps its
            // window.
            if (rcWindow.Size() != rcMain.Size())
                m_wndContainer.DestroyWindow();
        }
        m_wndContainer.CreatePreview(pSite, m_pfnSetLayeredWindowAttributes);
        if (m_wndContainer.GetSafeHwnd() != nullptr)
            m_wndContainer.SetWindowPos(nullptr, rcMain.left, rcMain.top, rcMain.Width(), rcMain.Height(),
                                        SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_rcLastDrawn = rc;
        return;
    }

    // Outline: the difference between the last and the new outline is inverted.
    if (bErase)
        rc.SetRectEmpty();
    // XOR leaves the parts in which the two outlines differ. Inverting them removes the old
    // outline and draws the new one in a single pass, and an unchanged outline gives an empty
    // region with no flicker.
    HRGN hNew = CreateOutlineRegion(rc, m_bAttach);
    HRGN hLast = CreateOutlineRegion(m_rcLastDrawn, m_bAttachLast);
    ::CombineRgn(hNew, hNew, hLast, RGN_XOR);
    ::DeleteObject(hLast);
    InvertOutline(hNew);
    // This must record exactly what is on the screen, because the next step erases by computing
    // the same outline again.
    m_rcLastDrawn = rc;
    m_bAttachLast = m_bAttach;
}

// Takes over hRegion and deletes it even when there is no desktop context. PATINVERT undoes itself
// when the same area is inverted again with the same brush, which is how outlines are removed.
void CXTPDockingPaneContext::InvertOutline(HRGN hRegion)
{
    if (m_hdcDesktop != nullptr) {
        ::SelectClipRgn(m_hdcDesktop, hRegion);
        CRect rcBox;
        ::GetClipBox(m_hdcDesktop, &rcBox);
        CBrush* pBrush = CDC::GetHalftoneBrush();
        HGDIOBJ hOldBrush = ::SelectObject(m_hdcDesktop, pBrush != nullptr ? static_cast<HBRUSH>(*pBrush) : nullptr);
        ::PatBlt(m_hdcDesktop, rcBox.left, rcBox.top, rcBox.Width(), rcBox.Height(), PATINVERT);
        ::SelectObject(m_hdcDesktop, hOldBrush);
        ::SelectClipRgn(m_hdcDesktop, nullptr);
    }
    ::DeleteObject(hRegion);
}

void CXTPDockingPaneContext::DrawLiveFeedback(BOOL bErase)
{
    if (m_wndContainer.GetSafeHwnd() != nullptr)
        m_wndContainer.DestroyWindow();
    if (m_wndAttachedTab.GetSafeHwnd() != nullptr)
        m_wndAttachedTab.DestroyWindow();
    if (!m_bLive) {
        if (!m_bUseAlpha) {
            // Take the outline off the desktop and let the windows paint.
            InvertOutline(CreateOutlineRegion(m_rcLastDrawn, m_bAttachLast));
            // Marks the outline as gone before the desktop is unlocked and the windows paint
            // themselves.
            m_rcLastDrawn.SetRectEmpty();
            UnlockDesktop();
        }
        m_bLive = TRUE;
    }
    CXTPDockingPaneMiniWnd* pFrame = FloatingFrameOf(m_pNode);
    if (m_pNode->GetType() == NodeTypeSplitterContainer && pFrame != nullptr) {
        // Skips steps in which limits or snapping left the frame where it was.
        if (m_rcDrag != m_rcLastDrawn)
            pFrame->MoveWindow(m_rcDrag, TRUE);
    } else if (!bErase) {
        // The first live step of a node that is not the whole content of a frame floats it at
        // once, during the drag.
        CRect rc = m_rcDrag;
        if (rc.top < 0)
            rc.OffsetRect(0, -rc.top);
        // The panes are listed ahead of FloatPane, because m_pNode changes below and all of them
        // are to get AfterFloat.
        CXTPDockingPaneBaseList lstPanes;
        CollectDraggedPanes(lstPanes);
        CXTPDockingPaneMiniWnd* pNewFrame = m_pManager->FloatPane(m_pNode, rc);
        if (CXTPDockingPaneLayout* pLayout = m_pManager->GetLayout())
            pLayout->NormalizeLayout();
        m_pManager->RecalcFramesLayout(nullptr, FALSE);
        if (pNewFrame != nullptr) {
            pNewFrame->RecalcLayout();
            // The drag goes on with the new frame's top container, so that later steps can simply
            // move that frame in the branch above.
            m_pNode = pNewFrame->GetTopContainer();
        }
        for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;)
            m_pManager->NotifyAction(AfterFloat, static_cast<CXTPDockingPane*>(lstPanes.GetNext(pos)));
        // One waiting message and one idle pass let the application catch up with the changed
        // layout before the drag continues.
        MSG msg;
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (CWinApp* pApp = AfxGetApp())
            pApp->OnIdle(0);
    }
    m_rcLastDrawn = m_rcDrag;
    m_bAttachLast = FALSE;
}

// ---------------------------------------------------------------------------
// Snapping of floating frames.

void CXTPDockingPaneContext::ForEachSnapWindow(CWnd* pExclude, const std::function<void(const CRect&)>& fnSnap) const
{
    CWnd* pSite = m_pManager->GetSite();
    // A minimized or maximized site window is left out, as its edges are no useful place to snap
    // to.
    if (pSite != nullptr && ::IsWindow(pSite->GetSafeHwnd()) && !::IsIconic(pSite->GetSafeHwnd()) &&
        !::IsZoomed(pSite->GetSafeHwnd())) {
        CRect rcSite;
        pSite->GetWindowRect(&rcSite);
        fnSnap(rcSite);
    }
    CXTPDockingPaneLayout* pLayout = m_pManager->GetLayout();
    if (pLayout == nullptr)
        return;
    CXTPDockingPaneBaseList lstFrames;
    pLayout->GetFloatingFrames(lstFrames);
    for (POSITION pos = lstFrames.GetHeadPosition(); pos != nullptr;) {
        auto* pFrame = dynamic_cast<CXTPDockingPaneMiniWnd*>(lstFrames.GetNext(pos));
        // pExclude is the frame being moved or sized; without this test it would snap to its own
        // old position.
        if (pFrame == nullptr || pFrame == pExclude || !::IsWindow(pFrame->GetSafeHwnd()) || !pFrame->IsWindowVisible())
            continue;
        CRect rcFrame;
        ::GetWindowRect(pFrame->GetSafeHwnd(), &rcFrame);
        fnSnap(rcFrame);
    }
}

void CXTPDockingPaneContext::AdjustMovingRect(CRect& rc)
{
    const int nSnap = m_pManager->GetFloatingFramesSnapDistance();
    const CRect rcWork = WorkAreaOfRect(rc);
    // Snapping to the work area shifts the whole rectangle and keeps its size. The left edge is
    // tested after the right one, so it has the last word when both are close.
    if (std::abs(rc.top - rcWork.top) < nSnap)
        rc.OffsetRect(0, rcWork.top - rc.top);
    if (std::abs(rc.bottom - rcWork.bottom) < nSnap)
        rc.OffsetRect(0, rcWork.bottom - rc.bottom);
    if (std::abs(rc.right - rcWork.right) < nSnap)
        rc.OffsetRect(rcWork.right - rc.right, 0);
    if (std::abs(rc.left - rcWork.left) < nSnap)
        rc.OffsetRect(rcWork.left - rc.left, 0);

    CWnd* pDragged = m_pNode != nullptr ? m_pNode->GetDockingSite() : nullptr;
    // rc is captured by reference, so the windows are applied one after another, each starting
    // from the result of the one before.
    auto snapTo = [&](const CRect& w) {
        // Windows farther away than the snap distance are skipped. Otherwise a frame would line up
        // with a window at the far end of the screen whose edge happens to have a similar
        // coordinate.
        if (rc.left > w.right + nSnap || rc.right < w.left - nSnap || rc.top > w.bottom + nSnap ||
            rc.bottom < w.top - nSnap)
            return;
        // The first four tests put the frames side by side, the last four line up equal edges.
        // With a distance of 10, a right edge at 495 moves to a neighbour's left at 500, and a top
        // at 103 then aligns with that neighbour's top at 100.
        if (std::abs(rc.top - w.bottom) < nSnap)
            rc.OffsetRect(0, w.bottom - rc.top);
        if (std::abs(rc.bottom - w.top) < nSnap)
            rc.OffsetRect(0, w.top - rc.bottom);
        if (std::abs(rc.right - w.left) < nSnap)
            rc.OffsetRect(w.left - rc.right, 0);
        if (std::abs(rc.left - w.right) < nSnap)
            rc.OffsetRect(w.right - rc.left, 0);
        if (std::abs(rc.left - w.left) < nSnap)
            rc.OffsetRect(w.left - rc.left, 0);
        if (std::abs(rc.right - w.right) < nSnap)
            rc.OffsetRect(w.right - rc.right, 0);
        if (std::abs(rc.bottom - w.bottom) < nSnap)
            rc.OffsetRect(0, w.bottom - rc.bottom);
        if (std::abs(rc.top - w.top) < nSnap)
            rc.OffsetRect(0, w.top - rc.top);
    };
    ForEachSnapWindow(pDragged, snapTo);
}

// Snaps the edges of a frame during resizing. nEdge is a WMSZ_ code, and just the edges it names
// are changed, so the opposite ones stay put; a corner code lets two edges snap. The result is
// written back to pRect after all windows were tried.
void CXTPDockingPaneContext::AdjustSizingRect(CWnd* pFrame, UINT nEdge, LPRECT pRect)
{
    if (m_pManager == nullptr || pRect == nullptr || !m_pManager->IsStickyFloatingFrames())
        return;
    const int nSnap = m_pManager->GetFloatingFramesSnapDistance();
    CRect rc(*pRect);
    auto snapTo = [&](const CRect& w) {
        // The same nearness test as for moving: a window with a gap wider than the snap distance
        // has no pull.
        if (rc.left > w.right + nSnap || rc.right < w.left - nSnap || rc.top > w.bottom + nSnap ||
            rc.bottom < w.top - nSnap)
            return;
        // Top and bottom snap only to the facing edge of a neighbour, while left and right below
        // also line up with its equal edge.
        if ((nEdge == WMSZ_TOP || nEdge == WMSZ_TOPLEFT || nEdge == WMSZ_TOPRIGHT) &&
            std::abs(rc.top - w.bottom) < nSnap)
            rc.top = w.bottom;
        if ((nEdge == WMSZ_BOTTOM || nEdge == WMSZ_BOTTOMLEFT || nEdge == WMSZ_BOTTOMRIGHT) &&
            std::abs(rc.bottom - w.top) < nSnap)
            rc.bottom = w.top;
        if (nEdge == WMSZ_LEFT || nEdge == WMSZ_TOPLEFT || nEdge == WMSZ_BOTTOMLEFT) {
            // Both edges of the neighbour are tried in turn. With a distance of 10, a left edge at
            // 506 goes to a neighbour's right edge at 500, which widens the frame by 6.
            if (std::abs(rc.left - w.left) < nSnap)
                rc.left = w.left;
            if (std::abs(rc.left - w.right) < nSnap)
                rc.left = w.right;
        }
        if (nEdge == WMSZ_RIGHT || nEdge == WMSZ_TOPRIGHT || nEdge == WMSZ_BOTTOMRIGHT) {
            if (std::abs(rc.right - w.left) < nSnap)
                rc.right = w.left;
            if (std::abs(rc.right - w.right) < nSnap)
                rc.right = w.right;
        }
    };
    ForEachSnapWindow(pFrame, snapTo);
    *pRect = rc;
}

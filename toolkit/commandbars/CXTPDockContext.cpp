/*
 * Runs the mouse dragging of a toolbar: moving it between dock bars and a floating window,
 * resizing it while it floats, and toggling between the two states. StartDrag and StartResize set
 * the drag mode and start point, then block in Track, a message loop of its own that passes mouse
 * moves to Move, Resize or ResizeFrame. m_ptLast is the point already dealt with, and
 * m_rectDragFrame is the frame the mouse asks for in screen coordinates, which may differ from the
 * real window. m_rectMRUDockPos and m_ptMRUFloatPos remember where to go back to.
 */
#include "toolkit/commandbars/CXTPDockContext.h"

#include <algorithm>

#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPDockBar.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/CXTPToolBar.h"

namespace {

constexpr DWORD kModeFloatMru = 0x46; // commit, MRU width, horizontal
constexpr DWORD kModeResizeWidth = 0x42; // commit, horizontal
constexpr DWORD kModeResizeHeight = 0x62; // commit, length is height, horizontal

// Falls back to the primary monitor's work area when there is no monitor or its data cannot be
// read.
CRect WorkAreaAt(HMONITOR hMonitor)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    if (hMonitor != nullptr && ::GetMonitorInfoW(hMonitor, &mi))
        return CRect(mi.rcWork);
    RECT rc = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0);
    return CRect(rc);
}

// The table follows the side numbers of CXTPDockBar::GetPosition, top, bottom, left, right; a
// number outside 0 to 3 answers FALSE.
BOOL MayDockAt(const CXTPToolBar* pBar, int nSide)
{
    static const DWORD kSideFlags[] = {CXTPCommandBar::davFlagAlignTop, CXTPCommandBar::davFlagAlignBottom,
                                       CXTPCommandBar::davFlagAlignLeft, CXTPCommandBar::davFlagAlignRight};
    return nSide >= 0 && nSide < 4 && (pBar->GetFlags() & kSideFlags[nSide]) != 0;
}

} // namespace

CXTPDockContext::CXTPDockContext(CXTPToolBar* pBar) : m_pBar(pBar) {}

// Shifts the rectangle by the least distance that brings the point to its edge, keeping the size:
// for 100 to 200 and x = 230 it becomes 130 to 230.
void CXTPDockContext::EnsurePointInside(CRect& rc, CPoint pt)
{
    if (pt.x < rc.left)
        rc.OffsetRect(pt.x - rc.left, 0);
    else if (pt.x > rc.right)
        rc.OffsetRect(pt.x - rc.right, 0);
    if (pt.y < rc.top)
        rc.OffsetRect(0, pt.y - rc.top);
    else if (pt.y > rc.bottom)
        rc.OffsetRect(0, pt.y - rc.bottom);
}

// Lets the rectangle leave the work area only until kKeepOnScreen pixels still reach into it on
// each axis, so there is always a part left to grab.
void CXTPDockContext::KeepOnScreen(CRect& rc, const CRect& rcWork)
{
    if (rc.top > rcWork.bottom - kKeepOnScreen)
        rc.OffsetRect(0, rcWork.bottom - kKeepOnScreen - rc.top);
    if (rc.bottom < rcWork.top + kKeepOnScreen)
        rc.OffsetRect(0, rcWork.top + kKeepOnScreen - rc.bottom);
    if (rc.left > rcWork.right - kKeepOnScreen)
        rc.OffsetRect(rcWork.right - kKeepOnScreen - rc.left, 0);
    if (rc.right < rcWork.left + kKeepOnScreen)
        rc.OffsetRect(rcWork.left + kKeepOnScreen - rc.right, 0);
}

void CXTPDockContext::KeepOnScreen(CRect& rc) const
{
    POINT pt = {};
    ::GetCursorPos(&pt);
    // Uses the monitor under the cursor, not the one holding the toolbar, so a drag can cross to
    // another monitor.
    KeepOnScreen(rc, WorkAreaAt(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST)));
}

void CXTPDockContext::StartDrag(CPoint pt)
{
    m_nDragMode = davDragMove;
    // Saved before Track, because Move shifts the docked rectangle with every step and docking
    // elsewhere changes the side.
    const CRect rcDockedBefore = m_rectMRUDockPos;
    const int nSideBefore = m_uMRUDockPos;
    const BOOL bWasDocked = m_pBar->GetPosition() != CXTPCommandBar::xtpBarFloating;

    m_pBar->GetWindowRect(&m_rectDragFrame);
    EnsurePointInside(m_rectDragFrame, pt);
    m_rectStart = m_rectDragFrame;
    m_ptLast = pt;
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));

    CXTPMouseManager* pMouse = DAVGetMouseManager();
    pMouse->LockMouseMove();
    Track();
    pMouse->UnlockMouseMove();
    m_nDragMode = davDragNone;

    if (m_pBar->GetPosition() == CXTPCommandBar::xtpBarFloating) {
        m_ptMRUFloatPos = m_rectDragFrame.TopLeft();
        // Docking back by double-click returns to where the drag began.
        if (bWasDocked) {
            m_rectMRUDockPos = rcDockedBefore;
            m_uMRUDockPos = nSideBefore;
        }
    }
}

int CXTPDockContext::StartResize(int nHitTest, CPoint pt)
{
    // The hit-test code serves as the drag mode and tells the resize methods which edges follow
    // the mouse.
    m_nDragMode = nHitTest;
    m_ptLast = pt;
    m_pBar->GetWindowRect(&m_rectDragFrame);
    Track();
    m_nDragMode = davDragNone;
    // Read again from the window, since during the drag the frame follows the mouse while the
    // toolbar settles on sizes of its own.
    m_pBar->GetWindowRect(&m_rectDragFrame);
    if (m_pBar->GetPosition() == CXTPCommandBar::xtpBarFloating)
        m_ptMRUFloatPos = m_rectDragFrame.TopLeft();
    m_pBar->SetMRUWidth(m_rectDragFrame.Width());
    return m_rectDragFrame.Width();
}

// Returns only when the drag is over: on button release, Escape, a quit message or loss of the
// capture. If some window already holds the capture, nothing is tracked.
void CXTPDockContext::Track()
{
    if (::GetCapture() != nullptr)
        return;
    CXTPCommandBars* pCommandBars = m_pBar->GetCommandBars();
    if (pCommandBars == nullptr || m_pBar->GetSafeHwnd() == nullptr)
        return;
    ::SetCapture(m_pBar->m_hWnd);
    while (::GetCapture() == m_pBar->m_hWnd) {
        MSG msg;
        // GetMessageW has taken WM_QUIT off the queue, so it is posted again for the outer message
        // loop to end on.
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_LBUTTONUP)
            break;
        if (msg.message == WM_MOUSEMOVE) {
            POINT pt = {};
            ::GetCursorPos(&pt);
            // Windows also sends mouse moves when the cursor has not moved, for example after a
            // window shifts beneath it; those are ignored here.
            if (pt.x != m_ptLast.x || pt.y != m_ptLast.y) {
                if (m_nDragMode == davDragMove)
                    Move(pt);
                else if (m_pBar->IsResizable())
                    ResizeFrame(pt);
                else
                    Resize(pt);
            }
            pCommandBars->UpdateFrameLayout();
            continue;
        }
        if (msg.message == WM_KEYDOWN) {
            if (msg.wParam == VK_ESCAPE)
                break;
            pCommandBars->UpdateFrameLayout();
            continue;
        }
        ::DispatchMessageW(&msg);
        pCommandBars->UpdateFrameLayout();
    }
    // The capture may have gone to another window meanwhile, and that one must keep it.
    if (::GetCapture() == m_pBar->m_hWnd)
        ::ReleaseCapture();
    pCommandBars->GetCommandBarsOptions()->bDirtyState = TRUE;
}

void CXTPDockContext::Move(CPoint pt)
{
    const CSize delta = pt - m_ptLast;
    // The drag frame is in screen coordinates and the docked rectangle in dock bar coordinates,
    // but a mouse step is the same distance in both.
    m_rectDragFrame.OffsetRect(delta);
    m_rectMRUDockPos.OffsetRect(delta);
    CXTPCommandBars* pCommandBars = m_pBar->GetCommandBars();
    if (pCommandBars == nullptr)
        return;
    CXTPDockBar* pDock = pCommandBars->CanDock(pt, m_pBar->GetDockBar());
    if (pDock != nullptr && MayDockAt(m_pBar, pDock->GetPosition())) {
        // True when the toolbar comes from another dock bar or from floating. Its docked rectangle
        // then does not belong to pDock's coordinates.
        const BOOL bChanged = pDock != m_pBar->GetDockBar() || m_pBar->GetPosition() == CXTPCommandBar::xtpBarFloating;
        // The docked rectangle follows the dock bar's coordinates; docking
        // wants it on the screen.
        CRect rcScreen = m_rectMRUDockPos;
        if (!bChanged) {
            pDock->ClientToScreen(&rcScreen);
        } else {
            // Only the size of the docked rectangle is still of use; the position comes from the
            // drag frame. An empty size, as left by docking without a rectangle, gives way to the
            // whole frame.
            rcScreen = CRect(m_rectDragFrame.TopLeft(), m_rectMRUDockPos.Size());
            if (rcScreen.IsRectEmpty())
                rcScreen = m_rectDragFrame;
        }
        pCommandBars->DockCommandBar(m_pBar, rcScreen, pDock);
        if (bChanged) {
            pCommandBars->RecalcFrameLayout(FALSE);
            // The layout may have placed the toolbar elsewhere than asked, so the real position is
            // taken as the base for the next steps.
            m_pBar->GetWindowRect(&m_rectMRUDockPos);
            pDock->ScreenToClient(&m_rectMRUDockPos);
        }
        m_ptLast = pt;
        return;
    }
    if (m_pBar->GetFlags() & CXTPCommandBar::davFlagFloating) {
        if (m_pBar->GetPosition() != CXTPCommandBar::xtpBarFloating) {
            pCommandBars->FloatCommandBar(m_pBar);
            // The floating shape differs from the docked one, so the frame gets the new size and
            // is then shifted back under the cursor.
            const CSize sz = m_pBar->CalcDynamicLayout(0, kModeFloatMru);
            m_rectDragFrame = CRect(m_rectDragFrame.TopLeft(), sz);
            EnsurePointInside(m_rectDragFrame, pt);
        }
        KeepOnScreen(m_rectDragFrame);
        ::SetWindowPos(m_pBar->m_hWnd, nullptr, m_rectDragFrame.left, m_rectDragFrame.top, m_rectDragFrame.Width(),
                       m_rectDragFrame.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        m_pBar->Invalidate(FALSE);
        m_ptLast = pt;
    }
}

// Resizes a toolbar whose size follows from its content: one edge gives a wanted width or height,
// and CalcDynamicLayout answers the full size for it.
void CXTPDockContext::Resize(CPoint pt)
{
    const CSize delta = pt - m_ptLast;
    int nLength = 0;
    DWORD dwMode = kModeResizeWidth;
    switch (m_nDragMode) {
    case HTLEFT:
        m_rectDragFrame.left += delta.cx;
        nLength = m_rectDragFrame.Width();
        break;
    case HTRIGHT:
        m_rectDragFrame.right += delta.cx;
        nLength = m_rectDragFrame.Width();
        break;
    case HTTOP:
        m_rectDragFrame.top += delta.cy;
        nLength = m_rectDragFrame.Height();
        dwMode = kModeResizeHeight;
        break;
    case HTBOTTOM:
        m_rectDragFrame.bottom += delta.cy;
        nLength = m_rectDragFrame.Height();
        dwMode = kModeResizeHeight;
        break;
    default:
        // Corners and other hit codes change nothing; only the last point moves on.
        m_ptLast = pt;
        return;
    }
    const CSize sz = m_pBar->CalcDynamicLayout(std::max(nLength, 0), dwMode);
    CRect rcWindow;
    m_pBar->GetWindowRect(&rcWindow);
    // If the toolbar answers its present size, the window stays, but m_rectDragFrame keeps the
    // change, so small steps add up until the next size is reached.
    if (sz != rcWindow.Size()) {
        CRect rcNew;
        // The edge opposite the dragged one stays fixed: with the right edge at 500 and a new
        // width of 120, the left edge goes to 380.
        if (m_nDragMode == HTLEFT)
            rcNew = CRect(rcWindow.right - sz.cx, rcWindow.top, rcWindow.right, rcWindow.top + sz.cy);
        else if (m_nDragMode == HTTOP)
            rcNew = CRect(rcWindow.left, rcWindow.bottom - sz.cy, rcWindow.left + sz.cx, rcWindow.bottom);
        else
            rcNew = CRect(rcWindow.TopLeft(), sz);
        const CRect rcWork = WorkAreaAt(::MonitorFromWindow(m_pBar->m_hWnd, MONITOR_DEFAULTTONEAREST));
        CRect rcTest;
        // Only a window wholly outside the work area is brought back, and it is placed flush with
        // the edge it had passed.
        if (!rcTest.IntersectRect(&rcNew, &rcWork)) {
            if (rcNew.left >= rcWork.right)
                rcNew.OffsetRect(rcWork.right - rcNew.right, 0);
            if (rcNew.right <= rcWork.left)
                rcNew.OffsetRect(rcWork.left - rcNew.left, 0);
            if (rcNew.top >= rcWork.bottom)
                rcNew.OffsetRect(0, rcWork.bottom - rcNew.bottom);
            if (rcNew.bottom <= rcWork.top)
                rcNew.OffsetRect(0, rcWork.top - rcNew.top);
        }
        ::SetWindowPos(m_pBar->m_hWnd, nullptr, rcNew.left, rcNew.top, rcNew.Width(), rcNew.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
        m_pBar->Redraw(nullptr, FALSE);
    }
    m_ptLast = pt;
}

// Unlike Resize this takes corners too, moving both of their edges, and hands the wanted rectangle
// to the toolbar itself.
void CXTPDockContext::ResizeFrame(CPoint pt)
{
    const CSize delta = pt - m_ptLast;
    const int nHit = m_nDragMode;
    if (nHit == HTLEFT || nHit == HTTOPLEFT || nHit == HTBOTTOMLEFT)
        m_rectDragFrame.left += delta.cx;
    if (nHit == HTRIGHT || nHit == HTTOPRIGHT || nHit == HTBOTTOMRIGHT)
        m_rectDragFrame.right += delta.cx;
    if (nHit == HTTOP || nHit == HTTOPLEFT || nHit == HTTOPRIGHT)
        m_rectDragFrame.top += delta.cy;
    if (nHit == HTBOTTOM || nHit == HTBOTTOMLEFT || nHit == HTBOTTOMRIGHT)
        m_rectDragFrame.bottom += delta.cy;
    CRect rcWindow;
    m_pBar->GetWindowRect(&rcWindow);
    if (m_rectDragFrame.Size() != rcWindow.Size()) {
        const CRect rcWork = WorkAreaAt(::MonitorFromWindow(m_pBar->m_hWnd, MONITOR_DEFAULTTONEAREST));
        CRect rc;
        // The toolbar gets only the part inside the work area; a frame wholly outside it leaves
        // the window as it is.
        if (rc.IntersectRect(&m_rectDragFrame, &rcWork) && !rc.IsRectEmpty()) {
            m_pBar->ResizeBar(rc, nHit);
            m_pBar->Redraw(nullptr, FALSE);
        }
    }
    m_ptLast = pt;
}

BOOL CXTPDockContext::ToggleDocking()
{
    CXTPCommandBars* pCommandBars = m_pBar->GetCommandBars();
    if (pCommandBars == nullptr)
        return FALSE;
    if (m_pBar->GetPosition() == CXTPCommandBar::xtpBarFloating) {
        if ((m_pBar->GetFlags() & 0x0F) == 0)
            return FALSE;
        CXTPDockBar* pDock = pCommandBars->GetDockBar(m_uMRUDockPos);
        if (pDock == nullptr)
            return FALSE;
        // Remembered in the dock bar's client coordinates, but DockCommandBar is given screen
        // coordinates, as in Move.
        CRect rc = m_rectMRUDockPos;
        pDock->ClientToScreen(&rc);
        pCommandBars->DockCommandBar(m_pBar, rc, pDock);
        pCommandBars->RecalcFrameLayout(FALSE);
    } else {
        if (!(m_pBar->GetFlags() & CXTPCommandBar::davFlagFloating) ||
            !pCommandBars->GetCommandBarsOptions()->bDblClickFloat)
            return FALSE;
        CPoint pt = m_ptMRUFloatPos;
        // Without a usable floating position the toolbar floats where it is docked now. This has
        // to be worked out before FloatCommandBar, while its dock bar can still convert the point.
        if (pt.x <= 0 || pt.y <= 0) {
            pt = m_rectMRUDockPos.TopLeft();
            if (CXTPDockBar* pDock = m_pBar->GetDockBar())
                pDock->ClientToScreen(&pt);
        }
        if (!pCommandBars->FloatCommandBar(m_pBar))
            return FALSE;
        const CSize sz = m_pBar->CalcDynamicLayout(0, kModeFloatMru);
        ::SetWindowPos(m_pBar->m_hWnd, nullptr, pt.x, pt.y, sz.cx, sz.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    pCommandBars->GetCommandBarsOptions()->bDirtyState = TRUE;
    return TRUE;
}

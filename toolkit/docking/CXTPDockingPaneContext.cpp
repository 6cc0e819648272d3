#include "toolkit/docking/CXTPDockingPaneContext.h"

#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneBaseContainer.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

CXTPDockingPaneContext::CXTPDockingPaneContext(CXTPDockingPaneManager* pManager) : m_pManager(pManager)
{
}

CXTPDockingPaneContext::~CXTPDockingPaneContext() = default;

void CXTPDockingPaneContext::AdjustSizingRect(CWnd*, UINT, LPRECT)
{
}

void CXTPDockingPaneContext::KeepRectOnScreen(CRect& rc)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    if (!::GetMonitorInfoW(::MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST), &mi))
        return;
    const CRect rcWork(mi.rcWork);
    const int nKeepX = DAVGetDpiHelper()->ScaleX(10);
    const int nKeepY = DAVGetDpiHelper()->ScaleY(10);
    if (rcWork.bottom - rc.top < nKeepY)
        rc.OffsetRect(0, rcWork.bottom - nKeepY - rc.top);
    if (rc.bottom - rcWork.top < nKeepY)
        rc.OffsetRect(0, rcWork.top + nKeepY - rc.bottom);
    if (rcWork.right - rc.left < nKeepX)
        rc.OffsetRect(rcWork.right - nKeepX - rc.left, 0);
    if (rc.right - rcWork.left < nKeepX)
        rc.OffsetRect(rcWork.left + nKeepX - rc.right, 0);
}

void CXTPDockingPaneContext::KeyboardMove(CXTPDockingPaneBase* pNode)
{
    if (pNode == nullptr)
        return;
    CRect rc = pNode->GetScreenRect();
    CPoint pt(rc.left + rc.Width() / 2, rc.top + 8);
    ::SetCursorPos(pt.x, pt.y);
    m_bKeyboardDrag = TRUE;
    Drag(pNode, pt);
    m_bKeyboardDrag = FALSE;
}

void CXTPDockingPaneContext::Drag(CXTPDockingPaneBase* pNode, CPoint pt)
{
    if (pNode == nullptr)
        return;
    CRect rcStart = pNode->GetScreenRect();
    if (rcStart.IsRectEmpty())
        rcStart = CRect(pt, pNode->GetDockingSize());
    StartDrag(pNode, pt, rcStart);
}

void CXTPDockingPaneContext::StartDrag(CXTPDockingPaneBase* pNode, CPoint pt, CRect rcStart)
{
    if (pNode == nullptr || m_pManager == nullptr || m_pManager->GetSafeHwnd() == nullptr)
        return;
    CXTPDockingPaneBaseList lstPanes;
    if (pNode->GetType() == NodeTypePane)
        lstPanes.AddTail(pNode);
    else
        pNode->CollectByType(NodeTypePane, lstPanes);
    if (lstPanes.IsEmpty())
        return;
    m_pNode = pNode;
    m_ptLast = pt;
    m_rcDrag = rcStart;

    HWND hwndCapture = m_pManager->GetSafeHwnd();
    const BOOL bDropped = Track(hwndCapture);
    DrawFeedback(TRUE);
    if (bDropped) {
        // Every pane must allow floating; any cancel keeps the node in place.
        CXTPDockingPane* pFirst = static_cast<CXTPDockingPane*>(lstPanes.GetHead());
        BOOL bCancelled = FALSE;
        for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr && !bCancelled;) {
            CXTPDockingPane* pPane = static_cast<CXTPDockingPane*>(lstPanes.GetNext(pos));
            if ((pPane->GetOptions() & davPaneNoFloatable) || m_pManager->NotifyAction(BeforeFloat, pPane))
                bCancelled = TRUE;
        }
        if (!bCancelled) {
            m_pManager->FloatPane(pNode, m_rcDrag);
            m_pManager->NotifyAction(AfterFloat, pFirst);
        }
    }
    m_pNode = nullptr;
}

BOOL CXTPDockingPaneContext::Track(HWND hwndCapture)
{
    ::SetCapture(hwndCapture);
    BOOL bDropped = FALSE;
    while (::GetCapture() == hwndCapture) {
        MSG msg;
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE: {
            CPoint pt;
            ::GetCursorPos(&pt);
            m_rcDrag.OffsetRect(pt - m_ptLast);
            m_ptLast = pt;
            DrawFeedback(FALSE);
            break;
        }
        case WM_LBUTTONUP:
            bDropped = TRUE;
            ::ReleaseCapture();
            break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
                ::ReleaseCapture();
            else if (msg.wParam == VK_RETURN) {
                bDropped = TRUE;
                ::ReleaseCapture();
            }
            break;
        case WM_RBUTTONDOWN:
        case WM_CANCELMODE:
            ::ReleaseCapture();
            break;
        default:
            ::DispatchMessageW(&msg);
            break;
        }
    }
    if (::GetCapture() == hwndCapture)
        ::ReleaseCapture();
    return bDropped;
}

void CXTPDockingPaneContext::DrawFeedback(BOOL bRemove)
{
    HDC hdc = ::GetDCEx(nullptr, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (hdc == nullptr)
        return;
    // An inverted frame: drawing it again at the same place removes it.
    if (m_bFeedbackShown) {
        ::DrawFocusRect(hdc, &m_rcLastDrawn);
        m_bFeedbackShown = FALSE;
    }
    if (!bRemove) {
        m_rcLastDrawn = m_rcDrag;
        ::DrawFocusRect(hdc, &m_rcLastDrawn);
        m_bFeedbackShown = TRUE;
    }
    ::ReleaseDC(nullptr, hdc);
}

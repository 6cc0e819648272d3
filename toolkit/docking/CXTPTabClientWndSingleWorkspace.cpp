/*
 * Feeds window messages into the inherited tab manager: paint messages go through Paint to the
 * paint manager, clicks and mouse moves to the Perform methods. A button press passes
 * PreTranslateMessage first and reaches WindowProc only if the frame declines it. WindowProc and
 * Paint both test m_pTabClientWnd, so the window can receive messages with no client attached;
 * Paint then draws nothing.
 */
#include "toolkit/docking/CXTPTabClientWndSingleWorkspace.h"

#include "platform/classlib/CMDIFrameWnd.h"
#include "platform/classlib/CPaintDC.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/DAVTabClientMessages.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPToolTipContext.h"

CXTPTabClientWnd::CSingleWorkspace::~CSingleWorkspace()
{
    // The window has to go while this class's part of the object still exists: during a base
    // destructor, virtual calls such as WindowProc no longer arrive here.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CXTPTabClientWnd::CSingleWorkspace::RedrawControl(LPCRECT lpRect, BOOL)
{
    // Requests made while the client's layout lock is held are dropped, not remembered, so whoever
    // lifts the lock must ask for the redraw.
    if (m_hWnd != nullptr && (m_pTabClientWnd == nullptr || !m_pTabClientWnd->m_bLockReposition))
        InvalidateRect(lpRect, FALSE);
}

BOOL CXTPTabClientWnd::CSingleWorkspace::PreTranslateMessage(MSG* pMsg)
{
    // Button presses go to the frame first, as the MDI client's own do.
    const UINT message = pMsg->message;
    // The range less the two button-up messages leaves the left and right presses and
    // double-clicks and the middle press. A nonzero answer from the frame swallows the message, so
    // no tab sees it.
    if (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDOWN && message != WM_LBUTTONUP && message != WM_RBUTTONUP &&
        m_pTabClientWnd != nullptr && m_pTabClientWnd->GetFrame() != nullptr &&
        m_pTabClientWnd->GetFrame()->SendMessage(DAV_WM_TABCLIENTMOUSE, message, pMsg->lParam) != 0)
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

INT_PTR CXTPTabClientWnd::CSingleWorkspace::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    return const_cast<CSingleWorkspace*>(this)->PerformToolHitTest(m_hWnd, point, pTI);
}

void CXTPTabClientWnd::CSingleWorkspace::Paint(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    if (m_pTabClientWnd == nullptr)
        return;
    // The MDI area is the MDI client's to paint.
    if (m_pTabClientWnd->m_hWnd != nullptr) {
        CRect rcClient;
        m_pTabClientWnd->GetWindowRect(&rcClient);
        // The clip region needs the strip's own client coordinates, while GetWindowRect answers in
        // screen coordinates.
        ScreenToClient(&rcClient);
        pDC->ExcludeClipRect(&rcClient);
    }
    GetPaintManager()->DrawTabControl(this, pDC, rc);
}

LRESULT CXTPTabClientWnd::CSingleWorkspace::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pTabClientWnd != nullptr && m_hWnd != nullptr)
        m_pTabClientWnd->GetToolTipContext()->FilterToolTipMessage(this, message, wParam, lParam);
    // The casts keep the sign: with the mouse captured, a point left of the window arrives as,
    // say, 0xFFF6 and must read as -10, not 65526.
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        CPaintDC dcPaint(this);
        CRect rc;
        GetClientRect(&rc);
        // Declared after dcPaint and so destroyed before it, while the paint DC it was built on is
        // still valid.
        CXTPBufferDC dc(dcPaint.m_hDC, rc);
        Paint(&dc);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (m_pTabClientWnd != nullptr)
            PerformClick(m_hWnd, pt);
        return 0;
    case WM_MOUSEMOVE:
        if (m_pTabClientWnd != nullptr)
            PerformMouseMove(m_hWnd, pt);
        break;
    case WM_MOUSELEAVE:
        // No leave position comes with the message, so a point outside the client area stands in
        // for it and lies on no tab.
        if (m_pTabClientWnd != nullptr)
            PerformMouseMove(m_hWnd, CPoint(-1, -1));
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

/*
 * Hosts a floating control bar in a small owned window. The bar is not stored but looked up among
 * the child windows each time, so layout and closing follow what is really there. When the bar's
 * window is destroyed, a posted WM_CLOSE brings the frame down after it.
 */
#include "platform/classlib/CMiniDockFrameWnd.h"

#include "platform/classlib/CControlBar.h"

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CMiniFrameWnd)
    ON_WM_CLOSE()
    ON_MESSAGE(WM_PARENTNOTIFY, OnParentNotify)
END_MESSAGE_MAP()

BOOL CMiniDockFrameWnd::Create(CWnd* pParent)
{
    m_bAutoMenuEnable = FALSE;
    // Created without WS_VISIBLE and with an empty rectangle; RecalcLayout gives it its size.
    return CMiniFrameWnd::CreateEx(WS_EX_TOOLWINDOW, nullptr, nullptr,
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_SYNCACTIVE | MFS_MOVEFRAME,
                                   CRect(0, 0, 0, 0), pParent, 0);
}

CControlBar* CMiniDockFrameWnd::GetControlBar() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        // The permanent lookup skips children that have no lasting object of their own and creates
        // no temporary wrappers.
        CWnd* pWnd = CWnd::FromHandlePermanent(hChild);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CControlBar)))
            return static_cast<CControlBar*>(pWnd);
    }
    return nullptr;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL)
{
    CControlBar* pBar = GetControlBar();
    if (pBar == nullptr || m_bInRecalcLayout)
        return;
    // Resizing can lead back into this method, and the flag makes such a nested call return at
    // once.
    m_bInRecalcLayout = TRUE;
    const DWORD dwBarStyle = pBar->GetBarStyle();
    const BOOL bHorz = (dwBarStyle & CBRS_ORIENT_HORZ) != 0 || (dwBarStyle & CBRS_ALIGN_ANY) == 0;
    // The bar may change this frame's style while it lays itself out.
    const CSize size = pBar->CalcDynamicLayout(-1, (bHorz ? LM_HORZ : 0) | LM_MRUWIDTH | LM_COMMIT);
    // Grows the bar's size by the frame's borders. With 3-pixel borders and a 20-pixel caption,
    // 200 x 30 becomes (-3, -23, 203, 33), so the window is 206 x 56.
    CRect rcWindow(0, 0, size.cx, size.cy);
    ::AdjustWindowRectEx(&rcWindow, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(nullptr, 0, 0, rcWindow.Width(), rcWindow.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    pBar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    m_bInRecalcLayout = FALSE;
}

void CMiniDockFrameWnd::OnClose()
{
    // With a bar still inside, closing only hides the frame, so the bar can be shown again.
    if (GetControlBar() == nullptr)
        DestroyWindow();
    else
        ShowWindow(SW_HIDE);
}

LRESULT CMiniDockFrameWnd::OnParentNotify(WPARAM wParam, LPARAM)
{
    // The bar's window is going: close once its destruction is over.
    if (LOWORD(wParam) == WM_DESTROY) {
        ShowWindow(SW_HIDE);
        // Posted, not sent: the notice comes while the bar's window still exists, and OnClose
        // would then find the bar and merely hide the frame.
        PostMessage(WM_CLOSE);
    }
    return 0;
}

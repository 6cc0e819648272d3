/*
 * Fills a translucent popup with the selection colour as drag feedback. The window is created on
 * demand, and later calls to CreatePreview keep the existing one until it is destroyed.
 */
#include "toolkit/docking/CXTPDockingPaneContextAlphaWnd.h"

#include "platform/classlib/CPaintDC.h"

BEGIN_MESSAGE_MAP(CXTPDockingPaneContextAlphaWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CXTPDockingPaneContextAlphaWnd::~CXTPDockingPaneContextAlphaWnd()
{
    // Destroyed here, while the object is still of this class, so that the empty PostNcDestroy
    // override is the one that runs.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CXTPDockingPaneContextAlphaWnd::CreatePreview(CWnd* pOwner,
                                                   BOOL(WINAPI* pfnSetLayered)(HWND, COLORREF, BYTE, DWORD))
{
    if (m_hWnd != nullptr)
        return TRUE;
    const wchar_t* pszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    if (!CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, pszClass, L"", WS_POPUP, CRect(0, 0, 0, 0), pOwner,
                  0))
        return FALSE;
    if (pfnSetLayered != nullptr)
        pfnSetLayered(m_hWnd, 0, 100, LWA_ALPHA);
    return TRUE;
}

BOOL CXTPDockingPaneContextAlphaWnd::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area, so erasing first would only add flicker.
    return TRUE;
}

void CXTPDockingPaneContextAlphaWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    ::FillRect(dc.GetSafeHdc(), &rc, ::GetSysColorBrush(COLOR_HIGHLIGHT));
}

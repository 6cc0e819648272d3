/*
 * Creates small caption frames and controls how their captions are drawn. CreateEx separates the
 * MFS_ bits from the real window styles and remembers whether activation is to be synchronised;
 * OnNcActivate later uses that to choose the caption state. Create is the same path without
 * extended styles.
 */
#include "platform/classlib/CMiniFrameWnd.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
    ON_WM_NCACTIVATE()
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

BOOL CMiniFrameWnd::Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                           UINT nID)
{
    return CreateEx(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle,
                             const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    m_strTitle = lpWindowName;
    m_bSyncActive = (dwStyle & MFS_SYNCACTIVE) != 0;
    // The MFS_ bits are ours, not the system's.
    DWORD dwWinStyle =
        dwStyle & ~(MFS_SYNCACTIVE | MFS_4THICKFRAME | MFS_THICKFRAME | MFS_MOVEFRAME | MFS_BLOCKSYSMENU);
    // Must test dwStyle, since dwWinStyle has already lost these bits.
    if (dwStyle & (MFS_THICKFRAME | MFS_4THICKFRAME))
        dwWinStyle |= WS_THICKFRAME;
    if (dwWinStyle & WS_CAPTION)
        dwExStyle |= WS_EX_TOOLWINDOW;
    HWND hWndParent = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
    // For a child window the system's menu argument carries the control ID; for other windows nID
    // is not used.
    HMENU hMenuOrId = (dwWinStyle & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)) : nullptr;
    return CWnd::CreateEx(dwExStyle, lpClassName, lpWindowName, dwWinStyle, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top, hWndParent, hMenuOrId);
}

BOOL CMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Without a class name, one is registered with an arrow cursor and the button-face background.
    // The 1 is added because Windows expects system colours given as brushes that way.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return TRUE;
}

BOOL CMiniFrameWnd::OnNcActivate(BOOL bActive)
{
    // The state the system passed is replaced: the caption is active if the active window is this
    // frame, its owner, or another window with the same owner.
    if (m_bSyncActive) {
        // Shown active while the owner (or anything of the application) is.
        HWND hWndActive = ::GetActiveWindow();
        HWND hWndOwner = ::GetWindow(m_hWnd, GW_OWNER);
        bActive = hWndActive == m_hWnd || (hWndOwner != nullptr && hWndActive == hWndOwner) ||
                  (hWndActive != nullptr && ::GetWindow(hWndActive, GW_OWNER) == hWndOwner);
    }
    m_bActive = bActive;
    return static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, bActive, 0));
}

void CMiniFrameWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    // A mini frame neither minimises nor maximises.
    UINT nCmd = nID & 0xFFF0;
    // The low four bits are the system's own: a double-click on the caption can send 0xF032, which
    // masks to SC_MAXIMIZE (0xF030).
    if (nCmd == SC_MINIMIZE || nCmd == SC_MAXIMIZE)
        return;
    CFrameWnd::OnSysCommand(nID, lParam);
}

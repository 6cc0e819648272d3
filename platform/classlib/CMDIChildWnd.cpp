/*
 * Runs one document window inside an MDI main window, from creation to closing. LoadFrame gathers
 * the menu, accelerators and title and hands them to Create, which has the MDI client make the
 * window; the creation context travels through the MDI record to OnCreate. Afterwards
 * ActivateFrame shows the window, and each WM_MDIACTIVATE lets OnMDIActivate bring the view, the
 * captions and the menu bar into step. Work on the main window goes through GetMDIFrame, which
 * looks up the window parents at each call and may give null.
 */
#include "platform/classlib/CMDIChildWnd.h"
#include "platform/classlib/AfxFrameworkString.h"
#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CCreateContext.h"
#include "platform/classlib/CDocument.h"
#include "platform/classlib/CMDIFrameWnd.h"
#include "platform/classlib/CMenu.h"
#include "platform/classlib/CMultiDocTemplate.h"
#include "platform/classlib/CView.h"
#include "platform/classlib/CWinApp.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_MDIACTIVATE()
    ON_WM_SIZE()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Set before the base call, so a caller's style without WS_CHILD still yields a child window.
    cs.style |= WS_CHILD;
    return CFrameWnd::PreCreateWindow(cs);
}

// Makes the window in two stages: a CREATESTRUCTW that PreCreateWindow may alter, then an
// MDICREATESTRUCTW copied from it for the MDI client. A null parent stands for the application's
// main window, which must then be a CMDIFrameWnd. The call fails if that frame has no MDI client
// yet.
BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    if (pParentWnd == nullptr) {
        CWnd* pMainWnd = AfxGetMainWnd();
        if (pMainWnd == nullptr || !pMainWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
            return FALSE;
        pParentWnd = static_cast<CMDIFrameWnd*>(pMainWnd);
    }
    if (pParentWnd->m_hWndMDIClient == nullptr)
        return FALSE;
    // The client area the child is placed in must be laid out already.
    pParentWnd->RecalcLayout();

    CREATESTRUCTW cs = {};
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = rect.left;
    cs.y = rect.top;
    // The rectangle holds edges while the record wants extents: left 10 and right 210 give a width
    // of 200.
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = pParentWnd->m_hWnd;
    cs.hInstance = ::GetModuleHandleW(nullptr);
    cs.lpCreateParams = pContext;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // Kept for OnUpdateFrameTitle, which falls back on it when the child has no document.
    m_strTitle = lpszWindowName;

    // Made hidden; showing is ActivateFrame's business.
    MDICREATESTRUCTW mcs = {};
    mcs.szClass = cs.lpszClass;
    mcs.szTitle = cs.lpszName;
    mcs.hOwner = cs.hInstance;
    mcs.x = cs.x;
    mcs.y = cs.y;
    mcs.cx = cs.cx;
    mcs.cy = cs.cy;
    // Only the copy loses the two bits. cs.style keeps them, and the showing step below reads them
    // from there.
    mcs.style = static_cast<DWORD>(cs.style) & ~(WS_MAXIMIZE | WS_VISIBLE);
    mcs.lParam = reinterpret_cast<LPARAM>(cs.lpCreateParams);

    // The hook must be set right before the message, because the window procedure already runs
    // during WM_MDICREATE and needs this object attached to the new handle.
    AfxHookWindowCreate(this);
    HWND hWnd = reinterpret_cast<HWND>(
        ::SendMessageW(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    if (!AfxUnhookWindowCreate())
        PostNcDestroy(); // never attached: nothing else deletes it
    if (hWnd == nullptr)
        return FALSE;

    // Skipped when the caller left out WS_VISIBLE, as CreateNewChild does; the window then stays
    // hidden until ActivateFrame.
    if (cs.style & WS_VISIBLE) {
        ::BringWindowToTop(hWnd);
        if (cs.style & WS_MINIMIZE)
            ShowWindow(SW_SHOWMINIMIZED);
        else if (cs.style & WS_MAXIMIZE)
            ShowWindow(SW_SHOWMAXIMIZED);
        else
            ShowWindow(SW_SHOWNORMAL);
        pParentWnd->MDIActivate(this);
        ::SendMessageW(pParentWnd->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
    return TRUE;
}

// Collects what the child needs from the resource ID and the template, then leaves the window
// itself to Create. The shared handles are stored first, because an activation arriving during
// creation already reads m_hMenuShared in OnUpdateFrameMenu.
BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    dwDefaultStyle |= WS_CHILD;
    dwDefaultStyle &= ~WS_POPUP;
    // The template's menu and accelerators serve every child of it.
    if (pContext != nullptr && pContext->m_pNewDocTemplate != nullptr &&
        pContext->m_pNewDocTemplate->IsKindOf(RUNTIME_CLASS(CMultiDocTemplate))) {
        CMultiDocTemplate* pTemplate = static_cast<CMultiDocTemplate*>(pContext->m_pNewDocTemplate);
        m_hMenuShared = pTemplate->m_hMenuShared;
        m_hAccelTable = pTemplate->m_hAccelTable;
    }
    CString strFullString;
    CString strTitle;
    // A missing string is no failure: the child is made with an empty title. Otherwise the title
    // is the first part of the resource string.
    if (AfxLoadString(nIDResource, strFullString))
        AfxExtractSubString(strTitle, strFullString, 0);
    LPCTSTR lpszClass = GetIconWndClass(dwDefaultStyle, nIDResource);
    CMDIFrameWnd* pMDIFrame = nullptr;
    // A parent of another class is passed on as null, so Create tries the main window instead.
    if (pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        pMDIFrame = static_cast<CMDIFrameWnd*>(pParentWnd);
    return Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, pMDIFrame, pContext);
}

// For a window made by WM_MDICREATE the system passes the MDICREATESTRUCT as the creation
// parameter, so the context lies one step deeper than in an ordinary frame. It is null when the
// caller gave none.
int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // The creation context rides in the MDI record.
    const MDICREATESTRUCTW* pmcs = static_cast<const MDICREATESTRUCTW*>(lpcs->lpCreateParams);
    CCreateContext* pContext = pmcs != nullptr ? reinterpret_cast<CCreateContext*>(pmcs->lParam) : nullptr;
    return OnCreateHelper(lpcs, pContext);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // An MDI child goes through its client, which then activates the next.
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame != nullptr && pFrame->m_hWndMDIClient != nullptr) {
        // The message is handled before the call returns, and the object may have gone with its
        // window by then, so no member is read after this.
        MDIDestroy();
        return TRUE;
    }
    return CFrameWnd::DestroyWindow();
}

// Climbs two levels, from the child to the MDI client and from there to the frame. Only an object
// already attached to the handle counts; no temporary wrapper is made. The result is null when the
// grandparent is not a CMDIFrameWnd, so callers test it.
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    HWND hWndMDIClient = ::GetParent(m_hWnd);
    HWND hWndFrame = hWndMDIClient != nullptr ? ::GetParent(hWndMDIClient) : nullptr;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWndFrame);
    if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return nullptr;
    return static_cast<CMDIFrameWnd*>(pWnd);
}

// Asks the client to destroy the child, since a direct destroy would leave the client's own record
// of its children out of step.
void CMDIChildWnd::MDIDestroy()
{
    HWND hWndMDIClient = ::GetParent(m_hWnd);
    ::SendMessageW(hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIActivate()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIMaximize()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIRestore()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// Replaces what LoadFrame stored. The menu bar does not change here; it follows at the next
// OnUpdateFrameMenu.
void CMDIChildWnd::SetHandles(HMENU hMenu, HACCEL hAccel)
{
    m_hMenuShared = hMenu;
    m_hAccelTable = hAccel;
}

// MDI children need this default procedure in place of the ordinary one: it handles the
// maximising, activation and system keys that involve the MDI client.
LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefMDIChildProcW(m_hWnd, message, wParam, lParam);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    // The child's own shortcuts act through the main window, so that the
    // command takes the whole routing.
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // When both tables are the same the frame tries it in its own PreTranslateMessage, so it is
    // passed over here.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && pFrame != nullptr && m_hAccelTable != nullptr &&
        m_hAccelTable != pFrame->GetDefaultAccelerator() &&
        ::TranslateAcceleratorW(pFrame->m_hWnd, m_hAccelTable, pMsg))
        return TRUE;
    return FALSE;
}

BOOL CMDIChildWnd::RouteCmdMsgNoApp(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return RouteCmdMsg(nID, nCode, pExtra, pHandlerInfo, FALSE);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    // Read before the base call, which may show the window and so set the very bit being tested. A
    // child that was visible and already active gets no second activation.
    BOOL bVisibleThen = (GetStyle() & WS_VISIBLE) != 0;
    CMDIFrameWnd* pFrameWnd = GetMDIFrame();
    // Only -1 leaves the choice to this code; an explicit show command passes through unchanged.
    // With the active child maximised, -1 becomes SW_SHOWMAXIMIZED.
    if (nCmdShow == -1 && pFrameWnd != nullptr) {
        // A new child takes the maximised state of the one before.
        BOOL bMaximized = FALSE;
        pFrameWnd->MDIGetActive(&bMaximized);
        DWORD dwStyle = GetStyle();
        if (bMaximized || (dwStyle & WS_MAXIMIZE))
            nCmdShow = SW_SHOWMAXIMIZED;
        else if (dwStyle & WS_MINIMIZE)
            nCmdShow = SW_SHOWMINIMIZED;
    }
    CFrameWnd::ActivateFrame(nCmdShow);
    if (pFrameWnd == nullptr)
        return;
    // Showing does not activate an MDI child: do it, unless it stays hidden.
    if ((!bVisibleThen || pFrameWnd->MDIGetActive() != this) && (GetStyle() & WS_VISIBLE))
        pFrameWnd->MDIActivate(this);
    ::SendMessageW(pFrameWnd->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
}

// Both sides of a switch get this message. Going from child A to B, A is called with bActivate
// false and B as pActivateWnd, so the title keeps a document. When the last child closes,
// pActivateWnd is null, and both the title and the menu fall back to the frame's own.
void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* /*pDeactivateWnd*/)
{
    CView* pActiveView = GetActiveView();
    if (!bActivate && pActiveView != nullptr)
        pActiveView->OnActivateView(FALSE, pActiveView, pActiveView);
    // The title drops the document only when the last child goes.
    OnUpdateFrameTitle(bActivate || pActivateWnd != nullptr);
    if (bActivate && pActiveView != nullptr)
        pActiveView->OnActivateView(TRUE, pActiveView, pActiveView);
    OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
    Default();
}

// Picks the menu in the order hMenuAlt, the document's default menu, m_hMenuShared. A child that
// loses activation to another one only refreshes the window list, since the incoming child sets
// its own menu.
void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == nullptr)
        return;
    if (hMenuAlt == nullptr && bActivate) {
        CDocument* pDoc = GetActiveDocument();
        if (pDoc != nullptr)
            hMenuAlt = pDoc->GetDefaultMenu();
    }
    if (hMenuAlt == nullptr)
        hMenuAlt = m_hMenuShared;
    if (hMenuAlt != nullptr && bActivate) {
        pFrame->MDISetMenu(CMenu::FromHandle(hMenuAlt), CMenu::FromHandle(pFrame->GetWindowMenuPopup(hMenuAlt)));
    } else if (hMenuAlt != nullptr && !bActivate && pActivateWnd == nullptr) {
        // The last child goes: the frame's own menu comes back.
        HMENU hMenuDefault = pFrame->m_hMenuDefault;
        if (hMenuDefault != nullptr)
            pFrame->MDISetMenu(CMenu::FromHandle(hMenuDefault),
                               CMenu::FromHandle(pFrame->GetWindowMenuPopup(hMenuDefault)));
    } else {
        ::SendMessageW(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // The main caption is updated even when this child lacks FWS_ADDTOTITLE; that style governs
    // only the child's own caption below.
    if (pFrame != nullptr)
        pFrame->OnUpdateFrameTitle(bAddToTitle);
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    if (bAddToTitle) {
        CDocument* pDocument = GetActiveDocument();
        CString strText = pDocument != nullptr ? pDocument->GetTitle() : m_strTitle;
        // Tells apart several windows on one document: title "Report" with m_nWindow 2 gives
        // "Report:2", while 0 adds nothing.
        if (m_nWindow > 0) {
            CString strNumber;
            strNumber.Format(L":%d", m_nWindow);
            strText += strNumber;
        }
        CString current;
        GetWindowText(current);
        // An unchanged caption is not set again, which spares a repaint and another round of
        // caption messages.
        if (current != strText)
            SetWindowText(strText);
    }
}

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    // Maximising and restoring change what the main caption shows.
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame != nullptr && (nType == SIZE_MAXIMIZED || nType == SIZE_RESTORED))
        pFrame->DelayUpdateFrameTitle();
}

int CMDIChildWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    int nResult = CFrameWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // The base class may refuse activation, and this must be respected before the MDI activation
    // below is tried.
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    // A click in an inactive child activates it.
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame != nullptr && pFrame->MDIGetActive() != this)
        MDIActivate();
    return nResult;
}

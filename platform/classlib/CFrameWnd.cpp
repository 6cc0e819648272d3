/*
 * Runs a frame window: it creates the window with its menu, accelerators and view, lays out
 * control bars around the view, and closes documents with their last frame. LoadFrame leads
 * through Create and OnCreate to CreateView; InitialUpdateFrame then initializes the views and
 * shows the frame. Commands go to the active view, then the frame, then the application. Menu,
 * title and layout work can be put off in m_nIdleFlags until OnIdleUpdateCmdUI, and the status
 * text follows m_nIDTracking, the prompt wanted, and m_nIDLastMessage, the one shown. The object
 * deletes itself once its window is gone.
 */
#include "platform/classlib/CFrameWnd.h"
#include <dde.h>
#include <shellapi.h>
#include "platform/classlib/AfxFrameworkString.h"
#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CControlBar.h"
#include "platform/classlib/CMiniDockFrameWnd.h"
#include "platform/classlib/CCreateContext.h"
#include "platform/classlib/CDdeShellServer.h"
#include "platform/classlib/CDocument.h"
#include "platform/classlib/CMenu.h"
#include "platform/classlib/CView.h"
#include "platform/classlib/CWinApp.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_ERASEBKGND()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_SETCURSOR()
    ON_WM_DROPFILES()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_POPMESSAGESTRING, OnPopMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_DDE_INITIATE, OnDDEInitiate)
    ON_MESSAGE(WM_DDE_EXECUTE, OnDDEExecute)
    ON_MESSAGE(WM_DDE_TERMINATE, OnDDETerminate)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
END_MESSAGE_MAP()

CFrameWnd::~CFrameWnd()
{
    if (m_hAccelTable != nullptr && m_hAccelTable != GetDefaultAccelerator())
        ::DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // The view draws its own edge.
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

LPCTSTR CFrameWnd::GetIconWndClass(DWORD /*dwDefaultStyle*/, UINT nIDResource)
{
    LPCTSTR lpszName = MAKEINTRESOURCEW(nIDResource);
    HINSTANCE hInst = AfxFindResourceHandle(lpszName, reinterpret_cast<LPCTSTR>(RT_GROUP_ICON));
    HICON hIcon = ::LoadIconW(hInst, lpszName);
    // No icon under this id gives a null class name, the case for which PreCreateWindow registers
    // a plain class.
    if (hIcon == nullptr)
        return nullptr;
    return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                               reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), hIcon);
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    if (lpszMenuName != nullptr) {
        // A frame without its menu resource is still a frame.
        HINSTANCE hInst = AfxFindResourceHandle(lpszMenuName, reinterpret_cast<LPCTSTR>(RT_MENU));
        hMenu = ::LoadMenuW(hInst, lpszMenuName);
    }
    m_strTitle = lpszWindowName;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr, hMenu,
                  pContext)) {
        if (hMenu != nullptr)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFullString;
    // The resource string has several parts split by line breaks; the first one is the window
    // title.
    if (AfxLoadString(nIDResource, strFullString))
        AfxExtractSubString(m_strTitle, strFullString, 0);
    LPCTSTR lpszClass = GetIconWndClass(dwDefaultStyle, nIDResource);
    // Create assigns its window name to m_strTitle, so it is handed a separate copy and not a
    // pointer into the string it is about to change.
    CString strTitle = m_strTitle;
    if (!Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCEW(nIDResource), 0,
                pContext))
        return FALSE;
    m_strTitle = strTitle;
    // Kept because a document's menu may take its place later; OnUpdateFrameMenu falls back to
    // this one and OnDestroy puts it back.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    LoadAccelTable(MAKEINTRESOURCEW(nIDResource));
    // With a context, the first update is left to InitialUpdateFrame; without one the views get it
    // here.
    if (pContext == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    // A second load would overwrite the handle of the first table.
    if (m_hAccelTable != nullptr)
        return FALSE; // only once
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, reinterpret_cast<LPCTSTR>(RT_ACCELERATOR));
    m_hAccelTable = ::LoadAcceleratorsW(hInst, lpszResourceName);
    return m_hAccelTable != nullptr;
}

HACCEL CFrameWnd::GetDefaultAccelerator()
{
    HACCEL hAccelTable = m_hAccelTable;
    CDocument* pDoc = GetActiveDocument();
    if (pDoc != nullptr) {
        // A document's own table takes the place of the frame's while that document is active; the
        // two are not merged.
        HACCEL hDocAccel = pDoc->GetDefaultAccelerator();
        if (hDocAccel != nullptr)
            hAccelTable = hDocAccel;
    }
    return hAccelTable;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // The context given to Create arrives here as the window's creation parameter. It is null for
    // a frame made without one.
    return OnCreateHelper(lpcs, static_cast<CCreateContext*>(lpcs->lpCreateParams));
}

int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The -1 makes Windows destroy the new window, so a frame whose view cannot be made fails as a
    // whole.
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    // Posted, not sent, so it is handled after creation, when a status bar that a derived OnCreate
    // adds after this call exists.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT /*lpcs*/, CCreateContext* pContext)
{
    // The view must get AFX_IDW_PANE_FIRST: RecalcLayout gives the pane with that id the space
    // left by the bars, and InitialUpdateFrame looks it up by the same id.
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    // The class comes from run-time data, so its kind is checked before the cast below. Deleting a
    // null object is harmless.
    if (pObject == nullptr || !pObject->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete pObject;
        return nullptr;
    }
    CWnd* pView = static_cast<CWnd*>(pObject);
    // A view that fails in creation deletes itself when its window goes.
    if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    return pView;
}

// After this the object no longer exists, so code that destroys the window must not touch the
// frame's members afterwards. OnClose keeps DestroyWindow as its last statement for that reason.
void CFrameWnd::PostNcDestroy()
{
    delete this; // frames are always made with new
}

void CFrameWnd::OnDestroy()
{
    // The menu set on the window goes with it: make sure that is ours and not
    // a template's shared one.
    if (m_hMenuDefault != nullptr && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    CWnd::OnDestroy();
}

void CFrameWnd::OnNcDestroy()
{
    // The thread's pointers are cleared before the base call, which in this framework ends in
    // PostNcDestroy and so deletes this object.
    if (CWinThread* pThread = AfxGetThread()) {
        if (pThread->m_pMainWnd == this) {
            // The main window's end is the end of the message loop.
            AfxPostQuitMessage(0);
            pThread->m_pMainWnd = nullptr;
        }
        if (pThread->m_pActiveWnd == this)
            pThread->m_pActiveWnd = nullptr;
    }
    CWnd::OnNcDestroy();
}

void CFrameWnd::OnClose()
{
    CDocument* pDocument = GetActiveDocument();
    // The document can refuse, for example when the user cancels saving; the frame then stays
    // open.
    if (pDocument != nullptr && !pDocument->CanCloseFrame(this))
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        // The main window: every document is asked, then closed.
        if (pDocument == nullptr && !pApp->SaveAllModified())
            return;
        pApp->CloseAllDocuments(FALSE);
        // Closing the documents can destroy this very frame, and OnNcDestroy then clears
        // m_pMainWnd. The object is gone in that case, so the code below must not run.
        if (pApp->m_pMainWnd == nullptr) {
            AfxPostQuitMessage(0);
            return;
        }
    }
    // The last frame of an auto-deleting document closes the document.
    if (pDocument != nullptr && pDocument->m_bAutoDelete) {
        // Looks for a view of the document in another frame. With windows 1 and 2 on one document,
        // closing 1 finds the view in 2 and ends just this frame; closing 2 afterwards finds none
        // and closes the document.
        BOOL bOtherFrame = FALSE;
        POSITION pos = pDocument->GetFirstViewPosition();
        while (pos != nullptr) {
            CView* pView = pDocument->GetNextView(pos);
            if (pView->GetParentFrame() != this) {
                bOtherFrame = TRUE;
                break;
            }
        }
        if (!bOtherFrame) {
            // Returning at once matters here, as closing the document also takes down its frames,
            // this one included.
            pDocument->OnCloseDocument();
            return;
        }
        pDocument->PreCloseFrame(this);
    }
    DestroyWindow();
}

// Active view and document.

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // Null while the old view is told, so that a nested SetActiveView can be noticed: it leaves a
    // non-null pointer, and this outer call then gives way to it.
    m_pViewActive = nullptr;
    if (pViewOld != nullptr)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    // The old view may have chosen another one meanwhile.
    if (m_pViewActive != nullptr)
        return;
    m_pViewActive = pViewNew;
    // bNotify holds back this call alone; the old view has been told either way.
    // InitialUpdateFrame uses that to activate the view after the frame is shown.
    if (pViewNew != nullptr && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView != nullptr ? pView->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 means show as needed: a hidden frame is shown normally and a minimized one restored. A
    // frame already on screen keeps -1, so it is neither shown again nor raised.
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1) {
        ShowWindow(nCmdShow);
        if (nCmdShow != SW_HIDE && nCmdShow != SW_MINIMIZE && nCmdShow != SW_SHOWMINNOACTIVE && nCmdShow != SW_SHOWNA &&
            nCmdShow != SW_SHOWNOACTIVATE)
            BringWindowToTop();
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = nullptr;
    if (GetActiveView() == nullptr) {
        CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
            pView = static_cast<CView*>(pWnd);
            // No notification yet: the view has not had its WM_INITIALUPDATE. It hears of its
            // activation at the end, once the frame is visible.
            SetActiveView(pView, FALSE);
        }
    }
    if (bMakeVisible) {
        // Sent before the frame is shown, so the views are set up by the time they first paint.
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (pView != nullptr)
            pView->OnActivateFrame(WA_INACTIVE, this);
        // The application's first window shows the way it was asked to.
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        // The startup show command serves one frame; setting it to -1 afterwards makes later
        // frames use the default of ActivateFrame.
        if (pApp != nullptr && pApp->m_pMainWnd == nullptr) {
            nCmdShow = pApp->m_nCmdShow;
            pApp->m_nCmdShow = -1;
        }
        ActivateFrame(nCmdShow);
        if (pView != nullptr)
            pView->OnActivateView(TRUE, pView, pView);
    }
    if (pDoc != nullptr)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

// Layout.

void CFrameWnd::RecalcLayout(BOOL bNotify)
{
    // Moving the bars can bring further layout requests back here. The flag turns those nested
    // calls away, which would otherwise recurse.
    if (m_bInRecalcLayout || m_hWnd == nullptr)
        return;
    m_bInRecalcLayout = TRUE;
    if (m_nIdleFlags & idleNotify)
        bNotify = TRUE;
    (void)bNotify;
    m_nIdleFlags &= ~(idleLayout | idleNotify);
    // The bars take their strips of the client area first; the pane with AFX_IDW_PANE_FIRST gets
    // the rest, less m_rectBorder.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify)
{
    // Just leaves a mark. The layout is done by the next OnIdleUpdateCmdUI, so several requests in
    // a row cost one layout.
    m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0);
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no useful client area to share out.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    // A view that fills the client area paints it all.
    if (m_pViewActive != nullptr && m_pViewActive->m_hWnd != nullptr)
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

// Control bars.

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    // Each bar is listed once. The list does not own the bars, so a bar must be removed before it
    // is deleted, or GetControlBar would follow a dead pointer.
    if (m_listControlBars.Find(pBar) == nullptr)
        m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    POSITION pos = m_listControlBars.Find(pBar);
    if (pos != nullptr)
        m_listControlBars.RemoveAt(pos);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    if (nID == 0)
        return nullptr;
    POSITION pos = m_listControlBars.GetHeadPosition();
    while (pos != nullptr) {
        CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        // A bar can be listed before its window exists or after it has gone; such a bar has no id
        // to compare and is passed over.
        if (pBar->m_hWnd != nullptr && static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    // DelayShow notes the wish. Unless the caller accepts a delay, the bar's idle update is called
    // by hand to carry it out, and the layout then fills or frees the space.
    pBar->DelayShow(bShow);
    if (!bDelay) {
        pBar->OnIdleUpdateCmdUI(0, 0);
        RecalcLayout();
    }
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle;
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    CMiniDockFrameWnd* pDockFrame = nullptr;
    // A bar that already floats keeps its mini frame and is merely moved; a docked one gets a new
    // mini frame as its parent.
    if (pBar->IsFloating())
        pDockFrame = dynamic_cast<CMiniDockFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(pBar->m_hWnd)));
    if (pDockFrame == nullptr) {
        pDockFrame = new CMiniDockFrameWnd;
        if (!pDockFrame->Create(this)) {
            delete pDockFrame;
            return;
        }
        ::SetParent(pBar->m_hWnd, pDockFrame->m_hWnd);
    }
    // The old alignment bits are cleared first, since leaving them would mix two sides in one
    // style.
    pBar->SetBarStyle((pBar->GetBarStyle() & ~CBRS_ALIGN_ANY) | CBRS_FLOATING | (dwStyle & CBRS_ALIGN_ANY));
    // The mini frame takes its size from the bar first, then moves without resizing or activation.
    // The last layout closes the gap the bar left in this frame.
    pDockFrame->RecalcLayout();
    pDockFrame->SetWindowPos(nullptr, point.x, point.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RecalcLayout();
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar != nullptr) {
        pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
        return;
    }
    // No such bar in this frame, so another handler along the route may still answer for the item.
    pCmdUI->ContinueRouting();
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    // The menu command has the same id as the bar it toggles. FALSE lets the command travel on to
    // other handlers when this frame has no such bar.
    if (pBar == nullptr)
        return FALSE;
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}

// Status bar text.

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    // The prompt is the text before the first line break of the string.
    CString strFull = AfxLoadFrameworkString(nID);
    AfxExtractSubString(rMessage, strFull, 0);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, nID);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    UINT nIDLast = m_nIDLastMessage;
    m_nIDLastMessage = static_cast<UINT>(wParam);
    // Both ids change together, so the idle update finds nothing to do. That also protects a text
    // set directly: it comes with id 0 and stays until another prompt is asked for.
    m_nIDTracking = static_cast<UINT>(wParam);
    CWnd* pMessageBar = GetMessageBar();
    if (pMessageBar != nullptr) {
        CString strMessage;
        LPCTSTR lpsz = nullptr;
        // A text in lParam wins over a string id in wParam; with neither, the status bar is
        // blanked. The previous id is returned so that the sender can restore it.
        if (lParam != 0) {
            lpsz = reinterpret_cast<LPCTSTR>(lParam);
        } else if (wParam != 0) {
            GetMessageString(static_cast<UINT>(wParam), strMessage);
            lpsz = strMessage;
        }
        pMessageBar->SetWindowText(lpsz != nullptr ? lpsz : L"");
    }
    return nIDLast;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam)
{
    return SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // This pair of values is how Windows reports a closed menu, so it has to be tested before the
    // flags are read as bits.
    if (nFlags == 0xFFFF && hSysMenu == nullptr) {
        // The menu closed: back to the idle message.
        m_nIDTracking = AFX_IDS_IDLEMESSAGE;
        SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
        return;
    }
    // Separators and popups have no prompt, so id 0 blanks the bar. For system commands the shift
    // drops the low four bits, which Windows uses itself: SC_CLOSE, 0xF060, gives 0xEF00 + 6 =
    // 0xEF06.
    if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)))
        m_nIDTracking = 0;
    else if (nItemID >= 0xF000 && nItemID < 0xF1F0)
        m_nIDTracking = 0xEF00 + ((nItemID - 0xF000) >> 4); // a system command's prompt
    else if (nItemID >= AFX_IDM_FIRST_MDICHILD)
        m_nIDTracking = AFX_IDS_MDICHILD;
    else
        m_nIDTracking = nItemID;
    if (m_nIDTracking != m_nIDLastMessage)
        SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
}

// Title and menu.

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // Frames without this style keep whatever title they were given.
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument != nullptr)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString windowText;
    CString strNumber;
    if (m_nWindow > 0)
        strNumber.Format(L":%d", m_nWindow);
    // With title "Editor", document "Notes" and m_nWindow 2, the result is "Notes:2 - Editor" with
    // the prefix style and "Editor - Notes:2" without it. At m_nWindow 0 the ":2" part is absent.
    if (GetStyle() & FWS_PREFIXTITLE) {
        if (lpszDocName != nullptr) {
            windowText += lpszDocName;
            windowText += strNumber;
            windowText += L" - ";
        }
        windowText += m_strTitle;
    } else {
        windowText += m_strTitle;
        if (lpszDocName != nullptr) {
            windowText += L" - ";
            windowText += lpszDocName;
            windowText += strNumber;
        }
    }
    // Setting an unchanged title would still redraw the caption, so it is compared first.
    CString current;
    GetWindowText(current);
    if (current != windowText)
        SetWindowText(windowText);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    // A null menu means choose one: the active document's, or else the frame's own.
    if (hMenuAlt == nullptr) {
        CDocument* pDoc = GetActiveDocument();
        if (pDoc != nullptr)
            hMenuAlt = pDoc->GetDefaultMenu();
        if (hMenuAlt == nullptr)
            hMenuAlt = m_hMenuDefault;
    }
    // SetMenu does not destroy the menu it replaces, so a menu shared between frames survives the
    // exchange.
    if (hMenuAlt != nullptr && ::GetMenu(m_hWnd) != hMenuAlt)
        ::SetMenu(m_hWnd, hMenuAlt);
}

// Messages and commands.

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // A matched key is turned into a command message for this frame, and TRUE keeps the key itself
    // from being dispatched.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        HACCEL hAccel = GetDefaultAccelerator();
        if (hAccel != nullptr && ::TranslateAcceleratorW(m_hWnd, hAccel, pMsg))
            return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CFrameWnd::RouteCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo, BOOL bIncludeApp)
{
    // The first taker ends the route, so a view can override a command that the frame or the
    // application also handles.
    CView* pView = GetActiveView();
    if (pView != nullptr && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The base version is named on purpose: the virtual OnCmdMsg would come straight back to this
    // method and never end.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (bIncludeApp) {
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return FALSE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return RouteCmdMsg(nID, nCode, pExtra, pHandlerInfo, TRUE);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT /*nIndex*/, BOOL bSysMenu)
{
    if (bSysMenu || pMenu == nullptr)
        return;
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = static_cast<UINT>(pMenu->GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue; // separator
        // GetMenuItemID gives -1 for an item that opens a popup, so an id has to be borrowed from
        // inside it.
        if (state.m_nID == static_cast<UINT>(-1)) {
            // A popup: its first item speaks for it, but it is never disabled
            // for want of a handler.
            state.m_pSubMenu = pMenu->GetSubMenu(static_cast<int>(state.m_nIndex));
            if (state.m_pSubMenu == nullptr || (state.m_nID = state.m_pSubMenu->GetMenuItemID(0)) == 0 ||
                state.m_nID == static_cast<UINT>(-1))
                continue;
            state.DoUpdate(this, FALSE);
        } else {
            state.m_pSubMenu = nullptr;
            // System commands are left to the system.
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // An update may have added or removed items (the recent files).
        UINT nCount = static_cast<UINT>(pMenu->GetMenuItemCount());
        // When a handler has removed items, the index moves back by the number lost and then past
        // neighbours with the id just handled. At index 5 of 8, losing two leaves 6 items and the
        // index goes back to 3. The new count replaces the old in either case, so added items are
        // visited and the walk ends at the menu's real end.
        if (nCount < state.m_nIndexMax) {
            state.m_nIndex -= state.m_nIndexMax - nCount;
            while (state.m_nIndex < nCount && pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                state.m_nIndex++;
        }
        state.m_nIndexMax = nCount;
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (m_nIdleFlags & idleMenu) {
        // Cleared before the call, so an idle update that comes in while the menu changes does not
        // set the menu again.
        m_nIdleFlags &= ~idleMenu;
        OnUpdateFrameMenu(nullptr);
    }
    if (m_nIdleFlags & idleTitle)
        OnUpdateFrameTitle(TRUE);
    if (m_nIdleFlags & idleLayout) {
        RecalcLayout((m_nIdleFlags & idleNotify) != 0);
        // Paints at once, so the moved bars and view do not stay half drawn until the next paint
        // message.
        UpdateWindow();
    }
    // Catches a prompt that was asked for by changing m_nIDTracking without sending the message.
    if (m_nIDTracking != m_nIDLastMessage)
        SetMessageText(m_nIDTracking);
    m_nIdleFlags = 0;
    return 0;
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // The frame hands the focus on, so typing goes to the view after the frame is activated.
    if (m_pViewActive != nullptr && m_pViewActive->m_hWnd != nullptr)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    // The active view of the active frame hears that it is active again.
    CFrameWnd* pActiveFrame = GetActiveFrame();
    CView* pActiveView = pActiveFrame != nullptr ? pActiveFrame->GetActiveView() : nullptr;
    if (pActiveView != nullptr) {
        // OnActivateView is skipped when the frame loses activation or is minimized, while
        // OnActivateFrame below is called for each change of state.
        if (nState != WA_INACTIVE && !bMinimized)
            pActiveView->OnActivateView(TRUE, pActiveView, pActiveView);
        pActiveView->OnActivateFrame(nState, this);
    }
}

BOOL CFrameWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // A long operation keeps the hourglass over the whole frame.
    CWinApp* pApp = AfxGetApp();
    // The 0 sets the hourglass again without changing the count. TRUE stops Windows from putting
    // the window's usual cursor back on each mouse move.
    if (pApp != nullptr && pApp->m_nWaitCursorCount > 0) {
        pApp->DoWaitCursor(0);
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
    // Files dropped from the shell open as documents.
    SetActiveWindow();
    // 0xFFFFFFFF asks for the number of files. The drop handle belongs to this handler, so
    // DragFinish must be reached even when there is no application object.
    UINT nFiles = ::DragQueryFileW(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    CWinApp* pApp = AfxGetApp();
    for (UINT iFile = 0; pApp != nullptr && iFile < nFiles; iFile++) {
        WCHAR szFileName[MAX_PATH];
        if (::DragQueryFileW(hDropInfo, iFile, szFileName, MAX_PATH) != 0)
            pApp->OpenDocumentFile(szFileName);
    }
    ::DragFinish(hDropInfo);
}

// Shell open by DDE.

CDdeShellServer* CFrameWnd::ShellServer()
{
    // WM_DDE_INITIATE is broadcast to top-level windows, so only the main window may answer;
    // otherwise several frames of one application would reply to the same request. The three DDE
    // handlers do nothing when this returns null.
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || pApp->m_pMainWnd != this)
        return nullptr;
    return pApp->GetShellServer();
}

LRESULT CFrameWnd::OnDDEInitiate(WPARAM wParam, LPARAM lParam)
{
    if (CDdeShellServer* pServer = ShellServer())
        pServer->OnInitiate(m_hWnd, wParam, lParam);
    return 0;
}

LRESULT CFrameWnd::OnDDEExecute(WPARAM wParam, LPARAM lParam)
{
    if (CDdeShellServer* pServer = ShellServer())
        pServer->OnExecute(m_hWnd, wParam, lParam, AfxGetApp());
    return 0;
}

LRESULT CFrameWnd::OnDDETerminate(WPARAM wParam, LPARAM /*lParam*/)
{
    if (CDdeShellServer* pServer = ShellServer())
        pServer->OnTerminate(m_hWnd, wParam);
    return 0;
}

/*
 * Runs the main window of an MDI application around the system's MDI client window. Creation
 * stores the client's handle in m_hWndMDIClient, and nearly everything else is a message sent to
 * it. MDIGetActive turns the client's answer into a child object, and the routing of commands,
 * accelerators, title and menu bar starts from that child and falls back to the frame. The frame's
 * own menu is remembered in LoadFrame, so it can return when the last child closes.
 */
#include "platform/classlib/CMDIFrameWnd.h"
#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CDocTemplate.h"
#include "platform/classlib/CDocument.h"
#include "platform/classlib/CMDIChildWnd.h"
#include "platform/classlib/CMenu.h"
#include "platform/classlib/CWinApp.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_COMMAND_EX(ID_WINDOW_ARRANGE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_CASCADE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, OnUpdateMDIWindowCmd)
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
END_MESSAGE_MAP()

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The base call creates the window with its menu. The handle is read right after it, while the
    // bar is still the frame's own and no child has swapped in another.
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // The menu shown while no child is open.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT /*lpcs*/, CCreateContext* /*pContext*/)
{
    // Asks the window for its menu, because this runs during creation, before LoadFrame has filled
    // m_hMenuDefault.
    HMENU hMenu = ::GetMenu(m_hWnd);
    HMENU hWindowMenu = hMenu != nullptr ? GetWindowMenuPopup(hMenu) : nullptr;
    return CreateClient(nullptr, hWindowMenu != nullptr ? CMenu::FromHandle(hWindowMenu) : nullptr);
}

// Makes the MDI client with no size; RecalcLayout gives it its place later. Without a window menu
// the client still works but keeps no list of children in the menu bar.
BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT /*lpCreateStruct*/, CMenu* pWindowMenu)
{
    CLIENTCREATESTRUCT ccs;
    ccs.hWindowMenu = pWindowMenu != nullptr ? pWindowMenu->GetSafeHmenu() : nullptr;
    // The client numbers its children upward from this ID, so the third child gets this value plus
    // 2. OnCommand uses the same base to recognise entries of the window list.
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    DWORD dwStyle = WS_VISIBLE | WS_CHILD | WS_BORDER | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL | MDIS_ALLCHILDSTYLES;
    // The client's sunken edge replaces a plain border.
    DWORD dwExStyle = WS_EX_CLIENTEDGE;
    dwStyle &= ~WS_BORDER;
    m_hWndMDIClient = ::CreateWindowExW(dwExStyle, L"MDICLIENT", nullptr, dwStyle, 0, 0, 0, 0, m_hWnd,
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                        ::GetModuleHandleW(nullptr), &ccs);
    if (m_hWndMDIClient == nullptr)
        return FALSE;
    ::BringWindowToTop(m_hWndMDIClient);
    return TRUE;
}

// Finds the popup by its contents, not by its position or text: the first one, from the right,
// that directly holds a command in the Window range. Null means that there is no such popup or no
// menu bar.
HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    if (hMenuBar == nullptr)
        return nullptr;
    // From the right: the Window menu sits next to Help.
    int iItem = ::GetMenuItemCount(hMenuBar);
    // With five items this visits indexes 4 down to 0. A count of 0, or the -1 of a failed call,
    // ends the loop at once.
    while (iItem-- > 0) {
        HMENU hMenuPop = ::GetSubMenu(hMenuBar, iItem);
        if (hMenuPop == nullptr)
            continue;
        int iItemMax = ::GetMenuItemCount(hMenuPop);
        for (int iItemPop = 0; iItemPop < iItemMax; iItemPop++) {
            // A nested submenu has no command ID and yields -1, which as a UINT lies above the
            // range and is passed over.
            UINT nID = ::GetMenuItemID(hMenuPop, iItemPop);
            if (nID >= AFX_IDM_WINDOW_FIRST && nID <= AFX_IDM_WINDOW_LAST)
                return hMenuPop;
        }
    }
    return nullptr;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // While the windows go, a caption change (a closing document window
    // renumbering the others) must not reach the client's freed data.
    return ::DefFrameProcW(m_hWnd, m_bClientGoing ? nullptr : m_hWndMDIClient, message, wParam, lParam);
}

void CMDIFrameWnd::OnDestroy()
{
    // Set before the base class handles the message, so that anything sent during the teardown
    // already meets DefWindowProc with the client left out.
    m_bClientGoing = TRUE;
    CFrameWnd::OnDestroy();
}

void CMDIFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    // Not the default procedure: it would size the client over the bars.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
    (void)cx;
    (void)cy;
}

// Tries the frame's shortcuts before the MDI system keys, so an accelerator defined for Ctrl+F4
// wins over the client's meaning of it.
BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        // The frame's accelerators (or the active document's), then the MDI
        // keys (Ctrl+F6, Ctrl+F4).
        HACCEL hAccel = GetDefaultAccelerator();
        if (hAccel != nullptr && ::TranslateAcceleratorW(m_hWnd, hAccel, pMsg))
            return TRUE;
        // The MDI keys act on key presses only, so releases and characters are not offered.
        if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) && m_hWndMDIClient != nullptr &&
            ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
            return TRUE;
    }
    return FALSE;
}

// The document's table takes the place of the frame's; the two are not merged. With no child, no
// document or no table of its own, the frame's m_hAccelTable is used, which may be null.
HACCEL CMDIFrameWnd::GetDefaultAccelerator()
{
    HACCEL hAccelTable = m_hAccelTable;
    CMDIChildWnd* pActiveChild = MDIGetActive();
    if (pActiveChild != nullptr) {
        CDocument* pDoc = pActiveChild->GetActiveDocument();
        HACCEL hDocAccel = pDoc != nullptr ? pDoc->GetDefaultAccelerator() : nullptr;
        if (hDocAccel != nullptr)
            hAccelTable = hDocAccel;
    }
    return hAccelTable;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active child with its view and document, then this frame, then the
    // application: each asked once, the application last.
    CMDIChildWnd* pActiveChild = MDIGetActive();
    // RouteCmdMsgNoApp is needed here: the child's full routing would reach the application before
    // this frame had its turn.
    if (pActiveChild != nullptr && pActiveChild->RouteCmdMsgNoApp(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the command ID. A zero lParam marks a menu or accelerator command; a
    // control's notification carries its window handle there and takes the normal route even with
    // a high ID.
    UINT nID = LOWORD(wParam);
    // The entries of the window list belong to the MDI client.
    if (lParam == 0 && nID >= AFX_IDM_FIRST_MDICHILD) {
        ::DefFrameProcW(m_hWnd, m_hWndMDIClient, WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

// Never null: without an active child the frame stands for itself.
CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pActiveChild = MDIGetActive();
    if (pActiveChild == nullptr)
        return this;
    return pActiveChild;
}

// Names the document in the main caption only while the active child is not maximised. A frame
// without FWS_ADDTOTITLE keeps its caption.
void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CMDIChildWnd* pActiveChild = MDIGetActive();
    CDocument* pDocument = GetActiveDocument();
    // The last part also assigns: if the frame itself gives no active document, the child's is
    // taken, and pDocument is non-null in the branch below.
    if (bAddToTitle && pActiveChild != nullptr && !(pActiveChild->GetStyle() & WS_MAXIMIZE) &&
        (pDocument != nullptr || (pDocument = pActiveChild->GetActiveDocument()) != nullptr)) {
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    } else {
        // A maximised child shows its name in the frame's caption by itself.
        CString strTitle;
        // A child without a document can still lend its own title. An empty one is passed on as
        // null.
        if (pActiveChild != nullptr && !(pActiveChild->GetStyle() & WS_MAXIMIZE))
            strTitle = pActiveChild->GetTitle();
        UpdateFrameTitleForDocument(strTitle.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strTitle));
    }
}

// With a child active the choice of menu is the child's, called as if it had just been activated.
// Otherwise hMenuAlt is used, or the frame's own menu when it is null.
void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    CMDIChildWnd* pActiveWnd = MDIGetActive();
    if (pActiveWnd != nullptr) {
        pActiveWnd->OnUpdateFrameMenu(TRUE, pActiveWnd, hMenuAlt);
    } else {
        if (hMenuAlt == nullptr)
            hMenuAlt = m_hMenuDefault;
        if (hMenuAlt != nullptr)
            MDISetMenu(CMenu::FromHandle(hMenuAlt), CMenu::FromHandle(GetWindowMenuPopup(hMenuAlt)));
    }
}

// MDI operations.

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->GetSafeHwnd()), 0);
}

// Can be called before the client exists, which matters because commands and titles ask for the
// active child early on. pbMaximized, when given, is written on every path. An active window that
// has no CMDIChildWnd attached gives null, though the flag still reports its state.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    if (m_hWndMDIClient == nullptr) {
        if (pbMaximized != nullptr)
            *pbMaximized = FALSE;
        return nullptr;
    }
    BOOL bMaximized = FALSE;
    HWND hWnd = reinterpret_cast<HWND>(
        ::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&bMaximized)));
    if (pbMaximized != nullptr)
        *pbMaximized = bMaximized;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
        return nullptr;
    return static_cast<CMDIChildWnd*>(pWnd);
}

void CMDIFrameWnd::MDIIconArrange()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDINext()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

// Same message as MDINext; the nonzero lParam reverses the direction. The null window makes the
// client start from the active child.
void CMDIFrameWnd::MDIPrev()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 1);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pWnd->GetSafeHwnd()), 0);
}

// Swaps the menu bar and the popup that holds the window list together. A null frame menu leaves
// the bar as it is. The client does not redraw the bar itself, hence DrawMenuBar. The old menu is
// handed back and not destroyed, since templates and the frame go on using these handles.
CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu)
{
    HMENU hOld = reinterpret_cast<HMENU>(::SendMessageW(
        m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(pFrameMenu != nullptr ? pFrameMenu->m_hMenu : nullptr),
        reinterpret_cast<LPARAM>(pWindowMenu != nullptr ? pWindowMenu->m_hMenu : nullptr)));
    ::DrawMenuBar(m_hWnd);
    return CMenu::FromHandle(hOld);
}

// A zero parameter is MDITILE_VERTICAL, so this tiles side by side.
void CMDIFrameWnd::MDITile()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDITILE, 0, 0);
}

void CMDIFrameWnd::MDITile(int nType)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType), 0);
}

void CMDIFrameWnd::MDICascade()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
}

void CMDIFrameWnd::MDICascade(int nType)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, static_cast<WPARAM>(nType), 0);
}

// Makes a child from its runtime class without a document template. The result is null when the
// class cannot be created, is not a CMDIChildWnd, or its window fails.
CMDIChildWnd* CMDIFrameWnd::CreateNewChild(CRuntimeClass* pClass, UINT nResource, HMENU hMenu, HACCEL hAccel)
{
    CObject* pObject = pClass->CreateObject();
    if (pObject == nullptr || !pObject->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) {
        delete pObject;
        return nullptr;
    }
    CMDIChildWnd* pFrame = static_cast<CMDIChildWnd*>(pObject);
    // Without WS_VISIBLE the child starts hidden. The null context means that LoadFrame finds no
    // template to take a menu or accelerators from.
    if (!pFrame->LoadFrame(nResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, this, nullptr))
        return nullptr;
    // The handles must be in place before the first update, which may activate the child and put
    // its menu on the bar.
    pFrame->SetHandles(hMenu, hAccel);
    pFrame->InitialUpdateFrame(nullptr, TRUE);
    return pFrame;
}

// Turns the four arranging commands into one message to the client. Returning FALSE for another ID
// tells the command routing to go on looking for a handler.
BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    UINT msg;
    UINT wParam = 0;
    switch (nID) {
    case ID_WINDOW_ARRANGE:
        msg = WM_MDIICONARRANGE;
        break;
    case ID_WINDOW_CASCADE:
        msg = WM_MDICASCADE;
        break;
    case ID_WINDOW_TILE_HORZ:
        wParam = MDITILE_HORIZONTAL;
        msg = WM_MDITILE;
        break;
    case ID_WINDOW_TILE_VERT:
        wParam = MDITILE_VERTICAL;
        msg = WM_MDITILE;
        break;
    default:
        return FALSE;
    }
    ::SendMessageW(m_hWndMDIClient, msg, wParam, 0);
    return TRUE;
}

// Serves the arranging commands and the new-window command alike: all are greyed while no child is
// active.
void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

// Does nothing without an active child, a document or a template. The template builds the frame
// first and runs the initial update afterwards, when the views exist.
void CMDIFrameWnd::OnWindowNew()
{
    // A second frame on the active document.
    CMDIChildWnd* pActiveChild = MDIGetActive();
    CDocument* pDocument = pActiveChild != nullptr ? pActiveChild->GetActiveDocument() : nullptr;
    if (pDocument == nullptr)
        return;
    CDocTemplate* pTemplate = pDocument->GetDocTemplate();
    if (pTemplate == nullptr)
        return;
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, pActiveChild);
    if (pFrame == nullptr)
        return;
    pTemplate->InitialUpdateFrame(pFrame, pDocument);
}

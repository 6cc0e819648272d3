/*
 * Implements the floating frame that holds docking panes outside the docked layout, with one top
 * splitter container filling its client area. Float and CopyFrom build the content. Later changes
 * arrive through OnChildChanged, which sets a flag and posts an idle message, so that title, group
 * captions and close state are refreshed in OnContentChanged before the base class runs the
 * pending layout. When the manager asks for themed frames, the class measures, hit-tests and
 * paints its own border and caption buttons. A themed frame can also roll up to its caption:
 * m_bCollapsed, m_bSliding, m_nStep and m_nExpandedHeight hold that state, and the timers in
 * OnTimer drive it.
 */
#include "toolkit/docking/CXTPDockingPaneMiniWnd.h"

#include <algorithm>

#include "platform/classlib/CWinApp.h"
#include "platform/classlib/CWindowDC.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneAutoHideWnd.h"
#include "toolkit/docking/CXTPDockingPaneCaptionButton.h"
#include "toolkit/docking/CXTPDockingPaneCaptionButtons.h"
#include "toolkit/docking/CXTPDockingPaneContext.h"
#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPDockingPaneSplitterContainer.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

IMPLEMENT_DYNAMIC(CXTPDockingPaneMiniWnd, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CXTPDockingPaneMiniWnd, CMiniFrameWnd)
    ON_WM_CLOSE()
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
    ON_WM_GETMINMAXINFO()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_NCACTIVATE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCPAINT()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_NCRBUTTONUP()
    ON_WM_SETFOCUS()
    ON_WM_SIZING()
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr DWORD kFrameStyle = 0x80CC1000; // popup, caption, system menu, thick frame, blocked system menu
// Tick of both the collapse countdown and the hot button polling.
constexpr UINT kTickMs = 100;
// Ticks of kTickMs before an open frame starts to shut, so 6 is about 600 ms. The same count is
// used again after a pane has refused the collapse.
constexpr int kCountdownAfterPin = 6;
// Longer grace period after Expand has opened the frame, about 800 ms.
constexpr int kCountdownAfterOpen = 8;
constexpr int kMinThemedWidth = 46;

// Raises the action for every pane of the frame; TRUE when one cancelled it.
BOOL NotifyFramePanes(CXTPDockingPaneSplitterContainer* pTop, int nAction)
{
    // A frame without content has nobody to object, so the action goes ahead.
    return pTop != nullptr && pTop->NotifyPanesAction(nAction);
}

int ScaleX(int n)
{
    return DAVGetDpiHelper()->ScaleX(n);
}

int ScaleY(int n)
{
    return DAVGetDpiHelper()->ScaleY(n);
}

} // namespace

CXTPDockingPaneMiniWnd::CXTPDockingPaneMiniWnd(CXTPDockingPaneLayout* pLayout)
    : CXTPDockingPaneBase(NodeTypeFloatingFrame, pLayout)
{
    m_pCaptionButtons = new CXTPDockingPaneCaptionButtons();
    const int nIds[] = {CaptionButtonClose, CaptionButtonMaximize, CaptionButtonRestore, CaptionButtonAutoHide,
                        CaptionButtonMenu};
    for (int nId : nIds)
        m_pCaptionButtons->Add(new CXTPDockingPaneCaptionButton(nId, this));
}

CXTPDockingPaneMiniWnd::~CXTPDockingPaneMiniWnd()
{
    // The window has to go while the object is still of this class. Once this body has ended, the
    // overrides of OnDestroy and PostNcDestroy would no longer be reached.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

// CFrameWnd deletes the object in its own PostNcDestroy, so the base version must not be called
// from here.
void CXTPDockingPaneMiniWnd::PostNcDestroy()
{
    // The layout owns the node; the window going away does not delete it.
}

void CXTPDockingPaneMiniWnd::Release()
{
    ReleaseWindowNode(this);
}

// Chooses between the self-drawn and the system-drawn frame throughout this class. Without a
// manager the answer is FALSE, which falls back to the base class behaviour.
BOOL CXTPDockingPaneMiniWnd::IsThemed() const
{
    CXTPDockingPaneManager* pManager = GetManager();
    return pManager != nullptr && pManager->IsThemedFloatingFrames();
}

// The window text is the only store of the title, so this returns what OnContentChanged set last,
// and an empty string while there is no window.
void CXTPDockingPaneMiniWnd::GetTitle(CString& strTitle) const
{
    strTitle.Empty();
    if (m_hWnd != nullptr)
        const_cast<CXTPDockingPaneMiniWnd*>(this)->GetWindowText(strTitle);
}

void CXTPDockingPaneMiniWnd::RepaintNonClient()
{
    // RDW_FRAME has no effect without RDW_INVALIDATE, so both are needed to get a WM_NCPAINT. The
    // panes inside are left out of the redraw.
    if (m_hWnd != nullptr)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

void CXTPDockingPaneMiniWnd::InvalidatePane()
{
    if (m_hWnd == nullptr || !IsThemed())
        return;
    Invalidate(FALSE);
    RepaintNonClient();
}

// A search for floating frames ends here and does not go down into the content. Other node types
// are looked up in the top container.
void CXTPDockingPaneMiniWnd::CollectByType(int nNodeType, CXTPDockingPaneBaseList& lst)
{
    if (nNodeType == NodeTypeFloatingFrame)
        lst.AddTail(this);
    else if (m_pTopContainer != nullptr)
        m_pTopContainer->CollectByType(nNodeType, lst);
}

// Narrows the limits passed in to what the content allows and never widens them, so the caller
// must fill in usable starting values first.
void CXTPDockingPaneMiniWnd::GetMinMaxInfo(LPMINMAXINFO pMinMaxInfo) const
{
    // While the frame is shut or sliding, the content's minimum height must not count, because the
    // frame then has to be lower than its content needs.
    if (m_pTopContainer == nullptr || (m_bCollapsed && m_nStep <= 0) || m_bSliding || m_hWnd == nullptr)
        return;
    MINMAXINFO mmi = {};
    m_pTopContainer->GetMinMaxInfo(&mmi);
    CRect rcWindow;
    CRect rcClient;
    ::GetWindowRect(m_hWnd, &rcWindow);
    ::GetClientRect(m_hWnd, &rcClient);
    // The content's limits apply to the client area and the result to the whole window. With a
    // window of 306 x 230 and a client area of 300 x 200, the overhead is 6 x 30, so a content
    // minimum of 100 x 50 becomes 106 x 80.
    const CSize szOverhead(rcWindow.Width() - rcClient.Width(), rcWindow.Height() - rcClient.Height());
    pMinMaxInfo->ptMinTrackSize.x = std::max(pMinMaxInfo->ptMinTrackSize.x, mmi.ptMinTrackSize.x + szOverhead.cx);
    pMinMaxInfo->ptMinTrackSize.y = std::max(pMinMaxInfo->ptMinTrackSize.y, mmi.ptMinTrackSize.y + szOverhead.cy);
    pMinMaxInfo->ptMaxTrackSize.x = std::min(pMinMaxInfo->ptMaxTrackSize.x, mmi.ptMaxTrackSize.x + szOverhead.cx);
    pMinMaxInfo->ptMaxTrackSize.y = std::min(pMinMaxInfo->ptMaxTrackSize.y, mmi.ptMaxTrackSize.y + szOverhead.cy);
}

void CXTPDockingPaneMiniWnd::OnGetMinMaxInfo(MINMAXINFO* pMinMaxInfo)
{
    Default();
    // Replaces the system's minimum width, which is meant for a standard caption. GetMinMaxInfo
    // then raises it again if the content needs more.
    if (IsThemed())
        pMinMaxInfo->ptMinTrackSize.x = kMinThemedWidth;
    GetMinMaxInfo(pMinMaxInfo);
}

// Brings the present size of a themed frame within the content's limits, since a change of content
// does not by itself resize the window.
void CXTPDockingPaneMiniWnd::EnforceMinMax()
{
    if (m_hWnd == nullptr || !IsThemed())
        return;
    MINMAXINFO mmi = {};
    // There are no system defaults here, and a maximum left at 0 would win every std::min in
    // GetMinMaxInfo. If that method returns early, the limits of 0 to 32000 leave the size of a
    // shut frame as it is.
    mmi.ptMaxTrackSize = CPoint(32000, 32000);
    GetMinMaxInfo(&mmi);
    CRect rc;
    CWnd::GetWindowRect(&rc);
    // std::clamp requires the lower bound not to exceed the upper one, so the minimum wins a
    // conflict: with a minimum of 200 and a maximum of 150 the width becomes 200.
    const int cx = std::clamp(static_cast<int>(rc.Width()), static_cast<int>(mmi.ptMinTrackSize.x),
                              static_cast<int>(std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x)));
    const int cy = std::clamp(static_cast<int>(rc.Height()), static_cast<int>(mmi.ptMinTrackSize.y),
                              static_cast<int>(std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y)));
    if (cx != rc.Width() || cy != rc.Height())
        SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Counts tab groups, not panes. A single group with three tabs yields its active pane, while two
// groups with one pane each yield null.
CXTPDockingPane* CXTPDockingPaneMiniWnd::GetSinglePane() const
{
    if (m_pTopContainer == nullptr)
        return nullptr;
    CXTPDockingPaneBaseList lst;
    m_pTopContainer->CollectByType(NodeTypeTabbedContainer, lst);
    if (lst.GetCount() != 1)
        return nullptr;
    return static_cast<CXTPDockingPaneTabbedContainer*>(lst.GetHead())->GetActivePane();
}

void CXTPDockingPaneMiniWnd::OnContentChanged(BOOL /*bArrange*/)
{
    // Cleared before the early return, so a request that finds no window or content is dropped and
    // not repeated on each idle message.
    m_bContentChangePending = FALSE;
    if (m_pTopContainer == nullptr || m_hWnd == nullptr)
        return;
    CXTPDockingPaneBaseList lst;
    m_pTopContainer->CollectByType(NodeTypeTabbedContainer, lst);
    // With a single group the frame's caption already names it. The groups need captions of their
    // own once there are several to tell apart.
    const BOOL bSeveral = lst.GetCount() > 1;
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
        static_cast<CXTPDockingPaneTabbedContainer*>(lst.GetNext(pos))->SetShowCaption(bSeveral);

    CString strTitle;
    if (lst.GetCount() == 1)
        lst.GetHead()->GetTitle(strTitle);
    else if (GetManager() != nullptr)
        strTitle = GetManager()->GetDefaultFloatingFrameTitle();
    SetWindowText(strTitle);

    if (!lst.IsEmpty()) {
        CXTPDockingPaneBaseList panes;
        m_pTopContainer->CollectByType(NodeTypePane, panes);
        BOOL bClosable = FALSE;
        // One closable pane is enough to enable closing, because ClosePanes passes over the panes
        // that may not be closed.
        for (POSITION pos = panes.GetHeadPosition(); pos != nullptr;) {
            if ((static_cast<CXTPDockingPane*>(panes.GetNext(pos))->GetOptions() & davPaneNoCloseable) == 0)
                bClosable = TRUE;
        }
        // Skipped only when closing was enabled and stays so. In the other cases the system menu
        // is brought into line with m_bCloseEnabled, which also decides whether the close button
        // is visible.
        if (!(m_bCloseEnabled && bClosable)) {
            m_bCloseEnabled = bClosable;
            HMENU hSysMenu = ::GetSystemMenu(m_hWnd, FALSE);
            if (hSysMenu != nullptr)
                ::EnableMenuItem(hSysMenu, SC_CLOSE, MF_BYCOMMAND | (bClosable ? MF_ENABLED : MF_GRAYED));
        }
        if ((GetStyle() & WS_CHILD) == 0)
            EnforceMinMax();
        // The frame is created without WS_VISIBLE and is hidden when its content goes, so it
        // appears here once there is something to show. It must not take the activation from the
        // window the user is working in.
        if (!IsWindowVisible())
            ShowWindow(SW_SHOWNOACTIVATE);
    }
    RepaintNonClient();
    OnFocusChanged();
}

BOOL CXTPDockingPaneMiniWnd::IsFocusInside() const
{
    HWND hwndFocus = ::GetFocus();
    if (hwndFocus == nullptr || m_hWnd == nullptr)
        return FALSE;
    if (hwndFocus == m_hWnd || ::IsChild(m_hWnd, hwndFocus))
        return TRUE;
    // Focus in a popup owned by the frame, or by a window inside it, counts as inside too.
    // Otherwise opening such a popup would make the frame inactive and let it roll up.
    HWND hwndOwner = ::GetWindow(hwndFocus, GW_OWNER);
    return hwndOwner != nullptr && (hwndOwner == m_hWnd || ::IsChild(m_hWnd, hwndOwner));
}

// Compares the real focus with m_bActive and acts on a difference, so it can be called at any
// time, even when nothing has changed.
void CXTPDockingPaneMiniWnd::OnFocusChanged()
{
    if (m_hWnd == nullptr)
        return;
    const BOOL bInside = IsFocusInside();
    if (bInside == m_bActive)
        return;
    // Must be stored before the repaint and before UpdateTransparency, which chooses the opacity
    // by m_bActive.
    m_bActive = bInside;
    if (IsThemed())
        RepaintNonClient();
    UpdateTransparency();
}

// Called when the content has changed. An empty frame loses its window at once while the node
// itself lives on. Otherwise the refresh is put off: several changes in a row post several
// messages, but the first one handled clears the flag and the rest find nothing to do.
void CXTPDockingPaneMiniWnd::OnChildChanged(CXTPDockingPaneBase* /*pChild*/)
{
    if (m_hWnd == nullptr)
        return;
    if (m_pTopContainer == nullptr || m_pTopContainer->IsEmpty()) {
        DestroyWindow();
        return;
    }
    m_bContentChangePending = TRUE;
    PostMessage(WM_IDLEUPDATECMDUI);
}

// Makes this frame a copy of another floating frame, cloning the content under m_pLayout. In a
// user layout the copy remains pure data; in any other layout it gets a window as well.
void CXTPDockingPaneMiniWnd::CopyFrom(CXTPDockingPaneBase* pSource, CXTPDockingPaneBaseMap* pMap, DWORD /*dwFlags*/)
{
    if (pSource == nullptr || pSource == this || pSource->GetType() != NodeTypeFloatingFrame)
        return;
    CXTPDockingPaneMiniWnd* pOther = static_cast<CXTPDockingPaneMiniWnd*>(pSource);
    m_szDocking = pOther->m_szDocking;
    if (pOther->m_pTopContainer != nullptr) {
        m_pTopContainer =
            static_cast<CXTPDockingPaneSplitterContainer*>(pOther->m_pTopContainer->Clone(m_pLayout, pMap, 0));
        m_pTopContainer->SetParentContainer(this);
        m_pTopContainer->SetDockingSite(this);
    }
    m_rcWindow = pOther->m_rcWindow;
    // m_rcWindow is brought up to date when a window is destroyed, not while it moves, so a live
    // window is asked for its actual position.
    if (pOther->m_hWnd != nullptr)
        pOther->CWnd::GetWindowRect(&m_rcWindow);
    m_bCollapsed = pOther->m_bCollapsed;
    m_nExpandedHeight = pOther->m_nExpandedHeight;
    // The source may be rolled open at the moment. The copy still records the shut height, and the
    // height to open to stays in m_nExpandedHeight.
    if (m_bCollapsed && pOther->m_hWnd != nullptr)
        m_rcWindow.bottom = m_rcWindow.top + GetShutHeight();
    if (m_pLayout != nullptr && !m_pLayout->IsUserLayout()) {
        // A collapsed frame is created at its full height and shut at once,
        // so that it keeps the height it opens to.
        const BOOL bCollapsed = m_bCollapsed;
        if (bCollapsed) {
            m_bCollapsed = FALSE;
            if (m_nExpandedHeight > 0)
                m_rcWindow.bottom = m_rcWindow.top + m_nExpandedHeight;
        }
        CreateContainerWindow();
        // The top container hands this frame down as everybody's site.
        if (m_pTopContainer != nullptr)
            m_pTopContainer->OnParentChanged(m_pTopContainer);
        OnChildChanged(m_pTopContainer);
        // OnChildChanged destroys the window when the cloned content is empty, hence the second
        // test of m_hWnd. An unthemed frame is left open, as RefreshFrameStyle also does.
        if (bCollapsed && m_hWnd != nullptr && IsThemed())
            Collapse(FALSE);
    }
}

// Detaches the top container without deleting it. Any other node is ignored.
void CXTPDockingPaneMiniWnd::RemoveChild(CXTPDockingPaneBase* pChild)
{
    if (pChild == nullptr || pChild != m_pTopContainer)
        return;
    pChild->SetParentContainer(nullptr);
    m_pTopContainer = nullptr;
    if (m_hWnd != nullptr)
        ShowWindow(SW_HIDE);
    // m_pTopContainer is already null, so no pane can veto this. It stops the timers and brings
    // the hidden window back to its full height for later use.
    if (m_bCollapsed)
        ToggleCollapse();
}

BOOL CXTPDockingPaneMiniWnd::IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton) const
{
    CXTPDockingPaneManager* pManager = GetManager();
    switch (pButton->GetID()) {
    case CaptionButtonAutoHide:
        // The visibility query also refreshes the button's state, so the pin is shown pressed in
        // or out according to m_bCollapsed without a separate update.
        pButton->SetState(m_bCollapsed ? CXTPDockingPaneCaptionButton::StatePinned : 0);
        return FloatingFramePinButton;
    case CaptionButtonClose:
        return m_bCloseEnabled;
    case CaptionButtonMaximize:
        return pManager != nullptr && pManager->IsFloatingFrameMaximizeButton() && m_hWnd != nullptr &&
               !::IsZoomed(m_hWnd);
    case CaptionButtonRestore:
        return pManager != nullptr && pManager->IsFloatingFrameMaximizeButton() && m_hWnd != nullptr &&
               ::IsZoomed(m_hWnd);
    case CaptionButtonMenu: {
        CXTPDockingPane* pPane = GetSinglePane();
        return pPane != nullptr && (pPane->GetOptions() & davPaneHasMenuButton) != 0;
    }
    default:
        return TRUE;
    }
}

// Safe to repeat: an existing window is kept, and a user layout does not get one.
void CXTPDockingPaneMiniWnd::CreateContainerWindow()
{
    if (m_hWnd == nullptr && m_pLayout != nullptr && !m_pLayout->IsUserLayout())
        CreateFrameWindow(m_rcWindow);
}

BOOL CXTPDockingPaneMiniWnd::CreateFrameWindow(CRect rc)
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (pManager == nullptr || pManager->GetSite() == nullptr)
        return FALSE;
    CXTPDockingPaneContext::KeepRectOnScreen(rc);

    DWORD dwStyle = kFrameStyle;
    if (pManager->IsSyncActiveFloatingFrames())
        dwStyle |= MFS_SYNCACTIVE;
    CWnd* pOwner = pManager->GetSite();
    // The owner of a popup has to be a top-level window. A site that is a child window is replaced
    // by the main window, or by its own top-level parent if the application has no main window.
    if ((pOwner->GetStyle() & WS_CHILD) != 0)
        pOwner = AfxGetMainWnd() != nullptr ? AfxGetMainWnd() : pOwner->GetTopLevelParent();
    const DWORD dwExStyle = pManager->IsLayoutRTL() ? WS_EX_LAYOUTRTL : 0;
    if (!CMiniFrameWnd::CreateEx(dwExStyle, L"DAVDockingPaneMiniWnd", L"", dwStyle, rc, pOwner, 0))
        return FALSE;
    HMENU hSysMenu = ::GetSystemMenu(m_hWnd, FALSE);
    if (hSysMenu != nullptr) {
        ::DeleteMenu(hSysMenu, SC_MINIMIZE, MF_BYCOMMAND);
        ::DeleteMenu(hSysMenu, SC_MAXIMIZE, MF_BYCOMMAND);
        ::DeleteMenu(hSysMenu, SC_RESTORE, MF_BYCOMMAND);
        CString strHide;
        // The close item is replaced only when the resource text is available. Otherwise the
        // system's own item stays, so that the menu keeps a close command.
        if (strHide.LoadString(61457) && !strHide.IsEmpty()) {
            ::DeleteMenu(hSysMenu, SC_CLOSE, MF_BYCOMMAND);
            ::AppendMenuW(hSysMenu, MF_STRING, SC_CLOSE, strHide);
        }
    }
    // Matches the state of the new system menu. OnContentChanged greys the item later if no pane
    // may be closed.
    m_bCloseEnabled = TRUE;
    // A themed frame paints its own border and reports the sizing edges in OnNcHitTest, so the
    // system's border styles are taken away.
    if (IsThemed())
        ModifyStyle(WS_BORDER | WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    UpdateTransparency();
    return TRUE;
}

// Puts a pane or a container into this frame at the given screen rectangle. The resulting chain is
// frame, splitter container, then the node, and it is built even if the window could not be
// created.
void CXTPDockingPaneMiniWnd::Float(CXTPDockingPaneBase* pNode, CRect rc)
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (pNode == nullptr || pManager == nullptr)
        return;
    m_rcWindow = rc;
    CreateContainerWindow();
    // A splitter container holds groups, so a bare pane is first wrapped in a tabbed container of
    // its own.
    if (pNode->GetType() == NodeTypePane) {
        auto* pTabbed =
            static_cast<CXTPDockingPaneTabbedContainer*>(pManager->CreateNode(NodeTypeTabbedContainer, m_pLayout));
        pTabbed->InitWithPane(static_cast<CXTPDockingPane*>(pNode), this);
        pNode = pTabbed;
    }
    auto* pTop =
        static_cast<CXTPDockingPaneSplitterContainer*>(pManager->CreateNode(NodeTypeSplitterContainer, m_pLayout));
    pTop->InitTopContainer(pNode, TRUE, this);
    pTop->SetParentContainer(this);
    m_pTopContainer = pTop;
    if (m_hWnd != nullptr) {
        m_bContentChangePending = TRUE;
        PostMessage(WM_IDLEUPDATECMDUI);
        // CFrameWnd's idle handler reads these flags and calls RecalcLayout, so the layout happens
        // once, after OnContentChanged.
        m_nIdleFlags |= idleLayout | idleNotify;
    }
    OnFocusChanged();
}

void CXTPDockingPaneMiniWnd::RecalcLayout(BOOL /*bNotify*/)
{
    // Moving the children can lead to another layout request. The flag stops such a nested call.
    if (m_pTopContainer == nullptr || m_bInRecalcLayout || m_hWnd == nullptr)
        return;
    m_bInRecalcLayout = TRUE;
    // This layout also fulfils the one that may be pending for idle time.
    m_nIdleFlags &= ~(idleLayout | idleNotify);
    if (m_pTopContainer->IsEmpty()) {
        ShowWindow(SW_HIDE);
        if (m_bCollapsed)
            ToggleCollapse();
    } else {
        CRect rcClient;
        GetClientRect(&rcClient);
        AFX_SIZEPARENTPARAMS layout = {};
        // The children are moved as one batch to avoid intermediate repaints. The count of 8 is
        // just a starting size. The handle can become null if a deferred move fails, so it is
        // tested before the batch is ended.
        layout.hDWP = ::BeginDeferWindowPos(8);
        layout.rect = rcClient;
        layout.bStretch = TRUE;
        m_pTopContainer->ArrangeInRect(this, rcClient, &layout);
        if (layout.hDWP != nullptr)
            ::EndDeferWindowPos(layout.hDWP);
        // The container is told the frame's outer rectangle in its client coordinates, so left and
        // top are usually negative: with a border of 3 and 25 pixels above the client area they
        // are -3 and -25.
        CRect rcWindow;
        CWnd::GetWindowRect(&rcWindow);
        ScreenToClient(&rcWindow);
        m_pTopContainer->SetWindowRect(rcWindow);
    }
    m_bInRecalcLayout = FALSE;
    if (GetManager() != nullptr)
        GetManager()->SyncPaneHolders();
}

LRESULT CXTPDockingPaneMiniWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    // Runs first so that group captions are switched on or off before the base class lays out the
    // content.
    if (m_bContentChangePending)
        OnContentChanged(TRUE);
    return CFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
}

// ---------------------------------------------------------------------------
// Closing.

void CXTPDockingPaneMiniWnd::ClosePanes()
{
    // Closes the panes one by one and leaves the frame alone. A pane that may not be closed, or
    // whose closing is cancelled, stays without holding back the others.
    CXTPDockingPaneManager* pManager = GetManager();
    if (m_pCaptionButtons != nullptr)
        m_pCaptionButtons->UpdateHotState(CPoint(-1, -1));
    if (m_pTopContainer == nullptr || pManager == nullptr)
        return;
    // Closing changes the tree, so the loop walks a list collected beforehand.
    CXTPDockingPaneBaseList lst;
    m_pTopContainer->CollectByType(NodeTypePane, lst);
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;) {
        CXTPDockingPane* pPane = static_cast<CXTPDockingPane*>(lst.GetNext(pos));
        if (pPane->GetOptions() & davPaneNoCloseable)
            continue;
        // The extra reference keeps the pane alive for the AfterClose notification, even if
        // closing released the last other one.
        pPane->InternalAddRef();
        if (!pManager->NotifyAction(BeforeClose, pPane)) {
            pManager->ClosePane(pPane);
            pManager->NotifyAction(AfterClose, pPane);
        }
        pPane->InternalRelease();
    }
}

void CXTPDockingPaneMiniWnd::OnClose()
{
    // The frame itself stays; it goes when its last pane has gone.
    ClosePanes();
}

void CXTPDockingPaneMiniWnd::OnDestroy()
{
    // Keeps the last position, from which CreateContainerWindow can open the frame again and
    // CopyFrom can copy it.
    CWnd::GetWindowRect(&m_rcWindow);
    KillTimer(TimerCollapse);
    KillTimer(TimerSlide);
    KillTimer(TimerHotButton);
    CMiniFrameWnd::OnDestroy();
}

void CXTPDockingPaneMiniWnd::OnSetFocus(CWnd* pOldWnd)
{
    CMiniFrameWnd::OnSetFocus(pOldWnd);
    if (m_pTopContainer != nullptr && m_pLayout != nullptr && m_pLayout->IsComplete()) {
        // A frame with a single group hands the focus on to its active pane. With several groups
        // there is no obvious choice, so the focus is not forwarded.
        if (CXTPDockingPane* pPane = GetSinglePane())
            pPane->SetFocus();
        GetManager()->UpdateFocusState();
    }
}

void CXTPDockingPaneMiniWnd::OnSizing(UINT nSide, LPRECT lpRect)
{
    CMiniFrameWnd::OnSizing(nSide, lpRect);
    CXTPDockingPaneManager* pManager = GetManager();
    if (pManager != nullptr && pManager->GetDockingContext() != nullptr)
        pManager->GetDockingContext()->AdjustSizingRect(this, nSide, lpRect);
}

// Sends the owner a menu request for the single group's pane or else for the active group's pane;
// pPane stays null if neither exists. A result of 0 means that nobody handled it, and the callers
// then fall back to default processing.
LRESULT CXTPDockingPaneMiniWnd::ShowContextMenu(CPoint point)
{
    CXTPDockingPane* pPane = GetSinglePane();
    if (pPane == nullptr && m_pTopContainer != nullptr) {
        CXTPDockingPaneBaseList lst;
        m_pTopContainer->CollectByType(NodeTypeTabbedContainer, lst);
        for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;) {
            auto* pContainer = static_cast<CXTPDockingPaneTabbedContainer*>(lst.GetNext(pos));
            if (pContainer->IsActive()) {
                pPane = pContainer->GetActivePane();
                break;
            }
        }
    }
    if (pPane != nullptr)
        pPane->SetFocus();
    DockingPaneMenuRequest request = {};
    request.pPane = pPane;
    request.pContainer = this;
    request.pt = point;
    CXTPDockingPaneManager* pManager = GetManager();
    return pManager != nullptr ? pManager->NotifyOwner(DAVDPN_CONTEXTMENU, reinterpret_cast<LPARAM>(&request)) : 0;
}

void CXTPDockingPaneMiniWnd::OnContextMenu(CWnd*, CPoint point)
{
    if (ShowContextMenu(point) == 0)
        Default();
}

// ---------------------------------------------------------------------------
// Non-client area.

BOOL CXTPDockingPaneMiniWnd::OnNcActivate(BOOL bActive)
{
    // The base class would let the system paint its standard caption over the themed one. TRUE
    // still allows the activation change to go on.
    if (IsThemed())
        return TRUE;
    // The frame's active flag follows the focus, not the activation.
    const BOOL bWasActive = m_bActive;
    const BOOL bResult = CMiniFrameWnd::OnNcActivate(bActive);
    m_bActive = bWasActive;
    return bResult;
}

// For a themed frame, takes the border and caption off the window rectangle. At 100% scaling with
// a caption height of 20, a window of (100,100)-(400,300) gets the client area
// (103,125)-(397,297).
void CXTPDockingPaneMiniWnd::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    if (!IsThemed()) {
        CMiniFrameWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
        return;
    }
    CXTPDockingPanePaintManager* pPaintManager = GetPaintManager();
    const int nCaption = pPaintManager != nullptr ? pPaintManager->m_nCaptionHeight : 0;
    RECT& rc = lpncsp->rgrc[0];
    rc.left += ScaleX(3);
    rc.right -= ScaleX(3);
    rc.top += ScaleY(3) + nCaption + ScaleY(2);
    rc.bottom -= ScaleY(3);
    // A frame smaller than its own border gets an empty client area, not an inverted rectangle.
    rc.bottom = std::max(rc.bottom, rc.top);
    rc.right = std::max(rc.right, rc.left);
}

LRESULT CXTPDockingPaneMiniWnd::OnNcHitTest(CPoint point)
{
    if (!IsThemed())
        return CMiniFrameWnd::OnNcHitTest(point);
    CRect rc;
    CWnd::GetWindowRect(&rc);
    const int cx = ScaleX(3);
    const int cy = ScaleY(3);
    const BOOL bLeft = point.x < rc.left + cx;
    const BOOL bRight = point.x >= rc.right - cx;
    const BOOL bTop = point.y < rc.top + cy;
    const BOOL bBottom = point.y >= rc.bottom - cy;
    // The corners are settled within the top and bottom rows, so they must be tested before the
    // plain left and right edges.
    if (bTop)
        return bLeft ? HTTOPLEFT : bRight ? HTTOPRIGHT : HTTOP;
    if (bBottom)
        return bLeft ? HTBOTTOMLEFT : bRight ? HTBOTTOMRIGHT : HTBOTTOM;
    if (bLeft)
        return HTLEFT;
    if (bRight)
        return HTRIGHT;
    const LRESULT nHit = CMiniFrameWnd::OnNcHitTest(point);
    if (nHit != HTNOWHERE)
        return nHit;
    CXTPDockingPanePaintManager* pPaintManager = GetPaintManager();
    const int nCaption = pPaintManager != nullptr ? pPaintManager->m_nCaptionHeight : 0;
    // Points the base class does not recognise become caption if they lie in the band at the top.
    // Dragging, double-clicking and the caption's context menu all depend on this result.
    return point.y < rc.top + nCaption + ScaleY(4) ? HTCAPTION : HTNOWHERE;
}

void CXTPDockingPaneMiniWnd::OnNcPaint()
{
    CXTPDockingPanePaintManager* pPaintManager = GetPaintManager();
    if (!IsThemed() || pPaintManager == nullptr) {
        Default();
        return;
    }
    CWindowDC dc(this);
    CRect rcClient = GetClientRectInWindow();
    // Keeps the frame drawing off the panes. The device context covers the whole window, so both
    // rectangles are relative to the window's top left corner.
    dc.ExcludeClipRect(&rcClient);
    CRect rcWindow;
    CWnd::GetWindowRect(&rcWindow);
    rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);
    pPaintManager->DrawFloatingFrame(&dc, this, rcWindow);
}

CRect CXTPDockingPaneMiniWnd::GetClientRectInWindow() const
{
    CRect rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    CPoint ptOrigin(0, 0);
    ::ClientToScreen(m_hWnd, &ptOrigin);
    // A mirrored window maps its client origin to the client's right edge.
    const BOOL bRTL = (::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    // Both forms give the width of the border. With a window from 100 to 400 and a border of 3,
    // the client origin is at 103 normally (103 - 100) and at 397 when mirrored (400 - 397).
    rcClient.OffsetRect(bRTL ? rcWindow.right - ptOrigin.x : ptOrigin.x - rcWindow.left, ptOrigin.y - rcWindow.top);
    return rcClient;
}

CPoint CXTPDockingPaneMiniWnd::ScreenToFrame(CPoint pt) const
{
    CXTPDrawHelpers::ScreenToWindow(const_cast<CXTPDockingPaneMiniWnd*>(this), &pt);
    return pt;
}

// Expects window coordinates, as returned by ScreenToFrame. A hidden button can still have a
// rectangle, so its visibility is tested as well.
CXTPDockingPaneCaptionButton* CXTPDockingPaneMiniWnd::CaptionButtonAt(CPoint ptWindow) const
{
    if (m_pCaptionButtons == nullptr || !IsThemed())
        return nullptr;
    for (INT_PTR i = 0; i < m_pCaptionButtons->GetSize(); i++) {
        CXTPDockingPaneCaptionButton* pButton = m_pCaptionButtons->GetAt(i);
        if (pButton->PtInRect(ptWindow) && pButton->IsVisible())
            return pButton;
    }
    return nullptr;
}

void CXTPDockingPaneMiniWnd::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    if (IsThemed() && m_pCaptionButtons != nullptr) {
        // No message here reports that the mouse has left the caption, so a timer polls the cursor
        // to switch the highlight off.
        if (m_pCaptionButtons->UpdateHotState(ScreenToFrame(point)))
            SetTimer(TimerHotButton, kTickMs, nullptr);
        // Moving over the border or caption is what opens a rolled-up frame. The call does nothing
        // when the frame is already open.
        Expand();
    }
    CMiniFrameWnd::OnNcMouseMove(nHitTest, point);
}

void CXTPDockingPaneMiniWnd::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    if (IsThemed()) {
        const CPoint pt = ScreenToFrame(point);
        if (CXTPDockingPaneCaptionButton* pButton = CaptionButtonAt(pt)) {
            // Kept for OnCaptionButtonPress, which passes it on to the button's Click. A press on
            // a disabled button is swallowed too, so that it does not start a drag.
            m_ptPress = pt;
            if (pButton->IsEnabled())
                OnCaptionButtonPress(pButton);
            return;
        }
    }
    if (nHitTest == HTCAPTION) {
        CWnd* pTopLevel = GetTopLevelParent();
        if (pTopLevel != nullptr && pTopLevel->GetSafeHwnd() != ::GetForegroundWindow())
            ::SetForegroundWindow(pTopLevel->GetSafeHwnd());
        BringWindowToTop();
        CXTPDockingPaneManager* pManager = GetManager();
        // The docking context takes over the drag, so the system's own move loop is not started
        // for the caption.
        if (pManager != nullptr && pManager->GetDockingContext() != nullptr && m_pTopContainer != nullptr)
            pManager->GetDockingContext()->Drag(m_pTopContainer, point);
        return;
    }
    CMiniFrameWnd::OnNcLButtonDown(nHitTest, point);
}

void CXTPDockingPaneMiniWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    if (nHitTest != HTCAPTION) {
        CMiniFrameWnd::OnNcLButtonDblClk(nHitTest, point);
        return;
    }
    // A rolled-up frame is first opened for good. A further double-click then docks it.
    if (m_bCollapsed)
        ToggleCollapse();
    else if (GetManager() != nullptr && m_pTopContainer != nullptr)
        GetManager()->ToggleDocking(m_pTopContainer);
}

void CXTPDockingPaneMiniWnd::OnNcRButtonUp(UINT nHitTest, CPoint point)
{
    if (nHitTest == HTCAPTION && IsThemed()) {
        // Default() would repeat the current WM_NCRBUTTONUP, so WM_CONTEXTMENU is passed on
        // explicitly.
        if (ShowContextMenu(point) == 0)
            DefWindowProc(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(point.x, point.y));
        return;
    }
    CMiniFrameWnd::OnNcRButtonUp(nHitTest, point);
}

void CXTPDockingPaneMiniWnd::OnCaptionButtonPress(CXTPDockingPaneCaptionButton* pButton)
{
    switch (pButton->GetID()) {
    case CaptionButtonMaximize:
        ShowWindow(SW_SHOWMAXIMIZED);
        return;
    case CaptionButtonRestore:
        ShowWindow(SW_RESTORE);
        return;
    case CaptionButtonMenu: {
        CXTPDockingPane* pPane = GetSinglePane();
        CXTPDockingPaneManager* pManager = GetManager();
        if (pPane == nullptr || pManager == nullptr)
            return;
        // The owner may run a menu command that closes this frame. The reference keeps the object
        // valid until the end of the case, and m_hWnd is tested afterwards because the window may
        // be gone.
        InternalAddRef();
        // Shows the caption as active while the menu is up, wherever the focus is. OnFocusChanged
        // puts the true state back afterwards.
        m_bActive = TRUE;
        pButton->SetPressed(TRUE);
        RepaintNonClient();
        ::UpdateWindow(m_hWnd);

        CRect rcWindow;
        CWnd::GetWindowRect(&rcWindow);
        const CRect rcButton = pButton->GetRect();
        // In a mirrored window the button's rectangle counts from the right edge. With a window
        // from 100 to 400, a button from 10 to 26 covers 374 to 390 on the screen.
        const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        CRect rcScreen = bRTL ? CRect(rcWindow.right - rcButton.right, rcWindow.top + rcButton.top,
                                      rcWindow.right - rcButton.left, rcWindow.top + rcButton.bottom)
                              : CRect(rcButton.left + rcWindow.left, rcButton.top + rcWindow.top,
                                      rcButton.right + rcWindow.left, rcButton.bottom + rcWindow.top);
        DockingPaneMenuRequest request = {};
        request.pPane = pPane;
        request.pContainer = this;
        request.pt = CPoint(bRTL ? rcScreen.right : rcScreen.left, rcScreen.bottom);
        request.rcExclude = rcScreen;
        pManager->NotifyOwner(DAVDPN_CONTEXTMENU, reinterpret_cast<LPARAM>(&request));

        pButton->SetPressed(FALSE);
        if (m_hWnd != nullptr) {
            RepaintNonClient();
            OnFocusChanged();
        }
        InternalRelease();
        return;
    }
    default:
        // Close and pin act only if Click reports a completed click, unlike maximize and restore,
        // which act on the press.
        if (pButton->Click(this, m_ptPress, FALSE))
            OnCaptionButtonClick(pButton);
        return;
    }
}

void CXTPDockingPaneMiniWnd::OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton)
{
    switch (pButton->GetID()) {
    case CaptionButtonClose:
        ClosePanes();
        break;
    case CaptionButtonAutoHide:
        ToggleCollapse();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Tooltips.

LRESULT CXTPDockingPaneMiniWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    RelayToolTipMessage(this, message, wParam, lParam);
    return CMiniFrameWnd::WindowProc(message, wParam, lParam);
}

INT_PTR CXTPDockingPaneMiniWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (!IsThemed())
        return -1;
    // point is in client coordinates; the buttons live in window coordinates.
    CPoint ptScreen = point;
    ::ClientToScreen(m_hWnd, &ptScreen);
    CXTPDockingPaneCaptionButton* pButton = CaptionButtonAt(ScreenToFrame(ptScreen));
    if (pButton == nullptr)
        return -1;
    const CRect rcClient = GetClientRectInWindow();
    CRect rcTool = pButton->GetRect();
    // The tool's rectangle has to be in client coordinates. A caption button lies above the client
    // area, so its top turns negative: 5 in the window with the client area starting at 25 gives
    // -20.
    rcTool.OffsetRect(-rcClient.left, -rcClient.top);
    return pButton->FillToolInfo(pTI, m_hWnd, rcTool);
}

// ---------------------------------------------------------------------------
// Translucency and frame style.

void CXTPDockingPaneMiniWnd::UpdateTransparency()
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (m_hWnd == nullptr || pManager == nullptr || pManager->GetSetLayeredWindowAttributes() == nullptr)
        return;
    const int nAlpha = pManager->GetFloatingFrameAlpha();
    // A fully opaque frame does not need the layered style, so it is removed.
    if (nAlpha >= 255) {
        if (GetExStyle() & WS_EX_LAYERED)
            ModifyStyleEx(WS_EX_LAYERED, 0);
        return;
    }
    if ((GetExStyle() & WS_EX_LAYERED) == 0)
        ModifyStyleEx(0, WS_EX_LAYERED);
    // The active frame is shown opaque but keeps the layered style, so that losing the focus
    // requires just a new alpha value.
    const BYTE nValue = m_bActive ? 255 : static_cast<BYTE>(std::clamp(nAlpha, 0, 255));
    pManager->GetSetLayeredWindowAttributes()(m_hWnd, 0, nValue, LWA_ALPHA);
}

// Adapts an existing window after a switch between themed and system-drawn frames. Without the
// theme there is no pin button to open a rolled-up frame, so it is opened here.
void CXTPDockingPaneMiniWnd::RefreshFrameStyle()
{
    if (m_hWnd == nullptr)
        return;
    const BOOL bThemed = IsThemed();
    if (bThemed)
        ModifyStyle(WS_BORDER | WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    else
        ModifyStyle(0, WS_BORDER | WS_THICKFRAME, SWP_FRAMECHANGED);
    if (m_bCollapsed && !bThemed)
        ToggleCollapse();
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RecalcLayout();
    // The caption height may have changed, and the shut height with it, so the height is worked
    // out again from the current step.
    if (m_bCollapsed && bThemed)
        ResizeToStep(FALSE);
}

// ---------------------------------------------------------------------------
// Collapse machine.

void CXTPDockingPaneMiniWnd::SetCollapsed(BOOL bCollapsed, int nExpandedHeight)
{
    m_bCollapsed = bCollapsed;
    m_nExpandedHeight = nExpandedHeight;
}

// The height at which no client area is left. At 100% scaling the 8 equals the 3 + 2 above and the
// 3 below that OnNcCalcSize takes off, so a caption height of 20 gives 28.
int CXTPDockingPaneMiniWnd::GetShutHeight() const
{
    CXTPDockingPanePaintManager* pPaintManager = GetPaintManager();
    const int nCaption = pPaintManager != nullptr ? pPaintManager->m_nCaptionHeight : 0;
    return nCaption + ScaleY(8);
}

void CXTPDockingPaneMiniWnd::ResizeToStep(BOOL bBringToTop)
{
    if (m_hWnd == nullptr)
        return;
    CRect rc;
    CWnd::GetWindowRect(&rc);
    // Multiplying first keeps the integer division precise. With 10 steps and a full height of
    // 200, step 3 gives 60, while step 1 gives 20 and is raised to the shut height. Without steps
    // the frame gets its full height.
    int nHeight = m_nStepCount > 0 ? m_nStep * m_nExpandedHeight / m_nStepCount : m_nExpandedHeight;
    nHeight = std::max(nHeight, GetShutHeight());
    SetWindowPos(bBringToTop ? &CWnd::wndTop : nullptr, 0, 0, rc.Width(), nHeight,
                 SWP_NOMOVE | SWP_NOACTIVATE | (bBringToTop ? 0 : SWP_NOZORDER));
    Invalidate(FALSE);
}

// Ends a running slide before its last step. BeforeCollapse was sent when the slide began, so
// AfterCollapse is sent here to complete the pair.
void CXTPDockingPaneMiniWnd::StopSlide()
{
    if (!m_bSliding)
        return;
    m_bSliding = FALSE;
    KillTimer(TimerSlide);
    NotifyFramePanes(m_pTopContainer, AfterCollapse);
}

// Switches between a frame that stays open and one that rolls up. The panes can veto either
// change, and nothing has been altered when they do.
void CXTPDockingPaneMiniWnd::ToggleCollapse()
{
    if (m_hWnd == nullptr)
        return;
    const BOOL bWasCollapsed = m_bCollapsed;
    if (NotifyFramePanes(m_pTopContainer, bWasCollapsed ? BeforePin : BeforeUnpin))
        return;
    if (!bWasCollapsed) {
        Collapse(TRUE);
    } else {
        // The height is restored only if the frame is partly or fully shut. A frame that is rolled
        // open keeps its current height, which the user may have changed.
        if (m_nStep < m_nStepCount && m_nExpandedHeight > 0) {
            CRect rc;
            CWnd::GetWindowRect(&rc);
            SetWindowPos(nullptr, 0, 0, rc.Width(), m_nExpandedHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        m_bCollapsed = FALSE;
        m_bExpanded = FALSE;
        // A slide cut short leaves the frame open.
        m_bSliding = FALSE;
        // Marks the frame as fully open, in line with m_bCollapsed being FALSE.
        m_nStep = m_nStepCount;
        KillTimer(TimerCollapse);
        KillTimer(TimerSlide);
    }
    RepaintNonClient();
    NotifyFramePanes(m_pTopContainer, bWasCollapsed ? AfterPin : AfterUnpin);
}

// Makes the frame one that rolls up. When animated, it stays open and the countdown starts, so the
// slide follows from OnTimer. Otherwise it is shut at once, unless a pane refuses BeforeCollapse,
// in which case it takes the countdown path too.
void CXTPDockingPaneMiniWnd::Collapse(BOOL bAnimated)
{
    m_nStepCount = m_nStep = CXTPDockingPaneAutoHideWnd::GetStepCount();
    if (m_hWnd != nullptr) {
        CRect rc;
        CWnd::GetWindowRect(&rc);
        // Must be read before any resizing, since this is the height the frame later opens to.
        m_nExpandedHeight = rc.Height();
    }
    m_bCollapsed = TRUE;
    m_bExpanded = TRUE;
    if (!bAnimated && !NotifyFramePanes(m_pTopContainer, BeforeCollapse)) {
        // ResizeToStep derives the height from m_nStep, so the step has to be 0 before the call.
        m_nStep = 0;
        m_bExpanded = FALSE;
        ResizeToStep(FALSE);
        KillTimer(TimerSlide);
        KillTimer(TimerCollapse);
        NotifyFramePanes(m_pTopContainer, AfterCollapse);
        return;
    }
    StopSlide();
    m_nCountdown = kCountdownAfterPin;
    if (m_hWnd != nullptr)
        SetTimer(TimerCollapse, kTickMs, nullptr);
}

// Opens a rolled-up frame in one move, without animation, and starts the countdown to shut it
// again. A slide in progress is stopped and turned back.
void CXTPDockingPaneMiniWnd::Expand()
{
    // A step above 0 without a slide means that the frame is already open.
    if (!m_bCollapsed || (m_nStep > 0 && !m_bSliding))
        return;
    StopSlide();
    if (NotifyFramePanes(m_pTopContainer, BeforeExpand))
        return;
    m_bExpanded = TRUE;
    m_nStepCount = m_nStep = CXTPDockingPaneAutoHideWnd::GetStepCount();
    ResizeToStep(TRUE);
    m_nCountdown = kCountdownAfterOpen;
    if (m_hWnd != nullptr)
        SetTimer(TimerCollapse, kTickMs, nullptr);
    NotifyFramePanes(m_pTopContainer, AfterExpand);
}

void CXTPDockingPaneMiniWnd::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case TimerCollapse: {
        // The countdown pauses while the focus is inside, the cursor is over the frame or the
        // mouse is captured. It is not reset, so it goes on from where it stopped.
        if (IsFocusInside())
            return;
        CPoint pt;
        ::GetCursorPos(&pt);
        CRect rc;
        CWnd::GetWindowRect(&rc);
        if (m_bSliding || rc.PtInRect(pt) || ::GetCapture() != nullptr)
            return;
        if (--m_nCountdown > 0)
            return;
        // A refusal starts a new countdown, after which the panes are asked again.
        if (NotifyFramePanes(m_pTopContainer, BeforeCollapse)) {
            m_nCountdown = kCountdownAfterPin;
            return;
        }
        // The user may have resized the open frame since it was opened. At a lower step the height
        // would be a partial one and must not be stored.
        if (m_nStep == m_nStepCount)
            m_nExpandedHeight = rc.Height();
        m_bSliding = TRUE;
        SetTimer(TimerSlide, static_cast<UINT>(std::max(1, CXTPDockingPaneAutoHideWnd::AnimationInterval)), nullptr);
        KillTimer(TimerCollapse);
        return;
    }
    case TimerSlide:
        // KillTimer does not remove a WM_TIMER that is already queued, so a late one is ignored
        // here.
        if (!m_bSliding)
            return;
        // Step 0 is still drawn and sets the shut height; the tick after it ends the slide. With
        // 10 steps, ticks 1 to 10 resize to steps 9 to 0 and tick 11 sends AfterCollapse.
        if (--m_nStep < 0) {
            m_nStep = 0;
            m_bExpanded = FALSE;
            m_bSliding = FALSE;
            KillTimer(TimerSlide);
            NotifyFramePanes(m_pTopContainer, AfterCollapse);
            return;
        }
        ResizeToStep(FALSE);
        return;
    case TimerHotButton: {
        CPoint pt;
        ::GetCursorPos(&pt);
        CRect rc;
        CWnd::GetWindowRect(&rc);
        CXTPDockingPanePaintManager* pPaintManager = GetPaintManager();
        const int nCaption = pPaintManager != nullptr ? pPaintManager->m_nCaptionHeight : 0;
        rc.bottom = rc.top + nCaption + ScaleY(4);
        // The timer runs until the cursor has left the caption band. The point (-1, -1) lies
        // outside the window, so no button stays highlighted.
        if (!rc.PtInRect(pt)) {
            if (m_pCaptionButtons != nullptr)
                m_pCaptionButtons->UpdateHotState(CPoint(-1, -1));
            KillTimer(TimerHotButton);
        }
        return;
    }
    default:
        CMiniFrameWnd::OnTimer(nIDEvent);
        return;
    }
}

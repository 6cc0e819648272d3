/*
 * Implements a docking node that is at once a window, a tab strip and a list of panes, one of them
 * active. The child list is the master: tab items are discarded and rebuilt from it, each carrying
 * its pane pointer. Changes mark the layout dirty and ask the manager for a recalculation;
 * ArrangeInRect then moves the window, rebuilds the tabs and gives the active pane the client
 * area. A lock counter keeps tab manager callbacks from starting another rebuild meanwhile. Mouse,
 * drag-over and accessibility handlers share the same hit tests and pane operations.
 */
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CPaintDC.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneAutoHidePanel.h"
#include "toolkit/docking/CXTPDockingPaneCaptionButton.h"
#include "toolkit/docking/CXTPDockingPaneCaptionButtons.h"
#include "toolkit/docking/CXTPDockingPaneContext.h"
#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPaneMiniWnd.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPDockingPaneSidePanel.h"
#include "toolkit/docking/CXTPDockingPaneSplitterContainer.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/foundation/IXTPCmdTargetProvider.h"

IMPLEMENT_DYNAMIC(CXTPDockingPaneTabbedContainer, CWnd)

BEGIN_MESSAGE_MAP(CXTPDockingPaneTabbedContainer, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_PRINTCLIENT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()

BEGIN_INTERFACE_MAP(CXTPDockingPaneTabbedContainer, CWnd)
    INTERFACE_PART(CXTPDockingPaneTabbedContainer, IID_IAccessible, Accessible)
    INTERFACE_PART(CXTPDockingPaneTabbedContainer, IID_IXTPCmdTargetProvider, CmdTargetProvider)
END_INTERFACE_MAP()

namespace {

// Reads back the pointer that UpdateTabs stored in the item. Null passes through, so the result of
// a failed hit test can be handed in directly.
CXTPDockingPane* PaneOf(CXTPTabManagerItem* pItem)
{
    return pItem != nullptr ? reinterpret_cast<CXTPDockingPane*>(pItem->GetData()) : nullptr;
}

// Holds the tab-rebuild lock for one scope.
class CUpdateLock
{
public:
    // A counter and not a flag, because locks nest: ArrangeInRect holds one while UpdateTabs takes
    // a second, and callbacks stay ignored until the count is back at 0.
    explicit CUpdateLock(int& nLock) : m_nLock(nLock) { m_nLock++; }
    ~CUpdateLock() { m_nLock--; }
    CUpdateLock(const CUpdateLock&) = delete;
    CUpdateLock& operator=(const CUpdateLock&) = delete;

private:
    int& m_nLock;
};

} // namespace

CXTPDockingPaneTabbedContainer::CXTPDockingPaneTabbedContainer(CXTPDockingPaneLayout* pLayout)
    : CXTPDockingPaneBaseContainer(NodeTypeTabbedContainer, pLayout)
{
    m_pCaptionButtons = new CXTPDockingPaneCaptionButtons();
    // The buttons exist for the whole life of the node, and IsCaptionButtonVisible decides which
    // of them show. Accessible child ids follow this order and count hidden buttons too, so
    // reordering the array renumbers them.
    const int nIds[] = {CaptionButtonClose, CaptionButtonMaximize, CaptionButtonRestore, CaptionButtonAutoHide,
                        CaptionButtonMenu};
    for (int nId : nIds)
        m_pCaptionButtons->Add(new CXTPDockingPaneCaptionButton(nId, this));
    m_pDropTarget = new CContainerDropTarget(this);
}

CXTPDockingPaneTabbedContainer::~CXTPDockingPaneTabbedContainer()
{
    // The window has to go while the drop target still exists, because WindowProc uses
    // m_pDropTarget on WM_DESTROY.
    if (m_hWnd != nullptr)
        DestroyWindow();
    // WM_DESTROY may have revoked the target already; this call also covers a container that has
    // no window left. InternalRelease gives up the reference held since the constructor.
    m_pDropTarget->Revoke();
    m_pDropTarget->InternalRelease();
}

// Kept empty so that destroying the window leaves the object alive. RemoveChild destroys the
// window of an emptied container, and AddPane can create a new one later.
void CXTPDockingPaneTabbedContainer::PostNcDestroy()
{
    // The layout owns the node.
}

void CXTPDockingPaneTabbedContainer::Release()
{
    ReleaseWindowNode(this);
}

CCmdTarget* CXTPDockingPaneTabbedContainer::GetAccessibleCmdTarget()
{
    return this;
}

// ---------------------------------------------------------------------------
// Node operations.

BOOL CXTPDockingPaneTabbedContainer::IsCaptionVertical() const
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (pManager == nullptr)
        return FALSE;
    // Mode 0 is horizontal throughout, and modes not listed are vertical. Mode 2 turns the caption
    // upright for containers docked at the top or bottom. Mode 3 goes by shape: 400 by 200 gives a
    // vertical caption, a square a horizontal one.
    switch (pManager->GetCaptionDirection()) {
    case 0:
        return FALSE;
    case 2: {
        const int nSide = GetDockSide();
        return nSide == DockSideTop || nSide == DockSideBottom;
    }
    case 3:
        return m_rcWindow.Width() > m_rcWindow.Height();
    default:
        return TRUE;
    }
}

int CXTPDockingPaneTabbedContainer::GetDockSide() const
{
    CXTPDockingPaneManager* pManager = GetManager();
    return pManager != nullptr ? pManager->GetPaneDirection(this) : DockSideTop;
}

void CXTPDockingPaneTabbedContainer::GetTitle(CString& strTitle) const
{
    // Cleared first, so that a container without an active pane yields an empty title and not the
    // caller's old text.
    strTitle.Empty();
    if (m_pActivePane != nullptr)
        m_pActivePane->GetTitle(strTitle);
}

// Nothing is stored for this state; it follows from the parent's node type. That is also what
// makes the casts to CXTPDockingPaneAutoHidePanel in ShowPane and ShowActivePane valid.
BOOL CXTPDockingPaneTabbedContainer::IsAutoHidden() const
{
    return m_pParentContainer != nullptr && m_pParentContainer->GetType() == NodeTypeAutoHidePanel;
}

// Works out size limits that suit all panes at once: the largest of their minimums and the
// smallest of their maximums, plus the frame. Panes with minimum widths of 100 and 150 make the
// container at least 150 plus the frame wide. An empty container keeps the base class's limits.
void CXTPDockingPaneTabbedContainer::GetMinMaxInfo(LPMINMAXINFO pMinMaxInfo) const
{
    CXTPDockingPaneBase::GetMinMaxInfo(pMinMaxInfo);
    if (IsEmpty())
        return;

    BOOL bSiblingMaximized = FALSE;
    BOOL bHorizontalParent = FALSE;
    if (m_pParentContainer != nullptr && m_pParentContainer->GetType() == NodeTypeSplitterContainer) {
        auto* pSplitter = static_cast<CXTPDockingPaneSplitterContainer*>(m_pParentContainer);
        bHorizontalParent = pSplitter->IsHorizontal();
        for (POSITION pos = pSplitter->GetHeadPosition(); pos != nullptr;) {
            CXTPDockingPaneBase* pChild = pSplitter->GetNextChild(pos);
            if (pChild != this && pChild->GetType() == NodeTypeTabbedContainer &&
                static_cast<CXTPDockingPaneTabbedContainer*>(pChild)->m_bMaximized)
                bSiblingMaximized = TRUE;
        }
    }

    // Next to a maximised sibling the maximum along the splitter's direction drops to 0. After the
    // frame is added below, just the room for caption, strip and borders is left. The panes' own
    // limits are not asked for on this path.
    if (bSiblingMaximized && !m_bMaximized) {
        if (bHorizontalParent)
            pMinMaxInfo->ptMaxTrackSize.x = 0;
        else
            pMinMaxInfo->ptMaxTrackSize.y = 0;
    } else {
        for (POSITION pos = m_lstChildren.GetHeadPosition(); pos != nullptr;) {
            MINMAXINFO mmi = {};
            m_lstChildren.GetNext(pos)->GetMinMaxInfo(&mmi);
            pMinMaxInfo->ptMinTrackSize.x = std::max(pMinMaxInfo->ptMinTrackSize.x, mmi.ptMinTrackSize.x);
            pMinMaxInfo->ptMinTrackSize.y = std::max(pMinMaxInfo->ptMinTrackSize.y, mmi.ptMinTrackSize.y);
            pMinMaxInfo->ptMaxTrackSize.x = std::min(pMinMaxInfo->ptMaxTrackSize.x, mmi.ptMaxTrackSize.x);
            pMinMaxInfo->ptMaxTrackSize.y = std::min(pMinMaxInfo->ptMaxTrackSize.y, mmi.ptMaxTrackSize.y);
        }
    }

    // Caption, tab strip and borders come on top of the panes' limits.
    CXTPDockingPanePaintManager* pPaintManager = GetPanePaintManager();
    if (pPaintManager == nullptr)
        return;
    // The frame is measured by letting the paint manager shrink a sample rectangle: if 992 by 970
    // is left, cx is 8 and cy is 30. FALSE is passed because this is a measurement and not the
    // real layout.
    CRect rc(0, 0, 1000, 1000);
    pPaintManager->AdjustClientRect(const_cast<CXTPDockingPaneTabbedContainer*>(this), rc, FALSE);
    const int cx = 1000 - rc.Width();
    const int cy = 1000 - rc.Height();
    pMinMaxInfo->ptMinTrackSize.x += cx;
    pMinMaxInfo->ptMinTrackSize.y += cy;
    pMinMaxInfo->ptMaxTrackSize.x += cx;
    pMinMaxInfo->ptMaxTrackSize.y += cy;
}

void CXTPDockingPaneTabbedContainer::SetDockingSite(CWnd* pSite)
{
    m_pDockingSite = pSite;
    if (m_hWnd != nullptr) {
        // If the site has no window, the manager's site serves as the window's parent, while
        // m_pDockingSite keeps the value passed in. The window is reparented only when its parent
        // really differs.
        CWnd* pParent = pSite;
        if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr) {
            CXTPDockingPaneManager* pManager = GetManager();
            pParent = pManager != nullptr ? pManager->GetSite() : nullptr;
        }
        if (pParent != nullptr && pParent->GetSafeHwnd() != nullptr && ::GetParent(m_hWnd) != pParent->GetSafeHwnd())
            ::SetParent(m_hWnd, pParent->GetSafeHwnd());
    }
    for (POSITION pos = m_lstChildren.GetHeadPosition(); pos != nullptr;)
        m_lstChildren.GetNext(pos)->SetDockingSite(pSite);
}

void CXTPDockingPaneTabbedContainer::OnParentChanged(CXTPDockingPaneBase* pParent)
{
    // Each change of parent, detaching included, turns on the caption again that SetShowCaption
    // may have switched off.
    m_bShowCaption = TRUE;
    if (pParent == nullptr)
        return;
    SetDockingSite(pParent->GetDockingSite());
    // Inside an auto-hide panel the container starts out hidden; its panes are brought up through
    // the panel's ShowPane.
    if (pParent->GetType() == NodeTypeAutoHidePanel && m_hWnd != nullptr)
        ShowWindow(SW_HIDE);
}

BOOL CXTPDockingPaneTabbedContainer::IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton) const
{
    // Without an active pane the options read as 0, which would look like a pane without
    // restrictions, so the cases below test the pointer as well.
    const int nOptions = m_pActivePane != nullptr ? m_pActivePane->GetOptions() : 0;
    switch (pButton->GetID()) {
    case CaptionButtonAutoHide:
        // ArrangeInRect sets the low state bit for docked and auto-hidden containers and clears it
        // in a mini window, which hides the button there.
        return m_pActivePane != nullptr && (nOptions & davPaneNoHideable) == 0 && (pButton->GetState() & 1) != 0;
    case CaptionButtonClose:
        return m_pActivePane != nullptr && (nOptions & davPaneNoCloseable) == 0;
    case CaptionButtonMaximize:
        return CanMaximize() && !m_bMaximized;
    case CaptionButtonRestore:
        return CanMaximize() && m_bMaximized;
    case CaptionButtonMenu:
        return m_pActivePane != nullptr && (nOptions & davPaneHasMenuButton) != 0;
    default:
        return TRUE;
    }
}

void CXTPDockingPaneTabbedContainer::CreateContainerWindow()
{
    // The parents get their windows first, even when this node already has its own.
    if (m_pParentContainer != nullptr)
        m_pParentContainer->CreateContainerWindow();
    if (m_hWnd != nullptr)
        return;
    CWnd* pParent = m_pDockingSite;
    if (pParent == nullptr || !::IsWindow(pParent->GetSafeHwnd())) {
        CXTPDockingPaneManager* pManager = GetManager();
        pParent = pManager != nullptr ? pManager->GetSite() : nullptr;
    }
    // Without a usable parent window the container simply stays windowless. UpdateTabs,
    // OnContentChanged and the hit tests check m_hWnd for that reason.
    if (pParent == nullptr || !::IsWindow(pParent->GetSafeHwnd()))
        return;
    if (!CreateEx(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                  pParent, 0))
        return;
    // OLE ties a drop target to a window handle, so registration has to wait until the window
    // exists.
    m_pDropTarget->Register(this);
}

// ---------------------------------------------------------------------------
// Layout.

CRect CXTPDockingPaneTabbedContainer::CalcClientRect(BOOL bApply)
{
    // Starts from m_rcWindow, which is in the parent window's coordinates, so the result can be
    // passed to the panes' ArrangeInRect as it is. Without a paint manager the panes get the whole
    // rectangle.
    CRect rc = m_rcWindow;
    if (CXTPDockingPanePaintManager* pPaintManager = GetPanePaintManager())
        pPaintManager->AdjustClientRect(this, rc, bApply);
    return rc;
}

void CXTPDockingPaneTabbedContainer::ArrangeInRect(CWnd* pSite, CRect rect, AFX_SIZEPARENTPARAMS* pParams)
{
    SetDockingSite(pSite);
    m_rcWindow = rect;
    // A null hDWP marks a pass that only measures, as in MFC's own layout code. The rectangle is
    // recorded and no window is moved. A null pParams, as OnContentChanged passes, does place the
    // windows.
    if (pParams != nullptr && pParams->hDWP == nullptr)
        return;

    if (m_hWnd != nullptr) {
        CRect rcCurrent;
        ::GetWindowRect(m_hWnd, &rcCurrent);
        ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<LPPOINT>(&rcCurrent), 2);
        // The dirty flag forces a repaint when the content changed but the rectangle did not.
        // HWND_BOTTOM keeps the container beneath its sibling windows.
        if (rcCurrent != rect || m_bLayoutDirty) {
            ::SetWindowPos(m_hWnd, HWND_BOTTOM, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
            m_bLayoutDirty = FALSE;
        } else {
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // While the lock is held, Reposition does nothing; without it a callback during the
        // rebuild would enter OnContentChanged and rebuild the tabs again.
        CUpdateLock lock(m_nUpdateLock);
        UpdateTabs();
    }

    if (CXTPDockingPaneCaptionButton* pButton = FindCaptionButton(CaptionButtonAutoHide)) {
        if (IsAutoHidden())
            pButton->SetState(3);
        else
            pButton->SetState(dynamic_cast<CXTPDockingPaneMiniWnd*>(m_pDockingSite) == nullptr ? 1 : 0);
    }

    // Follows UpdateTabs because the visibility of the tab strip depends on the rebuilt item
    // count. Panes other than the active one get an empty rectangle.
    const CRect rcClient = CalcClientRect(TRUE);
    for (POSITION pos = m_lstChildren.GetHeadPosition(); pos != nullptr;) {
        CXTPDockingPaneBase* pChild = m_lstChildren.GetNext(pos);
        pChild->ArrangeInRect(pSite, pChild == m_pActivePane ? rcClient : CRect(0, 0, 0, 0), pParams);
    }

    // SelectPane sets this flag when it puts off the redraw, since the tab can be scrolled into
    // view only after the items have been rebuilt. It is cleared first, so one selection scrolls
    // once.
    if (m_bSelectionPending) {
        m_bSelectionPending = FALSE;
        EnsureSelectedVisible();
    }
}

void CXTPDockingPaneTabbedContainer::EnsureSelectedVisible()
{
    {
        // Scrolling the strip can call back into Reposition and RedrawControl. The lock silences
        // both, and the single invalidation after this block does the repaint.
        CUpdateLock lock(m_nUpdateLock);
        if (CXTPTabManagerItem* pItem = FindItemOfPane(m_pActivePane))
            EnsureVisible(pItem);
        CalcClientRect(TRUE);
    }
    if (m_hWnd != nullptr)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CXTPDockingPaneTabbedContainer::OnContentChanged(BOOL bArrange)
{
    // A held lock means that a rebuild is already under way, so calls arriving meanwhile are
    // dropped and not queued.
    if (m_hWnd == nullptr || m_pParentContainer == nullptr || m_nUpdateLock != 0)
        return;
    {
        CUpdateLock lock(m_nUpdateLock);
        UpdateTabs();
    }
    const CRect rcClient = CalcClientRect(TRUE);
    // Reposition passes FALSE, which refreshes tabs and layout but leaves the panes where they
    // are. A changed selection or order passes TRUE.
    if (bArrange) {
        for (POSITION pos = m_lstChildren.GetHeadPosition(); pos != nullptr;) {
            CXTPDockingPaneBase* pChild = m_lstChildren.GetNext(pos);
            pChild->ArrangeInRect(m_pDockingSite, pChild == m_pActivePane ? rcClient : CRect(0, 0, 0, 0), nullptr);
        }
    }
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    // The lock has been released by now, and the change travels on up the tree with the same flag.
    m_pParentContainer->OnContentChanged(bArrange);
}

void CXTPDockingPaneTabbedContainer::UpdateTabs()
{
    if (m_hWnd == nullptr)
        return;
    {
        CUpdateLock lock(m_nUpdateLock);
        // Items do not survive a rebuild. Code that has to remember a tab keeps its pane, as
        // m_pDraggedPane does, and finds the new item through FindItemOfPane.
        DeleteAllItems();
        if (CXTPDockingPaneManager* pManager = GetManager())
            SetTabCloseMode(pManager->GetTabCloseMode());
        for (POSITION pos = m_lstChildren.GetHeadPosition(); pos != nullptr;) {
            CXTPDockingPaneBase* pChild = m_lstChildren.GetNext(pos);
            if (pChild->GetType() != NodeTypePane)
                continue;
            auto* pPane = static_cast<CXTPDockingPane*>(pChild);
            CXTPTabManagerItem* pItem = AddItem(-1);
            // The base class is called by name to mark the item without going through SelectPane,
            // which is meant for real changes of the active pane.
            if (pPane == m_pActivePane)
                CXTPTabManager::SetSelectedItem(pItem);
            pItem->SetCaption(pPane->GetTabCaption());
            pItem->SetColor(pPane->GetTabColor());
            pItem->SetToolTip(pPane->GetTitle());
            // Bit 1 of the enabled state governs the tab; bit 2 governs the caption buttons and is
            // tested in CaptionButtonAt.
            pItem->SetEnabled((pPane->GetEnabledState() & 1) != 0);
            pItem->SetClosable((pPane->GetOptions() & davPaneNoCloseable) == 0);
            pItem->SetData(reinterpret_cast<DWORD_PTR>(pPane));
        }
    }
    // The point (-1, -1) lies outside the client area, so no button stays highlighted after a
    // rebuild.
    if (m_pCaptionButtons != nullptr)
        m_pCaptionButtons->UpdateHotState(CPoint(-1, -1));
}

// ---------------------------------------------------------------------------
// Panes.

void CXTPDockingPaneTabbedContainer::AddPane(CXTPDockingPane* pPane, BOOL bSetFocus)
{
    if (m_pLayout == nullptr || pPane == nullptr)
        return;
    // Containers of a user layout are not given a window here.
    if (m_hWnd == nullptr && !m_pLayout->IsUserLayout())
        CreateContainerWindow();
    // The pane has to be in the list before the layout is recalculated and before SelectPane,
    // since tabs and placement are derived from the list.
    m_lstChildren.AddTail(pPane);
    pPane->SetParentContainer(this);
    pPane->SetDockingSite(m_pDockingSite);
    m_bLayoutDirty = TRUE;
    if (CXTPDockingPaneManager* pManager = GetManager())
        pManager->RecalcFramesLayout(this, TRUE);
    // Each added pane becomes the active one, which is why CopyFrom selects the source's active
    // pane again at the end.
    SelectPane(pPane, bSetFocus, TRUE);
    if (m_pParentContainer != nullptr)
        m_pParentContainer->OnChildChanged(this);
}

void CXTPDockingPaneTabbedContainer::InitWithPane(CXTPDockingPane* pPane, CWnd* pSite)
{
    if (pPane == nullptr)
        return;
    SetDockingSite(pSite);
    // Docking size and rectangle are read from the pane before AddPane gives it a new parent and
    // asks for a new layout.
    m_szDocking = pPane->GetDockingSize();
    m_rcWindow = pPane->GetWindowRect();
    AddPane(pPane, TRUE);
    // AddPane has made the pane active already, so this call skips the layout part of SelectPane
    // and only renews title and focus.
    SelectPane(pPane, TRUE, TRUE);
}

void CXTPDockingPaneTabbedContainer::SelectPane(CXTPDockingPane* pPane, BOOL bSetFocus, BOOL bDelayRedraw)
{
    if (pPane != m_pActivePane) {
        m_pActivePane = pPane;
        // With bDelayRedraw the work is left to the next layout pass, where ArrangeInRect finds
        // m_bSelectionPending. Otherwise tabs and panes are up to date when this branch ends, as a
        // click on a tab needs.
        if (bDelayRedraw) {
            m_bSelectionPending = TRUE;
            m_bLayoutDirty = TRUE;
            if (CXTPDockingPaneManager* pManager = GetManager())
                pManager->RecalcFramesLayout(this, TRUE);
            if (m_pParentContainer != nullptr)
                m_pParentContainer->OnChildChanged(this);
        } else {
            OnContentChanged(TRUE);
            EnsureSelectedVisible();
        }
    }
    // Runs for a reselected pane too, so its current title is picked up. A null pane leaves the
    // window with an empty title.
    if (m_hWnd != nullptr) {
        CString strTitle;
        GetTitle(strTitle);
        ::SetWindowTextW(m_hWnd, strTitle);
    }
    if (bSetFocus && pPane != nullptr) {
        CXTPDockingPaneManager* pManager = GetManager();
        // The manager is told here only if the container already holds the focus. Otherwise
        // OnFocusChanged reports the pane once the focus arrives.
        if (m_bContainerActive && pManager != nullptr)
            pManager->SetActivePane(TRUE, pPane);
        pPane->SetFocus();
    }
}

void CXTPDockingPaneTabbedContainer::RemoveChild(CXTPDockingPaneBase* pChild)
{
    POSITION pos = m_lstChildren.Find(pChild);
    if (pos == nullptr)
        return;
    m_lstChildren.RemoveAt(pos);
    // A tab drag must not go on with a pane that has left the container.
    if (pChild == m_pDraggedPane)
        m_pDraggedPane = nullptr;
    // The removed pane may still be m_pActivePane at this point, in which case no tab is selected
    // until a successor is chosen at the end.
    UpdateTabs();
    pChild->SetParentContainer(nullptr);
    if (m_pParentContainer != nullptr)
        m_pParentContainer->OnChildChanged(this);

    CXTPDockingPaneManager* pManager = GetManager();
    if (m_lstChildren.IsEmpty()) {
        // The focus goes to the manager's site while the container's window still exists;
        // destroying the focused window would leave the focus to chance.
        if (m_bContainerActive) {
            if (pManager != nullptr && pManager->GetSite() != nullptr && pManager->GetSite()->GetSafeHwnd() != nullptr)
                ::SetFocus(pManager->GetSite()->GetSafeHwnd());
            m_bContainerActive = FALSE;
            if (pManager != nullptr)
                pManager->SetActivePane(FALSE, m_pActivePane);
        }
        if (m_hWnd != nullptr)
            DestroyWindow();
    }
    m_bLayoutDirty = TRUE;
    if (pManager != nullptr)
        pManager->RecalcFramesLayout(this, TRUE);
    if (pChild == m_pActivePane) {
        // The last remaining child takes over if it is a pane. Otherwise SelectPane receives null,
        // which clears m_pActivePane.
        CXTPDockingPaneBase* pLast = GetLastChild();
        SelectPane(
            pLast != nullptr && pLast->GetType() == NodeTypePane ? static_cast<CXTPDockingPane*>(pLast) : nullptr, TRUE,
            TRUE);
    }
}

void CXTPDockingPaneTabbedContainer::ClosePane(CXTPDockingPane* pPane)
{
    if (pPane == nullptr || (pPane->GetOptions() & davPaneNoCloseable) != 0)
        return;
    CXTPDockingPaneManager* pManager = GetManager();
    if (pManager == nullptr)
        return;
    // The extra reference keeps the pane alive for the AfterClose notification, even if closing it
    // drops the last other reference.
    pPane->InternalAddRef();
    // A nonzero answer to BeforeClose cancels the close, and AfterClose is then not sent.
    if (!NotifyAction(BeforeClose, pPane)) {
        pManager->ClosePane(pPane);
        NotifyAction(AfterClose, pPane);
    }
    pPane->InternalRelease();
}

void CXTPDockingPaneTabbedContainer::ShowPane(CXTPDockingPane* pPane, BOOL bSetFocus)
{
    if (IsAutoHidden()) {
        static_cast<CXTPDockingPaneAutoHidePanel*>(m_pParentContainer)->ShowPane(pPane, bSetFocus);
        return;
    }
    // Selection comes first, so that a mini window or side panel expanded below opens with the
    // requested pane as the active one.
    SelectPane(pPane, bSetFocus, TRUE);
    ShowActivePane(bSetFocus);
    if (m_pParentContainer != nullptr && m_pParentContainer->GetType() == NodeTypeSidePanel) {
        auto* pPanel = static_cast<CXTPDockingPaneSidePanel*>(m_pParentContainer);
        if (pPanel->IsCollapsed())
            pPanel->Expand();
    }
}

void CXTPDockingPaneTabbedContainer::ShowActivePane(BOOL bSetFocus)
{
    if (IsAutoHidden()) {
        if (m_pActivePane != nullptr)
            static_cast<CXTPDockingPaneAutoHidePanel*>(m_pParentContainer)->ShowPane(m_pActivePane, bSetFocus);
        return;
    }
    // The cast gives null for a missing site and for any site that is not a mini window, so docked
    // containers need nothing further here.
    if (auto* pFrame = dynamic_cast<CXTPDockingPaneMiniWnd*>(m_pDockingSite)) {
        if (pFrame->IsCollapsed())
            pFrame->Expand();
    }
}

void CXTPDockingPaneTabbedContainer::SetShowCaption(BOOL bShow)
{
    if (m_bShowCaption == bShow)
        return;
    m_bShowCaption = bShow;
    m_bLayoutDirty = TRUE;
    if (CXTPDockingPaneManager* pManager = GetManager())
        pManager->RecalcFramesLayout(this, TRUE);
}

// The index counts tab items and not children, because UpdateTabs makes no item for a child that
// is not a pane.
CXTPDockingPane* CXTPDockingPaneTabbedContainer::GetPaneAt(int nIndex) const
{
    return PaneOf(GetItem(nIndex));
}

CXTPTabManagerItem* CXTPDockingPaneTabbedContainer::FindItemOfPane(const CXTPDockingPane* pPane) const
{
    if (pPane == nullptr)
        return nullptr;
    for (int i = 0; i < GetItemCount(); i++) {
        if (PaneOf(GetItem(i)) == pPane)
            return GetItem(i);
    }
    return nullptr;
}

// Exchanges the two list entries and nothing else. The caller has to run OnContentChanged
// afterwards to bring the tabs into line, as OnMouseMove does. If either node is not a child, the
// list stays as it is.
void CXTPDockingPaneTabbedContainer::SwapPanes(CXTPDockingPaneBase* pFirst, CXTPDockingPaneBase* pSecond)
{
    POSITION posFirst = m_lstChildren.Find(pFirst);
    POSITION posSecond = m_lstChildren.Find(pSecond);
    if (posFirst == nullptr || posSecond == nullptr)
        return;
    m_lstChildren.SetAt(posFirst, pSecond);
    m_lstChildren.SetAt(posSecond, pFirst);
}

// Takes over another container's settings and panes in one of two ways: with a map the panes are
// cloned into this node's layout, without one the panes themselves move here. Either way the
// source's active pane ends up active if it came along.
void CXTPDockingPaneTabbedContainer::CopyFrom(CXTPDockingPaneBase* pSource, CXTPDockingPaneBaseMap* pMap, DWORD dwFlags)
{
    if (pSource == nullptr || pSource == this || pSource->GetType() != NodeTypeTabbedContainer)
        return;
    auto* pOther = static_cast<CXTPDockingPaneTabbedContainer*>(pSource);
    m_bContainerActive = FALSE;
    m_pActivePane = nullptr;
    m_pDraggedPane = nullptr;
    CXTPDockingPaneManager* pManager = GetManager();
    m_pDockingSite = pManager != nullptr ? pManager->GetSite() : nullptr;
    m_rcWindow = pOther->m_rcWindow;
    m_szDocking = pOther->m_szDocking;
    m_bShowCaption = TRUE;
    m_nUpdateLock = 0;
    if (pOther->m_pLayout != m_pLayout)
        m_bMaximized = pOther->m_bMaximized;

    // The source's list changes while its panes move away: walk a copy.
    CXTPDockingPaneBaseList lstPanes;
    for (POSITION pos = pOther->m_lstChildren.GetHeadPosition(); pos != nullptr;)
        lstPanes.AddTail(pOther->m_lstChildren.GetNext(pos));
    // Read before anything moves, because RemoveChild picks another active pane in the source as
    // soon as this one leaves.
    CXTPDockingPane* pSourceActive = pOther->m_pActivePane;

    if (pMap != nullptr) {
        CXTPDockingPane* pActiveClone = nullptr;
        for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;) {
            CXTPDockingPaneBase* pPane = lstPanes.GetNext(pos);
            auto* pClone = static_cast<CXTPDockingPane*>(pPane->Clone(m_pLayout, pMap, dwFlags));
            if (pClone == nullptr)
                continue;
            AddPane(pClone, TRUE);
            // Compares the original and remembers its clone, since the source's active pane itself
            // is not part of this container.
            if (pPane == pSourceActive)
                pActiveClone = pClone;
        }
        if (pActiveClone != nullptr)
            SelectPane(pActiveClone, FALSE, TRUE);
        return;
    }

    BOOL bActiveMoved = FALSE;
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;) {
        CXTPDockingPaneBase* pNode = lstPanes.GetNext(pos);
        if (pNode->GetType() != NodeTypePane)
            continue;
        auto* pPane = static_cast<CXTPDockingPane*>(pNode);
        // For moved panes dwFlags is a mask of pane options: a pane that has any of these bits
        // stays in the source.
        if ((static_cast<DWORD>(pPane->GetOptions()) & dwFlags) != 0)
            continue;
        // Has to precede AddPane, because RemoveChild sets the pane's parent to null and would
        // undo the parent that AddPane assigns.
        if (CXTPDockingPaneBase* pHolder = pPane->GetContainer())
            pHolder->RemoveChild(pPane);
        AddPane(pPane, TRUE);
        if (pPane == pSourceActive)
            bActiveMoved = TRUE;
    }
    if (bActiveMoved)
        SelectPane(pSourceActive, FALSE, TRUE);
}

// ---------------------------------------------------------------------------
// Caption, maximising, focus.

BOOL CXTPDockingPaneTabbedContainer::IsCaptionVisible() const
{
    CXTPDockingPanePaintManager* pPaintManager = GetPanePaintManager();
    // Container, active pane and paint manager must all agree. When this returns TRUE,
    // m_pActivePane and the paint manager are not null, and OnToolHitTest and HitTestCaptionOrTab
    // rely on that.
    return m_bShowCaption && m_pActivePane != nullptr && (m_pActivePane->GetOptions() & davPaneNoCaption) == 0 &&
           pPaintManager != nullptr && pPaintManager->m_bShowCaption;
}

BOOL CXTPDockingPaneTabbedContainer::IsTabStripVisible() const
{
    if (m_hWnd == nullptr)
        return FALSE;
    // The auto-hide slide-out window shows its pane without tabs.
    if (IsAutoHidden())
        return FALSE;
    CXTPDockingPanePaintManager* pPaintManager = GetPanePaintManager();
    // One tab alone needs no strip. With m_bAlwaysShowTabs the strip appears whatever the number
    // of items.
    if (GetItemCount() <= 1 && (pPaintManager == nullptr || !pPaintManager->m_bAlwaysShowTabs))
        return FALSE;
    return TRUE;
}

BOOL CXTPDockingPaneTabbedContainer::CanMaximize() const
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (pManager == nullptr || !pManager->IsShowMaximizeButton() || m_pParentContainer == nullptr ||
        m_pParentContainer->GetType() != NodeTypeSplitterContainer)
        return FALSE;
    auto* pSplitter = static_cast<CXTPDockingPaneSplitterContainer*>(m_pParentContainer);
    // This container is counted too if it is not empty, so the total of 2 means that there is
    // another one to take space from.
    int nTabbed = 0;
    for (POSITION pos = pSplitter->GetHeadPosition(); pos != nullptr;) {
        CXTPDockingPaneBase* pChild = pSplitter->GetNextChild(pos);
        // A client container in the same splitter rules out maximising, however many tabbed
        // containers there are.
        if (pChild->GetType() == NodeTypeClientContainer)
            return FALSE;
        if (pChild->GetType() == NodeTypeTabbedContainer && !pChild->IsEmpty())
            nTabbed++;
    }
    return nTabbed >= 2;
}

void CXTPDockingPaneTabbedContainer::Maximize()
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (pManager == nullptr || m_pDockingSite == nullptr || m_pParentContainer == nullptr ||
        m_pParentContainer->GetType() != NodeTypeSplitterContainer)
        return;
    // The flag moves nothing by itself: during the recalculation the siblings find it in
    // GetMinMaxInfo and limit themselves to their frames. Their own flags are cleared so that one
    // container per splitter is maximised.
    m_bMaximized = TRUE;
    auto* pSplitter = static_cast<CXTPDockingPaneSplitterContainer*>(m_pParentContainer);
    for (POSITION pos = pSplitter->GetHeadPosition(); pos != nullptr;) {
        CXTPDockingPaneBase* pChild = pSplitter->GetNextChild(pos);
        if (pChild != this && pChild->GetType() == NodeTypeTabbedContainer && !pChild->IsEmpty())
            static_cast<CXTPDockingPaneTabbedContainer*>(pChild)->m_bMaximized = FALSE;
    }
    pManager->RecalcFramesLayout(this, FALSE);
}

void CXTPDockingPaneTabbedContainer::Restore()
{
    m_bMaximized = FALSE;
    if (CXTPDockingPaneManager* pManager = GetManager())
        pManager->RecalcFramesLayout(this, FALSE);
}

void CXTPDockingPaneTabbedContainer::FocusActive()
{
    // If no pane is active, the container's own window takes the focus, which OnFocusChanged still
    // counts as inside.
    if (m_pActivePane != nullptr)
        m_pActivePane->SetFocus();
    else if (m_hWnd != nullptr)
        ::SetFocus(m_hWnd);
    if (CXTPDockingPaneManager* pManager = GetManager())
        pManager->UpdateFocusState();
}

void CXTPDockingPaneTabbedContainer::OnFocusChanged()
{
    if (m_hWnd == nullptr || IsEmpty())
        return;
    // Inside: the container, a descendant, or a window owned by one of them.
    auto isInside = [this](HWND hwnd) { return hwnd != nullptr && (hwnd == m_hWnd || ::IsChild(m_hWnd, hwnd)); };
    HWND hwndFocus = ::GetFocus();
    // Looking at the owner covers popups and dialogs that belong to the container or to one of its
    // descendants, so opening one does not make the container inactive. One level of ownership is
    // followed.
    const BOOL bInside = isInside(hwndFocus) || (hwndFocus != nullptr && isInside(::GetWindow(hwndFocus, GW_OWNER)));
    CXTPDockingPaneManager* pManager = GetManager();
    if (bInside != m_bContainerActive) {
        m_bContainerActive = bInside;
        if (pManager != nullptr)
            pManager->SetActivePane(bInside, m_pActivePane);
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    } else if (bInside && pManager != nullptr && pManager->GetActivePane() != m_pActivePane) {
        // The focus stayed inside, but the manager still holds another pane, as can happen after a
        // change of tab, so it is brought up to date.
        pManager->SetActivePane(TRUE, m_pActivePane);
    }
}

void CXTPDockingPaneTabbedContainer::StartCaptionDrag(CPoint pt)
{
    FocusActive();
    CXTPDockingPaneManager* pManager = GetManager();
    // Setting the focus can run other code. If the left button has been released by now, a drag
    // would have nothing to end it, so none is started. Bit 0x8000 of the key state means that the
    // key is down.
    if (pManager == nullptr || (::GetKeyState(VK_LBUTTON) & 0x8000) == 0)
        return;
    // A nonzero answer to BeforeDrag refuses the drag; the focus set above remains.
    if (NotifyAction(BeforeDrag, m_pActivePane))
        return;
    if (CXTPDockingPaneContext* pContext = pManager->GetDockingContext())
        pContext->Drag(this, pt);
}

// rc works in both directions: it comes in as the container's rectangle and goes out without the
// caption and the tab strip. The result tells whether pt lies on one of those two.
BOOL CXTPDockingPaneTabbedContainer::HitTestDropArea(CRect& rc, CPoint pt)
{
    CXTPDockingPanePaintManager* pPaintManager = GetPanePaintManager();
    if (pPaintManager == nullptr)
        return FALSE;
    const BOOL bVertical = IsCaptionVertical();
    CRect rcCaption = rc;
    if (m_bShowCaption) {
        // With a caption height of 17 the band is 20, so an rc with its top at 100 has its caption
        // from 100 to 120 and continues from 120.
        const int nBand = pPaintManager->m_nCaptionHeight + 3;
        if (bVertical) {
            rcCaption.right = rc.left + nBand;
            rc.left += nBand;
        } else {
            rcCaption.bottom = rc.top + nBand;
            rc.top += nBand;
        }
    } else {
        // The floating frame's own caption stands in for the missing one.
        CRect rcSite(0, 0, 0, 0);
        if (m_pDockingSite != nullptr && m_pDockingSite->GetSafeHwnd() != nullptr)
            ::GetWindowRect(m_pDockingSite->GetSafeHwnd(), &rcSite);
        if (bVertical) {
            rcCaption.left = rcSite.left;
            rcCaption.right = rc.left;
        } else {
            rcCaption.top = rcSite.top;
            rcCaption.bottom = rc.top;
        }
    }
    BOOL bHit = rcCaption.PtInRect(pt);
    if (IsTabStripVisible()) {
        CRect rcTabs = rc;
        // The strip is cut from the bottom of what the caption left over, so the two bands do not
        // count the same space twice.
        rcTabs.top = rc.bottom - pPaintManager->m_nTabStripHeight;
        rc.bottom = rcTabs.top;
        bHit = bHit || rcTabs.PtInRect(pt);
    }
    return bHit;
}

// Returns -2 for the caption, an index of 0 or more for a tab and -1 for anything else. Callers
// have to tell the two negative values apart.
int CXTPDockingPaneTabbedContainer::HitTestCaptionOrTab(CPoint pt) const
{
    if (m_hWnd == nullptr)
        return -1;
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    if (IsCaptionVisible()) {
        CRect rc = rcClient;
        // This call takes the caption off rc, so a point inside the client rectangle but outside
        // the remainder is on the caption. That works for horizontal and vertical captions alike.
        GetPanePaintManager()->AdjustCaptionArea(const_cast<CXTPDockingPaneTabbedContainer*>(this), rc);
        if (rcClient.PtInRect(pt) && !rc.PtInRect(pt))
            return -2;
    }
    if (IsTabStripVisible()) {
        if (CXTPTabManagerItem* pItem = HitTest(pt))
            return pItem->GetIndex();
    }
    return -1;
}

CXTPDockingPaneCaptionButton* CXTPDockingPaneTabbedContainer::VisibleCaptionButtonAt(CPoint pt) const
{
    if (m_pCaptionButtons == nullptr || !IsCaptionVisible())
        return nullptr;
    for (INT_PTR i = 0; i < m_pCaptionButtons->GetSize(); i++) {
        CXTPDockingPaneCaptionButton* pButton = m_pCaptionButtons->GetAt(i);
        // The first button whose rectangle holds the point settles the search; if it is hidden,
        // the result is null.
        if (pButton->PtInRect(pt))
            return pButton->IsVisible() ? pButton : nullptr;
    }
    return nullptr;
}

CXTPDockingPaneCaptionButton* CXTPDockingPaneTabbedContainer::CaptionButtonAt(CPoint pt) const
{
    CXTPDockingPaneCaptionButton* pButton = VisibleCaptionButtonAt(pt);
    // Bit 2 of the active pane's enabled state lets the buttons react to a press. Tooltips, double
    // clicks and accessibility use VisibleCaptionButtonAt, which leaves this bit aside.
    if (pButton == nullptr || (m_pActivePane != nullptr && (m_pActivePane->GetEnabledState() & 2) == 0))
        return nullptr;
    return pButton;
}

BOOL CXTPDockingPaneTabbedContainer::NotifyAction(int nAction, CXTPDockingPane* pPane)
{
    CXTPDockingPaneManager* pManager = GetManager();
    // For the Before actions TRUE means that the owner refuses. Without a manager nothing is
    // refused.
    return pManager != nullptr && pManager->NotifyAction(nAction, pPane, this);
}

LRESULT CXTPDockingPaneTabbedContainer::NotifyOwner(int nCode, LPARAM lParam)
{
    CXTPDockingPaneManager* pManager = GetManager();
    // The 0 returned without a manager reads as unhandled in OnRButtonUp, which then falls back on
    // default processing.
    return pManager != nullptr ? pManager->NotifyOwner(nCode, lParam) : 0;
}

void CXTPDockingPaneTabbedContainer::OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton)
{
    CXTPDockingPaneManager* pManager = GetManager();
    // Kept in a local variable because the actions below can change m_pActivePane, and the After
    // notification must name the pane that was clicked.
    CXTPDockingPane* pPane = m_pActivePane;
    if (pManager == nullptr || pPane == nullptr)
        return;

    switch (pButton->GetID()) {
    case CaptionButtonAutoHide:
        if (IsAutoHidden()) {
            // An auto-hidden container is docked again, as a whole group or just its active pane,
            // depending on the manager's setting.
            pManager->ToggleDocking(pManager->IsHideGroupOnButtonClick() ? static_cast<CXTPDockingPaneBase*>(this)
                                                                         : pPane);
            break;
        }
        pPane->InternalAddRef();
        if (!NotifyAction(BeforeUnpin, pPane)) {
            // The focus moves to the site first, since the pane that may hold it is about to be
            // hidden.
            if (m_pDockingSite != nullptr && m_pDockingSite->GetSafeHwnd() != nullptr)
                ::SetFocus(m_pDockingSite->GetSafeHwnd());
            // The auto-hide window opens at the size the container has now.
            const int nSide = GetDockSide();
            const BOOL bBeside = nSide == DockSideLeft || nSide == DockSideRight;
            // Stores the present extent across the docking side only: a container docked left at
            // 250 by 600 gets a docking width of 250, and the stored height is left alone.
            auto keepSize = [&](CXTPDockingPaneBase* pNode) {
                CSize sz = pNode->GetDockingSize();
                if (bBeside)
                    sz.cx = m_rcWindow.Width();
                else
                    sz.cy = m_rcWindow.Height();
                pNode->SetDockingSize(sz);
            };
            keepSize(this);
            for (POSITION pos = m_lstChildren.GetHeadPosition(); pos != nullptr;) {
                CXTPDockingPaneBase* pChild = m_lstChildren.GetNext(pos);
                if (!pChild->IsEmpty())
                    keepSize(pChild);
            }
            pManager->HidePane(pPane);
            NotifyAction(AfterUnpin, pPane);
        }
        pPane->InternalRelease();
        break;
    case CaptionButtonClose:
        if (pManager->IsCloseGroupOnButtonClick()) {
            // Closing panes can change m_lstChildren, so the loop walks a copy. ClosePane passes
            // over panes that cannot be closed and asks the owner about each of the others.
            CXTPDockingPaneBaseList lst;
            for (POSITION pos = m_lstChildren.GetHeadPosition(); pos != nullptr;)
                lst.AddTail(m_lstChildren.GetNext(pos));
            for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;) {
                CXTPDockingPaneBase* pChild = lst.GetNext(pos);
                if (pChild->GetType() == NodeTypePane)
                    ClosePane(static_cast<CXTPDockingPane*>(pChild));
            }
        } else {
            ClosePane(pPane);
        }
        break;
    case CaptionButtonMaximize:
        Maximize();
        break;
    case CaptionButtonRestore:
        Restore();
        break;
    // CaptionButtonMenu ends up here and does nothing; OnLButtonDown opens the menu through
    // ShowMenuFromButton.
    default:
        break;
    }
}

void CXTPDockingPaneTabbedContainer::ShowMenuFromButton(CXTPDockingPaneCaptionButton* pButton)
{
    // The owner's menu can run commands that release this container, so a reference is held until
    // the button has been drawn normally again.
    InternalAddRef();
    pButton->SetPressed(TRUE);
    pButton->Redraw();
    // Paints the pressed button at once, because the notification below may not return until the
    // menu is closed.
    if (m_hWnd != nullptr)
        ::UpdateWindow(m_hWnd);

    CRect rcButton = pButton->GetRect();
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(&rcButton), 2);
    // After mapping, a button in a mirrored window can have left 300 and right 280. The menu then
    // opens at x 300, and the excluded rectangle is put in order as 280 to 300.
    const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    DockingPaneMenuRequest request = {};
    request.pPane = m_pActivePane;
    request.pContainer = this;
    // Mapping a mirrored window's rectangle swaps its edges.
    request.pt = CPoint(bRTL ? std::max(rcButton.left, rcButton.right) : std::min(rcButton.left, rcButton.right),
                        rcButton.bottom);
    request.rcExclude = CRect(std::min(rcButton.left, rcButton.right), rcButton.top,
                              std::max(rcButton.left, rcButton.right), rcButton.bottom);
    NotifyOwner(DAVDPN_CONTEXTMENU, reinterpret_cast<LPARAM>(&request));

    pButton->SetPressed(FALSE);
    pButton->Redraw();
    InternalRelease();
}

// ---------------------------------------------------------------------------
// Tab manager.

CXTPTabPaintManager* CXTPDockingPaneTabbedContainer::GetPaintManager() const
{
    CXTPDockingPanePaintManager* pPaintManager = GetPanePaintManager();
    return pPaintManager != nullptr ? pPaintManager->GetTabPaintManager() : nullptr;
}

void CXTPDockingPaneTabbedContainer::Reposition()
{
    // The tab manager calls this during a rebuild as well, when the lock is held and the layout is
    // about to be calculated anyway. FALSE leaves the panes in place.
    if (m_nUpdateLock == 0)
        OnContentChanged(FALSE);
}

void CXTPDockingPaneTabbedContainer::RedrawControl(LPCRECT lpRect, BOOL)
{
    if (m_nUpdateLock == 0 && m_hWnd != nullptr)
        ::InvalidateRect(m_hWnd, lpRect, FALSE);
}

// Serves measuring as well as drawing: with bDraw FALSE the result only tells whether the tab has
// an icon to make room for.
BOOL CXTPDockingPaneTabbedContainer::DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw,
                                              CSize& szIcon) const
{
    CXTPTabPaintManager* pTabPaintManager = GetPaintManager();
    CXTPDockingPane* pPane = PaneOf(pItem);
    if (pPane == nullptr || pTabPaintManager == nullptr || !pTabPaintManager->m_bShowIcons)
        return FALSE;
    HICON hIcon = pPane->GetIcon(szIcon.cx);
    if (hIcon == nullptr)
        return FALSE;
    if (bDraw && pDC != nullptr)
        ::DrawIconEx(pDC->GetSafeHdc(), pt.x, pt.y, hIcon, szIcon.cx, szIcon.cy, 0, nullptr, DI_NORMAL);
    return TRUE;
}

void CXTPDockingPaneTabbedContainer::OnNavigateButtonClick(CXTPTabManagerNavigateButton* pButton)
{
    if (pButton->GetId() != CXTPTabManagerNavigateButton::davTabNavigateButtonClose) {
        CXTPTabManager::OnNavigateButtonClick(pButton);
        return;
    }
    // A close button without an item of its own belongs to the strip as a whole and acts on the
    // selected tab.
    CXTPTabManagerItem* pItem = pButton->GetItem() != nullptr ? pButton->GetItem() : m_pSelected;
    if (pItem != nullptr && pItem->IsClosable())
        ClosePane(PaneOf(pItem));
}

void CXTPDockingPaneTabbedContainer::SetSelectedItem(CXTPTabManagerItem* pItem)
{
    CXTPDockingPane* pPane = PaneOf(pItem);
    // While tabs are being rebuilt, or for an item without a pane, only the tab manager's own
    // selection changes. Otherwise the request becomes a pane selection, and the rebuild that
    // follows marks the new tab under the lock.
    if (m_nUpdateLock != 0 || pPane == nullptr) {
        CXTPTabManager::SetSelectedItem(pItem);
        return;
    }
    SelectPane(pPane, TRUE, FALSE);
}

// ---------------------------------------------------------------------------
// Window messages.

LRESULT CXTPDockingPaneTabbedContainer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The tooltip sees each message before the normal handling, so a handler that ends the message
    // early cannot hide it from the tooltip.
    RelayToolTipMessage(this, message, wParam, lParam);
    // OLE keeps the drop target until it is revoked from the window.
    if (message == WM_DESTROY)
        m_pDropTarget->Revoke();
    return CWnd::WindowProc(message, wParam, lParam);
}

void CXTPDockingPaneTabbedContainer::Draw(CDC* pDC)
{
    CRect rc;
    ::GetClientRect(m_hWnd, &rc);
    CXTPDockingPanePaintManager* pPaintManager = GetPanePaintManager();
    // Without a paint manager the window is still filled, because OnEraseBkgnd leaves the
    // background undrawn.
    if (pPaintManager == nullptr) {
        pDC->FillSolidRect(rc, ::GetSysColor(COLOR_BTNFACE));
        return;
    }
    pPaintManager->DrawTabbedContainer(pDC, this, rc);
}

// Claims that the background is erased. Draw covers the whole client area through a buffer, and a
// separate erase would flicker.
BOOL CXTPDockingPaneTabbedContainer::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CXTPDockingPaneTabbedContainer::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rc;
    ::GetClientRect(m_hWnd, &rc);
    // Declared after dcPaint and therefore destroyed before it, while the paint DC it was built on
    // is still valid.
    CXTPBufferDC dc(dcPaint.m_hDC, rc);
    Draw(&dc);
}

LRESULT CXTPDockingPaneTabbedContainer::OnPrintClient(CDC* pDC, UINT)
{
    Draw(pDC);
    return 1;
}

// Tests the targets from the most specific to the most general: caption button, navigate button,
// caption, tab, and last the remaining area, which only takes the focus.
void CXTPDockingPaneTabbedContainer::OnLButtonDown(UINT, CPoint point)
{
    if (CXTPDockingPaneCaptionButton* pButton = CaptionButtonAt(point)) {
        FocusActive();
        if (pButton->GetID() == CaptionButtonMenu) {
            if (m_pActivePane != nullptr)
                ShowMenuFromButton(pButton);
            return;
        }
        // The button's action runs only if Click reports a completed click; either way the press
        // goes no further.
        if (pButton->Click(this, point))
            OnCaptionButtonClick(pButton);
        return;
    }
    if (IsTabStripVisible() && HitTestNavigateButton(point, FALSE) != nullptr) {
        PerformClick(m_hWnd, point, TRUE);
        return;
    }
    const int nHit = HitTestCaptionOrTab(point);
    if (nHit == -2) {
        // An auto-hidden container is not dragged by its caption; a press there just gives it the
        // focus.
        if (IsAutoHidden()) {
            FocusActive();
        } else {
            CPoint ptScreen = point;
            ::ClientToScreen(m_hWnd, &ptScreen);
            StartCaptionDrag(ptScreen);
        }
        return;
    }
    if (nHit >= 0) {
        CXTPDockingPane* pPane = GetPaneAt(nHit);
        // If the owner refuses the drag, the tab is still selected, but no drag state is set and
        // the mouse is not captured.
        if (NotifyAction(BeforeDrag, pPane)) {
            SelectPane(pPane, TRUE, FALSE);
            PerformMouseMove(m_hWnd, point);
        } else {
            // The tab rectangles are recorded as they are at the start of the drag. Tabs of
            // different widths move when they are swapped, and fixed slots keep a pane from
            // jumping back and forth under a resting pointer.
            m_arrTabRects.RemoveAll();
            for (int i = 0; i < GetItemCount(); i++)
                m_arrTabRects.Add(GetItem(i)->GetRect());
            m_pDraggedPane = pPane;
            SelectPane(pPane, TRUE, FALSE);
            PerformMouseMove(m_hWnd, point);
            // The selection above runs focus and notification code, so the handle is tested again
            // before it is used.
            if (m_hWnd != nullptr)
                ::SetCapture(m_hWnd);
        }
        if (m_hWnd != nullptr)
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return;
    }
    FocusActive();
}

void CXTPDockingPaneTabbedContainer::OnMouseMove(UINT, CPoint point)
{
    PerformMouseMove(m_hWnd, point);
    if (m_pDraggedPane == nullptr) {
        if (m_pCaptionButtons != nullptr)
            m_pCaptionButtons->UpdateHotState(point);
        return;
    }

    for (INT_PTR i = 0; i < m_arrTabRects.GetSize(); i++) {
        if (!m_arrTabRects[i].PtInRect(point))
            continue;
        // Recorded slots and current tabs are matched by index. Moving the pane from slot 0
        // directly to slot 2 swaps the first and third panes and leaves the second in place.
        CXTPDockingPane* pOther = GetPaneAt(static_cast<int>(i));
        if (pOther != nullptr && pOther != m_pDraggedPane) {
            SwapPanes(m_pDraggedPane, pOther);
            OnContentChanged(TRUE);
        }
        // Anywhere inside the recorded slots the drag stays a reordering, and the pane cannot be
        // pulled out.
        return;
    }
    // After swaps a tab can reach beyond the recorded slots; a point on such a tab still counts as
    // on the strip.
    if (HitTest(point) != nullptr)
        return;

    // The tab left the strip: pull the pane out unless the owner refuses.
    if (NotifyAction(BeforeDetach, m_pDraggedPane))
        return;
    // The tab drag ends completely, capture included, before the docking context starts its own
    // drag.
    m_pDraggedPane = nullptr;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    CXTPDockingPaneManager* pManager = GetManager();
    if (pManager == nullptr || pManager->GetDockingContext() == nullptr || m_pActivePane == nullptr)
        return;
    CPoint ptScreen = point;
    ::ClientToScreen(m_hWnd, &ptScreen);
    pManager->GetDockingContext()->Drag(m_pActivePane, ptScreen);
}

void CXTPDockingPaneTabbedContainer::OnMouseLeave()
{
    // A leave during a tab drag is no position of the drag.
    if (m_pDraggedPane != nullptr)
        return;
    // A point outside the client area takes the ordinary path and so clears the highlights of tabs
    // and buttons.
    OnMouseMove(0, CPoint(-1, -1));
}

void CXTPDockingPaneTabbedContainer::OnLButtonUp(UINT, CPoint)
{
    if (m_pDraggedPane == nullptr)
        return;
    // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED, which reaches
    // OnCaptureChanged before the call returns.
    m_pDraggedPane = nullptr;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CXTPDockingPaneTabbedContainer::OnCaptureChanged(CWnd*)
{
    // Losing the capture for whatever reason ends the tab drag. Swaps already made are kept.
    m_pDraggedPane = nullptr;
}

void CXTPDockingPaneTabbedContainer::OnLButtonDblClk(UINT, CPoint point)
{
    // Double clicks on buttons are ignored, also when the active pane has its buttons disabled, so
    // two quick presses do not toggle docking.
    if ((IsTabStripVisible() && HitTestNavigateButton(point, FALSE) != nullptr) || VisibleCaptionButtonAt(point))
        return;
    CXTPDockingPaneManager* pManager = GetManager();
    if (pManager == nullptr)
        return;
    const int nHit = HitTestCaptionOrTab(point);
    if (nHit == -2) {
        const int nOptions = m_pActivePane != nullptr ? m_pActivePane->GetOptions() : 0;
        if (IsAutoHidden() && (nOptions & davPaneNoHideable) != 0)
            return;
        // This option holds for docked containers only. One in a mini window still reacts to the
        // double click and one in an auto-hide panel is governed by the test above.
        if (!IsAutoHidden() && dynamic_cast<CXTPDockingPaneMiniWnd*>(m_pDockingSite) == nullptr &&
            (nOptions & davPaneNoHandleCaptionDblClick) != 0)
            return;
        pManager->ToggleDocking(this);
    } else if (nHit >= 0) {
        CXTPDockingPane* pPane = GetPaneAt(nHit);
        if (pPane != nullptr && (pPane->GetOptions() & davPaneNoHandleTabDblClick) == 0)
            pManager->ToggleDocking(pPane);
    }
}

void CXTPDockingPaneTabbedContainer::OnRButtonDown(UINT, CPoint point)
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (IsTabStripVisible()) {
        // A right click beside the tabs gives null and leaves the selection alone; the focus and
        // the notification below follow in both cases.
        if (CXTPDockingPane* pPane = PaneOf(HitTest(point))) {
            SelectPane(pPane, TRUE, TRUE);
            if (pManager != nullptr)
                pManager->RecalcFramesLayout(this, FALSE);
        }
    }
    FocusActive();
    // LPARAM carries no type, so the pointer is first converted to CXTPDockingPaneBase; the
    // receiver has to cast back to exactly that type.
    NotifyOwner(DAVDPN_RCLICK, reinterpret_cast<LPARAM>(static_cast<CXTPDockingPaneBase*>(this)));
}

void CXTPDockingPaneTabbedContainer::OnRButtonUp(UINT, CPoint point)
{
    CXTPDockingPane* pPane = IsTabStripVisible() ? PaneOf(HitTest(point)) : nullptr;
    // Away from the tabs the menu request is made for the active pane, which may be null.
    if (pPane == nullptr)
        pPane = m_pActivePane;
    DockingPaneMenuRequest request = {};
    request.pPane = pPane;
    request.pContainer = this;
    CPoint ptScreen = point;
    ::ClientToScreen(m_hWnd, &ptScreen);
    request.pt = ptScreen;
    request.rcExclude = CRect(0, 0, 0, 0);
    // An answer of 0 means that nobody took the request. Default processing then turns the button
    // release into WM_CONTEXTMENU.
    if (NotifyOwner(DAVDPN_CONTEXTMENU, reinterpret_cast<LPARAM>(&request)) == 0)
        Default();
}

BOOL CXTPDockingPaneTabbedContainer::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CXTPDockingPaneManager* pManager = GetManager();
    CXTPDockingPanePaintManager* pPaintManager = GetPanePaintManager();
    if (pManager != nullptr && pPaintManager != nullptr && pManager->IsShowSizeCursorWhileDragging() &&
        IsCaptionVisible()) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ::ScreenToClient(m_hWnd, &pt);
        CRect rcCaption;
        pPaintManager->GetCaptionRect(this, rcCaption);
        CRect rcGripper = pPaintManager->GetCaptionGripperRect(this);
        // The gripper is given relative to the caption's corner. In a caption at (3, 3) a gripper
        // at (4, 2) has to be tested at (7, 5).
        rcGripper.OffsetRect(rcCaption.TopLeft());
        if (rcGripper.PtInRect(pt)) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

LRESULT CXTPDockingPaneTabbedContainer::OnHelpHitTest(WPARAM, LPARAM lParam)
{
    // The casts to short keep the sign of coordinates that are negative.
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    CXTPDockingPane* pPane = IsTabStripVisible() ? PaneOf(HitTest(pt)) : nullptr;
    if (pPane == nullptr)
        pPane = m_pActivePane;
    if (pPane == nullptr)
        return 0;
    // The pane's own id stands in when it has no help id: help id 0 and id 12 give 0x2000C.
    return 0x20000 + (pPane->GetHelpID() != 0 ? pPane->GetHelpID() : pPane->GetID());
}

LRESULT CXTPDockingPaneTabbedContainer::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // Compared as a 32-bit value, because OBJID_CLIENT is negative and lParam may arrive without
    // sign extension in a 64-bit process.
    if (static_cast<LONG>(lParam) == OBJID_CLIENT) {
        LRESULT lResult = LresultFromObject(IID_IAccessible, wParam, &m_xAccessible);
        // Zero and error codes are not returned to the client; the default handling answers
        // instead.
        if (lResult > 0)
            return lResult;
    }
    return Default();
}

INT_PTR CXTPDockingPaneTabbedContainer::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // Tools that CWnd finds take precedence; after them come caption buttons, tabs and the caption
    // itself.
    INT_PTR nHit = CWnd::OnToolHitTest(point, pTI);
    if (nHit != -1)
        return nHit;
    if (CXTPDockingPaneCaptionButton* pButton = VisibleCaptionButtonAt(point))
        return pButton->FillToolInfo(pTI, m_hWnd, pButton->GetRect());
    auto* pThis = const_cast<CXTPDockingPaneTabbedContainer*>(this);
    if (IsTabStripVisible() && HitTest(point) != nullptr)
        return pThis->PerformToolHitTest(m_hWnd, point, pTI);
    if (IsCaptionVisible() && HitTestCaptionOrTab(point) == -2) {
        const CString strTip = m_pActivePane->GetTitleToolTip();
        // An empty text means that there is no tool, so no blank tooltip window appears.
        if (strTip.IsEmpty())
            return -1;
        CRect rcCaption;
        GetPanePaintManager()->GetCaptionRect(pThis, rcCaption);
        CXTPToolTipContext::FillInToolInfo(pTI, m_hWnd, rcCaption, 2, strTip);
        return 2;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Drop target.

DROPEFFECT CXTPDockingPaneTabbedContainer::CContainerDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint point)
{
    // The container takes no dropped data: each path returns DROPEFFECT_NONE. Its one purpose is
    // to bring up another tab while something is dragged over the strip, so that the pane behind
    // it can be reached.
    CXTPTabPaintManager* pTabPaintManager = m_pContainer->GetPaintManager();
    if (pTabPaintManager == nullptr || pTabPaintManager->m_nSelectOnDragOver == 0)
        return DROPEFFECT_NONE;
    if (!HasRested(pTabPaintManager->m_nSelectOnDragOver, point))
        return DROPEFFECT_NONE;
    CXTPDockingPane* pPane = PaneOf(m_pContainer->HitTest(point));
    if (pPane == nullptr) {
        // Leaving the tabs resets the start of the hover, so time spent beside them does not count
        // for the next tab.
        m_dwHoverStart = 0;
        return DROPEFFECT_NONE;
    }
    // Selected without focus, which stays where the drag began, and redrawn at once so that the
    // pane is there to drop on.
    if (pPane != m_pContainer->GetActivePane())
        m_pContainer->SelectPane(pPane, FALSE, FALSE);
    return DROPEFFECT_NONE;
}

// ---------------------------------------------------------------------------
// Accessibility. Children: 1 the active pane's window, 2..1+tabs the tabs
// (the panes' own objects), then one per caption button.

HRESULT CXTPDockingPaneTabbedContainer::GetAccessibleParent(IDispatch** ppdispParent)
{
    return GetWindowAccessibleParent(m_hWnd, static_cast<DWORD>(OBJID_WINDOW), ppdispParent);
}

HRESULT CXTPDockingPaneTabbedContainer::GetAccessibleChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    // Hidden buttons count, and so does the active pane's place when there is no pane. Three tabs
    // and five buttons make nine children: 1 for the pane, 2 to 4 for the tabs, 5 to 9 for the
    // buttons.
    const long nButtons = m_pCaptionButtons != nullptr ? static_cast<long>(m_pCaptionButtons->GetSize()) : 0;
    *pcountChildren = nButtons + GetItemCount() + 1;
    return S_OK;
}

HRESULT CXTPDockingPaneTabbedContainer::GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    const long nChild = GetChildIndex(&varChild);
    if (nChild == 1) {
        if (m_pActivePane == nullptr || m_pActivePane->GetChild() == nullptr)
            return S_FALSE;
        return AccessibleObjectFromWindow(m_pActivePane->GetChild(), static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                          reinterpret_cast<void**>(ppdispChild));
    }
    if (nChild >= 2 && nChild <= 1 + GetItemCount()) {
        // Tab ids start at 2, so id 2 is the tab with index 0.
        CXTPDockingPane* pPane = GetPaneAt(static_cast<int>(nChild - 2));
        if (pPane == nullptr)
            return E_INVALIDARG;
        return pPane->ExternalQueryInterface(&IID_IAccessible, reinterpret_cast<void**>(ppdispChild)) == S_OK ? S_OK
                                                                                                              : S_FALSE;
    }
    // Caption buttons are simple elements of this object.
    return nChild > 1 + GetItemCount() ? S_FALSE : E_INVALIDARG;
}

namespace {

// The caption button a child id names, or null.
CXTPDockingPaneCaptionButton* AccessibleButton(CXTPDockingPaneCaptionButtons* pButtons, int nTabs, long nChild)
{
    // Reverses the numbering: with three tabs, id 5 gives index 0 and id 9 index 4. CHILDID_SELF
    // gives a negative index and therefore null.
    const long nIndex = nChild - 2 - nTabs;
    if (pButtons == nullptr || nIndex < 0 || nIndex >= pButtons->GetSize())
        return nullptr;
    return pButtons->GetAt(nIndex);
}

} // namespace

HRESULT CXTPDockingPaneTabbedContainer::GetAccessibleName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    *pszName = nullptr;
    const long nChild = GetChildIndex(&varChild);
    CString strName;
    if (nChild == CHILDID_SELF) {
        GetTitle(strName);
    } else if (CXTPDockingPaneCaptionButton* pButton = AccessibleButton(m_pCaptionButtons, GetItemCount(), nChild)) {
        // The button's id doubles as the id of the string resource that holds its name.
        DAVGetResourceManager()->LoadString(strName, static_cast<UINT>(pButton->GetID()));
    } else {
        // Ids of the pane and the tabs end here, since GetAccessibleChild supplies objects of
        // their own for them.
        return E_INVALIDARG;
    }
    *pszName = ::SysAllocString(strName);
    return S_OK;
}

HRESULT CXTPDockingPaneTabbedContainer::GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    const long nChild = GetChildIndex(&varChild);
    pvarRole->vt = VT_I4;
    if (nChild == CHILDID_SELF)
        pvarRole->lVal = ROLE_SYSTEM_PAGETABLIST;
    else if (AccessibleButton(m_pCaptionButtons, GetItemCount(), nChild) != nullptr)
        pvarRole->lVal = ROLE_SYSTEM_PUSHBUTTON;
    else {
        // The type was set before the lookup, so it is put back to empty for the failed call.
        pvarRole->vt = VT_EMPTY;
        return E_INVALIDARG;
    }
    return S_OK;
}

HRESULT CXTPDockingPaneTabbedContainer::GetAccessibleState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    const long nChild = GetChildIndex(&varChild);
    pvarState->vt = VT_I4;
    pvarState->lVal = 0;
    if (nChild == CHILDID_SELF) {
        if (m_hWnd == nullptr || !::IsWindowVisible(m_hWnd))
            pvarState->lVal = STATE_SYSTEM_INVISIBLE;
        return S_OK;
    }
    CXTPDockingPaneCaptionButton* pButton = AccessibleButton(m_pCaptionButtons, GetItemCount(), nChild);
    if (pButton == nullptr) {
        pvarState->vt = VT_EMPTY;
        return E_INVALIDARG;
    }
    // A hidden caption makes its buttons invisible, whatever their own state says.
    if (!IsCaptionVisible() || !pButton->IsVisible())
        pvarState->lVal = STATE_SYSTEM_INVISIBLE;
    return S_OK;
}

HRESULT CXTPDockingPaneTabbedContainer::GetAccessibleDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == nullptr)
        return E_INVALIDARG;
    *pszDefaultAction = nullptr;
    if (AccessibleButton(m_pCaptionButtons, GetItemCount(), GetChildIndex(&varChild)) == nullptr)
        return S_FALSE;
    *pszDefaultAction = ::SysAllocString(L"Press");
    return S_OK;
}

HRESULT CXTPDockingPaneTabbedContainer::AccessibleDoDefaultAction(VARIANT varChild)
{
    CXTPDockingPaneCaptionButton* pButton =
        AccessibleButton(m_pCaptionButtons, GetItemCount(), GetChildIndex(&varChild));
    if (pButton == nullptr)
        return S_FALSE;
    // The same handler as for a mouse click, so the owner's Before notifications can still refuse
    // the action.
    OnCaptionButtonClick(pButton);
    return S_OK;
}

HRESULT CXTPDockingPaneTabbedContainer::AccessibleLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                                           VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    if (m_hWnd == nullptr)
        return S_FALSE;
    const long nChild = GetChildIndex(&varChild);
    CRect rc;
    if (nChild == CHILDID_SELF) {
        ::GetWindowRect(m_hWnd, &rc);
    } else if (CXTPDockingPaneCaptionButton* pButton = AccessibleButton(m_pCaptionButtons, GetItemCount(), nChild)) {
        rc = pButton->GetRect();
        ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(&rc), 2);
        // Mapping from a mirrored window swaps left and right; without this step the reported
        // width would be negative.
        rc.NormalizeRect();
    } else {
        return E_INVALIDARG;
    }
    *pxLeft = rc.left;
    *pyTop = rc.top;
    *pcxWidth = rc.Width();
    *pcyHeight = rc.Height();
    return S_OK;
}

HRESULT CXTPDockingPaneTabbedContainer::AccessibleHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    pvarChild->vt = VT_EMPTY;
    if (m_hWnd == nullptr)
        return S_FALSE;
    CPoint pt(xLeft, yTop);
    ::ScreenToClient(m_hWnd, &pt);
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    if (!rcClient.PtInRect(pt))
        return S_FALSE;

    if (CXTPDockingPaneCaptionButton* pButton = VisibleCaptionButtonAt(pt)) {
        // The button's position is needed for its id: with three tabs the second button, i = 1,
        // becomes 2 + 3 + 1 = 6.
        for (INT_PTR i = 0; i < m_pCaptionButtons->GetSize(); i++) {
            if (m_pCaptionButtons->GetAt(i) == pButton) {
                pvarChild->vt = VT_I4;
                pvarChild->lVal = static_cast<long>(2 + GetItemCount() + i);
                return S_OK;
            }
        }
    }
    const int nHit = HitTestCaptionOrTab(pt);
    if (nHit == -2) {
        pvarChild->vt = VT_I4;
        pvarChild->lVal = CHILDID_SELF;
        return S_OK;
    }
    VARIANT varChild;
    varChild.vt = VT_I4;
    // Tab 0 becomes child 2. Any other point inside the window is taken to mean the active pane,
    // child 1.
    varChild.lVal = nHit >= 0 ? 2 + nHit : 1;
    IDispatch* pDispatch = nullptr;
    if (GetAccessibleChild(varChild, &pDispatch) == S_OK && pDispatch != nullptr) {
        pvarChild->vt = VT_DISPATCH;
        // The reference obtained above passes to the caller with the variant, so it is not
        // released here.
        pvarChild->pdispVal = pDispatch;
        return S_OK;
    }
    // Reached when the child has no object to offer, for instance without an active pane; the
    // container then answers for the point itself.
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
}

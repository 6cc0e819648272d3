/*
 * Runs a child window docked to one side of the client area that hosts a tabbed group of panes and
 * can shrink to its caption strip. m_bCollapsed says the panel hides itself, m_bExpanded that it
 * is open meanwhile, and m_nStep out of m_nStepCount how far it is open. A check timer counts
 * ticks with the mouse away, then a slide timer lowers m_nStep, and ResizeToStep turns the step
 * into a thickness. m_rcWindow keeps the full size throughout, so a shut panel can open to it
 * again. Notifications sent before an action can veto it, and handlers may destroy the window,
 * hence the repeated m_hWnd tests.
 */
#include "toolkit/docking/CXTPDockingPaneSidePanel.h"

#include <algorithm>

#include "platform/classlib/CPaintDC.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneAutoHideWnd.h"
#include "toolkit/docking/CXTPDockingPaneCaptionButton.h"
#include "toolkit/docking/CXTPDockingPaneCaptionButtons.h"
#include "toolkit/docking/CXTPDockingPaneClientContainer.h"
#include "toolkit/docking/CXTPDockingPaneContext.h"
#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/DAVGetTrackingMessage.h"

IMPLEMENT_DYNAMIC(CXTPDockingPaneSidePanel, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CXTPDockingPaneSidePanel, CMiniFrameWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEHOVER()
    ON_WM_MOUSELEAVE()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr UINT kCollapseCheckInterval = 100; // ms
// The panel begins to shut on the sixth counted tick, about 600 ms at 100 ms a tick.
constexpr int kCountdownAfterPin = 6; // ticks of the mouse-away check
// A panel that has just opened gets a little longer, about 800 ms.
constexpr int kCountdownAfterOpen = 8;

} // namespace

CXTPDockingPaneSidePanel::CXTPDockingPaneSidePanel(CXTPDockingPaneLayout* pLayout)
    : CXTPDockingPaneBaseContainer(NodeTypeSidePanel, pLayout)
{
    m_pCaptionButtons = new CXTPDockingPaneCaptionButtons();
    m_pCaptionButtons->Add(new CXTPDockingPaneCaptionButton(CaptionButtonClose, this));
    m_pCaptionButtons->Add(new CXTPDockingPaneCaptionButton(CaptionButtonAutoHide, this));
    // Step equal to step count means fully open, so a new panel starts open.
    m_nStepCount = m_nStep = CXTPDockingPaneAutoHideWnd::GetStepCount();
}

// The window must go while the object is still whole, since its messages are routed to this
// object.
CXTPDockingPaneSidePanel::~CXTPDockingPaneSidePanel()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

// CFrameWnd's version deletes the object. Leaving it out lets the node outlive its window, and
// keeps DestroyWindow in the destructor from deleting the object twice.
void CXTPDockingPaneSidePanel::PostNcDestroy()
{
    // The layout owns the node.
}

void CXTPDockingPaneSidePanel::Release()
{
    ReleaseWindowNode(this);
}

// ---------------------------------------------------------------------------
// Node operations.

void CXTPDockingPaneSidePanel::GetTitle(CString& strTitle) const
{
    strTitle.Empty();
    if (CXTPDockingPaneTabbedContainer* pTabbed = GetTabbedContainer())
        pTabbed->GetTitle(strTitle);
}

// Looks at the first child alone and gives null for an empty panel or a child of another type, so
// callers test the result.
CXTPDockingPaneTabbedContainer* CXTPDockingPaneSidePanel::GetTabbedContainer() const
{
    CXTPDockingPaneBase* pChild = GetFirstChild();
    return pChild != nullptr && pChild->GetType() == NodeTypeTabbedContainer
               ? static_cast<CXTPDockingPaneTabbedContainer*>(pChild)
               : nullptr;
}

CXTPDockingPane* CXTPDockingPaneSidePanel::GetActivePane() const
{
    CXTPDockingPaneTabbedContainer* pTabbed = GetTabbedContainer();
    return pTabbed != nullptr ? pTabbed->GetActivePane() : nullptr;
}

// Starts from the group's limits and adds the panel's own frame. With a caption height of 20, a
// group minimum of 100 by 50 becomes 106 by 76 in a horizontal panel and 126 by 56 in a vertical
// one.
void CXTPDockingPaneSidePanel::GetMinMaxInfo(LPMINMAXINFO pMinMaxInfo) const
{
    CXTPDockingPaneBase::GetMinMaxInfo(pMinMaxInfo);
    CXTPDockingPaneTabbedContainer* pTabbed = GetTabbedContainer();
    // Without a group the limits set by the base class stand.
    if (IsEmpty() || pTabbed == nullptr)
        return;
    pTabbed->GetMinMaxInfo(pMinMaxInfo);
    CXTPDockingPanePaintManager* pPaintManager = GetPaintManager();
    const int nCaption = pPaintManager != nullptr ? pPaintManager->m_nCaptionHeight : 0;
    const CSize szExtra = IsHorizontal() ? CSize(6, nCaption + 6) : CSize(nCaption + 6, 6);
    pMinMaxInfo->ptMinTrackSize.x += szExtra.cx;
    pMinMaxInfo->ptMinTrackSize.y += szExtra.cy;
    pMinMaxInfo->ptMaxTrackSize.x += szExtra.cx;
    pMinMaxInfo->ptMaxTrackSize.y += szExtra.cy;
    // Neither side may go below two caption heights, 40 for a caption of 20, however small the
    // group allows itself to be.
    pMinMaxInfo->ptMinTrackSize.x = std::max(static_cast<int>(pMinMaxInfo->ptMinTrackSize.x), 2 * nCaption);
    pMinMaxInfo->ptMinTrackSize.y = std::max(static_cast<int>(pMinMaxInfo->ptMinTrackSize.y), 2 * nCaption);
}

void CXTPDockingPaneSidePanel::OnContentChanged(BOOL /*bArrange*/)
{
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CXTPDockingPaneSidePanel::OnFocusChanged()
{
    CXTPDockingPaneTabbedContainer* pTabbed = GetTabbedContainer();
    if (pTabbed == nullptr)
        return;
    // The group goes first, because its active state is compared with the panel's copy right
    // after. The repaint is saved when nothing changed.
    pTabbed->OnFocusChanged();
    if (pTabbed->IsActive() != m_bActive) {
        m_bActive = pTabbed->IsActive();
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
    }
}

void CXTPDockingPaneSidePanel::OnChildChanged(CXTPDockingPaneBase* /*pChild*/)
{
    if (m_hWnd == nullptr)
        return;
    // Any change of the contents shuts a collapsed panel at once.
    m_bExpanded = FALSE;
    // Step 0 goes with m_bExpanded being FALSE; the two are reset together here as in StopSlide.
    m_nStep = 0;
    // An empty panel gives up its window but remains as a node. Otherwise the idle update is
    // posted, so it is handled after the current change has finished.
    if (IsEmpty())
        DestroyWindow();
    else
        PostMessage(WM_IDLEUPDATECMDUI);
    if (GetManager() != nullptr)
        GetManager()->RecalcFramesLayout(nullptr, TRUE);
}

// Takes over side, sizes and the collapsed flag, but not the running state: m_bExpanded, the step
// and the timers stay this panel's own. A null source, the panel itself or another node type is
// ignored.
void CXTPDockingPaneSidePanel::CopyFrom(CXTPDockingPaneBase* pSource, CXTPDockingPaneBaseMap* pMap, DWORD /*dwFlags*/)
{
    if (pSource == nullptr || pSource == this || pSource->GetType() != NodeTypeSidePanel)
        return;
    CXTPDockingPaneSidePanel* pOther = static_cast<CXTPDockingPaneSidePanel*>(pSource);
    m_szDocking = pOther->m_szDocking;
    m_nDirection = pOther->m_nDirection;
    m_rcWindow = pOther->m_rcWindow;
    m_bCollapsed = pOther->m_bCollapsed;
    if (GetManager() != nullptr)
        m_pDockingSite = GetManager()->GetSite();
    // The group is cloned into this panel's layout, so the two layouts do not share a group node.
    if (CXTPDockingPaneTabbedContainer* pTabbed = pOther->GetTabbedContainer())
        AttachTabbedContainer(static_cast<CXTPDockingPaneTabbedContainer*>(pTabbed->Clone(m_pLayout, pMap, 0)));
}

void CXTPDockingPaneSidePanel::RemoveChild(CXTPDockingPaneBase* pChild)
{
    // A node that is not a child is left untouched, including its parent link.
    POSITION pos = m_lstChildren.Find(pChild);
    if (pos == nullptr)
        return;
    m_lstChildren.RemoveAt(pos);
    // The window goes with the last child, while the node itself lives on because PostNcDestroy
    // deletes nothing.
    if (m_lstChildren.IsEmpty() && m_hWnd != nullptr)
        DestroyWindow();
    pChild->SetParentContainer(nullptr);
}

// Besides answering, this query refreshes the pin state of the auto-hide button from m_bCollapsed.
// Both known buttons depend on the active pane's options, so switching tabs can show or hide them,
// and without an active pane both are hidden.
BOOL CXTPDockingPaneSidePanel::IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton) const
{
    CXTPDockingPane* pPane = GetActivePane();
    switch (pButton->GetID()) {
    case CaptionButtonClose:
        return pPane != nullptr && (pPane->GetOptions() & davPaneNoCloseable) == 0;
    case CaptionButtonAutoHide:
        pButton->SetState(m_bCollapsed ? CXTPDockingPaneCaptionButton::StatePinned : 0);
        return pPane != nullptr && (pPane->GetOptions() & davPaneNoHideable) == 0;
    default:
        return TRUE;
    }
}

// Does nothing when a window exists, for a user layout, or before the manager has a site to act as
// parent. It can therefore be called repeatedly.
void CXTPDockingPaneSidePanel::CreateContainerWindow()
{
    if (m_hWnd != nullptr || m_bInCreate || m_pLayout == nullptr || m_pLayout->IsUserLayout())
        return;
    CXTPDockingPaneManager* pManager = GetManager();
    if (pManager == nullptr || pManager->GetSite() == nullptr)
        return;
    // CreateEx sends messages before it returns; the flag turns away a nested call made from one
    // of them.
    m_bInCreate = TRUE;
    CMiniFrameWnd::CreateEx(0, L"DAVDockingPaneSidePanel", L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                            m_rcWindow, pManager->GetSite(), 0);
    m_bInCreate = FALSE;
    // A point outside the client area clears the hot state of the buttons.
    m_pCaptionButtons->UpdateHotState(CPoint(-1, -1));
}

// ---------------------------------------------------------------------------
// Own operations.

BOOL CXTPDockingPaneSidePanel::Init(int nDirection, CXTPDockingPaneBase* pNode, CRect rc)
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (pNode == nullptr || pManager == nullptr)
        return FALSE;
    // The panes are gathered in a list first, because taking them out of their containers below
    // changes the tree being searched.
    CXTPDockingPaneBaseList lst;
    if (pNode->GetType() == NodeTypePane)
        lst.AddTail(pNode);
    else
        pNode->CollectByType(NodeTypePane, lst);
    // Leaves before anything is changed, so a failed call keeps the old side and rectangle.
    if (lst.IsEmpty())
        return FALSE;
    m_nDirection = nDirection;
    m_rcWindow = rc;
    // Comes before the group is attached, since the group takes this panel as its docking site.
    CreateContainerWindow();
    auto* pTabbed =
        static_cast<CXTPDockingPaneTabbedContainer*>(pManager->CreateNode(NodeTypeTabbedContainer, m_pLayout));
    BOOL bFirst = TRUE;
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;) {
        CXTPDockingPane* pPane = static_cast<CXTPDockingPane*>(lst.GetNext(pos));
        // The extra reference keeps the pane alive between leaving its old container and joining
        // the new group. It is released once the group has been given the pane.
        pPane->InternalAddRef();
        if (CXTPDockingPaneBase* pContainer = pPane->GetContainer())
            pContainer->RemoveChild(pPane);
        if (bFirst)
            pTabbed->InitWithPane(pPane, this);
        else
            pTabbed->AddPane(pPane, FALSE);
        bFirst = FALSE;
        pPane->InternalRelease();
    }
    AttachTabbedContainer(pTabbed);
    // Brings m_bActive in line with the group that has just been attached.
    OnFocusChanged();
    return TRUE;
}

// Side and rectangle are stored before the frames are recalculated, so the new pass finds the new
// values. The repaint comes last.
void CXTPDockingPaneSidePanel::MoveTo(int nDirection, CRect rc)
{
    m_nDirection = nDirection;
    m_rcWindow = rc;
    if (m_pLayout != nullptr)
        m_pLayout->MoveNodeToEnd(this);
    if (GetManager() != nullptr)
        GetManager()->RecalcFramesLayout(nullptr, FALSE);
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CXTPDockingPaneSidePanel::AttachTabbedContainer(CXTPDockingPaneTabbedContainer* pTabbed)
{
    if (pTabbed == nullptr)
        return;
    // A group that already has a window needs a panel window to live in. For a group without one,
    // or in a user layout, no window is made here.
    if (m_hWnd == nullptr && m_pLayout != nullptr && !m_pLayout->IsUserLayout() && pTabbed->GetSafeHwnd() != nullptr)
        CreateContainerWindow();
    m_lstChildren.AddTail(pTabbed);
    pTabbed->SetParentContainer(this);
    pTabbed->OnParentChanged(this);
    // The group's window lives inside the panel's.
    pTabbed->SetDockingSite(this);
    // The panel draws a caption of its own, so the group's would be a second one.
    pTabbed->SetShowCaption(FALSE);
}

// Thickness of the strip that stays visible when the panel is shut; ResizeToStep uses it as the
// lower limit. Without a window there is no caption rectangle to measure, so the caption height
// plus 2 stands in, for example 22 for a height of 20.
int CXTPDockingPaneSidePanel::GetCaptionThickness() const
{
    CXTPDockingPanePaintManager* pPaintManager = GetPaintManager();
    if (pPaintManager == nullptr || m_hWnd == nullptr)
        return 2 + (pPaintManager != nullptr ? pPaintManager->m_nCaptionHeight : 0);
    const CRect rc = pPaintManager->GetSidePanelCaptionRect(const_cast<CXTPDockingPaneSidePanel*>(this));
    return (IsHorizontal() ? rc.Height() : rc.Width()) + 2;
}

// Of the two edges that set the thickness, the one facing away from the docked side can move; the
// two ends are free. A bottom panel thus accepts HTTOP, HTLEFT and HTRIGHT but not HTBOTTOM.
// Corner codes give FALSE, so a caller asks for the two edges separately.
BOOL CXTPDockingPaneSidePanel::CanResizeFrom(UINT nHitTest) const
{
    if (IsHorizontal()) {
        switch (nHitTest) {
        case HTTOP:
            return m_nDirection == DockSideBottom;
        case HTBOTTOM:
            return m_nDirection == DockSideTop;
        case HTLEFT:
        case HTRIGHT:
            return TRUE;
        default:
            return FALSE;
        }
    }
    switch (nHitTest) {
    case HTLEFT:
        return m_nDirection == DockSideRight;
    case HTRIGHT:
        return m_nDirection == DockSideLeft;
    case HTTOP:
    case HTBOTTOM:
        return TRUE;
    default:
        return FALSE;
    }
}

// Expects screen coordinates. The button is tested again because the focus change made before this
// call may have taken long enough for it to be released, and a drag would then start without a
// pressed button.
void CXTPDockingPaneSidePanel::StartDrag(CPoint pt)
{
    CXTPDockingPaneManager* pManager = GetManager();
    CXTPDockingPaneTabbedContainer* pTabbed = GetTabbedContainer();
    if (pManager == nullptr || pTabbed == nullptr || m_hWnd == nullptr || (::GetKeyState(VK_LBUTTON) & 0x8000) == 0)
        return;
    // A nonzero answer means that a handler refused the drag.
    if (NotifyPanesAction(BeforeDrag))
        return;
    CRect rcWindow;
    CWnd::GetWindowRect(&rcWindow);
    // The group is what gets dragged, while the rectangle handed over is that of the whole panel.
    if (CXTPDockingPaneContext* pContext = pManager->GetDockingContext())
        pContext->StartDrag(pTabbed, pt, rcWindow);
}

void CXTPDockingPaneSidePanel::FocusActive()
{
    if (CXTPDockingPaneTabbedContainer* pTabbed = GetTabbedContainer())
        pTabbed->FocusActive();
}

// Returns the client container's area less the side panel margin. The empty rectangle given
// without a client container is read by ResizeToStep as no limit.
CRect CXTPDockingPaneSidePanel::GetClientArea() const
{
    CXTPDockingPaneManager* pManager = GetManager();
    CXTPDockingPaneClientContainer* pClient = pManager != nullptr ? pManager->GetClientContainer() : nullptr;
    if (pClient == nullptr)
        return CRect(0, 0, 0, 0);
    // The client container's rectangle is kept in the site's coordinates.
    CRect rc = pClient->GetWindowRect();
    const CRect rcMargin = pManager->GetSidePanelMargin();
    rc.DeflateRect(rcMargin.left, rcMargin.top, rcMargin.right, rcMargin.bottom);
    return rc;
}

void CXTPDockingPaneSidePanel::RecalcLayout(BOOL /*bNotify*/)
{
    // Placing windows can lead back here, so the flag stops a nested pass.
    if (m_bInRecalcLayout || m_pLayout == nullptr)
        return;
    CXTPDockingPaneManager* pManager = GetManager();
    if (pManager == nullptr || pManager->GetClientContainer() == nullptr)
        return;
    m_bInRecalcLayout = TRUE;
    // This pass does the pending work now, so the idle requests for it are dropped.
    m_nIdleFlags &= ~(idleLayout | idleNotify);
    LayoutSidePanels(m_pLayout, pManager->GetSite(), GetClientArea());
    m_bInRecalcLayout = FALSE;
}

// The first button under the point ends the search, and a disabled one counts as no button.
CXTPDockingPaneCaptionButton* CXTPDockingPaneSidePanel::CaptionButtonAt(CPoint pt) const
{
    for (INT_PTR i = 0; i < m_pCaptionButtons->GetSize(); i++) {
        CXTPDockingPaneCaptionButton* pButton = m_pCaptionButtons->GetAt(i);
        if (pButton->PtInRect(pt))
            return pButton->IsEnabled() ? pButton : nullptr;
    }
    return nullptr;
}

// Counts the panel itself and its descendants at any depth, so an edit control deep inside a pane
// keeps the panel open.
BOOL CXTPDockingPaneSidePanel::IsFocusInside() const
{
    const HWND hwndFocus = ::GetFocus();
    return m_hWnd != nullptr && hwndFocus != nullptr && (hwndFocus == m_hWnd || ::IsChild(m_hWnd, hwndFocus));
}

void CXTPDockingPaneSidePanel::ClosePanes()
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (pManager == nullptr)
        return;
    CXTPDockingPaneBaseList lst;
    // Closing a pane changes the tree, so the loop runs over a list made beforehand.
    CollectByType(NodeTypePane, lst);
    // Closing the last pane destroys the window; the node stays for the layout.
    InternalAddRef();
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;) {
        CXTPDockingPane* pPane = static_cast<CXTPDockingPane*>(lst.GetNext(pos));
        // Refusals count per pane: with three panes, one not closeable and one vetoed by
        // BeforeClose, the third still closes.
        if (pPane->GetOptions() & davPaneNoCloseable)
            continue;
        // Keeps the pane valid for the AfterClose notification even if closing drops its other
        // references.
        pPane->InternalAddRef();
        if (!pManager->NotifyAction(BeforeClose, pPane, this)) {
            pManager->ClosePane(pPane);
            pManager->NotifyAction(AfterClose, pPane, this);
        }
        pPane->InternalRelease();
    }
    InternalRelease();
}

// ---------------------------------------------------------------------------
// Collapse machine.

void CXTPDockingPaneSidePanel::StopSlide()
{
    // Ends the collapse in the bookkeeping and reports it, but does not resize. OnTimer has
    // already brought the window to step 0 by then.
    m_bExpanded = FALSE;
    m_bSliding = FALSE;
    m_nStep = 0;
    if (m_hWnd != nullptr)
        KillTimer(TimerSlide);
    NotifyPanesAction(AfterCollapse);
}

void CXTPDockingPaneSidePanel::ToggleCollapse()
{
    if (m_hWnd == nullptr)
        return;
    // Remembered because the flag changes below, while the closing notification must match the
    // opening one.
    const BOOL bWasCollapsed = m_bCollapsed;
    if (NotifyPanesAction(bWasCollapsed ? BeforePin : BeforeUnpin))
        return;
    if (!bWasCollapsed) {
        // Unpinning does not shut the panel at once; it starts the countdown that shuts it once
        // the mouse stays away.
        Collapse(TRUE);
    } else {
        m_bCollapsed = FALSE;
        m_bExpanded = FALSE;
        m_bSliding = FALSE;
        KillTimer(TimerCollapseCheck);
        KillTimer(TimerSlide);
        // A shut or half shut panel jumps to full size; one already open needs no resize.
        if (m_nStep < m_nStepCount) {
            m_nStep = m_nStepCount;
            ResizeToStep(FALSE);
        }
    }
    Invalidate(FALSE);
    NotifyPanesAction(bWasCollapsed ? AfterPin : AfterUnpin);
}

// With animation the panel stays open and the check timer decides when it shuts. Without it the
// panel shuts right here, unless a pane vetoes BeforeCollapse, in which case it falls back to the
// countdown.
void CXTPDockingPaneSidePanel::Collapse(BOOL bAnimated)
{
    m_nStepCount = m_nStep = CXTPDockingPaneAutoHideWnd::GetStepCount();
    m_bCollapsed = TRUE;
    m_bExpanded = TRUE;
    if (!bAnimated && !NotifyPanesAction(BeforeCollapse)) {
        m_nStep = 0;
        m_bExpanded = FALSE;
        ResizeToStep(FALSE);
        if (m_hWnd != nullptr) {
            KillTimer(TimerSlide);
            KillTimer(TimerCollapseCheck);
        }
        NotifyPanesAction(AfterCollapse);
        return;
    }
    // The slide under way has already sent BeforeCollapse, so it is closed off with its
    // AfterCollapse before the countdown starts anew.
    if (m_bSliding) {
        m_bSliding = FALSE;
        if (m_hWnd != nullptr)
            KillTimer(TimerSlide);
        NotifyPanesAction(AfterCollapse);
    }
    m_nCountdown = kCountdownAfterPin;
    if (m_hWnd != nullptr)
        SetTimer(TimerCollapseCheck, kCollapseCheckInterval, nullptr);
}

// Opens in a single step, as sliding is used for shutting alone. A slide in progress is finished
// first, so its AfterCollapse comes before BeforeExpand.
void CXTPDockingPaneSidePanel::Expand()
{
    if (!m_bCollapsed)
        return;
    if (m_bSliding)
        StopSlide();
    if (NotifyPanesAction(BeforeExpand))
        return;
    m_bExpanded = TRUE;
    m_nStepCount = m_nStep = CXTPDockingPaneAutoHideWnd::GetStepCount();
    // Brought to the top because an opened panel may overlap its sibling windows.
    ResizeToStep(TRUE);
    m_nCountdown = kCountdownAfterOpen;
    if (m_hWnd != nullptr)
        SetTimer(TimerCollapseCheck, kCollapseCheckInterval, nullptr);
    NotifyPanesAction(AfterExpand);
}

// Sets the thickness for the current step and leaves the length alone. Full thickness 200 with 10
// steps gives 100 at step 5; step 1 would give 20, which a caption strip of 22 raises to 22.
void CXTPDockingPaneSidePanel::ResizeToStep(BOOL bBringToTop)
{
    if (m_hWnd == nullptr)
        return;
    const CRect rcFull = ClampToTrackSize(m_rcWindow);
    const CRect rcArea = GetClientArea();
    int nFull = IsHorizontal() ? rcFull.Height() : rcFull.Width();
    // An open panel never gets thicker than the client area, unless that area is empty.
    if (!rcArea.IsRectEmpty())
        nFull = std::min(nFull, IsHorizontal() ? rcArea.Height() : rcArea.Width());
    // Guards the division against a step count of 0.
    const int nSteps = std::max(1, m_nStepCount);
    const int nThickness = std::max(GetCaptionThickness(), m_nStep * nFull / nSteps);

    // The docked edge stays where it is.
    CRect rc;
    // The window's present place is the starting point, converted to parent coordinates because
    // SetWindowPos expects those for a child window.
    CWnd::GetWindowRect(&rc);
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(&rc);
    // A right panel from 300 to 500 shrinking to 22 ends up from 478 to 500.
    switch (m_nDirection) {
    case DockSideRight:
        rc.left = rc.right - nThickness;
        break;
    case DockSideTop:
        rc.bottom = rc.top + nThickness;
        break;
    case DockSideBottom:
        rc.top = rc.bottom - nThickness;
        break;
    default:
        rc.right = rc.left + nThickness;
        break;
    }
    // A null insert-after window equals HWND_TOP, so SWP_NOZORDER is what keeps the stacking order
    // during a slide.
    SetWindowPos(bBringToTop ? &CWnd::wndTop : nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                 SWP_NOACTIVATE | (bBringToTop ? 0 : SWP_NOZORDER));
    Invalidate(FALSE);
    ArrangeTabbedContainer();
}

void CXTPDockingPaneSidePanel::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TimerCollapseCheck) {
        // Ticks with the focus inside are not counted, so a panel in use stays open.
        if (IsFocusInside() || m_bSliding)
            return;
        CPoint pt;
        ::GetCursorPos(&pt);
        CRect rcWindow;
        CWnd::GetWindowRect(&rcWindow);
        // A mouse capture, as during a drag, also holds the countdown.
        if (rcWindow.PtInRect(pt) || ::GetCapture() != nullptr)
            return;
        // The count is not restarted when the mouse comes back; ticks with the mouse away add up.
        if (--m_nCountdown > 0)
            return;
        // After a veto the timer keeps running with a fresh count, so the panes are asked again
        // about 600 ms later.
        if (NotifyPanesAction(BeforeCollapse)) {
            m_nCountdown = kCountdownAfterPin;
            return;
        }
        KillTimer(TimerCollapseCheck);
        m_bSliding = TRUE;
        if (CXTPDockingPaneAutoHideWnd::AnimationInterval > 0) {
            SetTimer(TimerSlide, static_cast<UINT>(CXTPDockingPaneAutoHideWnd::AnimationInterval), nullptr);
        } else {
            // Without the animation the panel shuts at once.
            m_nStep = 0;
            ResizeToStep(FALSE);
            StopSlide();
        }
        return;
    }
    if (nIDEvent == TimerSlide) {
        if (!m_bSliding)
            return;
        // With 3 steps the ticks resize to steps 2, 1 and 0, and the fourth tick ends the slide.
        if (--m_nStep < 0) {
            StopSlide();
            return;
        }
        ResizeToStep(FALSE);
        return;
    }
    CMiniFrameWnd::OnTimer(nIDEvent);
}

// ---------------------------------------------------------------------------
// Window messages.

LRESULT CXTPDockingPaneSidePanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    RelayToolTipMessage(this, message, wParam, lParam);
    return CMiniFrameWnd::WindowProc(message, wParam, lParam);
}

INT_PTR CXTPDockingPaneSidePanel::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // The base class is asked first and -1 means it found no tool. The caption buttons are then
    // looked up by their rectangles.
    const INT_PTR nHit = CMiniFrameWnd::OnToolHitTest(point, pTI);
    if (nHit != -1)
        return nHit;
    for (INT_PTR i = 0; i < m_pCaptionButtons->GetSize(); i++) {
        CXTPDockingPaneCaptionButton* pButton = m_pCaptionButtons->GetAt(i);
        if (pButton->PtInRect(point))
            return pButton->FillToolInfo(pTI, m_hWnd, pButton->GetRect());
    }
    return -1;
}

// OnPaint covers the whole client area from a buffer, so erasing beforehand would just cause
// flicker.
BOOL CXTPDockingPaneSidePanel::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CXTPDockingPaneSidePanel::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rc;
    GetClientRect(&rc);
    CXTPBufferDC dc(dcPaint.m_hDC, rc);
    if (CXTPDockingPanePaintManager* pPaintManager = GetPaintManager())
        pPaintManager->DrawSidePanel(&dc, this, rc);
    else
        dc.FillSolidRect(rc, ::GetSysColor(COLOR_BTNFACE));
}

// Goes past the frame classes on purpose of order: CFrameWnd::OnSize would call RecalcLayout,
// which is the pass that resizes these windows.
void CXTPDockingPaneSidePanel::OnSize(UINT nType, int cx, int cy)
{
    // Only the packing pass places the panels.
    CWnd::OnSize(nType, cx, cy);
    Invalidate(FALSE);
}

void CXTPDockingPaneSidePanel::OnLButtonDown(UINT, CPoint point)
{
    // The first click on a shut panel opens it and paints it at once, before the click is handled
    // further.
    if (m_bCollapsed && !m_bExpanded) {
        Expand();
        UpdateWindow();
    }
    FocusActive();
    // Moving the focus runs foreign handlers, and one of them may have destroyed the window.
    if (m_hWnd == nullptr)
        return;
    if (CXTPDockingPaneCaptionButton* pButton = CaptionButtonAt(point)) {
        // A click that is not completed on the button triggers no command.
        if (!pButton->Click(this, point))
            return;
        if (pButton->GetID() == CaptionButtonAutoHide)
            ToggleCollapse();
        else if (pButton->GetID() == CaptionButtonClose)
            ClosePanes();
        // Closing the panes may have destroyed the window, so nothing may follow the command.
        return;
    }
    CXTPDockingPanePaintManager* pPaintManager = GetPaintManager();
    if (pPaintManager != nullptr && pPaintManager->GetSidePanelCaptionRect(this).PtInRect(point)) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        StartDrag(ptScreen);
    }
}

void CXTPDockingPaneSidePanel::OnLButtonDblClk(UINT, CPoint point)
{
    CXTPDockingPaneManager* pManager = GetManager();
    CXTPDockingPanePaintManager* pPaintManager = GetPaintManager();
    CXTPDockingPaneTabbedContainer* pTabbed = GetTabbedContainer();
    if (pManager == nullptr || pPaintManager == nullptr || pTabbed == nullptr)
        return;
    // Tests the rectangles directly, so disabled buttons count too and a quick double click on a
    // button does not toggle docking.
    for (INT_PTR i = 0; i < m_pCaptionButtons->GetSize(); i++) {
        if (m_pCaptionButtons->GetAt(i)->PtInRect(point))
            return;
    }
    if (pPaintManager->GetSidePanelCaptionRect(this).PtInRect(point))
        pManager->ToggleDocking(pTabbed);
}

void CXTPDockingPaneSidePanel::OnRButtonUp(UINT, CPoint point)
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (pManager == nullptr)
        return;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // The request lives on the stack, so its address is valid just until NotifyOwner returns. Its
    // pane is null when the panel has no active one.
    DockingPaneMenuRequest request = {};
    request.pPane = GetActivePane();
    request.pContainer = this;
    request.pt = ptScreen;
    request.rcExclude = CRect(0, 0, 0, 0);
    pManager->NotifyOwner(DAVDPN_CONTEXTMENU, reinterpret_cast<LPARAM>(&request));
}

void CXTPDockingPaneSidePanel::OnMouseMove(UINT, CPoint point)
{
    m_pCaptionButtons->UpdateHotState(point);
    // Hover tracking ends once the message has been sent, so it is requested again on each move
    // over a shut panel. The point (-1, -1) comes from OnMouseLeave and must not start new
    // tracking.
    if (m_bCollapsed && !m_bExpanded && m_hWnd != nullptr && point != CPoint(-1, -1)) {
        TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        ::TrackMouseEvent(&tme);
    }
}

void CXTPDockingPaneSidePanel::OnMouseHover(UINT, CPoint)
{
    // The state is tested again, since a click may have opened the panel in the meantime. Panels
    // of an inactive top window do not open on hover.
    if (m_bCollapsed && !m_bExpanded && CXTPDrawHelpers::IsTopParentActive(m_hWnd))
        Expand();
}

void CXTPDockingPaneSidePanel::OnMouseLeave()
{
    OnMouseMove(0, CPoint(-1, -1));
}

LRESULT CXTPDockingPaneSidePanel::OnNcHitTest(CPoint point)
{
    // A shut strip is client area throughout, so clicks and hovers reach the client handlers that
    // open it.
    if (m_bCollapsed && !m_bExpanded)
        return HTCLIENT;
    CRect rc;
    CWnd::GetWindowRect(&rc);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CRect rcInner = rc;
    // The border is 3 units wide, scaled by DPI; what lies inside it is client area.
    rcInner.DeflateRect(pDpi->ScaleX(3), pDpi->ScaleY(3));
    if (rcInner.PtInRect(point) || !rc.PtInRect(point))
        return HTCLIENT;

    // A corner reaches 11 units along the border. For a left panel 200 by 100 at 100% scaling, the
    // point (198, 95) gives HTBOTTOMRIGHT, while (1, 50) on the docked edge gives HTBORDER.
    const int nCornerX = pDpi->ScaleX(11);
    const int nCornerY = pDpi->ScaleY(11);
    int nRow = 0; // -1 top, 1 bottom
    if (point.y < rc.top + nCornerY && CanResizeFrom(HTTOP))
        nRow = -1;
    else if (point.y >= rc.bottom - nCornerY && CanResizeFrom(HTBOTTOM))
        nRow = 1;
    int nColumn = 0; // -1 left, 1 right
    if (point.x < rc.left + nCornerX && CanResizeFrom(HTLEFT))
        nColumn = -1;
    else if (point.x >= rc.right - nCornerX && CanResizeFrom(HTRIGHT))
        nColumn = 1;

    if (nColumn < 0)
        return nRow < 0 ? HTTOPLEFT : nRow > 0 ? HTBOTTOMLEFT : HTLEFT;
    if (nColumn > 0)
        return nRow < 0 ? HTTOPRIGHT : nRow > 0 ? HTBOTTOMRIGHT : HTRIGHT;
    // A border that cannot be dragged starts neither a resize nor a drag.
    return nRow < 0 ? HTTOP : nRow > 0 ? HTBOTTOM : HTBORDER;
}

void CXTPDockingPaneSidePanel::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // The eight sizing codes are consecutive from HTLEFT to HTBOTTOMRIGHT. HTBORDER lies just
    // beyond them and takes the default path.
    if (nHitTest < HTLEFT || nHitTest > HTBOTTOMRIGHT) {
        Default();
        return;
    }
    TrackResize(nHitTest, point);
}

// Runs its own message loop until the button is released, storing each new size in m_rcWindow and
// laying the panels out live.
void CXTPDockingPaneSidePanel::TrackResize(UINT nHitTest, CPoint ptScreen)
{
    FocusActive();
    if (m_bCollapsed && !m_bExpanded)
        Expand();
    // Focus and expand notifications may have removed the window.
    if (m_hWnd == nullptr || GetParent() == nullptr)
        return;
    // The handle is copied because m_hWnd may become null while messages are dispatched; the
    // comparisons with the capture window still work then.
    const HWND hWnd = m_hWnd;
    ::SetCapture(hWnd);
    if (m_pLayout != nullptr)
        m_pLayout->MoveNodeToEnd(this);

    // A corner sets one horizontal and one vertical flag, so both dimensions follow the mouse.
    const BOOL bLeft = nHitTest == HTLEFT || nHitTest == HTTOPLEFT || nHitTest == HTBOTTOMLEFT;
    const BOOL bRight = nHitTest == HTRIGHT || nHitTest == HTTOPRIGHT || nHitTest == HTBOTTOMRIGHT;
    const BOOL bTop = nHitTest == HTTOP || nHitTest == HTTOPLEFT || nHitTest == HTTOPRIGHT;
    const BOOL bBottom = nHitTest == HTBOTTOM || nHitTest == HTBOTTOMLEFT || nHitTest == HTBOTTOMRIGHT;

    // Work in the client area's coordinates, the space of WindowRect.
    CRect rcArea = GetClientArea();
    GetParent()->ClientToScreen(&rcArea);
    CRect rc;
    CWnd::GetWindowRect(&rc);
    // With the area at (100, 50) on screen, a window from (100, 50) to (300, 450) becomes (0, 0)
    // to (200, 400).
    rc.OffsetRect(-rcArea.left, -rcArea.top);
    CPoint ptLast = ptScreen;

    // The loop also ends when another window takes the capture or this one is destroyed.
    while (::GetCapture() == hWnd) {
        MSG msg;
        if (!DAVGetTrackingMessage(&msg))
            break;
        if (msg.message == WM_LBUTTONUP)
            break;
        // Key presses are not dispatched while tracking: Escape leaves the loop, the others are
        // dropped.
        if (msg.message == WM_KEYDOWN) {
            if (msg.wParam == VK_ESCAPE)
                break;
            continue;
        }
        // Other messages go out as usual, so painting and timers continue during the drag.
        if (msg.message != WM_MOUSEMOVE) {
            ::DispatchMessageW(&msg);
            continue;
        }
        // The casts to short keep the sign: left of or above the window the coordinates are
        // negative, and 0xFFFB must read as -5 rather than 65531.
        CPoint pt(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
        ::ClientToScreen(msg.hwnd, &pt);
        const CSize szMove = pt - ptLast;
        ptLast = pt;
        if (bLeft)
            rc.left += szMove.cx;
        if (bRight)
            rc.right += szMove.cx;
        if (bTop)
            rc.top += szMove.cy;
        if (bBottom)
            rc.bottom += szMove.cy;

        MINMAXINFO mmi;
        GetMinMaxInfo(&mmi);
        // The minimum is applied last and so wins over a smaller maximum. A height of 30 with a
        // minimum of 40 becomes 40.
        const int cy = std::max(std::min(rc.Height(), static_cast<int>(mmi.ptMaxTrackSize.y)),
                                static_cast<int>(mmi.ptMinTrackSize.y));
        // The correction goes to the edge being dragged, so the opposite edge stays put.
        if (bTop)
            rc.top = rc.bottom - cy;
        else
            rc.bottom = rc.top + cy;
        const int cx = std::max(std::min(rc.Width(), static_cast<int>(mmi.ptMaxTrackSize.x)),
                                static_cast<int>(mmi.ptMinTrackSize.x));
        if (bLeft)
            rc.left = rc.right - cx;
        else
            rc.right = rc.left + cx;
        // Stored before the layout pass, which places the panel from it.
        m_rcWindow = rc;
        RecalcLayout();
    }
    // Released only if still held here, so a capture taken by another window is left alone.
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
}

/*
 * Keeps a strip of tabs along one edge of a docking site and slides a pane out when its tab is
 * hovered, clicked or rested on in a drag. A layout pass enters at OnSizeParent, which cuts the
 * strip off the remaining rectangle and has LayoutGroups rebuild a tab manager for each visible
 * group. Painting and HitTestPane read those managers, and the mouse handlers pass the pane found
 * to ShowPane, which opens the window held in m_pActiveWnd. Groups and items die at each rebuild,
 * so no pointer to them may be kept across a layout. Owner notices can re-enter the panel, so
 * state is read again after them.
 */
#include "toolkit/docking/CXTPDockingPaneAutoHidePanel.h"

#include <algorithm>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CPaintDC.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneAutoHideWnd.h"
#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/docking/CXTPTabManagerItem.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

IMPLEMENT_DYNAMIC(CXTPDockingPaneAutoHidePanel, CWnd)

BEGIN_MESSAGE_MAP(CXTPDockingPaneAutoHidePanel, CWnd)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEHOVER()
    ON_WM_MOUSELEAVE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Reads back the pane pointer that LayoutGroups stored as item data. A null item gives null, so a
// hit-test result can be passed in unchecked.
CXTPDockingPane* PaneOf(CXTPTabManagerItem* pItem)
{
    return pItem != nullptr ? reinterpret_cast<CXTPDockingPane*>(pItem->GetData()) : nullptr;
}

// The node type is tested before the static cast; a pane with no container, or in another kind of
// container, gives null.
CXTPDockingPaneTabbedContainer* TabbedOf(CXTPDockingPane* pPane)
{
    CXTPDockingPaneBase* pContainer = pPane != nullptr ? pPane->GetContainer() : nullptr;
    return pContainer != nullptr && pContainer->GetType() == NodeTypeTabbedContainer
               ? static_cast<CXTPDockingPaneTabbedContainer*>(pContainer)
               : nullptr;
}

// Hiding also empties the button rectangles, so no position from an earlier layout is left behind.
void SetScrollButtonsShown(CXTPTabManager* pManager, BOOL bShown)
{
    for (int nId = CXTPTabManagerNavigateButton::davTabNavigateButtonLeft;
         nId <= CXTPTabManagerNavigateButton::davTabNavigateButtonRight; nId++) {
        if (CXTPTabManagerNavigateButton* pButton = pManager->FindNavigateButton(nId)) {
            pButton->SetFlags(bShown ? CXTPTabManagerNavigateButton::davTabNavigateModeAlways
                                     : CXTPTabManagerNavigateButton::davTabNavigateModeNever);
            if (!bShown)
                pButton->SetRect(CRect(0, 0, 0, 0));
        }
    }
}

// The left button answers for both, because SetScrollButtonsShown gives the two the same mode.
BOOL ScrollButtonsShown(const CXTPTabManager* pManager)
{
    CXTPTabManagerNavigateButton* pButton =
        pManager->FindNavigateButton(CXTPTabManagerNavigateButton::davTabNavigateButtonLeft);
    return pButton != nullptr && pButton->GetFlags() != CXTPTabManagerNavigateButton::davTabNavigateModeNever;
}

} // namespace

// ---------------------------------------------------------------------------
// Groups.

void CXTPDockingPaneAutoHidePanel::CAutoHidePanelTabManagersArray::RemoveAllManagers()
{
    for (INT_PTR i = 0; i < GetSize(); i++)
        delete GetAt(i);
    RemoveAll();
}

// A group finds its panel through the array that holds it, so the array must outlive its groups.
CXTPTabPaintManager* CXTPDockingPaneAutoHidePanel::CAutoHidePanelTabManager::GetPaintManager() const
{
    return m_pArray->m_pPanel->GetPaintManager();
}

void CXTPDockingPaneAutoHidePanel::CAutoHidePanelTabManager::RedrawControl(LPCRECT lpRect, BOOL bAnimate)
{
    m_pArray->m_pPanel->RedrawControl(lpRect, bAnimate);
}

BOOL CXTPDockingPaneAutoHidePanel::CAutoHidePanelTabManager::DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem,
                                                                      BOOL bDraw, CSize& szIcon) const
{
    return m_pArray->m_pPanel->DrawIcon(pDC, pt, pItem, bDraw, szIcon);
}

int CXTPDockingPaneAutoHidePanel::CAutoHidePanelTabManager::GetPosition() const
{
    return m_pArray->m_pPanel->GetPosition();
}

// Ends in the panel's Reposition, where m_bInTabLayout swallows requests raised while the groups
// are being filled.
void CXTPDockingPaneAutoHidePanel::CAutoHidePanelTabManager::Reposition()
{
    m_pArray->m_pPanel->Reposition();
}

// ---------------------------------------------------------------------------
// Panel.

CXTPDockingPaneAutoHidePanel::CXTPDockingPaneAutoHidePanel(CXTPDockingPaneLayout* pLayout)
    : CXTPDockingPaneBaseContainer(NodeTypeAutoHidePanel, pLayout)
{
    m_pGroups = new CAutoHidePanelTabManagersArray(this);
    m_pDropTarget = new CPanelDropTarget(this);
    // The buttons start hidden; LayoutGroups shows them once the tabs overflow the strip.
    SetScrollButtonsShown(this, FALSE);
}

CXTPDockingPaneAutoHidePanel::~CXTPDockingPaneAutoHidePanel()
{
    if (m_pActiveWnd != nullptr) {
        CXTPDockingPaneAutoHideWnd* pWnd = m_pActiveWnd;
        // Cleared before the window is taken down, so a call back into the panel finds no active
        // window.
        m_pActiveWnd = nullptr;
        pWnd->Detach(TRUE);
        if (pWnd->GetSafeHwnd() != nullptr)
            pWnd->DestroyWindow();
    }
    // The window must go before the drop target is released, because OnDestroy still uses
    // m_pDropTarget.
    if (m_hWnd != nullptr)
        DestroyWindow();
    delete m_pGroups;
    m_pDropTarget->Revoke();
    // The drop target is reference counted, so the panel gives up its reference instead of
    // deleting it.
    m_pDropTarget->InternalRelease();
}

void CXTPDockingPaneAutoHidePanel::PostNcDestroy()
{
    // The layout owns the node.
}

void CXTPDockingPaneAutoHidePanel::Release()
{
    ReleaseWindowNode(this);
}

BOOL CXTPDockingPaneAutoHidePanel::CreatePanelWindow(CWnd* pParent)
{
    // Returns TRUE if the window already exists and FALSE if there is no live parent to create it
    // in, so OnSizeParent can call this on each pass.
    if (m_hWnd != nullptr || pParent == nullptr || !::IsWindow(pParent->GetSafeHwnd()))
        return m_hWnd != nullptr;
    // Created with an empty rectangle; OnSizeParent moves it into place later in the pass.
    if (!CWnd::CreateEx(0, L"DAVDockingPaneAutoHidePanel", L"",
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent, 0))
        return FALSE;
    m_pDropTarget->Register(this);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Tab manager.

CXTPTabPaintManager* CXTPDockingPaneAutoHidePanel::GetPaintManager() const
{
    // The qualified call reaches the docking paint manager; an unqualified one would call this
    // same method again.
    CXTPDockingPanePaintManager* pPaintManager = CXTPDockingPaneBase::GetPaintManager();
    return pPaintManager != nullptr ? pPaintManager->GetPanelPaintManager() : nullptr;
}

void CXTPDockingPaneAutoHidePanel::RedrawControl(LPCRECT lpRect, BOOL)
{
    // A null rectangle invalidates the whole client area. The background is not erased, since
    // OnDraw fills it.
    if (m_hWnd != nullptr)
        ::InvalidateRect(m_hWnd, lpRect, FALSE);
}

// The result tells whether the item has an icon to show. With bDraw FALSE nothing is painted, so a
// caller can ask while measuring. The width in szIcon chooses which icon the pane is asked for.
BOOL CXTPDockingPaneAutoHidePanel::DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw,
                                            CSize& szIcon) const
{
    if (pItem == nullptr)
        return TRUE;
    CXTPTabPaintManager* pTabPaintManager = GetPaintManager();
    if (pTabPaintManager == nullptr || !pTabPaintManager->m_bShowIcons)
        return FALSE;
    CXTPDockingPane* pPane = PaneOf(pItem);
    HICON hIcon = pPane != nullptr ? pPane->GetIcon(szIcon.cx) : nullptr;
    if (hIcon == nullptr)
        return FALSE;
    if (bDraw && pDC != nullptr)
        ::DrawIconEx(pDC->GetSafeHdc(), pt.x, pt.y, hIcon, szIcon.cx, szIcon.cy, 0, nullptr, DI_NORMAL);
    return TRUE;
}

// Tabs sit on the strip's inner edge, opposite the docked side: a panel on the left has its tabs
// at the right, facing the panes.
int CXTPDockingPaneAutoHidePanel::GetPosition() const
{
    switch (m_nDirection) {
    case DockSideRight:
        return davTabPositionLeft;
    case DockSideTop:
        return davTabPositionBottom;
    case DockSideBottom:
        return davTabPositionTop;
    default:
        return davTabPositionRight;
    }
}

void CXTPDockingPaneAutoHidePanel::Reposition()
{
    // Filling the groups asks for layouts of its own; the running one covers them.
    if (m_bInTabLayout)
        return;
    if (CXTPDockingPaneManager* pManager = GetManager())
        pManager->RecalcFramesLayout(nullptr, FALSE);
}

// ---------------------------------------------------------------------------
// Layout.

int CXTPDockingPaneAutoHidePanel::GetPanelThickness() const
{
    // Without a paint manager or appearance set the strip still gets a thickness, 24 units scaled
    // for DPI, so the layout never divides the site with an undefined value.
    CXTPTabPaintManager* pTabPaintManager = GetPaintManager();
    if (pTabPaintManager == nullptr || pTabPaintManager->GetAppearanceSet() == nullptr)
        return DAVGetDpiHelper()->ScaleY(24);
    return pTabPaintManager->GetAppearanceSet()->GetHeaderHeight(this);
}

// Shrinks rect in place for whatever is laid out next. With a thickness of 24, a left panel given
// 0..800 takes 0..24 and leaves 24..800. An empty panel takes nothing and gives up its window and
// groups.
void CXTPDockingPaneAutoHidePanel::OnSizeParent(CWnd* pParent, CRect& rect, AFX_SIZEPARENTPARAMS* pParams)
{
    if (IsEmpty()) {
        m_pGroups->RemoveAllManagers();
        if (m_hWnd != nullptr)
            DestroyWindow();
        return;
    }
    // A panel with no layout, or in a user layout, still takes its strip here but gets no window.
    if (m_pLayout != nullptr && !m_pLayout->IsUserLayout())
        CreatePanelWindow(pParent);
    // This compares the incoming rectangle, before the strip is cut off. A changed one closes the
    // slid-out window at once; a pass with the same rectangle leaves it open.
    if (rect != m_rcLast) {
        CloseActiveWindow(FALSE);
        m_rcLast = rect;
    }
    const int nThickness = GetPanelThickness();
    CRect rcStrip = rect;
    switch (m_nDirection) {
    case DockSideRight:
        rcStrip.left = rcStrip.right - nThickness;
        rect.right -= nThickness;
        break;
    case DockSideTop:
        rcStrip.bottom = rcStrip.top + nThickness;
        rect.top += nThickness;
        break;
    case DockSideBottom:
        rcStrip.top = rcStrip.bottom - nThickness;
        rect.bottom -= nThickness;
        break;
    default:
        rcStrip.right = rcStrip.left + nThickness;
        rect.left += nThickness;
        break;
    }
    m_rcWindow = rcStrip;
    // Tabs are laid out in client coordinates, so their rectangle starts at zero whatever the
    // strip's place in the parent.
    if (m_hWnd != nullptr) {
        CClientDC dc(this);
        RepositionTabs(&dc, CRect(0, 0, rcStrip.Width(), rcStrip.Height()));
    }
    // The window moves only in a pass that carries a deferred-position handle; a pass that just
    // measures has updated rect, m_rcWindow and the tabs by now.
    if (pParams != nullptr && pParams->hDWP != nullptr && m_hWnd != nullptr) {
        AfxRepositionWindow(pParams, m_hWnd, &rcStrip);
        Invalidate(FALSE);
    }
}

// Rebuilds the tabs within the present client area, for changes that do not alter the strip's
// size.
void CXTPDockingPaneAutoHidePanel::RelayoutTabs()
{
    if (m_hWnd == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    CClientDC dc(this);
    RepositionTabs(&dc, rc);
}

void CXTPDockingPaneAutoHidePanel::RepositionTabs(CDC* pDC, CRect rc)
{
    // A nested call would delete the groups that LayoutGroups is still filling.
    if (m_bInTabLayout)
        return;
    CXTPTabPaintManager* pTabPaintManager = GetPaintManager();
    CXTPDockingPaneManager* pManager = GetManager();
    m_pGroups->RemoveAllManagers();
    m_bInTabLayout = TRUE;
    LayoutGroups(pDC, rc, pTabPaintManager, pManager);
    m_bInTabLayout = FALSE;
}

// Works in two passes. The first fills the groups and places them from the start to learn their
// total length; the second runs only on overflow and places the same groups again, shifted by the
// scroll offset.
void CXTPDockingPaneAutoHidePanel::LayoutGroups(CDC* pDC, CRect rc, CXTPTabPaintManager* pTabPaintManager,
                                                CXTPDockingPaneManager* pManager)
{
    if (pTabPaintManager == nullptr || pTabPaintManager->GetAppearanceSet() == nullptr)
        return;
    const BOOL bVertical = !IsHorizontal();
    // Vertical panels leave the corner of a top panel clear.
    int nCorner = 0;
    if (bVertical && m_pLayout != nullptr) {
        CXTPDockingPaneAutoHidePanel* pTop = m_pLayout->GetAutoHidePanel(DockSideTop);
        if (pTop != nullptr && !pTop->IsEmpty())
            nCorner = GetPanelThickness();
    }
    const CRect rcOffset = pManager != nullptr ? pManager->GetAutoHideTabOffset() : CRect(0, 0, 0, 0);
    // The manager's tab offset adds to the corner: with a thickness of 24 and a top offset of 2,
    // the tabs of a vertical panel below a top panel start at 26.
    nCorner += bVertical ? rcOffset.top : rcOffset.left;
    CRect rcStart = rc;
    if (bVertical)
        rcStart.top += nCorner;
    else
        rcStart.left += nCorner;

    const CRect rcMargin = pTabPaintManager->GetAppearanceSet()->GetHeaderMargin();
    // The space between two groups, which also has to cover the header margins on both sides.
    const int nGap = DAVGetDpiHelper()->ScaleX(8) + rcMargin.left + rcMargin.right;
    CXTPDockingPanePaintManager* pPanePaintManager = CXTPDockingPaneBase::GetPaintManager();
    const BOOL bShowSelected = pPanePaintManager != nullptr && pPanePaintManager->m_bSelectAutoHideTab;

    // Only the near edge moves on from group to group. After the last group it marks the end of
    // the whole run plus one gap, which is read below as nEnd.
    CRect rcGroup = rcStart;
    // Lays a group out at rcGroup and moves rcGroup on past it.
    auto placeGroup = [&](CAutoHidePanelTabManager* pGroup) {
        pTabPaintManager->RepositionTabControl(pGroup, pDC, rcGroup);
        pGroup->m_rcGroup = rcGroup;
        const int nLength = pGroup->GetItemsLength() + nGap;
        if (bVertical)
            rcGroup.top += nLength;
        else
            rcGroup.left += nLength;
    };
    for (POSITION pos = m_lstChildren.GetHeadPosition(); pos != nullptr;) {
        CXTPDockingPaneBase* pChild = m_lstChildren.GetNext(pos);
        // Skipped children get no group, so an index into m_pGroups need not match a position in
        // m_lstChildren.
        if (pChild->IsEmpty() || pChild->GetType() != NodeTypeTabbedContainer)
            continue;
        auto* pTabbed = static_cast<CXTPDockingPaneTabbedContainer*>(pChild);
        auto* pGroup = new CAutoHidePanelTabManager(m_pGroups);
        // Groups show no buttons of their own; the panel's pair scrolls all of them together.
        SetScrollButtonsShown(pGroup, FALSE);
        m_pGroups->Add(pGroup);
        for (POSITION posPane = pTabbed->GetHeadPosition(); posPane != nullptr;) {
            CXTPDockingPaneBase* pNode = pTabbed->GetNextChild(posPane);
            if (pNode->GetType() != NodeTypePane)
                continue;
            auto* pPane = static_cast<CXTPDockingPane*>(pNode);
            CXTPTabManagerItem* pItem = pGroup->AddItem(-1);
            // The raw pointer must be stored as CXTPDockingPane*, the type PaneOf casts back to.
            // RemoveChild drops the groups so that no item outlasts its pane's stay here.
            pItem->SetData(reinterpret_cast<DWORD_PTR>(pPane));
            pItem->SetCaption(pPane->GetTabCaption());
            pItem->SetColor(pPane->GetTabColor());
            pItem->SetEnabled((pPane->GetEnabled() & 1) != 0);
            // This only marks the tab for drawing; the container's own selection is not touched.
            if (bShowSelected && pPane == pTabbed->GetSelected())
                pGroup->SetSelected(pItem);
        }
        placeGroup(pGroup);
    }

    if (pManager == nullptr || !pManager->IsShowAutoHideScrollButtons())
        return;
    const int nStart = bVertical ? rcStart.top : rcStart.left;
    const int nEnd = bVertical ? rcGroup.top : rcGroup.left;
    const int nExtent = bVertical ? rc.bottom : rc.right;
    // Takes off the gap after the last group. With a start of 24, a gap of 12 and groups of 100
    // and 60, nEnd is 24 + 112 + 72 = 208 and the length is 172, which is 100 + 12 + 60.
    m_nTabsLength = nEnd - nStart - nGap;
    if (nExtent >= nEnd) {
        SetScrollButtonsShown(this, FALSE);
        m_nScrollOffset = 0;
        return;
    }
    SetScrollButtonsShown(this, TRUE);
    // The buttons must be shown before they are placed, and placed before clamping, because the
    // room left beside them sets the scroll limit.
    const CRect rcAvail = pTabPaintManager->RepositionNavigateButtons(this, rc);
    const int nAvailEnd = bVertical ? rcAvail.bottom : rcAvail.right;
    // A negative offset shifts the tabs towards the start. This keeps them from being scrolled
    // further than needed after the strip grows or tabs go. With a limit of 240, a length of 400
    // and an offset of -200, the tabs would end at 200, so the offset becomes -160 and they end at
    // 240. The minimum with 0 stops short runs from being pushed past the start.
    if (m_nScrollOffset < 0) {
        const int nLimit = nAvailEnd - nGap - nCorner - DAVGetDpiHelper()->ScaleY(24);
        if (m_nTabsLength + m_nScrollOffset < nLimit)
            m_nScrollOffset = std::min(0, nLimit - m_nTabsLength);
    }
    rcGroup = rcStart;
    if (bVertical)
        rcGroup.OffsetRect(0, m_nScrollOffset);
    else
        rcGroup.OffsetRect(m_nScrollOffset, 0);
    for (INT_PTR i = 0; i < m_pGroups->GetSize(); i++)
        placeGroup(m_pGroups->GetAt(i));
}

// ---------------------------------------------------------------------------
// Children.

void CXTPDockingPaneAutoHidePanel::AddChild(CXTPDockingPaneBase* pChild)
{
    if (pChild == nullptr)
        return;
    m_lstChildren.AddTail(pChild);
    // Parent and site are set before the layout pass, so the pass already meets the child in its
    // new place.
    pChild->SetParentContainer(this);
    pChild->SetDockingSite(GetDockingSite());
    if (GetManager() != nullptr)
        GetManager()->RecalcFramesLayout(nullptr, TRUE);
    pChild->OnParentChanged(this);
    HWND hwndChild = pChild->GetType() == NodeTypeTabbedContainer ? pChild->GetWindowHandle() : nullptr;
    // A group joining the panel is hidden until it slides out, so keyboard focus inside it is
    // moved to the site.
    HWND hwndFocus = ::GetFocus();
    if (hwndChild != nullptr && hwndFocus != nullptr && (hwndFocus == hwndChild || ::IsChild(hwndChild, hwndFocus))) {
        if (CWnd* pSite = GetDockingSite())
            pSite->SetFocus();
    }
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

// Takes the child out of the list without deleting it. It loses its parent last, after the frames
// have been laid out without it.
void CXTPDockingPaneAutoHidePanel::RemoveChild(CXTPDockingPaneBase* pChild)
{
    POSITION pos = m_lstChildren.Find(pChild);
    if (pos == nullptr)
        return;
    // A group leaving while slid out goes without its window.
    if (m_pActiveWnd != nullptr && m_pActiveWnd->GetContainer() == pChild) {
        // Bypasses CloseActiveWindow, so the owner gets no collapse notice from here and cannot
        // cancel. The field is cleared first so that calls made during Close see no active window.
        CXTPDockingPaneAutoHideWnd* pWnd = m_pActiveWnd;
        m_pActiveWnd = nullptr;
        pWnd->Close();
    }
    m_lstChildren.RemoveAt(pos);
    // The items point at panes that are leaving, so they go at once; the layout pass below builds
    // new ones for the children that remain.
    m_pGroups->RemoveAllManagers();
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    if (GetManager() != nullptr)
        GetManager()->RecalcFramesLayout(nullptr, TRUE);
    // The handle is tested here because the pass may already have destroyed the window through
    // OnSizeParent.
    if (m_lstChildren.IsEmpty() && m_hWnd != nullptr)
        DestroyWindow();
    pChild->SetParentContainer(nullptr);
}

void CXTPDockingPaneAutoHidePanel::CopyFrom(CXTPDockingPaneBase* pSource, CXTPDockingPaneBaseMap* pMap, DWORD dwFlags)
{
    if (pSource == nullptr || pSource == this || pSource->GetType() != NodeTypeAutoHidePanel)
        return;
    CXTPDockingPaneAutoHidePanel* pOther = static_cast<CXTPDockingPaneAutoHidePanel*>(pSource);
    m_nDirection = pOther->m_nDirection;
    // Set before the children are added, because AddChild hands the panel's docking site on to
    // each clone.
    if (GetManager() != nullptr)
        m_pDockingSite = GetManager()->GetSite();
    // A map or nonzero flags mean that empty groups are cloned too. The flags go no deeper: each
    // child is cloned with 0.
    const BOOL bAll = pMap != nullptr || dwFlags != 0;
    for (POSITION pos = pOther->m_lstChildren.GetHeadPosition(); pos != nullptr;) {
        CXTPDockingPaneBase* pChild = pOther->m_lstChildren.GetNext(pos);
        if (!bAll && pChild->IsEmpty())
            continue;
        AddChild(pChild->Clone(m_pLayout, pMap, 0));
    }
}

void CXTPDockingPaneAutoHidePanel::OnContentChanged(BOOL /*bArrange*/)
{
    // With no window there is nothing to refresh; the tabs are built when a layout pass creates
    // it.
    if (m_hWnd == nullptr)
        return;
    RelayoutTabs();
    Invalidate(FALSE);
}

// With AutoCollapse off the slid-out window stays and is laid out again; with it on, the window
// closes and the frames are recalculated.
void CXTPDockingPaneAutoHidePanel::OnChildChanged(CXTPDockingPaneBase* /*pChild*/)
{
    if (m_pActiveWnd == nullptr)
        return;
    CXTPDockingPaneManager* pManager = GetManager();
    if (!CXTPDockingPaneAutoHideWnd::AutoCollapse) {
        if (pManager != nullptr)
            pManager->RecalcFramesLayout(nullptr, FALSE);
        // Tested again in case the layout pass cleared the field.
        if (m_pActiveWnd != nullptr)
            m_pActiveWnd->RecalcLayout();
        return;
    }
    CloseActiveWindow(pManager != nullptr && pManager->IsDelayedAutoHideClose());
    if (pManager != nullptr)
        pManager->RecalcFramesLayout(nullptr, TRUE);
}

// ---------------------------------------------------------------------------
// Sliding.

CXTPDockingPane* CXTPDockingPaneAutoHidePanel::GetShownPane() const
{
    if (m_pActiveWnd == nullptr || m_pActiveWnd->GetContainer() == nullptr)
        return nullptr;
    return m_pActiveWnd->GetContainer()->GetSelected();
}

// Slides a pane out in a fixed order: close what is out, ask the owner, select the pane, create
// the window, activate, lay out, then record the window. A pane that is already out is only
// activated on request.
void CXTPDockingPaneAutoHidePanel::ShowPane(CXTPDockingPane* pPane, BOOL bActivate)
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (pPane == nullptr || pManager == nullptr)
        return;
    CXTPDockingPaneTabbedContainer* pTabbed = TabbedOf(pPane);
    if (m_pActiveWnd != nullptr && pTabbed != nullptr && m_pActiveWnd->GetContainer() == pTabbed &&
        pTabbed->GetSelected() == pPane) {
        if (bActivate)
            pTabbed->SelectPane(pPane, TRUE, TRUE);
        // Selecting can run outside code, so the field is read again before use.
        if (m_pActiveWnd != nullptr && m_pActiveWnd->IsCollapsing())
            m_pActiveWnd->CheckMouseAway();
        return;
    }
    CloseAllActiveWindows();
    // A nonzero answer from the owner cancels the slide, after the other windows have been asked
    // to close.
    if (pManager->NotifyAction(BeforeExpand, pPane, pTabbed))
        return;
    // The owner may have moved the pane while handling the notice, so the container found earlier
    // may be out of date.
    pTabbed = TabbedOf(pPane);
    if (pTabbed == nullptr)
        return;
    // Selected without activation first, so the window is built around the right pane; activation
    // waits until the window exists.
    pTabbed->SelectPane(pPane, FALSE, TRUE);
    auto* pWnd = new CXTPDockingPaneAutoHideWnd(this, pTabbed);
    if (pWnd->GetSafeHwnd() == nullptr) {
        pWnd->InternalRelease();
        return;
    }
    if (bActivate)
        pTabbed->SelectPane(pPane, TRUE, TRUE);
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    pManager->RecalcFramesLayout(nullptr, FALSE);
    // Recorded after the layout pass, in which OnSizeParent may call CloseActiveWindow on whatever
    // this field holds.
    m_pActiveWnd = pWnd;
    // Without animation the window is open at once.
    if (pWnd->GetSteps() <= 1) {
        // The extra reference keeps the window object alive if the owner closes it while handling
        // the notice.
        pWnd->InternalAddRef();
        pManager->NotifyAction(AfterExpand, pPane, pTabbed);
        pWnd->InternalRelease();
    }
}

// Does nothing while AutoCollapse is off. The owner may cancel, which leaves the window out and
// m_pActiveWnd set, so callers cannot count on it being closed afterwards.
void CXTPDockingPaneAutoHidePanel::CloseActiveWindow(BOOL bDelayed)
{
    if (!CXTPDockingPaneAutoHideWnd::AutoCollapse || m_pActiveWnd == nullptr)
        return;
    CXTPDockingPaneAutoHideWnd* pWnd = m_pActiveWnd;
    CXTPDockingPaneManager* pManager = GetManager();
    CXTPDockingPaneTabbedContainer* pTabbed = pWnd->GetContainer();
    if (pManager != nullptr && pTabbed != nullptr && pTabbed->GetSelected() != nullptr) {
        CXTPDockingPane* pPane = pTabbed->GetSelected();
        // The reference lets the window be examined after the notices, even if a handler closed
        // it.
        pWnd->InternalAddRef();
        const BOOL bCancel = pManager->NotifyAction(BeforeCollapse, pPane, pTabbed);
        // Sent before the window is taken down, so the container is still valid for the owner.
        if (!bCancel)
            pManager->NotifyAction(AfterCollapse, pPane, pTabbed);
        // A handler may have closed the window or put another in its place. Going on would then
        // close it twice or clear the field for the newer one.
        const BOOL bGone = pWnd->GetSafeHwnd() == nullptr || m_pActiveWnd != pWnd;
        pWnd->InternalRelease();
        if (bCancel || bGone)
            return;
    }
    if (bDelayed) {
        // In the delayed case the container is hidden and returned to the manager's site at once;
        // only the outer window waits for the timer.
        if (pTabbed != nullptr && pTabbed->GetSafeHwnd() != nullptr) {
            pTabbed->ShowWindow(SW_HIDE);
            pTabbed->SetDockingSite(pManager != nullptr ? pManager->GetSite() : nullptr);
        }
        pWnd->Detach(FALSE);
        pWnd->SetTimer(CXTPDockingPaneAutoHideWnd::TimerClose, 50, nullptr);
    } else {
        pWnd->Close();
    }
    // Also cleared while a delayed window still awaits its timer, so another pane can slide out
    // meanwhile.
    m_pActiveWnd = nullptr;
}

void CXTPDockingPaneAutoHidePanel::CloseAllActiveWindows()
{
    if (m_pLayout == nullptr) {
        CloseActiveWindow(FALSE);
        return;
    }
    // Runs over the side constants as consecutive numbers and skips sides without a panel.
    for (int nSide = DockSideLeft; nSide <= DockSideBottom; nSide++) {
        if (CXTPDockingPaneAutoHidePanel* pPanel = m_pLayout->GetAutoHidePanel(nSide))
            pPanel->CloseActiveWindow(FALSE);
    }
}

// Asks each group in turn. Scroll buttons are not considered here, so OnMouseMove, OnMouseHover
// and OnLButtonDown check for a hot button first.
CXTPDockingPane* CXTPDockingPaneAutoHidePanel::HitTestPane(CPoint point) const
{
    for (INT_PTR i = 0; i < m_pGroups->GetSize(); i++) {
        if (CXTPDockingPane* pPane = PaneOf(m_pGroups->GetAt(i)->HitTest(point)))
            return pPane;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Painting.

void CXTPDockingPaneAutoHidePanel::OnDraw(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CXTPTabPaintManager* pTabPaintManager = GetPaintManager();
    if (pTabPaintManager == nullptr || pTabPaintManager->GetColorSet() == nullptr)
        return;
    CXTPTabPaintManagerColorSet* pColorSet = pTabPaintManager->GetColorSet();
    const COLORREF clrLight = pColorSet->m_clrAutoHideFace.clrFirst;
    const COLORREF clrDark = pColorSet->m_clrAutoHideFace.clrSecond;
    if (clrLight == clrDark) {
        pDC->FillSolidRect(rcClient, clrLight);
    } else {
        // One gradient runs on across the panels of every side.
        CRect rcGradient = rcClient;
        // The gradient is wider than the strip, which shows just a slice of it. With a full-screen
        // width of 1920, a left strip 24 wide shows the first 24 of 960 pixels.
        rcGradient.right =
            rcGradient.left + std::max(static_cast<int>(rcClient.Width()), ::GetSystemMetrics(SM_CXFULLSCREEN) / 2);
        if (m_nDirection == DockSideRight) {
            CRect rcParent(0, 0, 0, 0);
            if (CWnd* pParent = GetParent())
                pParent->GetClientRect(&rcParent);
            // Starts the gradient at the parent's left edge in this strip's coordinates. For a
            // strip 24 wide in a parent 1200 wide it runs from -1176 to 24, so the strip shows its
            // far end.
            rcGradient.left = rcClient.right - rcParent.Width();
            rcGradient.right =
                rcGradient.left + std::max(static_cast<int>(rcParent.Width()), ::GetSystemMetrics(SM_CXFULLSCREEN) / 2);
        }
        // The clip keeps the wide gradient inside the strip, and restoring the DC lifts it again
        // before the tabs are drawn.
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(rcClient);
        DAVGetDrawHelpers()->GradientFill(pDC, rcGradient, clrDark, clrLight, TRUE);
        pDC->RestoreDC(nSaved);
    }

    // Buttons are painted before the tabs, and the area from the first button to the strip's end
    // is then excluded, so scrolled tabs cannot draw over them. In a strip 600 wide with the first
    // button at 560, 560..600 is excluded. ScrollButtonsShown has already found the left button,
    // so pFirst is not null.
    if (ScrollButtonsShown(this)) {
        CXTPTabManagerNavigateButton* pFirst =
            FindNavigateButton(CXTPTabManagerNavigateButton::davTabNavigateButtonLeft);
        for (int nId = CXTPTabManagerNavigateButton::davTabNavigateButtonLeft;
             nId <= CXTPTabManagerNavigateButton::davTabNavigateButtonRight; nId++) {
            if (CXTPTabManagerNavigateButton* pButton = FindNavigateButton(nId))
                pButton->Paint(pDC);
        }
        CRect rcExclude = rcClient;
        if (IsHorizontal())
            rcExclude.left = pFirst->GetRect().left;
        else
            rcExclude.top = pFirst->GetRect().top;
        pDC->ExcludeClipRect(rcExclude);
    }

    // Taken after the exclusion, so groups lying wholly outside the area to paint are skipped.
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    for (INT_PTR i = 0; i < m_pGroups->GetSize(); i++) {
        CAutoHidePanelTabManager* pGroup = m_pGroups->GetAt(i);
        CRect rcTest;
        if (rcTest.IntersectRect(pGroup->m_rcGroup, rcClip))
            pTabPaintManager->DrawTabControl(pGroup, pDC, pGroup->m_rcGroup);
    }
}

void CXTPDockingPaneAutoHidePanel::OnPaint()
{
    CPaintDC dcPaint(this);
    // Declared after dcPaint so that it is destroyed first, while the paint DC still exists.
    CXTPBufferDC dc(dcPaint);
    OnDraw(&dc);
}

void CXTPDockingPaneAutoHidePanel::OnDestroy()
{
    // The registration belongs to this window; CreatePanelWindow registers the same target again
    // for the next one.
    m_pDropTarget->Revoke();
    CWnd::OnDestroy();
}

LRESULT CXTPDockingPaneAutoHidePanel::OnPrintClient(CDC* pDC, UINT)
{
    if (pDC != nullptr)
        OnDraw(pDC);
    return 1;
}

// ---------------------------------------------------------------------------
// Mouse.

BOOL CXTPDockingPaneAutoHidePanel::IsScrollButtonHot() const
{
    // Reflects the state left by the last PerformMouseMove on the panel, not a fresh hit test.
    return GetHotNavigateButton() != nullptr;
}

void CXTPDockingPaneAutoHidePanel::OnMouseMove(UINT, CPoint point)
{
    PerformMouseMove(m_hWnd, point);
    // Over a scroll button the groups are given a point outside the strip, so a tab scrolled
    // beneath the button does not light up as well.
    const CPoint ptGroups = IsScrollButtonHot() ? CPoint(-1, -1) : point;
    for (INT_PTR i = 0; i < m_pGroups->GetSize(); i++)
        m_pGroups->GetAt(i)->PerformMouseMove(m_hWnd, ptGroups);
    if (HitTestPane(ptGroups) != nullptr) {
        // Windows ends hover tracking once it has sent a hover message, so tracking is requested
        // again on each move over a tab.
        TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd,
                               static_cast<DWORD>(CXTPDockingPaneAutoHideWnd::HoverTime)};
        ::TrackMouseEvent(&tme);
    }
}

void CXTPDockingPaneAutoHidePanel::OnMouseLeave()
{
    // Leaving is handled as a move to a point outside, which clears the hot button and hot tabs.
    OnMouseMove(0, CPoint(-1, -1));
}

void CXTPDockingPaneAutoHidePanel::OnMouseHover(UINT, CPoint point)
{
    if (IsScrollButtonHot())
        return;
    CXTPDockingPane* pPane = HitTestPane(point);
    // Hovering slides a pane out only under an active top-level window, and not if the pane is
    // already out or has opted out.
    if (pPane == nullptr || !CXTPDrawHelpers::IsTopParentActive(m_hWnd) || pPane == GetShownPane() ||
        (pPane->GetOptions() & davPaneNoHoverShow) != 0)
        return;
    ShowPane(pPane, FALSE);
}

void CXTPDockingPaneAutoHidePanel::OnLButtonDown(UINT, CPoint point)
{
    if (IsScrollButtonHot()) {
        PerformClick(m_hWnd, point);
        return;
    }
    CXTPDockingPane* pPane = HitTestPane(point);
    if (pPane == nullptr)
        return;
    // Clicking the tab of a pane that is already out gives it focus and does not close it.
    if (pPane == GetShownPane())
        pPane->SetFocus();
    else
        ShowPane(pPane, TRUE);
}

void CXTPDockingPaneAutoHidePanel::OnRButtonDown(UINT, CPoint point)
{
    CXTPDockingPane* pPane = HitTestPane(point);
    CXTPDockingPaneManager* pManager = GetManager();
    // Cast to the base class before becoming an integer: the receiver must cast back to that same
    // type, since base and derived addresses can differ.
    if (pPane != nullptr && pManager != nullptr)
        pManager->NotifyOwner(DAVDPN_RCLICK, reinterpret_cast<LPARAM>(static_cast<CXTPDockingPaneBase*>(pPane)));
}

void CXTPDockingPaneAutoHidePanel::OnRButtonUp(UINT, CPoint point)
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (pManager == nullptr)
        return;
    // The request lives on the stack, so the owner may use it only during the call. It is also
    // sent when no tab is under the point, with a null pane.
    DockingPaneMenuRequest request = {};
    request.pPane = HitTestPane(point);
    request.pContainer = this;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    request.pt = ptScreen;
    request.rcExclude = CRect(0, 0, 0, 0);
    pManager->NotifyOwner(DAVDPN_CONTEXTMENU, reinterpret_cast<LPARAM>(&request));
}

// ---------------------------------------------------------------------------
// Drop target.

DROPEFFECT CXTPDockingPaneAutoHidePanel::CPanelDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint point)
{
    CXTPTabPaintManager* pTabPaintManager = m_pPanel->GetPaintManager();
    if (pTabPaintManager == nullptr || pTabPaintManager->m_nSelectOnDragOver == 0)
        return DROPEFFECT_NONE;
    CXTPDockingPane* pPane = m_pPanel->HitTestPane(point);
    if (pPane == nullptr) {
        // Leaving the tabs restarts the rest time, so time spent over an earlier tab does not
        // count for the next one.
        m_dwHoverStart = 0;
        return DROPEFFECT_NONE;
    }
    if (!HasRested(pTabPaintManager->m_nSelectOnDragOver, point))
        return DROPEFFECT_NONE;
    // Shown without activation, and skipped if already out, since drag-over calls keep coming
    // while the pointer rests.
    if (pPane != m_pPanel->GetShownPane())
        m_pPanel->ShowPane(pPane, FALSE);
    return DROPEFFECT_NONE;
}

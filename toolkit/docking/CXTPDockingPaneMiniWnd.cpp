#include "toolkit/docking/CXTPDockingPaneMiniWnd.h"

#include <algorithm>

#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPDockingPaneSplitterContainer.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

IMPLEMENT_DYNAMIC(CXTPDockingPaneMiniWnd, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CXTPDockingPaneMiniWnd, CMiniFrameWnd)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_GETMINMAXINFO()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kFrameStyle = 0x80CC1000;   // popup, caption, system menu, thick frame, blocked system menu

// Raises the action for every pane of the frame; TRUE when one cancelled it.
BOOL NotifyFramePanes(CXTPDockingPaneSplitterContainer* pTop, int nAction)
{
    return pTop != nullptr && pTop->NotifyPanesAction(nAction);
}

}  // namespace

CXTPDockingPaneMiniWnd::CXTPDockingPaneMiniWnd(CXTPDockingPaneLayout* pLayout)
    : CXTPDockingPaneBase(NodeTypeFloatingFrame, pLayout)
{
}

CXTPDockingPaneMiniWnd::~CXTPDockingPaneMiniWnd()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CXTPDockingPaneMiniWnd::PostNcDestroy()
{
    // The layout owns the node; the window going away does not delete it.
}

void CXTPDockingPaneMiniWnd::Release()
{
    if (m_dwRef == 1 && m_hWnd != nullptr)
        DestroyWindow();
    InternalRelease();
}

void CXTPDockingPaneMiniWnd::GetTitle(CString& strTitle) const
{
    strTitle.Empty();
    if (m_hWnd != nullptr)
        const_cast<CXTPDockingPaneMiniWnd*>(this)->GetWindowText(strTitle);
}

void CXTPDockingPaneMiniWnd::CollectByType(int nNodeType, CXTPDockingPaneBaseList& lst)
{
    if (nNodeType == NodeTypeFloatingFrame)
        lst.AddTail(this);
    else if (m_pTopContainer != nullptr)
        m_pTopContainer->CollectByType(nNodeType, lst);
}

void CXTPDockingPaneMiniWnd::GetMinMaxInfo(LPMINMAXINFO pMinMaxInfo) const
{
    if (m_pTopContainer == nullptr || (m_bCollapsed && m_nStep <= 0) || m_bSliding || m_hWnd == nullptr)
        return;
    MINMAXINFO mmi = {};
    m_pTopContainer->GetMinMaxInfo(&mmi);
    CRect rcWindow;
    CRect rcClient;
    ::GetWindowRect(m_hWnd, &rcWindow);
    ::GetClientRect(m_hWnd, &rcClient);
    const CSize szOverhead(rcWindow.Width() - rcClient.Width(), rcWindow.Height() - rcClient.Height());
    pMinMaxInfo->ptMinTrackSize.x = std::max(pMinMaxInfo->ptMinTrackSize.x, mmi.ptMinTrackSize.x + szOverhead.cx);
    pMinMaxInfo->ptMinTrackSize.y = std::max(pMinMaxInfo->ptMinTrackSize.y, mmi.ptMinTrackSize.y + szOverhead.cy);
    pMinMaxInfo->ptMaxTrackSize.x = std::min(pMinMaxInfo->ptMaxTrackSize.x, mmi.ptMaxTrackSize.x + szOverhead.cx);
    pMinMaxInfo->ptMaxTrackSize.y = std::min(pMinMaxInfo->ptMaxTrackSize.y, mmi.ptMaxTrackSize.y + szOverhead.cy);
}

void CXTPDockingPaneMiniWnd::OnGetMinMaxInfo(MINMAXINFO* pMinMaxInfo)
{
    Default();
    GetMinMaxInfo(pMinMaxInfo);
}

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
    m_bContentChangePending = FALSE;
    if (m_pTopContainer == nullptr || m_hWnd == nullptr)
        return;
    CXTPDockingPaneBaseList lst;
    m_pTopContainer->CollectByType(NodeTypeTabbedContainer, lst);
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
        for (POSITION pos = panes.GetHeadPosition(); pos != nullptr;) {
            if ((static_cast<CXTPDockingPane*>(panes.GetNext(pos))->GetOptions() & davPaneNoCloseable) == 0)
                bClosable = TRUE;
        }
        if (!(m_bCloseEnabled && bClosable)) {
            m_bCloseEnabled = bClosable;
            HMENU hSysMenu = ::GetSystemMenu(m_hWnd, FALSE);
            if (hSysMenu != nullptr)
                ::EnableMenuItem(hSysMenu, SC_CLOSE, MF_BYCOMMAND | (bClosable ? MF_ENABLED : MF_GRAYED));
        }
        if (!IsWindowVisible())
            ShowWindow(SW_SHOWNOACTIVATE);
    }
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    OnFocusChanged();
}

void CXTPDockingPaneMiniWnd::OnFocusChanged()
{
    if (m_hWnd == nullptr)
        return;
    HWND hwndFocus = ::GetFocus();
    BOOL bInside = hwndFocus != nullptr &&
                   (hwndFocus == m_hWnd || ::IsChild(m_hWnd, hwndFocus) ||
                    (::GetWindow(hwndFocus, GW_OWNER) != nullptr && ::IsChild(m_hWnd, ::GetWindow(hwndFocus, GW_OWNER))));
    if (bInside != m_bActive)
        m_bActive = bInside;
}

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

void CXTPDockingPaneMiniWnd::CopyFrom(CXTPDockingPaneBase* pSource, CXTPDockingPaneBaseMap* pMap, DWORD /*dwFlags*/)
{
    if (pSource == nullptr || pSource == this || pSource->GetType() != NodeTypeFloatingFrame)
        return;
    CXTPDockingPaneMiniWnd* pOther = static_cast<CXTPDockingPaneMiniWnd*>(pSource);
    m_szDocking = pOther->m_szDocking;
    if (pOther->m_pTopContainer != nullptr) {
        m_pTopContainer = static_cast<CXTPDockingPaneSplitterContainer*>(pOther->m_pTopContainer->Clone(m_pLayout, pMap, 0));
        m_pTopContainer->SetParentContainer(this);
        m_pTopContainer->SetDockingSite(this);
    }
    m_rcWindow = pOther->m_rcWindow;
    if (pOther->m_hWnd != nullptr)
        pOther->CWnd::GetWindowRect(&m_rcWindow);
    m_bCollapsed = pOther->m_bCollapsed;
    m_nExpandedHeight = pOther->m_nExpandedHeight;
    if (m_bCollapsed && pOther->m_hWnd != nullptr)
        m_rcWindow.bottom = m_rcWindow.top + GetShutHeight();
    if (m_pLayout != nullptr && !m_pLayout->IsUserLayout()) {
        CreateContainerWindow();
        // The top container hands this frame down as everybody's site.
        if (m_pTopContainer != nullptr)
            m_pTopContainer->OnParentChanged(m_pTopContainer);
        OnChildChanged(m_pTopContainer);
    }
}

void CXTPDockingPaneMiniWnd::RemoveChild(CXTPDockingPaneBase* pChild)
{
    if (pChild == nullptr || pChild != m_pTopContainer)
        return;
    pChild->SetParentContainer(nullptr);
    m_pTopContainer = nullptr;
    if (m_hWnd != nullptr)
        ShowWindow(SW_HIDE);
    if (m_bCollapsed)
        ToggleCollapse();
}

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
    // Keep at least a little of the frame on the work area.
    CRect rcWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    const int nKeep = DAVGetDpiHelper()->ScaleX(10);
    if (rc.left > rcWork.right - nKeep)
        rc.OffsetRect(rcWork.right - nKeep - rc.left, 0);
    if (rc.right < rcWork.left + nKeep)
        rc.OffsetRect(rcWork.left + nKeep - rc.right, 0);
    if (rc.top > rcWork.bottom - nKeep)
        rc.OffsetRect(0, rcWork.bottom - nKeep - rc.top);
    if (rc.top < rcWork.top)
        rc.OffsetRect(0, rcWork.top - rc.top);

    DWORD dwStyle = kFrameStyle;
    if (pManager->IsSyncActiveFloatingFrames())
        dwStyle |= MFS_SYNCACTIVE;
    CWnd* pOwner = pManager->GetSite();
    if ((pOwner->GetStyle() & WS_CHILD) != 0)
        pOwner = pOwner->GetTopLevelParent();
    const DWORD dwExStyle = pManager->IsLayoutRTL() ? WS_EX_LAYOUTRTL : 0;
    if (!CMiniFrameWnd::CreateEx(dwExStyle, L"DAVDockingPaneMiniWnd", L"", dwStyle, rc, pOwner, 0))
        return FALSE;
    HMENU hSysMenu = ::GetSystemMenu(m_hWnd, FALSE);
    if (hSysMenu != nullptr) {
        ::DeleteMenu(hSysMenu, SC_MINIMIZE, MF_BYCOMMAND);
        ::DeleteMenu(hSysMenu, SC_MAXIMIZE, MF_BYCOMMAND);
        ::DeleteMenu(hSysMenu, SC_RESTORE, MF_BYCOMMAND);
        CString strHide;
        if (strHide.LoadString(61457) && !strHide.IsEmpty()) {
            ::DeleteMenu(hSysMenu, SC_CLOSE, MF_BYCOMMAND);
            ::AppendMenuW(hSysMenu, MF_STRING, SC_CLOSE, strHide);
        }
    }
    m_bCloseEnabled = TRUE;
    SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    return TRUE;
}

void CXTPDockingPaneMiniWnd::Float(CXTPDockingPaneBase* pNode, CRect rc)
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (pNode == nullptr || pManager == nullptr)
        return;
    m_rcWindow = rc;
    CreateContainerWindow();
    if (pNode->GetType() == NodeTypePane) {
        auto* pTabbed = static_cast<CXTPDockingPaneTabbedContainer*>(pManager->CreateNode(NodeTypeTabbedContainer, m_pLayout));
        pTabbed->InitWithPane(static_cast<CXTPDockingPane*>(pNode), this);
        pNode = pTabbed;
    }
    auto* pTop = static_cast<CXTPDockingPaneSplitterContainer*>(pManager->CreateNode(NodeTypeSplitterContainer, m_pLayout));
    pTop->InitTopContainer(pNode, TRUE, this);
    pTop->SetParentContainer(this);
    m_pTopContainer = pTop;
    if (m_hWnd != nullptr) {
        m_bContentChangePending = TRUE;
        PostMessage(WM_IDLEUPDATECMDUI);
        m_nIdleFlags |= idleLayout | idleNotify;
    }
    OnFocusChanged();
}

void CXTPDockingPaneMiniWnd::RecalcLayout(BOOL /*bNotify*/)
{
    if (m_pTopContainer == nullptr || m_bInRecalcLayout || m_hWnd == nullptr)
        return;
    m_bInRecalcLayout = TRUE;
    m_nIdleFlags &= ~(idleLayout | idleNotify);
    if (m_pTopContainer->IsEmpty()) {
        ShowWindow(SW_HIDE);
        if (m_bCollapsed)
            ToggleCollapse();
    } else {
        CRect rcClient;
        GetClientRect(&rcClient);
        AFX_SIZEPARENTPARAMS layout = {};
        layout.hDWP = ::BeginDeferWindowPos(8);
        layout.rect = rcClient;
        layout.bStretch = TRUE;
        m_pTopContainer->ArrangeInRect(this, rcClient, &layout);
        if (layout.hDWP != nullptr)
            ::EndDeferWindowPos(layout.hDWP);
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
    if (m_bContentChangePending)
        OnContentChanged(TRUE);
    return CFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
}

void CXTPDockingPaneMiniWnd::ClosePanes()
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (m_pTopContainer == nullptr || pManager == nullptr)
        return;
    CXTPDockingPaneBaseList lst;
    m_pTopContainer->CollectByType(NodeTypePane, lst);
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;) {
        CXTPDockingPane* pPane = static_cast<CXTPDockingPane*>(lst.GetNext(pos));
        if (pPane->GetOptions() & davPaneNoCloseable)
            continue;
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
    CWnd::GetWindowRect(&m_rcWindow);
    CMiniFrameWnd::OnDestroy();
}

void CXTPDockingPaneMiniWnd::OnSetFocus(CWnd* pOldWnd)
{
    CMiniFrameWnd::OnSetFocus(pOldWnd);
    if (m_pTopContainer != nullptr && m_pLayout != nullptr && m_pLayout->IsValid()) {
        if (CXTPDockingPane* pPane = GetSinglePane())
            pPane->SetFocus();
        GetManager()->UpdateFocusState();
    }
}

void CXTPDockingPaneMiniWnd::SetCollapsed(BOOL bCollapsed, int nExpandedHeight)
{
    m_bCollapsed = bCollapsed;
    m_nExpandedHeight = nExpandedHeight;
}

int CXTPDockingPaneMiniWnd::GetShutHeight() const
{
    CXTPDockingPanePaintManager* pPaintManager = GetPaintManager();
    const int nCaption = pPaintManager != nullptr ? pPaintManager->m_nCaptionHeight : 0;
    return nCaption + DAVGetDpiHelper()->ScaleY(8);
}

void CXTPDockingPaneMiniWnd::ResizeToStep()
{
    if (m_hWnd == nullptr)
        return;
    CRect rc;
    CWnd::GetWindowRect(&rc);
    int nHeight = m_nStepCount > 0 ? m_nStep * m_nExpandedHeight / m_nStepCount : m_nExpandedHeight;
    nHeight = std::max(nHeight, GetShutHeight());
    SetWindowPos(nullptr, 0, 0, rc.Width(), nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate(FALSE);
}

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
        if (m_nStep < m_nStepCount && m_nExpandedHeight > 0) {
            CRect rc;
            CWnd::GetWindowRect(&rc);
            SetWindowPos(nullptr, 0, 0, rc.Width(), m_nExpandedHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        m_bCollapsed = FALSE;
        m_bExpanded = FALSE;
        m_nStep = m_nStepCount;
    }
    NotifyFramePanes(m_pTopContainer, bWasCollapsed ? AfterPin : AfterUnpin);
}

void CXTPDockingPaneMiniWnd::Collapse(BOOL /*bAnimated*/)
{
    m_nStepCount = m_nStep = 8;
    if (m_hWnd != nullptr) {
        CRect rc;
        CWnd::GetWindowRect(&rc);
        m_nExpandedHeight = rc.Height();
    }
    m_bCollapsed = TRUE;
    m_bExpanded = TRUE;
    // Without the animation timers the frame shuts at once.
    if (NotifyFramePanes(m_pTopContainer, BeforeCollapse))
        return;
    m_nStep = 0;
    m_bExpanded = FALSE;
    ResizeToStep();
    NotifyFramePanes(m_pTopContainer, AfterCollapse);
}

void CXTPDockingPaneMiniWnd::Expand()
{
    if (!m_bCollapsed || m_nStep > 0)
        return;
    if (NotifyFramePanes(m_pTopContainer, BeforeExpand))
        return;
    m_bExpanded = TRUE;
    m_nStepCount = m_nStep = 8;
    ResizeToStep();
    if (m_hWnd != nullptr)
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    NotifyFramePanes(m_pTopContainer, AfterExpand);
}

#include "toolkit/docking/CXTPDockingPaneSidePanel.h"

#include <algorithm>

#include "platform/classlib/CPaintDC.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"

IMPLEMENT_DYNAMIC(CXTPDockingPaneSidePanel, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CXTPDockingPaneSidePanel, CMiniFrameWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CXTPDockingPaneSidePanel::CXTPDockingPaneSidePanel(CXTPDockingPaneLayout* pLayout)
    : CXTPDockingPaneBaseContainer(NodeTypeSidePanel, pLayout)
{
}

CXTPDockingPaneSidePanel::~CXTPDockingPaneSidePanel()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CXTPDockingPaneSidePanel::PostNcDestroy()
{
    // The layout owns the node.
}

void CXTPDockingPaneSidePanel::Release()
{
    if (m_dwRef == 1 && m_hWnd != nullptr)
        DestroyWindow();
    InternalRelease();
}

void CXTPDockingPaneSidePanel::GetTitle(CString& strTitle) const
{
    strTitle.Empty();
    if (CXTPDockingPaneTabbedContainer* pTabbed = GetTabbedContainer())
        pTabbed->GetTitle(strTitle);
}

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
    m_bExpanded = FALSE;
    m_nStep = 0;
    if (IsEmpty())
        DestroyWindow();
    else
        PostMessage(WM_IDLEUPDATECMDUI);
    if (GetManager() != nullptr)
        GetManager()->RecalcFramesLayout(nullptr, TRUE);
}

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
    if (CXTPDockingPaneTabbedContainer* pTabbed = pOther->GetTabbedContainer())
        AttachTabbedContainer(static_cast<CXTPDockingPaneTabbedContainer*>(pTabbed->Clone(m_pLayout, pMap, 0)));
}

void CXTPDockingPaneSidePanel::RemoveChild(CXTPDockingPaneBase* pChild)
{
    POSITION pos = m_lstChildren.Find(pChild);
    if (pos == nullptr)
        return;
    m_lstChildren.RemoveAt(pos);
    if (m_lstChildren.IsEmpty() && m_hWnd != nullptr)
        DestroyWindow();
    pChild->SetParentContainer(nullptr);
}

void CXTPDockingPaneSidePanel::CreateContainerWindow()
{
    if (m_hWnd != nullptr || m_bInCreate || m_pLayout == nullptr || m_pLayout->IsUserLayout())
        return;
    CXTPDockingPaneManager* pManager = GetManager();
    if (pManager == nullptr || pManager->GetSite() == nullptr)
        return;
    m_bInCreate = TRUE;
    CMiniFrameWnd::CreateEx(0, L"DAVDockingPaneSidePanel", L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, m_rcWindow,
                            pManager->GetSite(), 0);
    m_bInCreate = FALSE;
}

BOOL CXTPDockingPaneSidePanel::Init(int nDirection, CXTPDockingPaneBase* pNode, CRect rc)
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (pNode == nullptr || pManager == nullptr)
        return FALSE;
    CXTPDockingPaneBaseList lst;
    if (pNode->GetType() == NodeTypePane)
        lst.AddTail(pNode);
    else
        pNode->CollectByType(NodeTypePane, lst);
    if (lst.IsEmpty())
        return FALSE;
    m_nDirection = nDirection;
    m_rcWindow = rc;
    CreateContainerWindow();
    auto* pTabbed = static_cast<CXTPDockingPaneTabbedContainer*>(pManager->CreateNode(NodeTypeTabbedContainer, m_pLayout));
    BOOL bFirst = TRUE;
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;) {
        CXTPDockingPane* pPane = static_cast<CXTPDockingPane*>(lst.GetNext(pos));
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
    OnFocusChanged();
    return TRUE;
}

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
    if (m_hWnd == nullptr && m_pLayout != nullptr && !m_pLayout->IsUserLayout())
        CreateContainerWindow();
    m_lstChildren.AddTail(pTabbed);
    pTabbed->SetParentContainer(this);
    pTabbed->OnParentChanged(this);
    // The group's window lives inside the panel's.
    pTabbed->SetDockingSite(this);
    pTabbed->SetShowCaption(FALSE);
}

void CXTPDockingPaneSidePanel::Expand()
{
    if (!m_bCollapsed)
        return;
    if (NotifyPanesAction(BeforeExpand))
        return;
    m_bExpanded = TRUE;
    m_nStep = m_nStepCount;
    if (GetManager() != nullptr)
        GetManager()->RecalcFramesLayout(nullptr, FALSE);
    NotifyPanesAction(AfterExpand);
}

CRect CXTPDockingPaneSidePanel::CalcPlacement(CRect rcArea) const
{
    MINMAXINFO mmi = {};
    mmi.ptMaxTrackSize = CPoint(32000, 32000);
    if (CXTPDockingPaneTabbedContainer* pTabbed = GetTabbedContainer())
        pTabbed->GetMinMaxInfo(&mmi);
    int cx = std::max(std::min(m_rcWindow.Width(), static_cast<int>(mmi.ptMaxTrackSize.x)), static_cast<int>(mmi.ptMinTrackSize.x));
    int cy = std::max(std::min(m_rcWindow.Height(), static_cast<int>(mmi.ptMaxTrackSize.y)), static_cast<int>(mmi.ptMinTrackSize.y));
    cx = std::min(cx, rcArea.Width());
    cy = std::min(cy, rcArea.Height());
    CRect rc;
    switch (m_nDirection) {
    case DockSideRight:
        rc = CRect(rcArea.right - cx, rcArea.top + m_rcWindow.top, rcArea.right, rcArea.top + m_rcWindow.top + cy);
        break;
    case DockSideTop:
        rc = CRect(rcArea.left + m_rcWindow.left, rcArea.top, rcArea.left + m_rcWindow.left + cx, rcArea.top + cy);
        break;
    case DockSideBottom:
        rc = CRect(rcArea.left + m_rcWindow.left, rcArea.bottom - cy, rcArea.left + m_rcWindow.left + cx, rcArea.bottom);
        break;
    default:
        rc = CRect(rcArea.left, rcArea.top + m_rcWindow.top, rcArea.left + cx, rcArea.top + m_rcWindow.top + cy);
        break;
    }
    // Keep the panel inside the area along its edge.
    if (rc.bottom > rcArea.bottom)
        rc.OffsetRect(0, rcArea.bottom - rc.bottom);
    if (rc.top < rcArea.top)
        rc.OffsetRect(0, rcArea.top - rc.top);
    if (rc.right > rcArea.right)
        rc.OffsetRect(rcArea.right - rc.right, 0);
    if (rc.left < rcArea.left)
        rc.OffsetRect(rcArea.left - rc.left, 0);
    return rc;
}

void CXTPDockingPaneSidePanel::LayoutSidePanels(CXTPDockingPaneLayout* pLayout, CWnd* /*pSite*/, CRect rcArea)
{
    if (pLayout == nullptr)
        return;
    for (POSITION pos = pLayout->GetNodeList().GetHeadPosition(); pos != nullptr;) {
        CXTPDockingPaneBase* pNode = pLayout->GetNodeList().GetNext(pos);
        if (pNode->GetType() != NodeTypeSidePanel || pNode->IsEmpty())
            continue;
        CXTPDockingPaneSidePanel* pPanel = static_cast<CXTPDockingPaneSidePanel*>(pNode);
        if (pPanel->m_hWnd == nullptr)
            continue;
        CRect rc = pPanel->CalcPlacement(rcArea);
        pPanel->SetWindowPos(&CWnd::wndTop, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
        if (CXTPDockingPaneTabbedContainer* pTabbed = pPanel->GetTabbedContainer()) {
            CRect rcClient(0, 0, rc.Width(), rc.Height());
            if (CXTPDockingPanePaintManager* pPaintManager = pPanel->GetPaintManager())
                pPaintManager->AdjustSidePanelClientRect(pPanel, rcClient);
            pTabbed->ArrangeInRect(pPanel, rcClient, nullptr);
        }
    }
}

void CXTPDockingPaneSidePanel::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    if (CXTPDockingPanePaintManager* pPaintManager = GetPaintManager())
        pPaintManager->DrawSidePanel(&dc, this, rc);
}

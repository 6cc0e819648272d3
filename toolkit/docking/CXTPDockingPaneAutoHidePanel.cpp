#include "toolkit/docking/CXTPDockingPaneAutoHidePanel.h"

#include "platform/classlib/CPaintDC.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

IMPLEMENT_DYNAMIC(CXTPDockingPaneAutoHidePanel, CWnd)

BEGIN_MESSAGE_MAP(CXTPDockingPaneAutoHidePanel, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CXTPDockingPaneAutoHidePanel::CXTPDockingPaneAutoHidePanel(CXTPDockingPaneLayout* pLayout)
    : CXTPDockingPaneBaseContainer(NodeTypeAutoHidePanel, pLayout)
{
}

CXTPDockingPaneAutoHidePanel::~CXTPDockingPaneAutoHidePanel()
{
    if (m_pShownPane != nullptr)
        m_pShownPane->InternalRelease();
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CXTPDockingPaneAutoHidePanel::PostNcDestroy()
{
    // The layout owns the node.
}

void CXTPDockingPaneAutoHidePanel::Release()
{
    if (m_dwRef == 1 && m_hWnd != nullptr)
        DestroyWindow();
    InternalRelease();
}

BOOL CXTPDockingPaneAutoHidePanel::CreatePanelWindow(CWnd* pParent)
{
    if (m_hWnd != nullptr || pParent == nullptr || !::IsWindow(pParent->GetSafeHwnd()))
        return m_hWnd != nullptr;
    return CWnd::CreateEx(0, L"DAVDockingPaneAutoHidePanel", L"",
                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent, 0);
}

int CXTPDockingPaneAutoHidePanel::GetPanelThickness() const
{
    CXTPDockingPanePaintManager* pPaintManager = GetPaintManager();
    if (pPaintManager != nullptr && pPaintManager->m_nTabStripHeight > 0)
        return pPaintManager->m_nTabStripHeight;
    return DAVGetDpiHelper()->ScaleY(24);
}

void CXTPDockingPaneAutoHidePanel::OnSizeParent(CWnd* pParent, CRect& rect, AFX_SIZEPARENTPARAMS* pParams)
{
    if (IsEmpty()) {
        if (m_hWnd != nullptr)
            DestroyWindow();
        return;
    }
    if (m_pLayout != nullptr && !m_pLayout->IsUserLayout())
        CreatePanelWindow(pParent);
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
    if (pParams != nullptr && pParams->hDWP != nullptr && m_hWnd != nullptr) {
        AfxRepositionWindow(pParams, m_hWnd, &rcStrip);
        Invalidate(FALSE);
    }
}

void CXTPDockingPaneAutoHidePanel::AddChild(CXTPDockingPaneBase* pChild)
{
    if (pChild == nullptr)
        return;
    m_lstChildren.AddTail(pChild);
    pChild->SetParentContainer(this);
    pChild->SetDockingSite(GetDockingSite());
    if (GetManager() != nullptr)
        GetManager()->RecalcFramesLayout(nullptr, TRUE);
    pChild->OnParentChanged(this);
    HWND hwndChild = pChild->GetWindowHandle();
    HWND hwndFocus = ::GetFocus();
    if (hwndChild != nullptr && hwndFocus != nullptr && (hwndFocus == hwndChild || ::IsChild(hwndChild, hwndFocus))) {
        if (CWnd* pSite = GetDockingSite())
            pSite->SetFocus();
    }
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CXTPDockingPaneAutoHidePanel::RemoveChild(CXTPDockingPaneBase* pChild)
{
    POSITION pos = m_lstChildren.Find(pChild);
    if (pos == nullptr)
        return;
    if (m_pShownPane != nullptr && m_pShownPane->GetContainer() == pChild) {
        m_pShownPane->InternalRelease();
        m_pShownPane = nullptr;
    }
    m_lstChildren.RemoveAt(pos);
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    if (GetManager() != nullptr)
        GetManager()->RecalcFramesLayout(nullptr, TRUE);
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
    if (GetManager() != nullptr)
        m_pDockingSite = GetManager()->GetSite();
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
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CXTPDockingPaneAutoHidePanel::OnChildChanged(CXTPDockingPaneBase* /*pChild*/)
{
    if (m_pShownPane != nullptr) {
        CloseActiveWindow(FALSE);
        if (GetManager() != nullptr)
            GetManager()->RecalcFramesLayout(nullptr, TRUE);
    }
}

void CXTPDockingPaneAutoHidePanel::ShowPane(CXTPDockingPane* pPane, BOOL bActivate)
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (pPane == nullptr || pManager == nullptr)
        return;
    CXTPDockingPaneTabbedContainer* pTabbed = pPane->GetContainer() != nullptr &&
                                                      pPane->GetContainer()->GetType() == NodeTypeTabbedContainer
                                                  ? static_cast<CXTPDockingPaneTabbedContainer*>(pPane->GetContainer())
                                                  : nullptr;
    if (pTabbed == nullptr)
        return;
    if (pPane == m_pShownPane) {
        if (bActivate)
            pTabbed->SelectPane(pPane, TRUE, TRUE);
        return;
    }
    CloseActiveWindow(FALSE);
    if (pManager->NotifyAction(BeforeExpand, pPane, pTabbed))
        return;
    pTabbed->SelectPane(pPane, bActivate, TRUE);
    pPane->InternalAddRef();
    m_pShownPane = pPane;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    pManager->NotifyAction(AfterExpand, pPane, pTabbed);
}

void CXTPDockingPaneAutoHidePanel::CloseActiveWindow(BOOL /*bDelayed*/)
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (m_pShownPane == nullptr || pManager == nullptr)
        return;
    CXTPDockingPane* pPane = m_pShownPane;
    if (pManager->NotifyAction(BeforeCollapse, pPane, pPane->GetContainer()))
        return;
    m_pShownPane = nullptr;
    pManager->NotifyAction(AfterCollapse, pPane, pPane->GetContainer());
    pPane->InternalRelease();
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CXTPDockingPaneAutoHidePanel::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    if (CXTPDockingPanePaintManager* pPaintManager = GetPaintManager())
        pPaintManager->DrawAutoHidePanel(&dc, rc, m_nDirection);
}

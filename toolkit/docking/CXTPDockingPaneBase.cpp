/*
 * Gives the nodes of a docking layout their common state and default behaviour. A node registers
 * itself with its layout on construction and reaches the manager, paint manager and site through
 * it. Content changes and requests for a container window climb the parent links until a class
 * overrides them. Many of the other methods are neutral defaults for nodes without a window,
 * caption or children.
 */
#include "toolkit/docking/CXTPDockingPaneBase.h"

#include "platform/classlib/CWnd.h"
#include "toolkit/docking/CXTPDockingPaneCaptionButton.h"
#include "toolkit/docking/CXTPDockingPaneCaptionButtons.h"
#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

// Without a layout there is no manager, so the site stays unset too. AddNode receives the node
// while only this base part is built, so a virtual call made from there reaches the base version.
CXTPDockingPaneBase::CXTPDockingPaneBase(int nNodeType, CXTPDockingPaneLayout* pLayout)
    : m_pLayout(pLayout), m_nNodeType(nNodeType)
{
    if (CXTPDockingPaneManager* pManager = GetManager())
        m_pDockingSite = pManager->GetSite();
    if (m_pLayout)
        m_pLayout->AddNode(this);
}

CXTPDockingPaneBase::~CXTPDockingPaneBase()
{
    // The node owns its caption buttons.
    delete m_pCaptionButtons;
    m_pCaptionButtons = nullptr;
}

void CXTPDockingPaneBase::RelayToolTipMessage(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam) const
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (pWnd->m_hWnd != nullptr && pManager != nullptr && pManager->GetToolTipContext() != nullptr)
        pManager->GetToolTipContext()->FilterToolTipMessage(pWnd, message, wParam, lParam);
}

// Drops one reference. If it is the last, the window is destroyed first, while the object is still
// whole and its handlers can run. The caller must not use pWnd afterwards unless it holds a
// reference of its own.
void CXTPDockingPaneBase::ReleaseWindowNode(CWnd* pWnd)
{
    if (pWnd->m_dwRef == 1 && pWnd->m_hWnd != nullptr)
        pWnd->DestroyWindow();
    pWnd->InternalRelease();
}

BOOL CXTPDockingPaneBase::IsActive() const
{
    return FALSE;
}

BOOL CXTPDockingPaneBase::IsCaptionVertical() const
{
    return FALSE;
}

void CXTPDockingPaneBase::GetTitle(CString& strTitle) const
{
    strTitle.Empty();
}

void CXTPDockingPaneBase::InvalidatePane()
{
    // Nodes without a window return a null handle and are skipped; passing null to InvalidateRect
    // would repaint every window on the desktop.
    if (HWND hWnd = GetWindowHandle())
        ::InvalidateRect(hWnd, nullptr, FALSE);
}

// The value returned is a marker, not a place in a list, so it must not be handed to list
// functions.
POSITION CXTPDockingPaneBase::Contains(const CXTPDockingPaneBase* pNode) const
{
    // Any non-null position says "found" to callers that only test it.
    return pNode == this ? reinterpret_cast<POSITION>(const_cast<CXTPDockingPaneBase*>(this)) : nullptr;
}

void CXTPDockingPaneBase::CollectByType(int nNodeType, CXTPDockingPaneBaseList& lst)
{
    if (m_nNodeType == nNodeType)
        lst.AddTail(this);
}

void CXTPDockingPaneBase::GetMinMaxInfo(LPMINMAXINFO pMinMaxInfo) const
{
    ZeroMemory(pMinMaxInfo, sizeof(MINMAXINFO));
    CXTPDockingPaneManager* pManager = GetManager();
    // Only a visible client area has a minimum of its own; the other nodes start from zero.
    if (m_nNodeType == NodeTypeClientContainer && pManager && !pManager->IsClientHidden()) {
        CSize szMin = pManager->GetClientMinSize();
        pMinMaxInfo->ptMinTrackSize = CPoint(szMin.cx, szMin.cy);
    }
    pMinMaxInfo->ptMaxTrackSize = CPoint(32000, 32000);
}

BOOL CXTPDockingPaneBase::IsEmpty() const
{
    CXTPDockingPaneManager* pManager = GetManager();
    return m_nNodeType == NodeTypeClientContainer && pManager && pManager->IsClientHidden();
}

CWnd* CXTPDockingPaneBase::GetDockingSite() const
{
    return m_pDockingSite;
}

BOOL CXTPDockingPaneBase::IsAutoHidden() const
{
    return FALSE;
}

HWND CXTPDockingPaneBase::GetWindowHandle() const
{
    return nullptr;
}

// Passed from parent to parent; at a node without a parent it ends quietly.
void CXTPDockingPaneBase::OnContentChanged(BOOL bArrange)
{
    if (m_pParentContainer)
        m_pParentContainer->OnContentChanged(bArrange);
}

void CXTPDockingPaneBase::ArrangeInRect(CWnd* /*pSite*/, CRect rect, AFX_SIZEPARENTPARAMS* pParams)
{
    m_rcWindow = rect;
    if (pParams)
        pParams->rect = rect;
}

void CXTPDockingPaneBase::OnFocusChanged() {}

void CXTPDockingPaneBase::SetDockingSite(CWnd* pSite)
{
    m_pDockingSite = pSite;
}

void CXTPDockingPaneBase::SetParentContainer(CXTPDockingPaneBase* pContainer)
{
    m_pParentContainer = pContainer;
}

void CXTPDockingPaneBase::OnChildChanged(CXTPDockingPaneBase* /*pChild*/) {}

void CXTPDockingPaneBase::OnParentChanged(CXTPDockingPaneBase* /*pParent*/) {}

// The same calls read and write. Storing assigns back the values just written, and loading gives 0
// for a size that is absent.
BOOL CXTPDockingPaneBase::ExchangeLayout(CXTPPropExchange* pPX)
{
    int cx = m_szDocking.cx, cy = m_szDocking.cy;
    PX_Int(pPX, L"DockingCX", cx, 0);
    PX_Int(pPX, L"DockingCY", cy, 0);
    m_szDocking = CSize(cx, cy);
    return TRUE;
}

CXTPDockingPaneBase* CXTPDockingPaneBase::Clone(CXTPDockingPaneLayout* pLayout, CXTPDockingPaneBaseMap* pMap,
                                                DWORD dwFlags)
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (!pManager)
        return nullptr;
    // The clone is made by this node's manager but belongs to pLayout, which may be a different
    // layout.
    CXTPDockingPaneBase* pClone = pManager->CreateNode(m_nNodeType, pLayout);
    if (!pClone)
        return nullptr;
    pClone->CopyFrom(this, pMap, dwFlags);
    // Recorded after CopyFrom, so the map does not yet hold this node while its contents are being
    // copied.
    if (pMap)
        pMap->SetAt(this, pClone);
    return pClone;
}

void CXTPDockingPaneBase::CopyFrom(CXTPDockingPaneBase* pSource, CXTPDockingPaneBaseMap* /*pMap*/, DWORD /*dwFlags*/)
{
    // Only the docking size carries over; site, parent and window rectangle belong to the place
    // where a node sits.
    if (pSource)
        m_szDocking = pSource->m_szDocking;
}

void CXTPDockingPaneBase::RemoveChild(CXTPDockingPaneBase* /*pChild*/) {}

void CXTPDockingPaneBase::OnCaptionButtonMoved(CXTPDockingPaneCaptionButton* /*pButton*/) {}

BOOL CXTPDockingPaneBase::IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* /*pButton*/) const
{
    return TRUE;
}

void CXTPDockingPaneBase::CreateContainerWindow()
{
    if (m_pParentContainer)
        m_pParentContainer->CreateContainerWindow();
}

CXTPDockingPaneManager* CXTPDockingPaneBase::GetManager() const
{
    return m_pLayout ? m_pLayout->GetManager() : nullptr;
}

CXTPDockingPanePaintManager* CXTPDockingPaneBase::GetPaintManager() const
{
    CXTPDockingPaneManager* pManager = GetManager();
    return pManager ? pManager->GetPaintManager() : nullptr;
}

// m_rcWindow is in the site's client coordinates. Mapping both corners in one call lets Windows
// swap left and right on a mirrored site, so the rectangle stays in order. Without a site window
// it comes back unmapped.
CRect CXTPDockingPaneBase::GetScreenRect() const
{
    CRect rc = m_rcWindow;
    CWnd* pSite = GetDockingSite();
    if (pSite && ::IsWindow(pSite->GetSafeHwnd()))
        ::MapWindowPoints(pSite->GetSafeHwnd(), HWND_DESKTOP, reinterpret_cast<LPPOINT>(&rc), 2);
    return rc;
}

// Empty entries are skipped and the first button with the ID wins; null means no match or no
// buttons at all.
CXTPDockingPaneCaptionButton* CXTPDockingPaneBase::FindCaptionButton(int nId) const
{
    if (!m_pCaptionButtons)
        return nullptr;
    for (INT_PTR i = 0; i < m_pCaptionButtons->GetSize(); i++) {
        CXTPDockingPaneCaptionButton* pButton = m_pCaptionButtons->GetAt(i);
        if (pButton && pButton->GetID() == nId)
            return pButton;
    }
    return nullptr;
}

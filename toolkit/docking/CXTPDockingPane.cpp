/*
 * Implements a pane that shows an owner-supplied window inside whichever container currently holds
 * it. Attach, Detach and SetParentContainer move that window between parents, while ArrangeInRect
 * positions and shows it. m_hwndChild and m_pParentContainer carry the state: either may be null,
 * and a pane without a container counts as closed. Closing, hiding and selecting are passed to the
 * manager, which the accessibility methods also reach through Select. ExchangeLayout saves and
 * loads the pane with one sequence of calls, and links to other nodes are stored as save indices.
 */
#include "toolkit/docking/CXTPDockingPane.h"

#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

BEGIN_INTERFACE_MAP(CXTPDockingPane, CXTPCmdTarget)
    INTERFACE_PART(CXTPDockingPane, IID_IAccessible, Accessible)
END_INTERFACE_MAP()

namespace {

// The tab group that shows the pane, or null.
CXTPDockingPaneTabbedContainer* TabGroupOf(CXTPDockingPaneBase* pContainer)
{
    // The node type is checked before the static_cast, which makes no runtime check of its own. A
    // null container gives null, so callers need not test for a closed pane first.
    if (!pContainer || pContainer->GetType() != NodeTypeTabbedContainer)
        return nullptr;
    return static_cast<CXTPDockingPaneTabbedContainer*>(pContainer);
}

BOOL IsWindowOrDescendant(HWND hWndParent, HWND hWnd)
{
    // Null handles give FALSE, so a pane without a content window never counts as focused. IsChild
    // covers descendants at any depth.
    return hWnd && hWndParent && (hWnd == hWndParent || ::IsChild(hWndParent, hWnd));
}

void SendInitialUpdateToTree(HWND hWnd)
{
    ::SendMessage(hWnd, 0x0364 /*WM_INITIALUPDATE*/, 0, 0);
    // Parents get the message before their children. The next sibling is looked up only after the
    // current child's whole subtree has handled it.
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        SendInitialUpdateToTree(hChild);
}

} // namespace

CXTPDockingPane::CXTPDockingPane(CXTPDockingPaneLayout* pLayout) : CXTPDockingPaneBase(NodeTypePane, pLayout) {}

CXTPDockingPane::~CXTPDockingPane() = default;

void CXTPDockingPane::SetFocus()
{
    // If the focus is already inside the content window it is left there, so the control being
    // used does not lose it to the outer window.
    if (m_hwndChild && !IsWindowOrDescendant(m_hwndChild, ::GetFocus()))
        ::SetFocus(m_hwndChild);
}

CString CXTPDockingPane::GetTabCaption() const
{
    // The title stands in when no separate tab caption was set.
    return m_strTabCaption.IsEmpty() ? m_strTitle : m_strTabCaption;
}

CString CXTPDockingPane::GetTitleToolTip() const
{
    return m_strTitleToolTip;
}

HICON CXTPDockingPane::GetIcon(int nWidth) const
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (!pManager)
        return nullptr;
    // An icon id of -1 means none was assigned, and the pane id is used to look up the icon.
    return pManager->GetPaneIcon(m_nIconId == -1 ? m_nId : m_nIconId, nWidth);
}

COLORREF CXTPDockingPane::GetTabColor() const
{
    // The colour comes from the first source that has one: the colour set on the pane, then a
    // non-zero reply from the content window, then a value derived from the id.
    if (m_clrTab != static_cast<COLORREF>(-1))
        return m_clrTab;
    if (m_hwndChild) {
        LRESULT lResult = ::SendMessage(m_hwndChild, 0x28B9, 0, 0);
        if (lResult != 0)
            return static_cast<COLORREF>(lResult);
    }
    // The result lies above 0xFFFFFF, so it cannot be mistaken for an RGB colour. Ids repeat every
    // eight: 2 and 10 both give 0x1000002.
    return 0x1000000 + static_cast<COLORREF>(m_nId % 8);
}

void CXTPDockingPane::Copy(CXTPDockingPane* pOther)
{
    if (!pOther || pOther == this)
        return;
    m_szDocking = pOther->m_szDocking;
    m_strTitle = pOther->m_strTitle;
    m_strTabCaption = pOther->m_strTabCaption;
    m_strTitleToolTip = pOther->m_strTitleToolTip;
    m_nIconId = pOther->m_nIconId;
    m_nOptions = pOther->m_nOptions;
    m_dwTag = pOther->m_dwTag;
    m_nId = pOther->m_nId;
    m_nEnabled = pOther->m_nEnabled;
    m_ptMinTrackSize = pOther->m_ptMinTrackSize;
    m_ptMaxTrackSize = pOther->m_ptMaxTrackSize;
    // The content window stays with the source pane, since one window cannot have two parents.
    // This pane needs its own Attach.
    m_hwndChild = nullptr;
}

void CXTPDockingPane::GetTitle(CString& strTitle) const
{
    strTitle = m_strTitle;
}

void CXTPDockingPane::GetMinMaxInfo(LPMINMAXINFO pMinMaxInfo) const
{
    // Clears the maximised size and position too, leaving just the two track sizes filled in.
    ZeroMemory(pMinMaxInfo, sizeof(MINMAXINFO));
    pMinMaxInfo->ptMinTrackSize = m_ptMinTrackSize;
    pMinMaxInfo->ptMaxTrackSize = m_ptMaxTrackSize;
}

CWnd* CXTPDockingPane::GetDockingSite() const
{
    return m_pParentContainer ? m_pParentContainer->GetDockingSite() : nullptr;
}

BOOL CXTPDockingPane::IsAutoHidden() const
{
    return m_pParentContainer ? m_pParentContainer->IsAutoHidden() : FALSE;
}

void CXTPDockingPane::ArrangeInRect(CWnd* pSite, CRect rect, AFX_SIZEPARENTPARAMS* pParams)
{
    // The site is recorded even on a pass that only measures.
    m_pDockingSite = pSite;
    // Layout parameters without a deferred-position handle mean a measuring pass, so no window may
    // be moved or shown.
    if (pParams && !pParams->hDWP)
        return;

    m_rcWindow = rect;
    // Must come before m_hwndChild is read below: showing notifies the owner, who may attach the
    // content window at that moment. An empty rectangle hides the window instead.
    ShowPaneWindow(!rect.IsRectEmpty());

    if (m_hwndChild && pSite && m_pParentContainer && !rect.IsRectEmpty()) {
        HWND hWndContainer = m_pParentContainer->GetWindowHandle();
        // The rectangle arrives in the site's client coordinates, but MoveWindow expects those of
        // the child's parent, the container window.
        CRect rc = rect;
        ::MapWindowPoints(pSite->GetSafeHwnd(), hWndContainer, reinterpret_cast<LPPOINT>(&rc), 2);
        ::MoveWindow(m_hwndChild, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
        // The initial value 7 means the window's own enabled state is left alone. For other values
        // bit 0 decides: 3 enables the window and 2 disables it.
        if (m_nEnabled != 7)
            ::EnableWindow(m_hwndChild, (m_nEnabled & 1) != 0);
    }
}

void CXTPDockingPane::SetParentContainer(CXTPDockingPaneBase* pContainer)
{
    // The container is recorded even without a content window; Attach uses it later to find the
    // right parent.
    m_pParentContainer = pContainer;
    if (!m_hwndChild)
        return;
    if (pContainer) {
        if (HWND hWndContainer = pContainer->GetWindowHandle())
            ::SetParent(m_hwndChild, hWndContainer);
    } else {
        ::ShowWindow(m_hwndChild, SW_HIDE);
        // The hidden window is moved under the manager because Windows destroys child windows
        // along with their parent, and the old container's window may go away.
        if (CXTPDockingPaneManager* pManager = GetManager()) {
            if (pManager->GetSafeHwnd())
                ::SetParent(m_hwndChild, pManager->GetSafeHwnd());
        }
        m_pDockingSite = nullptr;
    }
}

BOOL CXTPDockingPane::ExchangeLayout(CXTPPropExchange* pPX)
{
    CXTPDockingPaneBase::ExchangeLayout(pPX);

    CString strTitle;
    // Title, tab caption and tooltip share one value separated by line breaks, for example
    // "Files", "Src" and "Source files" as three lines. Loading splits them again below.
    if (pPX->IsStoring())
        strTitle = m_strTitle + L"\n" + m_strTabCaption + L"\n" + m_strTitleToolTip;
    PX_StringNoDefault(pPX, L"Title", strTitle);
    PX_Int(pPX, L"ID", m_nId, 0);
    PX_Int(pPX, L"IconID", m_nIconId, -1);
    PX_Int(pPX, L"Options", m_nOptions, 0);

    // The holders are looked up only when storing. When loading, the numbers are read first and
    // turned into nodes at the end.
    DAV_DOCKINGPANE_INFO* pInfo = pPX->IsStoring() && m_pLayout ? m_pLayout->FindPaneInfo(this) : nullptr;
    // A missing holder is written as 0.
    auto number = [](CXTPDockingPaneBase* pNode) { return pNode ? pNode->GetSaveIndex() : 0; };
    int nDockingHolder = pInfo ? number(pInfo->pDockingHolder) : 0;
    int nFloatingHolder = pInfo ? number(pInfo->pFloatingHolder) : 0;
    int nLastHolder = pInfo ? number(pInfo->pLastHolder) : 0;
    PX_Int(pPX, L"DockingHolder", nDockingHolder, 0);
    PX_Int(pPX, L"FloatingHolder", nFloatingHolder, 0);
    PX_Int(pPX, L"LastHolder", nLastHolder, 0);

    int nMinX = m_ptMinTrackSize.x, nMinY = m_ptMinTrackSize.y;
    int nMaxX = m_ptMaxTrackSize.x, nMaxY = m_ptMaxTrackSize.y;
    PX_Int(pPX, L"MinTrackX", nMinX, 0);
    PX_Int(pPX, L"MinTrackY", nMinY, 0);
    PX_Int(pPX, L"MaxTrackX", nMaxX, 32000);
    PX_Int(pPX, L"MaxTrackY", nMaxY, 32000);

    // Layouts with schema 9 or lower do not carry these three values, so the pane keeps its
    // current ones when such a layout is loaded.
    if (pPX->GetSchema() > 9) {
        int nTabColor = static_cast<int>(m_clrTab);
        PX_Int(pPX, L"TabColor", nTabColor, -1);
        PX_Int(pPX, L"HelpId", m_nHelpId, 0);
        // Only the low 32 bits of the tag are stored. Loading goes back through DWORD, so a stored
        // -1 becomes 0xFFFFFFFF without sign extension into the upper half of a 64-bit tag.
        int nTag = static_cast<int>(static_cast<DWORD>(m_dwTag));
        PX_Int(pPX, L"Tag", nTag, 0);
        if (pPX->IsLoading()) {
            m_clrTab = static_cast<COLORREF>(nTabColor);
            m_dwTag = static_cast<DWORD>(nTag);
        }
    }

    if (pPX->IsStoring())
        return TRUE;

    m_ptMinTrackSize = CPoint(nMinX, nMinY);
    m_ptMaxTrackSize = CPoint(nMaxX, nMaxY);
    int nFirst = strTitle.Find(L'\n');
    // Text without a line break sets only the title and leaves the tab caption and tooltip as they
    // were.
    if (nFirst < 0) {
        m_strTitle = strTitle;
    } else {
        m_strTitle = strTitle.Left(nFirst);
        CString strRest = strTitle.Mid(nFirst + 1);
        int nSecond = strRest.Find(L'\n');
        m_strTabCaption = nSecond < 0 ? strRest : strRest.Left(nSecond);
        m_strTitleToolTip = nSecond < 0 ? CString() : strRest.Mid(nSecond + 1);
    }
    // A pane needs a positive id and a layout to register with. On FALSE the fields above have
    // already been changed, but no pane info has been added.
    if (m_nId <= 0 || !m_pLayout)
        return FALSE;

    DAV_DOCKINGPANE_INFO info;
    info.pPane = this;
    // These lookups need the saved nodes the indices refer to to be known to the layout already.
    info.pDockingHolder = m_pLayout->FindSavedNode(nDockingHolder);
    info.pFloatingHolder = m_pLayout->FindSavedNode(nFloatingHolder);
    info.pLastHolder = m_pLayout->FindSavedNode(nLastHolder);
    // A pane goes back into its holders: they must be tab groups.
    for (CXTPDockingPaneBase* pHolder : {info.pDockingHolder, info.pFloatingHolder, info.pLastHolder}) {
        if (pHolder && pHolder->GetType() != NodeTypeTabbedContainer)
            return FALSE;
    }
    m_pLayout->AddPaneInfo(info);
    return TRUE;
}

void CXTPDockingPane::CopyFrom(CXTPDockingPaneBase* pSource, CXTPDockingPaneBaseMap* /*pMap*/, DWORD /*dwFlags*/)
{
    // Other node types are ignored, so the static_cast is valid. The map is unused because a pane
    // is a leaf with no child nodes to translate.
    if (pSource && pSource->GetType() == NodeTypePane)
        Copy(static_cast<CXTPDockingPane*>(pSource));
}

void CXTPDockingPane::Release()
{
    // Drops one reference, which may delete the pane, so the caller must not use it afterwards
    // unless it holds another.
    InternalRelease();
}

void CXTPDockingPane::SetID(int nId)
{
    m_nId = nId;
    CString strTitle;
    // Ids outside 1 to 0xFFFF cannot name a string resource. They are still stored, and the title
    // is left unchanged.
    if (nId > 0 && nId <= 0xFFFF && AfxLoadString(static_cast<UINT>(nId), strTitle))
        SetTitle(strTitle);
}

void CXTPDockingPane::SetTitle(LPCTSTR lpszTitle)
{
    CString strText;
    // A pointer value up to 0xFFFF is a resource id and must not be read as text. Null is neither,
    // and leaves the text empty.
    if (lpszTitle && IS_INTRESOURCE(lpszTitle))
        AfxLoadString(static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTitle)), strText);
    else if (lpszTitle)
        strText = lpszTitle;

    // Compares the whole text, before splitting, with the current title. On a match the container
    // is not notified.
    if (strText == m_strTitle)
        return;

    int nFirst = strText.Find(L'\n');
    if (!strText.IsEmpty() && nFirst >= 0) {
        m_strTitle = strText.Left(nFirst);
        CString strRest = strText.Mid(nFirst + 1);
        int nSecond = strRest.Find(L'\n');
        // Anything after a second line break is dropped: "A\nB\nC" gives title A and tab caption
        // B, and the tooltip stays as it was.
        m_strTabCaption = nSecond < 0 ? strRest : strRest.Left(nSecond);
    } else {
        m_strTitle = strText;
    }
    if (m_pParentContainer)
        m_pParentContainer->OnContentChanged(FALSE);
}

int CXTPDockingPane::GetOptions() const
{
    CXTPDockingPaneManager* pManager = GetManager();
    // The options are combined with OR, so a default option of the manager cannot be switched off
    // for a single pane.
    return m_nOptions | (pManager ? pManager->GetDefaultPaneOptions() : 0);
}

void CXTPDockingPane::Attach(CWnd* pWnd)
{
    Attach(pWnd ? pWnd->GetSafeHwnd() : nullptr);
}

void CXTPDockingPane::Attach(HWND hWnd)
{
    // Null is ignored rather than treated as a request to remove the window; Detach does that.
    if (!hWnd)
        return;
    m_hwndChild = hWnd;
    CXTPDockingPaneManager* pManager = GetManager();
    if (pManager)
        pManager->RedrawPanes();
    // A closed pane has no container, so the window keeps its parent until SetParentContainer
    // supplies one.
    if (m_pParentContainer) {
        if (HWND hWndContainer = m_pParentContainer->GetWindowHandle())
            ::SetParent(m_hwndChild, hWndContainer);
    }
    // A window attached after the manager's initial update would otherwise miss that message, so
    // it is sent here to the window and its descendants.
    if (pManager && pManager->IsInitialUpdateDone() && pManager->IsSendInitialUpdate())
        SendInitialUpdateToTree(m_hwndChild);
}

void CXTPDockingPane::Detach()
{
    if (m_hwndChild) {
        ::ShowWindow(m_hwndChild, SW_HIDE);
        CXTPDockingPaneManager* pManager = GetManager();
        // The window is handed back hidden but not destroyed. Moving it to the site keeps it from
        // being destroyed along with the container's window.
        if (pManager && pManager->GetSite())
            ::SetParent(m_hwndChild, pManager->GetSite()->GetSafeHwnd());
        m_hwndChild = nullptr;
    }
    if (CXTPDockingPaneManager* pManager = GetManager())
        pManager->RedrawPanes();
}

void CXTPDockingPane::Close()
{
    if (CXTPDockingPaneManager* pManager = GetManager())
        pManager->ClosePane(this);
}

void CXTPDockingPane::Hide()
{
    if (CXTPDockingPaneManager* pManager = GetManager())
        pManager->HidePane(this);
}

void CXTPDockingPane::Select()
{
    if (CXTPDockingPaneManager* pManager = GetManager())
        pManager->ShowPane(this, TRUE);
}

BOOL CXTPDockingPane::IsFloating() const
{
    CXTPDockingPaneTabbedContainer* pGroup = TabGroupOf(m_pParentContainer);
    // A group that is auto-hidden does not count as floating, whatever its docking site is.
    if (!pGroup || pGroup->IsAutoHidden())
        return FALSE;
    // The site is known only as a CWnd. The dynamic_cast crosses to the node base and gives null
    // when the site is an ordinary window.
    auto* pFrame = dynamic_cast<CXTPDockingPaneBase*>(pGroup->GetDockingSite());
    return pFrame && pFrame->GetType() == NodeTypeFloatingFrame;
}

BOOL CXTPDockingPane::IsFocus() const
{
    return IsWindowOrDescendant(m_hwndChild, ::GetFocus());
}

BOOL CXTPDockingPane::IsSelected() const
{
    CXTPDockingPaneTabbedContainer* pGroup = TabGroupOf(m_pParentContainer);
    return pGroup && pGroup->GetSelected() == this;
}

void CXTPDockingPane::ShowPaneWindow(BOOL bShow)
{
    if (bShow) {
        // The owner receives the address as a CXTPDockingPane pointer and must cast it back to
        // that type, since with several base classes a base pointer may differ. Hiding sends no
        // notification.
        if (CXTPDockingPaneManager* pManager = GetManager())
            pManager->NotifyOwner(DAVDPN_SHOWWINDOW, reinterpret_cast<LPARAM>(this));
    }
    // Read only after the notification, so a window attached by its handler is shown at once.
    if (m_hwndChild)
        ::ShowWindow(m_hwndChild, bShow ? SW_SHOW : SW_HIDE);
}

HRESULT CXTPDockingPane::GetAccessibleParent(IDispatch** ppdispParent)
{
    return GetWindowAccessibleParent(m_pParentContainer != nullptr ? m_pParentContainer->GetWindowHandle() : nullptr,
                                     static_cast<DWORD>(OBJID_CLIENT), ppdispParent);
}

HRESULT CXTPDockingPane::GetAccessibleChildCount(long* pcountChildren)
{
    if (!pcountChildren)
        return E_INVALIDARG;
    *pcountChildren = m_hwndChild ? 1 : 0;
    return S_OK;
}

HRESULT CXTPDockingPane::GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (!ppdispChild)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    // In the accessibility methods child 0 is the pane itself and child 1 its content window, so 1
    // is the only index with an object to return.
    if (GetChildIndex(&varChild) != 1 || !m_hwndChild)
        return E_INVALIDARG;
    return AccessibleObjectFromWindow(m_hwndChild, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(ppdispChild));
}

HRESULT CXTPDockingPane::GetAccessibleName(VARIANT varChild, BSTR* pszName)
{
    if (GetChildIndex(&varChild) != 0 || !pszName)
        return E_INVALIDARG;
    *pszName = ::SysAllocString(GetTabCaption());
    return S_OK;
}

HRESULT CXTPDockingPane::GetAccessibleDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (GetChildIndex(&varChild) != 0 || !pszDescription)
        return E_INVALIDARG;
    *pszDescription = ::SysAllocString(m_strTitle);
    return S_OK;
}

HRESULT CXTPDockingPane::GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (GetChildIndex(&varChild) != 0 || !pvarRole)
        return E_INVALIDARG;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = ROLE_SYSTEM_PAGETAB;
    return S_OK;
}

HRESULT CXTPDockingPane::GetAccessibleState(VARIANT varChild, VARIANT* pvarState)
{
    if (GetChildIndex(&varChild) != 0 || !pvarState)
        return E_INVALIDARG;
    long nState = STATE_SYSTEM_SELECTABLE;
    // A closed pane is reported as invisible. A pane behind another tab is not: it merely lacks
    // the selected state.
    if (!m_pParentContainer)
        nState |= STATE_SYSTEM_INVISIBLE;
    if (IsSelected())
        nState |= STATE_SYSTEM_SELECTED;
    pvarState->vt = VT_I4;
    pvarState->lVal = nState;
    return S_OK;
}

HRESULT CXTPDockingPane::GetAccessibleDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (GetChildIndex(&varChild) != 0 || !pszDefaultAction)
        return E_INVALIDARG;
    *pszDefaultAction = ::SysAllocString(L"Switch");
    return S_OK;
}

HRESULT CXTPDockingPane::AccessibleDoDefaultAction(VARIANT varChild)
{
    if (GetChildIndex(&varChild) != 0)
        return E_INVALIDARG;
    Select();
    return S_OK;
}

HRESULT CXTPDockingPane::AccessibleSelect(long /*flagsSelect*/, VARIANT varChild)
{
    if (GetChildIndex(&varChild) != 0)
        return E_INVALIDARG;
    Select();
    return S_OK;
}

HRESULT CXTPDockingPane::AccessibleLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                            VARIANT varChild)
{
    if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight)
        return E_INVALIDARG;
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    // A closed pane has no place on screen, so the caller gets zeros and S_FALSE rather than an
    // error.
    if (!m_pParentContainer)
        return S_FALSE;

    CRect rc;
    long nChild = GetChildIndex(&varChild);
    if (nChild == 1) {
        if (!m_hwndChild)
            return E_INVALIDARG;
        ::GetWindowRect(m_hwndChild, &rc);
    } else if (nChild == 0) {
        HWND hWndContainer = m_pParentContainer->GetWindowHandle();
        CXTPDockingPaneTabbedContainer* pGroup = TabGroupOf(m_pParentContainer);
        CXTPTabManagerItem* pItem = nullptr;
        // Only a group with more than one item is searched for the pane's own tab; otherwise the
        // whole container supplies the rectangle.
        if (pGroup && pGroup->GetItemCount() > 1) {
            for (int i = 0; i < pGroup->GetItemCount() && !pItem; i++) {
                // Items are matched by the pane address held in their data, which must have been
                // stored from a CXTPDockingPane pointer to compare equal.
                if (pGroup->GetItem(i)->GetData() == reinterpret_cast<DWORD_PTR>(this))
                    pItem = pGroup->GetItem(i);
            }
        }
        if (pItem && hWndContainer) {
            // The tab rectangle is in the container's client coordinates and is converted to the
            // screen coordinates that accessibility clients expect.
            rc = pItem->GetRect();
            ::MapWindowPoints(hWndContainer, HWND_DESKTOP, reinterpret_cast<LPPOINT>(&rc), 2);
        } else if (hWndContainer) {
            ::GetWindowRect(hWndContainer, &rc);
        } else {
            // Without a container window, the container's own record of its screen area is used.
            rc = m_pParentContainer->GetScreenRect();
        }
    } else {
        return E_INVALIDARG;
    }
    *pxLeft = rc.left;
    *pyTop = rc.top;
    *pcxWidth = rc.Width();
    *pcyHeight = rc.Height();
    return S_OK;
}

CCmdTarget* CXTPDockingPane::GetAccessibleCmdTarget()
{
    return this;
}

/*
 * Joins a window to the tab manager base: messages become clicks, key moves and hot tracking in
 * the base class, and layout and painting go to the paint manager. A click or key ends in
 * SetSelectedItem, which asks the owner, swaps the page windows, lets the base lay out the strip
 * and then reports the change. Reposition also fits the selected page into the client rectangle
 * left beside the tabs. The helper objects live from constructor to destructor, while drop
 * registration lasts from Create to OnDestroy.
 */
#include "toolkit/docking/CXTPTabControl.h"

#include <algorithm>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CPaintDC.h"
#include "platform/classlib/MessageMap.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPToolTipContext.h"

IMPLEMENT_DYNAMIC(CXTPTabControl, CWnd)

BEGIN_MESSAGE_MAP(CXTPTabControl, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CXTPTabControl::CXTPTabControl()
    : m_pPaintManager(new CXTPTabPaintManager), m_pImageManager(new CXTPImageManager),
      m_pDropTarget(new CTabControlDropTarget(this)), m_pToolTipContext(new CXTPToolTipContext)
{
    // Plain colours, and "&" in captions marks a mnemonic.
    m_pPaintManager->m_bDisableLunaColors = TRUE;
    m_pPaintManager->m_bNoPrefix = FALSE;
    m_pPaintManager->AddObserver(this);
    CXTPDrawHelpers::RegisterWndClass(CXTPDrawHelpers::GetResourceInstance(), kClassName, CS_DBLCLKS);
}

CXTPTabControl::~CXTPTabControl()
{
    // The window goes first, because OnDestroy still uses the drop target deleted below.
    if (m_hWnd != nullptr)
        DestroyWindow();
    // Needs the paint manager alive; with the window gone, the Reposition it triggers returns at
    // once.
    DeleteAllItems();
    m_pPaintManager->RemoveObserver(this);
    m_pPaintManager->InternalRelease();
    m_pImageManager->InternalRelease();
    m_pToolTipContext->InternalRelease();
    delete m_pDropTarget;
}

BOOL CXTPTabControl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    CXTPDrawHelpers::RegisterWndClass(CXTPDrawHelpers::GetResourceInstance(), kClassName, CS_DBLCLKS);
    if (!CWnd::Create(kClassName, nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // Without OLE in the thread the strip simply takes no drags.
    m_pDropTarget->Register(this);
    return TRUE;
}

LRESULT CXTPTabControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_hWnd != nullptr)
        m_pToolTipContext->FilterToolTipMessage(this, message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

// The cast is needed because the base class hit test is not const.
INT_PTR CXTPTabControl::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    return const_cast<CXTPTabControl*>(this)->PerformToolHitTest(m_hWnd, point, pTI);
}

void CXTPTabControl::OnNavigateButtonClick(CXTPTabManagerNavigateButton* pButton)
{
    if (pButton->GetId() != CXTPTabManagerNavigateButton::davTabNavigateButtonClose) {
        CXTPTabManager::OnNavigateButtonClick(pButton);
        return;
    }
    // A button in the header belongs to no item, so it acts on the selected tab.
    CXTPTabManagerItem* pItem = pButton->GetItem() != nullptr ? pButton->GetItem() : m_pSelected;
    if (pItem != nullptr && pItem->IsClosable())
        DeleteItem(pItem->GetIndex());
}

void CXTPTabControl::OnMouseMove(UINT nFlags, CPoint point)
{
    PerformMouseMove(m_hWnd, point);
    CWnd::OnMouseMove(nFlags, point);
}

void CXTPTabControl::OnMouseLeave()
{
    // This point lies outside the client area, so the hit tests find nothing and the hot tab and
    // hot button are cleared.
    PerformMouseMove(m_hWnd, CPoint(-1, -1));
}

void CXTPTabControl::OnDestroy()
{
    // Revoking needs a live window handle, so it cannot wait for the destructor.
    m_pDropTarget->Revoke();
    CWnd::OnDestroy();
}

DROPEFFECT CXTPTabControl::CTabControlDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                                              CPoint point)
{
    m_dwRestTick = 0;
    m_ptLast = CPoint(-1, -1);
    return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

// Mode 0 ignores drags, and modes other than 2 select the tab under the pointer at once. Mode 2
// first waits until the pointer has stayed on one point longer than the delay; the call that
// notices this just sets the tick to -1, and the next call selects. Further tabs are then selected
// without a wait until the pointer is over no tab, which resets the tick to 0.
DROPEFFECT CXTPTabControl::CTabControlDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint point)
{
    const int nMode = m_pControl->GetPaintManager()->m_nSelectOnDragOver;
    if (nMode == 0)
        return DROPEFFECT_NONE;
    if (nMode != 2 || m_dwRestTick == DWORD(-1)) {
        CXTPTabManagerItem* pItem = m_pControl->HitTest(point);
        if (pItem == nullptr)
            m_dwRestTick = 0;
        else if (!pItem->IsSelected())
            m_pControl->SetSelectedItem(pItem);
        return DROPEFFECT_NONE;
    }
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps to zero.
    const DWORD dwNow = ::GetTickCount();
    if (point != m_ptLast) {
        m_dwRestTick = dwNow;
        m_ptLast = point;
    } else if (dwNow - m_dwRestTick > CXTPTabPaintManager::DragOverActivationDelay) {
        m_dwRestTick = DWORD(-1);
    }
    return DROPEFFECT_NONE;
}

// Takes over the caller's reference. The flags set in the constructor are not applied again, so
// the new manager keeps its own.
void CXTPTabControl::ReplacePaintManager(CXTPTabPaintManager* pPaintManager)
{
    if (pPaintManager == nullptr)
        return;
    // Detach before releasing, since the release may delete the old manager.
    m_pPaintManager->RemoveObserver(this);
    m_pPaintManager->InternalRelease();
    m_pPaintManager = pPaintManager;
    m_pPaintManager->AddObserver(this);
    m_pPaintManager->RefreshMetrics();
    Reposition();
}

void CXTPTabControl::AdjustRect(BOOL bLarger, LPRECT lpRect)
{
    if (lpRect == nullptr)
        return;
    CRect rcClient = *lpRect;
    m_pPaintManager->AdjustClientRect(this, rcClient);
    if (!bLarger) {
        *lpRect = rcClient;
        return;
    }
    // Mirrors the insets outwards. For a page (0, 0, 200, 100) whose adjusted rectangle is (2, 20,
    // 198, 98), the result is (-2, -20, 202, 102).
    lpRect->left = 2 * lpRect->left - rcClient.left;
    lpRect->top = 2 * lpRect->top - rcClient.top;
    lpRect->right = 2 * lpRect->right - rcClient.right;
    lpRect->bottom = 2 * lpRect->bottom - rcClient.bottom;
}

// The owner can refuse by returning exactly 1 to TCN_SELCHANGING; nothing has changed at that
// point. Callers must therefore compare m_pSelected afterwards, as ActivateTab does.
void CXTPTabControl::SetSelectedItem(CXTPTabManagerItem* pItem)
{
    if (pItem == m_pSelected)
        return;
    CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
    NMHDR nm = {m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), static_cast<UINT>(TCN_SELCHANGING)};
    if (m_hWnd != nullptr && pOwner != nullptr &&
        pOwner->SendMessage(WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm)) == 1)
        return;

    if (m_pSelected != nullptr && m_pSelected->GetHandle() != nullptr)
        ::ShowWindow(m_pSelected->GetHandle(), SW_HIDE);
    // Set before the base call, whose Reposition moves this window into place.
    m_hwndClient = pItem != nullptr ? pItem->GetHandle() : nullptr;
    if (m_hwndClient != nullptr)
        ::ShowWindow(m_hwndClient, SW_SHOW);
    CXTPTabManager::SetSelectedItem(pItem);

    // Sent last, so the owner already sees the new selection and page.
    nm.code = static_cast<UINT>(TCN_SELCHANGE);
    if (m_hWnd != nullptr && pOwner != nullptr)
        pOwner->SendMessage(WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
}

void CXTPTabControl::Reposition()
{
    if (m_hWnd == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    {
        // The block gives the device context back before the page window is moved.
        CClientDC dc(this);
        m_pPaintManager->RepositionTabControl(this, &dc, rc);
    }
    // The page belongs to someone else and may have been destroyed meanwhile, hence the IsWindow
    // test.
    if (m_hwndClient != nullptr && ::IsWindow(m_hwndClient))
        ::MoveWindow(m_hwndClient, m_rcClient.left, m_rcClient.top, m_rcClient.Width(), m_rcClient.Height(), TRUE);
    Invalidate(FALSE);
}

void CXTPTabControl::RedrawControl(LPCRECT lpRect, BOOL)
{
    if (m_hWnd != nullptr)
        InvalidateRect(lpRect, FALSE);
}

// With bDraw FALSE this just tells whether the tab has an icon; TRUE means one was found.
BOOL CXTPTabControl::DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const
{
    if (pItem == nullptr || pItem->GetImageIndex() == -1)
        return FALSE;
    CXTPImageManagerIcon* pIcon = m_pImageManager->GetImage(static_cast<UINT>(pItem->GetImageIndex()), szIcon.cx);
    if (pIcon == nullptr)
        return FALSE;
    if (bDraw)
        pItem->DrawImage(pDC, CRect(pt, szIcon), pIcon);
    return TRUE;
}

// Borrows the brush the parent would give a static control, so the strip blends into a dialog. The
// brush stays the parent's and must not be deleted here.
BOOL CXTPTabControl::DrawParentBackground(CDC* pDC, CRect rc)
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return FALSE;
    HBRUSH hBrush = reinterpret_cast<HBRUSH>(pParent->SendMessage(
        WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(pDC->m_hDC), reinterpret_cast<LPARAM>(m_hWnd)));
    if (hBrush == nullptr)
        return FALSE;
    ::FillRect(pDC->m_hDC, &rc, hBrush);
    return TRUE;
}

BOOL CXTPTabControl::NeedsFocusRect() const
{
    if (!(GetStyle() & WS_TABSTOP) || ::GetFocus() != m_hWnd)
        return FALSE;
    const LRESULT lState = ::SendMessageW(::GetParent(m_hWnd), WM_QUERYUISTATE, 0, 0);
    return !(lState & UISF_HIDEFOCUS);
}

void CXTPTabControl::OnItemClick(CXTPTabManagerItem* pItem)
{
    // Selection comes first; afterwards the parent is told to stop hiding focus rectangles if it
    // was doing so.
    ActivateTab(pItem);
    CWnd* pParent = GetParent();
    if (pParent != nullptr && (pParent->SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS))
        pParent->SendMessage(WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS));
}

void CXTPTabControl::ActivateTab(CXTPTabManagerItem* pItem)
{
    CXTPTabManager::OnItemClick(pItem);
    HWND hWndPage = pItem != nullptr ? pItem->GetHandle() : nullptr;
    // If the owner refused the change, pItem is not the selected item and the focus stays where it
    // is.
    if (hWndPage == nullptr || pItem != m_pSelected)
        return;
    HWND hWndFocus = ::GetFocus();
    if (hWndFocus == m_hWnd || hWndFocus == hWndPage || ::IsChild(hWndPage, hWndFocus))
        return;
    HWND hWndFirst = ::GetNextDlgTabItem(hWndPage, nullptr, FALSE);
    ::SetFocus(hWndFirst != nullptr ? hWndFirst : hWndPage);
}

BOOL CXTPTabControl::OnEraseBkgnd(CDC*)
{
    // Claims the background is done, because OnPaint covers the client area from a buffer and
    // erasing first would flicker.
    return TRUE;
}

void CXTPTabControl::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rc;
    GetClientRect(&rc);
    CXTPBufferDC dc(dcPaint.m_hDC, rc);
    m_pPaintManager->DrawTabControl(this, &dc, rc);
}

LRESULT CXTPTabControl::OnPrintClient(CDC* pDC, UINT)
{
    CRect rc;
    GetClientRect(&rc);
    m_pPaintManager->DrawTabControl(this, pDC, rc);
    return 1;
}

void CXTPTabControl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    Reposition();
}

void CXTPTabControl::OnLButtonDown(UINT, CPoint point)
{
    // Just a click on the already selected tab takes the focus. It must happen before
    // PerformClick, since ActivateTab leaves the focus alone when it is on this control.
    if ((GetStyle() & WS_TABSTOP) && m_pSelected != nullptr && m_pSelected->GetRect().PtInRect(point))
        SetFocus();
    PerformClick(m_hWnd, point);
}

void CXTPTabControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    PerformKeyDown(m_hWnd, nChar);
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT CXTPTabControl::OnGetDlgCode()
{
    // Without this a dialog would use the arrow keys to move between controls instead of tabs.
    return ::GetFocus() == m_hWnd ? DLGC_WANTARROWS : CWnd::OnGetDlgCode();
}

void CXTPTabControl::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    // The focus shows in the header alone, so the page area is not repainted.
    InvalidateRect(&m_rcHeaderRect, FALSE);
}

void CXTPTabControl::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    InvalidateRect(&m_rcHeaderRect, FALSE);
}

void CXTPTabControl::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    // Colours are refreshed before the metrics that draw on them, and the layout follows last.
    DAVRefreshSystemColors(FALSE);
    m_pPaintManager->RefreshMetrics();
    Reposition();
}

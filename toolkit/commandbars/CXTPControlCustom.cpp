/*
 * Hosts an existing window in a command bar, where it is laid out like a button. AttachWindow sets
 * the handle and keeps the message hook in step with it. GetSize reports the window's size plus
 * borders, SetRect makes the window a child of the bar and places it, and ShowHideWindow then
 * settles its visibility. While the window is hidden, the button base does the drawing and
 * clicking. Copies share one window handle, so the window's current parent decides which control
 * may show or hide it.
 */
#include "toolkit/commandbars/CXTPControlCustom.h"

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/commandbars/DAV_BARS_STATE_PARAM.h"
#include "toolkit/foundation/CXTPHookManager.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/PropExchangeFunctions.h"
#include "platform/classlib/CControlBar.h"

IMPLEMENT_SERIAL(CXTPControlCustom, CXTPControlButton, 42 | VERSIONABLE_SCHEMA)

CXTPControlCustom::CXTPControlCustom()
{
    m_nType = xtpControlCustom;
    m_dwFlags = davControlNoMovable;
}

CXTPControlCustom::~CXTPControlCustom()
{
    // The hook manager holds this object's address, so its hooks must go before the object does.
    DAVGetHookManager()->RemoveAll(this);
}

void CXTPControlCustom::AttachWindow(HWND hWnd)
{
    if (hWnd == m_hwndControl)
        return;
    // Removes only this control's hook; a copy attached to the same window keeps its own.
    if (m_hwndControl != nullptr)
        DAVGetHookManager()->Remove(m_hwndControl, this);
    m_hwndControl = hWnd;
    if (m_hwndControl != nullptr)
        DAVGetHookManager()->SetHook(m_hwndControl, this);
}

void CXTPControlCustom::SetControl(CWnd* pWnd)
{
    HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    AttachWindow(hWnd);
    if (hWnd == nullptr)
        return;
    m_nControlId = ::GetDlgCtrlID(hWnd);
    // A size set earlier wins. The window is measured only while both dimensions are still 0.
    if (m_szControl.cx == 0 && m_szControl.cy == 0) {
        CRect rc;
        ::GetWindowRect(hWnd, &rc);
        m_szControl = rc.Size();
    }
    DelayLayoutParent();
}

CWnd* CXTPControlCustom::GetControl() const
{
    // FromHandle may return a temporary object, so callers should use the pointer at once and not
    // store it.
    return m_hwndControl != nullptr ? CWnd::FromHandle(m_hwndControl) : nullptr;
}

void CXTPControlCustom::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    const CRect rc(cxLeft, cyTop, cxRight, cyBottom);
    if (rc == m_rcBorders)
        return;
    m_rcBorders = rc;
    DelayLayoutParent();
}

void CXTPControlCustom::SetControlSize(CSize size)
{
    if (size == m_szControl)
        return;
    m_szControl = size;
    DelayLayoutParent();
}

BOOL CXTPControlCustom::IsWindowVisibleStyle() const
{
    // Reads the window's own style bit. IsWindowVisible would also turn false whenever the parent
    // bar is hidden.
    return m_hwndControl != nullptr && (::GetWindowLongW(m_hwndControl, GWL_STYLE) & WS_VISIBLE) != 0;
}

CSize CXTPControlCustom::GetSize(CDC* pDC)
{
    if (m_hwndControl == nullptr || !m_bShown)
        return CXTPControlButton::GetSize(pDC);
    // SetRect takes the same borders off again: a 96 pixel wide window with 2 on each side asks
    // for 100, and from a rectangle of 100 it gets 96 back.
    return CSize(m_szControl.cx + m_rcBorders.left + m_rcBorders.right,
                 m_szControl.cy + m_rcBorders.top + m_rcBorders.bottom);
}

void CXTPControlCustom::Draw(CDC* pDC)
{
    // The window paints itself.
    if (m_hwndControl == nullptr || !IsWindowVisibleStyle())
        CXTPControlButton::Draw(pDC);
}

void CXTPControlCustom::SetRect(CRect rc)
{
    HWND hBar = m_pParent != nullptr ? m_pParent->GetSafeHwnd() : nullptr;
    // An unchanged rectangle isn't enough to stop here; the window may meanwhile have been moved
    // to another bar and must be fetched back.
    if (rc == m_rcControl && (m_hwndControl == nullptr || ::GetParent(m_hwndControl) == hBar))
        return;
    m_rcControl = rc;
    if (m_hwndControl == nullptr || !::IsWindow(m_hwndControl) || hBar == nullptr)
        return;
    // WS_POPUP is exchanged for WS_CHILD before SetParent, because SetParent doesn't change these
    // styles itself.
    const LONG_PTR nStyle = ::GetWindowLongPtrW(m_hwndControl, GWL_STYLE);
    ::SetWindowLongPtrW(m_hwndControl, GWL_STYLE, (nStyle & ~static_cast<LONG_PTR>(WS_POPUP)) | WS_CHILD);
    if (::GetParent(m_hwndControl) != hBar)
        ::SetParent(m_hwndControl, hBar);
    ::MoveWindow(m_hwndControl, rc.left + m_rcBorders.left, rc.top + m_rcBorders.top,
                 rc.Width() - m_rcBorders.left - m_rcBorders.right, rc.Height() - m_rcBorders.top - m_rcBorders.bottom,
                 TRUE);
    ShowHideWindow();
}

void CXTPControlCustom::ShowHideWindow()
{
    if (m_pControls != nullptr && m_pControls->IsOriginalControls())
        return;
    if (m_pParent == nullptr || m_hwndControl == nullptr || !::IsWindow(m_hwndControl))
        return;
    HWND hBar = m_pParent->GetSafeHwnd();
    // Another copy's bar may hold the shared window at the moment. Without this test a hidden copy
    // could hide the window in the bar that is showing it.
    if (hBar == nullptr || ::GetParent(m_hwndControl) != hBar)
        return;
    const BOOL bShow = m_bShown && IsVisible();
    ::SetWindowPos(m_hwndControl, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void CXTPControlCustom::SetHideFlags(DWORD dwHideFlags)
{
    // OnCalcDynamicSize may pass the same flags again and again; without this exit each pass would
    // request another layout.
    if (dwHideFlags == m_dwHideFlags)
        return;
    m_dwHideFlags = dwHideFlags;
    ShowHideWindow();
    DelayLayoutParent();
}

void CXTPControlCustom::OnEnabledChanged()
{
    if (m_hwndControl != nullptr && ::IsWindow(m_hwndControl))
        ::EnableWindow(m_hwndControl, GetEnabled() != 0);
}

void CXTPControlCustom::OnClick(BOOL bKeyboard, CPoint pt)
{
    // Clicks on the hosted window belong to the window.
    if (m_hwndControl == nullptr || !IsWindowVisibleStyle() || IsCustomizeMode())
        CXTPControlButton::OnClick(bKeyboard, pt);
}

void CXTPControlCustom::OnCalcDynamicSize(DWORD dwMode)
{
    const BOOL bVertical = (dwMode & LM_VERTDOCK) != 0;
    // Only the wrap bit changes with the docking side, so a control hidden for another reason
    // stays hidden when the bar turns horizontal.
    if (m_nVerticalOptions == davVerticalHide) {
        SetHideFlags(bVertical ? (m_dwHideFlags | xtpHideWrap) : (m_dwHideFlags & ~static_cast<DWORD>(xtpHideWrap)));
    } else if (m_nVerticalOptions == davVerticalButton) {
        // On a vertical bar m_bShown becomes FALSE: ShowHideWindow hides the window, GetSize
        // returns the button's size and Draw paints the button.
        m_bShown = !bVertical;
        ShowHideWindow();
    }
}

void CXTPControlCustom::OnActionChanged(int nProperty)
{
    CXTPControlButton::OnActionChanged(nProperty);
    if (nProperty == davActionVisible)
        ShowHideWindow();
}

void CXTPControlCustom::OnRemoved()
{
    // Keeps later ShowHideWindow calls from showing the window again. The window is hidden, not
    // destroyed.
    m_bShown = FALSE;
    if (m_hwndControl != nullptr && ::IsWindow(m_hwndControl))
        ::ShowWindow(m_hwndControl, SW_HIDE);
    CXTPControlButton::OnRemoved();
}

BOOL CXTPControlCustom::IsCustomizeDropAllowed(CXTPCommandBar* pBar) const
{
    return pBar != nullptr && pBar->GetType() == CXTPCommandBar::xtpBarTypePopup;
}

void CXTPControlCustom::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    if (pControl == nullptr || pControl == this)
        return;
    if (pControl->IsKindOf(RUNTIME_CLASS(CXTPControlCustom))) {
        const auto* pCustom = static_cast<CXTPControlCustom*>(pControl);
        m_rcBorders = pCustom->m_rcBorders;
        m_nVerticalOptions = pCustom->m_nVerticalOptions;
        m_szControl = pCustom->m_szControl;
        // Hooks the same window for this control as well; the window moves to this control's bar
        // only when SetRect runs.
        AttachWindow(pCustom->m_hwndControl);
        m_nControlId = pCustom->m_nControlId;
    }
    CXTPControlButton::Copy(pControl, bRecursive);
}

HWND CXTPControlCustom::FindWindowById(CXTPCommandBars* pCommandBars) const
{
    if (pCommandBars == nullptr)
        return nullptr;
    // GetDlgItem searches direct children only. The window is a child of the site until SetRect
    // moves it into a toolbar, so the site is tried first and then each bar.
    if (CWnd* pSite = pCommandBars->GetSite(); pSite != nullptr && pSite->GetSafeHwnd() != nullptr) {
        if (HWND hWnd = ::GetDlgItem(pSite->m_hWnd, m_nControlId))
            return hWnd;
    }
    for (int i = 0; i < pCommandBars->GetCount(); i++) {
        CXTPToolBar* pBar = pCommandBars->GetAt(i);
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
            if (HWND hWnd = ::GetDlgItem(pBar->m_hWnd, m_nControlId))
                return hWnd;
        }
    }
    return nullptr;
}

void CXTPControlCustom::DoPropExchange(CXTPPropExchange* pPX)
{
    if (pPX == nullptr)
        return;
    CXTPControlButton::DoPropExchange(pPX);
    PX_RectDpi(pPX, L"Borders", m_rcBorders, nullptr);
    PX_PointDpi(pPX, L"ControlSize", m_szControl, CSize(0, 0));
    PX_Int(pPX, L"VerticalOptions", m_nVerticalOptions, 0);
    if (pPX->GetSchema() > 5)
        PX_Int(pPX, L"ControlId", m_nControlId, 0);
    // A window handle means nothing in saved data, so the id is stored and the window looked up
    // after loading. An id of 0 names no window.
    if (!pPX->IsLoading() || m_nControlId == 0)
        return;
    const auto* pParam = static_cast<const DAV_BARS_STATE_PARAM*>(pPX->GetContext());
    // Command bars passed in the exchange context take precedence over the control's own.
    CXTPCommandBars* pCommandBars =
        pParam != nullptr && pParam->pCommandBars != nullptr ? pParam->pCommandBars : GetCommandBars();
    // AttachWindow leaves the size and id just loaded as they are. If no window is found, the
    // current handle stays.
    if (HWND hWnd = FindWindowById(pCommandBars))
        AttachWindow(hWnd);
}

int CXTPControlCustom::BeforeWindowProc(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& /*lResult*/)
{
    // Moving over the window counts as moving over the bar.
    if (nMessage == WM_MOUSEMOVE && m_pParent != nullptr && m_pParent->GetSafeHwnd() != nullptr) {
        // The casts to short keep the sign: with the mouse captured, 0xFFFB means -5, left of the
        // window, and not 65531.
        CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        ::MapWindowPoints(hWnd, m_pParent->m_hWnd, &pt, 1);
        m_pParent->OnMouseMove(static_cast<UINT>(wParam), pt);
    }
    // The message was only observed, so the hosted window still receives it.
    return xtpNotHandled;
}

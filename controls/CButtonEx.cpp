/*
 * Shows a push button through up to three bitmaps it owns and keeps the window as large as the
 * normal one. LoadBitmaps fills the handles and the size that DrawItem later reads. The mouse
 * handlers set the hover and pressed flags and invalidate, and DrawItem turns those flags into
 * pixels. Hover is polled: a mouse move starts a short timer, and its tick tests the cursor
 * position and rearms the timer while the pointer is inside.
 */
#include "controls/CButtonEx.h"

#include "controls/ControlResources.h"
#include "core/CAppServices.h"
#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPCompatibleDC.h"

BEGIN_MESSAGE_MAP(CButtonEx, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CButtonEx::~CButtonEx()
{
    FreeBitmaps();
}

void CButtonEx::FreeBitmaps()
{
    // The loop runs over the addresses of the members so that each can be set to null; a second
    // call then finds nothing to delete.
    for (HBITMAP* phBitmap : {&m_hNormal, &m_hActive, &m_hDisabled}) {
        if (*phBitmap != nullptr)
            ::DeleteObject(*phBitmap);
        *phBitmap = nullptr;
    }
}

void CButtonEx::LoadBitmaps(UINT nNormalId, UINT nActiveId, UINT nDisabledId, LPCTSTR lpszNormal, LPCTSTR lpszActive,
                            LPCTSTR lpszDisabled)
{
    // This also clears the disabled face, which stays null when nDisabledId is 0; DrawItem then
    // falls back to the normal face.
    FreeBitmaps();
    auto load = [](UINT nId, LPCTSTR lpszName) {
        HBITMAP hBitmap = CAppServices::LoadSkinBitmap(lpszName);
        return hBitmap != nullptr ? hBitmap : LoadControlBitmap(nId);
    };
    m_hNormal = load(nNormalId, lpszNormal);
    m_hActive = load(nActiveId, lpszActive);
    if (nDisabledId != 0)
        m_hDisabled = load(nDisabledId, lpszDisabled);
    BITMAP bm = {};
    // The normal face alone sets the size, and DrawItem copies that many pixels from whichever
    // face it picks.
    if (m_hNormal != nullptr && ::GetObjectW(m_hNormal, sizeof(bm), &bm) != 0) {
        m_nWidth = bm.bmWidth;
        m_nHeight = bm.bmHeight;
    } else {
        m_nWidth = m_nHeight = 0;
    }
    if (m_hWnd != nullptr)
        SizeToBitmap();
}

void CButtonEx::SizeToBitmap()
{
    CRect rcOld;
    GetClientRect(&rcOld);
    // SWP_NOREDRAW also leaves the uncovered part of the parent unpainted, so the union of old and
    // new area is invalidated below: going from 80 x 20 to 60 x 30 dirties 80 x 30.
    SetWindowPos(nullptr, 0, 0, m_nWidth, m_nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    // Clear what the old size covered in the parent.
    CRect rcDirty;
    rcDirty.UnionRect(rcOld, CRect(0, 0, m_nWidth, m_nHeight));
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent == nullptr)
        return;
    ::MapWindowPoints(m_hWnd, hParent, reinterpret_cast<LPPOINT>(&rcDirty), 2);
    ::InvalidateRect(hParent, &rcDirty, TRUE);
}

void CButtonEx::CreateTooltip(LPCTSTR lpszText)
{
    // The tooltip is created once; a later call returns here and the first text stays.
    if (m_tooltip.m_hWnd != nullptr || !m_tooltip.Create(this))
        return;
    m_tooltip.Activate(TRUE);
    m_tooltip.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (lpszText != nullptr && *lpszText != 0)
        m_tooltip.AddTool(this, lpszText);
}

void CButtonEx::SetGroupValue(int nValue)
{
    m_nOwnValue = nValue;
    m_bGroupMode = TRUE;
}

void CButtonEx::SetChecked(int nValue)
{
    // Each button holds its own copy of the group's value, so every member has to be told when it
    // changes.
    m_nSelectedValue = nValue;
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CButtonEx::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const bool bEnabled = IsWindowEnabled() != FALSE;
    // In group mode the pressed state does not choose the face: own value 2 with selected value 2
    // gives the active one, with 3 the normal one.
    HBITMAP hFace;
    if (!bEnabled)
        hFace = m_hDisabled != nullptr ? m_hDisabled : m_hNormal;
    else if (m_bGroupMode)
        hFace = m_nOwnValue == m_nSelectedValue ? m_hActive : m_hNormal;
    else
        hFace = (lpDIS->itemState & ODS_SELECTED) ? m_hActive : m_hNormal;
    if (hFace != nullptr) {
        CXTPCompatibleDC dcFace(pDC, hFace);
        pDC->BitBlt(0, 0, m_nWidth, m_nHeight, &dcFace, 0, 0, SRCCOPY);
    }
    if (bEnabled && m_bGroupMode && m_bHovered) {
        CRect rc;
        GetClientRect(&rc);
        const COLORREF clrDark = RGB(128, 128, 128), clrLight = RGB(192, 192, 192);
        if (m_bPressed)
            pDC->Draw3dRect(rc, clrDark, clrLight);
        else
            pDC->Draw3dRect(rc, clrLight, clrDark);
    }
}

BOOL CButtonEx::PreTranslateMessage(MSG* pMsg)
{
    if (m_tooltip.m_hWnd != nullptr)
        m_tooltip.RelayEvent(pMsg);
    // Quick repeated clicks each count as a click.
    if (pMsg->message == WM_LBUTTONDBLCLK)
        pMsg->message = WM_LBUTTONDOWN;
    return CButton::PreTranslateMessage(pMsg);
}

void CButtonEx::TrackHover(CPoint ptScreen)
{
    if (!m_bHoverTracking || !IsWindowEnabled())
        return;
    CRect rc;
    GetWindowRect(&rc);
    if (rc.PtInRect(ptScreen)) {
        // Setting a timer with the same id replaces the running one, so moves inside the button
        // just postpone the next check.
        SetTimer(timerHover, kHoverPeriod);
        if (!m_bHovered) {
            m_bHovered = TRUE;
            Invalidate(FALSE);
        }
    } else if (m_bHovered) {
        m_bHovered = FALSE;
        Invalidate(FALSE);
    }
}

void CButtonEx::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bPressed = TRUE;
    Invalidate(FALSE);
    CButton::OnLButtonDown(nFlags, point);
}

void CButtonEx::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bPressed = FALSE;
    Invalidate(FALSE);
    CButton::OnLButtonUp(nFlags, point);
}

void CButtonEx::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CButton::OnLButtonDblClk(nFlags, point);
}

void CButtonEx::OnMouseMove(UINT nFlags, CPoint point)
{
    // A disabled button swallows the move.
    if (!IsWindowEnabled())
        return;
    CPoint pt = point;
    ClientToScreen(&pt);
    TrackHover(pt);
    CButton::OnMouseMove(nFlags, point);
}

void CButtonEx::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == timerHover) {
        // The timer is stopped first, so polling goes on only if TrackHover sets it again. The
        // tick is needed because a pointer that has left sends no more moves here.
        KillTimer(timerHover);
        CPoint pt;
        ::GetCursorPos(&pt);
        TrackHover(pt);
    }
    CButton::OnTimer(nIDEvent);
}

BOOL CButtonEx::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

/*
 * Colours an edit box through reflected WM_CTLCOLOR, choosing between two brushes by the active
 * flag that a click sets and a focus loss clears. Hovering is followed by holding the mouse
 * capture, and an optional tooltip is fed from PreTranslateMessage. The tip text is kept
 * separately from the tooltip window, so the two may be set up in either order.
 */
#include "controls/CEditTip.h"

#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CDC.h"

BEGIN_MESSAGE_MAP(CEditTip, CEdit)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_LBUTTONDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CEditTip::CEditTip()
{
    m_brNormal.CreateSolidBrush(m_clrNormal);
    m_brActive.CreateSolidBrush(m_clrActive);
}

CEditTip::~CEditTip() = default;

void CEditTip::RecreateBrush()
{
    m_brNormal.CreateSolidBrush(m_clrNormal);
}

COLORREF CEditTip::SetBkColor(COLORREF clr)
{
    const COLORREF clrOld = m_clrNormal;
    if (clr != clrOld) {
        m_clrNormal = clr;
        // The old GDI brush is released before the same object takes a new one.
        m_brNormal.DeleteObject();
        RecreateBrush();
        if (m_hWnd != nullptr)
            Invalidate();
    }
    return clrOld;
}

void CEditTip::AddOrUpdateTool()
{
    TOOLINFO ti;
    if (m_tooltip.GetToolInfo(&ti, this))
        m_tooltip.UpdateTipText(m_strTip, this);
    else
        m_tooltip.AddTool(this, m_strTip);
}

void CEditTip::SetTipText(LPCTSTR lpszText)
{
    if (lpszText == nullptr)
        m_strTip.Empty();
    else if (IS_INTRESOURCE(lpszText))
        m_strTip = AfxLoadString(static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszText)));
    else
        m_strTip = lpszText;
    // Without a tooltip window the text just waits in m_strTip until EnableToolTip picks it up.
    if (m_tooltip.m_hWnd != nullptr)
        AddOrUpdateTool();
}

int CEditTip::EnableToolTip(BOOL bOn)
{
    if (!bOn) {
        if (m_tooltip.m_hWnd != nullptr)
            m_tooltip.DestroyWindow();
        return 1;
    }
    if (m_tooltip.m_hWnd != nullptr)
        return 1;
    if (!m_tooltip.Create(this))
        return 0;
    m_tooltip.Activate(TRUE);
    m_tooltip.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!m_strTip.IsEmpty())
        AddOrUpdateTool();
    return 1;
}

BOOL CEditTip::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip sees mouse messages only when they are relayed, and needs them to time its
    // display.
    if (m_tooltip.m_hWnd != nullptr)
        m_tooltip.RelayEvent(pMsg);
    return CEdit::PreTranslateMessage(pMsg);
}

// The background colour applies behind the characters and the brush to the rest of the box, so
// both must match. The brushes stay owned by this object.
HBRUSH CEditTip::CtlColor(CDC* pDC, UINT)
{
    pDC->SetTextColor(m_clrText);
    if (m_bActive) {
        pDC->SetBkColor(m_clrActive);
        return static_cast<HBRUSH>(m_brActive.m_hObject);
    }
    pDC->SetBkColor(m_clrNormal);
    return static_cast<HBRUSH>(m_brNormal.m_hObject);
}

void CEditTip::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bClicked = m_bActive = 1;
    Invalidate();
    CEdit::OnLButtonDown(nFlags, point);
}

void CEditTip::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    m_bClicked = m_bActive = 0;
    Invalidate();
}

void CEditTip::OnMouseMove(UINT nFlags, CPoint point)
{
    // While the left button is down the edit control may be selecting text, so the capture is left
    // alone.
    if (!(nFlags & MK_LBUTTON) && m_bHoverTracking) {
        CPoint pt = point;
        ClientToScreen(&pt);
        CheckPointer(pt);
    }
    CEdit::OnMouseMove(nFlags, point);
}

void CEditTip::CheckPointer(CPoint ptScreen)
{
    CRect rc;
    GetWindowRect(&rc);
    if (rc.PtInRect(ptScreen) && IsWindowEnabled()) {
        // With the capture held, moves outside the box still arrive here, which is how the
        // pointer's leaving is noticed.
        if (::GetCapture() != m_hWnd)
            SetCapture();
        if (!m_bHovering) {
            m_bHovering = 1;
            Invalidate();
        }
        return;
    }
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_bHovering && !m_bClicked) {
        m_bHovering = 0;
        Invalidate();
    }
}

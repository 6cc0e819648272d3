/*
 * Turns mouse, focus and paint messages into calls of the virtual methods a derived control
 * supplies: UpdateFromPoint for positions, GetPartId for focus, Paint for drawing. Both ways of
 * getting a window, creation and subclassing, end in Init.
 */
#include "toolkit/propertygrid/CXTPColorBase.h"

#include "platform/classlib/CDC.h"
#include "platform/classlib/CPaintDC.h"
#include "toolkit/foundation/CXTPBufferDC.h"

IMPLEMENT_DYNAMIC(CXTPColorBase, CStatic)

BEGIN_MESSAGE_MAP(CXTPColorBase, CStatic)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClientMessage)
END_MESSAGE_MAP()

int& CXTPColorBase::FocusedPart()
{
    // One value shared by all instances. When focus goes from field to bar, the field's
    // OnKillFocus writes 0 first and the bar's OnSetFocus then writes 2.
    static int s_nFocusedPart = 0;
    return s_nFocusedPart;
}

void CXTPColorBase::Init()
{
    // Without SS_NOTIFY a static control is transparent to hit testing and the mouse messages
    // would go to the parent.
    ModifyStyle(0, SS_NOTIFY);
}

void CXTPColorBase::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    if (m_bInitOnSubclass)
        Init();
}

int CXTPColorBase::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    m_bInitOnSubclass = FALSE;
    if (CStatic::OnCreate(lpCreateStruct) == -1)
        return -1;
    Init();
    return 0;
}

void CXTPColorBase::NotifyOwner(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // A child window has no owner, so the parent normally receives this. The send is synchronous:
    // the receiver has finished before the caller goes on.
    HWND hWndTarget = ::GetWindow(m_hWnd, GW_OWNER);
    if (hWndTarget == nullptr)
        hWndTarget = ::GetParent(m_hWnd);
    if (hWndTarget != nullptr)
        ::SendMessageW(hWndTarget, nMessage, wParam, lParam);
}

HBRUSH CXTPColorBase::GetParentBrush(CDC* pDC)
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return nullptr;
    // The brush stays the parent's; callers must not delete it.
    return reinterpret_cast<HBRUSH>(pParent->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(pDC->m_hDC),
                                                         reinterpret_cast<LPARAM>(m_hWnd)));
}

void CXTPColorBase::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    SetCapture();
    UpdateFromPoint(point);
    if (::GetFocus() != m_hWnd)
        SetFocus();
}

void CXTPColorBase::OnMouseMove(UINT nFlags, CPoint point)
{
    // While captured, points may lie outside the client area or be negative; they reach
    // UpdateFromPoint unclamped.
    if ((nFlags & MK_LBUTTON) && ::GetCapture() == m_hWnd)
        UpdateFromPoint(point);
}

void CXTPColorBase::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CXTPColorBase::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
    UpdateFromPoint(point);
    NotifyOwner(0x274A, 0, MAKELPARAM(point.x, point.y));
}

void CXTPColorBase::OnSetFocus(CWnd* pOldWnd)
{
    CStatic::OnSetFocus(pOldWnd);
    FocusedPart() = GetPartId();
    Invalidate(FALSE);
}

void CXTPColorBase::OnKillFocus(CWnd* pNewWnd)
{
    CStatic::OnKillFocus(pNewWnd);
    FocusedPart() = 0;
    Invalidate(FALSE);
}

BOOL CXTPColorBase::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CXTPColorBase::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // Declared after dcPaint, so the buffer is destroyed while the paint DC is still valid.
    CXTPBufferDC dc(dcPaint.m_hDC, rcClient);
    Paint(&dc);
}

LRESULT CXTPColorBase::OnPrintClientMessage(WPARAM wParam, LPARAM /*lParam*/)
{
    Paint(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

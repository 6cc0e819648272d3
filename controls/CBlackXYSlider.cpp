/*
 * Turns mouse drags on a child window into a point in two ranges and paints the pad behind it. A
 * press takes the capture, each move adds its share of the range to the exact point, and the
 * release ends the gesture. The picture is rendered before painting, because OnPaint only copies
 * the last one. OnPaint also stores the pad rectangle that the drag divides by, so a drag moves
 * nothing before the first paint.
 */
#include "controls/CBlackXYSlider.h"

#include <algorithm>

#include "controls/CMemDC2.h"
#include "platform/classlib/CPaintDC.h"

BEGIN_MESSAGE_MAP(CBlackXYSlider, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CBlackXYSlider::CBlackXYSlider() = default;

CBlackXYSlider::~CBlackXYSlider() = default;

BOOL CBlackXYSlider::CreateOver(CWnd* pParent, CWnd* pPlaceholder)
{
    if (pParent == nullptr || pPlaceholder == nullptr)
        return FALSE;
    CRect rect;
    pPlaceholder->GetWindowRect(&rect);
    // Create places a child window, so it needs the rectangle in the parent's client coordinates.
    pParent->ScreenToClient(&rect);
    if (!Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParent, kControlId))
        return FALSE;
    m_pHost = pParent;
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CBlackXYSlider::RenderPicture()
{
    if (m_hWnd == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    Render(rc.Width(), rc.Height());
}

void CBlackXYSlider::SetXY(int x, int y)
{
    StoreXY(x, y);
    RenderPicture();
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CBlackXYSlider::Notify(int nCode)
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    // The message carries only the code and the pad's handle; when posted, it may arrive after the
    // point has moved on.
    if (m_bSynchronous)
        ::SendMessageW(pParent->m_hWnd, WM_HSCROLL, static_cast<WPARAM>(nCode), reinterpret_cast<LPARAM>(m_hWnd));
    else
        ::PostMessageW(pParent->m_hWnd, WM_HSCROLL, static_cast<WPARAM>(nCode), reinterpret_cast<LPARAM>(m_hWnd));
}

BOOL CBlackXYSlider::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CBlackXYSlider::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CMemDC2 mem(&dc, &rc);
    // The mouse handlers test this copy, so a change of the enabled state counts from the next
    // paint.
    m_bEnabled = IsWindowEnabled();

    mem.FillSolidRect(&rc, RGB(132, 137, 150));
    mem.Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0));
    CRect inner(rc);
    inner.DeflateRect(3, 3);
    mem.Draw3dRect(&inner, RGB(120, 126, 136), RGB(120, 126, 136));
    inner.DeflateRect(1, 1);
    mem.Draw3dRect(&inner, RGB(92, 97, 105), RGB(92, 97, 105));
    inner.DeflateRect(1, 1);
    COLORREF clrFill = RGB(80, 85, 100);
    // Without a picture the fill shows the point: red runs from 50 to 110 along X, blue from 70 to
    // 130 along Y.
    if (!m_bPicture)
        clrFill = RGB(static_cast<int>(FractionX() * 60.0 - 30.0 + 80.0), 85,
                      static_cast<int>(FractionY() * 60.0 - 30.0 + 100.0));
    mem.FillSolidRect(&inner, clrFill);
    mem.Draw3dRect(&inner, RGB(0, 0, 0), RGB(0, 0, 0));
    inner.DeflateRect(1, 1);
    DrawPicture(&mem, 6, 6);
    m_rcPad = inner;
    DrawCrossHair(&mem);
}

void CBlackXYSlider::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (m_bEnabled) {
        m_ptLast = point;
        m_bDragging = TRUE;
        SetCapture();
        Invalidate(FALSE);
    }
    Default();
}

void CBlackXYSlider::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    if (!m_bDragging)
        return;
    // On a pad 510 pixels wide with the range 0 to 255, one pixel is worth 0.5; the exact sum
    // keeps what rounding would lose.
    if (m_rcPad.Width() > 0)
        m_dX += static_cast<double>(point.x - m_ptLast.x) / m_rcPad.Width() * (m_nXMax - m_nXMin);
    if (m_rcPad.Height() > 0)
        m_dY += static_cast<double>(point.y - m_ptLast.y) / m_rcPad.Height() * (m_nYMax - m_nYMin);
    m_ptLast = point;
    m_nX = static_cast<int>(m_dX + 0.5);
    m_nY = static_cast<int>(m_dY + 0.5);
    // The exact value stops at the limit, so a reversed drag moves at once.
    if (m_nX < m_nXMin || m_nX > m_nXMax) {
        m_nX = std::clamp(m_nX, m_nXMin, std::max(m_nXMin, m_nXMax));
        m_dX = m_nX;
    }
    if (m_nY < m_nYMin || m_nY > m_nYMax) {
        m_nY = std::clamp(m_nY, m_nYMin, std::max(m_nYMin, m_nYMax));
        m_dY = m_nY;
    }
    RenderPicture();
    // Paints at once, so the pad is up to date before the parent is told.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (m_bEnabled)
        Notify(TB_THUMBTRACK);
}

void CBlackXYSlider::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    m_bDragging = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_bEnabled)
        Notify(TB_ENDTRACK);
}

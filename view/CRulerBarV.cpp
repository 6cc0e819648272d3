/*
 * Runs the vertical ruler mostly through the static helpers it shares with the horizontal ruler,
 * to which it passes its own members by reference. SetGeometry and SetCursorPosition bring in new
 * state, the mouse handlers update the mark and the drag, and DoPaint hands all of it to a
 * RulerPainter.
 */
#include "view/CRulerBarV.h"

#include "controls/CMemDC2.h"
#include "view/CRulerBar.h"
#include "view/RulerPainter.h"

BEGIN_MESSAGE_MAP(CRulerBarV, CControlBar)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

CRulerBarV::CRulerBarV(int)
    : m_canvasRect{}, m_zoom(1.0), m_highlight{}, m_highlightColor(0), m_mode(CRulerBar::modeNormal),
      m_dragging(0), m_dragPoint{0, 0}, m_mousePos{0, 0}, m_lastMark{0, 0}
{
    RulerPainter::CreateLabelFont(m_font, 900); // the labels run upwards
    RulerPainter::ResetTickPen(m_pen);
    m_cxLeftBorder = 3;
    m_cxRightBorder = 5;
    m_cyTopBorder = 0;
    m_cyBottomBorder = 6;
}

CRulerBarV::~CRulerBarV() = default;

BOOL CRulerBarV::Create(CWnd* pParent, DWORD dwStyle, UINT nID)
{
    return CRulerBar::CreateRulerWindow(this, pParent, dwStyle, nID);
}

CSize CRulerBarV::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    // The base class settles the height; only the width is fixed.
    size.cx = CRulerBar::kThickness;
    return size;
}

void CRulerBarV::SetGeometry(const RECT& canvasRect, double zoom, const RECT& highlight, COLORREF color, int mode)
{
    // The shift to client pixels moves both corners alike, so the width and height in canvas units
    // survive it.
    CRect canvas(canvasRect);
    if (m_hWnd != nullptr)
        ScreenToClient(&canvas);
    // The values are stored first, so they are kept even before there is a window to invalidate.
    if (CRulerBar::StoreGeometry(*this, canvas, zoom, highlight, color, mode) && m_hWnd != nullptr)
        Invalidate();
}

void CRulerBarV::SetCursorPosition(int, int y)
{
    // At zoom 2 with the canvas top at 10, y = 50 puts the mark at 110.
    CRulerBar::MoveMark(this, m_mousePos, m_lastMark, CRulerBar::ToPixel(y, m_zoom, m_canvasRect.top), false);
}

void CRulerBarV::DoPaint(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CMemDC2 dc(pDC, &client);
    RulerPainter painter(dc, client, false);
    painter.Paint(
        {m_canvasRect, m_zoom, m_highlight, m_highlightColor, m_mode, m_mousePos, m_dragging != 0, m_dragPoint}, m_pen,
        m_font);
}

BOOL CRulerBarV::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CRulerBarV::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRulerBar::StartDrag(this, m_dragging, m_dragPoint, point);
    CControlBar::OnLButtonDown(nFlags, point);
}

void CRulerBarV::OnMouseMove(UINT nFlags, CPoint point)
{
    // MoveMark is given only the position along the ruler, so x is stored here.
    m_mousePos.x = point.x;
    CRulerBar::MoveMark(this, m_mousePos, m_lastMark, point.y, false);
    CRulerBar::FollowDrag(this, m_dragging, m_dragPoint, point, false);
    CControlBar::OnMouseMove(nFlags, point);
}

void CRulerBarV::OnLButtonUp(UINT nFlags, CPoint point)
{
    CRulerBar::ReleaseDrag(this, m_dragging);
    // The drag state is part of what is painted, so its end needs a full repaint.
    Invalidate();
    CControlBar::OnLButtonUp(nFlags, point);
}

void CRulerBarV::OnLButtonDblClk(UINT, CPoint point)
{
    CControlBar::OnLButtonDblClk(0, point);
}

void CRulerBarV::OnRButtonDown(UINT nFlags, CPoint point)
{
    CRulerBar::EditGuidelines(this);
    CControlBar::OnRButtonDown(nFlags, point);
}

void CRulerBarV::OnSysColorChange()
{
    CControlBar::OnSysColorChange();
    RulerPainter::ResetTickPen(m_pen);
    Invalidate();
}

void CRulerBarV::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    // The base class goes first, so the strips follow the position it leaves.
    CControlBar::OnWindowPosChanging(lpwndpos);
    CRulerBar::InvalidateEdgeStrips(this, lpwndpos);
}

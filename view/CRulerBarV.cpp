#include "view/CRulerBarV.h"

#include <algorithm>

#include "controls/CMemDC2.h"
#include "view/CRulerBar.h"
#include "view/CZelkoraView.h"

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

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kGrey = 0x808080;
const int kHighlightLeft = 13;
const int kTickBase = 19;
const int kMajorTickEnd = 13;
const int kMinorTickEnd = 16;
const int kLabelCentre = 8;
// The vertical ruler draws its backward scale down to its first pixel.
const int kBackwardLimit = 0;

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

CRulerBarV::CRulerBarV(int)
    : m_canvasRect{}, m_zoom(1.0), m_highlight{}, m_highlightColor(0), m_mode(CRulerBar::modeNormal), m_dragging(0),
      m_dragPoint{0, 0}, m_mousePos{0, 0}, m_lastMark{0, 0}
{
    LOGFONTW label = {};
    label.lfHeight = -9;
    label.lfWeight = 400;
    label.lfEscapement = 900;   // the labels run upwards
    label.lfPitchAndFamily = 32;
    wcscpy_s(label.lfFaceName, L"Arial");
    m_font.CreateFontIndirect(&label);
    m_pen.CreatePen(PS_SOLID, 0, ::GetSysColor(COLOR_WINDOWTEXT));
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
    size.cx = CRulerBar::kThickness;
    return size;
}

void CRulerBarV::SetGeometry(const RECT& canvasRect, double zoom, const RECT& highlight, COLORREF color, int mode)
{
    CRect canvas(canvasRect);
    if (m_hWnd != nullptr)
        ScreenToClient(&canvas);
    if (SameRect(canvas, m_canvasRect) && zoom == m_zoom && SameRect(highlight, m_highlight) &&
        color == m_highlightColor && mode == m_mode)
        return;
    m_canvasRect = canvas;
    m_zoom = zoom;
    m_highlight = highlight;
    m_highlightColor = color;
    m_mode = mode;
    if (m_hWnd != nullptr)
        Invalidate();
}

void CRulerBarV::SetCursorPosition(int, int y)
{
    MoveMark(CRulerBar::ToPixel(y, m_zoom, m_canvasRect.top));
}

void CRulerBarV::MoveMark(int position)
{
    m_mousePos.y = position;
    if (m_hWnd != nullptr) {
        CRulerBar::InvalidateMarkStrip(this, position, false);
        CRulerBar::InvalidateMarkStrip(this, m_lastMark.y, false);
    }
    m_lastMark.y = position;
}

void CRulerBarV::DoPaint(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CMemDC2 dc(pDC, &client);
    const int saved = dc.SaveDC();
    const int width = client.Width();
    const int height = client.Height();

    COLORREF outside = 0;
    COLORREF canvas = 0;
    CRulerBar::ModeColors(m_mode, false, outside, canvas);
    const int top = m_canvasRect.top;
    const int bottom = CRulerBar::ToPixel(m_canvasRect.bottom - m_canvasRect.top, m_zoom, top);
    dc.FillSolidRect(0, 0, width, height, outside);
    if (std::max(top, 0) < std::min(bottom, height))
        dc.FillSolidRect(CRect(0, std::max(top, 0), width, std::min(bottom, height)), canvas);
    dc.FillSolidRect(0, 0, 1, height, kWhite);

    if (m_highlight.right - m_highlight.left > 0 && m_highlight.bottom - m_highlight.top > 0) {
        const int from = CRulerBar::ToPixel(m_highlight.top, m_zoom, top);
        const int to = CRulerBar::ToPixel(m_highlight.bottom, m_zoom, top);
        dc.FillSolidRect(CRect(kHighlightLeft, from, CRulerBar::kThickness, to), m_highlightColor);
    }

    dc.SelectObject(&m_pen);
    dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    for (const CRulerBar::Mark& mark : CRulerBar::ScaleMarks(top, m_zoom, height, kBackwardLimit)) {
        dc.MoveTo(kTickBase, mark.position);
        dc.LineTo(mark.major ? kMajorTickEnd : kMinorTickEnd, mark.position);
        if (!mark.major)
            continue;
        CString text;
        text.Format(L"%d", mark.value);
        const CSize size = dc.GetTextExtent(text);
        dc.SetTextColor(mark.backward ? kGrey : kBlack);
        // Turned a quarter: the text runs upwards, centred on the tick.
        dc.TextOut(kLabelCentre - size.cy / 2, mark.position + size.cx / 2, text);
    }

    dc.MoveTo(0, m_mousePos.y);
    dc.LineTo(width, m_mousePos.y);

    CPen dotted;
    if (m_dragging) {
        dotted.CreatePen(PS_DOT, 0, kGrey);
        dc.SelectObject(&dotted);
        dc.MoveTo(m_dragPoint.x, 0);
        dc.LineTo(m_dragPoint.x, height);
    }
    dc.RestoreDC(saved);
}

BOOL CRulerBarV::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CRulerBarV::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_dragPoint = point;
    m_dragging = 1;
    SetCapture();
    Invalidate();
    CControlBar::OnLButtonDown(nFlags, point);
}

void CRulerBarV::OnMouseMove(UINT nFlags, CPoint point)
{
    m_mousePos.x = point.x;
    MoveMark(point.y);
    if (m_dragging) {
        m_dragPoint = point;
        CRect client;
        GetClientRect(&client);
        if (point.x > client.Width()) {
            // Out across the edge next to the canvas: the view takes the drag over.
            m_dragging = 0;
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
            if (CZelkoraView* view = CRulerBar::ActiveCanvasView(this))
                view->BeginGuidelineDrag(1);
        }
        Invalidate();
    }
    CControlBar::OnMouseMove(nFlags, point);
}

void CRulerBarV::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_dragging = 0;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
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
    m_pen.DeleteObject();
    m_pen.CreatePen(PS_SOLID, 0, ::GetSysColor(COLOR_WINDOWTEXT));
    Invalidate();
}

void CRulerBarV::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CControlBar::OnWindowPosChanging(lpwndpos);
    CRulerBar::InvalidateEdgeStrips(this, lpwndpos);
}

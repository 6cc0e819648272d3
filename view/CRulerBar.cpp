#include "view/CRulerBar.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "controls/CMemDC2.h"
#include "document/CZelkoraDoc.h"
#include "platform/classlib/CFrameWnd.h"
#include "resources/Resource.h"
#include "view/CRulerBarV.h"
#include "view/CZelkoraView.h"

BEGIN_MESSAGE_MAP(CRulerBar, CControlBar)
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
// Across the ruler: the highlight bar, long and short ticks, label centre.
const int kHighlightTop = 13;
const int kTickBase = 19;
const int kMajorTickEnd = 13;
const int kMinorTickEnd = 16;
const int kLabelCentre = 8;
// The horizontal ruler keeps its first pixels free of the backward scale.
const int kBackwardLimit = 20;

void CreateLabelFont(CFont& font)
{
    LOGFONTW label = {};
    label.lfHeight = -9;
    label.lfWeight = 400;
    label.lfPitchAndFamily = 32;
    wcscpy_s(label.lfFaceName, L"Arial");
    font.CreateFontIndirect(&label);
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

CRulerBar::CRulerBar(int)
    : m_canvasRect{50, 20, 100, 20}, m_zoom(1.0), m_highlight{}, m_highlightColor(0), m_mode(modeNormal),
      m_dragging(0), m_dragPoint{0, 0}, m_mousePos{0, 0}, m_lastMark{0, 0}, m_companion(nullptr),
      m_packageEditor(0), m_pressedButton(0)
{
    CreateLabelFont(m_font);
    m_pen.CreatePen(PS_SOLID, 0, ::GetSysColor(COLOR_WINDOWTEXT));
    m_cxLeftBorder = 0;
    m_cyTopBorder = 3;
    m_cyBottomBorder = 3;
}

CRulerBar::~CRulerBar() = default;

BOOL CRulerBar::CreateRulerWindow(CControlBar* bar, CWnd* pParent, DWORD dwStyle, UINT nID)
{
    bar->m_dwStyle = dwStyle & CBRS_ALL;
    LPCTSTR windowClass =
        AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    bar->CreateEx(0, windowClass, nullptr, dwStyle | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0),
                  pParent, nID);
    return bar->m_hWnd != nullptr;
}

BOOL CRulerBar::Create(CWnd* pParent, DWORD dwStyle, UINT nID)
{
    return CreateRulerWindow(this, pParent, dwStyle, nID);
}

CSize CRulerBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    size.cy = kThickness;
    return size;
}

// ---------------------------------------------------------------------------
// Shared by both rulers.

double CRulerBar::UsableZoom(double zoom)
{
    return std::isfinite(zoom) && zoom > 0.0 ? zoom : 1.0;
}

int CRulerBar::ToPixel(double value, double zoom, int origin)
{
    const double pixel = value * UsableZoom(zoom) + origin;
    // Far outside any window, but never beyond what an int holds.
    return static_cast<int>(std::clamp(pixel, static_cast<double>(INT_MIN / 2), static_cast<double>(INT_MAX / 2)));
}

std::vector<CRulerBar::Mark> CRulerBar::ScaleMarks(int origin, double zoom, int length, int backwardLimit)
{
    zoom = UsableZoom(zoom);
    std::vector<Mark> marks;
    auto add = [&](long long position, bool backward) {
        const long long offset = position - origin;
        Mark mark{static_cast<int>(position), offset % kMajorStep == 0, backward, 0};
        if (mark.major) {
            const double value = static_cast<double>(offset) / zoom;
            mark.value = static_cast<int>(
                std::clamp(value, static_cast<double>(INT_MIN / 2), static_cast<double>(INT_MAX / 2)));
        }
        marks.push_back(mark);
    };
    // The steps are whole pixels, so both walks always advance.
    long long first = origin;
    if (first < 0)
        first += (-first + kMinorStep - 1) / kMinorStep * kMinorStep;
    for (long long p = first; p < length; p += kMinorStep)
        add(p, false);
    long long back = static_cast<long long>(origin) - kMinorStep;
    if (back >= length)
        back -= ((back - length) / kMinorStep + 1) * kMinorStep;
    for (long long p = back; p > backwardLimit; p -= kMinorStep)
        add(p, true);
    return marks;
}

void CRulerBar::ModeColors(int mode, bool horizontal, COLORREF& outside, COLORREF& canvas)
{
    if (mode == modePackageEditor) {
        outside = 0xE0C0C0;
        canvas = 0xFFE0E0;
    } else if (mode == modeLiquify && horizontal) {
        outside = 0xE0C0E0;
        canvas = 0xFFE0FF;
    } else {
        outside = 0xC0C0C0;
        canvas = 0xE0E0E0;
    }
}

COLORREF CRulerBar::PackageButtonFill(int button, bool pressed)
{
    if (button == 1)
        return pressed ? 0x568B4C : 0x5BFF9C;
    return pressed ? 0x3F3994 : 0x7167FF;
}

CZelkoraView* CRulerBar::ActiveCanvasView(CWnd* ruler)
{
    CFrameWnd* frame = ruler->GetParentFrame();
    CView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
    if (view == nullptr || !view->IsKindOf(RUNTIME_CLASS(CZelkoraView)))
        return nullptr;
    return static_cast<CZelkoraView*>(view);
}

void CRulerBar::EditGuidelines(CWnd* ruler)
{
    CZelkoraView* view = ActiveCanvasView(ruler);
    CZelkoraDoc* document = view != nullptr ? view->GetDocument() : nullptr;
    if (document != nullptr)
        document->OnCmdMsg(ID_EDIT_GUIDELINES, CN_COMMAND, nullptr, nullptr);
}

void CRulerBar::InvalidateEdgeStrips(CWnd* ruler, const WINDOWPOS* pos)
{
    CRect client;
    ruler->GetClientRect(&client);
    const int newWidth = (pos->flags & SWP_NOSIZE) != 0 ? client.Width() : pos->cx;
    for (int right : {std::min(client.Width(), newWidth), std::max(client.Width(), newWidth)}) {
        CRect strip(right - 2, client.Height() - 6, right, client.Height());
        ruler->InvalidateRect(&strip, FALSE);
    }
}

void CRulerBar::InvalidateMarkStrip(CWnd* ruler, int position, bool horizontal)
{
    CRect client;
    ruler->GetClientRect(&client);
    CRect strip = horizontal ? CRect(position - 1, 0, position + 1, client.Height())
                             : CRect(0, position - 1, client.Width(), position + 1);
    ruler->InvalidateRect(&strip, FALSE);
}

// ---------------------------------------------------------------------------

void CRulerBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    CZelkoraView* view = ActiveCanvasView(this);
    if (view == nullptr)
        return;
    CRect canvas;
    CRect highlight;
    double zoom = 1.0;
    COLORREF color = 0;
    int mode = modeNormal;
    view->GetRulerGeometry(canvas, highlight, zoom, color, this, mode);
    if (m_companion != nullptr)
        m_companion->SetGeometry(canvas, zoom, highlight, color, mode);
    ScreenToClient(&canvas);
    if (SameRect(canvas, m_canvasRect) && zoom == m_zoom && SameRect(highlight, m_highlight) &&
        color == m_highlightColor && mode == m_mode)
        return;
    m_canvasRect = canvas;
    m_zoom = zoom;
    m_highlight = highlight;
    m_highlightColor = color;
    m_mode = mode;
    Invalidate();
}

void CRulerBar::SetCursorPosition(int x, int y)
{
    if (m_companion != nullptr)
        m_companion->SetCursorPosition(x, y);
    MoveMark(ToPixel(x, m_zoom, m_canvasRect.left));
}

void CRulerBar::MoveMark(int position)
{
    m_mousePos.x = position;
    if (m_hWnd != nullptr) {
        InvalidateMarkStrip(this, position, true);
        InvalidateMarkStrip(this, m_lastMark.x, true);
    }
    m_lastMark.x = position;
}

void CRulerBar::DoPaint(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CMemDC2 dc(pDC, &client);
    const int saved = dc.SaveDC();
    const int width = client.Width();
    const int height = client.Height();

    COLORREF outside = 0;
    COLORREF canvas = 0;
    ModeColors(m_mode, true, outside, canvas);
    const int left = m_canvasRect.left;
    const int right = ToPixel(m_canvasRect.right - m_canvasRect.left, m_zoom, left);
    dc.FillSolidRect(0, 0, width, height, outside);
    if (std::max(left, 0) < std::min(right, width))
        dc.FillSolidRect(CRect(std::max(left, 0), 0, std::min(right, width), height), canvas);
    dc.FillSolidRect(0, 0, width, 1, kWhite);
    dc.FillSolidRect(0, 0, 1, height, kWhite);

    if (m_highlight.right - m_highlight.left > 0 && m_highlight.bottom - m_highlight.top > 0) {
        const int from = ToPixel(m_highlight.left, m_zoom, left);
        const int to = ToPixel(m_highlight.right, m_zoom, left);
        dc.FillSolidRect(CRect(from, kHighlightTop, to, kThickness), m_highlightColor);
    }

    dc.SelectObject(&m_pen);
    dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    for (const Mark& mark : ScaleMarks(left, m_zoom, width, kBackwardLimit)) {
        dc.MoveTo(mark.position, kTickBase);
        dc.LineTo(mark.position, mark.major ? kMajorTickEnd : kMinorTickEnd);
        if (!mark.major)
            continue;
        CString text;
        text.Format(L"%d", mark.value);
        const CSize size = dc.GetTextExtent(text);
        dc.SetTextColor(mark.backward ? kGrey : kBlack);
        dc.TextOut(mark.position - size.cx / 2, kLabelCentre - size.cy / 2, text);
    }

    dc.MoveTo(m_mousePos.x, 0);
    dc.LineTo(m_mousePos.x, height);

    CPen dotted;
    if (m_dragging) {
        dotted.CreatePen(PS_DOT, 0, kGrey);
        dc.SelectObject(&dotted);
        dc.MoveTo(0, m_dragPoint.y);
        dc.LineTo(width, m_dragPoint.y);
    }

    if (ShowsPackageButtons())
        PaintPackageButtons(&dc, height);
    dc.RestoreDC(saved);
}

void CRulerBar::PaintPackageButtons(CDC* pDC, int height)
{
    static const wchar_t* const kTexts[] = {L"OK", L"X"};
    pDC->SetTextColor(kBlack);
    for (int button = 1; button <= 2; ++button) {
        const bool pressed = m_pressedButton == button;
        CRect rect((button - 1) * height, 0, button * height, height);
        pDC->Draw3dRect(&rect, kBlack, kWhite);
        rect.DeflateRect(1, 1);
        pDC->FillSolidRect(&rect, PackageButtonFill(button, pressed));
        pDC->Draw3dRect(&rect, pressed ? kGrey : kWhite, pressed ? kWhite : kGrey);
        pDC->DrawText(kTexts[button - 1], -1, &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
}

BOOL CRulerBar::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

void CRulerBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    if (ShowsPackageButtons() && point.x < 2 * client.Height()) {
        m_pressedButton = point.x < client.Height() ? 1 : 2;
        SetCapture();
        Invalidate();
        return;
    }
    m_dragPoint = point;
    m_dragging = 1;
    SetCapture();
    Invalidate();
    CControlBar::OnLButtonDown(nFlags, point);
}

void CRulerBar::OnMouseMove(UINT nFlags, CPoint point)
{
    m_mousePos.y = point.y;
    MoveMark(point.x);
    if (m_dragging) {
        m_dragPoint = point;
        CRect client;
        GetClientRect(&client);
        if (point.y > client.Height()) {
            // Out across the edge next to the canvas: the view takes the drag over.
            m_dragging = 0;
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
            if (CZelkoraView* view = ActiveCanvasView(this))
                view->BeginGuidelineDrag(0);
        }
        Invalidate();
    }
    CControlBar::OnMouseMove(nFlags, point);
}

void CRulerBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_dragging = 0;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    Invalidate();
    const int pressed = m_pressedButton;
    if (pressed == 0) {
        CControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    // Cleared at once: should the editor stay open, a later release must not
    // run the command again.
    m_pressedButton = 0;
    CZelkoraView* view = ActiveCanvasView(this);
    if (view == nullptr)
        return;
    // Both commands close the editor's window and this ruler with it, so
    // nothing may touch the ruler afterwards.
    view->SendMessage(WM_COMMAND, pressed == 1 ? ID_PACKAGE_UPDATE_CLOSE : ID_PACKAGE_CANCEL);
}

void CRulerBar::OnLButtonDblClk(UINT, CPoint point)
{
    CControlBar::OnLButtonDblClk(0, point);
}

void CRulerBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    EditGuidelines(this);
    CControlBar::OnRButtonDown(nFlags, point);
}

void CRulerBar::OnSysColorChange()
{
    CControlBar::OnSysColorChange();
    m_pen.DeleteObject();
    m_pen.CreatePen(PS_SOLID, 0, ::GetSysColor(COLOR_WINDOWTEXT));
    Invalidate();
}

void CRulerBar::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CControlBar::OnWindowPosChanging(lpwndpos);
    InvalidateEdgeStrips(this, lpwndpos);
}

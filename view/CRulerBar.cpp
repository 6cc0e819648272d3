/*
 * Runs the horizontal ruler and holds the static helpers that both rulers share. Each command
 * update fetches the geometry from the active canvas view, hands it to the companion ruler and
 * stores it here; painting and cursor marks then work from the stored values. A press on the ruler
 * starts a guideline drag, which passes to the view once the pointer crosses the ruler's lower
 * edge. In the package editor the left end carries two buttons instead, which act on release.
 */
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
#include "view/RulerPainter.h"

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

CRulerBar::CRulerBar(int)
    : m_canvasRect{50, 20, 100, 20}, m_zoom(1.0), m_highlight{}, m_highlightColor(0), m_mode(modeNormal),
      m_dragging(0), m_dragPoint{0, 0}, m_mousePos{0, 0}, m_lastMark{0, 0}, m_companion(nullptr), m_packageEditor(0),
      m_pressedButton(0)
{
    RulerPainter::CreateLabelFont(m_font, 0);
    RulerPainter::ResetTickPen(m_pen);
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
    // The window starts empty; its size comes later from the frame's layout through
    // CalcFixedLayout.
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
    // Not-a-number, infinite, zero and negative zooms all become 1, so callers may divide by the
    // result.
    return std::isfinite(zoom) && zoom > 0.0 ? zoom : 1.0;
}

int CRulerBar::ToPixel(double value, double zoom, int origin)
{
    // Canvas value 200 at zoom 0.5 with origin 50 lands on pixel 150.
    const double pixel = value * UsableZoom(zoom) + origin;
    // Far outside any window, but never beyond what an int holds.
    return static_cast<int>(std::clamp(pixel, static_cast<double>(INT_MIN / 2), static_cast<double>(INT_MAX / 2)));
}

// Lists the marks in two walks from the origin: forward up to but not including length, then
// backward down to but not including backwardLimit. Marks keep a fixed pixel distance at any zoom;
// only the values of the major ones change.
std::vector<CRulerBar::Mark> CRulerBar::ScaleMarks(int origin, double zoom, int length, int backwardLimit)
{
    zoom = UsableZoom(zoom);
    std::vector<Mark> marks;
    auto add = [&](long long position, bool backward) {
        const long long offset = position - origin;
        Mark mark{static_cast<int>(position), offset % kMajorStep == 0, backward, 0};
        if (mark.major) {
            // The value is in canvas units: 100 pixels from the origin at zoom 2 reads 50.
            const double value = static_cast<double>(offset) / zoom;
            mark.value =
                static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN / 2), static_cast<double>(INT_MAX / 2)));
        }
        marks.push_back(mark);
    };
    // The steps are whole pixels, so both walks always advance.
    long long first = origin;
    // Skips the marks left of pixel 0 in whole steps, which keeps them aligned to the origin. Were
    // the step 10, an origin of -23 would move up by 30 to 7.
    if (first < 0)
        first += (-first + kMinorStep - 1) / kMinorStep * kMinorStep;
    for (long long p = first; p < length; p += kMinorStep)
        add(p, false);
    // Starts one step before the origin, which the forward walk has covered. An origin beyond the
    // end is brought back below length in whole steps: with a step of 10 and length 100, 127
    // becomes 97.
    long long back = static_cast<long long>(origin) - kMinorStep;
    if (back >= length)
        back -= ((back - length) / kMinorStep + 1) * kMinorStep;
    for (long long p = back; p > backwardLimit; p -= kMinorStep)
        add(p, true);
    return marks;
}

// The liquify tint applies to the horizontal ruler only; the vertical one stays grey in that mode.
// A COLORREF holds blue in its high byte and red in its low one.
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
    // Button 1 (OK) is green and button 2 (X) red, each darker while pressed.
    if (button == 1)
        return pressed ? 0x568B4C : 0x5BFF9C;
    return pressed ? 0x3F3994 : 0x7167FF;
}

CZelkoraView* CRulerBar::ActiveCanvasView(CWnd* ruler)
{
    CFrameWnd* frame = ruler->GetParentFrame();
    CView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
    // The class check is what makes the cast below valid. Callers must expect null when another
    // kind of view, or none, is active.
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
    // With SWP_NOSIZE set, cx carries no meaning and the present width stands.
    const int newWidth = (pos->flags & SWP_NOSIZE) != 0 ? client.Width() : pos->cx;
    // Both the old and the new right end are repainted: going from 300 to 400 covers x 298 to 300
    // and 398 to 400, in the bottom 6 rows.
    for (int right : {std::min(client.Width(), newWidth), std::max(client.Width(), newWidth)}) {
        CRect strip(right - 2, client.Height() - 6, right, client.Height());
        ruler->InvalidateRect(&strip, FALSE);
    }
}

void CRulerBar::MoveMark(CWnd* ruler, POINT& mousePos, POINT& lastMark, int position, bool horizontal)
{
    LONG& mark = horizontal ? mousePos.x : mousePos.y;
    LONG& last = horizontal ? lastMark.x : lastMark.y;
    mark = position;
    if (ruler->m_hWnd != nullptr) {
        CRect client;
        ruler->GetClientRect(&client);
        // Repaints the new place and the old one, so the previous mark is wiped. Moving from 40 to
        // 55 covers pixels 54 and 55, then 39 and 40. This is why the last position is updated
        // only after the loop.
        for (int at : {position, static_cast<int>(last)}) {
            CRect strip =
                horizontal ? CRect(at - 1, 0, at + 1, client.Height()) : CRect(0, at - 1, client.Width(), at + 1);
            ruler->InvalidateRect(&strip, FALSE);
        }
    }
    last = position;
}

void CRulerBar::StartDrag(CWnd* ruler, BYTE& dragging, POINT& dragPoint, CPoint point)
{
    dragPoint = point;
    dragging = 1;
    // Without the capture, moves beyond the ruler's edge would not arrive and FollowDrag could not
    // notice the crossing.
    ruler->SetCapture();
    ruler->Invalidate();
}

void CRulerBar::FollowDrag(CWnd* ruler, BYTE& dragging, POINT& dragPoint, CPoint point, bool horizontal)
{
    if (!dragging)
        return;
    dragPoint = point;
    CRect client;
    ruler->GetClientRect(&client);
    // Only the lower edge, or the right edge of a vertical ruler, hands the drag over; leaving by
    // another side keeps it here. The ruler's own drag ends first, so its later moves are ignored
    // by the test at the top.
    if (horizontal ? point.y > client.Height() : point.x > client.Width()) {
        ReleaseDrag(ruler, dragging);
        if (CZelkoraView* view = ActiveCanvasView(ruler))
            view->BeginGuidelineDrag(horizontal ? 0 : 1);
    }
    ruler->Invalidate();
}

void CRulerBar::ReleaseDrag(CWnd* ruler, BYTE& dragging)
{
    dragging = 0;
    // A capture that another window has taken meanwhile is left alone.
    if (::GetCapture() == ruler->m_hWnd)
        ::ReleaseCapture();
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
    // The companion must get the rectangle before ScreenToClient turns it into this ruler's own
    // coordinates.
    if (m_companion != nullptr)
        m_companion->SetGeometry(canvas, zoom, highlight, color, mode);
    ScreenToClient(&canvas);
    // Command updates come often, so the ruler is repainted only when StoreGeometry returns true.
    if (StoreGeometry(*this, canvas, zoom, highlight, color, mode))
        Invalidate();
}

void CRulerBar::SetCursorPosition(int x, int y)
{
    if (m_companion != nullptr)
        m_companion->SetCursorPosition(x, y);
    // x is a canvas coordinate, placed with the geometry stored at the last update.
    MoveMark(this, m_mousePos, m_lastMark, ToPixel(x, m_zoom, m_canvasRect.left), true);
}

void CRulerBar::DoPaint(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CMemDC2 dc(pDC, &client);
    RulerPainter painter(dc, client, true);
    painter.Paint(
        {m_canvasRect, m_zoom, m_highlight, m_highlightColor, m_mode, m_mousePos, m_dragging != 0, m_dragPoint}, m_pen,
        m_font);
    // Drawn last, so that the buttons lie over the ruler's left end.
    if (ShowsPackageButtons())
        PaintPackageButtons(&dc, client.Height());
}

void CRulerBar::PaintPackageButtons(CDC* pDC, int height)
{
    static const wchar_t* const kTexts[] = {L"OK", L"X"};
    const COLORREF kWhite = RulerPainter::kWhite;
    const COLORREF kBlack = RulerPainter::kBlack;
    const COLORREF kGrey = RulerPainter::kGrey;
    pDC->SetTextColor(kBlack);
    for (int button = 1; button <= 2; ++button) {
        const bool pressed = m_pressedButton == button;
        // The buttons are squares as wide as the ruler is high: at height 20, OK spans 0 to 20 and
        // X 20 to 40. OnLButtonDown tests the same bounds.
        CRect rect((button - 1) * height, 0, button * height, height);
        pDC->Draw3dRect(&rect, kBlack, kWhite);
        rect.DeflateRect(1, 1);
        pDC->FillSolidRect(&rect, PackageButtonFill(button, pressed));
        // Swapping the light and dark edges makes a pressed button look sunken.
        pDC->Draw3dRect(&rect, pressed ? kGrey : kWhite, pressed ? kWhite : kGrey);
        pDC->DrawText(kTexts[button - 1], -1, &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
}

BOOL CRulerBar::OnEraseBkgnd(CDC*)
{
    // Nothing is erased, so no blank background flashes up before DoPaint draws.
    return FALSE;
}

void CRulerBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    if (ShowsPackageButtons() && point.x < 2 * client.Height()) {
        // At height 20, a press at x 5 picks button 1 and at x 25 button 2; from x 40 on it starts
        // a guideline drag.
        m_pressedButton = point.x < client.Height() ? 1 : 2;
        SetCapture();
        Invalidate();
        return;
    }
    StartDrag(this, m_dragging, m_dragPoint, point);
    CControlBar::OnLButtonDown(nFlags, point);
}

void CRulerBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // MoveMark stores only x for a horizontal ruler, so y is kept here.
    m_mousePos.y = point.y;
    MoveMark(this, m_mousePos, m_lastMark, point.x, true);
    FollowDrag(this, m_dragging, m_dragPoint, point, true);
    CControlBar::OnMouseMove(nFlags, point);
}

void CRulerBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    // This also gives back the capture that a button press took.
    ReleaseDrag(this, m_dragging);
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
    // The pen is made anew, as in the constructor, before the repaint uses it.
    RulerPainter::ResetTickPen(m_pen);
    Invalidate();
}

void CRulerBar::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    // The base class may still alter the position, so it runs before the strips are worked out.
    CControlBar::OnWindowPosChanging(lpwndpos);
    InvalidateEdgeStrips(this, lpwndpos);
}

/*
 * Shows a picture that the mouse warps, zooms and scrolls. The view is held in m_zoom and in
 * m_left and m_top, the window position of the picture's top left corner; painting and mouse
 * conversion both start from these. A drag is turned into picture points and goes to PushStroke or
 * ApplyDab, unless a zoom tool is on. The zoom methods set m_zoom and end in CenterOn, where
 * UpdateScrollBars corrects the offsets before the redraw.
 */
#include "effects/CLiquifyWnd.h"

#include <algorithm>
#include <cmath>

#include "controls/CMemDC2.h"
#include "resources/Resource.h"

IMPLEMENT_DYNCREATE(CLiquifyWnd, CWnd)

BEGIN_MESSAGE_MAP(CLiquifyWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

// Cursor resources: warp tools, pinch, bloat, zoom in, zoom out.
const UINT kCursorIds[5] = {IDC_CURSOR_LIQUIFY_WARP, IDC_CURSOR_LIQUIFY_PINCH, IDC_CURSOR_LIQUIFY_BLOAT,
                             IDC_CURSOR_LIQUIFY_ZOOM_IN, IDC_CURSOR_LIQUIFY_ZOOM_OUT};
// Indexes into kCursorIds and m_cursors, so the order must match the table above.
enum { cursorWarp, cursorPinch, cursorBloat, cursorZoomIn, cursorZoomOut };

// Rounds to the nearest tenth: 1.26 gives 1.3, but 0.04 gives 0, so callers must apply a lower
// limit afterwards.
double RoundTenth(double value)
{
    return std::floor(value * 10.0 + 0.5) / 10.0;
}

} // namespace

CLiquifyWnd::CLiquifyWnd()
{
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    for (int n = 0; n < 5; ++n)
        m_cursors[n] = ::LoadCursorW(instance, MAKEINTRESOURCEW(kCursorIds[n]));
    m_display.MakeEmpty();
    m_source.MakeEmpty();
    m_backup.MakeEmpty();
}

CLiquifyWnd::~CLiquifyWnd()
{
    // Cursors loaded from resources are shared and need no destroying.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CLiquifyWnd::CreateInRect(const RECT& rect, CWnd* parent)
{
    m_clientWidth = rect.right - rect.left;
    m_clientHeight = rect.bottom - rect.top;
    LPCTSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    const BOOL created = Create(windowClass, L"", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN,
                                rect, parent, kControlId);
    if (created) {
        // The bars come back when a picture needs them; laid out from the
        // full client area, a picture that fits never shows them.
        ::ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
        ShowWindow(SW_SHOW);
    }
    return created;
}

void CLiquifyWnd::SetBrushSize(int radius)
{
    m_brushSize = std::clamp(radius, 1, static_cast<int>(kMaxRadius));
}

// Clamping would let NaN through, so a value that is not finite becomes 0 first.
void CLiquifyWnd::SetBrushStrength(double strength)
{
    m_brushStrength = std::isfinite(strength) ? std::clamp(strength, 0.0, 1.0) : 0.0;
}

// Choosing a warp tool also ends zoom mode, even when the value is out of range and the old tool
// is kept.
void CLiquifyWnd::SetWarpTool(int tool)
{
    if (tool >= toolBloat && tool <= toolTwirlCcw)
        m_warpTool = tool;
    m_navigation = navNone;
}

void CLiquifyWnd::SetZoomTool(int n)
{
    if (n == 0)
        m_navigation = navZoomIn;
    else if (n == 1)
        m_navigation = navZoomOut;
    else if (n == 2)
        SetZoom(1.0);
}

int CLiquifyWnd::GetCheckedTool() const
{
    if (m_navigation == navZoomIn)
        return 100;
    if (m_navigation == navZoomOut)
        return 200;
    return m_warpTool;
}

// Picture rows count from the bottom, window rows from the top. With zoom 2, offsets 10 and 20 and
// a picture 100 high, the point (30, 40) gives x = 15 - 5 = 10 and y = 100 - 20 - 1 + 10 = 89. The
// result is not limited to the picture, so a drag outside yields points beyond its edges.
CPoint CLiquifyWnd::WindowToPicture(CPoint point) const
{
    const double zoom = m_zoom;
    const double x = std::trunc(std::trunc(point.x / zoom + 0.5) - m_left / zoom);
    const double y = std::trunc(m_pictureHeight - std::trunc(point.y / zoom + 0.5) - 1 + m_top / zoom);
    return CPoint(static_cast<int>(x), static_cast<int>(y));
}

// ------------------------------------------------------------------ zoom

void CLiquifyWnd::CenterPicture()
{
    m_left = static_cast<int>((m_clientWidth - m_pictureWidth * m_zoom) * 0.5);
    m_top = static_cast<int>((m_clientHeight - m_pictureHeight * m_zoom) * 0.5);
}

// Takes unzoomed picture coordinates with rows from the top, unlike WindowToPicture. For x = 400
// at zoom 2 in a client 600 wide, m_left becomes 300 - 800 = -500; UpdateScrollBars may then pull
// it back to the picture's edge.
void CLiquifyWnd::CenterOn(int x, int y)
{
    m_left = static_cast<int>(m_clientWidth / 2 - x * m_zoom);
    m_top = static_cast<int>(m_clientHeight / 2 - y * m_zoom);
    UpdateScrollBars();
    Redraw();
}

void CLiquifyWnd::SetZoom(double factor)
{
    if (!std::isfinite(factor))
        return;
    // Rounded first, so that a tiny factor never becomes a zero zoom.
    const double zoom = std::clamp(RoundTenth(factor), 0.01, 40.0);
    // The picture point at the client centre is found with the old zoom, before m_zoom changes, so
    // that it stays in the centre. A client 600 wide with m_left 100 and zoom 0.5 gives (300 -
    // 100) / 0.5 = 400.
    const int x = static_cast<int>(std::floor((m_clientWidth / 2 - m_left) / m_zoom + 0.5));
    const int y = static_cast<int>(std::floor((m_clientHeight / 2 - m_top) / m_zoom + 0.5));
    m_zoom = zoom;
    CenterOn(x, y);
}

// Clicks from 1.0 go through 0.8, 0.6, 0.5, 0.4, 0.3 and 0.2. There 0.16 rounds back to 0.2, so
// the subtraction takes it to 0.1, the lower limit.
void CLiquifyWnd::ZoomOutAt(CPoint windowPoint)
{
    const int x = static_cast<int>((windowPoint.x - m_left) / m_zoom);
    const int y = static_cast<int>((windowPoint.y - m_top) / m_zoom);
    // Rounding alone would hold 0.2 for ever: each click takes a tenth at least.
    double zoom = RoundTenth(m_zoom * 0.8);
    if (zoom >= m_zoom)
        zoom = RoundTenth(m_zoom - 0.1);
    m_zoom = std::max(zoom, 0.1);
    CenterOn(x, y);
}

// The rectangle is in window coordinates. A band of 200 x 100 at zoom 1 in a client of 599 x 399
// gives min(400 / 100, 600 / 200) = 3. The centre is converted with the old zoom, because m_left
// and m_top still belong to it.
void CLiquifyWnd::ZoomToRect(CRect rect)
{
    rect.NormalizeRect();
    const double oldZoom = m_zoom;
    CPoint centre;
    if (rect.Width() > 2 && rect.Height() > 2) {
        const double fit = std::min(static_cast<double>(m_clientHeight + 1) / rect.Height(),
                                    static_cast<double>(m_clientWidth + 1) / rect.Width());
        m_zoom = std::clamp(RoundTenth(fit * oldZoom), 0.1, 20.0);
        centre = rect.CenterPoint();
    } else {
        // A click: a fixed step in, not rounded.
        m_zoom = std::clamp(oldZoom * 1.4, 0.1, 20.0);
        centre = rect.TopLeft();
    }
    CenterOn(static_cast<int>((centre.x - m_left) / oldZoom), static_cast<int>((centre.y - m_top) / oldZoom));
}

// A picture smaller than the client is centred and gets range 0, which hides the bar; a larger one
// keeps its offset between -(extent - client) and 0. An 800 pixel extent in a 600 pixel client
// allows m_left from -200 to 0. A bar that appears takes room from the other direction, hence the
// repeated passes, limited to three so that bars that keep coming and going cannot loop for ever.
// Without a window just the offsets are set.
void CLiquifyWnd::UpdateScrollBars()
{
    for (int pass = 0; pass < 3; ++pass) {
        const double extentX = m_pictureWidth * m_zoom;
        int rangeX = 0;
        if (extentX < m_clientWidth) {
            m_left = static_cast<int>((m_clientWidth - extentX) * 0.5);
        } else {
            m_left = std::clamp(m_left, static_cast<int>(-(extentX - m_clientWidth)), 0);
            rangeX = static_cast<int>(extentX - m_clientWidth);
        }
        const double extentY = m_pictureHeight * m_zoom;
        int rangeY = 0;
        if (extentY < m_clientHeight) {
            m_top = static_cast<int>((m_clientHeight - extentY) * 0.5);
        } else {
            m_top = std::clamp(m_top, static_cast<int>(-(extentY - m_clientHeight)), 0);
            rangeY = static_cast<int>(extentY - m_clientHeight);
        }
        if (!HasWindow())
            return;
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
        // The page size stays 0, so the thumb can reach nMax and the far edge of the picture can
        // be scrolled into view.
        info.nMax = rangeX;
        info.nPos = -m_left;
        ::SetScrollInfo(m_hWnd, SB_HORZ, &info, TRUE);
        info.nMax = rangeY;
        info.nPos = -m_top;
        ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
        // Bars that come or go change the client area: lay out again.
        CRect client;
        GetClientRect(&client);
        if (client.Width() == m_clientWidth && client.Height() == m_clientHeight)
            return;
        m_clientWidth = client.Width();
        m_clientHeight = client.Height();
    }
}

void CLiquifyWnd::Scroll(int bar, UINT code)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ::GetScrollInfo(m_hWnd, bar, &info);
    int pos = info.nPos;
    switch (code) {
    case SB_LINELEFT:
        pos -= 5;
        break;
    case SB_LINERIGHT:
        pos += 5;
        break;
    case SB_PAGELEFT:
        pos -= 20;
        break;
    case SB_PAGERIGHT:
        pos += 20;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The message's own position has just 16 bits; nTrackPos has the full 32, which is why the
        // handlers ignore nPos.
        pos = info.nTrackPos;
        break;
    default:
        return;
    }
    pos = std::clamp(pos, info.nMin, std::max(info.nMin, info.nMax));
    if (bar == SB_HORZ)
        m_left = -pos;
    else
        m_top = -pos;
    info.fMask = SIF_POS;
    info.nPos = pos;
    ::SetScrollInfo(m_hWnd, bar, &info, TRUE);
    Redraw();
}

void CLiquifyWnd::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    Scroll(SB_HORZ, nSBCode);
}

void CLiquifyWnd::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    Scroll(SB_VERT, nSBCode);
}

void CLiquifyWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    m_clientWidth = cx;
    m_clientHeight = cy;
    UpdateScrollBars();
    Redraw();
}

// ----------------------------------------------------------------- mouse

void CLiquifyWnd::WarpAt(CPoint picturePoint)
{
    // Push needs the movement since m_last, so m_last is updated after the stroke; the other tools
    // work on the spot with zero movement.
    if (m_warpTool == toolPush)
        PushStroke(picturePoint, m_last);
    else
        ApplyDab(picturePoint.x, picturePoint.y, 0.0, 0.0);
    m_last = picturePoint;
}

// A warp tool changes nothing on the press; the first move or the release does it, so a plain
// click still gives one dab. Zooming out acts at once and starts no tracking, so its release is
// ignored.
void CLiquifyWnd::OnLButtonDown(UINT, CPoint point)
{
    if (m_navigation == navZoomIn) {
        m_band.SetRect(point.x, point.y, point.x, point.y);
        m_tracking = 1;
        SetCapture();
    } else if (m_navigation == navZoomOut) {
        ZoomOutAt(point);
    } else {
        m_tracking = 1;
        SetCapture();
        m_last = WindowToPicture(point);
    }
}

void CLiquifyWnd::OnMouseMove(UINT, CPoint point)
{
    if (!m_tracking)
        return;
    if (m_navigation == navZoomIn) {
        // Drawing the band a second time in the same place removes it, so m_band may change only
        // between these two calls.
        DrawRubberBand();
        m_band.right = point.x;
        m_band.bottom = point.y;
        DrawRubberBand();
        return;
    }
    WarpAt(WindowToPicture(point));
}

void CLiquifyWnd::OnLButtonUp(UINT, CPoint point)
{
    if (!m_tracking)
        return;
    m_tracking = 0;
    ReleaseCapture();
    if (m_navigation == navZoomIn) {
        DrawRubberBand();
        m_band.right = point.x;
        m_band.bottom = point.y;
        ZoomToRect(m_band);
        return;
    }
    WarpAt(WindowToPicture(point));
}

// R2_NOTXORPEN with a black pen inverts the pixels under the line, so a second drawing restores
// them. A copy is normalised for drags up or left, while m_band keeps the starting corner in left
// and top.
void CLiquifyWnd::DrawRubberBand()
{
    if (!HasWindow())
        return;
    HDC dc = ::GetDC(m_hWnd);
    const int rop = ::SetROP2(dc, R2_NOTXORPEN);
    HGDIOBJ pen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    HGDIOBJ brush = ::SelectObject(dc, ::GetStockObject(HOLLOW_BRUSH));
    CRect band = m_band;
    band.NormalizeRect();
    ::Rectangle(dc, band.left, band.top, band.right, band.bottom);
    ::SelectObject(dc, brush);
    ::SelectObject(dc, pen);
    ::SetROP2(dc, rop);
    ::ReleaseDC(m_hWnd, dc);
}

BOOL CLiquifyWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest != HTCLIENT)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    int cursor = cursorWarp;
    if (m_navigation == navZoomIn)
        cursor = cursorZoomIn;
    else if (m_navigation == navZoomOut)
        cursor = cursorZoomOut;
    else if (m_warpTool == toolPinch)
        cursor = cursorPinch;
    else if (m_warpTool == toolBloat)
        cursor = cursorBloat;
    ::SetCursor(m_cursors[cursor] != nullptr ? m_cursors[cursor] : ::LoadCursorW(nullptr, IDC_CROSS));
    return TRUE;
}

// -------------------------------------------------------------- painting

void CLiquifyWnd::Redraw()
{
    if (HasWindow())
        Invalidate(FALSE);
}

// Picture rows x0..x1, y0..y1 (inclusive, rows from the bottom).
void CLiquifyWnd::InvalidatePictureRect(int x0, int y0, int x1, int y1)
{
    if (!HasWindow())
        return;
    const int height = m_pictureHeight;
    // Rows are flipped here: with height 100 and zoom 2, rows 10 to 19 cover 160 to 180 below
    // m_top. Edges round outward, and one more pixel is added, so that no strip of a scaled edge
    // stays stale.
    CRect rect(static_cast<int>(std::floor(x0 * m_zoom)) + m_left,
               static_cast<int>(std::floor((height - y1 - 1) * m_zoom)) + m_top,
               static_cast<int>(std::ceil((x1 + 1) * m_zoom)) + m_left,
               static_cast<int>(std::ceil((height - y0) * m_zoom)) + m_top);
    rect.InflateRect(1, 1);
    InvalidateRect(&rect, FALSE);
}

// DrawAll fills the whole client area, so erasing first would only add flicker.
BOOL CLiquifyWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CLiquifyWnd::OnPaint()
{
    CPaintDC paint(this);
    CMemDC2 dc(&paint);
    DrawAll(dc, CRect(paint.m_ps.rcPaint));
}

void CLiquifyWnd::DrawAll(CDC& dc, const CRect& update)
{
    const CRect client(0, 0, m_clientWidth, m_clientHeight);
    HDC hdc = dc.GetSafeHdc();
    const COLORREF back = m_bitmapMode ? RGB(224, 224, 255) : RGB(224, 224, 224);
    ::SetBkColor(hdc, back);
    ::ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
    if (!m_display.m_bEmpty && m_pictureWidth > 0 && m_pictureHeight > 0)
        PaintPicture(dc, update);
    // The old pen is selected back before the delete, since a pen still selected into a device
    // context must not be deleted.
    HPEN grey = ::CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HGDIOBJ old = ::SelectObject(hdc, grey);
    ::MoveToEx(hdc, client.left, client.top, nullptr);
    ::LineTo(hdc, client.right, client.top);
    ::SelectObject(hdc, old);
    ::DeleteObject(grey);
}

void CLiquifyWnd::PaintPicture(CDC& dc, const CRect& update)
{
    HDC hdc = dc.GetSafeHdc();
    const int width = m_pictureWidth;
    const int height = m_pictureHeight;
    const COLORREF shade = m_bitmapMode ? RGB(128, 128, 192) : RGB(128, 128, 128);
    CRect frame;
    if (m_zoom == 1.0) {
        m_display.Draw(hdc, m_left, m_top);
        frame.SetRect(m_left - 1, m_top - 1, m_left + width + 1, m_top + height + 1);
        // The label and the drop shadow only at actual size.
        CRect band(m_left, m_top - 30, m_left + width, m_top - 2);
        HGDIOBJ font = ::SelectObject(hdc, ::GetStockObject(SYSTEM_FONT));
        ::SetBkMode(hdc, TRANSPARENT);
        ::SetTextColor(hdc, shade);
        ::DrawTextW(hdc, m_bitmapMode ? L"Liquid Bitmap" : L"Liquid Shape", -1, &band,
                    DT_SINGLELINE | DT_BOTTOM | DT_LEFT | DT_NOPREFIX);
        ::SelectObject(hdc, font);
        // The two shadow strips meet at the lower right corner without overlapping: the right one
        // ends at m_top + height + 1, where the lower one starts.
        dc.FillSolidRect(m_left + width + 1, m_top + 5, 5, height - 4, shade);
        dc.FillSolidRect(m_left + 5, m_top + height + 1, width + 1, 5, shade);
    } else {
        // Whole blocks of 10 picture pixels around the update region.
        const double zoom = m_zoom;
        // At zoom 2 with m_left 0, an update from 37 to 95 covers picture columns 18 to 48,
        // widened to 10 to 50. At a zoom in whole tenths, ten picture pixels fill a whole number
        // of screen pixels, so a partial repaint lines up with what is already there.
        int x0 = static_cast<int>(std::floor((update.left - m_left) / zoom));
        int x1 = static_cast<int>(std::ceil((update.right - m_left) / zoom));
        int y0 = static_cast<int>(std::floor((update.top - m_top) / zoom));
        int y1 = static_cast<int>(std::ceil((update.bottom - m_top) / zoom));
        x0 = std::clamp(x0 < 0 ? 0 : x0 / 10 * 10, 0, width);
        y0 = std::clamp(y0 < 0 ? 0 : y0 / 10 * 10, 0, height);
        x1 = std::clamp(x1 < 0 ? 0 : (x1 + 9) / 10 * 10, 0, width);
        y1 = std::clamp(y1 < 0 ? 0 : (y1 + 9) / 10 * 10, 0, height);
        if (x1 > x0 && y1 > y0) {
            // HALFTONE averages pixels when shrinking and needs the brush origin set after it;
            // COLORONCOLOR keeps enlarged pixels sharp.
            const int mode = ::SetStretchBltMode(hdc, zoom <= 1.0 ? HALFTONE : COLORONCOLOR);
            if (zoom <= 1.0)
                ::SetBrushOrgEx(hdc, 0, 0, nullptr);
            // Each edge is rounded from its own picture position, not from a scaled width, so
            // neighbouring areas share the same edge without gaps.
            const int dx0 = m_left + static_cast<int>(std::lround(x0 * zoom));
            const int dx1 = m_left + static_cast<int>(std::lround(x1 * zoom));
            const int dy0 = m_top + static_cast<int>(std::lround(y0 * zoom));
            const int dy1 = m_top + static_cast<int>(std::lround(y1 * zoom));
            // Source rows of a bottom-up picture count from its bottom.
            m_display.StretchDraw(hdc, dx0, dy0, dx1 - dx0, dy1 - dy0, x0, height - y1, x1 - x0, y1 - y0);
            ::SetStretchBltMode(hdc, mode);
        }
        frame.SetRect(m_left - 1, m_top - 1, m_left + static_cast<int>(std::lround(width * zoom)) + 1,
                      m_top + static_cast<int>(std::lround(height * zoom)) + 1);
    }
    HGDIOBJ pen = ::SelectObject(hdc, ::GetStockObject(BLACK_PEN));
    HGDIOBJ brush = ::SelectObject(hdc, ::GetStockObject(HOLLOW_BRUSH));
    ::Rectangle(hdc, frame.left, frame.top, frame.right, frame.bottom);
    ::SelectObject(hdc, brush);
    ::SelectObject(hdc, pen);
}

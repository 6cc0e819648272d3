/*
 * Keeps the chosen colour as integer hue, saturation and value, and derives the wheel bitmaps,
 * marker positions, swatch and texts from them. A mouse press picks the ring or the square, and
 * Track then turns pointer positions into new HSV numbers until the button is released.
 * UpdateLayout has to run before anything reads the radii or the square's size, so painting,
 * pressing and SetColor on a live window all call it first. Screen angles run clockwise from three
 * o'clock in the ring's pixels, the hit test and the marker alike, and the three must stay in
 * step.
 */
#include "controls/CColorWheelCtrl.h"

#include <algorithm>
#include <cwchar>
#include <cmath>
#include <numbers>

#include "controls/CMemDC2.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CPaintDC.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"

namespace {

const UINT kControlId = 123456;

int Clamp255(int v)
{
    return std::min(255, std::max(0, v));
}

// Returns -180 to 180 degrees. Callers pass dy growing downwards, so angles run clockwise on the
// screen: (0, 1), straight below the centre, gives 90. The centre itself has no direction and
// counts as 0.
double AngleDegrees(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return 0.0;
    return std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / std::numbers::pi;
}

// Writes one 32-bit pixel in the blue, green, red, alpha byte order of a DIB, fully opaque.
void SetPixel32(BYTE* p, COLORREF clr)
{
    p[0] = GetBValue(clr);
    p[1] = GetGValue(clr);
    p[2] = GetRValue(clr);
    p[3] = 255;
}

} // namespace

BEGIN_MESSAGE_MAP(CColorWheelCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CColorWheelCtrl::CColorWheelCtrl() = default;

CColorWheelCtrl::~CColorWheelCtrl() = default;

BOOL CColorWheelCtrl::Create(CWnd* pParent)
{
    if (pParent == nullptr)
        return FALSE;
    CRect rc;
    pParent->GetClientRect(&rc);
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    if (!CWnd::Create(lpszClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc, pParent, kControlId))
        return FALSE;
    ShowWindow(SW_SHOW);
    return TRUE;
}

// Conversions.

COLORREF CColorWheelCtrl::HsvToColor(int nHue, int nSaturation, int nValue)
{
    const double c = nValue;
    const double d = nSaturation * nValue / 255.0;
    const double m = c - d;
    const double h = nHue;
    int r, g, b;
    if (nHue <= 60 || nHue > 300) {
        r = static_cast<int>(c);
        if (nHue <= 60) {
            g = static_cast<int>(h / 60.0 * d + m);
            b = static_cast<int>(m);
        } else {
            g = static_cast<int>(m);
            b = static_cast<int>(m - (h - 360.0) / 60.0 * d);
        }
    } else if (nHue < 180) {
        g = static_cast<int>(c);
        if (nHue >= 120) {
            b = static_cast<int>((h / 60.0 - 2.0) * d + m);
            r = static_cast<int>(m);
        } else {
            r = static_cast<int>(m - (h / 60.0 - 2.0) * d);
            b = static_cast<int>(m);
        }
    } else {
        b = static_cast<int>(c);
        if (nHue >= 240) {
            r = static_cast<int>((h / 60.0 - 4.0) * d + m);
            g = static_cast<int>(m);
        } else {
            g = static_cast<int>(m - (h / 60.0 - 4.0) * d);
            r = static_cast<int>(m);
        }
    }
    return RGB(Clamp255(r), Clamp255(g), Clamp255(b));
}

// Fractions are cut off, so a round trip through HsvToColor can differ slightly. For RGB(255, 0,
// 128), d is 255 and h starts as -128 / 255; times 60 that is about -30.1, which wraps to 329.
void CColorWheelCtrl::ColorToHsv(COLORREF clr, int& nHue, int& nSaturation, int& nValue)
{
    const int r = GetRValue(clr), g = GetGValue(clr), b = GetBValue(clr);
    const int v = std::max({r, g, b});
    const int d = v - std::min({r, g, b});
    nValue = v;
    // A grey has no hue, so 0 is stored. Leaving here also keeps black, where v is 0, out of the
    // divisions below.
    if (d == 0) {
        nHue = nSaturation = 0;
        return;
    }
    nSaturation = static_cast<int>(static_cast<double>(d) / v * 255.0);
    double h;
    if (r == v)
        h = static_cast<double>(g - b) / d;
    else if (g == v)
        h = static_cast<double>(b - r) / d + 2.0;
    else
        h = static_cast<double>(r - g) / d + 4.0;
    h *= 60.0;
    if (h < 0.0)
        h += 360.0;
    if (h == 360.0)
        h = 0.0;
    nHue = static_cast<int>(h);
}

COLORREF CColorWheelCtrl::HsvToRgb(double h, double s, double v)
{
    if (h >= 1.0)
        h = 0.0;
    // The whole part picks one of six colour sectors and the fraction f places the hue within it.
    // For h = 0.25 and full s and v, sector is 1.5, so case 1 applies with q = 0.5: RGB(127, 255,
    // 0).
    const double sector = h * 6.0;
    const int i = static_cast<int>(sector);
    const double f = sector - i;
    const double p = (1.0 - s) * v, q = (1.0 - f * s) * v, t = (1.0 - (1.0 - f) * s) * v;
    double r, g, b;
    switch (i) {
    case 0:
        r = v;
        g = t;
        b = p;
        break;
    case 1:
        r = q;
        g = v;
        b = p;
        break;
    case 2:
        r = p;
        g = v;
        b = t;
        break;
    case 3:
        r = p;
        g = q;
        b = v;
        break;
    case 4:
        r = t;
        g = p;
        b = v;
        break;
    default:
        r = v;
        g = p;
        b = q;
        break;
    }
    return RGB(static_cast<int>(r * 255.0), static_cast<int>(g * 255.0), static_cast<int>(b * 255.0));
}

// Colour.

void CColorWheelCtrl::SetColor(COLORREF clr)
{
    m_clrColor = clr;
    ColorToHsv(clr, m_nHue, m_nSaturation, m_nValue);
    // Before the window exists only the numbers are stored; the first paint builds the bitmaps
    // from them.
    if (m_hWnd == nullptr)
        return;
    UpdateLayout();
    // UpdateLayout rebuilds the square only along with the ring, so a new hue at an unchanged size
    // needs this call.
    BuildSquare();
    UpdateMarkers();
    Invalidate(FALSE);
}

COLORREF CColorWheelCtrl::GetColor()
{
    // Also overwrites the colour that OnPaint shows as the old one during a drag.
    m_clrColor = HsvToColor(m_nHue, m_nSaturation, m_nValue);
    return m_clrColor;
}

// Geometry.

CPoint CColorWheelCtrl::GetWheelCenter() const
{
    CRect rc;
    GetClientRect(&rc);
    // The wheel sits at the top of the client area, so its vertical centre comes from the wheel
    // size and not from the window height.
    return CPoint(rc.Width() / 2, m_nWheelSize / 2);
}

CRect CColorWheelCtrl::GetSquareRect() const
{
    CRect rc;
    GetClientRect(&rc);
    const int w = m_square.GetWidth(), h = m_square.GetHeight();
    const int left = rc.Width() / 2 - w / 2, top = m_nWheelSize / 2 - h / 2;
    return CRect(left, top, left + w, top + h);
}

void CColorWheelCtrl::UpdateLayout()
{
    CRect rc;
    GetClientRect(&rc);
    m_nWheelSize = std::min(rc.Width(), rc.Height());
    if (m_nWheelSize <= 0)
        return;
    // The ring depends only on the size, so the costly per-pixel pass is skipped while that stays
    // the same. This makes the call cheap enough for every paint.
    if (!m_ring.IsValid() || m_ring.GetWidth() != m_nWheelSize)
        BuildWheel();
}

void CColorWheelCtrl::BuildWheel()
{
    // The work bitmap is twice the wheel size, so b is both its half-width and the final size. For
    // a wheel of 200: a = 400, b = 200, outer edge d = 175 and inner edge c = 148, halved below to
    // radii 87 and 74.
    const int a = 2 * m_nWheelSize;
    m_ring.Create(a, a);
    m_ring.Fill(m_clrBackground, 255);
    const int b = a / 2;
    const int d = b - b / 8;
    const int c = b - 2 * (b / 8) - 2;
    BYTE* pBits = m_ring.GetBits();
    for (int row = 0; row < a; ++row) {
        // The picture is bottom-up: memory row 0 is the bottom screen row.
        const int dy = (a - 1 - row) - b;
        for (int x = 0; x < a; ++x) {
            const int dx = x - b;
            const double dist = std::sqrt(static_cast<double>(dx * dx + dy * dy));
            if (dist < c || dist > d)
                continue;
            // Moves -180..180 into 0..360, so that straight up (-90) becomes 270.
            double hue = std::fmod(AngleDegrees(dx, dy) + 360.0, 360.0);
            COLORREF clr = HsvToRgb(hue / 360.0, 1.0, 1.0);
            // The outermost and innermost three pixels are darkened by a tenth, which leaves a
            // thin rim once the picture is halved.
            if (dist - c < 3.0 || d - dist < 3.0)
                clr = RGB(static_cast<int>(GetRValue(clr) * 0.9), static_cast<int>(GetGValue(clr) * 0.9),
                          static_cast<int>(GetBValue(clr) * 0.9));
            SetPixel32(pBits + (static_cast<size_t>(row) * a + x) * 4, clr);
        }
    }
    // Drawn at twice the size and halved, which smooths the edges.
    m_ring.Resize(b, b);
    m_nOuterRadius = d / 2;
    m_nInnerRadius = c / 2;
    // About the middle of the band in final pixels: for a wheel of 200, ((25 + 2) / 2 + 148) / 2 =
    // 80, between 74 and 87.
    m_nRingMarkerRadius = ((b / 8 + 2) / 2 + c) / 2;

    const int r = c / 2;
    // The largest square inside a circle of radius r has the side r * sqrt(2); a margin is taken
    // off to keep its corners clear of the ring. With r = 74 that is 104 - 10 = 94. A tiny wheel
    // may leave no room, hence the IsValid tests elsewhere.
    const int side = static_cast<int>(std::sqrt(2.0 * r * r)) - b / 20;
    if (side > 0)
        m_square.Create(side, side);
    else
        m_square.Free();
    BuildSquare();

    CRect rc;
    GetClientRect(&rc);
    // These rectangles start at the wheel's lower edge. The swatch is the old colour's rectangle
    // shifted by 10 both ways, so it overlaps that one's lower right part.
    const int h = m_nWheelSize;
    m_rcOldColor.SetRect(10, h, 40, h + 20);
    m_rcSwatch = m_rcOldColor;
    m_rcSwatch.OffsetRect(10, 10);
    m_rcText.SetRect(m_rcSwatch.right + 10, h, rc.right, h + 20);
}

void CColorWheelCtrl::BuildSquare()
{
    if (!m_square.IsValid())
        return;
    const int w = m_square.GetWidth(), h = m_square.GetHeight();
    BYTE* p = m_square.GetBits();
    // Rows run from the bottom of the picture upwards, so value grows towards the top and
    // saturation towards the right. Only the hue affects the pixels, which is why dragging inside
    // the square needs no rebuild.
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j, p += 4)
            SetPixel32(p, HsvToColor(m_nHue, 255 * j / w, 255 * i / h));
    }
}

// The inverse of Track. It reads the square's size and the ring marker radius, so the layout must
// be current.
void CColorWheelCtrl::UpdateMarkers()
{
    const CRect sq = GetSquareRect();
    m_ptSquareMarker.x = sq.left + static_cast<int>(m_nSaturation / 255.0 * sq.Width());
    // Value is turned round because client y grows downwards: 255 lands on the top edge and 0 on
    // the bottom.
    m_ptSquareMarker.y = sq.top + static_cast<int>((255 - m_nValue) / 255.0 * sq.Height());
    const double angle = m_nHue * std::numbers::pi / 180.0;
    const CPoint center = GetWheelCenter();
    m_ptRingMarker.x = center.x + static_cast<int>(std::cos(angle) * (m_nRingMarkerRadius + 1));
    m_ptRingMarker.y = center.y + static_cast<int>(std::sin(angle) * (m_nRingMarkerRadius + 1));
}

// Mouse.

void CColorWheelCtrl::Track(CPoint point)
{
    // On the ring only the direction from the centre counts, so the pointer may stray from the
    // band during a drag.
    if (m_nDragMode == 2) {
        const CPoint center = GetWheelCenter();
        int hue = static_cast<int>(AngleDegrees(point.x - center.x, point.y - center.y));
        if (hue < 0)
            hue += 360;
        m_nHue = hue % 360;
        BuildSquare();
    } else if (m_nDragMode == 1) {
        const CRect sq = GetSquareRect();
        if (sq.Width() > 0 && sq.Height() > 0) {
            // Clamping lets the pointer leave the square while the value sticks to the nearest
            // edge. In a square 94 high, a point 47 above the bottom gives 47 * 255 / 94 = 127.
            m_nValue = Clamp255((sq.bottom - point.y) * 255 / sq.Height());
            m_nSaturation = Clamp255((point.x - sq.left) * 255 / sq.Width());
        }
    }
    UpdateMarkers();
    Invalidate(FALSE);
}

void CColorWheelCtrl::OnLButtonDown(UINT, CPoint point)
{
    // The hit test below needs radii and a square that match the present window size.
    UpdateLayout();
    const CPoint center = GetWheelCenter();
    const double dist = std::hypot(point.x - center.x, point.y - center.y);
    if (m_square.IsValid() && GetSquareRect().PtInRect(point))
        m_nDragMode = 1;
    else if (dist > m_nInnerRadius && dist < m_nOuterRadius)
        m_nDragMode = 2;
    else
        m_nDragMode = 0;
    if (m_nDragMode != 0) {
        SetCapture();
        // A plain click sets the colour at once, without waiting for a move.
        Track(point);
    }
}

void CColorWheelCtrl::OnMouseMove(UINT, CPoint point)
{
    if (::GetCapture() == m_hWnd && m_nDragMode != 0)
        Track(point);
}

void CColorWheelCtrl::OnLButtonUp(UINT, CPoint)
{
    if (::GetCapture() != m_hWnd)
        return;
    ::ReleaseCapture();
    m_nDragMode = 0;
    // From here on the new colour is the old one for the next drag.
    m_clrColor = HsvToColor(m_nHue, m_nSaturation, m_nValue);
    Invalidate(FALSE);
    // The message is posted, so the parent handles it after this method has returned and can then
    // read the result with GetColor.
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent != nullptr)
        ::PostMessageW(hParent, WM_VSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(m_hWnd));
}

// Painting.

BOOL CColorWheelCtrl::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area itself; erasing beforehand would only add flicker.
    return FALSE;
}

void CColorWheelCtrl::DrawTexts(CDC* pDC)
{
    NONCLIENTMETRICS ncm = DAVGetNonClientMetrics();
    LOGFONT lf = ncm.lfMenuFont;
    // Scaling keeps the sign of lfHeight, which tells GDI whether it means character or cell
    // height: -12 becomes -9.
    lf.lfHeight = static_cast<LONG>(lf.lfHeight * 0.75);
    lf.lfWeight = FW_NORMAL;
    CFont font;
    font.CreateFontIndirect(&lf);
    // The previous font is put back at the end, because GDI cannot delete font while it is still
    // selected into the device context.
    HGDIOBJ hOldFont = ::SelectObject(pDC->m_hDC, font.m_hObject);
    const int nOldMode = ::SetBkMode(pDC->m_hDC, TRANSPARENT);
    const COLORREF clr = HsvToColor(m_nHue, m_nSaturation, m_nValue);
    wchar_t text[64];
    swprintf(text, 64, L"RGB %d, %d, %d", GetRValue(clr), GetGValue(clr), GetBValue(clr));
    CRect rc = m_rcText;
    rc.OffsetRect(0, 6);
    ::DrawTextW(pDC->m_hDC, text, -1, &rc, DT_SINGLELINE | DT_NOPREFIX);
    // Written red first, the usual web order, whereas a COLORREF holds red in its lowest byte.
    swprintf(text, 64, L"HEX %02X%02X%02X", GetRValue(clr), GetGValue(clr), GetBValue(clr));
    rc.OffsetRect(0, 12);
    ::DrawTextW(pDC->m_hDC, text, -1, &rc, DT_SINGLELINE | DT_NOPREFIX);
    ::SetBkMode(pDC->m_hDC, nOldMode);
    ::SelectObject(pDC->m_hDC, hOldFont);
}

void CColorWheelCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // Layout first, then markers: the marker positions use the radius and square size it sets.
    UpdateLayout();
    UpdateMarkers();
    CMemDC2 mem(&dc, &rc);
    mem.FillSolidRect(rc, m_clrBackground);
    if (m_nWheelSize <= 0)
        return;
    m_ring.Draw(mem.m_hDC, rc.Width() / 2 - m_ring.GetWidth() / 2, 0);
    if (m_square.IsValid()) {
        const CRect sq = GetSquareRect();
        CRect frame = sq;
        frame.InflateRect(1, 1);
        const COLORREF clrFrame =
            RGB(static_cast<int>(GetRValue(m_clrBackground) * 0.9), static_cast<int>(GetGValue(m_clrBackground) * 0.9),
                static_cast<int>(GetBValue(m_clrBackground) * 0.9));
        // A rectangle one pixel larger is filled and the square drawn over it, leaving a one-pixel
        // border. The swatch below gets its frame the same way.
        mem.FillSolidRect(frame, clrFrame);
        m_square.Draw(mem.m_hDC, sq.left, sq.top);
    }
    // Shown only during a drag, for comparison. It is drawn before the swatch, which covers part
    // of it. CLR_INVALID means no colour has been stored yet.
    if (m_nDragMode != 0 && m_clrColor != CLR_INVALID)
        mem.FillSolidRect(m_rcOldColor, m_clrColor);
    CRect frame = m_rcSwatch;
    frame.InflateRect(1, 1);
    mem.FillSolidRect(frame, RGB(192, 192, 192));
    mem.FillSolidRect(m_rcSwatch, HsvToColor(m_nHue, m_nSaturation, m_nValue));
    DrawTexts(&mem);

    // Markers in an inverting pen, so that they show on every colour.
    HPEN hPen = ::CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ hOldPen = ::SelectObject(mem.m_hDC, hPen);
    // With the hollow brush, Rectangle draws only the outline and the colour under the marker
    // stays visible.
    HGDIOBJ hOldBrush = ::SelectObject(mem.m_hDC, ::GetStockObject(NULL_BRUSH));
    const int nOldRop = ::SetROP2(mem.m_hDC, R2_XORPEN);
    for (CPoint pt : {m_ptSquareMarker, m_ptRingMarker})
        ::Rectangle(mem.m_hDC, pt.x - 3, pt.y - 3, pt.x + 3, pt.y + 3);
    ::SetROP2(mem.m_hDC, nOldRop);
    ::SelectObject(mem.m_hDC, hOldBrush);
    ::SelectObject(mem.m_hDC, hOldPen);
    ::DeleteObject(hPen);
}

/*
 * Shows a white panel where strokes are drawn with the mouse over an optional tinted picture.
 * Points are stored as fractions of the client area and turned into pixels for fitting and
 * painting. A button press adds a move point and remembers its index, mouse moves add raw line
 * points, and the release replaces those with simplified, usually curve-fitted ones. AppendStroke
 * does that last step both for the mouse and for RelaxCurves, which refits the whole list. PaintTo
 * serves normal painting as well as print requests.
 */
#include "fileio/CSignatureDraw.h"

#include <algorithm>

#include "fileio/CMemDCzoom.h"
#include "imaging/CLUTfunc.h"

BEGIN_MESSAGE_MAP(CSignatureDraw, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

// Scale of the paint buffer; SetBlueprint sizes its picture by the same factor, written there as
// 2.0.
const double kZoom = 2.0;
// In client pixels, as SimplifyPolyline is given pixel positions and not fractions.
const double kSimplifyTolerance = 0.9;

} // namespace

BOOL CSignatureDraw::CreateOver(CWnd* dialog, CWnd* placeholder)
{
    if (dialog == nullptr || placeholder == nullptr)
        return FALSE;
    CRect rect;
    placeholder->GetWindowRect(&rect);
    // The placeholder's rectangle is in screen coordinates, but a child window is created in its
    // parent's client coordinates.
    dialog->ScreenToClient(&rect);
    LPCTSTR windowClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    if (!Create(windowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, dialog, kControlId))
        return FALSE;
    ShowWindow(SW_SHOW);
    // Clear takes the aspect from the client size, so it has to wait until the window exists.
    Clear();
    placeholder->ShowWindow(SW_HIDE);
    return TRUE;
}

// Gives 0 by 0 before the window exists; methods here that divide by the size test for that first.
CSize CSignatureDraw::ClientSize() const
{
    CRect client(0, 0, 0, 0);
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    return client.Size();
}

void CSignatureDraw::Repaint()
{
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

// Empties the strokes and ties their aspect to the present panel size; the blueprint stays.
void CSignatureDraw::Clear()
{
    m_strokes.RemoveAll();
    const CSize size = ClientSize();
    m_strokes.SetAspect(size.cx, size.cy);
    Repaint();
}

void CSignatureDraw::SetBlueprint(const CISImageEx& image)
{
    const CSize client = ClientSize();
    const CSize source = image.GetSize();
    if (!image.HasPixels() || source.cx <= 0 || source.cy <= 0 || client.cx <= 0 || client.cy <= 0)
        return;
    // All steps work on a copy, so the old blueprint remains if one of them fails.
    CISImageEx copy;
    if (copy.CopyFrom(image) != 0)
        return;
    // The larger picture that fits twice the client with its aspect kept.
    const double scale = std::min(2.0 * client.cx / source.cx, 2.0 * client.cy / source.cy);
    // For a 300 by 200 client and a 1200 by 400 source the scale is min(0.5, 1.0) = 0.5, giving
    // 600 by 200. The lower limit of 1 keeps a very thin picture from losing a side.
    const CSize fitted(std::max(1, static_cast<int>(source.cx * scale)),
                       std::max(1, static_cast<int>(source.cy * scale)));
    if (copy.Resize(fitted, 20, FALSE) != 0 || copy.ConvertTo24() != 0)
        return;
    const CSize size = copy.GetSize();
    BYTE* bits = copy.GetBits();
    CLUTfunc contrast;
    contrast.SetBrightnessContrast(0, 60);
    contrast.ApplyToRGB24(bits, size.cx, size.cy);
    // Black lines turn pale blue, white stays white.
    const int tint[3] = {175, 183, 255};
    const int rowBytes = copy.BytesPerRow();
    for (int y = 0; y < size.cy; ++y) {
        BYTE* pixel = bits + static_cast<size_t>(y) * rowBytes;
        for (int x = 0; x < size.cx; ++x, pixel += 3) {
            const double g = ((pixel[0] + pixel[1] + pixel[2]) / 3) / 255.0;
            // Blends from the tint at black to 255 at white. A grey of 128 becomes 215 in the
            // first channel and 219 in the second.
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<BYTE>(static_cast<int>((1.0 - g) * tint[c] + g * 255.0));
        }
    }
    m_blueprint.TakeOver(copy);
    Repaint();
}

void CSignatureDraw::TraceBitmapPoints(const std::vector<CSignatureStrokes::Point>& points, double imageAspect)
{
    const CSize client = ClientSize();
    // Written as a negated comparison so that an aspect that is not a number is turned away as
    // well.
    if (client.cx <= 0 || client.cy <= 0 || !(imageAspect > 0.0))
        return;
    const double W = client.cx;
    const double H = client.cy;
    double fittedWidth = W;
    double fittedHeight = W / imageAspect;
    // Here imageAspect is width over height. In a 400 by 200 panel a square picture would be 400
    // high, so it is fitted to 200 by 200; its corner (1, 1) then lands at x = 0.5 * 0.9 + 0.05 =
    // 0.5 and y = 0.95.
    if (W / imageAspect > H) {
        fittedWidth = imageAspect * H;
        fittedHeight = H;
    }
    for (const CSignatureStrokes::Point& p : points)
        m_strokes.AddPoint(fittedWidth * 0.9 / W * p.x + 0.05, fittedHeight * 0.9 / H * p.y + 0.05, p.type);
}

// Adds a stroke given in pixels to the end of the list. The first entry is the start point, which
// the caller must already have put in the list, so it only serves as an origin and is not added
// again. With fewer than two points nothing is added.
void CSignatureDraw::AppendStroke(const CFitPointArray& pixels, bool fit)
{
    const CSize client = ClientSize();
    if (client.cx <= 0 || client.cy <= 0 || pixels.GetSize() < 2)
        return;
    if (!fit) {
        for (INT_PTR i = 1; i < pixels.GetSize(); ++i)
            m_strokes.AddPoint(pixels[i].x / client.cx, pixels[i].y / client.cy, pixels[i].type);
        return;
    }
    CFitPointArray fitted;
    FitCubicBeziers(pixels, fitted, m_tolerance);
    CFitPoint previous = pixels[0];
    for (INT_PTR i = 0; i < fitted.GetSize(); ++i) {
        const CFitPoint& p = fitted[i];
        // From (0, 0) to (30, 60) the controls are (10, 20) and (20, 40). Together with the end
        // point added below, the span takes three curve points, the grouping that DrawStrokes and
        // RelaxCurves count on.
        if (p.type == CSignatureStrokes::typeLine) {
            // A straight span is kept as a cubic too, its controls on the chord.
            for (int k = 1; k <= 2; ++k)
                m_strokes.AddPoint((previous.x + (p.x - previous.x) * k / 3) / client.cx,
                                   (previous.y + (p.y - previous.y) * k / 3) / client.cy, CSignatureStrokes::typeCurve);
        }
        // The fitter marks a cubic's inner points 0; the list keeps them 4.
        m_strokes.AddPoint(p.x / client.cx, p.y / client.cy, CSignatureStrokes::typeCurve);
        previous = p;
    }
}

// Flattens each stroke to a polyline and fits it again with the present tolerance. It starts from
// the current shape, so a second run smooths the result of the first.
void CSignatureDraw::RelaxCurves()
{
    const CSize client = ClientSize();
    if (m_strokes.GetCount() < 2 || client.cx <= 0 || client.cy <= 0) {
        Repaint();
        return;
    }
    CSignatureStrokes old;
    // The list is emptied and rebuilt in place, so reading goes on from this copy.
    old.CopyFrom(m_strokes);
    m_strokes.RemoveAll();
    const int count = old.GetCount();
    int i = 0;
    while (i < count) {
        double x = 0;
        double y = 0;
        const int startType = old.GetPoint(i, x, y);
        // The start point goes in here because AppendStroke leaves it out; a stroke of one point
        // therefore survives as just that point.
        m_strokes.AddPoint(x, y, static_cast<BYTE>(startType));
        CFitPointArray line;
        line.Add(CFitPoint{x * client.cx, y * client.cy, CSignatureStrokes::typeMove});
        ++i;
        while (i < count && old.GetType(i) != CSignatureStrokes::typeMove) {
            const BYTE type = old.GetType(i);
            // A cubic is three list entries, with the entry before them as its start. The index is
            // at least 1 here, so i - 1 is valid.
            if ((type == 4 || type == 5) && i + 2 < count) {
                POINT cubic[4];
                for (int k = 0; k < 4; ++k) {
                    const CPoint p = old.MapPoint(i - 1 + k, client.cx, client.cy, 0, 0);
                    cubic[k] = POINT{p.x, p.y};
                }
                const std::vector<POINT> flat = CSignatureStrokes::FlattenBezier(cubic, 4);
                // Starts at 1 because the curve's first point is already the last one in line.
                for (size_t k = 1; k < flat.size(); ++k)
                    line.Add(CFitPoint{static_cast<double>(flat[k].x), static_cast<double>(flat[k].y),
                                       CSignatureStrokes::typeLine});
                i += 3;
                continue;
            }
            // Points of a cubic cut short at the end of the list also arrive here and are kept as
            // line points.
            if (type >= 2 && type <= 5) {
                old.GetPoint(i, x, y);
                line.Add(CFitPoint{x * client.cx, y * client.cy, CSignatureStrokes::typeLine});
            }
            ++i;
        }
        AppendStroke(line, true);
    }
    Repaint();
}

BOOL CSignatureDraw::OnEraseBkgnd(CDC*)
{
    // The whole panel is painted white through the buffer.
    return TRUE;
}

void CSignatureDraw::OnPaint()
{
    CPaintDC paint(this);
    PaintTo(&paint);
}

// WM_PRINTCLIENT carries the device context in wParam, so the panel can be drawn into a context
// other than its own.
LRESULT CSignatureDraw::OnPrintClient(WPARAM wParam, LPARAM)
{
    HDC hDC = reinterpret_cast<HDC>(wParam);
    if (hDC != nullptr)
        PaintTo(CDC::FromHandle(hDC));
    return 0;
}

void CSignatureDraw::PaintTo(CDC* target)
{
    CRect rect;
    GetClientRect(&rect);
    CMemDCzoom dc(target, &rect, kZoom);
    // White comes first, then the blueprint, then the strokes, so that the ink lies on top.
    dc.FillSolidRect(&rect, RGB(255, 255, 255));
    if (m_blueprint.HasPixels()) {
        const CSize image = m_blueprint.GetSize();
        m_blueprint.DrawRGB24(
            dc.m_hDC, CPoint(rect.left + (rect.Width() - image.cx) / 2, rect.top + (rect.Height() - image.cy) / 2));
    }
    if (m_strokes.GetCount() > 0)
        DrawStrokes(dc, rect);
}

void CSignatureDraw::DrawStrokes(CDC& dc, const CRect& rect) const
{
    CPen pen(PS_SOLID, 4, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    const double width = rect.Width();
    const double height = rect.Height();
    double c = width;
    // The strokes' aspect is height over width. With aspect 1 in a 400 by 300 area the height of
    // 400 is too much, so both sides become 300 and the drawing is moved 50 to the right to centre
    // it.
    double b = width * m_strokes.GetAspect();
    if (b > height) {
        b = height;
        c = height / m_strokes.GetAspect();
    }
    const double ox = rect.left + (width - c) / 2;
    const double oy = rect.top + (height - b) / 2;
    const int count = m_strokes.GetCount();
    for (int i = 0; i < count; ++i) {
        const BYTE type = m_strokes.GetType(i);
        if (type == CSignatureStrokes::typeMove) {
            dc.MoveTo(m_strokes.MapPoint(i, c, b, ox, oy));
        } else if (type == 2 || type == 3) {
            dc.LineTo(m_strokes.MapPoint(i, c, b, ox, oy));
        } else if ((type == 4 || type == 5) && i > 0) {
            // A cubic cut short at the end of the list is not drawn.
            if (i + 2 >= count)
                break;
            POINT cubic[4];
            for (int k = 0; k < 4; ++k) {
                const CPoint p = m_strokes.MapPoint(i - 1 + k, c, b, ox, oy);
                cubic[k] = POINT{p.x, p.y};
            }
            const std::vector<POINT> flat = CSignatureStrokes::FlattenBezier(cubic, 4);
            for (size_t k = 1; k < flat.size(); ++k)
                dc.LineTo(flat[k].x, flat[k].y);
            // With the loop's own step this passes the cubic's three entries.
            i += 2;
        }
    }
    // The old objects go back before pen is destroyed, as GDI must not delete a pen that is still
    // selected.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void CSignatureDraw::OnLButtonDown(UINT, CPoint point)
{
    const CSize client = ClientSize();
    if (!m_inputEnabled || client.cx <= 0 || client.cy <= 0)
        return;
    m_drawing = TRUE;
    // With the mouse captured, the release arrives even outside the panel and ends the stroke.
    // Points out there are stored as fractions below 0 or above 1.
    SetCapture();
    // OnLButtonUp uses this index to find where the raw stroke begins.
    m_moveIndex = m_strokes.AddPoint(static_cast<double>(point.x) / client.cx, static_cast<double>(point.y) / client.cy,
                                     CSignatureStrokes::typeMove);
}

void CSignatureDraw::OnMouseMove(UINT, CPoint point)
{
    const CSize client = ClientSize();
    if (!m_drawing || client.cx <= 0 || client.cy <= 0)
        return;
    m_strokes.AddPoint(static_cast<double>(point.x) / client.cx, static_cast<double>(point.y) / client.cy,
                       CSignatureStrokes::typeLine);
    Repaint();
}

void CSignatureDraw::OnLButtonUp(UINT, CPoint)
{
    if (!m_drawing)
        return;
    ::ReleaseCapture();
    m_drawing = FALSE;
    const CSize client = ClientSize();
    // The stroke is smoothed from its move point on; the move point stays.
    CFitPointArray pixels;
    for (int i = m_moveIndex; i < m_strokes.GetCount(); ++i) {
        double x = 0;
        double y = 0;
        const int type = m_strokes.GetPoint(i, x, y);
        const CFitPoint p{x * client.cx, y * client.cy, static_cast<BYTE>(type)};
        // Repeated positions give the fitter no direction.
        if (pixels.GetSize() > 0 && pixels[pixels.GetSize() - 1].x == p.x && pixels[pixels.GetSize() - 1].y == p.y)
            continue;
        pixels.Add(p);
    }
    // The raw points are already copied to pixels, so they can be removed before AppendStroke adds
    // their replacement at the end. After a click without movement only the move point remains.
    m_strokes.RemoveFrom(m_moveIndex + 1);
    SimplifyPolyline(pixels, kSimplifyTolerance);
    AppendStroke(pixels, m_fitCurves != 0);
    Repaint();
}

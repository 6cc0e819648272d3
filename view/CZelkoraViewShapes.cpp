/*
 * Drives the press, move and release of the tools that drag out a rectangle. ShapeButtonDown puts
 * both corners of m_dragRect at the start point, RubberBandMove follows the mouse, and
 * ShapeButtonUp hands the final rectangle to the create hook of the current tool. Frame tools take
 * two gestures: the first release keeps the outer rectangle and raises m_clickCount, and the next
 * press fixes the hole and makes the object. Feedback drawn again over the same rectangle erases
 * itself, so m_dragRect must not change between drawing a figure and erasing it.
 */
#include "view/CZelkoraView.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "document/CZelkoraDoc.h"
#include "geometry/CBezier.h"
#include "platform/classlib/CClientDC.h"
#include "view/CToolTable.h"

namespace {

// A start coordinate this close to the canvas origin starts exactly on it.
int SnapToOrigin(int v)
{
    return std::abs(v) <= 3 ? 0 : v;
}

void DrawFigure(CDC* dc, CBezier& figure, const RECT& r)
{
    // A drag up or left leaves right less than left or bottom less than top. Draw takes a corner
    // and a size, so the edges are put in order first.
    CRect rect(r);
    rect.NormalizeRect();
    figure.Draw(dc->m_hDC, rect.left, rect.top, rect.Width(), rect.Height(), 0, 0, 0, 1);
}

} // namespace

// ------------------------------------------------------------ each tool's steps

namespace {

void RubberBandFeedback(CZelkoraView& view, CDC* dc)
{
    view.DrawRubberBand(dc, view.m_dragRect);
}

void EllipseFeedback(CZelkoraView& view, CDC* dc)
{
    CBezier figure;
    figure.MakeEllipse();
    DrawFigure(dc, figure, view.m_dragRect);
}

void RoundRectFeedback(CZelkoraView& view, CDC* dc)
{
    CRect rect(view.m_dragRect);
    rect.NormalizeRect();
    CBezier figure;
    // The radius is stored in 1024ths, so 512 gives 0.5.
    figure.MakeRoundRect(view.m_roundRadius / 1024.0, rect.Width(), rect.Height());
    DrawFigure(dc, figure, rect);
}

// A frame tool's figure, and after its first gesture the outer one too.
void FrameFeedback(CZelkoraView& view, CDC* dc, CBezier& figure)
{
    DrawFigure(dc, figure, view.m_dragRect);
    if (view.m_clickCount >= 1)
        DrawFigure(dc, figure, view.m_frameOuterRect);
}

void TorusFeedback(CZelkoraView& view, CDC* dc)
{
    CBezier figure;
    figure.MakeEllipse();
    FrameFeedback(view, dc, figure);
}

void RectFrameFeedback(CZelkoraView& view, CDC* dc)
{
    CBezier figure;
    figure.MakeRectangle();
    FrameFeedback(view, dc, figure);
}

void CreateRectangle(CZelkoraView& view, const CRect& rect)
{
    view.CreateRectangleObject(rect);
}

void CreateRoundRect(CZelkoraView& view, const CRect& rect)
{
    view.CreateRoundRectObject(rect);
}

void CreateStar(CZelkoraView& view, const CRect& rect)
{
    view.CreateStarObject(rect);
}

// Ellipses, sparkles, lens flares and push-back objects start as ellipses.
void CreateEllipse(CZelkoraView& view, const CRect& rect)
{
    view.CreateEllipseToolObject(view.m_toolMode, rect);
}

} // namespace

// The first hook draws the feedback and the second makes the object. A null hook skips that step,
// so a zoom frame makes no object at release.
const ShapeToolHooks kZoomFrame{RubberBandFeedback, nullptr};
const ShapeToolHooks kRectangleTool{RubberBandFeedback, CreateRectangle};
const ShapeToolHooks kEllipseTool{EllipseFeedback, CreateEllipse};
const ShapeToolHooks kRoundRectTool{RoundRectFeedback, CreateRoundRect};
const ShapeToolHooks kStarTool{nullptr, CreateStar};
// The frames make their object at the second gesture's press.
const ShapeToolHooks kTorusTool{TorusFeedback, nullptr};
const ShapeToolHooks kRectFrameTool{RectFrameFeedback, nullptr};

// ------------------------------------------------------------ feedback

void CZelkoraView::DrawShapeFeedback(CDC* dc)
{
    const ShapeToolHooks* shape = CToolTable::Get(m_toolMode).shape;
    if (shape != nullptr && shape->feedback != nullptr)
        shape->feedback(*this, dc);
}

// ------------------------------------------------------------ gestures

void CZelkoraView::ShapeButtonDown(UINT nFlags, CPoint point)
{
    const bool frame = IsFrameTool();
    if (frame && m_captured && m_clickCount > 0) {
        // The second gesture of a frame tool: the hole is fixed here.
        EndToolCapture();
        RubberBandMove(nFlags, point);
        CRect hole(m_dragRect);
        hole.NormalizeRect();
        m_dragRect = hole;
        if (m_hWnd != nullptr) {
            // RubberBandMove drew the last figures; erase them again.
            CClientDC dc(this);
            OnPrepareDC(&dc);
            DrawShapeFeedback(&dc);
        }
        m_clickCount = 0;
        if (m_toolMode == ToolMode::AddRectFrame)
            CreateFrameObject(m_frameOuterRect, hole);
        else
            CreateTorusObject(m_frameOuterRect, hole);
        ShowRectStatus(nullptr);
        EndTool();
        return;
    }
    BeginToolCapture();
    RefreshCursor();
    if (frame)
        m_clickCount = 0;
    CPoint start(SnapToOrigin(point.x), SnapToOrigin(point.y));
    start = SnapPoint(start, false, true, true, 0, 0, 0);
    m_dragRect = RECT{start.x, start.y, start.x, start.y};
    const CRect status(m_dragRect);
    ShowRectStatus(&status);
}

void CZelkoraView::RubberBandMove(UINT nFlags, CPoint point)
{
    std::unique_ptr<CClientDC> dc;
    if (m_hWnd != nullptr) {
        dc = std::make_unique<CClientDC>(this);
        OnPrepareDC(dc.get());
    }
    // Drawn before m_dragRect changes, this erases the figure of the previous move; the same call
    // after the changes draws the new one.
    if (dc != nullptr)
        DrawShapeFeedback(dc.get());

    const bool zoom = m_toolMode == ToolMode::Zoom;
    const int e = m_toolMode == ToolMode::AddRectangle || m_toolMode == ToolMode::AddRectFrame ? -1 : 0;
    point = SnapPoint(point, true, !zoom, !zoom, e, 0, 0);
    m_dragRect.right = point.x;
    m_dragRect.bottom = point.y;
    if ((nFlags & MK_SHIFT) != 0) {
        const int d = std::max(m_dragRect.right - m_dragRect.left, m_dragRect.bottom - m_dragRect.top);
        m_dragRect.right = m_dragRect.left + d;
        m_dragRect.bottom = m_dragRect.top + d;
    }
    // In the second gesture the hole is centred in the outer rectangle and replaces the corner set
    // above, Shift included. Its half sizes are capped at the outer ones. With an outer of (0, 0,
    // 200, 100) and the mouse at (170, 60), hx is 70 and hy is 10, so with Ctrl the hole is (30,
    // 40, 170, 60).
    if (IsFrameTool() && m_clickCount > 0) {
        const CRect& o = m_frameOuterRect;
        const int cx = o.left + o.Width() / 2;
        const int cy = o.top + o.Height() / 2;
        const int hw = o.Width() / 2;
        const int hh = o.Height() / 2;
        const int hx = std::min(static_cast<int>(std::abs(point.x - cx)), hw);
        const int hy = std::min(static_cast<int>(std::abs(point.y - cy)), hh);
        m_dragRect = RECT{cx - hx, cy - hy, cx + hx, cy + hy};
        if ((nFlags & MK_CONTROL) == 0) {
            // Without Ctrl the frame is equally thick on all sides, and only the horizontal
            // distance sets the thickness. In the same example t is min(30, 100, 50) = 30 and the
            // hole is (30, 30, 170, 70). The caps hw and hh keep the deflated rectangle from
            // turning inside out.
            const int t = std::min({static_cast<int>(std::abs(cx - hx - o.left)), hw, hh});
            CRect uniform = o;
            uniform.DeflateRect(t, t);
            m_dragRect = uniform;
        }
    }

    if (dc != nullptr)
        DrawShapeFeedback(dc.get());
    dc.reset();
    const CRect status(m_dragRect);
    ShowRectStatus(&status);
}

void CZelkoraView::ShapeButtonUp(UINT nFlags, CPoint point)
{
    if (!m_captured) {
        EndToolCapture();
        return;
    }
    const bool frame = IsFrameTool();
    if (frame) {
        if (m_clickCount > 0)
            return;
        if (m_hWnd != nullptr) {
            CClientDC dc(this);
            OnPrepareDC(&dc);
            // Erase before the count rises: from a count of 1 on, FrameFeedback also draws
            // m_frameOuterRect, which is set for this gesture only below.
            DrawShapeFeedback(&dc);
        }
        ++m_clickCount;
        CRect outer(m_dragRect);
        outer.NormalizeRect();
        m_frameOuterRect = outer;
        const CPoint centre(outer.left + outer.Width() / 2, outer.top + outer.Height() / 2);
        // The hole starts as a point at the centre. The capture is kept, because ShapeButtonDown
        // knows the second gesture by m_captured and a positive count.
        m_dragRect = RECT{centre.x, centre.y, centre.x, centre.y};
        return;
    }
    EndToolCapture();
    // Erase while m_dragRect still holds the corners last drawn; the release point is taken in
    // only afterwards.
    if (m_hWnd != nullptr) {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        DrawShapeFeedback(&dc);
    }
    point = SnapPoint(point, true, true, true, 0, 0, 0);
    m_dragRect.right = point.x;
    m_dragRect.bottom = point.y;
    const CRect rect = NormalizedSquare(CRect(m_dragRect), nFlags);
    m_dragRect = rect;
    const ShapeToolHooks* shape = CToolTable::Get(m_toolMode).shape;
    if (shape != nullptr && shape->create != nullptr)
        shape->create(*this, rect);
    EndTool();
}

CRect CZelkoraView::NormalizedSquare(CRect rect, UINT nFlags)
{
    // The edges are ordered first, so the top left corner stays and the square grows right and
    // down: with Shift, (10, 10, 60, 40) becomes (10, 10, 60, 60).
    rect.NormalizeRect();
    if ((nFlags & MK_SHIFT) != 0) {
        const int d = std::max(rect.Width(), rect.Height());
        rect.right = rect.left + d;
        rect.bottom = rect.top + d;
    }
    return rect;
}

#include "view/CZelkoraView.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "document/CZelkoraDoc.h"
#include "geometry/CBezier.h"
#include "platform/classlib/CClientDC.h"

namespace {

// A start coordinate this close to the canvas origin starts exactly on it.
int SnapToOrigin(int v)
{
    return std::abs(v) <= 3 ? 0 : v;
}

void DrawFigure(CDC* dc, CBezier& figure, const RECT& r)
{
    CRect rect(r);
    rect.NormalizeRect();
    figure.Draw(dc->m_hDC, rect.left, rect.top, rect.Width(), rect.Height(), 0, 0, 0, 1);
}

} // namespace

// ------------------------------------------------------------ feedback

void CZelkoraView::DrawShapeFeedback(CDC* dc)
{
    CBezier figure;
    switch (m_toolMode) {
    case ToolMode::Zoom:
    case ToolMode::AddRectangle:
        DrawRubberBand(dc, m_dragRect);
        break;
    case ToolMode::AddEllipse:
    case ToolMode::AddSparkle:
    case ToolMode::AddLensFlare:
    case ToolMode::AddPushBack:
        figure.MakeEllipse();
        DrawFigure(dc, figure, m_dragRect);
        break;
    case ToolMode::AddRoundedRectangle: {
        CRect rect(m_dragRect);
        rect.NormalizeRect();
        figure.MakeRoundRect(m_roundRadius / 1024.0, rect.Width(), rect.Height());
        DrawFigure(dc, figure, rect);
        break;
    }
    case ToolMode::AddTorus:
        figure.MakeEllipse();
        DrawFigure(dc, figure, m_dragRect);
        if (m_clickCount >= 1)
            DrawFigure(dc, figure, m_frameOuterRect);
        break;
    case ToolMode::AddRectFrame:
        figure.MakeRectangle();
        DrawFigure(dc, figure, m_dragRect);
        if (m_clickCount >= 1)
            DrawFigure(dc, figure, m_frameOuterRect);
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------ gestures

void CZelkoraView::ShapeButtonDown(UINT nFlags, CPoint point)
{
    const bool frame = m_toolMode == ToolMode::AddTorus || m_toolMode == ToolMode::AddRectFrame;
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
    if ((m_toolMode == ToolMode::AddTorus || m_toolMode == ToolMode::AddRectFrame) && m_clickCount > 0) {
        const CRect& o = m_frameOuterRect;
        const int cx = o.left + o.Width() / 2;
        const int cy = o.top + o.Height() / 2;
        const int hw = o.Width() / 2;
        const int hh = o.Height() / 2;
        const int hx = std::min(static_cast<int>(std::abs(point.x - cx)), hw);
        const int hy = std::min(static_cast<int>(std::abs(point.y - cy)), hh);
        m_dragRect = RECT{cx - hx, cy - hy, cx + hx, cy + hy};
        if ((nFlags & MK_CONTROL) == 0) {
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
    const bool frame = m_toolMode == ToolMode::AddTorus || m_toolMode == ToolMode::AddRectFrame;
    if (frame) {
        if (m_clickCount > 0)
            return;
        if (m_hWnd != nullptr) {
            CClientDC dc(this);
            OnPrepareDC(&dc);
            DrawShapeFeedback(&dc);
        }
        ++m_clickCount;
        CRect outer(m_dragRect);
        outer.NormalizeRect();
        m_frameOuterRect = outer;
        const CPoint centre(outer.left + outer.Width() / 2, outer.top + outer.Height() / 2);
        m_dragRect = RECT{centre.x, centre.y, centre.x, centre.y};
        return;
    }
    EndToolCapture();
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
    switch (m_toolMode) {
    case ToolMode::AddRectangle:
        CreateRectangleObject(rect);
        break;
    case ToolMode::AddRoundedRectangle:
        CreateRoundRectObject(rect);
        break;
    case ToolMode::AddStar:
        CreateStarObject(rect);
        break;
    case ToolMode::AddEllipse:
    case ToolMode::AddSparkle:
    case ToolMode::AddLensFlare:
    case ToolMode::AddPushBack:
        CreateEllipseToolObject(m_toolMode, rect);
        break;
    default:
        break;
    }
    EndTool();
}

CRect CZelkoraView::NormalizedSquare(CRect rect, UINT nFlags)
{
    rect.NormalizeRect();
    if ((nFlags & MK_SHIFT) != 0) {
        const int d = std::max(rect.Width(), rect.Height());
        rect.right = rect.left + d;
        rect.bottom = rect.top + d;
    }
    return rect;
}

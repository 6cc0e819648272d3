/*
 * Turns mouse messages into the points of curves, poly-lines, pencil strokes and arrow lines, and
 * hands them on when the gesture ends. Button-down starts or extends a figure, moves redraw it and
 * button-up settles handles or strokes, while double-click, right click and FinishPathGesture end
 * it early. Point records collect in m_pointList, arrow clicks in m_clickPoints and m_clickCount.
 * Feedback is erased by drawing the same figure again, so the handlers hide it before they change
 * the points it is drawn from.
 */
#include "view/CZelkoraView.h"

#include <cstdlib>
#include <vector>

#include "geometry/CBezierItem.h"
#include "platform/classlib/CClientDC.h"

// The path tools: Add Curve (8) and Add Poly-line (32) collect three records
// per click (in-handle, anchor, out-handle), the pencils (14, 41) one record
// per mouse message, the arrow line (23) three clicks.

namespace {

bool IsClickPathMode(ToolMode mode)
{
    return mode == ToolMode::AddCurve || mode == ToolMode::AddPolyline;
}

bool IsPencilMode(ToolMode mode)
{
    return mode == ToolMode::Pencil || mode == ToolMode::SmoothPencil;
}

// The figure of the current mode at a point, on a client DC in canvas units.
void DrawPathFigure(CZelkoraView& view, CPoint point, bool dragging)
{
    if (view.m_hWnd == nullptr)
        return;
    CClientDC dc(&view);
    view.OnPrepareDC(&dc);
    if (IsClickPathMode(view.m_toolMode))
        view.DrawBezierInProgress(&dc, point, dragging);
    else if (IsPencilMode(view.m_toolMode))
        view.DrawPolylineInProgress(&dc);
    else if (view.m_toolMode == ToolMode::AddArrowLine)
        view.DrawArrowLineInProgress(&dc, point);
}

// Each record is a new heap object at the same point, and the list holds the pointers. With a
// count of 3 a node starts with both handles lying on its anchor, which means no curvature until
// SetSmoothHandles moves them.
void AppendRecords(CTypedPtrList<CObList, CBezierItem*>& list, CPoint point, int count)
{
    for (int i = 0; i < count; ++i)
        list.AddTail(new CBezierItem(point.x, point.y));
}

} // namespace

// ------------------------------------------------------------ shared steps

bool CZelkoraView::IsNearPathStart(CPoint point) const
{
    // The test is a square, not a circle, and the limit is exclusive: with a start at (100, 100),
    // the point (103, 97) is near and (104, 100) is not.
    return std::abs(point.x - m_pathStart.x) < 4 && std::abs(point.y - m_pathStart.y) < 4;
}

// Any figure still on screen is erased first, at its own old point. The new point and dragging
// flag are stored because HidePathFeedback must repeat exactly this drawing later.
void CZelkoraView::ShowPathFeedback(CPoint point, bool dragging)
{
    if (m_pathFeedbackShown)
        HidePathFeedback();
    m_pathFeedbackShown = true;
    m_pathFeedbackPoint = point;
    m_pathFeedbackDragging = dragging;
    DrawPathFigure(*this, point, dragging);
}

// Erases by drawing a second time with the remembered point and flag. The mode, the records and
// the arrow clicks must still be those of the first drawing, otherwise the two figures differ and
// traces stay behind. A call with nothing shown does nothing, so callers need not check.
void CZelkoraView::HidePathFeedback()
{
    if (!m_pathFeedbackShown)
        return;
    m_pathFeedbackShown = false;
    DrawPathFigure(*this, m_pathFeedbackPoint, m_pathFeedbackDragging);
}

void CZelkoraView::SetSmoothHandles(CPoint point)
{
    std::vector<CBezierItem*> records;
    for (POSITION pos = m_pointList.GetHeadPosition(); pos != nullptr;)
        records.push_back(m_pointList.GetNext(pos));
    // A node is three records; anything shorter has no handles to set.
    const size_t n = records.size();
    if (n < 3)
        return;
    // Only the last node changes. The out-handle goes to the point and the in-handle to its mirror
    // image through the anchor: anchor (100, 50) and point (120, 60) give an in-handle of (80,
    // 40), so the curve passes the anchor without a kink.
    const CBezierItem& anchor = *records[n - 2];
    records[n - 1]->m_x = point.x;
    records[n - 1]->m_y = point.y;
    records[n - 3]->m_x = 2 * anchor.m_x - point.x;
    records[n - 3]->m_y = 2 * anchor.m_y - point.y;
}

// Ends a click path without joining it to its start; the FALSE marks it open, where the closing
// click in PathToolButtonDown passes TRUE. The feedback goes first, while the records it was drawn
// from are still there.
void CZelkoraView::FinishOpenPath()
{
    HidePathFeedback();
    EndToolCapture();
    CreatePathObject(FALSE);
    ShowRectStatus(nullptr);
    EndTool();
}

void CZelkoraView::FinishArrowLine()
{
    HidePathFeedback();
    CreateArrowObject();
    EndToolCapture();
    m_pathClosing = 0;
    RefreshCursor();
    EndTool();
}

// Drops an unfinished figure without creating an object and returns whether there was one. For the
// click paths, the marker that follows the mouse before the first click already counts, because it
// sets m_pathFeedbackShown. Other tools get false and keep their state.
bool CZelkoraView::AbandonPathGesture()
{
    bool inProgress = m_pathFeedbackShown;
    if (IsClickPathMode(m_toolMode))
        inProgress = inProgress || !m_pointList.IsEmpty();
    else if (IsPencilMode(m_toolMode))
        inProgress = inProgress || m_captured;
    else if (m_toolMode == ToolMode::AddArrowLine)
        inProgress = inProgress || m_clickCount > 0;
    else
        return false;
    if (!inProgress)
        return false;
    // Must come before the list is cleared and the click count reset, since erasing redraws the
    // figure from them.
    HidePathFeedback();
    // A pencil keeps its last finished stroke's points; they are no longer needed.
    ClearPointList();
    m_clickCount = 0;
    m_pathClosing = 0;
    return true;
}

// Completes what is there instead of dropping it. An arrow line goes through the double-click
// path, which makes an object only from two clicks on; the point passed is not read there in arrow
// mode.
void CZelkoraView::FinishPathGesture()
{
    if (IsClickPathMode(m_toolMode) && !m_pointList.IsEmpty())
        FinishOpenPath();
    else if (m_toolMode == ToolMode::AddArrowLine && m_captured && m_clickCount > 0)
        PathToolDoubleClick(0, m_dragAnchor);
}

// ------------------------------------------------------------ handlers

void CZelkoraView::PathToolButtonDown(UINT nFlags, CPoint point)
{
    const bool shift = (nFlags & MK_SHIFT) != 0;
    if (IsClickPathMode(m_toolMode)) {
        CPoint at = SnapPoint(point, false, true, true, 0, 0, 0);
        m_pathClosing = 0;
        // The first click only sets the start: nothing is created, and m_pathStart becomes the
        // point that later clicks are tested against for closing.
        if (m_pointList.IsEmpty()) {
            // The marker of the moves before it is erased while the list is still empty.
            HidePathFeedback();
            m_pathStart = at;
            m_dragAnchor = at;
            BeginToolCapture();
            // A curve's first press may pull out handles, so moves are treated as a drag until
            // release. A poly-line has none, and with 0 the next move draws the segment to the
            // mouse instead of being ignored.
            m_captured = m_toolMode == ToolMode::AddCurve ? 1 : 0;
            AppendRecords(m_pointList, at, 3);
            ShowPathFeedback(at, false);
            m_dragRect = RECT{at.x, at.y, at.x, at.y};
            const CRect status(m_dragRect);
            ShowRectStatus(&status);
            return;
        }
        // The last move already constrained and snapped the point.
        if (shift || m_toolMode == ToolMode::AddPolyline)
            at = m_dragAnchor;
        HidePathFeedback();
        // A click near the start closes the path and adds no node of its own, so the start is not
        // doubled.
        if (IsNearPathStart(at)) {
            EndToolCapture();
            CreatePathObject(TRUE);
            ShowRectStatus(nullptr);
            EndTool();
            return;
        }
        AppendRecords(m_pointList, at, 3);
        m_dragAnchor = at;
        m_dragRect = RECT{at.x, at.y, at.x, at.y};
        // Corner nodes have no drag phase. The point equals the new anchor, so both handles stay
        // on it: 2 * a - a = a.
        if (shift || m_toolMode == ToolMode::AddPolyline) {
            SetSmoothHandles(at);
            ShowPathFeedback(at, false);
            const CRect status(m_dragRect);
            ShowRectStatus(&status);
        } else {
            // The new node's handles are pulled out until the release.
            BeginToolCapture();
            ShowPathFeedback(at, true);
        }
        return;
    }
    // Each press starts a fresh stroke. The old points are cleared only after the feedback drawn
    // from them has been erased.
    if (IsPencilMode(m_toolMode)) {
        HidePathFeedback();
        ClearPointList();
        AppendRecords(m_pointList, point, 1);
        m_pathStart = point;
        m_dragAnchor = point;
        BeginToolCapture();
        m_pathClosing = 0;
        ShowPathFeedback(point, false);
        return;
    }
    if (m_toolMode == ToolMode::AddArrowLine) {
        HidePathFeedback();
        // A third click whose release never came starts a new line.
        if (m_clickCount < 0 || m_clickCount > 2)
            m_clickCount = 0;
        m_dragAnchor = point;
        switch (m_clickCount) {
        case 0:
            m_clickPoints[0] = point;
            break;
        case 1:
            m_clickPoints[1] = point;
            break;
        default:
            // The third point takes its height from the second, so the last segment is horizontal:
            // clicks at (10, 10), (40, 30) and (90, 55) end the line at (90, 30).
            // PathToolMouseMove shows the same constraint beforehand.
            m_clickPoints[2] = POINT{point.x, m_clickPoints[1].y};
            break;
        }
        ++m_clickCount;
        ShowPathFeedback(point, false);
        BeginToolCapture();
        m_dragRect = RECT{point.x, point.y, point.x, point.y};
        const CRect status(m_dragRect);
        ShowRectStatus(&status);
    }
}

void CZelkoraView::PathToolMouseMove(UINT nFlags, CPoint point, CPoint)
{
    if (IsClickPathMode(m_toolMode)) {
        // While a curve node is being dragged, the records stay untouched and the point only feeds
        // the figure; PathToolButtonUp writes the handles.
        if (m_captured && m_toolMode == ToolMode::AddCurve) {
            FollowPathPoint(point, true);
            return;
        }
        if (m_captured)
            return;
        CPoint at = SnapPoint(point, false, true, true, 0, 0, 0);
        const bool hasPoints = !m_pointList.IsEmpty();
        // Shift keeps the new segment horizontal or vertical by the larger distance from the last
        // record. With the last one at (50, 50), a move to (90, 60) becomes (90, 50); equal
        // distances give a vertical segment.
        if (hasPoints && (nFlags & MK_SHIFT) != 0) {
            const CBezierItem* last = m_pointList.GetTail();
            const int dx = at.x - static_cast<int>(last->m_x);
            const int dy = at.y - static_cast<int>(last->m_y);
            if (std::abs(dy) < std::abs(dx))
                at.y = static_cast<int>(last->m_y);
            else
                at.x = static_cast<int>(last->m_x);
        }
        ShowPathFeedback(at, false);
        // The next click reuses this constrained point instead of its own position, so the node
        // lands where the feedback showed it.
        m_dragAnchor = at;
        if (hasPoints) {
            m_dragRect.right = at.x;
            m_dragRect.bottom = at.y;
            const CRect status(m_dragRect);
            ShowRectStatus(&status);
        }
        // Before the first click the start is that of an earlier path.
        m_pathClosing = hasPoints && IsNearPathStart(at) ? 1 : 0;
        RefreshCursor();
        return;
    }
    if (!m_captured)
        return;
    if (IsPencilMode(m_toolMode)) {
        HidePathFeedback();
        AppendRecords(m_pointList, point, 1);
        ShowPathFeedback(point, false);
        // A short scribble ending near its start is not taken as a loop yet.
        const bool atStart = IsNearPathStart(point);
        // The count includes the record just added: the press gives one and each move another, so
        // the fifth move is the first that can mark the stroke as closing.
        if (atStart && m_pointList.GetCount() < 6) {
            m_pathClosing = 0;
        } else {
            m_pathClosing = atStart ? 1 : 0;
            RefreshCursor();
        }
        m_dragAnchor = point;
        return;
    }
    if (m_toolMode == ToolMode::AddArrowLine) {
        // The last segment is always horizontal.
        if (m_clickCount == 2)
            point.y = m_clickPoints[1].y;
        ShowPathFeedback(point, false);
        m_dragAnchor = point;
        m_dragRect.right = point.x;
        m_dragRect.bottom = point.y;
        const CRect status(m_dragRect);
        ShowRectStatus(&status);
    }
}

void CZelkoraView::PathToolButtonUp(UINT, CPoint point)
{
    if (!m_captured)
        return;
    if (m_toolMode == ToolMode::AddCurve) {
        EndToolCapture();
        const CPoint at = SnapPoint(point, false, true, true, 0, 0, 0);
        // The figure depends on the handles, so it is erased before they move; FollowPathPoint
        // then draws it anew with the final ones.
        HidePathFeedback();
        SetSmoothHandles(at);
        FollowPathPoint(at, false);
        return;
    }
    if (IsPencilMode(m_toolMode)) {
        EndToolCapture();
        m_pathClosing = 0;
        RefreshCursor();
        HidePathFeedback();
        AppendRecords(m_pointList, point, 1);
        // Whether the stroke becomes a loop depends only on the release point, whatever the number
        // of records.
        CreateFreePathObject(IsNearPathStart(point) ? TRUE : FALSE);
        return;
    }
    // The first two releases leave the line open; only the release after the third click finishes
    // it.
    if (m_toolMode == ToolMode::AddArrowLine && m_clickCount > 2)
        FinishArrowLine();
}

void CZelkoraView::PathToolDoubleClick(UINT nFlags, CPoint point)
{
    if (IsClickPathMode(m_toolMode)) {
        FinishOpenPath();
        return;
    }
    // The second press of a fast double click arrives as this message instead of a button-down, so
    // it has to start a stroke itself.
    if (IsPencilMode(m_toolMode)) {
        PathToolButtonDown(nFlags, point);
        return;
    }
    if (m_toolMode != ToolMode::AddArrowLine || !m_captured)
        return;
    HidePathFeedback();
    // One click has no second point yet: there is no line to make.
    if (m_clickCount >= 2) {
        // With the third point equal to the second, the last segment has no length and the line
        // ends at the second click.
        m_clickPoints[2] = m_clickPoints[1];
        CreateArrowObject();
    }
    ShowRectStatus(nullptr);
    EndToolCapture();
    m_pathClosing = 0;
    RefreshCursor();
    EndTool();
}

void CZelkoraView::PathToolRButtonDown(UINT, CPoint point)
{
    if (IsClickPathMode(m_toolMode)) {
        FinishOpenPath();
        m_suppressContextMenu = 1;
        return;
    }
    if (IsPencilMode(m_toolMode)) {
        HidePathFeedback();
        EndTool();
        m_suppressContextMenu = 1;
        return;
    }
    if (m_toolMode != ToolMode::AddArrowLine || !m_captured)
        return;
    m_dragAnchor = point;
    // With no click yet, the right button sets the first point and the gesture goes on.
    if (m_clickCount <= 0) {
        m_clickPoints[0] = point;
        m_clickCount = 1;
        return;
    }
    HidePathFeedback();
    // The right click supplies the missing point. After one click it serves as second and third
    // point, giving a single segment; after two it is the third, held at the second point's
    // height.
    if (m_clickCount == 1) {
        m_clickPoints[1] = point;
        m_clickPoints[2] = point;
    } else {
        m_clickPoints[2] = POINT{point.x, m_clickPoints[1].y};
    }
    ++m_clickCount;
    CreateArrowObject();
    ShowRectStatus(nullptr);
    EndToolCapture();
    EndTool();
    m_suppressContextMenu = 1;
}

// Remembers the point for the next click, redraws the figure and stretches the status rectangle,
// whose left and top stay at the last node.
void CZelkoraView::FollowPathPoint(CPoint point, bool dragging)
{
    m_dragAnchor = point;
    ShowPathFeedback(point, dragging);
    m_dragRect.right = point.x;
    m_dragRect.bottom = point.y;
    const CRect status(m_dragRect);
    ShowRectStatus(&status);
}

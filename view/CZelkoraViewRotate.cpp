// The rotate tool (mode 9) turns one object, or the members of a group, by
// dragging around a pivot; the skew tool (mode 15) shifts the edge middles of
// one object. Both stay in their mode after each drag.
#include "view/CZelkoraView.h"

#include <cmath>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CClientDC.h"

namespace {

const double kPi = 3.14159265358979323846;

CString AngleText(int angle, const CDrawObject* object)
{
    CString text;
    text.Format(L"Rotation Angle Y: %d ", angle);
    // A bitmap layer of a shape turns with the texture tool, not with this one.
    if (object != nullptr && !object->IsBitmap() && object->HasBitmap())
        text += L" (To Rotate Bitmap Layer use Texture Size & Rotation tool)";
    return text;
}

// The update rectangle widened by the shadow, so that a repaint also covers the shadow's old and
// new place.
CRect RepaintArea(const CDrawObject* object)
{
    return object->AddShadowExtent(object->GetUpdateRect());
}

} // namespace

// Gives the direction from the centre to a point in degrees, from 0 up to but not including 360: 0
// above, 90 left, 180 below, 270 right, with y growing downwards. Points on the centre's vertical
// are answered first, since the division would be by zero. With the centre at (0, 0), the point
// (-10, -10) gives 90 - 45 = 45; (10, -10) gives 90 + 45 = 135, and the added 180 makes it 315.
double CZelkoraView::PointAngle(double x, double y, double cx, double cy)
{
    if (x == cx)
        return y >= cy ? 180.0 : 0.0;
    double angle = 90.0 - std::atan(-(y - cy) / (cx - x)) * 180.0 / kPi;
    if (cx - x < 0)
        angle += 180.0;
    return angle;
}

// Draws the outline for the current m_rotateAngle. Calls go in pairs: one with the old angle takes
// the drawn outline off, one after the change puts the new one on, so the angle must not change
// between drawing and removal. The active object takes precedence over a group.
void CZelkoraView::ToggleRotateOutline(bool marker)
{
    if (m_hWnd == nullptr)
        return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    if (m_activeObject != nullptr) {
        const CPoint pivot = m_activeObject->GetOuterCenter();
        DrawRotatedOutline(&dc, m_activeObject, m_rotateAngle, pivot.x, pivot.y, marker);
    } else if (m_selectionGroup != nullptr) {
        DrawMultiRotateOutline(&dc, m_rotateAngle);
    }
}

void CZelkoraView::ToggleSkewHandles()
{
    if (m_hWnd == nullptr || m_activeObject == nullptr)
        return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    DrawSkewHandles(&dc);
}

// ------------------------------------------------------------ dispatch

void CZelkoraView::RotateToolButtonDown(UINT nFlags, CPoint point)
{
    if (m_toolMode == ToolMode::Skew) {
        SkewToolButtonDown(nFlags, point);
        return;
    }
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    CDrawObject* w = document->ObjectAtPoint(point, (nFlags & MK_CONTROL) != 0, TRUE);
    m_rotateAngle = 0;
    if (w != nullptr) {
        m_prevBounds = RepaintArea(w);
        m_activeObject = w;
        ToggleRotateOutline(true);
    } else {
        CGroup* group = document->GroupAtPoint(point);
        if (group == nullptr) {
            SetSelection(nullptr);
            return;
        }
        // Clearing comes first: it empties the list that SelectGroupMembers then fills, and it
        // resets m_selectionGroup, which is therefore set only further down.
        ClearMultiSelection();
        SelectGroupMembers(group);
        // Move and release test the active object first, so it must be null for the group to turn.
        m_activeObject = nullptr;
        GetSelectionBounds(m_prevBounds, FALSE);
        double left = 0, top = 0, right = 0, bottom = 0;
        if (GetObjectsExtent(left, top, right, bottom)) {
            // The pivot is held in doubles for the whole drag: edges 10 and 21 put it at 15.5,
            // where a CPoint would lose the half.
            m_rotateCentre[0] = (left + right) / 2;
            m_rotateCentre[1] = (top + bottom) / 2;
        } else {
            const CPoint centre = m_prevBounds.CenterPoint();
            m_rotateCentre[0] = centre.x;
            m_rotateCentre[1] = centre.y;
        }
        m_selectionGroup = group;
        ToggleRotateOutline(false);
    }
    m_dragAnchor = point;
    BeginToolCapture();
}

void CZelkoraView::RotateToolMouseMove(UINT nFlags, CPoint point, CPoint)
{
    if (m_toolMode == ToolMode::Skew) {
        SkewToolMouseMove(nFlags, point);
        return;
    }
    if (!m_captured)
        return;
    double cx = 0, cy = 0;
    if (m_activeObject != nullptr) {
        const CPoint pivot = m_activeObject->GetOuterCenter();
        cx = pivot.x;
        cy = pivot.y;
    } else if (m_selectionGroup != nullptr) {
        cx = m_rotateCentre[0];
        cy = m_rotateCentre[1];
    } else {
        return;
    }
    const bool single = m_activeObject != nullptr;
    ToggleRotateOutline(single);
    // Measured from the press point each time, so rounding does not add up over the drag. The cast
    // drops the fraction. A drag past the top differs by a full turn: from 10 to 350 degrees gives
    // 340 rather than -20, which ends in the same direction.
    m_rotateAngle =
        static_cast<int>(PointAngle(point.x, point.y, cx, cy) - PointAngle(m_dragAnchor.x, m_dragAnchor.y, cx, cy));
    ToggleRotateOutline(single);
    ShowToolHint(AngleText(m_rotateAngle, m_activeObject));
}

void CZelkoraView::RotateToolButtonUp(UINT nFlags, CPoint point)
{
    if (m_toolMode == ToolMode::Skew) {
        SkewToolButtonUp(nFlags, point);
        return;
    }
    if (!m_captured)
        return;
    EndToolCapture();
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    if (CDrawObject* object = m_activeObject) {
        // The outline comes off before Rotate changes the object it is drawn from; the pivot is
        // copied beforehand for the same reason.
        ToggleRotateOutline(true);
        CRect area = RepaintArea(object);
        const CPoint pivot = object->GetOuterCenter();
        const double px = pivot.x, py = pivot.y;
        object->Rotate(m_rotateAngle, &px, &py);
        SaveStandardCheckpoint();
        if (!document->PackageEditor)
            document->RefreshXRayObjects();
        const CRect after = RepaintArea(object);
        area.UnionRect(&area, &after);
        // m_prevBounds still holds the area from the button press, so that place is repainted
        // together with the old and the new one.
        area.UnionRect(&area, &m_prevBounds);
        InvalidateLogicalRect(area);
        m_prevBounds = after;
        // Recorded while the object is still the active one, since it is let go just below.
        RecordSelectionKeyframes(LANE_TRANSFORM, 0);
        // Each rotation leaves nothing selected; the next press selects again.
        m_activeObject = nullptr;
        OnSelectionChanged();
    } else if (m_selectionGroup != nullptr) {
        ToggleRotateOutline(false);
        CRect area;
        GetSelectionBounds(area, FALSE);
        RotateSelection(m_rotateAngle, &m_rotateCentre[0], &m_rotateCentre[1]);
        SaveStandardCheckpoint();
        if (!document->PackageEditor)
            document->RefreshXRayObjects();
        CRect after;
        GetSelectionBounds(after, FALSE);
        area.UnionRect(&area, &after);
        InvalidateLogicalRect(area);
        RecordSelectionKeyframes(LANE_TRANSFORM, 0);
        ClearMultiSelection();
        OnSelectionChanged();
    }
    m_rotateAngle = 0;
}

// ------------------------------------------------------------ skew

void CZelkoraView::SkewToolButtonDown(UINT nFlags, CPoint point)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    CDrawObject* active = m_activeObject;
    CDrawObject* w = document->ObjectAtPoint(point, (nFlags & MK_CONTROL) != 0, TRUE);
    // The handles were laid out for the active object only.
    const int handle = active != nullptr && active->GetUpdateRect().PtInRect(point) ? HitTestHandle(point) : 0;
    if (handle != 0)
        w = active;
    if (w == nullptr) {
        SetSelection(nullptr);
        return;
    }
    SetSelection(w);
    // An object that was not active before starts without a handle, so a press on it only selects;
    // a later press can drag.
    m_pressedHandle = w == active ? handle : 0;
    if (m_pressedHandle == kNoHandle)
        return;
    BeginToolCapture();
    m_dragAnchor = point;
    // In the skew tool m_dragRect is not a rectangle but four offsets, one for each handle. They
    // are zeroed before the handles are first drawn.
    m_dragRect = RECT{0, 0, 0, 0};
    ToggleSkewHandles();
}

void CZelkoraView::SkewToolMouseMove(UINT, CPoint point)
{
    if (!m_captured) {
        m_hotHandle = HitTestHandle(point);
        RefreshCursor();
        return;
    }
    if (m_activeObject == nullptr || m_pressedHandle < 1 || m_pressedHandle > 4)
        return;
    ToggleSkewHandles();
    const int dx = point.x - m_dragAnchor.x;
    const int dy = point.y - m_dragAnchor.y;
    switch (m_pressedHandle) {
    // Handles 1 and 3 move only sideways, 2 and 4 only up and down. Dragging handle 3 from x 100
    // to 130 sets right to 30 while the other three offsets stay 0.
    case 1:
        m_dragRect.left = dx;
        break;
    case 2:
        m_dragRect.top = dy;
        break;
    case 3:
        m_dragRect.right = dx;
        break;
    case 4:
        m_dragRect.bottom = dy;
        break;
    default:
        break;
    }
    ToggleSkewHandles();
}

void CZelkoraView::SkewToolButtonUp(UINT, CPoint point)
{
    if (!m_captured)
        return;
    EndToolCapture();
    CDrawObject* object = m_activeObject;
    CZelkoraDoc* document = GetDocument();
    if (object == nullptr || document == nullptr || m_pressedHandle <= 0) {
        m_dragRect = RECT{0, 0, 0, 0};
        return;
    }
    // Taken off while m_dragRect still holds the offsets the handles were drawn with; it may be
    // zeroed only after SkewByHandles has used them.
    ToggleSkewHandles();
    m_dragAnchor = point;
    CRect area = RepaintArea(object);
    object->SkewByHandles(m_dragRect.left, m_dragRect.top, m_dragRect.right, m_dragRect.bottom);
    m_dragRect = RECT{0, 0, 0, 0};
    if (!document->PackageEditor)
        document->RefreshXRayObjects();
    const CRect after = RepaintArea(object);
    area.UnionRect(&area, &after);
    InvalidateLogicalRect(area);
    m_prevBounds = object->GetUpdateRect();
    SaveStandardCheckpoint();
    RecordSelectionKeyframes(LANE_TRANSFORM, 0);
}

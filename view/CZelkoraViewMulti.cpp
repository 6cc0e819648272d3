/*
 * Handles several selected objects as one: picking them with a rubber band, by group or with
 * Shift, then moving, resizing, rotating or nudging them, or dragging them out as OLE data. A
 * press sets m_dragAnchor, m_dragRect and the tool mode, moves redraw the outline from them, and
 * the release applies the result and saves an undo step if the bounds have changed. Outlines are
 * removed by drawing them a second time in the same place, so m_dragRect must hold exactly what
 * was last drawn.
 */
#include "view/CZelkoraView.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/CAppServices.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "objects/CGroup.h"
#include "platform/classlib/CArchive.h"
#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CSharedFile.h"

namespace {

// How far the moving outline's top-left sits before a grid line, and where
// the objects land at the release.
const int kMoveGridInset = 8;
// One more than the inset used while moving: with a grid of 10 and an outline at x = 103, the grid
// gives 100, the moving outline shows at 92 and the drop lands at 91.
const int kDropGridInset = 9;
// A rubber band this small or smaller is a click.
const int kMinRubberBand = 2;

// Takes the offsets stored by BeginSelectionDrag off each edge, which turns the outer outline back
// into the box shown in the status bar: an outline at 92 around a box at 100 has offset -8, and 92
// - (-8) is 100 again.
CRect Shrunk(const RECT& rect, const CRect& offsets)
{
    return CRect(rect.left - offsets.left, rect.top - offsets.top, rect.right - offsets.right,
                 rect.bottom - offsets.bottom);
}

} // namespace

UINT CZelkoraView::ObjectClipFormat()
{
    // Registered at start-up; a view without the application registers it itself.
    if (CAppServices::m_nClipFormatObjects != 0)
        return CAppServices::m_nClipFormatObjects;
    // Registering a name that is already known returns the same number, so both ways lead to one
    // format.
    return ::RegisterClipboardFormatW(L"RUZOVODODE");
}

// ------------------------------------------------------------ the selector's press

BOOL CZelkoraView::MultiSelectionButtonDown(UINT nFlags, CPoint point)
{
    // FALSE means the press is not used up and the caller can go on with it; TRUE means it has
    // been handled here.
    if (m_multiSelection.IsEmpty())
        return FALSE;
    CZelkoraDoc* document = GetDocument();
    const bool shift = (nFlags & MK_SHIFT) != 0;
    CRect bounds;
    GetSelectionBounds(bounds, FALSE);
    if (bounds.PtInRect(point)) {
        // The object under the pointer matters only with Shift. A plain press inside the bounds
        // starts a drag, even on a gap between the selected objects.
        CDrawObject* object = shift ? document->ObjectAtPoint(point, FALSE, FALSE) : nullptr;
        if (object != nullptr) {
            ToggleMultiSelection(object);
            // After an object has been added or taken out, the selection no longer matches the
            // group it may have come from.
            m_selectionGroup = nullptr;
            return TRUE;
        }
        BeginSelectionDrag(point);
        return TRUE;
    }
    // A plain press outside drops the selection and still returns FALSE, so the same click can go
    // on to select something else.
    if (!shift) {
        DeselectAll();
        return FALSE;
    }
    if (CDrawObject* object = document->ObjectAtPoint(point, FALSE, FALSE)) {
        ToggleMultiSelection(object);
        m_selectionGroup = nullptr;
        return TRUE;
    }
    // Groups are tried only after single objects, so Shift on an object toggles just that object
    // even if a group covers the point.
    if (CGroup* group = document->GroupAtPoint(point)) {
        SelectGroupMembers(group);
        m_selectionGroup = nullptr;
        CRect area;
        GetSelectionBounds(area, FALSE);
        // The old bounds and the pending areas are added, because the frame and handles drawn for
        // the smaller selection have to go too.
        area.UnionRect(&area, &bounds);
        area.UnionRect(&area, &m_invalidAccum);
        area.UnionRect(&area, &m_prevBounds);
        InvalidateLogicalRect(area);
        return TRUE;
    }
    return FALSE;
}

// A press that hit no object either picks up the group at that point and starts dragging it, or
// starts a rubber band.
void CZelkoraView::EmptyPointButtonDown(UINT nFlags, CPoint point)
{
    CZelkoraDoc* document = GetDocument();
    CGroup* group = document->GroupAtPoint(point);
    if (group != nullptr) {
        // Without Shift the group replaces the selection. With Shift the single active object is
        // moved into the multiple selection first, so that it stays selected beside the group's
        // members.
        if ((nFlags & MK_SHIFT) == 0)
            DeselectAll();
        else if (m_activeObject != nullptr && !IsInMultiSelection(m_activeObject))
            ToggleMultiSelection(m_activeObject);
        // Has to be read before the members are added. If other objects were selected already, the
        // result is more than this one group and m_selectionGroup is cleared again.
        const bool hadSelection = !m_multiSelection.IsEmpty();
        m_selectionGroup = group;
        SelectGroupMembers(group);
        if (hadSelection)
            m_selectionGroup = nullptr;
        OnSelectionChanged();
        if (!m_multiSelection.IsEmpty()) {
            // The handles on screen belong to the selection before the click.
            for (RECT& rect : m_handleRects)
                ::SetRectEmpty(&rect);
            // With the rectangles emptied, HitTestHandle finds none, so the drag moves the group
            // and doesn't resize it.
            BeginSelectionDrag(point);
            return;
        }
        // A group whose members are all gone selects nothing.
        m_selectionGroup = nullptr;
    }
    // The band starts with no size at the pressed point. Here m_dragAnchor is the point itself,
    // while in a selection drag it is a distance from the outline's corner.
    m_dragRect = RECT{point.x, point.y, point.x, point.y};
    const CRect status(m_dragRect);
    ShowRectStatus(&status);
    m_dragAnchor = point;
    // Nothing has been drawn yet; the flag keeps the first move from "erasing" a band that isn't
    // there, which would draw one.
    m_firstMove = 1;
    m_toolMode = ToolMode::RubberBand;
    BeginToolCapture();
}

// Starts a move, or a resize if the point is on a handle, and records all that SelectionDragMove
// and SelectionDragButtonUp work from.
void CZelkoraView::BeginSelectionDrag(CPoint point)
{
    CRect bounds;
    GetSelectionBounds(bounds, FALSE);
    m_pressedHandle = HitTestHandle(point);
    m_toolMode = ToolMode::MoveSelection;
    m_toolSubMode = 0;
    BeginToolCapture();
    // The distance from the bounds' top-left corner to the pointer. Taking it off a later point
    // gives the new corner, so the selection doesn't jump to the pointer: bounds at 100 pressed at
    // 130 store 30, and a move to 150 gives 120.
    m_dragAnchor = CPoint(point.x - bounds.left, point.y - bounds.top);
    m_dragRect = bounds;
    // Stays unchanged during the drag. The release compares with it to see whether anything moved,
    // and DragSelectionOut uses it to put the objects back.
    m_savedOuterRect = bounds;
    m_firstMove = 1;
    if (m_hWnd != nullptr) {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        if (m_pressedHandle != kNoHandle)
            DrawRubberBand(&dc, m_dragRect);
        DrawMultiDragOutline(&dc, bounds.left, bounds.top);
    }
    CRect boxes;
    GetSelectionBounds(boxes, TRUE);
    ShowRectStatus(&boxes);
    // The gap on each edge between the outer bounds and the objects' boxes, kept so that the
    // status bar can show the boxes while only the outline is being tracked.
    m_dragOffsets = CRect(m_dragRect.left - boxes.left, m_dragRect.top - boxes.top, m_dragRect.right - boxes.right,
                          m_dragRect.bottom - boxes.bottom);
}

// ------------------------------------------------------------ rubber band (mode 16)

void CZelkoraView::RubberSelectMove(UINT, CPoint point)
{
    if (m_hWnd == nullptr)
        return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    if (!m_firstMove)
        DrawRubberBand(&dc, m_dragRect);
    m_firstMove = 0;
    m_dragRect.right = point.x;
    m_dragRect.bottom = point.y;
    DrawRubberBand(&dc, m_dragRect);
    // A normalized copy is shown, while m_dragRect keeps its raw corners: the band may run up or
    // left from the anchor, and its fixed corner must stay in left and top.
    CRect status(m_dragRect);
    status.NormalizeRect();
    ShowRectStatus(&status);
}

void CZelkoraView::RubberSelectButtonUp(UINT, CPoint point)
{
    // Takes the last band off the screen before the selection changes; if no move came, no band
    // was drawn.
    if (m_hWnd != nullptr && !m_firstMove) {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        DrawRubberBand(&dc, m_dragRect);
    }
    m_firstMove = 0;
    m_dragRect.right = point.x;
    m_dragRect.bottom = point.y;
    CRect rect(m_dragRect);
    rect.NormalizeRect();
    m_dragRect = rect;
    SetSelection(nullptr);
    // Both sides must be larger than 2, so a band of 3 by 3 selects and one of 50 by 2 counts as a
    // click.
    if (rect.Width() > kMinRubberBand && rect.Height() > kMinRubberBand)
        SelectObjectsInRect(rect);
    if (!m_multiSelection.IsEmpty()) {
        EndTool();
    } else {
        // ReleaseToolCapture doesn't set a mode, so the selector is set first; the cursor it picks
        // depends on it.
        m_toolMode = ToolMode::Selector;
        ReleaseToolCapture();
    }
}

// ------------------------------------------------------------ selection drag (mode 20)

void CZelkoraView::SelectionDragMove(UINT, CPoint point, CPoint client)
{
    if (m_multiSelection.IsEmpty())
        return;
    CRect bounds;
    GetSelectionBounds(bounds, FALSE);
    // S and U are the place the top-left corner of the outline would have without snapping.
    const int S = point.x - m_dragAnchor.x;
    const int U = point.y - m_dragAnchor.y;
    const int dx = S - bounds.left;
    const int L = bounds.left, T = bounds.top, R = bounds.right, B = bounds.bottom;
    // Height divided by width, used to keep proportions while resizing. Bounds without width use
    // 1.0 to avoid dividing by zero.
    const double a = R != L ? static_cast<double>(B - T) / (R - L) : 1.0;

    // Leaving the client area turns a move into an OLE drag. A resize by a handle goes on outside,
    // since it has nothing to hand to another window.
    if (m_pressedHandle == kNoHandle && m_hWnd != nullptr) {
        CRect area;
        GetClientRect(&area);
        if (!area.PtInRect(client)) {
            DragSelectionOut();
            return;
        }
    }
    if (m_hWnd == nullptr)
        return;
    CClientDC dc(this);
    OnPrepareDC(&dc);

    if (m_pressedHandle != kNoHandle) {
        m_hotHandle = m_pressedHandle;
        // The change in height that goes with the change in width. For bounds 200 by 100 at L =
        // 100, a is 0.5; pulling the left edge to S = 80 gives Y = 10, and handle 1 makes the
        // outline 220 by 110.
        const int Y = static_cast<int>((L - S) * a);
        RECT r = m_dragRect;
        // Handles 1 to 4 are the corners top left, bottom left, bottom right and top right, 5 to 8
        // the top, right, bottom and left sides. Each changed edge is worked out from the bounds,
        // which stay as they are until the release, so rounding errors don't add up from move to
        // move.
        switch (m_pressedHandle) {
        case 1:
            r.left = S;
            r.top = T - Y;
            break;
        case 2:
            r.left = S;
            r.bottom = B + Y;
            break;
        case 3:
            r.right = R + dx;
            // The bottom right corner is the one corner that can leave the proportions: in
            // free-form mode its height follows the pointer's own vertical way.
            r.bottom = IsFreeFormResize() ? B + (U - T) : B - static_cast<int>((L - S) * a);
            break;
        case 4:
            r.right = R + dx;
            r.top = T + Y;
            break;
        case 5:
            r.top = U;
            break;
        case 6:
            r.right = R + dx;
            break;
        case 7:
            r.bottom = B + (U - T);
            break;
        case 8:
            r.left = S;
            break;
        default:
            break;
        }
        DrawRubberBand(&dc, m_dragRect);
        m_dragRect = r;
        DrawRubberBand(&dc, m_dragRect);
        RefreshCursor();
        const CRect status = Shrunk(m_dragRect, m_dragOffsets);
        ShowRectStatus(&status);
        return;
    }

    m_hotHandle = kHandleMoving;
    // Drawn at the old place first, which removes it, and only then is m_dragRect changed.
    DrawMultiDragOutline(&dc, m_dragRect.left, m_dragRect.top);
    m_dragRect = SnapSelectionOutline(S, U, kMoveGridInset);
    const int x = m_dragRect.left;
    const int y = m_dragRect.top;
    DrawMultiDragOutline(&dc, x, y);
    m_firstMove = 0;
    if (m_drawTime < 100) {
        // The step is measured from the objects' present bounds to the snapped outline, so each
        // move adds just what is still missing. With m_drawTime at 100 or more the objects stay
        // put until the release.
        MoveSelectionBy(x - bounds.left, y - bounds.top);
        LiveRedraw();
    } else {
        const CRect status = Shrunk(m_dragRect, m_dragOffsets);
        ShowRectStatus(&status);
    }
}

void CZelkoraView::SelectionDragButtonUp(UINT, CPoint point)
{
    // Saved first because EndToolCapture clears it. A release after an abandoned drag finds it at
    // 0 and changes no object.
    const bool captured = m_captured != 0;
    EndToolCapture();
    m_toolMode = ToolMode::Selector;
    m_toolSubMode = 0;
    if (!captured || m_multiSelection.IsEmpty())
        return;
    CZelkoraDoc* document = GetDocument();
    // If the objects followed the drag live, these bounds are already the moved ones. They serve
    // for the repaint and the last step; whether the drag changed anything is judged against
    // m_savedOuterRect.
    CRect before;
    GetSelectionBounds(before, FALSE);
    if (m_hWnd != nullptr) {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        if (m_pressedHandle != kNoHandle)
            DrawRubberBand(&dc, m_dragRect);
        else
            DrawMultiDragOutline(&dc, m_dragRect.left, m_dragRect.top);
    }
    if (m_pressedHandle != kNoHandle) {
        ResizeSelectionToRect(m_dragRect);
    } else {
        // Snapped anew from the release point with the drop inset, so the final place can differ
        // slightly from the last outline shown.
        m_dragRect = SnapSelectionOutline(point.x - m_dragAnchor.x, point.y - m_dragAnchor.y, kDropGridInset);
        MoveSelectionBy(m_dragRect.left - before.left, m_dragRect.top - before.top);
    }
    CRect after;
    GetSelectionBounds(after, FALSE);
    CRect area;
    area.UnionRect(&before, &after);
    area.UnionRect(&area, &m_prevBounds);
    InvalidateLogicalRect(area);
    m_cacheInvalid = 1;
    if (!document->PackageEditor)
        document->RefreshXRayObjects();
    // A click on the selection or a group, a drag back to where it started:
    // nothing moved, no step and no keyframes.
    if (after != m_savedOuterRect) {
        SaveStandardCheckpoint();
        // A resize of several objects is recorded as motion too.
        RecordSelectionKeyframes(0, 0);
    }
    RefreshCursor();
}

// ------------------------------------------------------------ dragging out as data

HGLOBAL CZelkoraView::MakeSelectionData()
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return nullptr;
    std::vector<CDrawObject*> objects;
    // Walks the document's list and not the selection, so the objects are written in document
    // order, whatever order they were selected in.
    for (POSITION pos = document->Objects.GetHeadPosition(); pos != nullptr;) {
        CDrawObject* object = document->Objects.GetNext(pos);
        if (IsInMultiSelection(object))
            objects.push_back(object);
    }
    CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE, 4096);
    try {
        CArchive ar(&file, CArchive::store);
        // The count comes first, so that a reader knows how many objects follow.
        ar << static_cast<int>(objects.size());
        for (CDrawObject* object : objects)
            object->SerializeObject(ar, 0);
        // Closing writes out what the archive still buffers; without it the memory taken by Detach
        // could lack the end of the data.
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
    // Detach gives up the memory block, so the caller now owns the handle. An empty selection
    // still gives a block, with a count of 0; null means there was no document or writing failed.
    return file.Detach();
}

void CZelkoraView::DragSelectionOut()
{
    // The drag starts from where the selection was picked up.
    if (m_hWnd != nullptr) {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        DrawMultiDragOutline(&dc, m_dragRect.left, m_dragRect.top);
    }
    CRect bounds;
    GetSelectionBounds(bounds, FALSE);
    // A live drag has already moved the objects, so they are put back before they are written; the
    // data then holds their original positions.
    if (bounds.TopLeft() != m_savedOuterRect.TopLeft())
        MoveSelectionBy(m_savedOuterRect.left - bounds.left, m_savedOuterRect.top - bounds.top);
    m_toolMode = ToolMode::Selector;
    m_toolSubMode = 0;
    // DoDragDrop tracks the mouse itself, so our own capture has to be given up before it starts.
    EndToolCapture();
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
    HGLOBAL data = MakeSelectionData();
    if (data == nullptr)
        return;
    COleDataSource source;
    // The data source takes over the memory and frees it, so it must not be freed here.
    source.CacheGlobalData(static_cast<CLIPFORMAT>(ObjectClipFormat()), data);
    StartObjectDrag(source);
}

DROPEFFECT CZelkoraView::StartObjectDrag(COleDataSource& source)
{
    // Runs its own loop and returns once the user has dropped or cancelled, so the caller's data
    // source on the stack lives long enough.
    return source.DoDragDrop(DROPEFFECT_MOVE | DROPEFFECT_SCROLL);
}

// ------------------------------------------------------------ operations on the selection

BOOL CZelkoraView::GetObjectsExtent(double& left, double& top, double& right, double& bottom)
{
    // On FALSE the four results are left untouched; callers set them beforehand.
    if (m_multiSelection.IsEmpty())
        return FALSE;
    bool first = true;
    for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr;) {
        const CDrawObject* object = m_multiSelection.GetNext(pos);
        const CRect repaint = object->GetUpdateRect();
        const CRect shadow = object->AddShadowExtent(repaint);
        // Adds just the shadow's reach to the exact box, which keeps its fractions: a box at 100.5
        // with a repaint edge at 98 and a shadow edge at 90 gives 100.5 - 8 = 92.5.
        const double l = object->Box.m_left - (repaint.left - shadow.left);
        const double t = object->Box.m_top - (repaint.top - shadow.top);
        const double r = object->Box.m_right + (shadow.right - repaint.right);
        const double b = object->Box.m_bottom + (shadow.bottom - repaint.bottom);
        if (first) {
            left = l;
            top = t;
            right = r;
            bottom = b;
            first = false;
        } else {
            left = std::min(left, l);
            top = std::min(top, t);
            right = std::max(right, r);
            bottom = std::max(bottom, b);
        }
    }
    return TRUE;
}

// An index outside the list gives null, so callers can pass one without checking the count.
CDrawObject* CZelkoraView::GetSelectedAt(int index) const
{
    if (index < 0 || index >= m_multiSelection.GetCount())
        return nullptr;
    POSITION pos = m_multiSelection.FindIndex(index);
    return pos != nullptr ? m_multiSelection.GetAt(pos) : nullptr;
}

BOOL CZelkoraView::IsInMultiSelection(CDrawObject* object) const
{
    return object != nullptr && m_multiSelection.Find(object) != nullptr;
}

// Scales each object's place and size by the same two factors, so that the whole selection fills
// the rectangle. Nothing happens if the selection is empty or has no width or height, as the
// factors would need a division by zero.
void CZelkoraView::ResizeSelectionToRect(const CRect& rect)
{
    CRect target = rect;
    // A handle dragged past the opposite side leaves the edges swapped; sorting them gives a
    // normal size and no mirroring.
    target.NormalizeRect();
    double g = 0, f = 0, right = 0, bottom = 0;
    if (!GetObjectsExtent(g, f, right, bottom))
        return;
    const double ew = right - g;
    const double eh = bottom - f;
    if (ew <= 0 || eh <= 0)
        return;
    CRect bounds;
    GetSelectionBounds(bounds, FALSE);
    // The target is given in terms of the outer bounds while the scaling works on the exact
    // extent, so the difference is carried over: extent 200, bounds 210 and target 310 give 300
    // and a factor of 1.5. The result never drops below 1.
    const double nw = std::max(1.0, target.Width() + ew - bounds.Width());
    const double nh = std::max(1.0, target.Height() + eh - bounds.Height());
    const double sx = nw / ew;
    const double sy = nh / eh;
    const double ox = target.left + g - bounds.left;
    const double oy = target.top + f - bounds.top;
    for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr;) {
        CDrawObject* object = m_multiSelection.GetNext(pos);
        const C2DBox& box = object->Box;
        const double left = (box.m_left - g) * sx + ox;
        const double top = (box.m_top - f) * sy + oy;
        const int x = C2DBox::RoundEdge(left);
        const int y = C2DBox::RoundEdge(top);
        // The size is the distance between two rounded edges and isn't rounded by itself, so
        // objects that share an edge still meet after scaling.
        const int width = C2DBox::RoundEdge(left + box.m_width * sx) - x;
        const int height = C2DBox::RoundEdge(top + box.m_height * sy) - y;
        const int border = box.m_border;
        // The pending rectangle includes the border on both sides, whereas the box was scaled
        // without it. All values are read by now, because box refers to the object that
        // ApplyPendingRect is about to change.
        object->SetPendingRect(x - border, y - border, width + 2 * border, height + 2 * border);
        object->ApplyPendingRect();
    }
    m_moved = 1;
    if (CZelkoraDoc* document = GetDocument())
        document->UpdateGroupBounds();
}

void CZelkoraView::RotateSelection(int angle, const double* centreX, const double* centreY)
{
    double left = 0, top = 0, right = 0, bottom = 0;
    if (!GetObjectsExtent(left, top, right, bottom))
        return;
    // The pivot is fixed once before the loop, so all objects turn about the same point although
    // the extent changes as they turn. Without a given centre it is the middle of the extent,
    // shadows included.
    const double px = centreX != nullptr ? *centreX : (left + right) / 2;
    const double py = centreY != nullptr ? *centreY : (top + bottom) / 2;
    for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr;)
        m_multiSelection.GetNext(pos)->Rotate(angle, &px, &py);
}

void CZelkoraView::NudgeSelection(int dx, int dy, BOOL resize)
{
    // The rounded-rectangle and star tools take the arrows themselves.
    if (m_toolMode == ToolMode::AddRoundedRectangle || m_toolMode == ToolMode::AddStar)
        return;
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    CDrawObject* object = m_activeObject;
    CRect area;
    // A move always counts as a change. A resize counts only once it is accepted below; one that
    // would leave no width or height is ignored and saves no undo step.
    bool changed = !resize;
    // The active object goes first; the multiple selection is touched only if there is none.
    if (object != nullptr) {
        // Taken with the shadow before the change, so that the old and the new place are repainted
        // together.
        const CRect before = object->AddShadowExtent(object->GetUpdateRect());
        const CRect outer = object->GetOuterRect();
        if (resize) {
            const int width = outer.Width() + dx;
            const int height = outer.Height() + dy;
            if (width > 0 && height > 0) {
                object->SetPendingRect(outer.left, outer.top, width, height);
                object->ApplyPendingRect();
                m_moved = 1;
                changed = true;
            }
        } else {
            object->MoveTo(outer.left + dx, outer.top + dy);
        }
        const CRect after = object->AddShadowExtent(object->GetUpdateRect());
        area.UnionRect(&before, &after);
    } else if (!m_multiSelection.IsEmpty()) {
        CRect before;
        GetSelectionBounds(before, FALSE);
        if (resize) {
            CRect grown = before;
            grown.right += dx;
            grown.bottom += dy;
            if (!grown.IsRectEmpty()) {
                ResizeSelectionToRect(grown);
                changed = true;
            }
        } else {
            MoveSelectionBy(dx, dy);
        }
        CRect after;
        GetSelectionBounds(after, FALSE);
        area.UnionRect(&before, &after);
    } else {
        return;
    }
    InvalidateLogicalRect(area);
    if (!document->PackageEditor)
        document->RefreshXRayObjects();
    if (m_moved)
        RecordSelectionKeyframes(resize ? 1 : 0, 0);
    if (object != nullptr) {
        m_invalidAccum.SetRectEmpty();
        // The pending areas start afresh from the object's new place, so the next repaint doesn't
        // drag old ones along.
        m_prevBounds = object->GetUpdateRect();
    }
    if (changed)
        SaveNudgeCheckpoint(resize);
}

// Joins repeated nudges of the same objects into one undo run, so that a series of arrow keys can
// be undone in one go.
void CZelkoraView::SaveNudgeCheckpoint(BOOL resize)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    std::vector<CDrawObject*> targets;
    if (m_activeObject != nullptr)
        targets.push_back(m_activeObject);
    for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr;)
        targets.push_back(m_multiSelection.GetNext(pos));
    // Other objects, or a resize after moves, start a step of their own.
    if (targets != m_nudgeRunTargets || resize != m_nudgeRunResize)
        document->EndUndoRun();
    // Stored only after the comparison above. The pointers are compared and not followed, and
    // their order counts: the active object first, then the selection in list order.
    m_nudgeRunTargets = std::move(targets);
    m_nudgeRunResize = resize;
    document->SaveUndoRunState(document->AnimationMode ? kUndoObjectsAndAnimation : kUndoObjects);
}

// Works out where the outline goes for a wanted corner and keeps its size. The grid comes first
// and the guides get its result, so a guide can move the outline off the grid. m_dragRect is only
// read; callers store the result themselves.
RECT CZelkoraView::SnapSelectionOutline(int x, int y, int gridInset)
{
    const int width = m_dragRect.right - m_dragRect.left;
    const int height = m_dragRect.bottom - m_dragRect.top;
    if (m_snapToGrid) {
        x = SnapToGrid(x) - gridInset;
        y = SnapToGrid(y) - gridInset;
    }
    const CZelkoraDoc* document = GetDocument();
    if (document != nullptr && document->SnapToGuides) {
        x = document->SnapToVertGuides(x, gridInset, width);
        y = document->SnapToHorzGuides(y, gridInset, height);
    }
    return RECT{x, y, x + width, y + height};
}

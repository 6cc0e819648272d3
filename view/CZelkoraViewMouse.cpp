/*
 * Turns the view's mouse, key, wheel and capture messages into calls on the current tool. A
 * handler looks up the row for m_toolMode in CToolTable and calls its family's function, if there
 * is one, with the point in both logical and device units. Around that sit the rules tools share:
 * coordinate conversion, snapping, handle hit tests, repaint areas, cursors and undo checkpoints.
 * BeginToolCapture and EndToolCapture keep m_captured in step with the mouse capture, and
 * AbandonToolGesture drops a half-done gesture when Escape, a lost capture or a press outside the
 * view interrupts it.
 */
#include "view/CZelkoraView.h"

#include "resources/Resource.h"

#include <algorithm>

#include "document/CFrameHost.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CClientDC.h"
#include "view/CRulerBar.h"
#include "view/CTimelineHost.h"
#include "view/CToolTable.h"
#include "view/CViewHost.h"

namespace {

// Both comparisons against this distance are strict, so a point snaps from at most 3 units away:
// with a canvas 800 wide, 797 to 803 become 800, while 796 and 804 stay.
const int kCanvasEdgeSnap = 4;

// The message pane is written through the view host, the other panes through the frame host.
void SetPane(StatusPane pane, const CString& text)
{
    if (pane == kStatusPaneMessage)
        CViewHost::Current().SetPaneText(pane, text);
    else
        CFrameHost::Current().SetStatusText(pane, text);
}

} // namespace

// ------------------------------------------------------------ coordinates

CPoint CZelkoraView::DeviceToLogicalPoint(CPoint point)
{
    // Without a window there is no mapping to ask for, so device and logical points are treated as
    // the same.
    if (m_hWnd == nullptr)
        return point;
    CClientDC dc(this);
    // OnPrepareDC gives the DC the view's scroll origin and scale; with a bare client DC the
    // conversion would ignore both.
    OnPrepareDC(&dc);
    dc.DPtoLP(&point);
    return point;
}

CPoint CZelkoraView::LogicalToDevicePoint(CPoint point)
{
    if (m_hWnd == nullptr)
        return point;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    dc.LPtoDP(&point);
    return point;
}

CRect CZelkoraView::LogicalToDeviceRect(CRect rect)
{
    if (m_hWnd == nullptr)
        return rect;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    dc.LPtoDP(&rect);
    // A mapping that flips an axis swaps the edges, and a rectangle with swapped edges counts as
    // empty for the Windows calls that take it.
    rect.NormalizeRect();
    return rect;
}

// ------------------------------------------------------------ shared rules

BOOL CZelkoraView::IsDrawingDocument() const
{
    const CZelkoraDoc* document = GetDocument();
    return document != nullptr && document->EditingMode != 0;
}

// The animation goes into the step when the timeline is shown; SaveCommandCheckpoint asks
// AnimationMode instead, so the two can save different kinds for the same document.
void CZelkoraView::SaveStandardCheckpoint()
{
    CZelkoraDoc* document = GetDocument();
    if (document != nullptr)
        document->SaveChangedUndoState(document->TimelineShown ? kUndoObjectsAndAnimation : kUndoObjects);
}

void CZelkoraView::SaveCommandCheckpoint()
{
    CZelkoraDoc* document = GetDocument();
    if (document != nullptr)
        document->SaveChangedUndoState(document->AnimationMode ? kUndoObjectsAndAnimation : kUndoObjects);
}

BOOL CZelkoraView::IsFreeFormResize() const
{
    // GetKeyState returns a negative value while the key is down, so holding Ctrl gives free-form
    // resizing whatever the host's setting says.
    return CViewHost::Current().IsFreeFormResize() || ::GetKeyState(VK_CONTROL) < 0;
}

void CZelkoraView::BeginToolCapture()
{
    // The flag is set even without a window, since the release handlers use it to tell a running
    // drag from one already ended.
    m_captured = 1;
    if (m_hWnd != nullptr)
        SetCapture();
}

void CZelkoraView::EndToolCapture()
{
    m_captured = 0;
    // The capture is released only if this window holds it; another window may have taken it in
    // the meantime.
    if (m_hWnd != nullptr && ::GetCapture() == m_hWnd) {
        // ReleaseCapture sends WM_CAPTURECHANGED before it returns. The flag tells
        // OnCaptureChanged that the release is our own, so it doesn't abandon the gesture that is
        // just being completed.
        m_releasingCapture = true;
        ::ReleaseCapture();
        m_releasingCapture = false;
    }
}

int CZelkoraView::SnapToCanvasEdgeX(int x) const
{
    const CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return x;
    const int width = document->GetCanvasSize().cx;
    return x > width - kCanvasEdgeSnap && x < width + kCanvasEdgeSnap ? width : x;
}

int CZelkoraView::SnapToCanvasEdgeY(int y) const
{
    const CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return y;
    const int height = document->GetCanvasSize().cy;
    return y > height - kCanvasEdgeSnap && y < height + kCanvasEdgeSnap ? height : y;
}

int CZelkoraView::SnapToGrid(int v) const
{
    const CZelkoraDoc* document = GetDocument();
    // A spacing of zero or less counts as no grid, which also keeps the division below from
    // dividing by zero.
    if (!m_snapToGrid || document == nullptr || document->GridSpacing <= 0)
        return v;
    const int g = document->GridSpacing;
    // Adding half the spacing before the integer division rounds to the nearest line: with a
    // spacing of 10, 14 gives 19 / 10 = 1 and so 10, while 15 gives 20 / 10 = 2 and so 20.
    return g * ((v + g / 2) / g);
}

// The rules run in a fixed order, canvas edge, grid, guides, each working on the result of the one
// before, so a later rule can move the point off an earlier snap. Guides also need the document's
// own SnapToGuides switch; guideOffset and the extents are handed on to it unchanged.
CPoint CZelkoraView::SnapPoint(CPoint point, bool edges, bool grid, bool guides, int guideOffset, int extentX,
                               int extentY)
{
    if (edges) {
        point.x = SnapToCanvasEdgeX(point.x);
        point.y = SnapToCanvasEdgeY(point.y);
    }
    if (grid) {
        point.x = SnapToGrid(point.x);
        point.y = SnapToGrid(point.y);
    }
    const CZelkoraDoc* document = GetDocument();
    if (guides && document != nullptr && document->SnapToGuides) {
        point.x = document->SnapToVertGuides(point.x, guideOffset, extentX);
        point.y = document->SnapToHorzGuides(point.y, guideOffset, extentY);
    }
    return point;
}

// Returns the handle number under the point, or 0 if nothing is selected or no handle is hit.
// Where handles overlap, the lowest slot wins.
int CZelkoraView::HitTestHandle(CPoint point) const
{
    if (m_activeObject == nullptr && m_multiSelection.IsEmpty())
        return 0;
    // Slots 0 to 7 are handles 1 to 8; slots 8 to 14 are handles 11 to 17.
    for (int slot = 0; slot < slotHandleBounds; ++slot) {
        const RECT& r = m_handleRects[slot];
        // An empty rectangle marks a handle that can't be hit; EmptyPointButtonDown empties all of
        // them to make sure a press starts a move.
        if (!::IsRectEmpty(&r) && ::PtInRect(&r, point))
            return slot < 8 ? slot + 1 : slot + 3;
    }
    return 0;
}

// ------------------------------------------------------------ invalidation

void CZelkoraView::InvalidateLogicalRect(const CRect& rect)
{
    if (rect.Width() <= 0 || m_hWnd == nullptr)
        return;
    const CZelkoraDoc* document = GetDocument();
    // The document may widen the area for lenses, and it does so in logical units, so this has to
    // come before the conversion to device units.
    CRect area = document != nullptr ? document->ExtendRectByLenses(rect, m_activeObject) : rect;
    area = LogicalToDeviceRect(area);
    InvalidateRect(&area, TRUE);
}

// Collects in logical units what the object may have painted, and converts to device units once at
// the end. A lens flare skips this and repaints the whole view.
void CZelkoraView::InvalidateObjectArea(CDrawObject* object)
{
    if (object == nullptr || m_hWnd == nullptr)
        return;
    if (object->IsLensFlare()) {
        Invalidate(TRUE);
        return;
    }
    CRect area = object->AddShadowExtent(object->GetUpdateRect());
    // In shape mode the handles can lie outside the object's own update rectangle and would leave
    // traces if they weren't added.
    if (m_toolMode == ToolMode::Shape) {
        const CRect handles = object->GetHandlesRect();
        area.UnionRect(&area, &handles);
    }
    if (object->HasAnchor()) {
        CRect anchor(object->Anchor, object->GetOuterRect().TopLeft());
        anchor.NormalizeRect();
        // The rectangle spans just the two end points of the anchor line; the margin leaves room
        // for what is drawn around them.
        anchor.InflateRect(10, 14);
        area.UnionRect(&area, &anchor);
    }
    // The bounds from before the change are included so that the object's old place is repainted
    // as well.
    if (!m_prevBounds.IsRectEmpty())
        area.UnionRect(&area, &m_prevBounds);
    const CZelkoraDoc* document = GetDocument();
    if (document != nullptr)
        area = document->ExtendRectByLenses(area, object);
    area = LogicalToDeviceRect(area);
    InvalidateRect(&area, TRUE);
}

void CZelkoraView::LiveRedraw()
{
    // SelectionDragMove tests the same limit of 100: from there on a drag shows its outline only,
    // and no immediate redraw takes place.
    if (m_drawTime >= 100 || m_hWnd == nullptr)
        return;
    // RDW_UPDATENOW paints before the call returns, so the picture keeps up with the drag instead
    // of waiting for the message queue to empty.
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    RefreshCursor();
}

void CZelkoraView::FlashObjectOutline(CDrawObject* object)
{
    if (m_hWnd == nullptr)
        return;
    Invalidate(TRUE);
    // The pending repaint has to be done before the outline is drawn straight onto the window, or
    // it would wipe the outline out again. With a null object the call ends up as a plain repaint.
    PumpPendingMessages();
    if (object == nullptr)
        return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    DrawPathOutline(&dc, object);
}

void CZelkoraView::CenterBlueprintCommand()
{
    if (m_hWnd != nullptr)
        SendMessage(WM_COMMAND, ID_BLUEPRINT_CENTER, 0);
}

void CZelkoraView::OpenAnimationSizeForNewDocument()
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    document->EditAnimationSize();
    CFrameHost::Current().ShowTimelinePane();
}

// ------------------------------------------------------------ ending a tool

void CZelkoraView::EndTool()
{
    // The poly-line holds the capture between clicks without the flag.
    EndToolCapture();
    // The shape handles are added to the pending repaint area while the mode is still Shape, since
    // the tool about to end is the one that shows them.
    if (m_toolMode == ToolMode::Shape && m_activeObject != nullptr) {
        const CRect handles = m_activeObject->GetHandlesRect();
        m_invalidAccum.UnionRect(&m_invalidAccum, &handles);
    }
    m_toolMode = ToolMode::Selector;
    m_toolSubMode = 0;
    RefreshCursor();
    if (!m_multiSelection.IsEmpty()) {
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
    } else {
        SetSelection(m_activeObject);
    }
}

bool CZelkoraView::IsGestureMode() const
{
    return CToolTable::Get(m_toolMode).Has(ToolRow::kGesture);
}

bool CZelkoraView::IsFrameTool() const
{
    return CToolTable::Get(m_toolMode).Has(ToolRow::kFrame);
}

// Drops the gesture in progress but leaves m_toolMode alone, so the same tool can start again.
// Returns false if the mode has no gestures or nothing was under way.
bool CZelkoraView::AbandonToolGesture()
{
    if (!IsGestureMode())
        return false;
    // Read before anything is undone, because the steps below may give up the capture and the
    // later tests need to know who held it at the start.
    const bool holdsMouse = m_hWnd != nullptr && ::GetCapture() == m_hWnd;
    bool abandoned = AbandonPathGesture();
    // When another window has taken the capture, holdsMouse is already false; m_captured is still
    // set then and shows that a frame was being dragged.
    if (IsFrameTool() && (m_captured || holdsMouse)) {
        // The frame's inverted figures are simplest removed by a repaint.
        m_clickCount = 0;
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
        abandoned = true;
    }
    if (!abandoned && !holdsMouse)
        return false;
    EndToolCapture();
    RefreshCursor();
    ShowRectStatus(nullptr);
    return true;
}

// While this window holds the capture it also receives presses made outside its client area. Such
// a press ends the gesture and is handed on; true tells the caller that the message is dealt with.
bool CZelkoraView::AbandonOnOutsidePress(UINT message, UINT nFlags, CPoint client)
{
    if (m_hWnd == nullptr || ::GetCapture() != m_hWnd || !IsGestureMode())
        return false;
    CRect area;
    GetClientRect(&area);
    if (area.PtInRect(client))
        return false;
    // The capture is known to be held here, so this call releases it, and the window that gets the
    // press can take the capture for itself.
    AbandonToolGesture();
    PassPressOn(message, nFlags, client);
    return true;
}

void CZelkoraView::PassPressOn(UINT message, UINT nFlags, CPoint client)
{
    // The press was meant for the menu, tool, pane or scroll bar under the
    // pointer; the capture kept it from there. Windows of other programs are
    // left alone.
    CPoint screen = client;
    ClientToScreen(&screen);
    const HWND target = ::WindowFromPoint(screen);
    // Comparing thread ids leaves out other programs and also windows that another thread of this
    // program owns.
    if (target == nullptr || ::GetWindowThreadProcessId(target, nullptr) != ::GetCurrentThreadId())
        return;
    // Asks the target which of its parts lies under the pointer, because client and frame parts
    // expect different messages and different coordinates.
    const LRESULT hit = ::SendMessage(target, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    if (hit == HTCLIENT) {
        // Client messages carry the point relative to the target's client area, so it is converted
        // from screen coordinates again. Posting lets the current handler return first.
        CPoint at = screen;
        ::ScreenToClient(target, &at);
        ::PostMessage(target, message, nFlags, MAKELPARAM(at.x, at.y));
    } else if (hit != HTNOWHERE && hit != HTERROR && hit != HTTRANSPARENT) {
        ::PostMessage(target, message - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit),
                      MAKELPARAM(screen.x, screen.y));
    }
}

// Escape drops the current gesture and Enter finishes a path; the base class gets the key in
// either case.
void CZelkoraView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE)
        AbandonToolGesture();
    else if (nChar == VK_RETURN)
        FinishPathGesture();
    ZoomView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CZelkoraView::OnCaptureChanged(CWnd* pWnd)
{
    // Setting the capture again while already holding it names this window as the new owner, which
    // is no loss and must not end the gesture.
    const bool ours = pWnd != nullptr && pWnd->m_hWnd == m_hWnd;
    if (!m_releasingCapture && !ours)
        AbandonToolGesture();
    ZoomView::OnCaptureChanged(pWnd);
}

// Windows sends this when, for example, a message box opens during a drag; the gesture is dropped
// first, while the capture can still be seen as ours.
void CZelkoraView::OnCancelMode()
{
    AbandonToolGesture();
    ZoomView::OnCancelMode();
}

void CZelkoraView::CancelTool(int subMode)
{
    // Has to come before the mode changes: it looks up the row of m_toolMode, and after the switch
    // it would ask the selector instead of the tool being cancelled.
    AbandonToolGesture();
    m_toolMode = ToolMode::Selector;
    m_toolSubMode = subMode;
    ReleaseToolCapture();
}

// Unlike EndTool, this leaves the mode as it is and releases the capture only if m_captured is
// set, so callers set the mode they want first.
void CZelkoraView::ReleaseToolCapture()
{
    if (m_captured)
        EndToolCapture();
    RefreshCursor();
    if (!m_multiSelection.IsEmpty()) {
        UpdatePropertiesPane();
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
    } else {
        SetSelection(m_activeObject);
    }
}

// ------------------------------------------------------------ status texts

void CZelkoraView::ShowToolHint(LPCTSTR text)
{
    CViewHost::Current().SetPaneText(kStatusPaneMessage, text);
}

void CZelkoraView::ShowObjectHint()
{
    const CDrawObject* object = m_activeObject;
    CString text = L"Ready.";
    if (object != nullptr) {
        // An object that matches none of the tests below clears the pane instead of showing
        // "Ready.". The tests overwrite each other, so the last match counts: a package shows its
        // own text even if it has an envelope.
        text.Empty();
        if (object->IsBezier())
            text = object->IsClosedShape() ? L"Object: Closed Path" : L"Object: Opened Path";
        if (object->IsPolynome()) {
            if (object->HasText())
                text = L"Object: Text";
            else if (object->SubType == OBJ_POLYNOME_TEXT)
                text = L"Object: Polynome Envelope";
            else
                text = L"Object: Polynome";
        }
        if (object->IsBitmap()) {
            text = L"Object: Bitmap (DoubleClick to Edit, CTRL && DoubleClick - Preserve Transparency)";
            if (object->HasEnvelope())
                text = L"Object: Bitmap Envelope (DoubleClick to Edit, CTRL && DoubleClick - Preserve Transparency)";
            if (object->IsPackage())
                text = L"Object: Package (DoubleClick to open and edit the package in a new window)";
        }
    }
    SetPane(kStatusPaneMessage, text);
}

// ------------------------------------------------------------ cursors

int CZelkoraView::ChooseCursorId() const
{
    const ToolRow& tool = CToolTable::Get(m_toolMode);
    return tool.chooseCursor != nullptr ? tool.chooseCursor(*this) : tool.cursor;
}

// Sets the cursor at once, without waiting for the next WM_SETCURSOR. A negative id, or one whose
// cursor isn't loaded, leaves the present cursor in place.
void CZelkoraView::RefreshCursor()
{
    const int id = ChooseCursorId();
    if (id == kCursorArrow) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        return;
    }
    if (id < 0)
        return;
    for (int i = 0; i < kCursorCount; ++i)
        if (s_cursorIds[i] == static_cast<UINT>(id) && m_cursors[i] != nullptr) {
            ::SetCursor(m_cursors[i]);
            return;
        }
}

BOOL CZelkoraView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest != HTCLIENT)
        return ZoomView::OnSetCursor(pWnd, nHitTest, message);
    const int id = ChooseCursorId();
    if (id == kCursorDefault)
        return ZoomView::OnSetCursor(pWnd, nHitTest, message);
    RefreshCursor();
    // The skew tool off its handles also lets the default processing run.
    if (m_toolMode == ToolMode::Skew && m_hotHandle == kNoHandle)
        ZoomView::OnSetCursor(pWnd, nHitTest, message);
    // TRUE stops further processing, which could otherwise put the window class's cursor back.
    return TRUE;
}

// ------------------------------------------------------------ dispatchers

void CZelkoraView::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_keyLane = 0;
    // The document test comes first, so without a drawing document a press neither abandons a
    // gesture nor reaches a tool.
    if (!IsDrawingDocument() || AbandonOnOutsidePress(WM_LBUTTONDOWN, nFlags, point))
        return;
    CZelkoraDoc* document = GetDocument();
    if (document->TimelineShown)
        document->Animation.TimelineUsed = 2;
    // Cleared before the tool sees the press, so that a move or a handle from the last drag isn't
    // taken for part of this one.
    m_moved = 0;
    m_pressedHandle = kNoHandle;
    if (m_bubble.IsCreated())
        m_bubble.Hide();
    const ToolRow& tool = CToolTable::Get(m_toolMode);
    if (tool.family->down != nullptr)
        tool.family->down(*this, ToolEvent{nFlags, DeviceToLogicalPoint(point), point});
}

void CZelkoraView::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_colorWheelHold = 0;
    if (!IsDrawingDocument())
        return;
    const ToolRow& tool = CToolTable::Get(m_toolMode);
    if (tool.family->up != nullptr)
        tool.family->up(*this, ToolEvent{nFlags, DeviceToLogicalPoint(point), point});
    CZelkoraDoc* document = GetDocument();
    if (document != nullptr)
        document->SyncOtherViewsSelection(this, m_activeObject, m_multiSelection);
    // Asked of the mode the release left.
    const ToolRow& after = CToolTable::Get(m_toolMode);
    // If the mode has a keepsStatus function and it answers true, the status text the tool has
    // written stays; otherwise the colour or the rectangle text replaces it.
    if (after.keepsStatus != nullptr && after.keepsStatus(*this))
        return;
    if (m_activeObject != nullptr)
        ShowColorStatus(m_activeObject->GetFillColor());
    else
        ShowRectStatus(nullptr);
}

void CZelkoraView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!IsDrawingDocument() || AbandonOnOutsidePress(WM_LBUTTONDBLCLK, nFlags, point))
        return;
    const ToolRow& tool = CToolTable::Get(m_toolMode);
    if (tool.family->doubleClick != nullptr)
        tool.family->doubleClick(*this, ToolEvent{nFlags, DeviceToLogicalPoint(point), point});
    RefreshCursor();
    SetSelection(m_activeObject);
}

// The logical point is worked out once and shared by the status pane, the ruler and the tool. The
// base class gets the move in any case, even without a drawing document.
void CZelkoraView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (IsDrawingDocument()) {
        const CPoint canvas = DeviceToLogicalPoint(point);
        CString text;
        text.Format(L"%d, %d", canvas.x, canvas.y);
        SetPane(kStatusPaneCursor, text);
        if (m_ruler != nullptr)
            m_ruler->SetCursorPosition(canvas.x, canvas.y);
        const ToolRow& tool = CToolTable::Get(m_toolMode);
        if (tool.family->move != nullptr)
            tool.family->move(*this, ToolEvent{nFlags, canvas, point});
    }
    ZoomView::OnMouseMove(nFlags, point);
}

void CZelkoraView::OnRButtonDown(UINT nFlags, CPoint point)
{
    // A press that was handed on to another window doesn't reach the base class here, so it isn't
    // handled twice.
    if (IsDrawingDocument() && AbandonOnOutsidePress(WM_RBUTTONDOWN, nFlags, point))
        return;
    if (IsDrawingDocument()) {
        const ToolRow& tool = CToolTable::Get(m_toolMode);
        if (tool.family->rightDown != nullptr)
            tool.family->rightDown(*this, ToolEvent{nFlags, DeviceToLogicalPoint(point), point});
    }
    ZoomView::OnRButtonDown(nFlags, point);
}

void CZelkoraView::OnRButtonDblClk(UINT nFlags, CPoint point)
{
    if (IsDrawingDocument()) {
        EndTool();
        // Windows raises WM_CONTEXTMENU from the release of the right button, which is still to
        // come at this point, so the flag is set ahead of it.
        m_suppressContextMenu = 1;
    }
    ZoomView::OnRButtonDblClk(nFlags, point);
}

// The timeline gets the wheel first and can keep it. Otherwise the wheel changes the active
// object, and the base class handles the message as well.
BOOL CZelkoraView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (CTimelineHost::Current().RouteWheel(nFlags, zDelta, pt))
        return TRUE;
    CDrawObject* object = m_activeObject;
    if (object != nullptr && zDelta != 0 && IsDrawingDocument()) {
        if (object->HasText()) {
            // Taken before the text is rescaled, so that shrinking text also repaints the strip it
            // leaves.
            const CRect before = object->AddShadowExtent(object->GetUpdateRect());
            double size = object->FontSize;
            // Just the sign of zDelta counts, one point per message, and the limits are 10 and
            // 100: 99.5 goes up to 100 and 10.5 goes down to 10.
            size = zDelta > 0 ? std::min(size + 1, 100.0) : std::max(size - 1, 10.0);
            object->RescaleText(false, size);
            CRect after = object->AddShadowExtent(object->GetUpdateRect());
            after.UnionRect(&after, &before);
            InvalidateLogicalRect(after);
        } else if (!object->IsClosedShape() && !object->IsBitmap() && m_hWnd != nullptr) {
            // Line width commands of the canvas; nothing answers them yet.
            SendMessage(WM_COMMAND, zDelta > 0 ? ID_OBJECT_INCREASE_LINE_WIDTH : ID_OBJECT_DECREASE_LINE_WIDTH, 0);
        }
    }
    return ZoomView::OnMouseWheel(nFlags, zDelta, pt);
}

// The Shape tool (mode 5) drags nodes and handles of the active object's
// outline or path, moves the object with Alt and turns a 3-D ball's light;
// Add Point (mode 7) inserts a node and drags it at once, then hands over to
// the Shape tool.
#include "view/CZelkoraView.h"

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CClientDC.h"

namespace {

// GetKeyState returns a negative value while the key is down. Alt is asked for here because the
// MK_ flags of a mouse message carry Ctrl and Shift but no Alt bit.
bool AltDown()
{
    return ::GetKeyState(VK_MENU) < 0;
}

} // namespace

// Draws the node handles over what is on screen. For a Bezier, DrawNodeHandles sets its markers
// with R2_NOTXORPEN, so a second call with unchanged nodes and the same m_selectedNode removes the
// first one. Code that changes either must toggle before and after the change, or stray marks stay
// behind.
void CZelkoraView::ToggleNodeHandles()
{
    if (m_hWnd == nullptr || m_activeObject == nullptr)
        return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    DrawNodeHandles(&dc, false);
}

// ------------------------------------------------------------ press

void CZelkoraView::NodeToolButtonDown(UINT nFlags, CPoint point)
{
    if (m_toolMode == ToolMode::AddPointToPath)
        AddPointButtonDown(nFlags, point);
    else
        ShapeToolPress(nFlags, point, true);
}

// Picks a node or object as the left button does but passes drag as false. No capture starts, so
// NodeToolMouseMove ignores the movement that follows.
void CZelkoraView::NodeToolRButtonDown(UINT nFlags, CPoint point)
{
    // A drag in progress keeps its node.
    if (!m_captured)
        ShapeToolPress(nFlags, point, false);
}

// The outcome of a press is kept in m_selectedNode, and NodeToolMouseMove chooses the kind of drag
// from it: 0 or more is a node, -1 the whole object, -2 the light of a 3-D ball.
void CZelkoraView::ShapeToolPress(UINT nFlags, CPoint point, bool drag)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    // Cleared at each press, so that a click without movement skips the refit and the checkpoint
    // in NodeToolButtonUp.
    m_nodeMoved = 0;
    CDrawObject* active = m_activeObject;

    // The press point is not hit-tested for a ball: a press at any place starts turning the light.
    if (active != nullptr && active->IsBevel3DBall()) {
        m_dragAnchor = point;
        m_selectedNode = -2;
        if (drag)
            BeginToolCapture();
        return;
    }

    if (active != nullptr && active->IsBitmap() && !active->HasEnvelope()) {
        const CString text =
            active->IsPackage()
                ? L"To edit the Package shape you must convert it to the envelope. (Menu Object, Convert - To Envelope)"
                : L"To edit the bitmap shape you must convert the bitmap to the envelope (Convert to Envelope).";
        if (m_hWnd != nullptr && m_bubble.IsCreated()) {
            CPoint screen = LogicalToDevicePoint(point);
            ClientToScreen(&screen);
            m_bubble.Show(screen, text);
        }
        ShowToolHint(text);
        EndToolCapture();
        return;
    }

    if (active != nullptr) {
        // The handles come off while m_selectedNode still has its old value, because NodeAtPoint
        // may give another one. A hit draws them again with the new node marked; a miss leaves
        // them off for the code below to deal with.
        ToggleNodeHandles();
        m_selectedNode = active->NodeAtPoint(point, (nFlags & MK_CONTROL) != 0);
        if (m_selectedNode >= 0) {
            ToggleNodeHandles();
            m_dragAnchor = point;
            if (drag)
                BeginToolCapture();
            CString text;
            text.Format(active->IsPolynome() ? L"Polynome Point: %d" : L"Path Point: %d", m_selectedNode);
            ShowToolHint(text);
            return;
        }
    }

    CDrawObject* w = document->ObjectAtPoint(point, FALSE, FALSE);
    if (w == nullptr) {
        // Empty canvas keeps the object being edited.
        if (active != nullptr) {
            // Reached after a miss, with the handles already toggled off, so one more toggle
            // brings them back.
            m_prevBounds = active->GetHandlesRect();
            ToggleNodeHandles();
        } else {
            SetSelection(nullptr);
        }
        return;
    }
    // The old node number means nothing for the newly hit object, and -1 is also the code for the
    // whole-object drag started below.
    m_selectedNode = -1;
    SetSelection(w);
    if (AltDown()) {
        if (drag)
            BeginToolCapture();
        // Here the anchor is an offset, not a position. A press at (130, 90) on an object whose
        // outer corner is (100, 50) stores (30, 40); a later point of (150, 95) then gives MoveTo
        // the corner (120, 55).
        const CRect outer = w->GetOuterRect();
        m_dragAnchor = CPoint(point.x - outer.left, point.y - outer.top);
        return;
    }
    ShowToolHint(L"To Move object while in SHAPE mode, press Alt");
}

void CZelkoraView::AddPointButtonDown(UINT nFlags, CPoint point)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    point = SnapPoint(point, false, true, true, 0, 0, 0);
    m_nodeMoved = 0;
    CDrawObject* active = m_activeObject;
    if (active == nullptr) {
        CDrawObject* w = document->ObjectAtPoint(point, FALSE, FALSE);
        if (w == nullptr)
            m_prevBounds.SetRectEmpty();
        SetSelection(w);
        ShowObjectHint();
        return;
    }

    // Erased before the insertion, since the node count and positions drawn so far no longer hold
    // after it.
    ToggleNodeHandles();
    const CRect before = active->AddShadowExtent(active->GetUpdateRect());
    m_selectedNode = active->InsertNodeAt(point, (nFlags & MK_SHIFT) != 0);
    if (m_selectedNode < 0) {
        CDrawObject* w = document->ObjectAtPoint(point, FALSE, FALSE);
        // With another object under the point the selection changes; otherwise the second toggle
        // restores the handles erased above.
        if (w != nullptr)
            SetSelection(w);
        else
            ToggleNodeHandles();
        // Read again because SetSelection may have replaced the active object, and the hint has to
        // suit the present one.
        const CDrawObject* now = m_activeObject;
        CString text = L"Select Path or Polynome";
        if (now != nullptr && now->IsPolynome() && !now->IsTextPath())
            text = L"Add point to the Polynome. CTRL - add detached point";
        else if (now != nullptr && now->IsBezier())
            text = L"Add point to the existing Path";
        ShowToolHint(text);
        return;
    }
    if (active->IsPolynome() && (nFlags & MK_CONTROL) != 0)
        ++m_selectedNode;
    // The insertion may have refitted the box; the old area goes at release.
    m_invalidAccum |= before;
    ToggleNodeHandles();
    m_dragAnchor = point;
    BeginToolCapture();
}

// ------------------------------------------------------------ move

void CZelkoraView::NodeToolMouseMove(UINT nFlags, CPoint point, CPoint)
{
    CDrawObject* object = m_activeObject;
    if (!m_captured || object == nullptr)
        return;
    if (m_toolMode == ToolMode::Shape)
        point = SnapPoint(point, false, true, true, 0, 0, 0);
    if (point != m_dragAnchor)
        m_nodeMoved = 1;
    // For a node or the light this is the step since the last move; for a whole object, whose
    // anchor is an offset, it is the new top-left corner.
    const int dx = point.x - m_dragAnchor.x;
    const int dy = point.y - m_dragAnchor.y;

    if (m_toolMode == ToolMode::Shape && m_selectedNode == -2) {
        ToggleNodeHandles();
        object->TurnLightDirection(dx, dy);
        ToggleNodeHandles();
        m_dragAnchor = point;
        return;
    }
    if (m_toolMode == ToolMode::Shape && m_selectedNode == -1) {
        // The anchor holds the offset from the outer top-left.
        InvalidateObjectArea(object);
        // Stands between two invalidations so that both the area left behind and the new one are
        // repainted. The anchor stays as it is, as the offset to the corner does not change during
        // the drag.
        object->MoveTo(dx, dy);
        InvalidateObjectArea(object);
        m_prevBounds = object->GetUpdateRect();
        return;
    }
    if (m_selectedNode < 0)
        return;
    // Moving the anchor along makes the next call pass just the new step: from x = 100, moves to
    // 103 and then 107 pass 3 and 4.
    m_dragAnchor = point;
    ToggleNodeHandles();
    object->MoveNode(m_selectedNode, dx, dy);
    // Shift pairs the handles in the Shape tool; right after adding a point
    // they pair unless Shift is held.
    const bool shift = (nFlags & MK_SHIFT) != 0;
    if (m_toolMode == ToolMode::Shape ? shift : !shift)
        object->AlignPartnerHandle(m_selectedNode);
    ToggleNodeHandles();
}

// ------------------------------------------------------------ release

void CZelkoraView::NodeToolButtonUp(UINT, CPoint)
{
    if (!m_captured)
        return;
    EndToolCapture();
    CDrawObject* object = m_activeObject;
    CZelkoraDoc* document = GetDocument();
    if (object == nullptr || document == nullptr)
        return;

    if (m_toolMode == ToolMode::AddPointToPath) {
        // The area is gathered on both sides of FinishNodeEdit, because that call may refit the
        // box and the old extent could not be read afterwards. The checkpoint follows the refit,
        // so the saved state includes it.
        CRect area = object->AddShadowExtent(object->GetUpdateRect()) | m_invalidAccum;
        const CRect refit = object->FinishNodeEdit();
        SaveStandardCheckpoint();
        area |= object->AddShadowExtent(object->GetUpdateRect());
        area |= object->GetHandlesRect();
        area |= refit;
        InvalidateLogicalRect(area);
        m_invalidAccum.SetRectEmpty();
        m_prevBounds = object->GetHandlesRect();
        // Changed after the edit is finished; the next press then goes to ShapeToolPress instead
        // of inserting another node.
        m_toolMode = ToolMode::Shape;
        m_toolSubMode = 0;
        RefreshCursor();
        RecordSelectionKeyframes(LANE_TRANSFORM, 0);
        ShowObjectHint();
        return;
    }

    if (m_selectedNode == -2) {
        object->RenderStub(0, nullptr, 0);
        InvalidateObjectArea(object);
    }
    if (m_nodeMoved) {
        // Erases the handles while the nodes are still where they were last drawn, before
        // FinishNodeEdit can shift them.
        if (m_selectedNode >= 0)
            ToggleNodeHandles();
        CRect area = object->AddShadowExtent(object->GetUpdateRect()) | m_invalidAccum;
        area |= m_prevBounds;
        area |= object->GetHandlesRect();
        const CRect refit = object->FinishNodeEdit();
        SaveStandardCheckpoint();
        if (!document->PackageEditor)
            document->RefreshXRayObjects();
        area |= refit;
        area |= object->AddShadowExtent(object->GetUpdateRect());
        area |= object->GetHandlesRect();
        InvalidateLogicalRect(area);
        m_invalidAccum.SetRectEmpty();
        m_prevBounds = object->GetHandlesRect();
    }
    RecordSelectionKeyframes(LANE_TRANSFORM, 0);
}

// ------------------------------------------------------------ node commands

void CZelkoraView::SetSelectedNodeSharp(int sharp)
{
    CDrawObject* object = m_activeObject;
    // The test for a negative node also turns away the codes -1 and -2, which do not name a node.
    if (m_toolMode != ToolMode::Shape || object == nullptr || m_selectedNode < 0)
        return;
    const CRect area = object->SetNodeSharp(m_selectedNode, sharp) | m_prevBounds;
    InvalidateLogicalRect(area);
    m_prevBounds = area;
    SaveStandardCheckpoint();
}

/*
 * Carries out the canvas commands that stack, align, mirror, turn, anchor, group, lock and hide
 * objects. A command reads the active object and the multi-selection from the view, changes the
 * objects directly or through the document, then takes an undo step and repaints. CCanvasCommand
 * supplies the document, the operands and a repaint area that grows with AddRepaint, so a moving
 * object is added before and after its move. Where a whole selection moves, UpdateGroupBounds runs
 * before the repaint so that the groups follow their members. PlaceInside only prepares a tool
 * that the mouse then finishes.
 */
#include "commands/CArrangeCommands.h"

#include "commands/CCanvasCommand.h"
#include "objects/CGroup.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "view/CZelkoraView.h"

// ------------------------------------------------------------ stacking order

void CArrangeCommands::Arrange(CZelkoraView& view, Order order)
{
    CCanvasCommand command(view);
    CZelkoraDoc* document = command.Document();
    CDrawObject* active = view.m_activeObject;
    // Either kind of selection is enough to go on. With a multi-selection alone, active stays null
    // and is still handed to the document's calls below, so those calls have to accept null.
    if (document == nullptr || (active == nullptr && view.m_multiSelection.IsEmpty()))
        return;
    // The document walks the selection in its own order and moves the
    // objects; the whole move is one step, not one for each object.
    const CDrawObjectList& selection = view.m_multiSelection;
    // A counter, so holds can nest. It needs the matching decrement after the switch: a return
    // added in between would leave it raised for later commands.
    ++document->UndoSuspend;
    switch (order) {
    case Order::BringForward:
        document->BringForward(active);
        if (!selection.IsEmpty())
            document->BringSelectionForward(selection);
        break;
    case Order::SendBackward:
        // The active object alone, as the menu item asks for one.
        document->SendBackward(active);
        break;
    case Order::BringToFront:
        document->BringToFront(active);
        if (!selection.IsEmpty())
            document->BringSelectionToFront(selection);
        break;
    case Order::SendToBack:
        document->SendToBack(active);
        if (!selection.IsEmpty())
            document->SendSelectionToBack(selection);
        break;
    }
    --document->UndoSuspend;
    // A stacking order is kept with the objects alone.
    document->SaveChangedUndoState(kUndoObjects);
    view.m_cacheInvalid = 1;
    if (active != nullptr && selection.IsEmpty())
        view.InvalidateObjectArea(active);
    else
        command.RepaintAll();
    view.OnSelectionChanged();
}

// ------------------------------------------------------------ align and centre

void CArrangeCommands::Align(CZelkoraView& view, Edge edge)
{
    CCanvasCommand command(view);
    CZelkoraDoc* document = command.Document();
    if (document == nullptr)
        return;
    const std::vector<CDrawObject*> objects = command.SelectionInDocumentOrder();
    // The edges come from the boxes without border, the centre from the
    // boxes with it: an aligned object's box ends its border inside the edge.
    CRect reference(0, 0, 0, 0);
    for (size_t i = 0; i < objects.size(); ++i) {
        const CRect rect = edge == Edge::Center ? objects[i]->GetOuterRect() : objects[i]->GetInnerRect();
        if (i == 0)
            reference = rect;
        else
            reference.UnionRect(&reference, &rect);
    }
    for (CDrawObject* object : objects) {
        // The repaint area takes the old place here and the new one after MoveTo. Without the
        // first the old image could stay on screen, without the second the object might not be
        // drawn where it went.
        command.AddRepaint(object);
        const CRect outer = object->GetOuterRect();
        const int width = outer.Width();
        const int height = outer.Height();
        // Starts from the present corner, so Left and Right change x alone, Top and Bottom y
        // alone. The corner is that of the outer box, hence the outer size is subtracted below: a
        // right edge at 500 and a width of 120 give x = 380.
        CPoint to = outer.TopLeft();
        switch (edge) {
        case Edge::Left:
            to.x = reference.left;
            break;
        case Edge::Right:
            to.x = reference.right - width;
            break;
        case Edge::Top:
            to.y = reference.top;
            break;
        case Edge::Bottom:
            to.y = reference.bottom - height;
            break;
        case Edge::Center:
            // Half the object's width back from the middle of the reference: 100 to 300 with an
            // object 50 wide gives 100 + 100 - 25 = 175. The halves are whole numbers, so an odd
            // size can sit half a pixel off the middle.
            to.x = reference.left + (reference.right - reference.left) / 2 - width / 2;
            to.y = reference.top + (reference.bottom - reference.top) / 2 - height / 2;
            break;
        }
        object->MoveTo(to.x, to.y);
        command.AddRepaint(object);
    }
    document->UpdateGroupBounds();
    command.RepaintArea();
    command.RefreshAnimationGroups();
    // Taken even when nothing was selected.
    command.Checkpoint();
}

void CArrangeCommands::CenterOnPage(CZelkoraView& view)
{
    CCanvasCommand command(view);
    CZelkoraDoc* document = command.Document();
    if (document == nullptr)
        return;
    // Each object is centred on its own, the selection is not kept together.
    const std::vector<CDrawObject*> objects = command.SelectionElseActive();
    if (objects.empty())
        return;
    const CSize canvas = document->GetCanvasSize();
    for (CDrawObject* object : objects) {
        const CRect outer = object->GetOuterRect();
        // The shift is the page's middle less the object's middle. On a page 800 wide, an object
        // at 100 with width 200 gets 400 - (100 + 100) = 200 and then lies from 300 to 500.
        const int dx = canvas.cx / 2 - (outer.left + outer.Width() / 2);
        const int dy = canvas.cy / 2 - (outer.top + outer.Height() / 2);
        object->Box.OffsetInt(dx, dy);
    }
    document->UpdateGroupBounds();
    command.RepaintAll();
    command.Checkpoint();
}

// ------------------------------------------------------------ flip

void CArrangeCommands::FlipObject(CDrawObject* object, bool vertical)
{
    if (object == nullptr)
        return;
    if (object->IsPackage() || object->IsClone()) {
        // The flag is toggled, not set, so a second flip along the same axis brings it back to 0.
        int& flag = vertical ? object->LinkMirrorV : object->LinkMirrorH;
        flag = flag ? 0 : 1;
    }
    object->Flip(vertical);
}

// Each object is mirrored in its own box first, then the box moves to the mirrored place within
// the common area. No checkpoint or repaint happens here; Flip does both afterwards.
void CArrangeCommands::FlipSelection(CZelkoraView& view, bool vertical)
{
    CCanvasCommand command(view);
    const std::vector<CDrawObject*> objects = command.SelectionInDocumentOrder();
    for (CDrawObject* object : objects)
        command.AddRepaint(object);
    // Read before any box moves, as it is the fixed frame for the offsets below.
    const CRect united = command.GetRepaintArea();
    for (CDrawObject* object : objects) {
        FlipObject(object, vertical);
        C2DBox& box = object->Box;
        // Taking the box's two sides from the sum of the area's two sides swaps its distances to
        // them. In an area from 0 to 300, a box from 20 to 60 moves by 300 - 60 - 20 = 220 to
        // 240..280: the gap of 20 is now on the right.
        if (vertical)
            box.Offset(0, (united.top + united.bottom) - box.m_bottom - box.m_top);
        else
            box.Offset((united.left + united.right) - box.m_right - box.m_left, 0);
    }
    if (CZelkoraDoc* document = command.Document())
        document->UpdateGroupBounds();
}

void CArrangeCommands::Flip(CZelkoraView& view, bool vertical)
{
    CCanvasCommand command(view);
    if (command.Document() == nullptr)
        return;
    // An active object takes precedence: it is mirrored in place and the multi-selection is left
    // alone. With neither, the command ends without a checkpoint.
    if (view.m_activeObject != nullptr)
        FlipObject(view.m_activeObject, vertical);
    else if (!view.m_multiSelection.IsEmpty())
        FlipSelection(view, vertical);
    else
        return;
    command.Checkpoint();
    command.RepaintAll();
}

// ------------------------------------------------------------ quarter turns

void CArrangeCommands::RotateQuarter(CZelkoraView& view, int degrees)
{
    CCanvasCommand command(view);
    CZelkoraDoc* document = command.Document();
    const std::vector<CDrawObject*> objects = command.Operands();
    if (document == nullptr || objects.empty())
        return;
    // The old places go in before the turn, since a quarter turn swaps width and height and the
    // new box may not cover the old one.
    for (CDrawObject* object : objects)
        command.AddRepaint(object);
    if (view.m_activeObject != nullptr) {
        view.m_activeObject->Rotate(degrees);
    } else {
        // About the centre of the selection's common extent, not each object's own.
        view.RotateSelection(degrees, nullptr, nullptr);
        document->UpdateGroupBounds();
    }
    // A second collector for the new places alone. The first holds old and new together for the
    // repaint, this one gives the view its m_prevBounds.
    CCanvasCommand after(view);
    for (CDrawObject* object : objects) {
        command.AddRepaint(object);
        after.AddRepaint(object);
    }
    command.Checkpoint();
    command.RefreshAnimationGroups();
    command.RepaintArea();
    view.m_invalidAccum.SetRectEmpty();
    view.m_prevBounds = after.GetRepaintArea();
}

// ------------------------------------------------------------ anchors

void CArrangeCommands::Anchor(CZelkoraView& view, AnchorAction action)
{
    CCanvasCommand command(view);
    if (command.Document() == nullptr)
        return;
    const bool single = view.m_multiSelection.IsEmpty();
    const std::vector<CDrawObject*> objects = command.SelectionElseActive();
    if (objects.empty())
        return;
    for (CDrawObject* object : objects) {
        switch (action) {
        case AnchorAction::Set:
            object->StoreAnchor();
            break;
        case AnchorAction::MoveTo:
            object->MoveToAnchor();
            break;
        case AnchorAction::Clear:
            object->Anchor = CPoint(-1, -1);
            break;
        }
    }
    // Selecting again draws the line between the anchor and the object.
    if (single)
        view.SetSelection(objects.front());
    command.Document()->UpdateGroupBounds();
    command.Checkpoint();
    command.RepaintAll();
}

// ------------------------------------------------------------ group and ungroup

void CArrangeCommands::Group(CZelkoraView& view)
{
    CCanvasCommand command(view);
    CZelkoraDoc* document = command.Document();
    if (document == nullptr)
        return;
    // Null means that nothing was grouped: no status text and no checkpoint then, only the
    // repaint. Otherwise the view keeps the group, because Ungroup works from m_selectionGroup.
    if (CGroup* group = document->GroupSelection(view.m_multiSelection)) {
        view.m_selectionGroup = group;
        CString text;
        text.Format(L"You Created Group of %d objects", static_cast<int>(view.m_multiSelection.GetCount()));
        CCanvasCommand::ShowStatus(text);
        // The members carry the group's mark.
        command.Checkpoint();
    }
    command.RepaintAll();
}

void CArrangeCommands::Ungroup(CZelkoraView& view)
{
    CCanvasCommand command(view);
    CZelkoraDoc* document = command.Document();
    if (document == nullptr || view.m_selectionGroup == nullptr)
        return;
    // The cast checks nothing at run time, so m_selectionGroup must hold a CGroup, as Group stores
    // it. It is cleared below, and a second Ungroup then returns at the check above.
    document->Ungroup(static_cast<CGroup*>(view.m_selectionGroup));
    CString text;
    text.Format(L" %d objects selected", static_cast<int>(view.m_multiSelection.GetCount()));
    CCanvasCommand::ShowStatus(text);
    view.m_selectionGroup = nullptr;
    command.Checkpoint();
    command.RepaintAll();
}

// ------------------------------------------------------------ lock and visibility

void CArrangeCommands::LockObject(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    CDrawObject* object = view.m_activeObject;
    if (document == nullptr || object == nullptr)
        return;
    object->Lock = object->Lock ? 0 : 1;
    // An object with ObjectId 0 is not passed on to the animation; for the others the animation
    // gets the same lock state as the object.
    if (object->ObjectId != 0)
        document->Animation.SetCanvasLocked(object->ObjectId, object->Lock);
    view.SaveCommandCheckpoint();
    // A locked object cannot be picked: it does not stay selected either.
    if (object->Lock)
        view.SetSelection(nullptr);
    else
        view.InvalidateObjectArea(object);
}

void CArrangeCommands::HideObjectsInFront(CZelkoraView& view)
{
    CCanvasCommand command(view);
    CZelkoraDoc* document = command.Document();
    if (document == nullptr || view.m_activeObject == nullptr)
        return;
    document->HideObjectsInFront(view.m_activeObject);
    command.RepaintAll();
    command.Checkpoint();
}

// ------------------------------------------------------------ tools

void CArrangeCommands::PlaceInside(CZelkoraView& view)
{
    CCanvasCommand command(view);
    if (command.Document() == nullptr)
        return;
    view.m_placeTarget = nullptr;
    view.SelectToolMode(ToolMode::PlaceInside);
    view.m_clickCount = 0;
    const std::vector<CDrawObject*> objects = command.SelectionInDocumentOrder();
    if (objects.empty()) {
        // The user picks the object to place by pressing on it.
        view.SetSelection(nullptr);
    } else {
        for (CDrawObject* object : objects)
            command.AddRepaint(object);
        CRect united = command.GetRepaintArea();
        united.InflateRect(4, 4);
        const CPoint start(united.left + united.Width() / 2, united.top + united.Height() / 2);
        // The selection is the source: the release over an object places it there.
        view.m_dragAnchor = start;
        // Stands in for the user's first press: one click is recorded at the middle of the
        // selection, with an empty drag rectangle there, and the capture begins. An area from 100
        // to 300 puts the start at 200.
        view.m_clickPoints[0] = start;
        view.m_clickCount = 1;
        view.m_dragRect = RECT{start.x, start.y, start.x, start.y};
        view.BeginToolCapture();
    }
    view.RefreshCursor();
    CCanvasCommand::ShowStatus(L"Move Bitmap inside object");
}

void CArrangeCommands::EditTransparency(CZelkoraView& view)
{
    view.BeginGradientEdit();
}

void CArrangeCommands::ToggleSnapToGrid(CZelkoraView& view)
{
    // A view setting, so it is redrawn but takes no undo step.
    view.m_snapToGrid = view.m_snapToGrid ? 0 : 1;
    view.InvalidateCanvas();
}

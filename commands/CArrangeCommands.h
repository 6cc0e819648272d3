#pragma once
#include "platform/classlib/classlib.h"

class CDrawObject;
class CZelkoraView;

// The arrangement commands of the canvas view: stacking order, align, centre
// on page, flip, quarter turns, anchors, group and ungroup, lock, hide the
// objects in front, place inside, edit transparency and snap to grid. Each
// follows the command frame (CCanvasCommand) and ends silently when it finds
// nothing to act on.
class CArrangeCommands
{
public:
    enum class Edge { Left, Right, Top, Bottom, Center };
    enum class AnchorAction { Set, MoveTo, Clear };
    enum class Order { BringToFront, BringForward, SendBackward, SendToBack };

    // The stacking commands.
    static void Arrange(CZelkoraView& view, Order order);
    static void Align(CZelkoraView& view, Edge edge);
    static void CenterOnPage(CZelkoraView& view);
    // One object mirrored inside its box: a package or a clone also keeps
    // the mirroring as a flag for the picture it takes from elsewhere.
    static void FlipObject(CDrawObject* object, bool vertical);
    // The multi-selection mirrored as a whole, about its common centre.
    static void FlipSelection(CZelkoraView& view, bool vertical);
    static void Flip(CZelkoraView& view, bool vertical);
    // Rotate Left is +90, Rotate Right -90 degrees.
    static void RotateQuarter(CZelkoraView& view, int degrees);
    static void Anchor(CZelkoraView& view, AnchorAction action);
    static void Group(CZelkoraView& view);
    static void Ungroup(CZelkoraView& view);
    static void LockObject(CZelkoraView& view);
    static void HideObjectsInFront(CZelkoraView& view);
    static void PlaceInside(CZelkoraView& view);
    static void EditTransparency(CZelkoraView& view);
    static void ToggleSnapToGrid(CZelkoraView& view);
};

#pragma once
#include "platform/classlib/classlib.h"

class CZelkoraView;

// The canvas commands that change what kind of thing an object is: lenses
// and light effects, the sub-pictures (looks) of interactive buttons and
// the button flags, with the view switches that go with them.
class CLensCommands
{
public:
    // The active object becomes a lens of the drop type `kind` (10 to 20).
    static void ChangeToLens(CZelkoraView& view, int kind);
    // The active object copied, or changed when it is one already, into
    // sub-picture `index` (1 to 4).
    static void CopyToSubpicture(CZelkoraView& view, int index);
    // The document's edited sub-picture (0 normal, 1 to 4).
    static void EditSubpicture(CZelkoraView& view, int index);
    static void ToggleShowSubpictures(CZelkoraView& view);
    static void SingleFrameButton(CZelkoraView& view);
    static void MultiFrameButton(CZelkoraView& view);
    static void ShowAllObjects(CZelkoraView& view);
    static void ToggleColorWheel(CZelkoraView& view);
};

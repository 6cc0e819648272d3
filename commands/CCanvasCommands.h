#pragma once
#include "platform/classlib/classlib.h"
#include "view/CCanvasCommandHost.h"

class CZelkoraView;

// The canvas view's commands that live above the view, one row each: the
// view answers their ids (through the canvas command host) with the row's
// rule for the item and its run.
class CCanvasCommands
{
public:
    // The row of a command, or null when the id is none of these.
    static const CanvasCommandRow* Find(UINT id);
    // True when the id has a row here, which then ran (whatever its item's rule says).
    static bool Run(CZelkoraView& view, UINT id);
};

#pragma once
#include "platform/classlib/classlib.h"

class CZelkoraView;

// The canvas view's commands that live above the view: the canvas view hands
// each such command id here (through the shell host) and this table runs its
// handler. The later command families add their rows.
class CCanvasCommands
{
public:
    // True when the id has a handler here, which then ran.
    static bool Run(CZelkoraView& view, UINT id);
};

#pragma once
#include "commands/CCanvasCommands.h"
#include "tests/support/FakeHost.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CCanvasCommandHost.h"

// The view's commands reach the canvas commands while this lives, as the
// program's host hands them on.
class CanvasCommandRouting : public FakeHost<CCanvasCommandHost>
{
public:
    const CanvasCommandRow* FindCanvasCommand(UINT id) override { return CCanvasCommands::Find(id); }
};

// The picture is a still one with room for undo.
inline void RouteCanvasCommands(CZelkoraDoc& document)
{
    document.UndoDepth = 20;
    document.AnimationMode = 0;
}

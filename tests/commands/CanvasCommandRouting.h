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
    bool RunCanvasCommand(CView* view, UINT id) override
    {
        return CCanvasCommands::Run(*static_cast<CZelkoraView*>(view), id);
    }
};

// The picture is a still one with room for undo.
inline void RouteCanvasCommands(CZelkoraDoc& document)
{
    document.UndoDepth = 20;
    document.AnimationMode = 0;
}

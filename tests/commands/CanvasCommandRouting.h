#pragma once
#include "commands/CCanvasCommands.h"
#include "tests/view/ViewTestSupport.h"

// The view's commands reach the canvas commands through the view host, as
// the program's host hands them on; the picture is a still one with room
// for undo.
inline void RouteCanvasCommands(ViewHostRecorder& host, CZelkoraDoc& document)
{
    host.OnRunCanvasCommand = [](CView* v, UINT id) {
        return CCanvasCommands::Run(*static_cast<CZelkoraView*>(v), id);
    };
    document.UndoDepth = 20;
    document.AnimationMode = 0;
}

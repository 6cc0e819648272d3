#include "main/CProgramCanvasCommands.h"

#include "animexport/CFbfObjectCommands.h"
#include "commands/CCanvasCommands.h"
#include "view/CZelkoraView.h"

bool CProgramCanvasCommands::RunCanvasCommand(CView* view, UINT id)
{
    if (view == nullptr || !view->IsKindOf(RUNTIME_CLASS(CZelkoraView)))
        return false;
    CZelkoraView& canvas = *static_cast<CZelkoraView*>(view);
    return CCanvasCommands::Run(canvas, id) || CFbfObjectCommands::Run(canvas, id);
}

#pragma once
#include "view/CCanvasCommandHost.h"

// The program's canvas commands: the command table and the frame-by-frame
// object commands.
class CProgramCanvasCommands final : public CCanvasCommandHost
{
public:
    const CanvasCommandRow* FindCanvasCommand(UINT id) override;
};

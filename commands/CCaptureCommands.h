#pragma once
#include "platform/classlib/classlib.h"

class CZelkoraView;

// The canvas view's screen-capture commands: each minimises the program and
// arms the view's capture timer for its kind of capture after the document's
// delay; Show Captured Text shows the text a window capture found.
class CCaptureCommands
{
public:
    // Region, region with the magnifier, window, whole screen, repeat last.
    static void Capture(CZelkoraView& view, UINT id);
    static void ShowCapturedText(CZelkoraView& view);
};

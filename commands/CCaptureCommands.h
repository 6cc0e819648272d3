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
    enum class Kind { Region, RegionZoom, Window, WholeScreen, RepeatLast };
    static void Capture(CZelkoraView& view, Kind kind);
    static void ShowCapturedText(CZelkoraView& view);
    // The check mark of Minimize Before Screen Capture.
    static void ToggleMinimize(CZelkoraView& view);
    // The picture rendered into the application's snapshot, which File New
    // then takes as the new document's one bitmap object.
    static void NewDocumentSnapshot(CZelkoraView& view);
    // Capture mode: Quick Crop and Quick Note (in editing, Quick Note is the
    // view's tool command 32779), the capture history, and the two Extras
    // plug-ins run on the capture.
    static void QuickCrop(CZelkoraView& view);
    static void QuickNote(CZelkoraView& view);
    static void ToggleHistory(CZelkoraView& view);
    // The plug-in file, in the program's Extras folder, run on the capture.
    static void RunExtrasPlugin(CZelkoraView& view, LPCTSTR file);
};

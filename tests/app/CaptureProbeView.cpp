/*
 * Routes the capture, paste and trim commands to the probe's own handlers; messages without an
 * entry here go on to the map of CZelkoraView.
 */
#include "tests/app/MainFrameHooksFixture.h"

namespace MainFrameTesting {

IMPLEMENT_DYNCREATE(CaptureProbeView, CZelkoraView)

BEGIN_MESSAGE_MAP(CaptureProbeView, CZelkoraView)
    ON_COMMAND(ID_CAPTURE_WHOLE_SCREEN, OnCaptureWholeScreen)
    ON_COMMAND(ID_EDIT_PASTE, OnPaste)
    ON_COMMAND(ID_OBJECT_TRIM_CANVAS, OnTrimCanvas)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEnabled)
    ON_UPDATE_COMMAND_UI(ID_OBJECT_TRIM_CANVAS, OnUpdateEnabled)
END_MESSAGE_MAP()

} // namespace MainFrameTesting

#include "main/CProgramCaptureEdit.h"

#include "animexport/CCaptureEditing.h"
#include "effects/CAEPlugin.h"

void CProgramCaptureEdit::EditCapture(CView* view, UINT id)
{
    CCaptureEditing::Run(view, id);
}

bool CProgramCaptureEdit::RunExtrasPlugin(BYTE* pixels, int width, int height, const CString& path, CView* view)
{
    // A list of its own for the run, as the application's may be stale.
    CAEPlugin plugins;
    return plugins.RunPlugin(pixels, width, height, path, view) != FALSE;
}

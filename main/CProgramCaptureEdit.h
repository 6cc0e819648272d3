#pragma once
#include "commands/CCaptureEditHost.h"

// The program's capture editing: the capture subsystem's Quick Crop and
// Quick Note, and the Extras plug-ins of the effects.
class CProgramCaptureEdit final : public CCaptureEditHost
{
public:
    void EditCapture(CView* view, UINT id) override;
    bool RunExtrasPlugin(BYTE* pixels, int width, int height, const CString& path, CView* view) override;
};

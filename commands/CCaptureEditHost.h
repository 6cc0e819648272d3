#pragma once
#include "core/CHostInterface.h"
#include "platform/classlib/classlib.h"

class CView;

// The capture's editing above the canvas commands: Quick Crop and Quick Note
// of the capture subsystem, and the Extras plug-ins of the effects.
class CCaptureEditHost : public CHostInterface<CCaptureEditHost>
{
public:
    virtual ~CCaptureEditHost() = default;

    // Quick Crop or Quick Note (the command's id) on the view's document in
    // capture mode; nothing without the capture subsystem.
    virtual void EditCapture(CView* view, UINT id) = 0;
    // An Extras plug-in run on a captured image (24-bit R, G, B, top row
    // first), changed in place only on success; false when the plug-in is
    // missing or fails, or without the effects.
    virtual bool RunExtrasPlugin(BYTE* pixels, int width, int height, const CString& path, CView* view) = 0;
};

template <>
CHostSlot<CCaptureEditHost>& CHostInterface<CCaptureEditHost>::Slot();

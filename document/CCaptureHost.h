#pragma once
#include "core/CHostInterface.h"

class CView;
class CZelkoraDoc;

// The screen capture and its post-processing, which the canvas view's
// capture timers and the document's captured image ask for.
class CCaptureHost : public CHostInterface<CCaptureHost>
{
public:
    virtual ~CCaptureHost() = default;

    enum CaptureKind { captureRegion, captureWindow, captureFullOrLast };
    // A screen capture for a document (may be null): a region (with the
    // magnifier when asked), a window, or the last rectangle again.
    virtual void CaptureScreen(CZelkoraDoc* document, CaptureKind kind, bool magnifier) = 0;
    // The capture post-processing makes the document's processed captured
    // image from its raw one for a view: false when it did not, and the
    // processed image is then the raw one.
    virtual bool PostProcessCapture(CZelkoraDoc& document, CView* view) = 0;
};

template <>
CHostSlot<CCaptureHost>& CHostInterface<CCaptureHost>::Slot();

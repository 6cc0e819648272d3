#pragma once
#include "document/CCaptureHost.h"

// The program's screen capture and post-processing: the animation export's.
class CProgramCapture final : public CCaptureHost
{
public:
    void CaptureScreen(CZelkoraDoc* document, CaptureKind kind, bool magnifier) override;
    bool PostProcessCapture(CZelkoraDoc& document, CView* view) override;
};

/*
 * Hands screen captures and their post-processing to the animation export's classes. Only the
 * region capture uses the magnifier flag, and a kind without a case does nothing.
 */
#include "main/CProgramCapture.h"

#include "animexport/CCapturePostProcess.h"
#include "animexport/CScreenCapture.h"
#include "document/CZelkoraDoc.h"

void CProgramCapture::CaptureScreen(CZelkoraDoc* document, CaptureKind kind, bool magnifier)
{
    switch (kind) {
    case captureRegion:
        CScreenCapture::CaptureRegion(document, magnifier ? TRUE : FALSE);
        break;
    case captureWindow:
        CScreenCapture::CaptureWindow(document);
        break;
    case captureFullOrLast:
        CScreenCapture::CaptureFullOrLast(document);
        break;
    }
}

bool CProgramCapture::PostProcessCapture(CZelkoraDoc& document, CView* view)
{
    CCapturePostProcess::Run(document, view);
    // True means only that Run has returned; no outcome is passed on.
    return true;
}

#pragma once
#include <functional>

#include "platform/classlib/classlib.h"

class CDocument;
class CCaptureDlg;
class CView;
class CZelkoraDoc;

// The screen captures a document runs when a capture timer of its view
// fires: a region (optionally with the magnifier), a window, or the last
// rectangle again. Each runs the picker; on OK the picked rectangle becomes
// the program's last one and the picture goes to the
// document's canvas view as a new bitmap object.
class CScreenCapture
{
public:
    enum Kind { kindRegion, kindWindow, kindFullOrLast };

    static BOOL CaptureRegion(CDocument* document, BOOL magnifier);
    static BOOL CaptureWindow(CDocument* document);
    static BOOL CaptureFullOrLast(CDocument* document);

    // A picked 32-bit top-down bitmap applied to a document: in editing a new
    // bitmap object of the view (also put on the clipboard); in capture mode
    // the document's new capture. Clears the captured text first.
    static BOOL ApplyCapture(CZelkoraDoc& document, HBITMAP bitmap, CView* view);

    // Runs a prepared picker; tests stand in for the user.
    static inline std::function<INT_PTR(CCaptureDlg& picker)> RunPicker;

private:
    static BOOL Pick(CDocument* document, CCaptureDlg& picker);
};

#pragma once
#include <functional>

#include "platform/classlib/classlib.h"

class CDocument;

// The screen captures a document runs when one of the capture hot keys'
// view timers fires: a region (optionally with the magnifier), a window, or
// the last rectangle again. Least form: the picker and the placing of the
// picked picture come with the capture and export subsystem; until then no
// picker is shown and every capture answers FALSE (cancelled).
class CScreenCapture
{
public:
    enum Kind { kindRegion, kindWindow, kindFullOrLast };

    static BOOL CaptureRegion(CDocument* document, BOOL magnifier);
    static BOOL CaptureWindow(CDocument* document);
    static BOOL CaptureFullOrLast(CDocument* document);

    // Stands in for the picker: answers a capture of a kind with its option.
    static inline std::function<BOOL(CDocument* document, Kind kind, BOOL option)> Picker;

private:
    static BOOL Pick(CDocument* document, Kind kind, BOOL option);
};

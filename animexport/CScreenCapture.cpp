#include "animexport/CScreenCapture.h"

BOOL CScreenCapture::CaptureRegion(CDocument* document, BOOL magnifier)
{
    return Pick(document, kindRegion, magnifier);
}

BOOL CScreenCapture::CaptureWindow(CDocument* document)
{
    return Pick(document, kindWindow, FALSE);
}

BOOL CScreenCapture::CaptureFullOrLast(CDocument* document)
{
    return Pick(document, kindFullOrLast, FALSE);
}

BOOL CScreenCapture::Pick(CDocument* document, Kind kind, BOOL option)
{
    if (document == nullptr || !Picker)
        return FALSE;
    return Picker(document, kind, option);
}

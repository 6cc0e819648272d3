#pragma once
#include "platform/classlib/classlib.h"

#include "geometry/TracedPoint.h"

class CProgressDlg;

// The bridge to the optional tracing plug-in "subtrlib.dll" beside the
// program, which turns a picture into path points. A bridge is made for one
// picture: LoadPlugin, then SetBitmap or TracePoints and the point reads;
// destruction calls the plug-in's CleanUp once and releases it (a plug-in
// that loaded stays mapped for the rest of the process). While nothing
// is loaded every call answers 0 or FALSE without touching the plug-in.
//
// Plug-in picture: width x height pixels of 3 bytes, rows of exactly
// 3 x width bytes, top row first, shapes black (0) on white (255). SetBitmap
// makes it from the program's 32-bit bitmap layout (B, G, R, A, bottom row
// first), inverting every colour byte: bytes 255 - R, 255 - G, 255 - B.
// Points come back in picture pixels, y down, with the editable path's point
// types; types of 8 or more are not points.
class CTraceVector
{
public:
    typedef void(WINAPI* SetBitmapProc)(BYTE* picture, int width, int height, CProgressDlg* progress, int optionA,
                                        double value, int optionB);
    typedef int(WINAPI* GetDataProc)(int index, double* x, double* y);
    typedef int(WINAPI* GetDataCountProc)();
    typedef void(WINAPI* CleanUpProc)();

    CTraceVector();
    virtual ~CTraceVector();
    CTraceVector(const CTraceVector&) = delete;
    CTraceVector& operator=(const CTraceVector&) = delete;

    int LoadPlugin();
    int SetBitmap(const BYTE* bits, int width, int height, int optionA, int optionB);
    int GetDataCount();
    int GetData(int index, double* x, double* y);
    int TracePoints(BYTE* picture, int width, int height, int optionA, int optionB);
    void ClearPoints();

    HMODULE m_hLibrary;
    SetBitmapProc m_pfnSetBitmap;
    GetDataProc m_pfnGetData;
    GetDataCountProc m_pfnGetDataCount;
    CleanUpProc m_pfnCleanUp;
    // Filled by TracePoints; owned.
    CTypedPtrArray<CPtrArray, TracedPoint*> m_points;

protected:
    // The plug-in's full path: beside the program.
    virtual CString GetPluginPath() const;

private:
    void Unload();
    void StayLoaded();
};

// The tracing plug-in's four exports. The program hands over one picture at a
// time with SetBitmap, reads the points with GetDataCount and GetData, and
// calls CleanUp once before it unloads the library.
//
// SetBitmap(picture, width, height, progress, optionA, speckle, optionB):
// the picture is width x height pixels of 3 bytes, rows of 3 x width bytes,
// top row first, ink dark on a light ground (CPictureTracer.h). progress is
// the caller's progress window; it belongs to another module, so it is not
// touched. optionA non-zero traces straight lines only; optionB non-zero
// optimises the curves into fewer segments; speckle is the largest area in
// pixels dropped as noise (the program passes 2.0). A picture without pixels
// leaves no points.
// GetData(index, &x, &y): the point's type (6 move, 2 or 3 line, 4 or 5 cubic
// point), x and y in picture pixels; 0 with x and y untouched for an index
// outside 0 .. GetDataCount() - 1.
#include <windows.h>

#include "platform/plugins/subtrlib/CPictureTracer.h"

namespace {

CPictureTracer& Tracer()
{
    static CPictureTracer tracer;
    return tracer;
}

} // namespace

extern "C" {

__declspec(dllexport) void WINAPI SetBitmap(const unsigned char* picture, int width, int height, void* progress,
                                            int optionA, double speckle, int optionB)
{
    (void)progress;
    // Nothing may unwind into the caller: a trace that fails leaves no points.
    try {
        Tracer().Trace(picture, width, height, speckle, optionA != 0, optionB != 0);
    } catch (...) {
        Tracer().Clear();
    }
}

__declspec(dllexport) int WINAPI GetDataCount()
{
    return Tracer().GetCount();
}

__declspec(dllexport) int WINAPI GetData(int index, double* x, double* y)
{
    double px = 0;
    double py = 0;
    int type = 0;
    if (x == nullptr || y == nullptr || !Tracer().GetPoint(index, px, py, type))
        return 0;
    *x = px;
    *y = py;
    return type;
}

__declspec(dllexport) void WINAPI CleanUp()
{
    Tracer().Clear();
}

} // extern "C"

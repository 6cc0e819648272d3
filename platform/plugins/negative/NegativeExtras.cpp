// The Negative Extras plug-in's three exports, as the program's Extras list
// asks for them: GetNameA() the name it lists; StartPlugin(pixels, width,
// height, window) takes a picture of 4-byte pixels (blue, green, red, one
// more byte, bottom row first) and answers non-zero when its result is
// ready; GetData(&width, &height) hands that result over, in the same form
// and size, or null. The result stays the plug-in's until the next run.
#include <windows.h>

#include "platform/plugins/negative/CNegativeFilter.h"

namespace {

CNegativeFilter& Filter()
{
    static CNegativeFilter filter;
    return filter;
}

} // namespace

extern "C" {

__declspec(dllexport) const char* GetNameA()
{
    return "Negative";
}

__declspec(dllexport) int StartPlugin(const unsigned char* pixels, int width, int height, HWND window)
{
    (void)window;
    // Nothing may unwind into the caller: a picture too large to copy has no result.
    try {
        return Filter().Run(pixels, width, height) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

__declspec(dllexport) const unsigned char* GetData(int& width, int& height)
{
    width = Filter().Width();
    height = Filter().Height();
    return Filter().Result();
}

} // extern "C"

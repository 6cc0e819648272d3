// A test Extras plug-in that names itself by a string id of the program
// (57600) and hands back the pixels it was given; LastInput lets a test see
// what it got.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<unsigned char> g_pixels;
int g_width = 0;
int g_height = 0;

} // namespace

extern "C" {

__declspec(dllexport) const char* GetNameA()
{
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(57600));
}

__declspec(dllexport) int StartPlugin(const unsigned char* pixels, int width, int height, HWND)
{
    g_width = width;
    g_height = height;
    g_pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    return 1;
}

__declspec(dllexport) const unsigned char* GetData(int& width, int& height)
{
    width = g_width;
    height = g_height;
    return g_pixels.data();
}

__declspec(dllexport) const unsigned char* LastInput(int& width, int& height)
{
    width = g_width;
    height = g_height;
    return g_pixels.data();
}

} // extern "C"

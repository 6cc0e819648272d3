#pragma once
#include <windows.h>

#include <vector>

// A 24-bit test image whose every pixel tells its place: R = x, G = y, B = 7.
inline std::vector<BYTE> PlaceImage(int width, int height)
{
    std::vector<BYTE> image(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* p = &image[(static_cast<size_t>(y) * width + x) * 3];
            p[0] = static_cast<BYTE>(x);
            p[1] = static_cast<BYTE>(y);
            p[2] = 7;
        }
    return image;
}

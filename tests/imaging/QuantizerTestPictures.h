#pragma once
#include <windows.h>

#include <cstdlib>
#include <set>
#include <vector>

// Packed R, G, B pixels of a smooth two-axis gradient, top row first.
inline std::vector<BYTE> GradientRGB(int width, int height)
{
    std::vector<BYTE> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(static_cast<BYTE>(x * 255 / (width - 1)));
            pixels.push_back(static_cast<BYTE>(y * 255 / (height - 1)));
            pixels.push_back(static_cast<BYTE>((x + y) * 255 / (width + height - 2)));
        }
    }
    return pixels;
}

// Mean absolute difference per channel between two pictures of the same
// pixel layout; only the first three bytes of each pixel count.
inline double MeanChannelError(const std::vector<BYTE>& a, const std::vector<BYTE>& b, int bytesPerPixel)
{
    double sum = 0;
    size_t count = a.size() / bytesPerPixel;
    for (size_t i = 0; i < count; ++i) {
        for (int c = 0; c < 3; ++c)
            sum += std::abs(a[i * bytesPerPixel + c] - b[i * bytesPerPixel + c]);
    }
    return sum / (3.0 * count);
}

inline size_t DistinctColours(const std::vector<BYTE>& pixels, int bytesPerPixel)
{
    std::set<DWORD> colours;
    for (size_t i = 0; i + 2 < pixels.size(); i += bytesPerPixel)
        colours.insert(pixels[i] | (pixels[i + 1] << 8) | (pixels[i + 2] << 16));
    return colours.size();
}

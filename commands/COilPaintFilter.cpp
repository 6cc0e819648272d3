/*
 * Counts the byte values in a window around each pixel, with one histogram per colour channel, and
 * writes back the most frequent ones. The channels are counted apart, so the result can be a
 * colour that no pixel in the window had.
 */
#include "commands/COilPaintFilter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

void COilPaintFilter::Apply(BYTE* pixels, int width, int height)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    // Rows are taken as packed without padding, so the caller's buffer must hold width * height *
    // 4 bytes.
    const size_t stride = static_cast<size_t>(width) * 4;
    // The window reads the untouched picture, not the pixels already written.
    const std::vector<BYTE> source(pixels, pixels + stride * height);
    std::array<std::array<int, 256>, 3> histogram;
    for (int y = 0; y < height; ++y) {
        const int top = std::max(y - kRadius, 0);
        // Both ends are inclusive. At the corner (0, 0) of a large picture the window spans 0 to 4
        // each way, 25 pixels instead of 81.
        const int bottom = std::min(y + kRadius, height - 1);
        for (int x = 0; x < width; ++x) {
            const int left = std::max(x - kRadius, 0);
            const int right = std::min(x + kRadius, width - 1);
            for (auto& channel : histogram)
                channel.fill(0);
            for (int wy = top; wy <= bottom; ++wy) {
                const BYTE* p = source.data() + wy * stride + static_cast<size_t>(left) * 4;
                for (int wx = left; wx <= right; ++wx, p += 4)
                    for (int c = 0; c < 3; ++c)
                        ++histogram[c][p[c]];
            }
            BYTE* out = pixels + y * stride + static_cast<size_t>(x) * 4;
            for (int c = 0; c < 3; ++c) {
                // max_element keeps the first (lowest) of equal counts.
                const auto& channel = histogram[c];
                out[c] = static_cast<BYTE>(std::max_element(channel.begin(), channel.end()) - channel.begin());
            }
        }
    }
}

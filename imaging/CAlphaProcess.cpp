#include "imaging/CAlphaProcess.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/classlib/CWaitCursor.h"

void CAlphaProcess::DiscProfile(int* halfHeights, int radius, int scale)
{
    if (halfHeights == nullptr || radius <= 0)
        return;
    const double r = radius;
    for (int dx = -radius; dx <= radius; ++dx) {
        const double e = dx == 0 ? 0.0 : std::abs(dx) - 0.5;
        double h = std::sqrt(r * r - e * e);
        if (scale != radius)
            h *= static_cast<double>(scale) / r;
        halfHeights[dx + radius] = static_cast<int>(std::floor(h + 0.5));
    }
}

void CAlphaProcess::Spread(BYTE* pixels, int width, int height, int radius, int step)
{
    if (radius <= 0)
        return;
    CWaitCursor wait;
    Morph(pixels, width, height, radius, step, true);
}

void CAlphaProcess::Shrink(BYTE* pixels, int width, int height, int radius, int step)
{
    if (radius <= 0)
        return;
    Morph(pixels, width, height, radius, step, false);
}

void CAlphaProcess::Morph(BYTE* pixels, int width, int height, int radius, int step, bool maximum)
{
    if (pixels == nullptr || width <= 0 || height <= 0 || step <= 0)
        return;
    const int r = radius;
    std::vector<int> profile(static_cast<size_t>(2 * r + 1));
    DiscProfile(profile.data(), r, r);
    // A row never needs more than its own height.
    for (int& h : profile)
        h = std::min(h, r);

    // Rows that lie outside the buffer are left out, which for both the
    // maximum and the minimum is the neutral value.
    const BYTE neutral = maximum ? 0 : 255;
    auto combine = [maximum](BYTE a, BYTE b) { return maximum ? std::max(a, b) : std::min(a, b); };
    auto alpha = [&](int x, int y) -> BYTE {
        if (y < 0 || y >= height)
            return neutral;
        return pixels[3 + static_cast<size_t>(step) * (static_cast<size_t>(y) * width + x)];
    };

    // column[x * (r + 1) + l]: the column's extreme over rows y - l .. y + l.
    // Before row 0 it covers rows -1 - l .. l - 1, of which 0 .. l - 1 exist.
    const size_t levels = static_cast<size_t>(r) + 1;
    std::vector<BYTE> column(static_cast<size_t>(width) * levels);
    for (int x = 0; x < width; ++x) {
        BYTE* v = column.data() + static_cast<size_t>(x) * levels;
        BYTE running = neutral;
        v[0] = neutral;
        for (int l = 1; l <= r; ++l) {
            running = combine(running, alpha(x, l - 1));
            v[l] = running;
        }
    }

    std::vector<BYTE> result(static_cast<size_t>(width));
    const BYTE saturated = maximum ? 255 : 0;
    for (int y = 0; y < height; ++y) {
        // Rows y + 1 and beyond are still unchanged, so they are read in place.
        for (int x = 0; x < width; ++x) {
            BYTE* v = column.data() + static_cast<size_t>(x) * levels;
            for (int l = r; l >= 1; --l)
                v[l] = combine(v[l - 1], combine(alpha(x, y + l - 1), alpha(x, y + l)));
            v[0] = alpha(x, y);
        }
        for (int x = 0; x < width; ++x) {
            BYTE best = neutral;
            const int from = std::max(-r, -x);
            const int to = std::min(r, width - 1 - x);
            for (int dx = from; dx <= to && best != saturated; ++dx) {
                const BYTE value = column[static_cast<size_t>(x + dx) * levels + profile[static_cast<size_t>(dx + r)]];
                best = combine(best, value);
            }
            result[static_cast<size_t>(x)] = best;
        }
        for (int x = 0; x < width; ++x)
            pixels[3 + static_cast<size_t>(step) * (static_cast<size_t>(y) * width + x)] =
                result[static_cast<size_t>(x)];
    }
}

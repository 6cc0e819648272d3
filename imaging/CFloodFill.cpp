/*
 * Spreads from a seed pixel to its four neighbours and onwards, setting alpha to 0 wherever the
 * colour is close enough to the seed's. The work is done on a copy of the alpha plane, which is
 * softened as a whole and only then written back. The colour bytes are read but not changed.
 */
#include "imaging/CFloodFill.h"

#include <cstdlib>
#include <vector>

#include "imaging/GaussianBlur.h"

int CFloodFill::Fill(BYTE* pixels, int width, int height, int x, int y, int, int, int tolerance)
{
    if (pixels == nullptr)
        return 0;
    // A seed outside the picture has no colour to match.
    if (width <= 0 || height <= 0 || x < 0 || x >= width || y < 0 || y >= height)
        return 0;
    const size_t count = static_cast<size_t>(width) * height;
    std::vector<BYTE> visited(count, 0);
    std::vector<BYTE> alpha(count);
    for (size_t i = 0; i < count; ++i)
        alpha[i] = pixels[i * 4 + 3];

    const BYTE* seed = pixels + (static_cast<size_t>(y) * width + x) * 4;
    const int seedB = seed[0];
    const int seedG = seed[1];
    const int seedR = seed[2];
    // Each channel is compared with the seed, not with the neighbour the fill came from, so a slow
    // gradient cannot carry it away: seed 100 and tolerance 10 accept 90 to 110.
    auto matches = [&](size_t i) {
        const BYTE* p = pixels + i * 4;
        return std::abs(p[0] - seedB) <= tolerance && std::abs(p[1] - seedG) <= tolerance &&
               std::abs(p[2] - seedR) <= tolerance;
    };

    // First in, first out. A point is queued once: the mark 3 says it waits
    // in the queue, 1 that it was taken, 2 that it did not match.
    std::vector<size_t> queue;
    queue.reserve(1024);
    queue.push_back(static_cast<size_t>(y) * width + x);
    visited[queue.back()] = 3;
    // The loop uses an index, not an iterator, because push_back can move the queue's storage.
    for (size_t head = 0; head < queue.size(); ++head) {
        const size_t i = queue[head];
        if (!matches(i)) {
            visited[i] = 2;
            continue;
        }
        visited[i] = 1;
        alpha[i] = 0;
        // Column and row keep the fill from wrapping: at width 10, index 19 is column 9, and index
        // 20 already belongs to the next row.
        const int px = static_cast<int>(i % width);
        const int py = static_cast<int>(i / width);
        auto push = [&](size_t n) {
            if (visited[n] == 0) {
                visited[n] = 3;
                queue.push_back(n);
            }
        };
        if (py < height - 1)
            push(i + width);
        if (py > 0)
            push(i - width);
        if (px < width - 1)
            push(i + 1);
        if (px > 0)
            push(i - 1);
    }

    GaussianBlur blur;
    blur.SoftenPlane(alpha.data(), width, height, 0.1);
    for (size_t i = 0; i < count; ++i)
        pixels[i * 4 + 3] = alpha[i];
    return 1;
}

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "platform/classlib/CMemoryGuard.h"
#include "view/CZelkoraView.h"

namespace {

// Noise level of each scale of the smoothing kernel, for a threshold of 1.
const float kLevelNoise[] = {0.8002f, 0.2735f, 0.1202f, 0.0585f, 0.0291f, 0.0152f, 0.008f, 0.0044f};
const int kLevels = 5;

// Mirrors an index into 0..length-1 without repeating the end samples.
int Mirror(int i, int length)
{
    if (i < 0)
        return -i;
    if (i >= length)
        return 2 * (length - 1) - i;
    return i;
}

float SoftThreshold(float d, float a)
{
    if (d > a)
        return d - a;
    if (d < -a)
        return d + a;
    return 0.0f;
}

} // namespace

void CZelkoraView::AtrousLine(float* out, const float* in, int stride, int length, int hole)
{
    // A hole as long as the line would mirror past its other end: short lines
    // take the largest hole they can hold.
    hole = std::clamp(hole, 0, std::max(length - 1, 0));
    for (int x = 0; x < length; ++x) {
        const float before = in[static_cast<ptrdiff_t>(Mirror(x - hole, length)) * stride];
        const float after = in[static_cast<ptrdiff_t>(Mirror(x + hole, length)) * stride];
        out[x] = (2.0f * in[static_cast<ptrdiff_t>(x) * stride] + before + after) / 4.0f;
    }
}

BOOL CZelkoraView::WaveletSmooth(BYTE* pixels, int width, int height, double threshold, int bytesPerPixel)
{
    if (threshold <= 0 || pixels == nullptr || width <= 0 || height <= 0 || bytesPerPixel < 3)
        return FALSE;
    const size_t count = static_cast<size_t>(width) * height;
    // Plane 0 gathers the details, planes 1 and 2 hold the smooth levels in
    // turn; the rest is the line of one row or column.
    std::vector<float> buffer;
    if (!CMemoryGuard::Run(false, [&] {
            buffer.resize(3 * count + width + height);
            return true;
        }))
        return FALSE; // too large to filter: the picture stays as it is
    float* const details = buffer.data();
    float* const smooth[2] = {details + count, details + 2 * count};
    float* const line = details + 3 * count;

    for (int channel = 0; channel < 3; ++channel) {
        BYTE* const first = pixels + channel;
        // Square roots even out the noise of dark and light values.
        for (size_t i = 0; i < count; ++i)
            details[i] = std::sqrt(static_cast<float>(first[i * bytesPerPixel]) * 65536.0f);

        const float* input = details;
        float* output = nullptr;
        for (int level = 0; level < kLevels; ++level) {
            const int hole = 1 << level;
            output = smooth[level % 2];
            for (int y = 0; y < height; ++y) {
                AtrousLine(line, input + static_cast<size_t>(y) * width, 1, width, hole);
                std::copy(line, line + width, output + static_cast<size_t>(y) * width);
            }
            for (int x = 0; x < width; ++x) {
                AtrousLine(line, output + x, width, height, hole);
                for (int y = 0; y < height; ++y)
                    output[static_cast<size_t>(y) * width + x] = line[y];
            }
            const float limit = static_cast<float>(threshold) * kLevelNoise[level];
            for (size_t i = 0; i < count; ++i) {
                const float detail = SoftThreshold(input[i] - output[i], limit);
                // Level 0 reads the loaded channel from plane 0 and replaces it.
                details[i] = level == 0 ? detail : details[i] + detail;
            }
            input = output;
        }

        for (size_t i = 0; i < count; ++i) {
            const double r = static_cast<double>(details[i]) + output[i];
            // The square of a rounded root may fall a hair below the whole
            // value it came from.
            const double value = std::floor(r * r / 65536.0 + 1.0 / 1024.0);
            first[i * bytesPerPixel] = static_cast<BYTE>(std::min(value, 255.0));
        }
    }
    return TRUE;
}

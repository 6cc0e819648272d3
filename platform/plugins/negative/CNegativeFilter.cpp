/*
 * Inverts a copy of the picture, turning each colour byte v into 255 - v (200 becomes 55).
 */
#include "platform/plugins/negative/CNegativeFilter.h"

bool CNegativeFilter::Run(const unsigned char* pixels, int width, int height)
{
    m_result.clear();
    m_width = m_height = 0;
    if (pixels == nullptr || width <= 0 || height <= 0)
        return false;
    const size_t count = static_cast<size_t>(width) * height;
    m_result.assign(pixels, pixels + count * 4);
    for (size_t i = 0; i < count; ++i)
        for (size_t c = 0; c < 3; ++c)
            m_result[i * 4 + c] = static_cast<unsigned char>(255 - m_result[i * 4 + c]);
    // Set only after the copy succeeded, so a failed run reports 0 x 0.
    m_width = width;
    m_height = height;
    return true;
}

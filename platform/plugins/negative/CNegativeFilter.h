#pragma once
#include <cstddef>
#include <vector>

// The Negative Extras filter: every pixel's colour turned into its opposite.
// Pixels are 4 bytes (blue, green, red and a fourth byte that is kept).
class CNegativeFilter
{
public:
    // Makes the result from width x height pixels; false when there are none.
    bool Run(const unsigned char* pixels, int width, int height);
    const unsigned char* Result() const { return m_result.empty() ? nullptr : m_result.data(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    std::vector<unsigned char> m_result;
    int m_width = 0;
    int m_height = 0;
};

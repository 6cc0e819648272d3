#include "geometry/CCoverageRow.h"

CCoverageRow::CCoverageRow(int width, int factor)
    : m_width(std::max(width, 0)), m_factor(std::max(factor, 1)), m_limit(m_width * m_factor),
      m_partial(static_cast<size_t>(m_width) + 1, 0), m_whole(static_cast<size_t>(m_width) + 1, 0),
      m_level(static_cast<size_t>(m_factor) * m_factor + 1)
{
    // 255 x count / factor² for every count, truncated as a box average is.
    const int area = m_factor * m_factor;
    for (int count = 0; count <= area; ++count)
        m_level[static_cast<size_t>(count)] = static_cast<BYTE>(count * 255 / area);
}

void CCoverageRow::Write(BYTE* out)
{
    const int end = std::min(m_end, m_width);
    if (m_first >= end) {
        std::fill(out, out + m_width, BYTE{0});
    } else {
        std::fill(out, out + m_first, BYTE{0});
        int run = 0;
        for (int x = m_first; x < end; ++x) {
            run += m_whole[static_cast<size_t>(x)];
            out[x] = m_level[static_cast<size_t>(m_partial[static_cast<size_t>(x)] + run * m_factor)];
        }
        std::fill(out + end, out + m_width, BYTE{0});
    }
    // Only the counts the spans reached, up to the one past the row's end.
    if (m_first < m_end) {
        std::fill(m_partial.begin() + m_first, m_partial.begin() + m_end, 0);
        std::fill(m_whole.begin() + m_first, m_whole.begin() + m_end, 0);
    }
    m_first = m_width;
    m_end = 0;
}

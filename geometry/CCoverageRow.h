#pragma once
#include <windows.h>

#include <algorithm>
#include <vector>

// One mask row counted from the covered samples of its `factor` sample rows,
// given as spans: the samples of partly covered pixels one by one, whole
// pixels as a run of `factor` samples each. Written as 255 x count / factor²
// (truncated), what averaging the pixel's block of a surface `factor` times
// larger gives.
class CCoverageRow
{
public:
    CCoverageRow(int width, int factor);

    // Samples [a, b) of one sample row, those outside the row left out.
    void AddSpan(int a, int b)
    {
        a = std::max(a, 0);
        b = std::min(b, m_limit);
        if (a >= b)
            return;
        const int pa = a / m_factor;
        const int pb = b / m_factor;
        m_first = std::min(m_first, pa);
        m_end = std::max(m_end, pb + 1);
        if (pa == pb) {
            m_partial[pa] += b - a;
            return;
        }
        m_partial[pa] += (pa + 1) * m_factor - a;
        m_whole[pa + 1] += 1;
        m_whole[pb] -= 1;
        m_partial[pb] += b - pb * m_factor;
    }
    // Writes the row's bytes to `out` and starts the next row.
    void Write(BYTE* out);

private:
    int m_width;
    int m_factor;
    int m_limit;
    // The pixels any span reached since the row began: [m_first, m_end).
    int m_first;
    int m_end = 0;
    std::vector<int> m_partial;
    std::vector<int> m_whole;
    std::vector<BYTE> m_level;
};

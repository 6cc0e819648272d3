#include "imaging/GaussianBlur2.h"

#include "imaging/GaussianBlur.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {
inline BYTE ToByte(float acc)
{
    return static_cast<BYTE>(acc < 0.0f ? 0 : (acc > 255.0f ? 255 : static_cast<int>(acc)));
}
} // namespace

GaussianBlur2::GaussianBlur2()
    : m_pKernel(nullptr), m_nHalf(0), m_pPlane(nullptr), m_pBuffer(nullptr), m_nWidth(0), m_nHeight(0)
{}

GaussianBlur2::~GaussianBlur2()
{
    delete[] m_pKernel;
    delete[] m_pBuffer;
}

void GaussianBlur2::BuildKernel(double radius)
{
    delete[] m_pKernel;
    m_pKernel = nullptr;
    m_pKernel = MakeGaussianKernel(radius, m_nHalf);
}

void GaussianBlur2::BlurRow(int y)
{
    const BYTE* row = m_pPlane + static_cast<size_t>(y) * m_nWidth;
    BYTE* out = m_pBuffer + static_cast<size_t>(y) * m_nWidth;
    const int taps = 2 * m_nHalf + 1;
    for (int x = 0; x < m_nWidth; ++x) {
        float acc = 0.0f;
        for (int j = 0; j < taps; ++j) {
            const int sx = x + j - m_nHalf;
            const float v = (sx >= 0 && sx < m_nWidth) ? static_cast<float>(row[sx]) : 255.0f;
            acc += v * m_pKernel[j];
        }
        out[x] = ToByte(acc);
    }
}

void GaussianBlur2::BlurAllColumns()
{
    // Row by row over a float accumulator row: the same sums as walking each
    // column, taps in the same order, but along memory.
    const int taps = 2 * m_nHalf + 1;
    const size_t stride = static_cast<size_t>(m_nWidth);
    std::vector<float> acc(stride);
    for (int y = 0; y < m_nHeight; ++y) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (int j = 0; j < taps; ++j) {
            const int sy = y + j - m_nHalf;
            const float k = m_pKernel[j];
            if (sy < 0 || sy >= m_nHeight) {
                const float white = 255.0f * k;
                for (size_t x = 0; x < stride; ++x)
                    acc[x] += white;
                continue;
            }
            const BYTE* row = m_pPlane + sy * stride;
            for (size_t x = 0; x < stride; ++x)
                acc[x] += static_cast<float>(row[x]) * k;
        }
        BYTE* out = m_pBuffer + y * stride;
        for (size_t x = 0; x < stride; ++x)
            out[x] = ToByte(acc[x]);
    }
}

void GaussianBlur2::BlurPlane(BYTE* plane, int width, int height, double radius)
{
    // A negative radius would make a kernel of negative length.
    if (!(radius > 0.0))
        return;
    if (plane == nullptr || width <= 0 || height <= 0)
        return;
    m_pPlane = plane;
    m_nWidth = width;
    m_nHeight = height;
    delete[] m_pBuffer;
    m_pBuffer = nullptr;
    m_pBuffer = new BYTE[static_cast<size_t>(width) * height];
    BuildKernel(radius);

    const size_t bytes = static_cast<size_t>(width) * height;
    for (int y = 0; y < height; ++y)
        BlurRow(y);
    std::memcpy(plane, m_pBuffer, bytes);
    BlurAllColumns();
    std::memcpy(plane, m_pBuffer, bytes);
}

#include "imaging/GaussianBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "imaging/C2PassScale.h"

namespace {
// The constant the bevel profiles were tuned with, not full pi.
const double kPi = 3.14159;

inline BYTE ToByte(float acc)
{
    return static_cast<BYTE>(acc < 0.0f ? 0 : (acc > 255.0f ? 255 : static_cast<int>(acc)));
}

inline int ClampByte(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

inline int ClampIndex(int v, int size)
{
    return v < 0 ? 0 : (v >= size ? size - 1 : v);
}
}  // namespace

GaussianBlur::GaussianBlur()
    : m_nProfile(0), m_nDownscale(1), m_pKernel(nullptr), m_nHalf(0), m_pPlane(nullptr), m_pBuffer(nullptr),
      m_nWidth(0), m_nHeight(0)
{
}

GaussianBlur::~GaussianBlur()
{
    delete[] m_pKernel;
    delete[] m_pBuffer;
}

void GaussianBlur::SetProfile(int profile)
{
    m_nProfile = profile;
}

float* MakeGaussianKernel(double sigma, int& half)
{
    half = static_cast<int>((sigma + 1.5) * 2.0);
    const int taps = 2 * half + 1;
    float* kernel = new float[taps];
    double sum = 0.0;
    for (int i = 0; i < taps; ++i) {
        const double t = (i - half) / sigma;
        kernel[i] = static_cast<float>(std::exp(t * t * -0.5));
        sum += kernel[i];
    }
    for (int i = 0; i < taps; ++i)
        kernel[i] = static_cast<float>(kernel[i] / sum);
    return kernel;
}

void GaussianBlur::BuildKernel(double radius)
{
    delete[] m_pKernel;
    m_pKernel = nullptr;
    m_pKernel = MakeGaussianKernel(radius < 0.4 ? 0.4 : radius, m_nHalf);
}

void GaussianBlur::AllocBuffer()
{
    delete[] m_pBuffer;
    m_pBuffer = nullptr;
    m_pBuffer = new BYTE[static_cast<size_t>(m_nWidth) * m_nHeight];
}

void GaussianBlur::CopyBufferToPlane()
{
    std::memcpy(m_pPlane, m_pBuffer, static_cast<size_t>(m_nWidth) * m_nHeight);
}

void GaussianBlur::BlurRow(int y)
{
    const BYTE* row = m_pPlane + static_cast<size_t>(y) * m_nWidth;
    BYTE* out = m_pBuffer + static_cast<size_t>(y) * m_nWidth;
    const int taps = 2 * m_nHalf + 1;
    // Tap by tap over the whole row: every pixel still sums its taps in
    // order, and taps outside the row add nothing.
    m_rowSums.assign(static_cast<size_t>(m_nWidth), 0.0f);
    float* acc = m_rowSums.data();
    for (int j = 0; j < taps; ++j) {
        const int shift = j - m_nHalf;
        const int first = std::max(0, -shift);
        const int last = std::min(m_nWidth - 1, m_nWidth - 1 - shift);
        const float k = m_pKernel[j];
        for (int x = first; x <= last; ++x)
            acc[x] += static_cast<float>(row[x + shift]) * k;
    }
    for (int x = 0; x < m_nWidth; ++x)
        out[x] = ToByte(acc[x]);
}

void GaussianBlur::BlurAllColumns()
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
            if (sy < 0 || sy >= m_nHeight)
                continue;
            const float k = m_pKernel[j];
            const BYTE* row = m_pPlane + sy * stride;
            for (size_t x = 0; x < stride; ++x)
                acc[x] += static_cast<float>(row[x]) * k;
        }
        BYTE* out = m_pBuffer + y * stride;
        for (size_t x = 0; x < stride; ++x)
            out[x] = ToByte(acc[x]);
    }
}

int GaussianBlur::ApplyProfile(int n) const
{
    const double v = n;
    switch (m_nProfile) {
    case ProfileCosine:
        return static_cast<int>(v - 50.0 * std::cos(v * 0.7 * kPi / 180.0));
    case ProfileSine:
        return static_cast<int>(v - 50.0 * std::sin((255.0 - v) * 1.41 * 2.0 * kPi / 180.0));
    case ProfileNoise: {
        const double r = std::rand();
        return static_cast<int>(r / 32767.0 * (255.0 - v) + 0.5 + v - 128.0);
    }
    case ProfileFold:
        return n > 180 ? 360 - n : n;
    case ProfileRidge:
        if (n >= 211 && n <= 229)
            return 630 - 2 * n;
        return n > 229 ? n - 60 : n;
    case ProfileDouble:
        return 2 * n;
    case ProfileWave:
        return static_cast<int>(100.0 * std::sin(v * 1.41 * 2.0 * kPi / 180.0));
    default:
        return n;
    }
}

void GaussianBlur::ShapePlane(unsigned direction)
{
    // Every profile but the noise one depends on the mean alone.
    const bool noise = m_nProfile == ProfileNoise;
    BYTE transfer[256];
    if (!noise)
        for (int n = 0; n < 256; ++n)
            transfer[n] = static_cast<BYTE>(ClampByte(ApplyProfile(n)));

    const size_t stride = static_cast<size_t>(m_nWidth);
    std::vector<int> columnSums(stride);
    for (int y = 0; y < m_nHeight; ++y) {
        const BYTE* above = m_pPlane + ClampIndex(y - 1, m_nHeight) * stride;
        const BYTE* row = m_pPlane + y * stride;
        const BYTE* below = m_pPlane + ClampIndex(y + 1, m_nHeight) * stride;
        // Nine samples with clamped coordinates: a row or a column taken three
        // times, or the full 3 x 3 as three column sums.
        for (size_t x = 0; x < stride; ++x) {
            if (direction == BlurRows)
                columnSums[x] = 3 * row[x];
            else
                columnSums[x] = above[x] + row[x] + below[x];
        }
        BYTE* out = m_pBuffer + y * stride;
        for (int x = 0; x < m_nWidth; ++x) {
            int sum;
            if (direction == BlurColumns)
                sum = 3 * columnSums[x];
            else
                sum = columnSums[ClampIndex(x - 1, m_nWidth)] + columnSums[x] + columnSums[ClampIndex(x + 1, m_nWidth)];
            const int n = sum / 9;
            out[x] = noise ? static_cast<BYTE>(ClampByte(ApplyProfile(n))) : transfer[n];
        }
    }
}

void GaussianBlur::BlurPlane(BYTE* plane, int width, int height, double radius, unsigned direction)
{
    if (radius == 0.0)
        return;
    if (plane == nullptr || width <= 0 || height <= 0)
        return;

    std::vector<BYTE> copy;
    int workWidth = width;
    int workHeight = height;
    if (m_nDownscale >= 2) {
        workWidth = width / m_nDownscale;
        if (workWidth < 2)
            workWidth = width;
        workHeight = height / m_nDownscale;
        if (workHeight < 2)
            workHeight = height;
        copy.resize(static_cast<size_t>(workWidth) * workHeight);
        C2PassScale<CBilinearFilter, CDataBYTE> shrink;
        shrink.Scale(plane, width, height, copy.data(), workWidth, workHeight);
        m_pPlane = copy.data();
    } else {
        m_pPlane = plane;
    }
    m_nWidth = workWidth;
    m_nHeight = workHeight;

    AllocBuffer();
    BuildKernel(radius);
    if (direction == BlurBoth || direction == BlurRows) {
        for (int y = 0; y < m_nHeight; ++y)
            BlurRow(y);
        CopyBufferToPlane();
    }
    if (direction == BlurBoth || direction == BlurColumns) {
        BlurAllColumns();
        CopyBufferToPlane();
    }
    ShapePlane(direction);
    CopyBufferToPlane();

    if (copy.empty())
        return;
    if (workWidth != width || workHeight != height) {
        std::vector<BYTE> temp(static_cast<size_t>(width) * workHeight);
        C2PassScale<CBilinearFilter, CDataBYTE> enlarge;
        enlarge.cancelled = 0;
        enlarge.ScaleHorizontally(copy.data(), workWidth, workHeight, temp.data(), width, workHeight);
        enlarge.ScaleVertically(temp.data(), width, workHeight, plane, width, height);
    } else {
        std::memcpy(plane, copy.data(), copy.size());
    }
    m_pPlane = plane;
}

void GaussianBlur::BlendBoxMean(double amount)
{
    double a = amount;
    if (a > 1.0)
        a = 1.0;
    const size_t stride = static_cast<size_t>(m_nWidth);
    for (int y = 0; y < m_nHeight; ++y) {
        for (int x = 0; x < m_nWidth; ++x) {
            int sum = 0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i)
                    sum += m_pPlane[ClampIndex(y + j, m_nHeight) * stride + ClampIndex(x + i, m_nWidth)];
            const int m = sum / 9;
            const double old = m_pPlane[y * stride + x];
            double v = m * a + old * (1.0 - a);
            if (v > 255.0)
                v = 255.0;
            // A negative amount pushes away from the mean; keep it a byte.
            if (v < 0.0)
                v = 0.0;
            m_pBuffer[y * stride + x] = static_cast<BYTE>(v);
        }
    }
}

void GaussianBlur::SoftenPlane(BYTE* plane, int width, int height, double amount)
{
    if (amount == 0.0)
        return;
    if (plane == nullptr || width <= 0 || height <= 0)
        return;
    m_pPlane = plane;
    m_nWidth = width;
    m_nHeight = height;
    AllocBuffer();
    std::memcpy(m_pBuffer, plane, static_cast<size_t>(width) * height);
    BlendBoxMean(amount);
    CopyBufferToPlane();
}

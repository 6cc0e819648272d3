/*
 * Blurs or softens a byte plane in place with the help of a second buffer of the same size. A blur
 * chooses its work plane, the caller's own or a shrunk copy, then runs the kernel passes over it,
 * shapes the result into the buffer and copies that back. The buffer takes its size from the
 * current width and height, so these must be set first. Plane, sizes and kernel are members, so
 * one object can serve only one call at a time.
 */
#include "imaging/GaussianBlur.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "imaging/BilinearPlaneScale.h"
#include "imaging/C2PassScale.h"
#include "imaging/GaussianKernels.h"

namespace {
// The constant the bevel profiles were tuned with, not full pi.
const double kPi = 3.14159;

inline int ClampByte(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

inline int ClampIndex(int v, int size)
{
    return v < 0 ? 0 : (v >= size ? size - 1 : v);
}
} // namespace

GaussianBlur::GaussianBlur()
    : m_nProfile(0), m_nDownscale(1), m_pKernel(nullptr), m_nHalf(0), m_pPlane(nullptr), m_pBuffer(nullptr),
      m_nWidth(0), m_nHeight(0)
{}

GaussianBlur::~GaussianBlur()
{
    delete[] m_pKernel;
}

void GaussianBlur::SetProfile(int profile)
{
    m_nProfile = profile;
}

float* MakeGaussianKernel(double sigma, int& half)
{
    // Sigma 2 gives half 7 and 15 taps; sigma 0.4 gives 3.8, cut to 3, and 7 taps.
    half = static_cast<int>((sigma + 1.5) * 2.0);
    const int taps = 2 * half + 1;
    float* kernel = new float[taps];
    double sum = 0.0;
    for (int i = 0; i < taps; ++i) {
        const double t = (i - half) / sigma;
        kernel[i] = static_cast<float>(std::exp(t * t * -0.5));
        sum += kernel[i];
    }
    // Dividing by the sum makes the weights add up to about 1, so flat areas away from the borders
    // keep their brightness.
    for (int i = 0; i < taps; ++i)
        kernel[i] = static_cast<float>(kernel[i] / sum);
    return kernel;
}

void GaussianBlur::BuildKernel(double radius)
{
    delete[] m_pKernel;
    // If the allocation below throws, the destructor must not find the freed pointer here.
    m_pKernel = nullptr;
    // The floor of 0.4 keeps sigma, a divisor in the kernel, away from zero and turns negative
    // radii into a slight blur.
    m_pKernel = MakeGaussianKernel(radius < 0.4 ? 0.4 : radius, m_nHalf);
}

void GaussianBlur::AllocBuffer()
{
    // Destroying the old block first means that two buffers are not held at once.
    m_buffer.reset();
    m_buffer = std::make_unique<CScratchBlock>(CScratchBlock::kBlurBuffer, static_cast<size_t>(m_nWidth) * m_nHeight);
    m_pBuffer = m_buffer->Data();
}

void GaussianBlur::CopyBufferToPlane()
{
    std::memcpy(m_pPlane, m_pBuffer, static_cast<size_t>(m_nWidth) * m_nHeight);
}

void GaussianBlur::BlurPasses(unsigned direction)
{
    BlurPlanePasses(m_pPlane, m_nWidth, m_nHeight, m_pKernel, 2 * m_nHalf + 1, 0.0f,
                    direction == BlurBoth || direction == BlurRows, direction == BlurBoth || direction == BlurColumns);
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
        // The Windows rand() ends at 32767, so the result runs from v - 127.5 to 127.5 before
        // truncation; the caller clamps the negative part to 0.
        const double r = std::rand();
        return static_cast<int>(r / 32767.0 * (255.0 - v) + 0.5 + v - 128.0);
    }
    case ProfileFold:
        // Values above 180 turn back down: 200 becomes 160 and 255 becomes 105.
        return n > 180 ? 360 - n : n;
    case ProfileRidge:
        // A steep fall joins the two outer slopes: 210 stays 210, 211 gives 208, 229 gives 172 and
        // 230 gives 170.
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
    bool identity = true;
    if (!noise)
        for (int n = 0; n < 256; ++n) {
            // Profiles can leave the byte range, as when ProfileDouble turns 200 into 400, so the
            // table stores clamped values.
            transfer[n] = static_cast<BYTE>(ClampByte(ApplyProfile(n)));
            // Judged by the table and not the profile number, so numbers without a case of their
            // own also take the plain copy below.
            identity = identity && transfer[n] == n;
        }

    // Nine samples with clamped coordinates: a row or a column taken three
    // times, or the full 3 x 3 as three column sums.
    const int w = m_nWidth;
    const size_t stride = static_cast<size_t>(w);
    // 16 bits are ample: nine samples of 255 add up to 2295.
    std::vector<uint16_t> sums(stride * 2);
    uint16_t* columnSums = sums.data();
    uint16_t* means = columnSums + stride;
    for (int y = 0; y < m_nHeight; ++y) {
        const BYTE* above = m_pPlane + ClampIndex(y - 1, m_nHeight) * stride;
        const BYTE* row = m_pPlane + y * stride;
        const BYTE* below = m_pPlane + ClampIndex(y + 1, m_nHeight) * stride;
        if (direction == BlurRows) {
            for (int x = 0; x < w; ++x)
                columnSums[x] = static_cast<uint16_t>(3 * row[x]);
        } else {
            for (int x = 0; x < w; ++x)
                columnSums[x] = static_cast<uint16_t>(above[x] + row[x] + below[x]);
        }
        if (direction == BlurColumns) {
            for (int x = 0; x < w; ++x)
                means[x] = static_cast<uint16_t>(3 * columnSums[x] / 9);
        } else {
            // The edge column stands in for its missing neighbour, unlike in the kernel passes,
            // where outside samples are 0. ClampIndex covers a plane one pixel wide, which has no
            // column 1.
            means[0] = static_cast<uint16_t>((columnSums[0] + columnSums[0] + columnSums[ClampIndex(1, w)]) / 9);
            for (int x = 1; x < w - 1; ++x)
                means[x] = static_cast<uint16_t>((columnSums[x - 1] + columnSums[x] + columnSums[x + 1]) / 9);
            if (w > 1)
                means[w - 1] = static_cast<uint16_t>((columnSums[w - 2] + columnSums[w - 1] + columnSums[w - 1]) / 9);
        }
        // Results go to the buffer because the next row still needs this row's unshaped samples.
        BYTE* out = m_pBuffer + y * stride;
        if (noise) {
            for (int x = 0; x < w; ++x)
                out[x] = static_cast<BYTE>(ClampByte(ApplyProfile(means[x])));
        } else if (identity) {
            for (int x = 0; x < w; ++x)
                out[x] = static_cast<BYTE>(means[x]);
        } else {
            for (int x = 0; x < w; ++x)
                out[x] = transfer[means[x]];
        }
    }
}

void GaussianBlur::BlurPlane(BYTE* plane, int width, int height, double radius, unsigned direction)
{
    // Radius 0 skips the profile too, not just the blur.
    if (radius == 0.0)
        return;
    if (plane == nullptr || width <= 0 || height <= 0)
        return;

    std::unique_ptr<CScratchBlock> copy;
    int workWidth = width;
    int workHeight = height;
    if (m_nDownscale >= 2) {
        workWidth = width / m_nDownscale;
        // A side that would shrink below 2 pixels keeps its full length while the other may still
        // shrink: 7 x 400 at factor 4 is worked on as 7 x 100.
        if (workWidth < 2)
            workWidth = width;
        workHeight = height / m_nDownscale;
        if (workHeight < 2)
            workHeight = height;
        copy = std::make_unique<CScratchBlock>(CScratchBlock::kBlurCopy, static_cast<size_t>(workWidth) * workHeight);
        // The power-of-two scaler returns false when it has not done the job, and the general
        // two-pass scaler takes over.
        if (!ScalePlaneBilinearByPowerOfTwo(plane, width, height, copy->Data(), workWidth, workHeight)) {
            C2PassScale<CBilinearFilter, CDataBYTE> shrink;
            shrink.Scale(plane, width, height, copy->Data(), workWidth, workHeight);
        }
        m_pPlane = copy->Data();
    } else {
        m_pPlane = plane;
    }
    m_nWidth = workWidth;
    m_nHeight = workHeight;

    AllocBuffer();
    BuildKernel(radius);
    BlurPasses(direction);
    ShapePlane(direction);
    CopyBufferToPlane();

    // Without a copy the passes ran on the caller's plane, so the result is already in place.
    if (!copy)
        return;
    if (workWidth != width || workHeight != height) {
        if (!ScalePlaneBilinearByPowerOfTwo(copy->Data(), workWidth, workHeight, plane, width, height)) {
            // In bands of rows, the same sums as the two whole passes.
            C2PassScale<CBilinearFilter, CDataBYTE> enlarge;
            enlarge.Scale(copy->Data(), workWidth, workHeight, plane, width, height);
        }
    } else {
        std::memcpy(plane, copy->Data(), static_cast<size_t>(workWidth) * workHeight);
    }
    // The copy is destroyed on return, so the member must not go on pointing into it.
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
            // With mean 100 and old value 120, an amount of 0.5 gives 110 and -0.5 gives 130.
            double v = m * a + old * (1.0 - a);
            if (v > 255.0)
                v = 255.0;
            // A negative amount pushes away from the mean; keep it a byte.
            if (v < 0.0)
                v = 0.0;
            // Writing to the buffer keeps the plane unchanged while later pixels still read it as
            // neighbours.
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

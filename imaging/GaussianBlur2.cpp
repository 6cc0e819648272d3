#include "imaging/GaussianBlur2.h"

#include "imaging/CScratchBlock.h"
#include "imaging/GaussianBlur.h"
#include "imaging/GaussianKernels.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <vector>

GaussianBlur2::GaussianBlur2()
    : m_pKernel(nullptr), m_nHalf(0), m_pPlane(nullptr), m_nWidth(0), m_nHeight(0)
{}

GaussianBlur2::~GaussianBlur2()
{
    delete[] m_pKernel;
}

void GaussianBlur2::BuildKernel(double radius)
{
    delete[] m_pKernel;
    m_pKernel = nullptr;
    m_pKernel = MakeGaussianKernel(radius, m_nHalf);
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
    CScratchBlock buffer(CScratchBlock::kBlurBuffer, static_cast<size_t>(width) * height);
    BYTE* out = buffer.Data();
    BuildKernel(radius);

    // The vector kernels of GaussianBlur add the same products in the same
    // order. Outside samples are white: a row with m_nHalf white samples
    // either side, and a white row for the taps above and below the plane.
    // A ring of the blurred rows a block of column sums reads, as floats
    // (whole numbers, the bytes the row pass stores), feeds the column sums.
    const GaussianKernelSet& kernels = GaussianKernels();
    const int taps = 2 * m_nHalf + 1;
    const size_t stride = static_cast<size_t>(width);
    const size_t pitch = (stride + 15) & ~size_t(15);
    const int rows = std::min(taps + kColumnBlock - 1, height);
    std::vector<float> padded(stride + static_cast<size_t>(taps) - 1, 255.0f);
    const std::vector<float> white(stride, 255.0f);
    CScratchBlock ring(CScratchBlock::kBlurRing, pitch * static_cast<size_t>(rows) * sizeof(float));
    float* slots = reinterpret_cast<float*>(ring.Data());
    std::memset(slots, 0, pitch * static_cast<size_t>(rows) * sizeof(float));
    std::vector<const float*> sources(static_cast<size_t>(taps + kColumnBlock - 1));
    int ready = 0;
    for (int y = 0; y < height; y += kColumnBlock) {
        const int count = std::min(kColumnBlock, height - y);
        const int need = std::min(height, y + count + m_nHalf);
        for (; ready < need; ++ready) {
            const BYTE* src = plane + static_cast<size_t>(ready) * stride;
            for (size_t x = 0; x < stride; ++x)
                padded[static_cast<size_t>(m_nHalf) + x] = src[x];
            kernels.row(padded.data(), width, m_pKernel, taps,
                        slots + static_cast<size_t>(ready % rows) * pitch);
        }
        for (int i = 0; i < taps + count - 1; ++i) {
            const int sy = y + i - m_nHalf;
            sources[static_cast<size_t>(i)] =
                sy < 0 || sy >= height ? white.data() : slots + static_cast<size_t>(sy % rows) * pitch;
        }
        kernels.columns(sources.data(), m_pKernel, taps, count, width, out + static_cast<size_t>(y) * stride,
                        stride);
    }
    std::memcpy(plane, out, stride * static_cast<size_t>(height));
}

#include "imaging/GaussianBlur2.h"

#include "imaging/GaussianBlur.h"
#include "imaging/GaussianKernels.h"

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
    BuildKernel(radius);

    // The kernels of GaussianBlur; outside samples are white.
    BlurPlanePasses(plane, width, height, m_pKernel, 2 * m_nHalf + 1, 255.0f, true, true);
}

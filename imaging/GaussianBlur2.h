#pragma once
#include "platform/classlib/classlib.h"

// Plain separable Gaussian blur of an 8-bit plane in place, rows then
// columns. Samples outside the plane count as white (255), so a dark plane
// grows a soft light rim.
class GaussianBlur2 : public CObject
{
public:
    GaussianBlur2();
    ~GaussianBlur2() override;

    // Radius 0 leaves the plane alone.
    void BlurPlane(BYTE* plane, int width, int height, double radius);

protected:
    void BuildKernel(double radius);

    float* m_pKernel;
    int m_nHalf;
    BYTE* m_pPlane;
    int m_nWidth;
    int m_nHeight;

private:
    GaussianBlur2(const GaussianBlur2&) = delete;
};

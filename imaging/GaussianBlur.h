#pragma once
#include <memory>

#include "imaging/CScratchBlock.h"

#include "platform/classlib/classlib.h"

// Separable Gaussian blur of an 8-bit plane (packed rows, width x height
// bytes) in place. Samples outside the plane count as 0, so borders darken.
// Every blur ends with a 3 x 3 mean pushed through the transfer profile.
// A normalised Gaussian kernel of 2 * half + 1 taps for `sigma`, with
// half = (int)((sigma + 1.5) * 2); the caller frees it with delete[].
float* MakeGaussianKernel(double sigma, int& half);

class GaussianBlur : public CObject
{
public:
    // Transfer profiles of ShapePlane; bevel types pass their number - 1.
    enum {
        ProfilePlain = 0,
        ProfileCosine = 1,
        ProfileSine = 2,
        ProfileNoise = 3,
        ProfileFold = 4,
        ProfileRidge = 5,
        ProfileDouble = 8,
        ProfileWave = 9
    };

    // Blur directions.
    enum { BlurBoth = 0, BlurRows = 1, BlurColumns = 2 };

    GaussianBlur();
    ~GaussianBlur() override;

    void SetProfile(int profile);

    // Radius 0 leaves the plane alone. With m_nDownscale of 2 or more the
    // blur runs on a copy shrunk by that factor (so it is that much wider).
    void BlurPlane(BYTE* plane, int width, int height, double radius, unsigned direction);

    // Moves every pixel the fraction amount (at most 1) toward its 3 x 3 mean.
    void SoftenPlane(BYTE* plane, int width, int height, double amount);

    int m_nProfile;
    int m_nDownscale;

protected:
    void BuildKernel(double radius);
    // The row and column passes of a direction, over the work plane in place.
    void BlurPasses(unsigned direction);
    void ShapePlane(unsigned direction);
    void BlendBoxMean(double amount);
    int ApplyProfile(int n) const;
    void AllocBuffer();
    void CopyBufferToPlane();

    float* m_pKernel;
    int m_nHalf;
    BYTE* m_pPlane;
    BYTE* m_pBuffer;
    int m_nWidth;
    int m_nHeight;
    std::unique_ptr<CScratchBlock> m_buffer;

private:
    GaussianBlur(const GaussianBlur&) = delete;
};

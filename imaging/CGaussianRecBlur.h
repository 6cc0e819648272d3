#pragma once
#include "platform/classlib/classlib.h"

// Stack blurs in place: a tent of 2r + 1 taps kept as running sums, so the
// cost per pixel does not depend on the radius. Rows first, then columns;
// a radius of 0 skips its direction, radii above 254 act as 254. Images are
// packed rows without gaps.
class CGaussianRecBlur : public CObject
{
public:
    CGaussianRecBlur() = default;
    ~CGaussianRecBlur() override = default;

    static const int kMaxRadius = 254;

    void StackBlurPlane(BYTE* plane, UINT width, UINT height, UINT radiusH, UINT radiusV);
    // Bytes 0..2 of each pixel; the others stay.
    void StackBlurColour(BYTE* pixels, UINT width, UINT height, UINT radiusH, UINT radiusV, UINT bytesPerPixel);
    void StackBlurColour32(BYTE* pixels, UINT width, UINT height, UINT radiusH, UINT radiusV);
    // All four bytes, alpha included.
    void StackBlur32(BYTE* pixels, UINT width, UINT height, UINT radiusH, UINT radiusV);
    // Unsharp mask of all four bytes; pictures under 4 x 4 are left alone.
    void StackSharpen32(BYTE* pixels, UINT width, UINT height, UINT radiusH, UINT radiusV, double amount);

    // sum * multiplier >> shift approximates sum / (r + 1)^2 from above.
    static UINT Multiplier(UINT radius);
    static UINT Shift(UINT radius);

private:
    CGaussianRecBlur(const CGaussianRecBlur&) = delete;
};

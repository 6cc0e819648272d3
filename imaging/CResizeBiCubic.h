#pragma once
#include "platform/classlib/classlib.h"

// Resizes packed 3- or 4-byte pixel buffers (rows without gaps) with the
// uniform cubic B-spline over a 4 x 4 neighbourhood; next to the borders the
// nearest source pixel is taken, so edges stay sharp.
class CResizeBiCubic : public CObject
{
public:
    CResizeBiCubic();
    ~CResizeBiCubic() override;

    // The caller owns both buffers and allocates dst.
    void Resize(const BYTE* src, int srcWidth, int srcHeight, BYTE* dst, int dstWidth, int dstHeight);
    void SamplePixel(BYTE* dst, int x, int y, int dstWidth, const BYTE* src, float sourceX, float sourceY,
                     int srcWidth);

    int m_nBytesPerPixel;
    int m_nSrcWidth;
    int m_nSrcHeight;
};

#pragma once
#include <windows.h>

// Warps a 32-bit bitmap (B, G, R, A, bottom row first) and its 8-bit mask
// (top row first) so that the bitmap's rectangle lands on a quadrilateral,
// through a 3 x 3 projective matrix. Made on the stack for one call; it keeps
// the buffers it is given but owns none of them.
class CPerspectiveTrans
{
public:
    struct Corner
    {
        double x;
        double y;
    };

    CPerspectiveTrans();
    virtual ~CPerspectiveTrans();

    // Corners relative to the bitmap (0..1): top-left, top-right, bottom-left,
    // bottom-right. Every destination pixel is written.
    void Warp(const BYTE* srcMask, BYTE* dstMask, const BYTE* srcBits, BYTE* dstBits, int width, int height, float x0,
              float y0, float x1, float y1, float x2, float y2, float x3, float y3);
    // False when the quadrilateral is mirrored left-right or top-bottom.
    int ValidateCorners(int width, int height, float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                        float y3);

protected:
    void SetCorners(int width, int height, float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                    float y3);
    void SquareToQuad(double* out) const;
    static void MultiplyMatrix(const double* a, const double* b, double* out);
    static int InvertMatrix(const double* in, double* out);
    void ComputeMatrix();
    void Resample(int bilinear);

    int m_width;
    int m_height;
    const BYTE* m_srcBits;
    BYTE* m_dstBits;
    const BYTE* m_srcMask;
    BYTE* m_dstMask;
    RECT m_rect;
    Corner m_corners[4];
    double m_matrix[9];
};

/*
 * Maps a bitmap and its mask onto a quadrilateral by working backwards: for each destination pixel
 * it finds the source position and samples there. The corners, scaled to pixels, give a matrix
 * from source to destination; the resampling step inverts it and walks the destination row by row.
 * The steps pass their results through member fields, so the corners must be set before the matrix
 * is computed, and the matrix before the pixels are sampled. Checking a set of corners runs the
 * same first two steps and reads only the matrix.
 */
#include "imaging/CPerspectiveTrans.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// True within 1e-6 of -1, 0 or 1, so a mirrored axis passes as well as a plain one.
bool NearZeroOrOne(double value)
{
    const double a = std::fabs(value);
    return a <= 1e-6 || std::fabs(a - 1.0) <= 1e-6;
}

// Blends along x in both rows, then between the rows by fy. The fraction is dropped, not rounded:
// 0, 100, 100, 200 with fx 0.25 and fy 0.5 give 25 and 125, then 75, while halfway between 0 and
// 255 gives 127.
BYTE Lerp2D(BYTE q00, BYTE q10, BYTE q01, BYTE q11, double fx, double fy)
{
    const double top = q00 + (q10 - q00) * fx;
    const double bottom = q01 + (q11 - q01) * fx;
    const double value = top * (1.0 - fy) + bottom * fy;
    // Negated so that an undefined value also ends as 0 and never reaches the integer conversion.
    if (!(value > 0.0))
        return 0;
    return value >= 255.0 ? 255 : static_cast<BYTE>(static_cast<int>(value));
}

} // namespace

CPerspectiveTrans::CPerspectiveTrans()
    : m_width(0), m_height(0), m_srcBits(nullptr), m_dstBits(nullptr), m_srcMask(nullptr), m_dstMask(nullptr)
{
    m_rect = {0, 0, 0, 0};
    for (Corner& c : m_corners)
        c = {0.0, 0.0};
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::memcpy(m_matrix, identity, sizeof(m_matrix));
}

CPerspectiveTrans::~CPerspectiveTrans() = default;

void CPerspectiveTrans::SetCorners(int width, int height, float x0, float y0, float x1, float y1, float x2, float y2,
                                   float x3, float y3)
{
    m_width = width;
    m_height = height;
    m_rect = {0, 0, width, height};
    const float xs[4] = {x0, x1, x2, x3};
    const float ys[4] = {y0, y1, y2, y3};
    for (int k = 0; k < 4; ++k) {
        // Fractions become pixel positions: 0.25 of a width of 200 is 50. Values outside 0..1 are
        // not clamped, so a corner may lie outside the bitmap.
        m_corners[k].x = static_cast<double>(xs[k]) * width;
        m_corners[k].y = static_cast<double>(ys[k]) * height;
    }
}

void CPerspectiveTrans::Warp(const BYTE* srcMask, BYTE* dstMask, const BYTE* srcBits, BYTE* dstBits, int width,
                             int height, float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3)
{
    m_srcMask = srcMask;
    m_dstMask = dstMask;
    m_srcBits = srcBits;
    m_dstBits = dstBits;
    SetCorners(width, height, x0, y0, x1, y1, x2, y2, x3, y3);
    ComputeMatrix();
    Resample(1);
}

int CPerspectiveTrans::ValidateCorners(int width, int height, float x0, float y0, float x1, float y1, float x2,
                                       float y2, float x3, float y3)
{
    SetCorners(width, height, x0, y0, x1, y1, x2, y2, x3, y3);
    ComputeMatrix();
    // Only the signs of the two diagonal entries count, and zero passes. With the left and right
    // corners of the full rectangle swapped, the first entry is -1 and the answer 0.
    return m_matrix[0] >= 0.0 && m_matrix[4] >= 0.0;
}

// Builds the row-major matrix that sends (0,0), (1,0), (0,1) and (1,1) to corners 0 to 3.
void CPerspectiveTrans::SquareToQuad(double* out) const
{
    const double x0 = m_corners[0].x, y0 = m_corners[0].y;
    const double x1 = m_corners[1].x, y1 = m_corners[1].y;
    const double x2 = m_corners[2].x, y2 = m_corners[2].y;
    const double x3 = m_corners[3].x, y3 = m_corners[3].y;
    // Both sums are zero just when the corners form a parallelogram; the map is then affine and g
    // and h stay 0.
    const double sx = x0 - x1 + x3 - x2;
    const double sy = y0 - y1 + y3 - y2;
    double a, b, c, d, e, f, g, h;
    if (sx == 0.0 && sy == 0.0) {
        a = x1 - x0;
        b = x3 - x1;
        c = x0;
        d = y1 - y0;
        e = y3 - y1;
        f = y0;
        g = 0.0;
        h = 0.0;
    } else {
        double den = (y2 - y3) * (x1 - x3) - (y1 - y3) * (x2 - x3);
        // Keeps the divisions below defined when corner 3 is in line with corners 1 and 2.
        if (den == 0.0)
            den = 1.0;
        g = ((y2 - y3) * sx - sy * (x2 - x3)) / den;
        h = (sy * (x1 - x3) - (y1 - y3) * sx) / den;
        a = x1 - x0 + g * x1;
        b = x2 - x0 + h * x2;
        c = x0;
        d = y1 - y0 + g * y1;
        e = y2 - y0 + h * y2;
        f = y0;
    }
    const double m[9] = {a, b, c, d, e, f, g, h, 1.0};
    std::memcpy(out, m, sizeof(m));
}

void CPerspectiveTrans::MultiplyMatrix(const double* a, const double* b, double* out)
{
    // Collected apart, so out may be one of the inputs.
    double r[9];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            r[i * 3 + j] = a[i * 3] * b[j] + a[i * 3 + 1] * b[3 + j] + a[i * 3 + 2] * b[6 + j];
    }
    std::memcpy(out, r, sizeof(r));
}

int CPerspectiveTrans::InvertMatrix(const double* m, double* out)
{
    const double c00 = m[4] * m[8] - m[5] * m[7];
    const double c10 = m[2] * m[7] - m[1] * m[8];
    const double c20 = m[1] * m[5] - m[2] * m[4];
    // Expanded down the first column, from the same three cofactors that form the first row of the
    // adjugate. On a zero determinant out is left untouched.
    const double det = m[0] * c00 + m[3] * c10 + m[6] * c20;
    if (det == 0.0)
        return 0;
    const double adj[9] = {
        c00,
        c10,
        c20,
        m[5] * m[6] - m[3] * m[8],
        m[0] * m[8] - m[2] * m[6],
        m[2] * m[3] - m[0] * m[5],
        m[3] * m[7] - m[4] * m[6],
        m[1] * m[6] - m[0] * m[7],
        m[0] * m[4] - m[1] * m[3],
    };
    for (int i = 0; i < 9; ++i)
        out[i] = adj[i] / det;
    return 1;
}

void CPerspectiveTrans::ComputeMatrix()
{
    double s[9];
    SquareToQuad(s);
    const int w = m_rect.right - m_rect.left;
    const int h = m_rect.bottom - m_rect.top;
    const double sx = w != 0 ? 1.0 / w : 1.0;
    const double sy = h != 0 ? 1.0 / h : 1.0;
    // Brings pixels to the unit square. As the right-hand factor it acts first. For a width of
    // 200, x = 200, one past the last column, lands on the right-hand corners.
    const double n[9] = {sx, 0, -m_rect.left * sx, 0, sy, -m_rect.top * sy, 0, 0, 1};
    MultiplyMatrix(s, n, m_matrix);
}

void CPerspectiveTrans::Resample(int bilinear)
{
    const int width = m_width;
    const int height = m_height;
    if (width <= 0 || height <= 0 || m_srcBits == nullptr || m_dstBits == nullptr)
        return;
    const bool masks = m_srcMask != nullptr && m_dstMask != nullptr;
    // With these four entries near 0, 1 or -1 the nearest pixel is copied unblended. The offsets
    // are not tested, so a shift by half a pixel copies whole pixels too.
    if (NearZeroOrOne(m_matrix[0]) && NearZeroOrOne(m_matrix[1]) && NearZeroOrOne(m_matrix[3]) &&
        NearZeroOrOne(m_matrix[4]))
        bilinear = 0;

    const size_t stride = static_cast<size_t>(width) * 4;
    // y counts from the top while the bitmap is stored bottom row first, so y = 0 is stored row
    // height - 1. The masks are top row first and use y directly.
    auto srcPixel = [&](int x, int y) { return m_srcBits + static_cast<size_t>(height - 1 - y) * stride + x * 4; };
    auto dstPixel = [&](int x, int y) { return m_dstBits + static_cast<size_t>(height - 1 - y) * stride + x * 4; };

    double inv[9] = {};
    // Three corners on one line: there is no inverse, and nothing of the
    // source can be shown.
    const bool invertible = InvertMatrix(m_matrix, inv) != 0;

    // Kept across pixels: where W is exactly 0, the last position found is used again.
    double u = 0.0;
    double v = 0.0;
    for (int y = 0; y < height; ++y) {
        // All three are linear in x, so a step to the right adds the inverse's first column.
        // Starting each row afresh from y keeps rounding errors from building up over the rows.
        double X = inv[1] * y + inv[2];
        double Y = inv[4] * y + inv[5];
        double W = inv[7] * y + inv[8];
        for (int x = 0; x < width; ++x, X += inv[0], Y += inv[3], W += inv[6]) {
            BYTE* d = dstPixel(x, y);
            BYTE* dm = masks ? m_dstMask + static_cast<size_t>(y) * width + x : nullptr;
            if (invertible && W != 0.0) {
                // An affine map has W at 1 throughout and needs no division.
                if (W == 1.0) {
                    u = X;
                    v = Y;
                } else {
                    u = X / W;
                    v = Y / W;
                }
            }
            // Tested in double first, so huge or undefined positions never
            // reach an integer conversion.
            if (!invertible || !(u >= 0.0 && u < width && v >= 0.0 && v < height)) {
                d[0] = d[1] = d[2] = 255;
                d[3] = 0;
                if (dm != nullptr)
                    *dm = 0;
                continue;
            }
            const int ix = static_cast<int>(std::floor(u));
            const int iy = static_cast<int>(std::floor(v));
            if (!bilinear) {
                std::memcpy(d, srcPixel(ix, iy), 4);
                if (dm != nullptr)
                    *dm = m_srcMask[static_cast<size_t>(iy) * width + ix];
                continue;
            }
            const double fx = u - ix;
            const double fy = v - iy;
            // At the last column or row the neighbour is the pixel itself, so no read goes past
            // the edge.
            const int ix1 = std::min(ix + 1, width - 1);
            const int iy1 = std::min(iy + 1, height - 1);
            const BYTE* p00 = srcPixel(ix, iy);
            const BYTE* p10 = srcPixel(ix1, iy);
            const BYTE* p01 = srcPixel(ix, iy1);
            const BYTE* p11 = srcPixel(ix1, iy1);
            for (int k = 0; k < 4; ++k)
                d[k] = Lerp2D(p00[k], p10[k], p01[k], p11[k], fx, fy);
            if (dm != nullptr) {
                const BYTE* row0 = m_srcMask + static_cast<size_t>(iy) * width;
                const BYTE* row1 = m_srcMask + static_cast<size_t>(iy1) * width;
                *dm = Lerp2D(row0[ix], row0[ix1], row1[ix], row1[ix1], fx, fy);
            }
        }
    }
}

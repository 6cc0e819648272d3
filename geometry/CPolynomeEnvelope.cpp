// Envelope operations of CPolynome: two cubic rows (top P0..P3, bottom
// P4..P7) in 0..1 of the box that warp the path or a bitmap between them.
#include "geometry/CPolynome.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/PathMath.h"

namespace {

// The end points of the two rows. The other four indices are the control points that bend them.
const int kCorners[4] = {0, 3, 4, 7};

} // namespace

// Samples row 0 (P0..P3) or row 1 (P4..P7) at t = i / samples, i < samples,
// into out[0..samples - 1]; out[samples] gets the row's end point.
void CPolynome::SampleEnvelopeRow(int row, int samples, int left, int top, int width, int height, POINT* out) const
{
    // The four points are cut to whole device units before the curve is evaluated, so the samples
    // follow the same rounded points the handles are drawn at.
    double qx[4], qy[4];
    for (int k = 0; k < 4; ++k) {
        const CEnvelopePoint& p = m_envelope[row * 4 + k];
        qx[k] = TruncInt(width * p.x + left);
        qy[k] = TruncInt(height * p.y + top);
    }
    for (int i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / samples;
        // Adding 0.5 before the cut rounds a positive sample to the nearest unit. The end point
        // stored after the loop is whole already and needs no rounding.
        out[i].x = TruncInt(CubicAt(qx[0], qx[1], qx[2], qx[3], t) + 0.5);
        out[i].y = TruncInt(CubicAt(qy[0], qy[1], qy[2], qy[3], t) + 0.5);
    }
    out[samples].x = TruncInt(qx[3]);
    out[samples].y = TruncInt(qy[3]);
}

// Moves and resizes the box to the extent of the two rows and rescales the envelope to match, so
// that every point stays where it was on the canvas.
void CPolynome::FitEnvelopeToBounds(double& left, double& top, double& width, double& height)
{
    // Both sizes are divisors further down, so they are kept above zero.
    if (width < 0.01)
        width = 0.01;
    if (height < 0.01)
        height = 0.01;
    double xs[8], ys[8];
    for (int k = 0; k < 8; ++k) {
        xs[k] = m_envelope[k].x * width + left;
        ys[k] = m_envelope[k].y * height + top;
    }
    CBoundsD b;
    b.Start(xs[0], ys[0]);
    for (int k : kCorners)
        b.Add(xs[k], ys[k]);
    for (int row = 0; row < 2; ++row) {
        const int o = row * 4;
        // The curves are measured by sampling, since a row can bulge past its corners. The control
        // points themselves are not counted and may end up outside 0..1.
        double t = 0;
        for (int s = 0; s < kBoundsSamples; ++s, t += kBoundsStep)
            b.Add(CubicAt(xs[o], xs[o + 1], xs[o + 2], xs[o + 3], t),
                  CubicAt(ys[o], ys[o + 1], ys[o + 2], ys[o + 3], t));
    }
    // The new box as fractions of the old one. With left 100, width 200 and an extent of 150 to
    // 250, gx is 0.25 and sx 0.5. A point at 0.5 stays 0.5, which is 200 in both boxes.
    const double gx = (b.minX - left) / width;
    const double sx = (b.maxX - left) / width - gx;
    const double gy = (b.minY - top) / height;
    const double sy = (b.maxY - top) / height - gy;
    for (int k = 0; k < 8; ++k) {
        // A flat extent cannot be divided by, so all its coordinates become 1.
        m_envelope[k].x = sx == 0 ? 1.0 : (m_envelope[k].x - gx) / sx;
        m_envelope[k].y = sy == 0 ? 1.0 : (m_envelope[k].y - gy) / sy;
    }
    left = b.minX;
    top = b.minY;
    width = b.maxX - b.minX;
    height = b.maxY - b.minY;
}

// Rotates the envelope points in canvas units and takes the upright box around the result as the
// new 0..1 frame. Only the corners set that box, so a curved row may reach beyond it, unlike after
// FitEnvelopeToBounds.
void CPolynome::RotateEnvelope(double& left, double& top, double& width, double& height, double pivotX, double pivotY,
                               int degrees)
{
    m_hasEnvelope = 1;
    const double a = degrees * kPi / 180.0;
    const double s = std::sin(a);
    const double c = std::cos(a);
    double xs[8], ys[8];
    for (int k = 0; k < 8; ++k) {
        xs[k] = m_envelope[k].x * width + left;
        ys[k] = m_envelope[k].y * height + top;
        RotateAbout(xs[k], ys[k], pivotX, pivotY, s, c);
    }
    CBoundsD b;
    b.Start(xs[0], ys[0]);
    for (int k : kCorners)
        b.Add(xs[k], ys[k]);
    left = b.minX;
    top = b.minY;
    const double w = b.maxX - b.minX;
    const double h = b.maxY - b.minY;
    // Coinciding corners give no box to normalise into.
    if (w == 0 || h == 0)
        return;
    width = w;
    height = h;
    for (int k = 0; k < 8; ++k) {
        // The points are stored relative to the new box, so left, top, width and height must
        // already hold their new values here.
        m_envelope[k].x = (xs[k] - left) / width;
        m_envelope[k].y = (ys[k] - top) / height;
    }
}

void CPolynome::FlipEnvelope(int vertical)
{
    // Each point keeps its index and only its coordinate is mirrored, 0.2 to 0.8. The row that was
    // on top now lies at the bottom, and the warp, which goes by index, turns the content over.
    for (CEnvelopePoint& p : m_envelope) {
        if (vertical)
            p.y = 1.0 - p.y;
        else
            p.x = 1.0 - p.x;
    }
    m_hasEnvelope = 1;
}

void CPolynome::SkewEnvelopePoint(CEnvelopePoint& point, int topDx, int rightDy, int bottomDx, int leftDy, int width,
                                  int height) const
{
    const double w = std::max(width, 1);
    const double h = std::max(height, 1);
    // Both old coordinates are saved first, because the new y depends on the old x and point.x is
    // overwritten in between.
    const double X = w * point.x;
    const double Y = h * point.y;
    // The shift fades linearly from topDx at the top edge to bottomDx at the bottom. In a box 200
    // wide with topDx 20 and bottomDx 0, a point at (0.5, 0) moves to x = 0.6 and one at (0.5,
    // 0.5) to x = 0.55. The y coordinate works the same way between the left and right edges.
    point.x = ((topDx + X) * (1.0 - Y / h) + (Y / h) * (bottomDx + X)) / w;
    point.y = ((leftDy + Y) * (1.0 - X / w) + (X / w) * (rightDy + Y)) / h;
}

void CPolynome::SkewEnvelope(int topDx, int rightDy, int bottomDx, int leftDy, int width, int height)
{
    for (CEnvelopePoint& p : m_envelope)
        SkewEnvelopePoint(p, topDx, rightDy, bottomDx, leftDy, width, height);
    m_hasEnvelope = 1;
}

// Drags one envelope point by a distance in device pixels. A zero move returns early, so that a
// mere click neither switches the envelope on nor reports a change through TakeGeometryChanged.
void CPolynome::MoveEnvelopePoint(int point, int dx, int dy, int width, int height)
{
    if (dx == 0 && dy == 0)
        return;
    m_hasEnvelope = 1;
    m_geometryChanged = 1;
    // The distance becomes a fraction of the box: 10 pixels in a width of 200 are 0.05.
    const double du = static_cast<double>(dx) / std::max(width, 1);
    const double dv = static_cast<double>(dy) / std::max(height, 1);
    auto move = [&](int k) {
        m_envelope[k].x += du;
        m_envelope[k].y += dv;
    };
    // A corner takes its neighbouring control point along, so the row keeps its direction at that
    // end. A control point moves alone.
    switch (point) {
    case 0:
        move(0);
        move(1);
        break;
    case 3:
        move(3);
        move(2);
        break;
    case 4:
        move(4);
        move(5);
        break;
    case 7:
        move(7);
        move(6);
        break;
    case 1:
    case 2:
    case 5:
    case 6:
        move(point);
        break;
    default:
        break;
    }
}

// Returns the index of the envelope point under the position, or -1. The first match in the search
// order wins where marks overlap.
int CPolynome::HitTestEnvelope(POINT point, int left, int top, int width, int height, int preferControls) const
{
    const int w = std::max(width, 1);
    const int h = std::max(height, 1);
    auto hit = [&](int k) {
        const int x = TruncInt(w * m_envelope[k].x + left);
        const int y = TruncInt(h * m_envelope[k].y + top);
        // The window is 8 pixels wide and open at the far side: a point at x = 100 is hit from 96
        // to 103.
        return point.x >= x - 4 && point.x < x + 4 && point.y >= y - 4 && point.y < y + 4;
    };
    // Lets a control point lying under a corner be picked. Corners are still found by the general
    // search if no control point is hit.
    if (preferControls)
        for (int k : {1, 2, 6, 5})
            if (hit(k))
                return k;
    for (int k : {0, 3, 1, 2, 4, 7, 6, 5})
        if (hit(k))
            return k;
    return -1;
}

// The box around all eight points, control points included, relative to the top left of the path's
// box. The right and bottom values are the largest coordinates themselves, without room for the
// handle marks.
CRect CPolynome::GetEnvelopeRect(int width, int height) const
{
    const int w = std::max(width, 1);
    const int h = std::max(height, 1);
    CBoundsI b;
    for (int k = 0; k < 8; ++k) {
        const int x = TruncInt(w * m_envelope[k].x);
        const int y = TruncInt(h * m_envelope[k].y);
        if (k == 0)
            b.Start(x, y);
        else
            b.Add(x, y);
    }
    return CRect(b.minX, b.minY, b.maxX, b.maxY);
}

void CPolynome::DrawEnvelopeHandles(HDC dc, int left, int top, int width, int height) const
{
    if (dc == nullptr)
        return;
    const int w = std::max(width, 1);
    const int h = std::max(height, 1);
    POINT p[8];
    for (int k = 0; k < 8; ++k) {
        p[k].x = TruncInt(w * m_envelope[k].x + left);
        p[k].y = TruncInt(h * m_envelope[k].y + top);
    }
    const int saved = SaveDC(dc);
    // This pen mode inverts itself, so a second call with the same arguments takes the handles off
    // again.
    SetROP2(dc, R2_NOTXORPEN);
    HPEN blue = CreatePen(PS_SOLID, 0, RGB(0, 128, 255));
    HPEN red = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    HPEN green = CreatePen(PS_SOLID, 0, RGB(0, 192, 0));
    auto square = [dc](POINT c) { Rectangle(dc, c.x - 3, c.y - 3, c.x + 3, c.y + 3); };
    auto line = [dc](POINT a, POINT b) {
        MoveToEx(dc, a.x, a.y, nullptr);
        LineTo(dc, b.x, b.y);
    };
    SelectObject(dc, blue);
    for (int k : kCorners)
        square(p[k]);
    SelectObject(dc, red);
    for (int k : {1, 2, 5, 6})
        square(p[k]);
    // Each control point is tied to the corner whose direction it sets.
    line(p[0], p[1]);
    line(p[2], p[3]);
    line(p[4], p[5]);
    line(p[6], p[7]);
    SelectObject(dc, green);
    // The sides are straight because the warp blends linearly from the top row to the bottom row.
    // Only the rows can bend.
    line(p[0], p[4]);
    line(p[3], p[7]);
    PolyBezier(dc, p, 4);
    PolyBezier(dc, p + 4, 4);
    RestoreDC(dc, saved);
    DeleteObject(blue);
    DeleteObject(red);
    DeleteObject(green);
}

// Moves each point in place to where the envelope puts it: its x picks a column in both sampled
// rows, and its y says how far to go from the upper sample to the lower.
void CPolynome::WarpPoints(POINT* points, int count, int left, int top, int width, int height) const
{
    if (points == nullptr || count <= 0)
        return;
    width = std::max(width, 1);
    height = std::max(height, 1);
    // One entry more than there are columns, because SampleEnvelopeRow also writes the end point.
    // The memory grows with the width passed in, which matters for callers that use scaled-up
    // boxes.
    std::vector<POINT> topRow(static_cast<size_t>(width) + 1), bottomRow(static_cast<size_t>(width) + 1);
    SampleEnvelopeRow(0, width, left, top, width, height, topRow.data());
    SampleEnvelopeRow(1, width, left, top, width, height, bottomRow.data());
    for (int i = 0; i < count; ++i) {
        POINT& p = points[i];
        // Points left of the box or above it are treated as lying on its edge.
        const double x = std::max(p.x, static_cast<LONG>(left));
        // Width 100 and x 50 units in give 49.5, so column 49. Even a neutral envelope can
        // therefore shift a point by a unit, which is why callers test m_hasEnvelope before
        // warping.
        int c = TruncInt((x - left) / width * (width - 1));
        c = std::clamp(c, 0, width);
        // Right of the box by more than about a column: left alone.
        if (c == width)
            continue;
        // Zero at the top edge and 1 at the bottom. Below the box it exceeds 1 and the point is
        // carried on along the same straight line.
        const double f = (std::max(p.y, static_cast<LONG>(top)) - static_cast<double>(top)) / height;
        // With f = 0.25, an upper sample at y = 10 and a lower one at y = 90 give 30.
        p.x = TruncInt(topRow[c].x * (1.0 - f) + bottomRow[c].x * f);
        p.y = TruncInt(topRow[c].y * (1.0 - f) + bottomRow[c].y * f);
    }
}

// Pushes each source pixel to its warped place. Destination pixels that no source pixel lands on
// keep what the caller put there, and where several land on one, the last wins. The two buffers
// must not overlap, as the source is still being read while the destination is written.
void CPolynome::WarpBitmap(BYTE* dstBits, const BYTE* srcBits, int dstWidth, int dstHeight, int srcWidth,
                           int srcHeight) const
{
    if (dstBits == nullptr || srcBits == nullptr || dstWidth <= 0 || dstHeight <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return;
    std::vector<POINT> topRow(static_cast<size_t>(srcWidth) + 1), bottomRow(static_cast<size_t>(srcWidth) + 1);
    // The tables are indexed by source column but hold destination pixels, so the scaling between
    // the two sizes happens here too.
    SampleEnvelopeRow(0, srcWidth, 0, 0, dstWidth, dstHeight, topRow.data());
    SampleEnvelopeRow(1, srcWidth, 0, 0, dstWidth, dstHeight, bottomRow.data());
    const size_t srcStride = static_cast<size_t>(srcWidth) * 4;
    const size_t dstStride = static_cast<size_t>(dstWidth) * 4;
    for (int i = 0; i < srcHeight; ++i) {
        const double f = static_cast<double>(i) / srcHeight;
        // i counts from the top of the picture while the rows are stored from the bottom, hence
        // the reversed index here and for Y below.
        const BYTE* srcRow = srcBits + static_cast<size_t>(srcHeight - 1 - i) * srcStride;
        for (int j = 0; j < srcWidth; ++j) {
            const int c = TruncInt((srcWidth - 1) * (static_cast<double>(j) / srcWidth));
            const int X = TruncInt(bottomRow[c].x * f + topRow[c].x * (1.0 - f));
            const int Y = TruncInt(topRow[c].y * (1.0 - f) + bottomRow[c].y * f);
            // An envelope may reach outside the box, and the pixels sent there are dropped.
            if (X < 0 || X >= dstWidth || Y < 0 || Y >= dstHeight)
                continue;
            BYTE* dst = dstBits + static_cast<size_t>(dstHeight - 1 - Y) * dstStride + static_cast<size_t>(X) * 4;
            const BYTE* src = srcRow + static_cast<size_t>(j) * 4;
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = src[3];
        }
    }
}

namespace {

// Where an enlarged pixel takes its colour from: the two source pixels
// either side of its centre and the second one's weight out of 256.
struct EnlargedTap
{
    int first = 0;
    int second = 0;
    int weight = 0;
};

EnlargedTap TapOf(int enlarged, int factor, int size)
{
    // Lines up pixel centres instead of edges. With factor 4, enlarged pixel 5 lies at 5.5 / 4 -
    // 0.5 = 0.875, giving pixels 0 and 1 with weight 224. Pixel 0 would lie at -0.375 and is held
    // at 0.
    const double at = std::clamp((enlarged + 0.5) / factor - 0.5, 0.0, static_cast<double>(size - 1));
    EnlargedTap tap;
    tap.first = static_cast<int>(at);
    // At the far edge both taps are the last pixel, so nothing is read past it.
    tap.second = std::min(tap.first + 1, size - 1);
    tap.weight = static_cast<int>((at - tap.first) * 256 + 0.5);
    return tap;
}

int Mix(int a, int b, int weight)
{
    // The 128 rounds the division by 256: mixing 100 and 200 with weight 64 gives 100 + 25 = 125.
    // For weights of 0 to 256 the result stays between a and b, so it fits a byte again.
    return a + (((b - a) * weight + 128) >> 8);
}

} // namespace

void CPolynome::WarpBitmapEnlarged(BYTE* dstBits, const BYTE* srcBits, int width, int height, int factor) const
{
    if (dstBits == nullptr || srcBits == nullptr || width <= 0 || height <= 0 || factor <= 0)
        return;
    // The enlarged sizes are plain ints, so width and height times factor must fit in one.
    const int srcWidth = width * factor;
    const int srcHeight = height * factor;
    std::vector<POINT> topRow(static_cast<size_t>(srcWidth) + 1), bottomRow(static_cast<size_t>(srcWidth) + 1);
    // Sampled once per enlarged column but still in pixels of the normal size. The enlarged pixels
    // thus land closer together than a pixel, which closes gaps where the envelope stretches the
    // picture.
    SampleEnvelopeRow(0, srcWidth, 0, 0, width, height, topRow.data());
    SampleEnvelopeRow(1, srcWidth, 0, 0, width, height, bottomRow.data());
    // The horizontal taps are the same for every row, so they are worked out once.
    std::vector<EnlargedTap> columns(static_cast<size_t>(srcWidth));
    for (int j = 0; j < srcWidth; ++j)
        columns[static_cast<size_t>(j)] = TapOf(j, factor, width);
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<BYTE> enlarged(static_cast<size_t>(srcWidth) * 4);
    for (int i = 0; i < srcHeight; ++i) {
        const double f = static_cast<double>(i) / srcHeight;
        // The row taps count in storage order, bottom row first, while i runs from the top.
        const EnlargedTap row = TapOf(srcHeight - 1 - i, factor, height);
        const BYTE* upper = srcBits + static_cast<size_t>(row.first) * stride;
        const BYTE* lower = srcBits + static_cast<size_t>(row.second) * stride;
        for (int j = 0; j < srcWidth; ++j) {
            const EnlargedTap& column = columns[static_cast<size_t>(j)];
            const BYTE* a = upper + static_cast<size_t>(column.first) * 4;
            const BYTE* b = upper + static_cast<size_t>(column.second) * 4;
            const BYTE* c = lower + static_cast<size_t>(column.first) * 4;
            const BYTE* d = lower + static_cast<size_t>(column.second) * 4;
            BYTE* out = enlarged.data() + static_cast<size_t>(j) * 4;
            // Blends across in both rows first and then between them, for the fourth byte just as
            // for the colours.
            for (int k = 0; k < 4; ++k)
                out[k] =
                    static_cast<BYTE>(Mix(Mix(a[k], b[k], column.weight), Mix(c[k], d[k], column.weight), row.weight));
        }
        for (int j = 0; j < srcWidth; ++j) {
            // The same placement as in WarpBitmap, with enlarged columns and rows. Enlarged pixels
            // that share a destination are not averaged: the last one written stays.
            const int cIndex = TruncInt((srcWidth - 1) * (static_cast<double>(j) / srcWidth));
            const int X = TruncInt(bottomRow[cIndex].x * f + topRow[cIndex].x * (1.0 - f));
            const int Y = TruncInt(topRow[cIndex].y * (1.0 - f) + bottomRow[cIndex].y * f);
            if (X < 0 || X >= width || Y < 0 || Y >= height)
                continue;
            BYTE* dst = dstBits + static_cast<size_t>(height - 1 - Y) * stride + static_cast<size_t>(X) * 4;
            std::copy(enlarged.data() + static_cast<size_t>(j) * 4, enlarged.data() + static_cast<size_t>(j) * 4 + 4,
                      dst);
        }
    }
}

// Makes the warp permanent by writing the warped positions into the items and returning the
// envelope to neutral, so that later drawing does not warp them again.
void CPolynome::ApplyEnvelope()
{
    const int n = GetCount();
    if (n == 0)
        return;
    std::vector<POINT> pts(n);
    for (int i = 0; i < n; ++i) {
        // Warping works on whole units, so the items lose their fractions here, even when no
        // envelope is set.
        pts[i].x = TruncInt(m_items.GetAt(i)->m_x);
        pts[i].y = TruncInt(m_items.GetAt(i)->m_y);
    }
    // The box is the items' own 0..1000 space, so the result needs no scaling back.
    if (m_hasEnvelope)
        WarpPoints(pts.data(), n, 0, 0, 1000, 1000);
    // Has to follow the warp, which reads the envelope points that are reset here.
    ResetEnvelope();
    for (int i = 0; i < n; ++i) {
        m_items.GetAt(i)->m_x = pts[i].x;
        m_items.GetAt(i)->m_y = pts[i].y;
    }
}

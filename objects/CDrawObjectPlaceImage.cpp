/*
 * Draws an object's picture into a target bitmap, scaled, shifted, given perspective and skewed by
 * the layer settings. The picture is first turned and scaled into a source buffer, or used
 * directly when it needs neither. The target is then walked pixel by pixel, and each position is
 * mapped backwards into the source and sampled there, so that enlarging leaves no holes. The
 * sample either replaces the pixel together with its alpha and mask entry, or is blended over the
 * colour already there.
 */
#include "objects/CDrawObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "objects/ObjectPixels.h"

namespace {

const double kPi = 3.1415926535;

double Radians(double degrees)
{
    return degrees * kPi / 180;
}

// The picture placed: borrowed pixels of Image, or a prepared copy.
struct PlacedSource
{
    // Points into prepared or into the image's own buffer, so neither may be resized or freed
    // while sampling goes on.
    const BYTE* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::vector<BYTE> prepared;
};

// Rotated by BitmapAngle and scaled to width x height, or Image itself when
// it needs neither.
bool PrepareSource(const CDIBSection& image, int angle, int width, int height, PlacedSource& source)
{
    source.width = width;
    source.height = height;
    if (angle == 0 && image.m_nWidth == width && image.m_nHeight == height) {
        source.pixels = image.GetBits();
        return true;
    }
    if (angle == 0) {
        source.prepared = ScalePixels(image.GetBits(), image.m_nWidth, image.m_nHeight, 4, width, height);
    } else {
        // Rotation comes before scaling, so the result is width x height whatever size the turned
        // picture has.
        int w = image.m_nWidth;
        int h = image.m_nHeight;
        const std::vector<BYTE> rotated = RotatePixels(image.GetBits(), w, h, angle);
        if (rotated.empty())
            return false;
        source.prepared = ScalePixels(rotated.data(), w, h, 4, width, height);
    }
    source.pixels = source.prepared.data();
    return !source.prepared.empty();
}

// Bilinear sample of B, G, R, A at (L, M); neighbours beyond an edge lend
// their colour from the nearest pixel but no alpha, so the edges are soft.
void SampleSoftEdged(const PlacedSource& s, double L, double M, double* out)
{
    const double fl = std::floor(L);
    const double fm = std::floor(M);
    const int x0 = static_cast<int>(fl);
    const int y0 = static_cast<int>(fm);
    // A position exactly on a pixel inside the picture is copied unweighted, so an unmoved picture
    // keeps its exact bytes.
    if (fl == L && fm == M && x0 >= 0 && x0 < s.width && y0 >= 0 && y0 < s.height) {
        const BYTE* p = s.pixels + (static_cast<size_t>(y0) * s.width + x0) * 4;
        for (int c = 0; c < 4; ++c)
            out[c] = p[c];
        return;
    }
    const double ax = L - fl;
    const double ay = M - fm;
    const int xs[2] = {x0, x0 + 1};
    const int ys[2] = {y0, y0 + 1};
    const double wx[2] = {1 - ax, ax};
    const double wy[2] = {1 - ay, ay};
    std::fill(out, out + 4, 0.0);
    for (int b = 0; b < 2; ++b) {
        for (int a = 0; a < 2; ++a) {
            // For an opaque picture at L = -0.5, M = 0, columns -1 and 0 weigh half each: the
            // colour is that of column 0 in full, the alpha 127.5.
            const bool beyond = xs[a] < 0 || xs[a] >= s.width || ys[b] < 0 || ys[b] >= s.height;
            const int x = std::clamp(xs[a], 0, s.width - 1);
            const int y = std::clamp(ys[b], 0, s.height - 1);
            const BYTE* p = s.pixels + (static_cast<size_t>(y) * s.width + x) * 4;
            const double w = wx[a] * wy[b];
            for (int c = 0; c < 3; ++c)
                out[c] += p[c] * w;
            if (!beyond)
                out[3] += p[3] * w;
        }
    }
}

} // namespace

// The mask, when given, holds one byte per target pixel, with its rows in the opposite vertical
// order. It is written only when replace is set.
void CDrawObject::PlaceImage(BYTE* mask, CDIBSection& target, bool replace)
{
    if (Type == OBJ_BITMAPC && PackageLength < 1 && LinkSource == 0)
        return;
    if (Image.IsEmpty() || target.IsEmpty())
        return;
    const int W = target.m_nWidth;
    const int H = target.m_nHeight;
    if (mask != nullptr && (W != Box.m_widthInt + Box.m_border2 || H != Box.m_heightInt + Box.m_border2))
        return;

    // The scale is a divisor below, so zero becomes a tiny value; the change stays in the object.
    if (LayerScaleX == 0)
        LayerScaleX = 0.001;
    if (LayerScaleY == 0)
        LayerScaleY = 0.001;
    const double zx = std::fabs(LayerScaleX);
    const double zy = std::fabs(LayerScaleY);
    // With both scales above 1 the source is enlarged beforehand and positions are not divided;
    // otherwise it is W x H and they are divided by the scale. For W = 100 and both scales 2, the
    // source is 200 wide, ox is -50, and j = 0 reads column 50.
    const bool prescaled = zx > 1 && zy > 1;
    const int sourceWidth = prescaled ? static_cast<int>(W * zx) : W;
    const int sourceHeight = prescaled ? static_cast<int>(H * zy) : H;
    const int ox = zx == 1 ? 0 : static_cast<int>((W - W * zx) / 2);
    const int oy = zy == 1 ? 0 : static_cast<int>((H - H * zy) / 2);
    const int px = static_cast<int>(-(W * LayerOffsetX));
    const int py = static_cast<int>(H * LayerOffsetY);

    PlacedSource source;
    // Done before a pixel is written, so a failure leaves target and mask as they were.
    if (sourceWidth <= 0 || sourceHeight <= 0 || !PrepareSource(Image, BitmapAngle, sourceWidth, sourceHeight, source))
        return;

    const double tx = Radians(LayerFlags[0]);
    const double ty = Radians(360 - LayerFlags[1]);
    const double cosX = std::cos(tx);
    const double sinX = std::sin(tx);
    const double cosY = std::cos(ty);
    const double sinY = std::sin(ty);
    // LayerFlags[2] = 0 gives b = 180 and cDeg = 90, so cosC is 0 and sinC is 1: the perspective
    // then depends on the row alone.
    int b = (540 - LayerFlags[2]) % 360;
    if (b < 0)
        b = 0;
    int cDeg = b % 90;
    if (b < 90 || (b >= 180 && b < 270))
        cDeg = 90 - cDeg;
    const double cosC = std::cos(Radians(cDeg));
    const double sinC = std::sin(Radians(cDeg));
    const bool depth = LayerZoom != 1;
    const bool skew = LayerFlags[0] != 0 || LayerFlags[1] != 0;
    // E and D hold the centre in place: unscaled, L = W / 2 and M = H / 2 map to themselves.
    double E = W / 2 - cosX * (W / 2) - sinX * (H / 2);
    double D = sinY * (W / 2) + H / 2 - cosY * (H / 2);
    if (prescaled) {
        E *= zx;
        D *= zy;
    }
    const bool divide = !prescaled && (zx != 1 || zy != 1);

    BYTE* row = target.GetBits();
    for (int i = 0; i < H; ++i) {
        BYTE* maskRow = mask != nullptr ? mask + static_cast<size_t>(H - 1 - i) * W : nullptr;
        for (int j = 0; j < W; ++j, row += 4) {
            double L = j + px - ox;
            double M = i + py - oy;
            if (divide) {
                L /= zx;
                M /= zy;
            }
            if (depth) {
                double O = M / sourceHeight;
                double P = L / sourceWidth;
                if (b == 0 || b > 269) {
                    O = 1 - O;
                    P = 1 - P;
                } else if (b <= 89) {
                    O = 1 - O;
                } else if (b > 180) {
                    P = 1 - P;
                }
                // With b = 180 and LayerZoom = 0.5, N is 1 at O = 0 and 2 at O = 1: the last rows
                // read a span twice as wide, so the picture narrows there. The depth test keeps 1
                // - LayerZoom from being zero.
                const double N = 1 / (1 - (cosC * P + sinC * O) / (1 / (1 - LayerZoom)));
                L = (L - sourceWidth / 2) * N + sourceWidth / 2;
                M = (M - sourceHeight / 2) * N + sourceHeight / 2;
            }
            if (skew) {
                const double l = sinX * M + cosX * L + E;
                const double m = cosY * M - sinY * L + D;
                L = l;
                M = m;
            }
            double sample[4] = {0, 0, 0, 0};
            // A negated range test, so that NaN counts as outside. Positions down to -1 are let in
            // for the soft edge.
            const bool outside = !(L >= -1 && L < sourceWidth && M >= -1 && M < sourceHeight);
            if (!outside)
                SampleSoftEdged(source, L, M, sample);
            const int alpha = static_cast<int>(sample[3]);
            if (alpha == 0) {
                // In replace mode a fully transparent sample clears alpha and mask but leaves the
                // colour bytes; when blending it changes nothing.
                if (replace) {
                    row[3] = 0;
                    if (maskRow != nullptr)
                        maskRow[j] = 0;
                }
                continue;
            }
            if (replace) {
                for (int c = 0; c < 3; ++c)
                    row[c] = static_cast<BYTE>(sample[c]);
                row[3] = static_cast<BYTE>(alpha);
                if (maskRow != nullptr)
                    maskRow[j] = static_cast<BYTE>(alpha);
            } else {
                const double a = alpha / 255.0;
                for (int c = 0; c < 3; ++c)
                    row[c] = static_cast<BYTE>(sample[c] * a + row[c] * (1 - a));
            }
        }
    }
}

/*
 * Computes the effect, art and mosaic filters one pixel at a time: a rule reads the source copy
 * around m_x, m_y, takes its settings from m_p and hands three colour values to PutChannel.
 * Channels 0, 1 and 2 are blue, green and red, while the per-channel settings run red first, hence
 * the many 2 - i indices. The rules depend on no other pixel's result except in AgedPhoto, which
 * carries noise in m_scratch and therefore needs the picture walked row by row from the top left.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "effects/CFilterFactory.h"
#include "effects/FilterMath.h"

namespace {

// 1/512 of a half turn, and its inverse.
constexpr double kAngleUnit = 0.006135923151367188;
constexpr double kAnglesPerRadian = 162.97466173075898;

// A random offset in -half .. +half from the C runtime's generator.
int RandomOffset(int half)
{
    // Adding 0.5 before the cut rounds to the nearest step: with half = 10, a draw of 0 gives -10
    // and 32767 gives 10.
    return TruncD(std::rand() / 32767.0 * (half + half) + 0.5) - half;
}

} // namespace

// The mosaics may pass points outside the picture, such as a negative u in the first column of
// blocks, so the read goes through GetClampedPixel rather than Source.
void CFilterFactory::PutSample(int u, int v)
{
    for (int k = 0; k < 3; ++k)
        PutChannel(k, GetClampedPixel(u, v, k));
}

void CFilterFactory::Embossed()
{
    const BYTE* s = Source(m_x, m_y);
    const int c1 = Convolve3x3(2, 0, 0, 0, 0, 1, 1, 0, 1, 1, 4);
    const int c2 = Convolve3x3(2, 1, 1, 0, 1, 1, 0, 0, 0, 0, 4);
    // On flat colour c1 and c2 cancel, leaving 2 * m_p[1] - 255, which is 127 for a setting of
    // 191. m_p[0] scales only the difference.
    const int v = ((c1 - c2) * (m_p[0] + 1)) / 20 + 2 * m_p[1] - 255;
    const float original = m_p[2] / 255.0f;
    const float relief = (255 - m_p[2]) / 255.0f;
    for (int k = 0; k < 3; ++k)
        PutChannel(k, TruncF(relief * v + original * s[k]));
}

void CFilterFactory::OilEmboss()
{
    const BYTE* s = Source(m_x, m_y);
    const int x = m_x, y = m_y;
    const int gy = 2 * GetClampedPixel(x, y - 1, 2) - 2 * GetClampedPixel(x, y + 1, 2);
    const int gx = 2 * GetClampedPixel(x - 1, y, 2) - 2 * GetClampedPixel(x + 1, y, 2);
    const int base = GetLuminance(x, y) / 2 + 2 * std::abs(gx) + 2 * std::abs(gy);
    // This equals gx * (1 - m_p[1] / 128): a setting of 0 keeps the slope, 128 cancels it and 255
    // nearly reverses it. Y does the same with m_p[0].
    const int X = TruncD(m_p[1] * (-2.0 * gx) * 0.00390625 + gx);
    const int Y = TruncD(m_p[0] * (-2.0 * gy) * 0.00390625 + gy);
    for (int i = 0; i < 3; ++i) {
        const int k = 2 - i;
        const int c = s[k];
        const int t = base - TruncD(m_p[2 + i] * 0.3125 - 20.0);
        // The angle is in units of 512 per half turn, and since c is not negative it lies in
        // 0..512.
        const int u = t == 0 && c == 0 ? 0 : TruncD(std::atan2(static_cast<double>(c), t) * kAnglesPerRadian);
        PutChannel(k, TruncD((X + Y + u - c + 40) * 0.00390625 * 192.0 + c));
    }
}

void CFilterFactory::AgedPhoto()
{
    const BYTE* s = Source(m_x, m_y);
    const int x = m_x, y = m_y;
    const int d = RandomOffset(m_p[1] / 2);
    m_scratch[255] = d;
    const int j = x % 255;
    // The top row draws one offset for each of the first 255 columns and later pixels reuse it by
    // x % 255, which makes vertical streaks. Column 300 reads slot 45, so that slot must be filled
    // first. Slot 255 is outside this range and holds the pixel's own grain.
    const int sc = y == 0 && x < 255 ? RandomOffset(m_p[0] / 2) : m_scratch[j];
    m_scratch[j] = sc;

    const long long half =
        TruncD(std::sqrt(static_cast<double>(m_width) * m_width + static_cast<double>(m_height) * m_height) * 0.5);
    // The fade grows with the square of the distance from the centre. At 600x800, half is 500 and
    // k is 20833, so a setting of 10 adds 120 at distance 500 but only 4 at distance 100.
    const long long k = half * half / 12;
    const long long dx = x - m_width / 2, dy = y - m_height / 2;
    const long long dist = TruncD(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    // Tiny pictures have no room for a fade.
    auto fade = [&](int q) { return k == 0 ? 0 : static_cast<int>(q * dist * dist / k); };

    const int lum = GetLuminance(x, y);
    const float m = m_p[2] / 255.0f;
    const float n = (255 - m_p[2]) / 255.0f;
    // Red gets 30 more than the luminance and blue 30 less, giving a brown tone; m_p[2] blends
    // from the original colours at 0 to the full tone at 255.
    PutChannel(2, TruncF(m * (lum + 30) + n * s[2]) - d - sc + fade(m_p[3]));
    PutChannel(1, TruncF(n * s[1] + m * lum) - d - sc + fade(m_p[4]));
    PutChannel(0, TruncF(m * (lum - 30) + n * s[0]) - sc - d + fade(m_p[5]));
}

void CFilterFactory::PastelPop()
{
    const BYTE* s = Source(m_x, m_y);
    const int lum = GetLuminance(m_x, m_y);
    // Black would make the remainder below divide by zero; with 1 it adds nothing. A setting of
    // 100 adds 40 at luminance 60 and 100 at luminance 120.
    const int m = lum == 0 ? 1 : lum;
    for (int k = 0; k < 3; ++k)
        PutChannel(k, s[k] + m_p[0] % m);
}

void CFilterFactory::PosterArt()
{
    const BYTE* s = Source(m_x, m_y);
    for (int i = 0; i < 3; ++i) {
        const int k = 2 - i;
        // Every channel mixes in blue (s[0]) here and red (s[2]) below; its own value enters only
        // as the final quarter.
        const int sum = TruncF(m_p[i] - 128.0f) + s[0];
        // OR on the two's-complement bits: a negative sum stays negative.
        const int w = static_cast<int>(static_cast<uint32_t>(sum) | static_cast<uint32_t>(s[2]));
        PutChannel(k, TruncF(w * 0.75f + s[k] * 0.25f));
    }
}

void CFilterFactory::Colored()
{
    const BYTE* s = Source(m_x, m_y);
    const int lum = GetLuminance(m_x, m_y);
    for (int i = 0; i < 3; ++i)
        PutChannel(2 - i, std::abs(lum - m_p[i]) ^ s[2 - i]);
}

void CFilterFactory::Melter()
{
    const BYTE* s = Source(m_x, m_y);
    for (int i = 0; i < 3; ++i) {
        const int k = 2 - i;
        const int q = m_p[1 + i];
        const int v = TruncD((((s[k] * 255) >> 5) - q) * 0.00390625 * m_p[0] + q);
        // Folds v back and forth instead of clipping it: 300 becomes 211, and 600 becomes 88. At
        // m_p[0] = 0, v is just q, a flat colour.
        PutChannel(k, (v & 256) != 0 ? 511 - (v & 511) : v & 255);
    }
}

void CFilterFactory::PopColors()
{
    const BYTE* s = Source(m_x, m_y);
    const int m = (s[0] + s[1] + s[2]) / 3;
    for (int i = 0; i < 3; ++i) {
        const int q = m_p[2 * i], w = m_p[2 * i + 1];
        // A width of 0 lets no m inside, which also keeps the division by w from seeing zero. With
        // q = 100, w = 50 and m = 120 the channel gets 255 - 102 = 153.
        const bool inside = q - w < m && m < q + w;
        PutChannel(2 - i, inside ? 255 - (std::abs(m - q) * 255) / w : 0);
    }
}

void CFilterFactory::ThreeColors()
{
    const int lum = GetLuminance(m_x, m_y);
    // All three thresholds test the same luminance, so a picture ends up with at most four
    // colours, from white in the darkest parts to black in the brightest.
    for (int i = 0; i < 3; ++i)
        PutChannel(2 - i, lum > m_p[i] ? 0 : 255);
}

void CFilterFactory::UrbanArt()
{
    const BYTE* s = Source(m_x, m_y);
    const int x = m_x, y = m_y, W = m_width, H = m_height;
    for (int i = 0; i < 3; ++i) {
        const int k = 2 - i;
        const int a = m_p[2 * i], b = m_p[2 * i + 1];
        // Swapping x and y can leave a picture that isn't square, so these reads use
        // GetClampedPixel.
        int v = s[k] - GetClampedPixel(y, x, k);
        if (b != 0) {
            const int mirrored = GetClampedPixel(W - x, H - y, k) - GetClampedPixel(H - y, W - x, k);
            // The two weights add up to 1: a = 64 and b = 128 take half of each difference. When b
            // is 0 there is no ratio, and the plain difference stands.
            v = TruncF(static_cast<float>(b - a) / b * mirrored + static_cast<float>(a) / b * v);
        }
        PutChannel(k, v);
    }
}

void CFilterFactory::NeonArt()
{
    const int x = m_x, y = m_y;
    const int lum = GetLuminance(x, y);
    for (int i = 0; i < 3; ++i) {
        const int k = 2 - i;
        const int e = GetClampedPixel(x, y, k);
        int sum = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0)
                    sum += std::abs(GetClampedPixel(x + dx, y + dy, k) - e);
        // Flat areas have sum 0 and turn to plain grey; only edges in coloured areas move away
        // from it. A sum of 256, e - lum of 40 and a setting of 16 add 80. The largest product,
        // about 133 million, fits an int.
        PutChannel(k, (sum * (e - lum) * m_p[i]) / 2048 + lum);
    }
}

void CFilterFactory::GlowingEdge()
{
    const BYTE* s = Source(m_x, m_y);
    for (int i = 0; i < 3; ++i) {
        const int k = 2 - i;
        const int from = m_p[2 * i], to = m_p[2 * i + 1];
        if (to == 0) {
            PutChannel(k, s[k]);
            continue;
        }
        const int next = GetClampedPixel(m_x + 1, m_y + 1, k);
        // With from above to, the neighbour's weight turns negative and the edge is exaggerated:
        // 200 and 100 give 2 * s[k] - next.
        PutChannel(k, TruncF(static_cast<float>(to - from) / to * next + static_cast<float>(from) / to * s[k]));
    }
}

void CFilterFactory::Oceanic()
{
    const BYTE* s = Source(m_x, m_y);
    const int sx = TruncD((m_width - 1) * 0.00390625 * m_p[0] + 1.0);
    const int sy = TruncD((m_height - 1) * 0.00390625 * m_p[0] + 1.0);
    // The phase wraps on large pictures, as 32-bit arithmetic does.
    const uint32_t product =
        static_cast<uint32_t>(sy) * static_cast<uint32_t>(sx) * static_cast<uint32_t>(m_y) * static_cast<uint32_t>(m_x);
    const int ph = static_cast<int32_t>(product) / 2;
    // Maps the cosine to roughly 0..255, and k is then subtracted as darkness. Along x = 0 and y =
    // 0 the phase is 0 and k is 255, the darkest.
    const int k = TruncD((511 - TruncD(std::cos(ph * kAngleUnit) * -512.0)) * 0.24926686217008798 + 0.0);
    const int bright = TruncD(m_p[4] - 128.0);
    for (int i = 0; i < 3; ++i) {
        const int c = 2 - i;
        PutChannel(c, bright + 2 * s[c] - k + TruncD(m_p[1 + i] - 128.0));
    }
}

void CFilterFactory::GradientPoster()
{
    const long long W = m_width;
    const int lum = GetLuminance(m_x, m_y);
    // q runs from 255 down to 1, so the remainder below never divides by zero. With q = 50,
    // luminance 137 drops to the step 100.
    const int q = TruncD(255.0 - m_p[1] * 0.9921875);
    const long long scale = (static_cast<long long>(m_p[2]) * W * 4) / 255;
    const long long g = TruncD((lum - lum % q) * (scale / 255.0));
    const long long off = TruncD(m_p[0] * (W * 0.00390625));
    const long long shifts[3] = {0, W / 3, (2 * W) / 3};
    for (int i = 0; i < 3; ++i) {
        // The remainder wraps the position within one width, so t / W is 0..511, half a turn, and
        // the sine never goes negative. The channels are a third of a width apart.
        const long long t = ((shifts[i] + off + m_x + g + W) % W) * 512;
        const double a = static_cast<double>(t / W) * kAngleUnit;
        PutChannel(2 - i, TruncD(TruncD(std::sin(a) * 512.0) * 0.498046875 + 0.0));
    }
}

void CFilterFactory::Mosaic3()
{
    const int side = TruncD(m_p[0] * ((m_width - 1) * 0.00390625) + 1.0);
    const int fx = m_x % side, fy = m_y % side;
    const int ox = m_x - fx, oy = m_y - fy;
    const int h = side / 2;
    // The block's two diagonals split it into four triangles, each filled from one sample. With
    // side 20, fx = 15 and fy = 10, 5 < 10 sets the upper bit and 15 < 10 fails, so code is 2, the
    // right triangle.
    const int code = 2 * (side - fx < fy ? 1 : 0) + (fx < fy ? 1 : 0);
    switch (code) {
    case 0:
        PutSample(ox, oy - h);
        break;
    case 1:
        PutSample(ox - h, oy);
        break;
    case 2:
        PutSample(ox, oy + h);
        break;
    default:
        PutSample(ox + h, oy);
        break;
    }
}

void CFilterFactory::MosaicSoft()
{
    const int bw = std::max(1, TruncD(m_width * 0.00390625 * m_p[0]));
    const int bh = std::max(1, TruncD(m_height * 0.00390625 * m_p[0]));
    const int u = m_x - m_x % bw + bw / 2;
    const int v = m_y - m_y % bh + bh / 2;
    // One block spans half a turn, so the sine is zero at block borders and peaks midway: with bw
    // = 16, m_x = 8 gives -256, a quarter turn. The sign is dropped in k, which scales the centre
    // colour from black at the borders to full in the middle.
    const int ax = TruncD(1024.0 / (2 * bw) * m_x - 512.0);
    const int ay = TruncD(1024.0 / (2 * bh) * m_y - 512.0);
    const int sxv = TruncD(std::sin(ax * kAngleUnit) * 512.0);
    const int syv = TruncD(std::sin(ay * kAngleUnit) * 512.0);
    const int k = TruncD(std::abs(static_cast<double>(sxv) * syv) * 0.000972747802734375 + 0.0);
    for (int c = 0; c < 3; ++c)
        PutChannel(c, (GetClampedPixel(u, v, c) * k) / 255);
}

void CFilterFactory::MosaicHard()
{
    const int bw = std::max(1, TruncD(m_width * 0.00390625 * m_p[0]));
    const int bh = std::max(1, TruncD(m_height * 0.00390625 * m_p[0]));
    // The first column and first row of each block fail this test and become the black grid lines.
    if (m_x % bw != 0 && m_y % bh != 0) {
        PutSample(m_x - m_x % bw + bw / 2, m_y - m_y % bh + bh / 2);
        return;
    }
    for (int c = 0; c < 3; ++c)
        PutChannel(c, 0);
}

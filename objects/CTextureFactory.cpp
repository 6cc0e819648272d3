/*
 * Computes procedural textures pixel by pixel from an engine number and eight parameter bytes. A
 * caller sets target, kind and parameters in any order and then calls Render, which has Pixel run
 * one formula per position. Several engines share a formula and differ only in the order in which
 * its three results reach Write. The formulas work mostly in whole numbers, with angles in 1024ths
 * of a turn; cutting off fractions is part of the picture, so rearranged arithmetic can change
 * pixels.
 */
#include "objects/CTextureFactory.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Angles count 1024 steps to a full turn.
const double kStep = 0.006135923151367188; // pi / 512
const double kSteps = 162.97466173075898; // 512 / pi

inline int T(double v)
{
    return static_cast<int>(v);
}

inline double SinS(double a)
{
    return std::sin(a * kStep);
}

inline double CosS(double a)
{
    return std::cos(a * kStep);
}

inline int Atn(double y, double x)
{
    if (x == 0 && y == 0)
        return 0;
    return T(std::atan2(y, x) * kSteps);
}

inline int Sn(int a)
{
    return T(512 * SinS(a));
}

inline int Cs(int a)
{
    return T(512 * CosS(a));
}

inline BYTE Clamp8(int v)
{
    return static_cast<BYTE>(std::clamp(v, 0, 255));
}

const wchar_t* const kEngineNames[CTextureFactory::kEngineCount] = {
    L"Spiral Mirror 1", L"Rainbow Cone 1",  L"Rainbow Beams 1",       L"Magic Cells",    L"Psycho Lolly A",
    L"Psycho Lolly B",  L"Psycho Lolly C",  L"Spectral Polarization", L"Rainbow Cone 3", L"Crazy Strings",
    L"Spiral Mirror 2", L"Spiral Mirror 3", L"Rainbow Beams 2",       L"Rainbow Cone 2",
};

} // namespace

// Maps a list row to an engine number and holds each of 0 to 13 once: row 0 shows engine 1, row 5
// engine 0.
const int CTextureFactory::kListOrder[kEngineCount] = {1, 13, 8, 2, 12, 0, 10, 11, 3, 4, 5, 6, 7, 9};

CTextureFactory::CTextureFactory()
    : m_target(nullptr), m_width(0), m_height(0), m_engine(0), m_p{}, m_s{}, m_x(0), m_y(0)
{
    // The generator draws from the run-time library's process-wide sequence,
    // as everything random in the program does.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    for (int i = 0; i < 3; ++i)
        (void)std::rand();
}

CTextureFactory::~CTextureFactory() = default;

void CTextureFactory::SetTarget(BYTE* pixels, int width, int height)
{
    m_target = pixels;
    m_width = width;
    m_height = height;
}

// Negative numbers become engine 0; numbers above 13 are kept, and Pixel draws them with its
// default case.
void CTextureFactory::SetKind(int engine)
{
    m_engine = engine < 0 ? 0 : engine;
}

void CTextureFactory::SetParams(int word0, int word1, int word2)
{
    const int words[3] = {word0, word1, word2};
    // Three bytes per word, lowest first: i = 5 takes word 1 shifted by 16. The mask keeps
    // parameters in 0..255, so dividing one by 64 later gives an index of 0..3.
    for (int i = 0; i < 8; ++i)
        m_p[i] = (words[i / 3] >> (8 * (i % 3))) & 255;
}

LPCWSTR CTextureFactory::GetEngineName(int engine)
{
    return engine >= 0 && engine < kEngineCount ? kEngineNames[engine] : kEngineNames[0];
}

void CTextureFactory::Render()
{
    if (m_target == nullptr || m_width <= 0 || m_height <= 0)
        return;
    // SpiralMirror reads scratch values left by the pixel before, so the table must start from
    // zero and the row-by-row order must stay for the picture to be repeatable.
    std::memset(m_s, 0, sizeof(m_s));
    for (m_y = 0; m_y < m_height; ++m_y)
        for (m_x = 0; m_x < m_width; ++m_x)
            Pixel();
}

// Limits the channels to 0..255, because several formulas return negative or larger values.
void CTextureFactory::Write(int red, int green, int blue)
{
    BYTE* p = m_target + (static_cast<size_t>(m_y) * m_width + m_x) * 4;
    p[0] = Clamp8(blue);
    p[1] = Clamp8(green);
    p[2] = Clamp8(red);
}

void CTextureFactory::Pixel()
{
    int a = 0, b = 0, c = 0;
    switch (m_engine) {
    case 1: // Rainbow Cone 1
        RainbowCone(a, b, c);
        Write(a, b, c);
        break;
    case 13: // Rainbow Cone 2
        RainbowCone(a, b, c);
        Write(a, c, b);
        break;
    case 8: // Rainbow Cone 3
        RainbowCone(a, b, c);
        Write(c, b, a);
        break;
    case 2: // Rainbow Beams 1
        RainbowBeams(a, b, c);
        Write(a, b, c);
        break;
    case 12: // Rainbow Beams 2
        RainbowBeams(a, b, c);
        Write(c, b, a);
        break;
    case 3:
        MagicCells(a, b, c);
        Write(a, b, c);
        break;
    case 4:
    case 5:
    case 6:
        PsychoLolly(a, b, c);
        Write(a, b, c);
        break;
    case 7:
        SpectralPolarization(a, b, c);
        Write(a, b, c);
        break;
    case 9:
        CrazyStrings(a, b, c);
        Write(a, b, c);
        break;
    case 10: // Spiral Mirror 2
        SpiralMirror(a, b, c);
        Write(a, b, c);
        break;
    case 11: // Spiral Mirror 3
        SpiralMirror(a, b, c);
        Write(b, a, c);
        break;
    default: // Spiral Mirror 1, and every unknown engine
        SpiralMirror(a, b, c);
        Write(c, b, a);
        break;
    }
}

namespace {

struct PixelGeometry
{
    int cx, cy, dx, dy, dist, ang, hd;
};

// Describes a pixel relative to the centre. In a 100 x 100 buffer, pixel (0, 0) has dx = dy = -50,
// dist = 70 and hd = 70, so dist / hd runs from 0 at the centre to about 1 in the corners.
PixelGeometry Geometry(int x, int y, int w, int h)
{
    PixelGeometry g;
    g.cx = w / 2;
    g.cy = h / 2;
    g.dx = x - g.cx;
    g.dy = y - g.cy;
    g.dist = T(std::sqrt(static_cast<double>(g.dx) * g.dx + static_cast<double>(g.dy) * g.dy));
    g.ang = Atn(g.dy, g.dx);
    g.hd = T(0.5 * std::sqrt(static_cast<double>(w) * w + static_cast<double>(h) * h));
    // A 1 x 1 buffer has no half diagonal; one pixel stands in for it.
    if (g.hd == 0)
        g.hd = 1;
    return g;
}

} // namespace

// Builds a radius r from the previous pixel's s[13] and s[14], bends it into the angles and
// lengths s[5] to s[11], and folds these into three channels. The new s[13] and s[14] are for the
// next pixel; assigning them before r is computed changes the picture.
void CTextureFactory::SpiralMirror(int& v1, int& v2, int& v3)
{
    const PixelGeometry g = Geometry(m_x, m_y, m_width, m_height);
    const int* p = m_p;
    int* s = m_s;
    // p[6] picks one of three modes: up to 90 a length without the angle, 91 to 180 a length with
    // the angle in the ring phase, above 180 an absolute difference.
    s[22] = (p[6] >= 91 && p[6] <= 180) ? g.ang + T(p[6] * 7.8125) : 0;
    int r;
    if (p[6] <= 180) {
        const double a = s[13] - T(500 - p[3] * 3.90625);
        r = T(std::sqrt(static_cast<double>(s[14]) * s[14] + a * a));
    } else {
        r = std::abs(T(p[3] * 3.953125) + s[13] - s[14]);
    }
    s[23] = r;
    s[5] = T(p[5] * 1.30078125) + g.cx;
    s[6] = T(SinS(T(p[4] * 0.87890625 + 30)) * r + g.cy);
    const int f = Atn(s[6], s[5]);
    s[7] = f;
    const int h = std::abs(s[5] - s[6]) / 2;
    s[8] = h;
    s[9] = T(SinS(f) * h + g.cy) / 5;
    s[10] = 2 * Atn(h, f);
    s[11] = std::abs(f - h);
    v1 = std::min(255, std::abs(std::abs(s[10] - T(p[7] * 0.87890625) - s[11]) - T(p[7] * 0.234375 - 60) - s[9]));
    // Waves around the centre: at p[1] = 255 a full circle spans 14 * 510 = 7140 steps, nearly
    // seven waves.
    const int big = T(512 * CosS((g.ang * T(p[1] * 1.9609375 + 10) * 14) / 1024));
    s[15] = big;
    // Rings: from centre to corner the phase moves by 180 steps at p[0] = 0 and by 3586, about
    // three and a half turns, at 255.
    s[13] = T(512 * CosS(s[22] - (g.dist * T(p[0] * 13.359375 + 180)) / g.hd));
    s[14] = T((3 * big - big / 4) * p[2] / 256.0 + big / 4);
    v2 =
        std::min(255, std::abs(std::abs(s[10] - T(p[7] * 0.41015625 - 25) - s[11]) - T(30 - p[7] * 0.37109375) - s[9]));
    v3 = std::min(255, std::abs(std::abs(s[10] - T(150 - p[7] * 0.859375) - s[11]) - s[9]));
}

void CTextureFactory::RainbowCone(int& a, int& b, int& c)
{
    const PixelGeometry g = Geometry(m_x, m_y, m_width, m_height);
    const int* p = m_p;
    int* s = m_s;
    const int l = g.dist * 255 / m_width;
    s[0] = l - m_x * 255 / m_width;
    s[1] = l - m_y * 255 / m_height;
    s[2] = m_x * 255 / m_width - m_y * 255 / m_height;
    const int angle = T(std::atan2(static_cast<double>(g.dy), static_cast<double>(g.dx)) * kSteps);
    // Both halves run from about 0 on the right of the centre to 255 on the left, so the ramp
    // meets itself along the horizontal axis without a jump.
    s[3] = m_y < g.cy ? T(255 - (angle + 511) * 255 / 511.0) : T((angle - 1) * 255 / 511.0);
    // The shift is -255 at p[0] = 0, 0 at 128 and 253 at 255; the absolute value folds negative
    // sums back instead of letting them go black.
    a = std::min(255, std::abs(s[p[3] / 64] + T(p[0] * 1.9921875 - 255)));
    b = std::min(255, std::abs(s[p[4] / 64] + T(p[1] * 1.9921875 - 255)));
    c = std::min(255, std::abs(s[p[5] / 64] + T(p[2] * 1.9921875 - 255)));
}

void CTextureFactory::RainbowBeams(int& a, int& b, int& c)
{
    const int* p = m_p;
    int* s = m_s;
    const int x = m_x, y = m_y, w = m_width, h = m_height;
    s[0] = Atn(y, x);
    s[1] = Atn(h - y, x);
    s[2] = Atn(y, w - x);
    s[3] = Atn(h - y, w - x);
    auto value = [&](int selector, int offset) {
        int v = s[selector / 64];
        if (p[6] <= 127)
            v = 255 - v;
        // An offset of 128 is neutral: v = 255 stays 255 with it and drops to 127 with an offset
        // of 0.
        return static_cast<int>(Clamp8(v + offset - 128));
    };
    a = value(p[3], p[0]);
    b = value(p[4], p[1]);
    c = value(p[5], p[2]);
}

void CTextureFactory::MagicCells(int& red, int& green, int& blue)
{
    const PixelGeometry g = Geometry(m_x, m_y, m_width, m_height);
    const int* p = m_p;
    const int m = Sn((p[0] * m_x * 32) / g.hd + Cs((p[1] * m_y * 16) / g.hd));
    const int n = Sn((p[2] * m_y * 32) / g.hd + Cs((p[3] * m_x * 16) / g.hd));
    m_s[1] = 32 * (m + n);
    const int off = T(255 - p[4] * 1.9921875);
    auto fold = [&](int byte) {
        const int d = ((m_s[1] * byte) / 128) / 128 - off;
        // Turns d into a triangle wave without jumps: 255 and 256 both give 255, 300 gives 211,
        // and -1 masks to 511 and gives 0.
        const int t = d & 511;
        return t < 256 ? t : 511 - t;
    };
    red = fold(p[5]);
    green = fold(p[6]);
    blue = fold(p[7]);
}

void CTextureFactory::PsychoLolly(int& red, int& green, int& blue)
{
    const PixelGeometry g = Geometry(m_x, m_y, m_width, m_height);
    const int* p = m_p;
    auto wave = [&](int pa, int pb) {
        // pa = 128 gives no twist with distance. The second factor is a whole number from 1 to 23,
        // which lets the wave close where the angle jumps from 512 to -512.
        const int turn = ((g.ang + g.dist * T(pa * 0.0625 - 8)) * T(pb * 0.08984375 + 1)) % 1024;
        return (512 + T(512 * SinS(turn))) / 4;
    };
    const int l = wave(p[3], p[0]);
    const int r = wave(p[4], p[1]);
    m_s[0] = l;
    m_s[1] = r;
    const int mn = std::min(l, r);
    const int mx = std::max(l, r);
    const int bits = p[2];
    // A line through lo at q = 64 and hi at q = 192: lo = 20 and hi = 200 give 110 at q = 128.
    // Beyond these points it overshoots, and Write limits the result.
    auto mix = [](int lo, int hi, int q) { return T((hi - lo) / 128.0 * (q - 64) + lo); };
    auto pick = [&](int lowBit, int highBit, int q) {
        return mix((bits & lowBit) ? mn : l - r, (bits & highBit) ? mx : r - l, q);
    };
    auto simple = [&](int bit, int q) { return (bits & bit) ? mix(mn, mx, q) : (std::abs(l - r) * q) / 128; };
    // Adding 32 keeps the divisor above zero when p[5] is 0.
    if (m_engine == 6 && (bits & 0x80) == 0)
        red = T(512 * SinS((l * r) / (p[5] + 32))) / 2;
    else if (m_engine == 6)
        red = mix(mn, mx, p[5]);
    else
        red = pick(0x80, 0x10, p[5]);
    if (m_engine == 4) {
        green = pick(0x40, 0x08, p[6]);
        blue = pick(0x20, 0x04, p[7]);
    } else {
        green = simple(0x40, p[6]);
        blue = simple(0x20, p[7]);
    }
}

// Green depends on u, and blue on both u and gr, so the channels must be computed in this order.
void CTextureFactory::SpectralPolarization(int& red, int& green, int& blue)
{
    const PixelGeometry g = Geometry(m_x, m_y, m_width, m_height);
    const int* p = m_p;
    const float hx = static_cast<float>(m_x) / static_cast<float>(m_width) * 100.0f;
    const float hy = static_cast<float>(m_y) / static_cast<float>(m_height) * 100.0f;
    const float wr = static_cast<float>(static_cast<double>(g.dist) / g.hd * 200);
    auto inner = [](int q, double k, double c, float h) { return T(static_cast<float>(T(q * k - c)) * h); };
    auto ks = [&](int q, double k, double c, float h) { return T(512 * SinS(inner(q, k, c, h))); };
    auto kc = [&](int q, double k, double c, float h) { return T(512 * CosS(inner(q, k, c, h))); };

    const float dv = static_cast<float>(g.ang) - std::sin(static_cast<float>(T(p[0] * 0.0546875 - 10)) * hy) -
                     static_cast<float>(kc(p[0], 0.1328125, 4, hx));
    const int d = T(dv);
    const int e = g.ang - kc(p[1], 0.03125, 4, hx) - ks(p[1], 0.1640625, 32, hy);
    const int n = T(static_cast<float>(Sn(T(hy))) + wr - static_cast<float>(Cs(T(hx))));
    const int v = T(wr - static_cast<float>(T(p[3] * 0.390625)) + static_cast<float>(ks(p[4], 0.0390625, 0, hy)) -
                    static_cast<float>(kc(p[4], 0.078125, 10, hx)));
    int u = 255;
    if (p[2] != 0) {
        const int x = T(CosS(d) * n + g.cx);
        const int y = T(SinS(e) * v + g.cy);
        // Maps x - y from -4 * p[2]..4 * p[2] to 0..255: p[2] = 32 and x = y give 128 * 255 / 256
        // = 127. A zero p[2] would be the divisor, so u then stays 255.
        u = T((x - y + 4 * p[2]) * 255.0 / (8 * p[2]));
    }
    const int k = T(p[4] * 0.09765625);
    int gr = 255;
    int bl = 255;
    if (p[2] + p[3] != 0) {
        const int x2 = T(CosS(k * u - kc(p[0], 0.1328125, 4, hx) - ks(p[0], 0.0546875, 10, hy)) * n + g.cx);
        const int y2 = T(SinS(k * u - kc(p[1], 0.1328125, 4, hx) - ks(p[1], 0.1640625, 32, hy)) * n + g.cy);
        gr = T((x2 - y2 + 4 * p[3]) * 255.0 / (4 * p[2] + 4 * p[3]));
        const int x3 = T(CosS(4 * u - kc(p[0], 0.1328125, 4, hx) - ks(p[0], 0.0546875, 10, hy)) * n + g.cx);
        const int y3 = T(SinS(4 * gr - kc(p[0], 0.03125, 4, hx) - ks(p[1], 0.1640625, 32, hy)) * n + g.cy);
        bl = T((x3 - y3 + 4 * p[2]) * 255.0 / (4 * p[2] + 4 * p[3]));
    }
    red = u;
    green = gr;
    blue = bl;
}

void CTextureFactory::CrazyStrings(int& red, int& green, int& blue)
{
    const int* p = m_p;
    // Stretches the coordinate to about -511..512, one full turn across the picture; a side of one
    // pixel would divide by zero and takes 512 instead.
    const int u = m_width == 1 ? 512 : T(1023.0 / (m_width - 1) * m_x - 511);
    const int v = m_height == 1 ? 512 : T(1023.0 / (m_height - 1) * m_y - 511);
    const int f = T(p[0] * 0.98828125 + 2);
    const int g1 = T(p[1] * 0.9921875 + 1);
    const int g2 = T(p[2] * 0.9921875 + 1);
    const int g3 = T(p[3] * 0.9921875 + 1);
    const int m = -Sn(v + 16 * f);
    const int t = Sn(u + 8 * f);
    const int bw = Sn(Sn(u + 2 * f) + Sn(v + 4 * f));
    const int gw = Sn(u + 4 * f);
    // Halving gives -256..256, and g1 sets the peak, from 1 at p[1] = 0 to 254 at 255. Negative
    // results become 0 in Write.
    blue = T((Sn(bw - Sn(t - m)) / 2) * g1 / 255.0);
    green = T((Sn(bw - Sn(gw + Sn(v + 8 * f))) / 2) * g2 / 255.0);
    red = T((Sn(Sn(t + Sn(v + 2 * f)) - Sn(gw - m)) / 2) * g3 / 255.0);
}

/*
 * Adjusts tone and colour of packed 8-bit pixels in place, partly through lookup tables and partly
 * by direct arithmetic. Curve builders fill the tables and the Apply methods then run pixels
 * through them, so a curve has to be built before it is applied. The histograms count into the
 * same tables and so destroy curves held there; the automatic levels rely on this sharing, reading
 * a range from the counts and then overwriting them with a curve. Hue, saturation, grey and
 * inversion work leaves the member tables alone.
 */
#include "imaging/CLUTfunc.h"

#include <cmath>
#include <cstring>

#include "platform/classlib/CWaitCursor.h"

namespace {
inline BYTE ClampByte(int v)
{
    return static_cast<BYTE>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

inline bool HasPixels(const BYTE* pixels, int width, int height)
{
    return pixels != nullptr && width > 0 && height > 0;
}

// Callers check for positive sizes first: a negative int cast to size_t would become a huge count.
inline size_t PixelCount(int width, int height)
{
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}
} // namespace

// All four pointers start as null so that the handler can delete every one, whichever allocation
// failed. The destructor does not run for an object whose constructor throws.
CLUTfunc::CLUTfunc() : m_pTable{nullptr, nullptr, nullptr, nullptr}
{
    try {
        for (int t = 0; t < 4; ++t)
            m_pTable[t] = new int[256];
    } catch (...) {
        for (int t = 0; t < 4; ++t)
            delete[] m_pTable[t];
        throw;
    }
    Reset();
}

CLUTfunc::~CLUTfunc()
{
    for (int t = 0; t < 4; ++t)
        delete[] m_pTable[t];
}

void CLUTfunc::Reset()
{
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 256; ++i)
            m_pTable[t][i] = i;
}

// Truncates, so the builders add 0.5 beforehand to round to the nearest value.
int CLUTfunc::TableValue(double v)
{
    if (v >= 255.0)
        return 255;
    if (v >= 0.0)
        return static_cast<int>(v);
    return 0; // negative, or not a number
}

int CLUTfunc::Peak(const int* table)
{
    int peak = table[0];
    for (int i = 1; i < 256; ++i)
        if (table[i] > peak)
            peak = table[i];
    return peak;
}

// Brightness first blends the input towards black or white, then contrast bends it with a power
// curve mirrored about the middle. With both at 0 the exponent is 1 and the table is the identity.
void CLUTfunc::SetBrightnessContrast(int brightness, int contrast)
{
    const float c = static_cast<float>(contrast) / 127.0f;
    const float d = static_cast<float>(brightness) / 255.0f;
    double g;
    if (c < 0.0f)
        g = c + 1.0;
    else
        g = c > 0.9f ? 10.0 : 1.0 / (1.0 - c);
    for (int j = 0; j < 256; ++j) {
        float e = static_cast<float>(j) / 255.0f;
        if (d < 0.0f)
            e = e * (d + 1.0f);
        else
            e = e + (1.0f - e) * d;
        const bool upper = e > 0.5f;
        float x = upper ? 1.0f - e : e;
        // Rounding could leave e just above 1, and a negative base with a fractional exponent
        // would yield not-a-number.
        if (x < 0.0f)
            x = 0.0f;
        float y = static_cast<float>(std::pow(2.0 * x, g) * 0.5);
        if (upper)
            y = 1.0f - y;
        m_pTable[0][j] = TableValue(static_cast<double>(y) * 255.0 + 0.5);
    }
}

// Maps inLow..inHigh to 0..1, applies the exponent 1 / gamma and scales to the output range. For
// 50..200 to 0..255, input 100 gives 1/3 and so 85 with gamma 1, or 147 with gamma 2.
void CLUTfunc::BuildLevels(int* table, int inLow, int inHigh, int outLow, int outHigh, double gamma)
{
    for (int j = 0; j < 256; ++j) {
        double h = j / 255.0 * 255.0 - inLow;
        // Equal limits skip the division, which would otherwise be by zero.
        if (inHigh != inLow)
            h = h / (inHigh - inLow);
        if (gamma != 0.0)
            h = h >= 0.0 ? std::pow(h, 1.0 / gamma) : -std::pow(-h, 1.0 / gamma);
        double v;
        // An outHigh below outLow gives a falling ramp: 255 to 0 inverts the channel.
        if (outHigh < outLow)
            v = outLow - (outLow - outHigh) * h;
        else
            v = outLow + (outHigh - outLow) * h;
        table[j] = TableValue(v / 255.0 * 255.0 + 0.5);
    }
}

void CLUTfunc::SetLevels(int inLow, int inHigh, int outLow, int outHigh, double gamma)
{
    BuildLevels(m_pTable[0], inLow, inHigh, outLow, outHigh, gamma);
}

void CLUTfunc::SetLevelsG(int inLow, int inHigh, int outLow, int outHigh, double gamma)
{
    BuildLevels(m_pTable[1], inLow, inHigh, outLow, outHigh, gamma);
}

void CLUTfunc::SetLevelsB(int inLow, int inHigh, int outLow, int outHigh, double gamma)
{
    BuildLevels(m_pTable[2], inLow, inHigh, outLow, outHigh, gamma);
}

void CLUTfunc::SetChannelCurves(double kR, double kG, double kB)
{
    const double k[3] = {kR, kG, kB};
    for (int t = 0; t < 3; ++t) {
        for (int j = 0; j < 256; ++j) {
            const double x = j / 255.0;
            // Both forms keep 0 and 255 in place. Input 64 becomes 112 with k = 2 and 16 with k =
            // 0.5.
            const double y = k[t] > 1.0 ? 1.0 - std::pow(1.0 - x, k[t]) : std::pow(x, 1.0 / k[t]);
            m_pTable[t][j] = TableValue(y * 255.0 + 0.5);
        }
    }
}

namespace {
// Runs the first three bytes of every pixel through their tables.
void ApplyTables(BYTE* pixels, int width, int height, int step, const int* t0, const int* t1, const int* t2)
{
    if (!HasPixels(pixels, width, height))
        return;
    BYTE* p = pixels;
    for (size_t i = PixelCount(width, height); i > 0; --i, p += step) {
        // The cast relies on entries within 0..255. After a histogram the tables hold counts, of
        // which only the low byte would survive.
        p[0] = static_cast<BYTE>(t0[p[0]]);
        p[1] = static_cast<BYTE>(t1[p[1]]);
        p[2] = static_cast<BYTE>(t2[p[2]]);
    }
}
} // namespace

void CLUTfunc::ApplyToRGB24(BYTE* pixels, int width, int height) const
{
    ApplyTables(pixels, width, height, 3, m_pTable[0], m_pTable[0], m_pTable[0]);
}

void CLUTfunc::ApplyChannelsToRGB24(BYTE* pixels, int width, int height) const
{
    ApplyTables(pixels, width, height, 3, m_pTable[0], m_pTable[1], m_pTable[2]);
}

void CLUTfunc::ApplyToBGRA(BYTE* pixels, int width, int height) const
{
    ApplyTables(pixels, width, height, 4, m_pTable[0], m_pTable[0], m_pTable[0]);
}

// Bytes are blue, green, red: the red table goes to byte 2.
void CLUTfunc::ApplyChannelsToBGRA(BYTE* pixels, int width, int height) const
{
    ApplyTables(pixels, width, height, 4, m_pTable[2], m_pTable[1], m_pTable[0]);
}

// Tables 0 to 2 count the first three bytes of each pixel, table 3 their maximum.
void CLUTfunc::Histogram(const BYTE* pixels, int width, int height, int step)
{
    if (pixels == nullptr)
        return;
    // Null pixels return before this and keep the old tables, while an empty size still clears
    // them.
    for (int t = 0; t < 4; ++t)
        std::memset(m_pTable[t], 0, 256 * sizeof(int));
    if (width <= 0 || height <= 0)
        return;
    const BYTE* p = pixels;
    for (size_t i = PixelCount(width, height); i > 0; --i, p += step) {
        // Tables follow byte order here, so for B, G, R, A pixels table 0 counts blue and table 2
        // red. Bytes 10, 200, 30 also add one to entry 200 of table 3.
        ++m_pTable[0][p[0]];
        ++m_pTable[1][p[1]];
        ++m_pTable[2][p[2]];
        BYTE top = p[0] > p[1] ? p[0] : p[1];
        if (p[2] > top)
            top = p[2];
        ++m_pTable[3][top];
    }
}

void CLUTfunc::Histogram24(const BYTE* pixels, int width, int height)
{
    Histogram(pixels, width, height, 3);
}

void CLUTfunc::Histogram32(const BYTE* pixels, int width, int height)
{
    Histogram(pixels, width, height, 4);
}

void CLUTfunc::FindRange(const int* histogram, int& low, int& high)
{
    // A bin must exceed a twentieth of the peak, which keeps sparse outliers from setting the
    // range. A peak of 1000 needs more than 50; a peak under 20 accepts any bin in use. With no
    // counts at all, the range stays 0..255.
    const int threshold = Peak(histogram) / 20;
    low = 0;
    for (int i = 0; i < 256; ++i) {
        if (histogram[i] > threshold) {
            low = i;
            break;
        }
    }
    high = 255;
    for (int i = 255; i >= 0; --i) {
        if (histogram[i] > threshold) {
            high = i;
            break;
        }
    }
}

// A range of one value has nothing to stretch: the levels formula would send
// that value to black, so such a channel keeps its values.
void CLUTfunc::BuildAutoLevels(int* table, int low, int high, double gamma)
{
    if (low == high) {
        for (int i = 0; i < 256; ++i)
            table[i] = i;
        return;
    }
    BuildLevels(table, low, high, 0, 255, gamma);
}

void CLUTfunc::AutoLevels(BYTE* pixels, int width, int height, double gamma)
{
    CWaitCursor wait;
    Histogram32(pixels, width, height);
    int low[3];
    int high[3];
    // The ranges must be read before the curves are built, because each curve replaces the counts
    // it came from.
    for (int t = 0; t < 3; ++t)
        FindRange(m_pTable[t], low[t], high[t]);
    for (int t = 0; t < 3; ++t)
        BuildAutoLevels(m_pTable[t], low[t], high[t], gamma);
    if (!HasPixels(pixels, width, height))
        return;

    const bool boost = gamma != 0.0;
    BYTE* p = pixels;
    for (size_t i = PixelCount(width, height); i > 0; --i, p += 4) {
        // The mapped values are kept apart from the pixel so that each channel's boost uses its
        // neighbours' unboosted values.
        int mapped[3];
        for (int c = 0; c < 3; ++c)
            mapped[c] = m_pTable[c][p[c]];
        if (boost) {
            for (int c = 0; c < 3; ++c) {
                const int others = mapped[(c + 1) % 3] + mapped[(c + 2) % 3];
                // Each channel is pushed away from the other two: 200, 100, 100 becomes 221, 89,
                // 89. The weights sum to 2, which the halving below removes.
                const float v =
                    static_cast<float>(2 * mapped[c]) * 1.2142857f + static_cast<float>(others) * -0.21428572f;
                const int x = static_cast<int>(v) / 2;
                p[c] = static_cast<BYTE>(x <= 0 ? 0 : (x > 255 ? 255 : x));
            }
        } else {
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<BYTE>(mapped[c]);
        }
    }
}

void CLUTfunc::AutoLevels24(BYTE* pixels, int width, int height, double gamma)
{
    CWaitCursor wait;
    Histogram24(pixels, width, height);
    int low;
    int high;
    // One range, taken from each pixel's largest channel, drives one curve for all three channels,
    // rather than stretching each separately as AutoLevels does.
    FindRange(m_pTable[3], low, high);
    BuildAutoLevels(m_pTable[0], low, high, gamma);
    ApplyToRGB24(pixels, width, height);
}

// Hue runs 0..255 for a full turn, 42.5 to a sixth: a rise from m1 to m2, a plateau, a fall, then
// m1. It is wrapped only once, enough for the offsets of 85 that HueSaturation adds. With m1 = 0
// and m2 = 1, hue 21.25 returns 127.
int CLUTfunc::HueToChannel(double m1, double m2, double h)
{
    if (h > 255.0)
        h -= 255.0;
    else if (h < 0.0)
        h += 255.0;
    double v;
    if (h < 42.5)
        v = m1 + (m2 - m1) * h / 42.5;
    else if (h < 127.5)
        v = m2;
    else if (h < 170.0)
        v = m1 + (170.0 - h) / 42.5 * (m2 - m1);
    else
        v = m1;
    return static_cast<int>(v * 255.0);
}

void CLUTfunc::HueSaturation(BYTE* pixels, int width, int height, int hueDegrees, int lightnessPercent,
                             int saturationPercent, int colorize)
{
    if (!HasPixels(pixels, width, height))
        return;
    CWaitCursor wait;
    const int hueShift = static_cast<int>(hueDegrees * 255.0 / 360.0);
    // Lightness 100 gives a shift of 127, about half way to white, so black rises to 127.
    // Saturation 100 doubles and -100 removes it.
    int lightShift = static_cast<int>(lightnessPercent * 127.0 / 100.0);
    int satShift = static_cast<int>(saturationPercent * 255.0 / 100.0);
    lightShift = lightShift < -255 ? -255 : (lightShift > 255 ? 255 : lightShift);
    satShift = satShift < -255 ? -255 : (satShift > 255 ? 255 : satShift);

    int hueTable[256];
    int lightTable[256];
    int satTable[256];
    for (int g = 0; g < 256; ++g) {
        // One wrap is enough for shifts within a full turn: 180 degrees is 127, taking hue 200 to
        // 327 and then 72.
        int h = g + hueShift;
        if (h < 0)
            h += 255;
        else if (h > 255)
            h -= 255;
        hueTable[g] = h;
        lightTable[g] = lightShift >= 0 ? g + (255 - g) * lightShift / 255 : g * (255 + lightShift) / 255;
        const int s = g * (255 + satShift) / 255;
        satTable[g] = s < 0 ? 0 : (s > 255 ? 255 : s);
    }
    const int colorizeHue = static_cast<int>((hueDegrees + 180) * 255.0 / 360.0);

    BYTE* p = pixels;
    for (size_t i = PixelCount(width, height); i > 0; --i, p += 4) {
        const int red = p[2];
        const int green = p[1];
        const int blue = p[0];
        int hue;
        int light;
        int sat;
        if (colorize) {
            // Colorize gives each pixel the same hue and saturation; only lightness, from the mean
            // of the channels, still varies.
            hue = colorizeHue;
            light = lightTable[(red + green + blue) / 3];
            sat = satTable[128];
        } else {
            const int top = red > green ? (red > blue ? red : blue) : (green > blue ? green : blue);
            const int bottom = red < green ? (red < blue ? red : blue) : (green < blue ? green : blue);
            const double l = (top + bottom) * 0.5;
            double s = 0.0;
            double h = 0.0;
            if (top != bottom) {
                const double d = top - bottom;
                // Neither quotient can exceed 255, so s is a valid table index. The 511 keeps the
                // divisor above zero for the brightest colours.
                s = l < 128.0 ? d * 255.0 / (top + bottom) : d * 255.0 / (511 - top - bottom);
                if (red == top)
                    h = (green - blue) / d;
                else if (green == top)
                    h = (blue - red) / d + 2.0;
                else
                    h = (red - green) / d + 4.0;
                // Sectors become 42.5 steps. Red 200, green 100, blue 150 gives -0.5, then -21.25,
                // wrapped to 233.75.
                h *= 42.5;
                if (h < 0.0)
                    h += 255.0;
                else if (h > 255.0)
                    h -= 255.0;
            }
            hue = hueTable[static_cast<int>(h)];
            light = lightTable[static_cast<int>(l)];
            sat = satTable[static_cast<int>(s)];
        }
        // Grey pixels have saturation 0, which scaling cannot raise, so without colorize they
        // change only in lightness.
        if (sat == 0) {
            p[0] = p[1] = p[2] = ClampByte(light);
            continue;
        }
        const double L = light;
        const double S = sat;
        // m1 and m2 are on a 0..1 scale although L and S reach 255. L = 100 with S = 255 gives m2
        // = 0.784 and m1 = 0.
        const double m2 = L < 128.0 ? (S + 255.0) * L / 65025.0 : ((S + L) - S * L / 255.0) / 255.0;
        const double m1 = L / 127.5 - m2;
        p[2] = ClampByte(HueToChannel(m1, m2, hue + 85.0));
        p[1] = ClampByte(HueToChannel(m1, m2, hue));
        p[0] = ClampByte(HueToChannel(m1, m2, hue - 85.0));
    }
}

void CLUTfunc::Saturate24(BYTE* pixels, int width, int height, int amount)
{
    // The channel weights sum to this divisor, so greys stay exactly as they are. Amount 100
    // divides by 310 and turns 200, 100, 100 into 255, 67, 67; amount 255 would divide by zero and
    // leaves the pixels alone.
    const int divisor = 510 - 2 * amount;
    if (divisor == 0 || !HasPixels(pixels, width, height))
        return;
    BYTE* p = pixels;
    for (size_t i = PixelCount(width, height); i > 0; --i, p += 3) {
        // Copied because the loop overwrites bytes that later channels still need.
        const int v[3] = {p[0], p[1], p[2]};
        for (int c = 0; c < 3; ++c) {
            const int x = (510 * v[c] - amount * (v[(c + 1) % 3] + v[(c + 2) % 3])) / divisor;
            p[c] = static_cast<BYTE>(x <= 0 ? 0 : (x > 255 ? 255 : x));
        }
    }
}

namespace {
inline BYTE Grey(int red, int green, int blue)
{
    // The small addition keeps a sum that rounding left just under a whole number from being
    // truncated one lower.
    const int v = static_cast<int>(0.59 * green + 0.3 * red + 0.11 * blue + 0.001);
    return static_cast<BYTE>(v > 255 ? 255 : v);
}
} // namespace

void CLUTfunc::Desaturate24(BYTE* pixels, int width, int height)
{
    if (!HasPixels(pixels, width, height))
        return;
    BYTE* p = pixels;
    for (size_t i = PixelCount(width, height); i > 0; --i, p += 3)
        p[0] = p[1] = p[2] = Grey(p[0], p[1], p[2]);
}

void CLUTfunc::Desaturate32(BYTE* pixels, int width, int height)
{
    if (!HasPixels(pixels, width, height))
        return;
    BYTE* p = pixels;
    // Bytes go in reversed compared with Desaturate24, so that red and blue get their own weights.
    for (size_t i = PixelCount(width, height); i > 0; --i, p += 4)
        p[0] = p[1] = p[2] = Grey(p[2], p[1], p[0]);
}

void CLUTfunc::Invert32(BYTE* pixels, int width, int height)
{
    if (!HasPixels(pixels, width, height))
        return;
    BYTE* p = pixels;
    for (size_t i = PixelCount(width, height); i > 0; --i, p += 4) {
        p[0] = static_cast<BYTE>(255 - p[0]);
        p[1] = static_cast<BYTE>(255 - p[1]);
        p[2] = static_cast<BYTE>(255 - p[2]);
    }
}

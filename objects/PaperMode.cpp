/*
 * Lays a paint colour onto one B, G, R pixel by one of 17 blending rules. ApplyPaperMode uses the
 * mode as an index into kPaperModes and calls the function found there, which reads everything
 * from PaperPaint and writes three bytes. Because the old pixel is held in target, writing one
 * channel doesn't disturb the inputs of the next. Most rules go through PerChannel, while Acrylic,
 * the pencils and ColoredInk need all three channels at once. No state is kept between calls.
 */
#include "objects/PaperMode.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "imaging/ColorModels.h"

namespace {

// Clamping comes before the cast because a BYTE would wrap: 256 would turn into 0 and -1 into 255.
BYTE ToByte(int v)
{
    return static_cast<BYTE>(std::clamp(v, 0, 255));
}

// A quotient clamped to 0..255 before it is truncated.
BYTE QuotientByte(double v)
{
    // The clamp has to act on the double, as converting an out-of-range floating value to BYTE is
    // undefined.
    return static_cast<BYTE>(std::clamp(v, 0.0, 255.0));
}

int Mean(const int* c)
{
    return (c[0] + c[1] + c[2]) / 3;
}

// The pencil darkness of a pixel of mean m, weighed by the strength or not.
int PencilDarkness(int m, double s)
{
    // With s = 1 and m = 128 this is 127 / 255 = 0.498, whose fourth power times 255 gives 15. Mid
    // greys thus get little pencil, while m = 0 gives the full 255.
    const double v = static_cast<int>(255 - m * s) / 255.0;
    return static_cast<int>(v * v * v * v * 255);
}

// Passes the rule the old channel, the raw paint and the strength-scaled paint, in that order.
template <class Rule>
void PerChannel(const PaperPaint& in, BYTE* pixel, Rule rule)
{
    for (int c = 0; c < 3; ++c)
        pixel[c] = rule(in.target[c], in.paint[c], in.scaled[c]);
}

void ColorWash(const PaperPaint& in, BYTE* pixel)
{
    // Strength 1 gives k = 128, about an even mix. The weights add up to 255 but the divisor is
    // 256, so white on white gives 65025 / 256 = 254.
    const int k = static_cast<int>(in.strength * 128);
    PerChannel(in, pixel, [k](int c, int p, double) {
        const int sum = c * (255 - k) + p * k;
        return sum >= 65536 ? BYTE(255) : ToByte(sum / 256);
    });
}

void Tempera(const PaperPaint& in, BYTE* pixel)
{
    // The paint acts as its own weight: q = 0 keeps c, and q = 255 gives 255.
    PerChannel(in, pixel, [](int c, int, double q) { return QuotientByte(((255 - q) * c + q * q) / 255); });
}

void Watercolor(const PaperPaint& in, BYTE* pixel)
{
    // Tempera with the roles swapped: here the old channel is the weight, so c = 0 takes the paint
    // and c = 255 stays white.
    PerChannel(in, pixel, [](int c, int, double q) { return QuotientByte(((255 - c) * q + c * c) / 255.0); });
}

void Acrylic(const PaperPaint& in, BYTE* pixel)
{
    const float B = static_cast<float>(in.target[0]);
    const float G = static_cast<float>(in.target[1]);
    const float R = static_cast<float>(in.target[2]);
    // Colour differences come from the old pixel and brightness from the scaled paint. In a grey
    // pixel both differences vanish, so all channels become Q.
    const float cb = 0.5f * B - 0.33126f * G - 0.16874f * R;
    const float cr = 0.5f * R - 0.41869f * G - 0.08131f * B;
    const int Q = in.scaledMean;
    pixel[0] = ToByte(Q + static_cast<int>(1.772 * cb));
    pixel[1] = ToByte(Q - static_cast<int>(0.34414 * cb) - static_cast<int>(0.71414 * cr));
    pixel[2] = ToByte(Q + static_cast<int>(1.402 * cr));
}

void Chalk(const PaperPaint& in, BYTE* pixel)
{
    PerChannel(in, pixel, [](int c, int, double q) {
        // A screen: q = 0 keeps c. The product is truncated before the subtraction, so 100 on 100
        // gives 255 - 94 = 161.
        return ToByte(255 - static_cast<int>(QuotientByte((255 - q) * (255 - c) / 255)));
    });
}

void Oil(const PaperPaint& in, BYTE* pixel)
{
    PerChannel(in, pixel, [](int c, int, double q) { return QuotientByte(q * c / 255); });
}

void Gouache(const PaperPaint& in, BYTE* pixel)
{
    // Paint at 128 is neutral; brighter paint lifts the channel and darker paint lowers it.
    PerChannel(in, pixel, [](int c, int, double q) { return ToByte(c + static_cast<int>(q - 128)); });
}

// Pencil modes: the darker the pixel, the more of the paint (or of the
// screened paint) shows; d is the pixel's darkness.
void PencilWith(const PaperPaint& in, BYTE* pixel, bool smear, bool screened)
{
    // Smearing leaves strength out of the darkness and takes it from the scaled paint instead.
    const int d = PencilDarkness(Mean(in.target), smear ? 1.0 : in.strength);
    for (int c = 0; c < 3; ++c) {
        int o;
        if (screened)
            o = static_cast<int>(255 - (255 - in.scaled[c]) * (255 - in.target[c]) / 255);
        else
            o = smear ? static_cast<int>(in.scaled[c]) : in.paint[c];
        // Blends from white towards o by d. With d = 0 the result is 65025 >> 8 = 254, so bare
        // paper is 254 and not 255.
        pixel[c] = ToByte((d * (o - 255) + 65025) >> 8);
    }
}

void Pencil(const PaperPaint& in, BYTE* pixel)
{
    PencilWith(in, pixel, false, false);
}

void SmearPencil(const PaperPaint& in, BYTE* pixel)
{
    PencilWith(in, pixel, true, false);
}

void PencilColor(const PaperPaint& in, BYTE* pixel)
{
    PencilWith(in, pixel, false, true);
}

void SmearPencilColor(const PaperPaint& in, BYTE* pixel)
{
    PencilWith(in, pixel, true, true);
}

void Darken(const PaperPaint& in, BYTE* pixel)
{
    PerChannel(in, pixel, [](int c, int, double q) { return ToByte(static_cast<int>(std::min<double>(q, c))); });
}

// 255 - 2 (255 - a)(255 - b) / 255 when high, else 2 a b / 255.
BYTE LightMix(bool high, double a, double b)
{
    return ToByte(static_cast<int>(high ? 255 - 2 * (255 - a) * (255 - b) / 255 : 2 * a * b / 255));
}

void HardLight(const PaperPaint& in, BYTE* pixel)
{
    PerChannel(in, pixel, [](int c, int, double q) { return LightMix(c >= 128, q, c); });
}

void SoftLight(const PaperPaint& in, BYTE* pixel)
{
    // The test runs opposite to HardLight: channels up to 128 take the high formula. It can go
    // negative there, as with c = q = 0, and ToByte brings it back to 0.
    PerChannel(in, pixel, [](int c, int, double q) { return LightMix(c < 129, q, c); });
}

void Overlay(const PaperPaint& in, BYTE* pixel)
{
    PerChannel(in, pixel, [](int c, int, double q) { return LightMix(q > 127, q, c); });
}

void Desaturate(const PaperPaint& in, BYTE* pixel)
{
    const int m = Mean(in.target);
    PerChannel(in, pixel, [m](int, int, double q) { return LightMix(q > 127, q, m); });
}

void ColoredInk(const PaperPaint& in, BYTE* pixel)
{
    // The helpers take R, G, B, so the order is reversed here and again on output. The floor of 24
    // turns black into (24, 24, 24).
    const int rgb[3] = {std::max(24, in.target[2]), std::max(24, in.target[1]), std::max(24, in.target[0])};
    int hsv[3];
    RGBtoHSV(rgb, hsv);
    // Only the value is replaced, so hue and saturation still come from the old pixel.
    hsv[2] = std::clamp(in.scaledMean, 0, 255);
    int out[3];
    HSVtoRGB(hsv, out);
    pixel[0] = ToByte(out[2]);
    pixel[1] = ToByte(out[1]);
    pixel[2] = ToByte(out[0]);
}

using PaperRule = void (*)(const PaperPaint&, BYTE*);

// By NPRPaperMode, COLORWASH to COLOREDINK.
const PaperRule kPaperModes[] = {
    ColorWash,   Tempera,          Watercolor, Acrylic,   Chalk,     Oil,     Gouache,    Pencil,     SmearPencil,
    PencilColor, SmearPencilColor, Darken,     HardLight, SoftLight, Overlay, Desaturate, ColoredInk,
};

} // namespace

void ApplyPaperMode(int mode, const PaperPaint& in, BYTE* pixel)
{
    // The limit follows the table's size, so a mode added at the end is accepted at once; the
    // order of the entries is the meaning of the mode numbers.
    if (mode < 0 || mode >= static_cast<int>(std::size(kPaperModes)))
        return;
    kPaperModes[mode](in, pixel);
}

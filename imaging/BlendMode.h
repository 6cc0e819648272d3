#pragma once
#include <windows.h>

#include <type_traits>

// The mixing modes of drawable objects ("Blending Mode"). Each gives a result
// colour (B, G, R) from a source pixel s, laid on top, and a destination pixel
// d; the operations that use them apply alpha afterwards. Every value outside
// 1..13 means Normal.
enum BlendModeId {
    BLEND_NORMAL = 0,
    BLEND_MULTIPLY = 1,
    BLEND_DIFFERENCE = 2,
    BLEND_SCREEN = 3,
    BLEND_OVERLAY = 4,
    BLEND_DARKEN = 5,
    BLEND_LIGHTEN = 6,
    BLEND_HARD_LIGHT = 7,
    BLEND_SOFT_LIGHT = 8,
    BLEND_IF_LIGHTER = 9,
    BLEND_IF_DARKER = 10,
    BLEND_NEGATIVE = 11,
    BLEND_TINT = 12,
    BLEND_COLORIZE = 13,
};

// One pixel: result[0..2] from s[0..2] and d[0..2] (B, G, R).
void BlendPixel(int mode, const BYTE* s, const BYTE* d, BYTE* result);

namespace blend {

inline BYTE Clamp(int v)
{
    return static_cast<BYTE>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Modes that work channel by channel.
template <class Channel>
struct PerChannel
{
    static void Pixel(const BYTE* s, const BYTE* d, BYTE* r)
    {
        r[0] = Channel::Mix(s[0], d[0]);
        r[1] = Channel::Mix(s[1], d[1]);
        r[2] = Channel::Mix(s[2], d[2]);
    }
};

struct NormalChannel
{
    static BYTE Mix(unsigned s, unsigned) { return static_cast<BYTE>(s); }
};
struct MultiplyChannel
{
    static BYTE Mix(unsigned s, unsigned d) { return static_cast<BYTE>(s * d / 255); }
};
struct DifferenceChannel
{
    static BYTE Mix(unsigned s, unsigned d) { return static_cast<BYTE>(s > d ? s - d : d - s); }
};
struct ScreenChannel
{
    static BYTE Mix(unsigned s, unsigned d) { return static_cast<BYTE>(255 - (255 - s) * (255 - d) / 255); }
};
struct OverlayChannel
{
    static BYTE Mix(unsigned s, unsigned d)
    {
        unsigned screen = ScreenChannel::Mix(s, d);
        unsigned multiply = MultiplyChannel::Mix(s, d);
        return static_cast<BYTE>((screen * d + multiply * (255 - d)) / 255);
    }
};
struct DarkenChannel
{
    static BYTE Mix(unsigned s, unsigned d) { return static_cast<BYTE>(s < d ? s : d); }
};
struct LightenChannel
{
    static BYTE Mix(unsigned s, unsigned d) { return static_cast<BYTE>(s > d ? s : d); }
};
// Hard and soft light share their two formulas and differ only in where they
// switch: at s = 128 both take the screen-like one.
struct HardLightChannel
{
    static BYTE Mix(int s, int d)
    {
        int v = s < 128 ? 2 * s * d / 255 : 255 - 2 * (255 - s) * (255 - d) / 255;
        return Clamp(v);
    }
};
struct SoftLightChannel
{
    static BYTE Mix(int s, int d)
    {
        int v = s > 128 ? 2 * s * d / 255 : 255 - 2 * (255 - s) * (255 - d) / 255;
        return Clamp(v);
    }
};
struct NegativeChannel
{
    static BYTE Mix(unsigned, unsigned d) { return static_cast<BYTE>(255 - d); }
};
struct TintChannel
{
    static BYTE Mix(unsigned s, unsigned d) { return static_cast<BYTE>((d * d + (255 - d) * s) / 255); }
};

using NormalMode = PerChannel<NormalChannel>;
using MultiplyMode = PerChannel<MultiplyChannel>;
using DifferenceMode = PerChannel<DifferenceChannel>;
using ScreenMode = PerChannel<ScreenChannel>;
using OverlayMode = PerChannel<OverlayChannel>;
using DarkenMode = PerChannel<DarkenChannel>;
using LightenMode = PerChannel<LightenChannel>;
using HardLightMode = PerChannel<HardLightChannel>;
using SoftLightMode = PerChannel<SoftLightChannel>;
using NegativeMode = PerChannel<NegativeChannel>;
using TintMode = PerChannel<TintChannel>;

// Whole-pixel modes: pick one of the two pixels by brightness sum; equal sums
// keep the source.
struct IfLighterMode
{
    static void Pixel(const BYTE* s, const BYTE* d, BYTE* r)
    {
        const BYTE* pick = s[0] + s[1] + s[2] < d[0] + d[1] + d[2] ? d : s;
        r[0] = pick[0];
        r[1] = pick[1];
        r[2] = pick[2];
    }
};
struct IfDarkerMode
{
    static void Pixel(const BYTE* s, const BYTE* d, BYTE* r)
    {
        const BYTE* pick = s[0] + s[1] + s[2] > d[0] + d[1] + d[2] ? d : s;
        r[0] = pick[0];
        r[1] = pick[1];
        r[2] = pick[2];
    }
};

// The destination's luminance with the source's chroma (JFIF YCbCr).
struct ColorizeMode
{
    static void Pixel(const BYTE* s, const BYTE* d, BYTE* r)
    {
        int y = static_cast<int>(0.587 * d[1] + 0.299 * d[2] + 0.114 * d[0]);
        float cb = static_cast<float>(0.5 * s[0] - (0.33126 * s[1] + 0.16874 * s[2]));
        float cr = static_cast<float>((0.5 * s[2] - 0.41869 * s[1]) - 0.08131 * s[0]);
        r[0] = Clamp(y - static_cast<int>(-1.772 * cb));
        r[1] = Clamp(y - static_cast<int>(0.34414 * cb + 0.71414 * cr));
        r[2] = Clamp(y - static_cast<int>(-1.402 * cr));
    }
};

// Calls fn with a value of the mode's type, so that pixel loops are compiled
// once per mode instead of switching per pixel.
template <class Fn>
void WithMode(int mode, Fn fn)
{
    switch (mode) {
    case BLEND_MULTIPLY:
        fn(MultiplyMode{});
        break;
    case BLEND_DIFFERENCE:
        fn(DifferenceMode{});
        break;
    case BLEND_SCREEN:
        fn(ScreenMode{});
        break;
    case BLEND_OVERLAY:
        fn(OverlayMode{});
        break;
    case BLEND_DARKEN:
        fn(DarkenMode{});
        break;
    case BLEND_LIGHTEN:
        fn(LightenMode{});
        break;
    case BLEND_HARD_LIGHT:
        fn(HardLightMode{});
        break;
    case BLEND_SOFT_LIGHT:
        fn(SoftLightMode{});
        break;
    case BLEND_IF_LIGHTER:
        fn(IfLighterMode{});
        break;
    case BLEND_IF_DARKER:
        fn(IfDarkerMode{});
        break;
    case BLEND_NEGATIVE:
        fn(NegativeMode{});
        break;
    case BLEND_TINT:
        fn(TintMode{});
        break;
    case BLEND_COLORIZE:
        fn(ColorizeMode{});
        break;
    default:
        fn(NormalMode{});
        break;
    }
}

// Whether WithMode mixes the mode as the normal one.
inline bool IsNormal(int mode)
{
    bool normal = false;
    WithMode(mode, [&normal](auto m) { normal = std::is_same_v<decltype(m), NormalMode>; });
    return normal;
}

} // namespace blend

/*
 * Computes the value an animation has at fraction t between two ends, by easing id. Ease settles
 * equal ends, custom profiles, linear and jump itself and picks the other curves from a table by
 * id. EaseInt and EaseColor build on it and bring the result back to integers, the latter one
 * colour channel at a time. The curves keep no state and do not clamp t, which is meant to run
 * from 0 to 1.
 */
#include "document/Easing.h"

#include <cmath>
#include <climits>

#include "document/CEaseProfile.h"

namespace {

// Several constants are single-precision values widened to double, as the
// stored animations were tuned with them.
constexpr double kPeriod = 0.30000001192092896;
// One and a half times kPeriod.
constexpr double kPeriodInOut = 0.45000001788139343;
constexpr double kBack = 1.7015800476074219;
// Must stay kBack + 1: at t = 1 the Back curves multiply c by kBack1 - kBack, which has to be 1 to
// land on the end value. kBackInOut1 and kBackInOut are tied the same way.
constexpr double kBack1 = 2.701580047607422;
constexpr double kBackInOut = 2.5949095320324886;
constexpr double kBackInOut1 = 3.5949095320324886;
constexpr double kTwoPi = 6.283185307179586;

// Bounce-out shape for change c at x in 0..1.
double Bounce(double c, double x)
{
    // Four parabolas that meet at the full change c. With k = 7.5625 the first reaches 1 at x =
    // 4/11, since 7.5625 * 16 / 121 = 1; the next ones dip to 0.75, 0.9375 and 0.984375 of c
    // before returning to it. The breakpoints, centres and offsets depend on k and on each other.
    constexpr double k = 7.5625;
    if (x < 0.3636363744735718)
        return c * (k * x * x);
    if (x < 0.7272727489471436) {
        const double y = x - 0.5454545617103577;
        return c * (k * y * y + 0.75);
    }
    if (x < 0.9090909090909091) {
        const double y = x - 0.8181818127632141;
        return c * (k * y * y + 0.9375);
    }
    const double y = x - 0.9545454382896423;
    return c * (k * y * y + 0.984375);
}

// Each curve: start a, change c, fraction t.
double QuadIn(double a, double c, double t)
{
    return c * t * t + a;
}
double QuadOut(double a, double c, double t)
{
    return a - c * t * (t - 2);
}
double QuadInOut(double a, double c, double t)
{
    const double u = 2 * t;
    if (u < 1)
        return c / 2 * u * u + a;
    // Joins the first half at u = 1, where both give a + c / 2, and gives a + c at u = 2.
    return a - c / 2 * ((u - 1) * (u - 3) - 1);
}

double ExpoIn(double a, double c, double t)
{
    // The power is still 1/1024 at t = 0, so without the test the curve would start c / 1024 away
    // from a. ExpoOut has the same gap at t = 1.
    return t == 0 ? a : c * std::pow(2.0, 10 * (t - 1)) + a;
}
double ExpoOut(double a, double c, double t)
{
    return t == 1 ? a + c : c * (1 - std::pow(2.0, -10 * t)) + a;
}
double ExpoInOut(double a, double c, double t)
{
    if (t == 0)
        return a;
    if (t == 1)
        return a + c;
    const double u = 2 * t;
    if (u < 1)
        return c / 2 * std::pow(2.0, 10 * (u - 1)) + a;
    return c / 2 * (2 - std::pow(2.0, -10 * (u - 1))) + a;
}

double ElasticIn(double a, double c, double t)
{
    if (t == 0)
        return a;
    if (t == 1)
        return a + c;
    const double p = kPeriod;
    // A quarter period of shift puts the sine at -1 when u = 0, so the swing arrives at a + c as t
    // nears 1.
    const double s = p / 4;
    const double u = t - 1;
    return a - c * std::pow(2.0, 10 * u) * std::sin((u - s) * kTwoPi / p);
}
double ElasticOut(double a, double c, double t)
{
    if (t == 0)
        return a;
    if (t == 1)
        return a + c;
    const double p = kPeriod;
    const double s = p / 4;
    return c * std::pow(2.0, -10 * t) * std::sin((t - s) * kTwoPi / p) + c + a;
}
double ElasticInOut(double a, double c, double t)
{
    if (t == 0)
        return a;
    const double u = 2 * t;
    if (u == 2)
        return a + c;
    const double p = kPeriodInOut;
    const double s = p / 4;
    const double e = u - 1;
    // The halves meet at e = 0: the sine is -1 there and both give a + c / 2.
    if (u < 1)
        return a - c / 2 * std::pow(2.0, 10 * e) * std::sin((e - s) * kTwoPi / p);
    return c / 2 * std::pow(2.0, -10 * e) * std::sin((e - s) * kTwoPi / p) + c + a;
}

double BounceIn(double a, double c, double t)
{
    // BounceOut run backwards and upside down, so the small bounces come first.
    return c - Bounce(c, 1 - t) + a;
}
double BounceOut(double a, double c, double t)
{
    return Bounce(c, t) + a;
}
double BounceInOut(double a, double c, double t)
{
    if (t < 0.5)
        return (c - Bounce(c, 1 - 2 * t)) * 0.5 + a;
    return Bounce(c, 2 * t - 1) * 0.5 + c * 0.5 + a;
}

double BackIn(double a, double c, double t)
{
    // Negative until t reaches about 0.63, so the value first backs away from the start: with a =
    // 0 and c = 100, t = 0.4 gives about -9.9.
    return c * t * t * (kBack1 * t - kBack) + a;
}
double BackOut(double a, double c, double t)
{
    const double v = t - 1;
    return c * (v * v * (kBack1 * v + kBack) + 1) + a;
}
double BackInOut(double a, double c, double t)
{
    const double u = 2 * t;
    if (u < 1)
        return c / 2 * u * u * (kBackInOut1 * u - kBackInOut) + a;
    const double v = u - 2;
    return c / 2 * (v * v * (kBackInOut1 * v + kBackInOut) + 2) + a;
}

double CubicIn(double a, double c, double t)
{
    return c * t * t * t + a;
}
double CubicOut(double a, double c, double t)
{
    const double v = t - 1;
    return c * (v * v * v + 1) + a;
}
double CubicInOut(double a, double c, double t)
{
    const double u = 2 * t;
    if (u < 1)
        return c / 2 * u * u * u + a;
    const double v = u - 2;
    return c / 2 * (v * v * v + 2) + a;
}

typedef double (*EaseCurve)(double a, double c, double t);

// Ids 2..19 in order: Start (in), End (out), Both (in-out) of each family.
const EaseCurve kCurves[] = {
    QuadIn,    QuadOut,    QuadInOut, // "Smooth 2"
    ExpoIn,    ExpoOut,    ExpoInOut, // "Smooth 3"
    ElasticIn, ElasticOut, ElasticInOut, // "Rubber Band"
    BounceIn,  BounceOut,  BounceInOut, // "Bounce"
    BackIn,    BackOut,    BackInOut, // "Overshoot"
    CubicIn,   CubicOut,   CubicInOut, // "Smooth 1"
};
// Ease indexes the table by id minus EASE_QUAD_IN, so a new curve needs its id and its entry at
// the same place. This checks the count, not the order.
static_assert(sizeof(kCurves) / sizeof(kCurves[0]) == EASE_CUBIC_INOUT - EASE_QUAD_IN + 1);

// Truncation towards zero that stays defined for overshooting curves on
// values near the ends of the int range.
int TruncToInt(double v)
{
    // Written as a negated test so that NaN, which fails every ordered comparison, lands here too
    // and becomes 0.
    if (!(v > static_cast<double>(INT_MIN)))
        return v != v ? 0 : INT_MIN;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(v);
}

} // namespace

double Ease(int easing, double a, double b, double t, const CEaseProfile* profile)
{
    if (a == b)
        return b;
    // Taken in double, so even INT_MIN to INT_MAX from EaseInt does not overflow.
    const double c = b - a;
    if (easing == EASE_CUSTOM) {
        if (profile != nullptr && profile->HasTable())
            return profile->Evaluate(t, a, c);
        // A custom easing without a table plays as linear.
        easing = EASE_LINEAR;
    }
    if (easing == EASE_LINEAR)
        return c * t + a;
    // Holds the start value until t is exactly 1.
    if (easing == EASE_JUMP)
        return t == 1.0 ? b : a;
    if (easing >= EASE_QUAD_IN && easing <= EASE_CUBIC_INOUT)
        return kCurves[easing - EASE_QUAD_IN](a, c, t);
    // An unknown id holds the start value.
    return a;
}

int EaseInt(int easing, int a, int b, double t, const CEaseProfile* profile)
{
    if (a == b)
        return b;
    return TruncToInt(Ease(easing, a, b, t, profile));
}

int EaseColor(int easing, int a, int b, double t, const CEaseProfile* profile)
{
    // Equal colours come back whole, while a blended result has zero above its low 24 bits.
    if (a == b)
        return b;
    int result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int from = (a >> shift) & 255;
        const int to = (b >> shift) & 255;
        int v = to;
        if (from != to) {
            v = TruncToInt(Ease(easing, from, to, t, profile));
            // Overshooting curves can leave 0..255, and the excess would spill into the
            // neighbouring channels: 200 to 255 with BackOut peaks near 260 and is held at 255.
            v = v < 0 ? 0 : (v > 255 ? 255 : v);
        }
        result |= v << shift;
    }
    return result;
}

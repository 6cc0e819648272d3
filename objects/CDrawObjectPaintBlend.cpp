#include "objects/CDrawObject.h"

#include <algorithm>

#include "objects/PaperMode.h"

namespace {

// The grey tone of the multi-stage paper: the pixel's brightness picks a
// band of width h, and within it the tone runs between two texture bytes
// (each texture holds three tones, dark in byte 2 to light in byte 0).
int StageTone(int Y, const BYTE* t1, const BYTE* t2, const BYTE* t3)
{
    const int h = t3 != nullptr ? 28 : (t2 != nullptr ? 42 : 64);
    const int l = h / 2;
    auto from = [&](int start) { return std::max(0.0, static_cast<double>(Y - start) / l); };
    auto within = [&](int start) { return std::clamp(static_cast<double>(Y - start) / l, 0.0, 1.0); };
    auto mix = [](double a, double b, double r) { return a * (1 - r) + b * r; };
    double v;
    if (Y < 1.5 * h) {
        v = mix(t1[2], t1[1], from(h));
    } else if (Y < 2.5 * h) {
        v = mix(t1[1], t1[0], from(2 * h));
    } else if (Y < 3.5 * h) {
        v = mix(t1[0], t2 != nullptr ? t2[2] : 255, from(3 * h));
    } else if (Y < 4.5 * h) {
        v = t2 != nullptr ? mix(t2[2], t2[1], from(4 * h)) : 255;
    } else if (Y < 5.5 * h) {
        v = t2 != nullptr ? mix(t2[1], t2[0], from(5 * h)) : t1[0];
    } else if (Y < 6.5 * h) {
        const double r = within(6 * h);
        v = t3 != nullptr ? mix(t2[0], t3[2], r) : (t2 != nullptr ? mix(t2[0], 255, r) : t1[0]);
    } else if (Y < 7.5 * h) {
        v = t3 != nullptr ? mix(t3[2], t3[1], within(7 * h)) : 255;
    } else if (Y < 8.5 * h) {
        v = t3 != nullptr ? mix(t3[1], t3[0], within(8 * h)) : t1[0];
    } else {
        v = t3 != nullptr ? mix(t3[0], 255, within(9 * h)) : t1[0];
    }
    return static_cast<int>(v);
}

} // namespace

void CDrawObject::BlendPaintPixel(BYTE* target, int targetPos, const BYTE* first, int firstPos, const BYTE* second,
                                  int secondPos, const BYTE* third, int thirdPos, double strength) const
{
    if (target == nullptr || first == nullptr)
        return;
    BYTE* pixel = target + targetPos;
    const BYTE* t1 = first + firstPos;
    const BYTE* t2 = second != nullptr ? second + secondPos : nullptr;
    // A third stage only follows a second one.
    const BYTE* t3 = (t2 != nullptr && third != nullptr) ? third + thirdPos : nullptr;

    PaperPaint in{};
    for (int c = 0; c < 3; ++c)
        in.target[c] = pixel[c];
    if (NPRMultistage) {
        const int Y = std::clamp((pixel[0] + pixel[1] + pixel[2]) / 3 + NPRMultiStageCoef, 0, 255);
        const int tone = StageTone(Y, t1, t2, t3);
        in.paint[0] = in.paint[1] = in.paint[2] = tone;
    } else {
        // Textures hold R, G, B: byte 2 is blue.
        for (int c = 0; c < 3; ++c)
            in.paint[c] = std::clamp(t1[2 - c] + NPRMultiStageCoef, 0, 255);
    }
    in.strength = strength;
    for (int c = 0; c < 3; ++c)
        in.scaled[c] = in.paint[c] * strength;
    in.scaledMean =
        (static_cast<int>(in.scaled[0]) + static_cast<int>(in.scaled[1]) + static_cast<int>(in.scaled[2])) / 3;
    ApplyPaperMode(NPRPaperMode, in, pixel);
}

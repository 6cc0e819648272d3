/*
 * Converts integer colours between RGB and HSV in double arithmetic, truncating each result, so a
 * round trip can lose a step. (200, 100, 0) becomes (30, 255, 200) and comes back exact.
 */
#include "imaging/ColorModels.h"

#include <algorithm>

int* RGBtoHSV(const int* rgb, int* hsv)
{
    const int r = rgb[0];
    const int g = rgb[1];
    const int b = rgb[2];
    const int v = std::max(r, std::max(g, b));
    const double delta = v - std::min(r, std::min(g, b));
    hsv[2] = v;
    // Greys have no hue, and leaving here also keeps black from dividing by zero below.
    if (delta == 0.0) {
        hsv[0] = 0;
        hsv[1] = 0;
        return hsv;
    }
    hsv[1] = static_cast<int>(delta / v * 255.0);
    double h;
    if (r == v)
        h = (g - b) / delta;
    else if (g == v)
        h = (b - r) / delta + 2.0;
    else
        h = (r - g) / delta + 4.0;
    h *= 60.0;
    // Red as the largest channel with more blue than green gives a negative angle: (200, 0, 100)
    // yields -30, stored as 330.
    if (h < 0.0)
        h += 360.0;
    if (h == 360.0)
        h = 0.0;
    hsv[0] = static_cast<int>(h);
    return hsv;
}

int* HSVtoRGB(const int* hsv, int* rgb)
{
    const double h = hsv[0];
    const double s = hsv[1];
    const double v = hsv[2];
    const double c = s * v / 255.0;
    const double m = v - c;
    double r, g, b;
    if (h <= 60.0 || h > 300.0) {
        r = v;
        if (h <= 60.0) {
            g = h / 60.0 * c + m;
            b = m;
        } else {
            g = m;
            b = m - (h - 360.0) / 60.0 * c;
        }
    } else if (h >= 180.0) {
        b = v;
        // Negative below 240 degrees, so m - t rises there: at 210, t is -c / 2 and green is m + c
        // / 2.
        const double t = (h / 60.0 - 4.0) * c;
        if (h >= 240.0) {
            g = m;
            r = t + m;
        } else {
            r = m;
            g = m - t;
        }
    } else {
        g = v;
        const double t = (h / 60.0 - 2.0) * c;
        if (h >= 120.0) {
            r = m;
            b = t + m;
        } else {
            b = m;
            r = m - t;
        }
    }
    rgb[0] = static_cast<int>(r);
    rgb[1] = static_cast<int>(g);
    rgb[2] = static_cast<int>(b);
    return rgb;
}

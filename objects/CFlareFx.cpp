/*
 * Paints a lens flare or a sparkle pixel by pixel into the caller's bitmap. A render call first
 * derives colours, radii and ray length from the radius, then walks the pixels with m_curX and
 * m_curY, which the painting helpers read to find their target. Each shape turns its distance from
 * the pixel into a weight, and PaintColor either screens the colour on or hands it to CoverWith.
 * Rays go straight to CoverWith in both styles. Because layers are laid over each other, the order
 * of painting affects the result.
 */
#include "objects/CFlareFx.h"

#include <algorithm>
#include <cmath>

#include "platform/classlib/CWaitCursor.h"

namespace {

const float kWhite[3] = {1, 1, 1};

struct ElementShape
{
    double t; // place on the line from the light (-1) through the centre (0)
    double factor; // size as a share of the flare's scale
    BYTE red, green, blue;
    int kind;
};

// The order matters: BuildElements sets the centre of entry 13, the one with place 1, by index.
// The three thin rings at 1.309 differ slightly in size and colour, so together they form one
// banded ring.
const ElementShape kElements[CFlareFx::kElementCount] = {
    {0.6699, 0.027, 0, 14, 113, 1}, {0.2692, 0.01, 90, 181, 142, 1}, {-0.0112, 0.005, 56, 140, 106, 1},
    {0.649, 0.031, 9, 29, 19, 2},   {0.4696, 0.015, 24, 14, 0, 2},   {0.4087, 0.037, 24, 14, 0, 2},
    {-0.2003, 0.022, 42, 19, 0, 2}, {-0.4103, 0.025, 0, 9, 17, 2},   {-0.4503, 0.058, 0, 4, 10, 2},
    {-0.5112, 0.017, 5, 5, 14, 2},  {-1.496, 0.2, 9, 4, 0, 2},       {-1.496, 0.5, 9, 4, 0, 2},
    {0.4487, 0.075, 34, 19, 0, 3},  {1, 0.1, 14, 26, 0, 3},          {-1.301, 0.039, 10, 25, 13, 3},
    {1.309, 0.19, 9, 0, 17, 4},     {1.309, 0.195, 9, 16, 5, 4},     {1.309, 0.2, 17, 4, 0, 4},
    {-1.301, 0.038, 17, 4, 0, 4},
};

void SetColor(float* color, int red, int green, int blue)
{
    color[0] = red / 255.0f;
    color[1] = green / 255.0f;
    color[2] = blue / 255.0f;
}

// Weight of an element at distance d from its centre.
float ElementWeight(const CFlareFx::Element& e, float d)
{
    const float s = e.size;
    if (!(s > 0))
        return 0;
    switch (e.kind) {
    // Falls off with the square: at half the radius the weight is 0.25.
    case 1: {
        const float t = (s - d) / s;
        return t > 0 ? t * t : 0;
    }
    // Full strength up to 85% of the radius, then a straight fall to 0 at the edge. For size 100,
    // distance 92.5 gives 0.5.
    case 2: {
        const float t = (s - d) / (0.15f * s);
        return t > 0 ? std::min(1.0f, t) : 0;
    }
    case 3: {
        const float t = (s - d) / (0.12f * s);
        // Inside the rim this equals d / s, so the disc is empty at its centre and brightens
        // outwards: size 100 at distance 50 gives 0.5. The outer 12% then falls from 1 to 0.
        if (t > 1)
            return 1 - 0.12f * t;
        return t > 0 ? t : 0;
    }
    case 4: {
        // A ring centred on the radius and reaching 4% to either side, so it extends a little past
        // the element's size. For size 100, distance 98 gives 0.5.
        const float u = std::fabs((d - s) / (0.04f * s));
        return u < 1 ? 1 - u : 0;
    }
    default:
        return 0;
    }
}

} // namespace

CFlareFx::CFlareFx()
    : m_pTarget(nullptr), m_nWidth(0), m_nHeight(0), m_curX(0), m_curY(0), m_rayGain(1.0f), m_additive(0), m_radius{},
      m_ringRadius(0), m_lightX(0), m_lightY(0), m_elementCount(0), m_color{}, m_elements{}, m_rayCount(8),
      m_raySharpness(10), m_rayAngle(30), m_rayLength(0)
{}

CFlareFx::~CFlareFx() = default;

void CFlareFx::SetTarget(BYTE* pixels, int width, int height)
{
    m_pTarget = pixels;
    m_nWidth = width;
    m_nHeight = height;
}

// Rows are packed at four bytes a pixel with no padding. Nothing is checked here, so the current
// position must lie inside the target.
BYTE* CFlareFx::CurrentPixel() const
{
    return m_pTarget + (static_cast<size_t>(m_curY) * m_nWidth + m_curX) * 4;
}

void CFlareFx::CoverWith(int coverage, const float* color)
{
    if (coverage <= 0)
        return;
    BYTE* p = CurrentPixel();
    // Coverage beyond full (only from out-of-range settings) saturates.
    if (coverage >= 255) {
        p[0] = static_cast<BYTE>(color[2] * 255);
        p[1] = static_cast<BYTE>(color[1] * 255);
        p[2] = static_cast<BYTE>(color[0] * 255);
        p[3] = 255;
        return;
    }
    // Lays the colour over the pixel, whose stored colour is not multiplied by its alpha; dividing
    // by the combined alpha o keeps it so. On a fully transparent pixel the old colour drops out
    // and the new one is stored at full strength, with the coverage as alpha.
    const double f = coverage / 255.0;
    const double a = p[3] / 255.0;
    const double o = (1 - f) * a + f;
    if (!(o > 0))
        return;
    const float channel[3] = {color[2], color[1], color[0]};
    for (int c = 0; c < 3; ++c) {
        const int laid = static_cast<int>(channel[c] * 255);
        p[c] = static_cast<BYTE>(std::clamp(static_cast<int>((p[c] * a * (1 - f) + laid * f) / o), 0, 255));
    }
    p[3] = static_cast<BYTE>(std::min(255.0, 255 * o));
}

void CFlareFx::PaintColor(float weight, const float* color)
{
    // Screening adds a share of what is left up to 255 and leaves alpha alone: 100 with weight 0.5
    // and a full channel becomes 177.
    if (m_additive) {
        BYTE* p = CurrentPixel();
        const float channel[3] = {color[2], color[1], color[0]};
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<BYTE>(std::clamp(static_cast<int>((255 - p[c]) * weight * channel[c] + p[c]), 0, 255));
        return;
    }
    // The mean of the channels acts as opacity, so dark colours cover weakly: (0, 14, 113) at
    // weight 1 gives a coverage of 42.
    CoverWith(static_cast<int>((color[0] + color[1] + color[2]) / 3 * weight * 255), color);
}

void CFlareFx::PaintRays(int lightX, int lightY, double, float gain)
{
    // The remainder keeps the sign in C++, so -30 has to be lifted to 150.
    int angle = m_rayAngle % 180;
    if (angle < 0)
        angle += 180;
    // At least one ray avoids a division by zero below, and a sharpness of at least 1 keeps the
    // logarithm finite.
    const int count = std::max(1, m_rayCount);
    const int sharpness = std::max(1, m_raySharpness);
    const double dy = lightY - m_curY;
    const double dx = m_curX - lightX;
    const double a = std::atan2(dy, dx) + angle * 3.1415 / 180;
    const double turns = a / 6.283;
    const double q = turns - std::floor(turns);
    // Half the width of one ray's sector, in turns. The position within the sector becomes e from
    // -1 to 1, and p peaks at 1 in the middle and reaches 0 at the borders. With 8 rays, s is
    // 1/16.
    const double s = 1.0 / (2 * count);
    const double e = (std::fmod(q, 2 * s) - s) / s;
    const double p = 1 - std::fabs(e);
    // The percentage becomes a number of extra multiplications by p: 10 gives n = 10 and so p to
    // the 11th, a narrow ray, while 100 or more gives none and leaves p as it is. Products below
    // 0.01 are cut to 0.
    const int n = static_cast<int>(std::log(sharpness / 100.0) / std::log(0.8));
    double P = p;
    for (int k = 0; k < n; ++k) {
        if (P * p < 0.01) {
            P = 0;
            break;
        }
        P = std::min(2.0, P * p);
    }
    // Rays of no length paint nothing.
    const double F = m_rayLength > 0 ? std::min(1.0, std::max(0.0, std::sqrt(dy * dy + dx * dx) / m_rayLength)) : 1.0;
    // Brightness fades linearly to 0 at the ray length. The division by 255 is undone in the next
    // line: at the light, with P = 1 and gain 0.25, the coverage is 63.
    const double I = std::min(1.0, std::max(0.0, (1 - F) * P / 255));
    CoverWith(static_cast<int>(I * gain * 255 * 255), kWhite);
}

void CFlareFx::SetCoreRadii(float scale)
{
    m_radius[0] = scale * 0.0375f;
    m_radius[1] = scale * 0.078125f;
    m_radius[2] = scale * 0.1796875f;
    m_radius[3] = scale * 0.3359375f;
    m_ringRadius = scale * 0.084375f;
}

// Places each element on the line through light and centre: centre 100 and light 40 put place 1 at
// 160 and place -1 at 40. A light in the centre stacks them all there.
void CFlareFx::BuildElements(int lightX, int lightY, int width, int height, float scale)
{
    const int cx = width / 2;
    const int cy = height / 2;
    const double dx = cx - lightX;
    const double dy = cy - lightY;
    for (int k = 0; k < kElementCount; ++k) {
        const ElementShape& shape = kElements[k];
        Element& e = m_elements[k];
        e.x = static_cast<int>(cx + shape.t * dx);
        e.y = static_cast<int>(cy + shape.t * dy);
        e.size = static_cast<float>(scale * shape.factor);
        e.red = shape.red / 255.0f;
        e.green = shape.green / 255.0f;
        e.blue = shape.blue / 255.0f;
        e.kind = shape.kind;
    }
    // The mirror image of the light through the centre, exactly.
    m_elements[13].x = 2 * cx - lightX;
    m_elements[13].y = 2 * cy - lightY;
    m_elementCount = kElementCount;
}

bool CFlareFx::RenderFlare(int lightX, int lightY, double radius)
{
    if (m_pTarget == nullptr)
        return false;
    CWaitCursor wait;
    const int R = static_cast<int>(radius);
    SetColor(m_color[0], 239, 239, 239);
    SetColor(m_color[1], 245, 245, 245);
    SetColor(m_color[2], 255, 38, 43);
    SetColor(m_color[3], 69, 59, 64);
    SetColor(m_color[4], 80, 15, 4);
    m_rayLength = static_cast<int>(1.6 * R);
    // Inverts the factor of the second disc, so that disc gets about the radius passed in. Radius
    // 100 gives scale 1280, discs of 48, 100, 230 and 430 and a ring at 108.
    const float scale = static_cast<float>(static_cast<int>(R / 0.078125));
    SetCoreRadii(scale);
    BuildElements(lightX, lightY, m_nWidth, m_nHeight, scale);
    m_lightX = lightX;
    m_lightY = lightY;
    const float rayGain = m_rayGain * 0.25f;
    // The loops run on the members themselves because the helpers take the pixel from them.
    for (m_curY = 0; m_curY < m_nHeight; ++m_curY) {
        for (m_curX = 0; m_curX < m_nWidth; ++m_curX) {
            const float ddx = static_cast<float>(m_curX - lightX);
            const float ddy = static_cast<float>(m_curY - lightY);
            const float dist = std::sqrt(ddx * ddx + ddy * ddy);
            PaintRays(lightX, lightY, R, rayGain);
            for (int k = 0; k < 3; ++k) {
                if (!(m_radius[k] > 0))
                    continue;
                const float t = (m_radius[k] - dist) / m_radius[k];
                if (t > 0)
                    PaintColor(t * t, m_color[k]);
            }
            // The widest disc fades linearly, unlike the three squared ones, so its glow carries
            // further out.
            if (m_radius[3] > 0) {
                const float t = (m_radius[3] - dist) / m_radius[3];
                if (t > 0)
                    PaintColor(t, m_color[3]);
            }
            if (m_ringRadius > 0) {
                const float u = std::fabs((dist - m_ringRadius) / (0.07f * m_ringRadius));
                if (u < 1)
                    PaintColor(1 - u, m_color[4]);
            }
            for (int k = 0; k < m_elementCount; ++k) {
                const Element& e = m_elements[k];
                const float ex = static_cast<float>(m_curX - e.x);
                const float ey = static_cast<float>(m_curY - e.y);
                const float w = ElementWeight(e, std::sqrt(ex * ex + ey * ey));
                if (w > 0) {
                    const float color[3] = {e.red, e.green, e.blue};
                    PaintColor(w, color);
                }
            }
        }
    }
    return true;
}

bool CFlareFx::RenderSparkle(int centreX, int centreY, double radius, COLORREF color)
{
    if (m_pTarget == nullptr)
        return false;
    SetColor(m_color[0], 255, 255, 255);
    SetColor(m_color[1], GetRValue(color), GetGValue(color), GetBValue(color));
    m_rayLength = static_cast<int>(radius);
    SetCoreRadii(static_cast<float>(static_cast<int>(radius / 0.078125)));
    m_lightX = centreX;
    m_lightY = centreY;
    // Glow and rays both end at about the radius, so a box of 1.6 times that, clipped to the
    // bitmap, holds all there is to paint and spares the other pixels.
    const int left = std::max(0, static_cast<int>(centreX - 1.6 * radius));
    const int right = std::min(m_nWidth - 1, static_cast<int>(centreX + 1.6 * radius));
    const int bottom = std::max(0, static_cast<int>(centreY - 1.6 * radius));
    const int top = std::min(m_nHeight - 1, static_cast<int>(centreY + 1.6 * radius));
    for (m_curY = bottom; m_curY < top; ++m_curY) {
        for (m_curX = left; m_curX < right; ++m_curX) {
            const float ddx = static_cast<float>(m_curX - centreX);
            const float ddy = static_cast<float>(m_curY - centreY);
            const float dist = std::sqrt(ddx * ddx + ddy * ddy);
            // Glow first, then rays, then the white core, so that the core stays on top.
            if (m_radius[1] > 0) {
                const float t = (m_radius[1] - dist) / m_radius[1];
                if (t > 0)
                    PaintColor(t * t, m_color[1]);
            }
            PaintRays(centreX, centreY, radius, m_rayGain);
            if (m_radius[0] > 0) {
                const float u = (m_radius[0] - dist) / m_radius[0];
                if (u > 0)
                    PaintColor(u * u, m_color[0]);
            }
        }
    }
    return true;
}

/*
 * Lights a 32-bit picture in place with the Phong model. Lights are first reduced to constants for
 * the picture's size, and the height plane, which must be set beforehand and stay alive during the
 * call, becomes an array of heights. Each pixel then gets a normal from its neighbours' heights
 * and adds up the lights' shares. All vectors use one space: x to the right, y upwards from the
 * bottom row, z towards the viewer.
 */
#include "objects/CLightMaterial.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

struct Vec3
{
    double x, y, z;
};

Vec3 operator-(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 Normalise(const Vec3& v)
{
    const double length = std::sqrt(Dot(v, v));
    // A zero vector has no direction and is returned as it is, which avoids dividing by zero.
    if (length == 0)
        return v;
    return {v.x / length, v.y / length, v.z / length};
}

// What a light contributes, worked out once per shading.
struct PreparedLight
{
    int type;
    Vec3 direction; // directional lights
    Vec3 position; // point and spot lights
    Vec3 axis; // spot lights
    double cosCone;
    double focus;
    double color[3]; // R, G, B as fractions times the intensity
};

PreparedLight Prepare(CLightItem& light, int width, int height)
{
    PreparedLight p{};
    p.type = light.m_type;
    // Keeps 1 / elevation finite, at 10 or less. The raised value is written back to the light
    // itself.
    if (light.m_elevation < 0.1)
        light.m_elevation = 0.1;
    const double c = std::cos(light.m_azimuth);
    const double s = std::sin(light.m_azimuth);
    const double e = light.m_elevation;
    // Unit length is needed here because the spot test reads a dot product with the axis as a
    // cosine; the directional vector is normalised later, per pixel.
    p.axis = Normalise({c, s, 1 / e});
    p.direction = {c, s, 1 / e};
    const double reach = width * light.m_distance;
    // Starts at the aim point, with aimY turned from top-down to bottom-up, and moves back along
    // the light's direction. With width 400, distance 0.5 and elevation 2, the light stands 200
    // pixels away in the plane and 100 above it.
    p.position = {width * light.m_aimX + reach * c, (1 - light.m_aimY) * height + reach * s, reach / e};
    light.m_cosCone = std::cos(light.m_cone);
    p.cosCone = light.m_cosCone;
    p.focus = light.m_focus;
    p.color[0] = GetRValue(light.m_color) / 255.0 * light.m_intensity;
    p.color[1] = GetGValue(light.m_color) / 255.0 * light.m_intensity;
    p.color[2] = GetBValue(light.m_color) / 255.0 * light.m_intensity;
    return p;
}

// The averaged normal of the four triangles around a pixel; h holds the
// heights of the bottom-up picture.
Vec3 SurfaceNormal(const std::vector<double>& h, int width, int height, int x, int y)
{
    const double here = h[static_cast<size_t>(y) * width + x];
    const bool hasC = x > 0;
    const bool hasE = x + 1 < width;
    const bool hasD = y > 0;
    const bool hasF = y + 1 < height;
    // Height differences to the left, right, lower and upper neighbours. A missing neighbour gives
    // 0, and its triangles are left out below.
    const double C = hasC ? h[static_cast<size_t>(y) * width + x - 1] - here : 0;
    const double E = hasE ? h[static_cast<size_t>(y) * width + x + 1] - here : 0;
    const double D = hasD ? h[static_cast<size_t>(y - 1) * width + x] - here : 0;
    const double F = hasF ? h[static_cast<size_t>(y + 1) * width + x] - here : 0;
    Vec3 sum{0, 0, 0};
    int count = 0;
    // Adds the unit normal (a, b, 1) / length of one triangle. The signs make normals lean
    // downhill: with the left neighbour 2 higher and the right one 2 lower, C and -E are both 2,
    // so x points right.
    auto add = [&](double a, double b) {
        const double length = std::sqrt(a * a + b * b + 1);
        sum.x += a / length;
        sum.y += b / length;
        sum.z += 1 / length;
        ++count;
    };
    if (hasC && hasF)
        add(C, -F);
    if (hasC && hasD)
        add(C, D);
    if (hasD && hasE)
        add(-E, D);
    if (hasE && hasF)
        add(-E, -F);
    // A picture one pixel wide or high has no complete triangle and counts as flat.
    if (count == 0)
        return {0, 0, 1};
    return {sum.x / count, sum.y / count, sum.z / count};
}

} // namespace

void CLightMaterial::SetHeightPlane(const BYTE* plane, int width, int height)
{
    // Just the pointer is kept. Rows are read as planeWidth bytes each, without padding.
    m_heightPlane = plane;
    m_planeWidth = width;
    m_planeHeight = height;
}

void CLightMaterial::Shade(BYTE* bits, int width, int height, double depth)
{
    if (bits == nullptr || width <= 0 || height <= 0)
        return;
    std::vector<PreparedLight> lights;
    for (int i = 0; i < GetLightCount(); ++i)
        if (CLightItem* light = GetLight(i))
            lights.push_back(Prepare(*light, width, height));

    // Heights by memory row (0 at the bottom); the plane is tiled.
    std::vector<double> heights(static_cast<size_t>(width) * height, 0.0);
    if (m_heightPlane != nullptr && m_planeWidth > 0 && m_planeHeight > 0) {
        // The greatest height is a whole number: depth 1.5 gives 9, and a depth below 1/6 flattens
        // the relief.
        const double m = std::abs(static_cast<int>(6 * depth));
        for (int y = 0; y < height; ++y) {
            // Row 0 of the picture is its bottom, so it takes the plane's last row, and tiling
            // starts from the bottom-left corner.
            const BYTE* row = m_heightPlane + static_cast<size_t>(m_planeHeight - 1 - y % m_planeHeight) * m_planeWidth;
            for (int x = 0; x < width; ++x)
                heights[static_cast<size_t>(y) * width + x] = row[x % m_planeWidth] / 255.0 * m;
        }
    }

    const double material[3] = {GetRValue(m_materialColor) / 255.0, GetGValue(m_materialColor) / 255.0,
                                GetBValue(m_materialColor) / 255.0};
    const double specular[3] = {GetRValue(m_specularColor) / 255.0, GetGValue(m_specularColor) / 255.0,
                                GetBValue(m_specularColor) / 255.0};
    const Vec3 viewer{static_cast<double>(width / 2), static_cast<double>(height / 2), m_viewerHeight};
    // Starting from a copy carries the alpha bytes over, since only the three colour bytes are
    // written below.
    std::vector<BYTE> shaded(bits, bits + static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t at = (static_cast<size_t>(y) * width + x) * 4;
            const BYTE* pixel = bits + at;
            // Pixels are stored blue, green, red; the arrays here run red, green, blue.
            double base[3] = {pixel[2] / 255.0, pixel[1] / 255.0, pixel[0] / 255.0};
            if (m_colorSource != 0)
                std::memcpy(base, material, sizeof(base));
            double sum[3] = {m_ambient * base[0], m_ambient * base[1], m_ambient * base[2]};
            const Vec3 here{static_cast<double>(x), static_cast<double>(y), 0};
            const Vec3 N = Normalise(SurfaceNormal(heights, width, height, x, y));
            const Vec3 V = Normalise(viewer - here);
            for (const PreparedLight& light : lights) {
                if (light.type == CLightItem::Ambient) {
                    // Ambient lights add their colour directly, without the base colour or the
                    // diffuse factor.
                    for (int c = 0; c < 3; ++c)
                        sum[c] += light.color[c];
                    continue;
                }
                const Vec3 L =
                    Normalise(light.type == CLightItem::Directional ? light.direction : light.position - here);
                double d = Dot(N, L);
                // The surface faces away from the light, so it gets neither diffuse light nor
                // highlight.
                if (d < 0)
                    continue;
                double r = 0;
                if (light.type == CLightItem::Spot) {
                    // The cosine of the angle between the spot's axis and the line from this pixel
                    // to the light; it is 1 on the axis and falls outwards.
                    r = Dot(L, light.axis);
                    // A pixel outside the cone, or behind the light, gets nothing.
                    if (light.cosCone > r || r <= 0)
                        continue;
                }
                // The light's direction mirrored about the normal; the highlight grows as it nears
                // the viewer's direction.
                const Vec3 R{2 * d * N.x - L.x, 2 * d * N.y - L.y, 2 * d * N.z - L.z};
                const double vr = Dot(V, R);
                // A negative base with a fractional exponent would give NaN, so such angles get no
                // highlight.
                double k = vr >= 0 ? std::pow(vr, m_shininess) : 0;
                if (light.type == CLightItem::Spot) {
                    // At the cone's edge r equals cosCone, so q is 1 and the last factor brings
                    // the light to 0 without a hard rim. On the axis, cone 0.5 and focus 0.5 give
                    // q = 0.88 and f of about 0.34.
                    const double q = std::clamp(light.cosCone / r, 0.0, 1.0);
                    const double f = std::pow(q, 10 * light.focus) * (1 - std::pow(q, 8));
                    d *= f;
                    k *= f;
                }
                for (int c = 0; c < 3; ++c) {
                    const double share =
                        m_diffuse * base[c] * light.color[c] * d + m_specular * specular[c] * light.color[c] * k;
                    // Each light's share is limited before it is added, so no single light adds
                    // more than full brightness to a channel.
                    sum[c] += std::clamp(share, 0.0, 1.0);
                }
            }
            BYTE* out = shaded.data() + at;
            // The sum can pass 1 with several lights and is held again, then cut to a whole byte:
            // 0.5 becomes 127.
            out[2] = static_cast<BYTE>(255 * std::clamp(sum[0], 0.0, 1.0));
            out[1] = static_cast<BYTE>(255 * std::clamp(sum[1], 0.0, 1.0));
            out[0] = static_cast<BYTE>(255 * std::clamp(sum[2], 0.0, 1.0));
        }
    }
    std::memcpy(bits, shaded.data(), shaded.size());
}

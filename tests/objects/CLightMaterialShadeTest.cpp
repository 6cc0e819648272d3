/*
 * A 21 x 21 picture is shaded in place, and single bytes of it are compared with values worked out
 * by hand. The material and its lights are set up first, then Shade runs and the same buffer is
 * read back. Without lights the default ambient share halves the base colour, so grey 102 turning
 * into 51 is the floor that the slope and cone tests look for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "objects/CLightMaterial.h"

namespace {

const int kSide = 21;

// A uniform picture of grey `level` with alpha 90, rows bottom first.
std::vector<BYTE> GreyPicture(int level)
{
    std::vector<BYTE> bits(static_cast<size_t>(kSide) * kSide * 4);
    for (size_t i = 0; i < bits.size(); i += 4) {
        bits[i] = bits[i + 1] = bits[i + 2] = static_cast<BYTE>(level);
        bits[i + 3] = 90;
    }
    return bits;
}

const BYTE* Pixel(const std::vector<BYTE>& bits, int x, int row)
{
    // Four bytes a pixel, blue first; x and row must lie in 0 to 20, as nothing here checks them.
    return bits.data() + (static_cast<size_t>(row) * kSide + x) * 4;
}

CLightItem* MakeLight(int type, double azimuth, double elevation, double intensity)
{
    // The pointer goes to AddLight and no test deletes it; fields not set here keep the
    // constructor's values.
    auto* light = new CLightItem;
    light->m_type = type;
    light->m_azimuth = azimuth;
    light->m_elevation = elevation;
    light->m_intensity = intensity;
    return light;
}

TEST(LightMaterialShade, SimpleLightingCases)
{
    // Base grey 102 = 0.4. Ambient 0.5 alone gives 51; a light from almost
    // straight above (elevation 0.1, direction (1, 0, 10)) adds the diffuse
    // share 0.8 x 0.4 x 10 / sqrt(101): trunc(255 x 0.51841) = 132.
    struct Case
    {
        const char* what;
        std::function<void(CLightMaterial&)> setUp;
        int expected;
    } cases[] = {
        {"no lights", [](CLightMaterial&) {}, 51},
        {"white ambient 2.0", [](CLightMaterial& m) { m.AddLight(MakeLight(CLightItem::Ambient, 0, 2, 2.0)); }, 255},
        {"directional from above",
         [](CLightMaterial& m) {
             // A highlight would come on top of the diffuse share and spoil the worked value 132.
             m.m_specular = 0;
             m.AddLight(MakeLight(CLightItem::Directional, 0, 0.1, 1.0));
         },
         132},
        {"elevation 0 acts as 0.1",
         [](CLightMaterial& m) {
             m.m_specular = 0;
             m.AddLight(MakeLight(CLightItem::Directional, 0, 0, 1.0));
         },
         132},
    };
    for (const auto& c : cases) {
        CLightMaterial material;
        c.setUp(material);
        std::vector<BYTE> bits = GreyPicture(102);
        material.Shade(bits.data(), kSide, kSide, 1);
        for (int row : {0, 10, 20})
            for (int x : {0, 7, 20}) {
                EXPECT_EQ(Pixel(bits, x, row)[0], c.expected) << c.what;
                EXPECT_EQ(Pixel(bits, x, row)[2], c.expected) << c.what;
                EXPECT_EQ(Pixel(bits, x, row)[3], 90) << c.what;
            }
        // The case without lights has no light 0 to ask. For the light made with elevation 0, this
        // shows that the raised value is written back into the light itself.
        if (material.GetLightCount() > 0) {
            EXPECT_GE(material.GetLight(0)->m_elevation, 0.1);
        }
    }
}

TEST(LightMaterialShade, LightFromBehindTheSlopeAddsNothing)
{
    // Heights rise 51 a column: the normal leans to -x by 1.2 per unit,
    // while a light from +x rises only 0.1 per unit.
    std::vector<BYTE> plane(static_cast<size_t>(6) * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < 6; ++x)
            plane[static_cast<size_t>(y) * 6 + x] = static_cast<BYTE>(51 * x);
    CLightMaterial material;
    // Elevation 10 gives the direction (1, 0, 0.1); with the normal (-1.2, 0, 1) the product is
    // -1.2 + 0.1 = -1.1. A negative share must count as 0 and not darken the ambient 51.
    material.AddLight(MakeLight(CLightItem::Directional, 0, 10, 1.0));
    material.SetHeightPlane(plane.data(), 6, kSide);
    std::vector<BYTE> bits = GreyPicture(102);
    material.Shade(bits.data(), kSide, kSide, 1);
    for (int x : {1, 2, 3, 4})
        EXPECT_EQ(Pixel(bits, x, 10)[1], 51) << x;
}

TEST(LightMaterialShade, SpotLightOutsideItsConeAddsNothing)
{
    CLightMaterial material;
    // With an intensity of 50, light leaking past the narrow cone would show at once in the two
    // pixels expected to stay at 51.
    CLightItem* spot = MakeLight(CLightItem::Spot, 0, 0.1, 50.0);
    spot->m_aimX = 0.25;
    spot->m_aimY = 0.5;
    spot->m_cone = 0.05;
    material.AddLight(spot);
    std::vector<BYTE> bits = GreyPicture(102);
    material.Shade(bits.data(), kSide, kSide, 1);
    EXPECT_GT(Pixel(bits, 5, 10)[0], 150);
    EXPECT_EQ(Pixel(bits, 20, 10)[0], 51);
    EXPECT_EQ(Pixel(bits, 5, 0)[0], 51);
    EXPECT_DOUBLE_EQ(spot->m_cosCone, std::cos(0.05));
}

TEST(LightMaterialShade, MaterialColourAndDepthStayAsStored)
{
    CLightMaterial material;
    material.m_colorSource = 1;
    material.m_materialColor = RGB(255, 0, 102);
    material.m_depth = 7;
    std::vector<BYTE> bits = GreyPicture(30);
    material.Shade(bits.data(), kSide, kSide, 2);
    // Half of the material's red 255 is 127.5, cut to 127, and half of its blue 102 is 51; the
    // picture's own grey 30 would have given 15.
    EXPECT_EQ(Pixel(bits, 3, 3)[2], 127);
    EXPECT_EQ(Pixel(bits, 3, 3)[1], 0);
    EXPECT_EQ(Pixel(bits, 3, 3)[0], 51);
    EXPECT_EQ(material.m_depth, 7);
}

} // namespace

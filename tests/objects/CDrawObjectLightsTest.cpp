/*
 * Checks that RenderLights turns a mask, a bump texture or the picture's own relief into the
 * height plane that the lights are shaded with. The tests work out that plane by hand, shade a
 * copy of the unlit picture through a separate CLightMaterial, and compare the result byte for
 * byte with what RenderLights leaves in WorkImage. The expected picture has to be made first,
 * because RenderLights overwrites its own input. The texture bank and the list of missing textures
 * outlive a single test, so the fixture empties both around each one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "core/CMissingTextures.h"
#include "objects/CDrawObject.h"
#include "objects/CTextureBank.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/objects/InstalledTextureBank.h"

namespace {

// Both stores are cleared before and after, so a texture or missing name left by one test cannot
// change the lookups or the list count in the next.
class ObjectLights : public testing::Test
{
protected:
    InstalledTextureBank m_bank;
    void SetUp() override
    {
        CMissingTextures::Clear();
        m_bank.Bank().Clear();
    }
    void TearDown() override
    {
        CMissingTextures::Clear();
        m_bank.Bank().Clear();
    }
};

const int kW = 7;
const int kH = 5;

// A 7 x 5 object with a patterned picture, a mask with a step at column 3
// and one light from the side, so every height difference shows.
std::unique_ptr<CDrawObject> MakeLitObject(std::vector<BYTE>& mask)
{
    auto object = MakeShape(false, kW, kH);
    FillPattern(object->WorkImage, kW, kH, 40);
    auto* light = new CLightItem;
    light->m_type = CLightItem::Directional;
    light->m_azimuth = 0.5;
    light->m_elevation = 1.5;
    light->m_intensity = 1.0;
    object->Lights.AddLight(light);
    // Columns 3 to 6 stay at 255 and columns 0 to 2 drop to 60, in rows of kW bytes without
    // padding.
    mask.assign(kW * kH, 255);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < 3; ++x)
            mask[y * kW + x] = 60;
    return object;
}

// The picture the material gives for a height plane (null: flat).
std::vector<BYTE> ShadedWith(const CDrawObject& object, const BYTE* plane)
{
    // Shading happens on a copy at 4 bytes per pixel, 140 bytes in all, so the object keeps its
    // unlit picture for the later RenderLights call.
    std::vector<BYTE> bits(object.WorkImage.GetBits(), object.WorkImage.GetBits() + kW * kH * 4);
    CLightMaterial material;
    material.Copy(object.Lights);
    material.SetHeightPlane(plane, kW, kH);
    material.Shade(bits.data(), kW, kH, 1);
    return bits;
}

bool SamePicture(const CDrawObject& object, const std::vector<BYTE>& expected)
{
    return std::memcmp(object.WorkImage.GetBits(), expected.data(), expected.size()) == 0;
}

TEST_F(ObjectLights, HeightComesFromTheBevelMaskUnlessLineWash)
{
    struct Case
    {
        int bevel;
        bool fromMask;
    } cases[] = {{NOBEVEL, false}, {SMOOTH, true}, {BEVEL_LINEWASH, false}, {BEVEL_3DBALL, true}};
    for (const Case& c : cases) {
        std::vector<BYTE> mask;
        auto object = MakeLitObject(mask);
        object->BevelType = c.bevel;
        const std::vector<BYTE> expected = ShadedWith(*object, c.fromMask ? mask.data() : nullptr);
        object->RenderLights(mask.data());
        EXPECT_TRUE(SamePicture(*object, expected)) << c.bevel;
    }
}

TEST_F(ObjectLights, BumpTextureTilesFromTheBottomLeftCorner)
{
    // A 3 x 2 bump texture of greys; strength 0 gives o = 1, so the height
    // is 255 - grey over the full mask, the texture's bottom row lying on
    // the picture's bottom row.
    TempFolder folder;
    // The greys run from 10 at (0, 0) to 190 at (2, 1), so the six texels differ and none
    // overflows a byte.
    auto grey = [](int x, int y) { return 40 * x + 100 * y + 10; };
    ASSERT_TRUE(SaveTestTexture(folder.File(L"bumpy.bmp"), 3, 2, [&](int x, int y) {
        const int g = grey(x, y);
        return RGB(g, g, g);
    }));
    int w = 0, h = 0;
    // The file is loaded by its full path, while the object below names it without a folder, so
    // the lookup depends on this load having filled the bank.
    ASSERT_NE(m_bank.Bank().LoadTexture(folder.File(L"bumpy.bmp"), w, h, L"BUM", FALSE), nullptr);

    std::vector<BYTE> mask;
    auto object = MakeLitObject(mask);
    // A full mask removes the step at column 3, leaving the texture as the only source of height.
    std::fill(mask.begin(), mask.end(), 255);
    object->BumpTexture = L"bumpy.bmp";
    object->BumpStrength = 0;
    std::vector<BYTE> plane(kW * kH);
    // Rows are counted up from the bottom: y = 4 gives texture row 1, y = 3 gives row 0, and y = 0
    // gives row 1 again. Pixel (4, 0) therefore takes grey(1, 1) = 150 and a height of 105.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            plane[y * kW + x] = static_cast<BYTE>(255 - grey(x % 3, 1 - (kH - 1 - y) % 2));
    const std::vector<BYTE> expected = ShadedWith(*object, plane.data());
    object->RenderLights(mask.data());
    EXPECT_TRUE(SamePicture(*object, expected));
    EXPECT_EQ(object->BumpTexture, L"bumpy.bmp");
}

TEST_F(ObjectLights, PictureReliefLiftsTheHeight)
{
    // Bump3D with BumpInt 300: t = trunc(luminance x 2) laid on the mask.
    std::vector<BYTE> mask;
    auto object = MakeLitObject(mask);
    object->Bump3D = 1;
    object->BumpInt = 300;
    std::vector<BYTE> plane(kW * kH);
    const BYTE* bits = object->WorkImage.GetBits();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // WorkImage stores its bottom row first while the mask starts at the top, so row y is
            // read from stored row kH - 1 - y.
            const BYTE* p = bits + ((kH - 1 - y) * kW + x) * 4;
            // The division truncates before the doubling, so t is even and reaches 508 for white.
            // On a mask of 60, t = 200 gives a height of 5, and a t below 195 is clamped to 0.
            const int t = (29 * p[0] + 150 * p[1] + 76 * p[2]) / 256 * 2;
            plane[y * kW + x] = static_cast<BYTE>(std::clamp(mask[y * kW + x] + t - 255, 0, 255));
        }
    const std::vector<BYTE> expected = ShadedWith(*object, plane.data());
    object->RenderLights(mask.data());
    EXPECT_TRUE(SamePicture(*object, expected));
}

TEST_F(ObjectLights, MissingBumpTextureIsListedAndDropped)
{
    std::vector<BYTE> mask;
    auto object = MakeLitObject(mask);
    // The expectation is flat shading, so a texture that cannot be found must add no height at
    // all.
    const std::vector<BYTE> expected = ShadedWith(*object, nullptr);
    object->BumpTexture = L"NoSuchBump.jpg";
    object->RenderLights(mask.data());
    EXPECT_TRUE(SamePicture(*object, expected));
    EXPECT_TRUE(object->BumpTexture.IsEmpty());
    ASSERT_EQ(CMissingTextures::m_textures.GetSize(), 1);
    EXPECT_EQ(CMissingTextures::m_textures[0], L"NoSuchBump.jpg");

    // "None.jpg" and strength 128 mean no bump texture at all.
    object->BumpTexture = L"None.jpg";
    object->RenderLights(mask.data());
    EXPECT_TRUE(object->BumpTexture.IsEmpty());
    // At strength 128 the name is neither looked up nor dropped: it stays on the object and the
    // missing list keeps its single entry.
    object->BumpTexture = L"Other.jpg";
    object->BumpStrength = 128;
    object->RenderLights(mask.data());
    EXPECT_EQ(object->BumpTexture, L"Other.jpg");
    EXPECT_EQ(CMissingTextures::m_textures.GetSize(), 1);
}

TEST_F(ObjectLights, RenderWithoutLightsGivesHalfBrightness)
{
    auto object = MakeShape(false, 30, 20);
    object->FillColor = RGB(200, 100, 50);
    object->LightsOn = 1;
    object->Render(0, nullptr, 0);
    // This is pixel (15, 10) with its bytes in blue, green, red, alpha order. The fill of 200,
    // 100, 50 is halved to 100, 50, 25, while alpha stays at 255.
    const BYTE* centre = object->WorkImage.GetBits() + (10 * 30 + 15) * 4;
    EXPECT_EQ(centre[2], 100);
    EXPECT_EQ(centre[1], 50);
    EXPECT_EQ(centre[0], 25);
    EXPECT_EQ(centre[3], 255);
}

} // namespace

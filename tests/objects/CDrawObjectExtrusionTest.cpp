#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "objects/CDrawObject.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

struct ExtrusionScene
{
    std::unique_ptr<CDrawObject> object;
    std::vector<BYTE> mask;
    int w;
    int h;

    ExtrusionScene(int width, int height) : w(width), h(height)
    {
        object = MakeShape(false, w, h);
        object->WorkImage.Create(w, h);
        object->WorkImage.FillOpaque(RGB(200, 100, 50));
        mask.assign(static_cast<size_t>(w) * h, 255);
    }
    int Alpha(int x, int y) const
    {
        return object->WorkImage.GetBits()[(static_cast<size_t>(h - 1 - y) * w + x) * 4 + 3];
    }
    int Height(int x, int y) const { return mask[static_cast<size_t>(y) * w + x]; }
};

TEST(DrawObjectExtrusion, ZeroDepthMakesNoStep)
{
    for (int mode : {0, 1, 2}) {
        ExtrusionScene scene(12, 10);
        scene.object->BevelWidth = 0;
        scene.object->ApplyExtrusionBevel(scene.mask.data(), &scene.object->WorkImage, mode);
        EXPECT_TRUE(std::all_of(scene.mask.begin(), scene.mask.end(), [](BYTE b) { return b == 0; })) << mode;
        EXPECT_EQ(scene.Alpha(6, 5), 0) << mode;
        EXPECT_EQ(scene.Alpha(0, 0), 0) << mode;
    }
}

TEST(DrawObjectExtrusion, StepsRaiseTheHeightAndCoverTheTrail)
{
    // BevelAngle 270 pushes up: depth 2 shrinks the picture to 18 x 18 and
    // stamps it at rows 2..19 (height 127) and then one row higher at rows
    // 1..18 (height 255), both over columns 1..18. Modes 0 and 1 keep the
    // full coverage as alpha; mode 2 shows the lower stamp's smaller height.
    struct Case
    {
        int mode;
        int lowMin, lowMax;
    } cases[] = {{0, 255, 255}, {1, 255, 255}, {2, 110, 150}};
    for (const Case& c : cases) {
        ExtrusionScene scene(20, 20);
        scene.object->BevelAngle = 270;
        scene.object->BevelWidth = 2;
        scene.object->ApplyExtrusionBevel(scene.mask.data(), &scene.object->WorkImage, c.mode);
        EXPECT_EQ(scene.Alpha(8, 10), 255) << c.mode;
        EXPECT_GE(scene.Alpha(8, 19), c.lowMin) << c.mode;
        EXPECT_LE(scene.Alpha(8, 19), c.lowMax) << c.mode;
        EXPECT_LE(scene.Alpha(19, 10), 10) << c.mode;
        EXPECT_GT(scene.Height(8, 10), scene.Height(8, 19)) << c.mode;
    }
}

TEST(DrawObjectExtrusion, DepthBeyondThePictureKeepsTheCopyWhole)
{
    // Depth 12 on a 10 x 10 picture: the copy keeps its size (start offset
    // (0, -5) for a light from the left), so the stamps cover rows 5..9.
    ExtrusionScene scene(10, 10);
    scene.object->BevelAngle = 180;
    scene.object->BevelWidth = 12;
    scene.object->ApplyExtrusionBevel(scene.mask.data(), &scene.object->WorkImage, 0);
    EXPECT_EQ(scene.Alpha(3, 7), 255);
    EXPECT_EQ(scene.Alpha(9, 9), 255);
    EXPECT_EQ(scene.Alpha(3, 2), 0);
}

TEST(DrawObjectExtrusion, RenderedThroughTheBevelStep)
{
    auto object = MakeShape(false, 30, 30);
    object->BevelType = BEVEL_EXTRUDE;
    object->BevelWidth = 0;
    object->Render(0, nullptr, 0);
    const BYTE* p = object->WorkImage.GetBits();
    EXPECT_EQ(p[(15 * 30 + 15) * 4 + 3], 0);
    object->BevelWidth = 4;
    object->Render(0, nullptr, 0);
    EXPECT_EQ(object->WorkImage.GetBits()[(15 * 30 + 15) * 4 + 3], 255);
}

} // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "imaging/CLUTfunc.h"
#include "imaging/CShapeburst.h"
#include "objects/CDrawObject.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// An object of outer size w x h with a grey work picture and a mask the
// caller fills (top row first).
struct BevelScene
{
    std::unique_ptr<CDrawObject> object;
    std::vector<BYTE> mask;
    int w;
    int h;

    BevelScene(int width, int height, COLORREF colour = 0x808080) : w(width), h(height)
    {
        object = MakeShape(false, w, h);
        object->WorkImage.Create(w, h);
        object->WorkImage.FillOpaque(colour);
        mask.assign(static_cast<size_t>(w) * h, 0);
    }
    BYTE& Mask(int x, int y) { return mask[static_cast<size_t>(y) * w + x]; }
    // Pixel (x, y) of the work picture, y from the top.
    BYTE* At(int x, int y) const { return object->WorkImage.GetBits() + (static_cast<size_t>(h - 1 - y) * w + x) * 4; }
    void Apply(int kind)
    {
        object->BevelType = kind;
        object->ApplyBevel(mask.data(), &object->WorkImage);
    }
};

// A vertical edge: columns from `edge` on are inside the shape.
void FillEdgeMask(BevelScene& scene, int edge)
{
    for (int y = 0; y < scene.h; ++y)
        for (int x = edge; x < scene.w; ++x)
            scene.Mask(x, y) = 255;
}

TEST(DrawObjectBevel, NarrowReliefLightsOnlyTheHardEdge)
{
    // Width 2 gives radius 0: no blur, the emboss sees the bare step. The
    // step lights the two columns beside it by trunc(93 x 75 / 100) = 69.
    struct Case
    {
        int width;
        int column;
        int blue;
    } cases[] = {{2, 8, 128}, {2, 9, 197}, {2, 10, 197}, {2, 11, 128}, {0, 9, 197}};
    for (const Case& c : cases) {
        BevelScene scene(20, 12);
        FillEdgeMask(scene, 10);
        scene.object->BevelWidth = c.width;
        scene.Apply(SMOOTH);
        EXPECT_EQ(scene.At(c.column, 6)[0], c.blue) << "width " << c.width << " column " << c.column;
        EXPECT_EQ(scene.At(c.column, 6)[2], c.blue);
        EXPECT_EQ(scene.At(c.column, 6)[3], 255);
    }
}

TEST(DrawObjectBevel, WiderReliefSoftensTheMaskAndSpreadsTheLight)
{
    BevelScene scene(20, 12);
    FillEdgeMask(scene, 10);
    scene.object->BevelWidth = 9;
    scene.Apply(SMOOTH);
    EXPECT_GT(scene.Mask(9, 6), 0);
    EXPECT_LT(scene.Mask(10, 6), 255);
    EXPECT_NE(scene.At(7, 6)[0], 128);
    EXPECT_NE(scene.At(12, 6)[0], 128);
}

TEST(DrawObjectBevel, KindsWithoutWorkHereLeaveThePicture)
{
    for (int kind : {0, int(BEVEL_FEATHER), int(BEVEL_TWIRL), 24, -1, 101}) {
        BevelScene scene(16, 10);
        FillEdgeMask(scene, 8);
        const std::vector<BYTE> mask = scene.mask;
        FillPattern(scene.object->WorkImage, 16, 10, 3);
        const std::vector<BYTE> before(scene.object->WorkImage.GetBits(),
                                       scene.object->WorkImage.GetBits() + 16 * 10 * 4);
        scene.Apply(kind);
        EXPECT_EQ(0, std::memcmp(before.data(), scene.object->WorkImage.GetBits(), before.size())) << kind;
        EXPECT_EQ(mask, scene.mask) << kind;
    }
}

TEST(DrawObjectBevel, PictureOfAnotherSizeIsLeftAlone)
{
    BevelScene scene(20, 12);
    FillEdgeMask(scene, 10);
    scene.object->WorkImage.Create(19, 12);
    scene.object->WorkImage.FillOpaque(0x808080);
    scene.object->BevelWidth = 2;
    scene.Apply(SMOOTH);
    EXPECT_EQ(scene.object->WorkImage.GetBits()[(6 * 19 + 9) * 4], 128);
}

TEST(DrawObjectBevel, BumpMakesFlatAreasTransparentAndCutsTheShadow)
{
    // Edge columns: blue 197 gives b = min(255, 2 x 69) = 138; the alpha
    // keeps at most what the shape covered.
    struct Case
    {
        int dropType;
        int shadowUnderOutside;
        int shadowUnderInside;
    } cases[] = {{NO_EFFECT, 200, 200}, {EFF_INSETCUTOUT, 200, 0}};
    for (const Case& c : cases) {
        BevelScene scene(20, 12);
        FillEdgeMask(scene, 10);
        scene.object->WorkImage.SetAlphaFromPlane(scene.mask.data());
        scene.object->BevelWidth = 2;
        scene.object->DropType = c.dropType;
        scene.object->ShadowMargin = 0;
        scene.object->ShadowImage.Create(20, 12);
        scene.object->ShadowImage.FillOpaque(0);
        scene.object->ShadowImage.SetAlpha(200);
        scene.Apply(BEVEL_BUMP);
        EXPECT_EQ(scene.At(4, 6)[3], 0);
        EXPECT_EQ(scene.At(9, 6)[3], 0);
        EXPECT_EQ(scene.At(10, 6)[3], 138);
        EXPECT_EQ(scene.At(15, 6)[3], 0);
        // The inset cut-out shifts by nothing: the shadow pixel under each pixel.
        const BYTE* shadow = scene.object->ShadowImage.GetBits() + static_cast<size_t>(12 - 1 - 6) * 20 * 4;
        EXPECT_EQ(shadow[9 * 4 + 3], c.shadowUnderOutside) << c.dropType;
        EXPECT_EQ(shadow[15 * 4 + 3], c.shadowUnderInside) << c.dropType;
    }
}

TEST(DrawObjectBevel, WarpMovesColoursAlongTheMaskSlope)
{
    // No blur and no light: a mask rising 10 a column moves every colour by
    // 10 columns (wrapping); the rows are flat, so nothing moves vertically.
    BevelScene scene(20, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 20; ++x)
            scene.Mask(x, y) = static_cast<BYTE>(10 * x);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 20; ++x) {
            BYTE* p = scene.At(x, y);
            p[0] = static_cast<BYTE>(x * 10);
            p[1] = static_cast<BYTE>(y * 10);
            p[3] = static_cast<BYTE>(77);
        }
    scene.object->BevelWidth = 2;
    scene.object->BevelIntensity = 0;
    scene.Apply(SMOOTH_WARP);
    for (int x : {0, 5, 12, 19}) {
        EXPECT_EQ(scene.At(x, 3)[0], ((x + 10) % 20) * 10) << x;
        EXPECT_EQ(scene.At(x, 3)[1], 30);
        EXPECT_EQ(scene.At(x, 3)[3], 77);
    }
}

TEST(DrawObjectBevel, WarpOnAFlatMaskKeepsTheColours)
{
    BevelScene scene(12, 8);
    FillPattern(scene.object->WorkImage, 12, 8, 5);
    const std::vector<BYTE> before(scene.object->WorkImage.GetBits(), scene.object->WorkImage.GetBits() + 12 * 8 * 4);
    scene.object->BevelWidth = 9;
    scene.Apply(SMOOTH_WARP);
    EXPECT_EQ(0, std::memcmp(before.data(), scene.object->WorkImage.GetBits(), before.size()));
}

TEST(DrawObjectBevel, ShadeNormalLightsAFacingSurface)
{
    // LightVector (-0.6476, -0.52906, 0.54827). A flat normal gets d = 0.54827
    // and a highlight that fades to 0 within the rounds: grey trunc(d x 128).
    // The normal that mirrors the light straight up keeps its highlight.
    CDrawObject object;
    const double* L = object.LightVector;
    const double length = std::sqrt(L[0] * L[0] + L[1] * L[1] + (L[2] + 1) * (L[2] + 1));
    const double up[3] = {L[0] / length, L[1] / length, (L[2] + 1) / length};
    struct Case
    {
        const double* n;
        int intensity;
        int grey;
    } cases[] = {
        {nullptr, 75, 70},
        {up, 75, 255},
        {up, 0, 112},
    };
    const double flat[3] = {0, 0, 1};
    for (const Case& c : cases) {
        const double* n = c.n != nullptr ? c.n : flat;
        object.BevelIntensity = c.intensity;
        const COLORREF shade = object.ShadeNormal(n[0], n[1], n[2]);
        EXPECT_EQ(GetRValue(shade), c.grey);
        EXPECT_EQ(GetGValue(shade), c.grey);
        EXPECT_EQ(GetBValue(shade), c.grey);
    }
    EXPECT_EQ(object.ShadeNormal(0, 0, 0), RGB(0, 0, 0));
}

TEST(DrawObjectBevel, BallShadesTheCentreAndTakesTheBallMask)
{
    BevelScene scene(40, 40, 0xC8C8C8);
    std::fill(scene.mask.begin(), scene.mask.end(), 255);
    scene.Apply(BEVEL_3DBALL);
    // Centre normal (0, 0, 1): grey 70, so 200 + 70 - 128.
    EXPECT_EQ(scene.At(20, 20)[0], 142);
    EXPECT_EQ(scene.At(20, 20)[2], 142);
    std::vector<BYTE> ball(40 * 40);
    scene.object->MakeBallMask(ball.data(), 40, 40);
    EXPECT_EQ(ball, scene.mask);
}

TEST(DrawObjectBevel, BacklightStreaksTowardTheLight)
{
    // BevelAngle 360: the light comes from the right (c = -1, s = 0). Width
    // 4 shrinks the copy to 16 x 16 and shifts it to columns 4..19, rows
    // 2..17; each pixel averages itself and the three pixels to its right.
    struct Case
    {
        int kind;
        int intensity;
    } cases[] = {{BEVEL_BACKLIGHT, 100}, {BEVEL_BACKLIGHTBLURRR, 100}};
    const int alphaAt[] = {0, 63, 127, 191, 255};
    for (const Case& c : cases) {
        BevelScene scene(20, 20, RGB(120, 80, 40));
        std::fill(scene.mask.begin(), scene.mask.end(), 255);
        scene.object->BevelAngle = 360;
        scene.object->BevelWidth = 4;
        scene.object->BevelIntensity = c.intensity;
        scene.Apply(c.kind);
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(scene.At(x, 8)[3], alphaAt[x]) << c.kind << " column " << x;
            EXPECT_EQ(scene.Mask(x, 8), alphaAt[x]);
        }
        EXPECT_EQ(scene.At(19, 8)[3], 255);
        EXPECT_EQ(scene.At(10, 0)[3], 0);
        EXPECT_EQ(scene.At(10, 8)[0], 40);
        EXPECT_EQ(scene.At(10, 8)[2], 120);
    }
}

TEST(DrawObjectBevel, BacklightWiderThanTheObjectKeepsTheCopyWhole)
{
    BevelScene scene(12, 12, RGB(10, 20, 30));
    std::fill(scene.mask.begin(), scene.mask.end(), 255);
    scene.object->BevelAngle = 360;
    scene.object->BevelWidth = 30;
    scene.Apply(BEVEL_BACKLIGHT);
    // Shifted by the whole width, nothing of the copy stays inside.
    EXPECT_EQ(scene.At(6, 6)[3], 0);
    EXPECT_EQ(scene.At(6, 6)[2], 10);
}

TEST(DrawObjectBevel, ColourCorrectionCurvesAndHueChanges)
{
    struct Case
    {
        double c0, c1, c2;
        int hue, lightness, saturation, colorize; // -1: curves or nothing
    } cases[] = {
        {1, 1, 1, -1, 0, 0, 0},           {2, 1, 1, -1, 0, 0, 0},
        {1200, 1200, 1200, -1, 0, 0, 0},  {1380, 1210, 1230, 180, 10, 30, 0},
        {2430, 2420, 2400, 30, 20, 0, 1},
    };
    for (const Case& c : cases) {
        CDrawObject object;
        FillPattern(object.WorkImage, 6, 5, 11);
        CDIBSection expected;
        expected.CopyFrom(&object.WorkImage);
        if (c.hue >= 0) {
            CLUTfunc lut;
            lut.HueSaturation(expected.GetBits(), 6, 5, c.hue, c.lightness, c.saturation, c.colorize);
        }
        object.ColorCorrection[0] = c.c0;
        object.ColorCorrection[1] = c.c1;
        object.ColorCorrection[2] = c.c2;
        object.ApplyColorCorrection();
        if (c.c0 == 2) {
            // Red through 1 - (1 - x)^2, green and blue kept.
            const BYTE* before = expected.GetBits();
            const BYTE* after = object.WorkImage.GetBits();
            for (int i = 0; i < 6 * 5 * 4; i += 4) {
                const double x = before[i + 2] / 255.0;
                EXPECT_EQ(after[i + 2], static_cast<int>((1 - (1 - x) * (1 - x)) * 255 + 0.5));
                EXPECT_EQ(after[i], before[i]);
                EXPECT_EQ(after[i + 1], before[i + 1]);
                EXPECT_EQ(after[i + 3], before[i + 3]);
            }
            continue;
        }
        EXPECT_EQ(0, std::memcmp(expected.GetBits(), object.WorkImage.GetBits(), 6 * 5 * 4)) << c.c0;
    }
}

TEST(DrawObjectBevel, BurstGradientRunsFromFillToBackColour)
{
    auto object = MakeShape(true, 41, 41);
    object->sTextureName = L"Burst Gradient.tmb";
    object->FillColor = RGB(250, 0, 0);
    object->BackColor = RGB(0, 0, 250);
    object->ColorFill = 128;
    object->Render(0, nullptr, 0);
    const CDIBSection& p = object->WorkImage;
    auto at = [&](int x, int y) {
        return p.GetBits() + (static_cast<size_t>(p.m_nHeight - 1 - y) * p.m_nWidth + x) * 4;
    };
    // The deepest pixel takes the fill colour; near the rim the back colour wins.
    const BYTE* centre = at(20, 20);
    EXPECT_GE(centre[2], 240);
    EXPECT_LE(centre[0], 10);
    const BYTE* rim = at(20, 3);
    EXPECT_GT(rim[0], rim[2]);
}

} // namespace

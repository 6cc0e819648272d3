#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "objects/CDrawObject.h"
#include "objects/RenderStage.h"
#include "tests/objects/EffectTestSupport.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

const int kBW = 32;
const int kBH = 24;
const COLORREF kOutside = RGB(1, 2, 3);

// The background under the lens: stored pixel (x, y) is blue 4x, green 8y,
// red 100, alpha 255.
std::vector<BYTE> Background()
{
    std::vector<BYTE> pixels(static_cast<size_t>(kBW) * kBH * 4);
    for (int y = 0; y < kBH; ++y)
        for (int x = 0; x < kBW; ++x) {
            BYTE* p = &pixels[(static_cast<size_t>(y) * kBW + x) * 4];
            p[0] = static_cast<BYTE>(4 * x);
            p[1] = static_cast<BYTE>(8 * y);
            p[2] = 100;
            p[3] = 255;
        }
    return pixels;
}

// An 8 x 6 lens of colour (red 120, green 80, blue 40), fully opaque.
struct Lens : EffectTarget
{
    Lens(int dropType, int offset, double width, int intensity) : EffectTarget(8, 6, RGB(120, 80, 40))
    {
        object->DropType = dropType;
        object->DropOffset = offset;
        object->DropWidthExact = width;
        object->DropIntensity = intensity;
        object->BevelType = NOBEVEL;
    }
    // Runs the lens at (x0, y0) without the clip test unless a clip is given.
    void Apply(const std::vector<BYTE>& background, int x0, int y0, bool alphaMode = false, const RECT* clip = nullptr)
    {
        result.CopyFrom(&object->WorkImage);
        if (clip != nullptr)
            object->ApplyLensEffect(result, background.data(), kBW, kBH, x0, y0, clip->left, clip->top, clip->right,
                                    clip->bottom, kOutside, false, false, alphaMode);
        else
            object->ApplyLensEffect(result, background.data(), kBW, kBH, x0, y0, 0, 0, kBW, kBH, kOutside, true, false,
                                    alphaMode);
    }
    // Result pixel at column j, stored row i.
    const BYTE* At(int j, int i) const { return result.GetBits() + (static_cast<size_t>(i) * width + j) * 4; }
    CDIBSection result;
};

const BYTE* BackgroundAt(const std::vector<BYTE>& background, int x, int y)
{
    return &background[(static_cast<size_t>(y) * kBW + x) * 4];
}

} // namespace

TEST(LensEffects, MagnifierWithoutStrengthShowsTheBackgroundUnchanged)
{
    const std::vector<BYTE> bg = Background();
    struct Case
    {
        int dropType;
        bool turned;
    } cases[] = {{EFF_MAGNIF, false}, {EFF_MAGNIFCON, false}, {EFF_MAGNIFREV, true}, {EFF_BORDERLENS, false}};
    for (const Case& c : cases) {
        Lens lens(c.dropType, 0, 0, 255);
        lens.Apply(bg, 5, 4);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 8; ++j) {
                const int x = c.turned ? 5 + 7 - j : 5 + j;
                const int y = c.turned ? 4 + 5 - i : 4 + i;
                const BYTE* expected = BackgroundAt(bg, x, y);
                ASSERT_EQ(expected[0], lens.At(j, i)[0]) << c.dropType << " " << j << "," << i;
                ASSERT_EQ(expected[1], lens.At(j, i)[1]) << c.dropType << " " << j << "," << i;
                ASSERT_EQ(255, lens.At(j, i)[3]);
            }
    }
}

TEST(LensEffects, IntensityMixesTheObjectsOwnColours)
{
    const std::vector<BYTE> bg = Background();
    struct Case
    {
        int intensity;
        int blue, red; // at column 2, row 1: background blue 28, red 100
    } cases[] = {
        {0, 39, 119}, // own x 255 / 256
        {128, (40 * 127 + 28 * 128) >> 8, (120 * 127 + 100 * 128) >> 8},
        {249, (40 * 6 + 28 * 249) >> 8, (120 * 6 + 100 * 249) >> 8},
        {250, 28, 100}, // the lens colour alone
    };
    for (const Case& c : cases) {
        Lens lens(EFF_MAGNIF, 0, 0, c.intensity);
        lens.Apply(bg, 5, 4);
        EXPECT_EQ(c.blue, lens.At(2, 1)[0]) << c.intensity;
        EXPECT_EQ(c.red, lens.At(2, 1)[2]) << c.intensity;
    }
    Lens defocus(EFF_DEFOCUS, 0, 1, 0);
    defocus.Apply(bg, 5, 4);
    EXPECT_EQ(39, defocus.At(2, 1)[0]);
}

TEST(LensEffects, FullStrengthMagnifierShowsTheCentrePixel)
{
    // DropOffset 30 gives K = 0.01, not 0: every pixel samples within a
    // hundredth of the distance around the centre.
    const std::vector<BYTE> bg = Background();
    Lens lens(EFF_MAGNIF, 30, 0, 255);
    lens.Apply(bg, 5, 4);
    const BYTE* centre = BackgroundAt(bg, 5 + 4, 4 + 3);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 8; ++j) {
            EXPECT_LE(std::abs(lens.At(j, i)[0] - centre[0]), 1) << j << "," << i;
            EXPECT_LE(std::abs(lens.At(j, i)[1] - centre[1]), 1) << j << "," << i;
        }
}

TEST(LensEffects, OutsideTheBackgroundAndTheClip)
{
    const std::vector<BYTE> bg = Background();
    // Three columns hang off the left edge of the background.
    Lens edge(EFF_MAGNIF, 0, 0, 255);
    edge.Apply(bg, -3, 4);
    EXPECT_EQ(GetBValue(kOutside), edge.At(2, 1)[0]);
    EXPECT_EQ(GetRValue(kOutside), edge.At(2, 1)[2]);
    EXPECT_EQ(255, edge.At(2, 1)[3]);
    EXPECT_EQ(BackgroundAt(bg, 0, 5)[0], edge.At(3, 1)[0]);
    edge.Apply(bg, -3, 4, true);
    EXPECT_EQ(0, edge.At(2, 1)[3]); // alpha mode: transparent
    EXPECT_EQ(255, edge.At(3, 1)[3]);

    // A border lens wraps round instead.
    Lens border(EFF_BORDERLENS, 0, 0, 255);
    border.Apply(bg, -3, 4);
    EXPECT_EQ(BackgroundAt(bg, kBW - 1, 5)[0], border.At(2, 1)[0]);

    // The clip test (magnifier kinds 11 and 13 only): columns from 9 on are out.
    const RECT clip = {0, 20, 10, 100}; // x, y, width, height
    for (int kind : {EFF_MAGNIF, EFF_MAGNIFCON}) {
        Lens clipped(kind, 0, 0, 255);
        clipped.Apply(bg, 5, 4, false, &clip);
        EXPECT_EQ(BackgroundAt(bg, 8, 5)[0], clipped.At(3, 1)[0]) << kind;
        const int expected = kind == EFF_MAGNIF ? GetBValue(kOutside) : BackgroundAt(bg, 9, 5)[0];
        EXPECT_EQ(expected, clipped.At(4, 1)[0]) << kind;
    }
}

TEST(LensEffects, RippleWithoutAmplitudeIsTheIdentity)
{
    const std::vector<BYTE> bg = Background();
    Lens flat(EFF_RIPPLE, 0, 2, 255);
    flat.Apply(bg, 5, 4);
    // The sample point is found by scaling the offset by r / r, exact up to rounding.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 8; ++j)
            ASSERT_LE(std::abs(BackgroundAt(bg, 5 + j, 4 + i)[0] - flat.At(j, i)[0]), 1) << j << "," << i;
    Lens wavy(EFF_RIPPLE, 20, 2, 255);
    wavy.Apply(bg, 5, 4);
    int moved = 0;
    for (int j = 0; j < 8; ++j)
        moved += wavy.At(j, 0)[0] != flat.At(j, 0)[0];
    EXPECT_GT(moved, 0);
}

TEST(LensEffects, DefocusBlursTheBackground)
{
    // Black on the left, white from column 16.
    std::vector<BYTE> bg(static_cast<size_t>(kBW) * kBH * 4, 255);
    for (int y = 0; y < kBH; ++y)
        for (int x = 0; x < 16; ++x)
            for (int c = 0; c < 3; ++c)
                bg[(static_cast<size_t>(y) * kBW + x) * 4 + c] = 0;
    Lens lens(EFF_DEFOCUS, 0, 1, 255);
    lens.object->LensEnvFlag = 1;
    lens.Apply(bg, 12, 4); // columns 12..19 of the background
    EXPECT_EQ(0, lens.object->LensEnvFlag);
    EXPECT_LE(lens.At(0, 2)[0], 2);
    EXPECT_GE(lens.At(7, 2)[0], 250);
    EXPECT_GT(lens.At(4, 2)[0], 60); // the edge, softened
    EXPECT_LT(lens.At(3, 2)[0], 200);
    EXPECT_LT(lens.At(3, 2)[0], lens.At(4, 2)[0]);

    // Fringes: green and red come from pixels displaced in opposite directions.
    Lens fringed(EFF_DEFOCUS, 100, 1, 255);
    fringed.object->DropAngle = 0;
    fringed.Apply(bg, 12, 4);
    EXPECT_NE(fringed.At(4, 2)[1], fringed.At(4, 2)[2]);

    // Alpha mode: a transparent background composites over white and leaves
    // the result transparent.
    std::vector<BYTE> clear(static_cast<size_t>(kBW) * kBH * 4, 0);
    Lens glass(EFF_DEFOCUS, 0, 1, 255);
    glass.Apply(clear, 12, 4, true);
    EXPECT_EQ(0, glass.At(3, 3)[3]);
    EXPECT_GE(glass.At(3, 3)[0], 250);
}

TEST(LensEffects, HazeMixesOverlayAndScreen)
{
    struct Case
    {
        const char* what;
        int offset;
        double width;
        int background;
        int expected; // own 100, intensity 128
    } cases[] = {
        {"overlay, light background", 0, 0, 200, 210},
        {"overlay, dark background", 0, 0, 60, 37},
        {"screen", 0, 6, 200, 233},
        {"multiplied by the background", 25, 0, 200, 164},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bg(static_cast<size_t>(kBW) * kBH * 4, static_cast<BYTE>(c.background));
        EffectTarget t(4, 4, RGB(100, 100, 100));
        t.object->DropType = EFF_HAZE;
        t.object->DropOffset = c.offset;
        t.object->DropWidthExact = c.width;
        t.object->DropIntensity = 128;
        t.object->LensEnvFlag = 1;
        t.Pixel(1, 1)[3] = 90;
        CDIBSection result;
        result.CopyFrom(&t.object->WorkImage);
        t.object->ApplyLensEffect(result, bg.data(), kBW, kBH, 0, 0, 0, 0, kBW, kBH, kOutside, true, false, false);
        const BYTE* p = EffectTarget::PixelOf(result, 2, 2);
        EXPECT_EQ(c.expected, p[0]) << c.what;
        EXPECT_EQ(c.expected, p[2]) << c.what;
        EXPECT_EQ(90, EffectTarget::PixelOf(result, 1, 1)[3]) << c.what;
        EXPECT_EQ(0, t.object->LensEnvFlag);
    }
}

TEST(LensEffects, FinishingPlacesTheBitmapLayerOverTheResult)
{
    // An x-ray object computes no lens; its picture Image is laid over the
    // target where the work picture is opaque, mixed where it is partly so.
    const std::vector<BYTE> bg = Background();
    EffectTarget t(4, 3, RGB(0, 0, 200));
    t.object->DropType = EFF_XRAY;
    t.object->Image.Create(4, 3);
    t.object->Image.FillOpaque(RGB(0, 250, 0));
    t.Pixel(0, 0)[3] = 0;
    t.Pixel(1, 0)[3] = 128;
    CDIBSection result;
    result.CopyFrom(&t.object->WorkImage);
    t.object->ApplyLensEffect(result, bg.data(), kBW, kBH, 0, 0, 0, 0, kBW, kBH, kOutside, true, false, false);
    const BYTE* opaque = EffectTarget::PixelOf(result, 2, 1);
    EXPECT_EQ(250, opaque[1]);
    EXPECT_EQ(0, opaque[0]);
    const BYTE* clear = EffectTarget::PixelOf(result, 0, 0);
    EXPECT_EQ(200, clear[0]);
    EXPECT_EQ(0, clear[1]);
    const BYTE* half = EffectTarget::PixelOf(result, 1, 0);
    EXPECT_EQ((250 * 128) >> 8, half[1]);
    EXPECT_EQ((200 * 127) >> 8, half[0]);
    EXPECT_EQ(128, half[3]);

    // The skip flag leaves the layer out.
    CDIBSection skipped;
    skipped.CopyFrom(&t.object->WorkImage);
    t.object->ApplyLensEffect(skipped, bg.data(), kBW, kBH, 0, 0, 0, 0, kBW, kBH, kOutside, true, true, false);
    EXPECT_EQ(0, EffectTarget::PixelOf(skipped, 2, 1)[1]);
}

TEST(LensEffects, FinishingBevelsTheLensPicture)
{
    const std::vector<BYTE> bg = Background();
    Lens plain(EFF_MAGNIF, 0, 0, 255);
    plain.Apply(bg, 5, 4);
    Lens washed(EFF_MAGNIF, 0, 0, 255);
    washed.object->BevelType = BEVEL_LINEWASH;
    washed.object->BevelWidth = 30;
    washed.object->BevelIntensity = 100;
    washed.object->BevelAngle = 0;
    washed.Apply(bg, 5, 4);
    EXPECT_LT(washed.At(0, 2)[1], plain.At(0, 2)[1]);
    EXPECT_GT(washed.At(7, 2)[1], plain.At(7, 2)[1]);
}

TEST(LensEffects, BorderLensEnvironmentRendersIntoTheObject)
{
    ClearFontSettings();
    auto o = MakeShape(false, 40, 30, 1);
    o->FillColor = RGB(200, 100, 50);
    o->DropType = EFF_BORDERLENS;
    o->LensEnvFlag = 1;
    CStringArray log;
    SetRenderStageLog(&log);
    o->Render(0, nullptr, 0);
    SetRenderStageLog(nullptr);
    bool ran = false;
    for (INT_PTR i = 0; i < log.GetSize(); ++i)
        ran = ran || log[i] == L"Lens environment";
    EXPECT_TRUE(ran);
    // Deep inside the blurred alpha is 255, so K = 1: the own colour mixed
    // with itself at intensity 200 is own x 255 / 256.
    const BYTE* centre = EffectTarget::PixelOf(o->WorkImage, 20, 14);
    EXPECT_EQ(199, centre[2]);
    EXPECT_EQ(99, centre[1]);
    EXPECT_EQ(255, centre[3]);
}

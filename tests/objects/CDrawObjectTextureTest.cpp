/*
 * Checks, pixel by pixel, how textures, frames, relief and generated fills change an object's work
 * picture and mask. Most tests paint a small picture in one known colour and apply a single step,
 * so the expected bytes can be worked out by hand. Two layouts meet here: textures are red, green,
 * blue with the top row first, while the work picture is blue, green, red, alpha with the bottom
 * row first. The last two tests go through Render, once with a texture bank installed and once
 * without.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "objects/CDrawObject.h"
#include "objects/CTextureBank.h"
#include "objects/CTextureFactory.h"
#include "tests/objects/ObjectTestSupport.h"
#include "core/CMissingTextures.h"
#include "tests/objects/InstalledTextureBank.h"

namespace {

// A 2 x 2 texture, R G B a pixel, top row first.
const BYTE kTexture[12] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};

// An object whose work picture is W x H of one colour, with a mask of 255.
struct Target
{
    std::unique_ptr<CDrawObject> object = std::make_unique<CDrawObject>();
    // One byte for each pixel, top row first, so unlike the picture it needs no turning round.
    std::vector<BYTE> mask;
    int width, height;

    Target(int w, int h, COLORREF colour = RGB(200, 100, 50))
        : mask(static_cast<size_t>(w) * h, 255), width(w), height(h)
    {
        object->Type = OBJ_BEZIER;
        // The border of 2 leaves an inner box of w - 4 by h - 4, which matters to the tests that
        // stretch a frame.
        object->Box.SetOuter(0, 0, w, h, 2);
        object->WorkImage.Create(w, h);
        object->WorkImage.FillOpaque(colour);
    }
    // B, G, R, A of pixel (x, y), y from the top.
    const BYTE* Pixel(int x, int y) const
    {
        // In a picture of 5 x 3, the top row y = 0 is buffer row 2, so pixel (1, 0) starts at byte
        // (2 * 5 + 1) * 4 = 44.
        return object->WorkImage.GetBits() + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    }
};

// Takes the colour as red, green, blue and compares it with bytes stored blue first. Alpha is left
// to the caller.
void ExpectColour(const BYTE* pixel, int red, int green, int blue, const char* what)
{
    EXPECT_EQ(blue, pixel[0]) << what;
    EXPECT_EQ(green, pixel[1]) << what;
    EXPECT_EQ(red, pixel[2]) << what;
}

} // namespace

TEST(TextureMapping, FullStrengthCopiesTheTextureTiled)
{
    // Neither 5 nor 3 is a multiple of 2, so the tiles are cut off at the right and bottom edges.
    Target t(5, 3);
    t.object->ColorFill = 255;
    t.object->MapTexture(kTexture, 2, 2, false, t.mask.data());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // For pixel (3, 2) this gives (0 * 2 + 1) * 3, the second texel: 40, 50, 60.
            const BYTE* texel = kTexture + ((y % 2) * 2 + x % 2) * 3;
            ExpectColour(t.Pixel(x, y), texel[0], texel[1], texel[2], "tile");
        }
}

TEST(TextureMapping, ColourRuleVariants)
{
    // T[a][b] is a * b / 255 cut to a whole number, and each term is cut before the sum. Red in
    // the second row is 10 * 128 / 255 = 5 plus 200 * 127 / 255 = 99, not the 105 that rounding
    // would give.
    struct Case
    {
        const char* what;
        // Grain uses only the texel's grey g and not its colour. With fb at 0 the picture moves
        // toward white: red is 255 - 55 * 235 / 255 = 205. With fb at 1 it moves toward the
        // object's back colour, so red drops to 200 * 235 >> 8 = 183.
        int colorFill, grain, fb;
        int red, green, blue; // pixel (0, 0), texel (10, 20, 30) over (200, 100, 50)
    } cases[] = {
        {"none", 0, 0, 0, 200, 100, 50},
        // T[t][128] + T[c][127]
        {"half", 128, 0, 0, 5 + 99, 10 + 49, 15 + 24},
        // g = 20, g' = 20, n = 235: 255 - (255 - c) * 235 / 255
        {"grain", 255, 1, 0, 205, 113, 67},
        // (c * 235 + back * 20) >> 8 with back blue (0, 0, 255)
        {"grain to back", 255, 1, 1, 183, 91, 65},
    };
    for (const Case& c : cases) {
        Target t(2, 2);
        t.object->ColorFill = c.colorFill;
        t.object->Grain = c.grain;
        t.object->F_B = c.fb;
        t.object->MapTexture(kTexture, 2, 2, false, t.mask.data());
        ExpectColour(t.Pixel(0, 0), c.red, c.green, c.blue, c.what);
    }
}

// With the fourth argument true the texture also cuts the mask, and brighter texels take away
// more.
TEST(TextureMapping, TextureTransparencyLowersTheMask)
{
    Target t(2, 2);
    t.object->ColorFill = 255;
    t.object->MapTexture(kTexture, 2, 2, true, t.mask.data());
    // The shift divides by 256: 5100 >> 8 is 19, which leaves 236. The last pixel loses 28050 >> 8
    // = 109 and keeps 146.
    EXPECT_EQ(255 - (20 * 255 >> 8), t.mask[0]); // g = 20
    EXPECT_EQ(255 - (110 * 255 >> 8), t.mask[3]); // g = 110
}

TEST(TextureMapping, ScaleOffsetAndZeroScale)
{
    Target scaled(4, 1);
    scaled.object->ColorFill = 255;
    // At scale 2 each texel covers two pixels, and pixel 1 falls halfway between two texels: red
    // is (10 + 40) / 2 = 25.
    scaled.object->TextureScaleX = 2;
    scaled.object->MapTexture(kTexture, 2, 2, false, scaled.mask.data());
    ExpectColour(scaled.Pixel(0, 0), 10, 20, 30, "whole");
    ExpectColour(scaled.Pixel(1, 0), 25, 35, 45, "between");
    ExpectColour(scaled.Pixel(2, 0), 40, 50, 60, "next");

    // An origin beyond the texture width tiles as its remainder does.
    Target nearOrigin(5, 2), farOrigin(5, 2);
    // Offset 1 begins with the second texel. Offset 3 leaves the remainder 1 after division by the
    // width 2, so both pictures must agree.
    nearOrigin.object->TextureOffsetX = 1;
    farOrigin.object->TextureOffsetX = 3;
    for (Target* t : {&nearOrigin, &farOrigin}) {
        t->object->ColorFill = 255;
        t->object->MapTexture(kTexture, 2, 2, false, t->mask.data());
    }
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(0, std::memcmp(nearOrigin.Pixel(x, 1), farOrigin.Pixel(x, 1), 4)) << x;
    ExpectColour(nearOrigin.Pixel(0, 0), 40, 50, 60, "shifted");

    // A scale of 0 is raised to 0.001 and a negative angle to 0. Both are written back to the
    // object, so a caller sees the corrected values after the call.
    Target zero(2, 2);
    zero.object->TextureScaleX = 0;
    zero.object->TexturePerspAngle = -5;
    zero.object->MapTexture(kTexture, 2, 2, false, zero.mask.data());
    EXPECT_DOUBLE_EQ(0.001, zero.object->TextureScaleX);
    EXPECT_DOUBLE_EQ(0, zero.object->TexturePerspAngle);
}

// The alpha of a frame pixel scales both the mask and the alpha of the picture, and the two have
// to stay equal.
TEST(TextureMapping, RgbaFramesCutAlphaAndMask)
{
    // One frame pixel stretched over the outer box; alpha 0 everywhere makes
    // the object fully transparent, alpha 128 halves the mask.
    for (BYTE alpha : {0, 128}) {
        Target t(6, 4);
        // Stretching makes the single frame pixel cover the whole 6 x 4 picture, so a look at one
        // place is enough.
        t.object->FBF_stretchy = 1;
        const BYTE frame[4] = {255, 0, 0, alpha};
        t.object->MapFrameRGBA(frame, 1, 1, t.mask.data());
        // Index 7 in a mask 6 wide is pixel (1, 1), the one compared with the picture on the next
        // line.
        EXPECT_EQ(255 * alpha / 255, t.mask[7]) << int(alpha);
        EXPECT_EQ(t.mask[7], t.Pixel(1, 1)[3]);
    }
    Target premultiplied(2, 2);
    premultiplied.object->FBF_stretchy = 0;
    premultiplied.object->FBFPremultiplied = 1;
    premultiplied.object->ColorFill = 255;
    // Premultiplying turns the colour into 200 * 128 / 255 = 100, 50 and 25. At full ColorFill the
    // picture's own colour adds nothing, so these values appear unchanged.
    const BYTE frame[4] = {200, 100, 50, 128};
    premultiplied.object->MapFrameRGBA(frame, 1, 1, premultiplied.mask.data());
    // Always the mixed form: T[t][255] + T[c][0] with t premultiplied.
    ExpectColour(premultiplied.Pixel(0, 0), 200 * 128 / 255, 100 * 128 / 255, 50 * 128 / 255, "premultiplied");
}

// An RGB frame either repeats from the top-left pixel or is fitted into the inner box, unlike the
// RGBA frame above, which covers the outer one.
TEST(TextureMapping, RgbFramesStretchToTheInnerBoxOrTile)
{
    Target tiled(5, 3);
    tiled.object->FBF_stretchy = 0;
    tiled.object->ColorFill = 255;
    tiled.object->MapFrameRGB(kTexture, 2, 2, false, tiled.mask.data());
    // Pixel (2, 2) is where the 2 x 2 tile starts again in both directions, so it shows the first
    // texel.
    ExpectColour(tiled.Pixel(2, 2), 10, 20, 30, "tiled");
    ExpectColour(tiled.Pixel(3, 2), 40, 50, 60, "tiled next");

    Target stretched(6, 6); // inner box 2 x 2: the frame keeps its size
    stretched.object->FBF_stretchy = 1;
    stretched.object->ColorFill = 255;
    // The inner box starts at (2, 2), so pixel (3, 2) is one step to the right in the frame and
    // shows its second texel.
    stretched.object->MapFrameRGB(kTexture, 2, 2, false, stretched.mask.data());
    ExpectColour(stretched.Pixel(3, 2), 40, 50, 60, "stretched");
}

// Shading follows the slope of a separate height plane with one byte for each pixel. Where
// neighbouring heights are equal there is no slope, and the colour must come out exactly as it
// went in.
TEST(TextureMapping, EmbossShadeLeavesFlatPlanesAlone)
{
    Target t(6, 6);
    std::vector<BYTE> flat(36, 90);
    CDrawObject::EmbossShade(t.object->WorkImage.GetBits(), flat.data(), 6, 6, 135, 35, 255, 100, false);
    ExpectColour(t.Pixel(3, 3), 200, 100, 50, "flat");

    // Heights are 0 in columns 0 to 2 and 200 from column 3 on, so the edge is the same in every
    // row and row order plays no part.
    std::vector<BYTE> step(36, 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 3; x < 6; ++x)
            step[y * 6 + x] = 200;
    CDrawObject::EmbossShade(t.object->WorkImage.GetBits(), step.data(), 6, 6, 135, 35, 255, 100, false);
    // Column 3 lies right at the edge and is shaded. Column 4 has equal heights on both sides and
    // keeps its colour, and the alpha is not touched.
    EXPECT_NE(200, t.Pixel(3, 3)[2]);
    ExpectColour(t.Pixel(4, 3), 200, 100, 50, "inside the step");
    EXPECT_EQ(255, t.Pixel(3, 3)[3]);
}

TEST(TextureMapping, ReliefAtStrengthOneHundredChangesNothing)
{
    Target t(6, 6);
    // Green climbs by 40 from column to column, which gives the picture slopes for the relief to
    // work on.
    for (int y = 0; y < 6; ++y) {
        BYTE* row = t.object->WorkImage.GetBits() + y * 6 * 4;
        for (int x = 0; x < 6; ++x)
            row[x * 4 + 1] = static_cast<BYTE>(x * 40);
    }
    // Both checks use this copy. The second call may run on the same object because the first one
    // left the bytes as they were.
    const std::vector<BYTE> before(t.object->WorkImage.GetBits(), t.object->WorkImage.GetBits() + 6 * 6 * 4);
    t.object->BumpInt = 100;
    t.object->ApplyTextureRelief();
    EXPECT_EQ(0, std::memcmp(before.data(), t.object->WorkImage.GetBits(), before.size()));
    t.object->BumpInt = 160;
    t.object->ApplyTextureRelief();
    EXPECT_NE(0, std::memcmp(before.data(), t.object->WorkImage.GetBits(), before.size()));
}

TEST(TextureMapping, SurfaceTextureMixesBySurfaceStrength)
{
    const BYTE grey[3] = {128, 128, 128};
    // For a grey of 128 the mix doesn't depend on the strength: (255 - s) * c + c * s is 255 * c,
    // so 255 and 128 both give 200 * 255 >> 8 = 199. Strength 0 skips the step and keeps 200.
    for (int strength : {0, 255, 128}) {
        Target t(3, 3);
        t.object->SurfaceStrength = strength;
        t.object->SurfaceScale = 0.1;
        t.object->ApplySurfaceTexture(grey, 1, 1, t.mask.data());
        // v = c for a mid-grey texture: ((255 - s) c + c s) >> 8.
        const int expected = strength == 0 ? 200 : 200 * 255 >> 8;
        EXPECT_EQ(expected, t.Pixel(1, 1)[2]) << strength;
        // A scale below 0.2 is raised to 0.2 and stored, but only if the step really runs.
        EXPECT_DOUBLE_EQ(strength == 0 ? 0.1 : 0.2, t.object->SurfaceScale);
    }
}

TEST(TextureMapping, RenderFetchesBankTexturesAndGeneratedFills)
{
    // Render looks textures up in the application's bank, so the bank has to be installed before
    // the shape is drawn.
    InstalledTextureBank installed;
    const BYTE bgra[4] = {1, 2, 3, 255};
    // The returned key is the name under which the object finds the texture again. It counts as a
    // custom texture, unlike the .tmb name tried further down.
    const CString key = installed.Bank().AddProjectTexture(bgra, 1, 1);
    auto shape = MakeShape(false, 10, 8, 1);
    shape->sTextureName = key;
    shape->Render(0, nullptr, 0);
    // Row 4 of 8 and column 5 of 10 lie well inside the outline, away from smoothed edges. The
    // texture bytes are blue first here, so blue is 1 and red is 3.
    const BYTE* centre = shape->WorkImage.GetBits() + (4 * 10 + 5) * 4;
    EXPECT_EQ(1, centre[0]);
    EXPECT_EQ(3, centre[2]);
    EXPECT_EQ(1, shape->HasCustomTexture());
    shape->sTextureName = L"Radial Gradient.tmb";
    EXPECT_EQ(0, shape->HasCustomTexture());
    installed.Bank().Clear();

    auto generated = MakeShape(false, 12, 9, 1);
    generated->DovuzAType = 4; // engine 3
    generated->Render(0, nullptr, 0);
    std::vector<BYTE> expected(12 * 9 * 4, 0);
    // The same fill is made directly by the factory and serves as the reference. Target,
    // parameters and kind are set before Render, and type 4 of the object corresponds to kind 3 of
    // the factory.
    CTextureFactory factory;
    factory.SetTarget(expected.data(), 12, 9);
    factory.SetParams(generated->DovuzADNA[0], generated->DovuzADNA[1], generated->DovuzADNA[2]);
    factory.SetKind(3);
    factory.Render();
    // Only the three colour bytes are compared, because the object's alpha follows its outline and
    // the factory knows nothing of that.
    for (int i = 0; i < 12 * 9; ++i)
        ASSERT_EQ(0, std::memcmp(&expected[i * 4], generated->WorkImage.GetBits() + i * 4, 3)) << i;
}

TEST(TextureMapping, WithoutTheApplicationsBankTheNamesStayAndNothingIsReported)
{
    // The test means nothing if another test has left a bank installed, so it stops here in that
    // case.
    ASSERT_EQ(nullptr, CTextureBank::GetApplicationBank());
    // The list of missing textures is shared by the whole program and may still hold names from
    // earlier tests.
    CMissingTextures::Clear();
    auto shape = MakeShape(false, 10, 8, 1);
    shape->sTextureName = L"Bricks.jpg";
    shape->SurfaceTexture = L"Canvas.jpg";
    shape->TranspType = L"Clouds.jpg";
    shape->Render(0, nullptr, 0);
    // A name that can't be looked up for lack of a bank is kept. It is not treated like a texture
    // that a bank doesn't have, whose name is cleared.
    EXPECT_EQ(L"Bricks.jpg", shape->sTextureName);
    EXPECT_EQ(L"Canvas.jpg", shape->SurfaceTexture);
    EXPECT_EQ(L"Clouds.jpg", shape->TranspType);
    EXPECT_TRUE(CMissingTextures::GetText().IsEmpty());
}

/*
 * Checks the steps that make an object see-through: flat strength, gradients, textures, an image's
 * own alpha and a cutting layer. There are two forms of transparency. One lowers alpha and mask,
 * the other leaves alpha alone and adds light to the colour. Most tests run one step on a small
 * picture of a single colour with a uniform mask, so one pixel tells the result. The texture bank
 * and the list of missing textures are shared state, which the Transparency fixture empties before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/CMissingTextures.h"
#include "objects/CDrawObject.h"
#include "objects/CTextureBank.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/objects/InstalledTextureBank.h"

namespace {

// An object with a W x H work picture of one colour with full alpha, and a
// mask of 255 everywhere.
struct Fixture
{
    std::unique_ptr<CDrawObject> object = std::make_unique<CDrawObject>();
    std::vector<BYTE> mask;
    int width;
    int height;

    // The picture's blue is 25, the value many checks read at byte 0. Strength starts at 255, the
    // full effect, and the mask value can be lowered to see how it combines with a step.
    Fixture(int w, int h, BYTE maskValue = 255) : mask(static_cast<size_t>(w) * h, maskValue), width(w), height(h)
    {
        object->Type = OBJ_BEZIER;
        object->Box.SetOuter(0, 0, w, h, 2);
        object->WorkImage.Create(w, h);
        object->WorkImage.FillOpaque(RGB(100, 50, 25));
        object->TransparencyValue = 255;
    }
    // Pixel (x, y), y from the top.
    BYTE* Pixel(int x, int y) const
    {
        // Buffer rows run from the bottom up, so in a picture 4 high the top row y = 0 is row 3.
        return object->WorkImage.GetBits() + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    }
    // The row is not turned round here, because the mask starts with the top row.
    BYTE& Mask(int x, int y) { return mask[static_cast<size_t>(y) * width + x]; }
};

class Transparency : public testing::Test
{
protected:
    // As a member the bank is already installed when SetUp runs, and it stays until the test
    // object is gone.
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

} // namespace

// The alpha is the mask value times the part not taken away: 100 * (255 - 128) / 255 is 49 after
// cutting. A strength of 300 acts like 255. At strength 0 the mask's 200 still replaces the
// picture's alpha of 255.
TEST_F(Transparency, FlatAlphaScalesTheMask)
{
    struct Case
    {
        int strength;
        BYTE mask;
        BYTE alpha;
    } cases[] = {{255, 255, 0}, {128, 255, 127}, {128, 100, 49}, {0, 200, 200}, {300, 255, 0}};
    for (const Case& c : cases) {
        Fixture f(6, 4, c.mask);
        f.object->TranspType = c.strength == 0 ? L"" : L"Flat.tmb";
        f.object->TransparencyValue = c.strength;
        f.object->ApplyTransparencyToAlpha(f.mask.data());
        EXPECT_EQ(c.alpha, f.Pixel(3, 2)[3]) << c.strength;
    }
}

// A gradient gives each pixel a value v from 0 to 1 and keeps 1 - v of the alpha. At x = 10 of 40,
// v is 0.25, so 255 * 0.75 = 191 remains.
TEST_F(Transparency, GradientsFollowTheGeometry)
{
    struct Case
    {
        const char* what;
        const wchar_t* type;
        // The first two entries are where v starts and ends across the width. The third bends the
        // curve: 0.5 is straight, 1.0 squares v, so 0.5 becomes 0.25 and leaves 191, and 0.0 bends
        // the other way to 0.75 and leaves 63. Equal start and end give no direction, and
        // everything is kept.
        double geometry[5];
        // Flag 1 swaps the kept and the removed part, so 191 becomes 63.
        int flags;
        int x, y;
        int alpha;
    } cases[] = {
        // Default geometry: left edge v 0, right edge v 1, the same in every row.
        {"linear left", L"Linear.tmb", {0, 1, 0.5, 0.5, 0.5}, 0, 0, 0, 255},
        {"linear quarter", L"Linear.tmb", {0, 1, 0.5, 0.5, 0.5}, 0, 10, 7, 191},
        {"linear quarter other row", L"Linear.tmb", {0, 1, 0.5, 0.5, 0.5}, 0, 10, 2, 191},
        {"linear inverted", L"Linear.tmb", {0, 1, 0.5, 0.5, 0.5}, 1, 10, 2, 63},
        {"no length", L"Linear.tmb", {0.3, 0.3, 0.5, 0.4, 0.4}, 0, 30, 5, 255},
        {"quadratic", L"Linear.tmb", {0, 1, 1.0, 0.5, 0.5}, 0, 20, 5, 191},
        {"ease", L"Linear.tmb", {0, 1, 0.0, 0.5, 0.5}, 0, 20, 5, 63},
        {"bilinear", L"Bilinear.tmb", {0.5, 1, 0.5, 0.5, 0.5}, 0, 10, 5, 127},
        {"bilinear mirror", L"Bilinear.tmb", {0.5, 1, 0.5, 0.5, 0.5}, 0, 30, 5, 127},
    };
    for (const Case& c : cases) {
        Fixture f(40, 10);
        f.object->TranspType = c.type;
        std::copy(c.geometry, c.geometry + 5, f.object->TranspGeometry);
        f.object->TranspFlags = c.flags;
        f.object->ApplyTransparencyToAlpha(f.mask.data());
        // A tolerance of 1 allows for rounding in the gradient's arithmetic.
        EXPECT_NEAR(c.alpha, f.Pixel(c.x, c.y)[3], 1) << c.what;
    }
}

TEST_F(Transparency, RadialIsAnEllipseOfTheBoxShape)
{
    Fixture f(40, 20);
    f.object->TranspType = L"Radial.tmb";
    // From the centre at 0.5 to the edge at 1.0 is half the box, so the radius is 20 pixels across
    // but only 10 down.
    const double geometry[5] = {0.5, 1.0, 0.5, 0.5, 0.5};
    std::copy(geometry, geometry + 5, f.object->TranspGeometry);
    f.object->ApplyTransparencyToAlpha(f.mask.data());
    // The centre is fully kept; half the horizontal radius (10) and half the
    // vertical one (5) fade alike.
    // Rows count from the bottom: the centre row 10 is row 9 from the top.
    EXPECT_EQ(255, f.Pixel(20, 9)[3]);
    // Row 4 from the top is buffer row 20 - 1 - 4 = 15, which is 5 away from the centre row 10,
    // just as x = 30 is 10 away from column 20.
    EXPECT_NEAR(f.Pixel(30, 9)[3], f.Pixel(20, 4)[3], 1);
    EXPECT_NEAR(127, f.Pixel(30, 9)[3], 1);
}

TEST_F(Transparency, TexturesTileFromTheFirstPixelAndCutTheMask)
{
    // A 2 x 1 texture: black then white, so alternate columns keep or lose.
    const BYTE bgra[8] = {0, 0, 0, 255, 255, 255, 255, 255};
    const CString key = m_bank.Bank().AddProjectTexture(bgra, 2, 1);
    Fixture f(5, 3);
    f.object->TranspType = key;
    f.object->ApplyTransparencyToAlpha(f.mask.data());
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(x % 2 == 0 ? 255 : 0, f.Pixel(x, 1)[3]) << x;
        // The mask is cut along with the picture, so later steps that read it see the same hole.
        EXPECT_EQ(f.Pixel(x, 1)[3], f.Mask(x, 1)) << x;
    }

    // A new fixture is needed because the first one's mask has already been cut in every second
    // column.
    Fixture colour(5, 3);
    colour.object->TranspType = key;
    colour.object->TransparencyValue = 128;
    colour.object->ApplyTransparencyToColor(colour.mask.data());
    EXPECT_EQ(25, colour.Pixel(0, 0)[0]); // black texel adds nothing
    // A white texel adds 255 * 128 / 256 = 127 to each colour byte, so blue goes from 25 to 152.
    EXPECT_EQ(std::min(255, 25 + 255 * 128 / 256), colour.Pixel(1, 0)[0]);
    EXPECT_EQ(255, colour.Pixel(1, 0)[3]); // alpha untouched
}

// Here transparency is shown as light added to the colour. The flat kind has no effect in this
// form, even at full strength.
TEST_F(Transparency, ColourFormFadesTowardWhite)
{
    Fixture flat(8, 4);
    flat.object->TranspType = L"Flat.tmb";
    flat.object->ApplyTransparencyToColor(flat.mask.data());
    EXPECT_EQ(25, flat.Pixel(7, 0)[0]);

    Fixture linear(40, 4);
    linear.object->TranspType = L"Linear.tmb";
    linear.object->ApplyTransparencyToColor(linear.mask.data());
    EXPECT_EQ(25, linear.Pixel(0, 1)[0]);
    // At a quarter of the width the gradient adds 255 * 0.25, cut to 63, to the blue of 25.
    EXPECT_EQ(25 + 63, linear.Pixel(10, 1)[0]);
    // Red would reach about 100 + 248 at the last column, so the sum has to stop at 255 and not
    // wrap round to a dark value.
    EXPECT_EQ(255, linear.Pixel(39, 1)[2]);
}

// Both forms note the missing name in the list and clear it on the object, leaving the picture as
// it was. The message to the user appears only in the colour form.
TEST_F(Transparency, MissingTexturesAreReportedByTheColourFormOnly)
{
    for (bool colour : {true, false}) {
        // The recorder has to exist before the step runs, so that the message is caught as text. A
        // new one in each round keeps the two forms apart.
        PromptRecorder prompts;
        Fixture f(4, 4);
        f.object->TranspType = L"NoSuchTransp.png";
        if (colour)
            f.object->ApplyTransparencyToColor(f.mask.data());
        else
            f.object->ApplyTransparencyToAlpha(f.mask.data());
        EXPECT_TRUE(f.object->TranspType.IsEmpty());
        EXPECT_EQ(255, f.Pixel(1, 1)[3]);
        EXPECT_EQ(25, f.Pixel(1, 1)[0]);
        ASSERT_EQ(1, CMissingTextures::m_transparencyTextures.GetSize());
        EXPECT_EQ(L"NoSuchTransp.png", CMissingTextures::m_transparencyTextures[0]);
        if (colour) {
            ASSERT_EQ(1u, prompts.Texts().size());
            EXPECT_STREQ(
                L"This file uses missing transparent texture: NoSuchTransp.png\nThe texture was not saved "
                L"to the project file\nand it is also missing in the subfirectory Transp.",
                prompts.Texts()[0].GetString());
        } else {
            EXPECT_TRUE(prompts.Texts().empty());
        }
        // Without this the second round would find the name from the first still in the list and
        // the count of 1 would no longer hold.
        CMissingTextures::Clear();
    }
}

TEST_F(Transparency, NullMaskChangesNothing)
{
    // The linear gradient would change the last column clearly if it ran, so the untouched alpha
    // and blue show that a null mask stops both forms.
    Fixture f(4, 4);
    f.object->TranspType = L"Linear.tmb";
    f.object->ApplyTransparencyToAlpha(nullptr);
    f.object->ApplyTransparencyToColor(nullptr);
    EXPECT_EQ(255, f.Pixel(3, 3)[3]);
    EXPECT_EQ(25, f.Pixel(3, 3)[0]);
}

// The picture takes its colour from the image and its alpha from the smaller of image alpha and
// mask. In X-ray mode an image alpha below 250 becomes 9 instead, and the mask is changed as well.
// In plain mode the mask keeps its value, as the last row shows with 60 against 120.
TEST_F(Transparency, ImageLayerInXRayAndPlainModes)
{
    struct Case
    {
        int xray;
        BYTE imageAlpha;
        BYTE mask;
        BYTE alpha;
        BYTE maskAfter;
    } cases[] = {{1, 249, 255, 9, 9},
                 {1, 250, 255, 250, 250},
                 {1, 255, 128, 128, 128},
                 {0, 200, 120, 120, 120},
                 {0, 60, 120, 60, 120}};
    for (const Case& c : cases) {
        Fixture f(6, 4, c.mask);
        // An image at half the size is scaled to the picture first.
        f.object->Image.Create(3, 2);
        f.object->Image.FillOpaque(RGB(1, 2, 3));
        f.object->Image.SetAlpha(c.imageAlpha);
        f.object->ApplyImageLayer(f.mask.data(), c.xray);
        EXPECT_EQ(c.alpha, f.Pixel(2, 1)[3]) << c.xray << " " << int(c.imageAlpha);
        EXPECT_EQ(c.maskAfter, f.Mask(2, 1));
        // The image colour is RGB(1, 2, 3), so blue at byte 0 is 3 and red at byte 2 is 1.
        EXPECT_EQ(3, f.Pixel(2, 1)[0]);
        EXPECT_EQ(1, f.Pixel(2, 1)[2]);
    }
    // For an object of kind OBJ_BITMAPC the step does nothing, and the full alpha stays.
    Fixture bitmap(6, 4);
    bitmap.object->Type = OBJ_BITMAPC;
    bitmap.object->Image.Create(6, 4);
    bitmap.object->ApplyImageLayer(bitmap.mask.data(), 1);
    EXPECT_EQ(255, bitmap.Pixel(0, 0)[3]);
}

// The layer works as a cutter: what is opaque in it disappears from the object. The result is 255
// less the layer's alpha, so 51 leaves 204, and picture and mask end up the same.
TEST_F(Transparency, LayerImageCutsAlpha)
{
    struct Case
    {
        BYTE layerAlpha;
        BYTE alpha;
    } cases[] = {{255, 0}, {0, 255}, {51, 204}};
    for (const Case& c : cases) {
        Fixture f(6, 4);
        // The layer is smaller than the picture, so it has to be stretched over the 6 x 4 pixels
        // before it can cut.
        f.object->LayerImage.Create(2, 2);
        f.object->LayerImage.SetAlpha(c.layerAlpha);
        f.object->ApplyLayerImage(f.mask.data());
        EXPECT_EQ(c.alpha, f.Pixel(4, 3)[3]) << int(c.layerAlpha);
        EXPECT_EQ(c.alpha, f.Mask(4, 3));
    }
}

// Runs the whole of Render to see that the settings on the object choose the right form of the
// transparency step.
TEST_F(Transparency, RenderRunsTheStepsFromTheSettings)
{
    auto shape = MakeShape(false, 40, 20, 1);
    shape->TranspType = L"Flat.tmb";
    shape->TransparencyValue = 128;
    shape->Render(0, nullptr, 0);
    const BYTE* centre = shape->WorkImage.GetBits() + (10 * 40 + 20) * 4;
    // Strength 128 takes its share from a full mask: 255 - 128 = 127.
    EXPECT_EQ(127, centre[3]);
    shape->TTLayerTransp = 0; // the colour form keeps the mask's alpha
    shape->Render(0, nullptr, 0);
    EXPECT_EQ(255, centre[3]);
}

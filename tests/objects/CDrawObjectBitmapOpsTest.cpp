/*
 * Checks the pixel arithmetic of the bitmap operations: alpha brushes, brightness keying,
 * cropping, fitting to the box, colour separation and random settings. Each expected number
 * follows from a small picture with known colours, and the tables list the boundary values of a
 * formula. The brushes work only while picture and box have the same size, and fitting is held
 * back while a rotation is pending. The stacked colour methods depend on call order, since a byte
 * buffer shared between calls records which pixels earlier colours have taken.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwctype>
#include <vector>

#include "objects/CDrawObject.h"
#include "tests/objects/BitmapTestSupport.h"
#include "tests/objects/ObjectTestSupport.h"

// The strength is k = 100 - d^2 x 100 / 200 in whole numbers, where 200 is twice the squared
// radius of 10. The brush therefore reaches about 14 pixels, not 10, and erasing subtracts k: at d
// = 14, k = 2 leaves 253.
TEST(BitmapOps, AlphaBrushesFadeWithDistance)
{
    auto o = MakeFlatBitmap(100, 50, 40, 40, RGB(100, 10, 10));
    o->EraseAlpha(POINT{120, 70}, 10, 100); // centre at picture pixel (20, 20)
    struct Case
    {
        int dx;
        int alpha;
    } cases[] = {
        {0, 155}, // full strength at the centre
        {1, 155}, // 100 - 1 x 100 / 200 = 100
        {14, 253}, // d^2 = 196 < 200: 100 - 98
        {15, 255}, // outside the disc
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.alpha, PixelAt(o->Image, 20 + c.dx, 20)[3]) << c.dx;
    // The work picture is tinted as feedback: B + k, G + k / 2, R + k / 2 - 50.
    const BYTE* tint = PixelAt(o->WorkImage, 20, 20);
    // From the colour (100, 10, 10) with k = 100: blue 10 + 100 = 110, green 10 + 50 = 60, red 100
    // + 50 - 50 = 100.
    EXPECT_EQ(110, tint[0]);
    EXPECT_EQ(60, tint[1]);
    EXPECT_EQ(100, tint[2]);

    // The same stroke adds back what was taken: 155 + 100 and 253 + 2 both give 255. The tint in
    // the work picture has to go as well.
    o->RestoreAlpha(POINT{120, 70}, 10, 100);
    EXPECT_EQ(255, PixelAt(o->Image, 20, 20)[3]);
    EXPECT_EQ(255, PixelAt(o->Image, 34, 20)[3]);
    EXPECT_EQ(10, PixelAt(o->WorkImage, 20, 20)[0]);

    // Only while the picture is fitted to the box.
    o->Box.GrowInt(5, 0);
    o->EraseAlpha(POINT{120, 70}, 10, 100);
    EXPECT_EQ(255, PixelAt(o->Image, 20, 20)[3]);
}

// Here v is 765 minus the sum of the three channels: (250, 250, 250) gives 15 and (213, 212, 212)
// gives 128. Doubled, 15 limits the alpha to 30, while 256 is past 255 and leaves the alpha alone.
TEST(BitmapOps, TransparencyFromIntensity)
{
    struct Case
    {
        COLORREF colour;
        BYTE alpha;
        int expected;
    } cases[] = {
        {RGB(255, 255, 255), 255, 0},
        {RGB(213, 212, 212), 255, 255}, // v = 128: 2v - 255 > 0
        {RGB(250, 250, 250), 255, 30}, // v = 15 becomes 30
        {RGB(0, 0, 0), 77, 77}, // dark pixels keep their alpha
    };
    for (const Case& c : cases) {
        auto o = MakeFlatBitmap(0, 0, 2, 2, c.colour, c.alpha);
        o->TransparencyFromIntensity(TRUE);
        EXPECT_EQ(c.expected, PixelAt(o->Image, 1, 1)[3]);
        EXPECT_EQ(c.expected, PixelAt(o->WorkImage, 1, 1)[3]);
    }
    // The operation applies to bitmap objects only, so a shape keeps its picture even when it has
    // one.
    auto shape = MakeShape(false, 10, 10);
    FillPattern(shape->Image, 2, 2, 255);
    const int before = shape->Image.GetBits()[3];
    shape->TransparencyFromIntensity(TRUE);
    EXPECT_EQ(before, shape->Image.GetBits()[3]);
}

// CropRect holds fractions, with the left edge at index 0 and the right edge at index 2. Of 40
// columns, 0.25 to 0.75 keeps columns 10 to 29, so the box moves from x = 10 to 20. Red equals the
// old column, which is why the new first pixel reads 10.
TEST(BitmapOps, MakeCropPermanentCutsThePictureAndMovesTheBox)
{
    auto o = MakeBitmapObject(10, 20, 40, 20, [](int x, int) { return RGB(x, 0, 0); });
    o->CropRect[0] = 0.25;
    o->CropRect[2] = 0.75;
    o->MakeCropPermanent();
    EXPECT_EQ(0, o->CropRect[0]);
    EXPECT_EQ(1, o->CropRect[2]);
    ASSERT_EQ(20, o->Image.m_nWidth);
    EXPECT_EQ(20, o->Image.m_nHeight);
    EXPECT_EQ(CRect(20, 20, 40, 40), o->GetOuterRect());
    EXPECT_EQ(10, PixelAt(o->Image, 0, 0)[2]);
    EXPECT_EQ(20, o->WorkImage.m_nWidth);

    // A crop without width only resets the crop.
    auto flat = MakeFlatBitmap(0, 0, 8, 8, RGB(1, 2, 3));
    // Left and right are both 0.25, which would leave zero columns; the picture keeps its 8
    // columns and the crop fractions are still reset.
    const double crop[4] = {0.25, 0.25, 0.25, 0.75};
    std::copy(crop, crop + 4, flat->CropRect);
    flat->MakeCropPermanent();
    EXPECT_EQ(0, flat->CropRect[0]);
    EXPECT_EQ(8, flat->Image.m_nWidth);
}

TEST(BitmapOps, FitImageAndLayerToBox)
{
    auto o = MakeFlatBitmap(0, 0, 10, 10, RGB(9, 9, 9));
    o->LayerImage.Create(5, 5);
    // Growing 10 x 10 by (10, 6) gives 20 x 16, the size that picture and layer must both reach.
    o->Box.GrowInt(10, 6);
    o->FitImageAndLayerToBox();
    EXPECT_EQ(20, o->Image.m_nWidth);
    EXPECT_EQ(16, o->Image.m_nHeight);
    EXPECT_EQ(20, o->BitmapWidth);
    EXPECT_EQ(20, o->LayerImage.m_nWidth);
    EXPECT_EQ(16, o->LayerImage.m_nHeight);

    o->BitmapAngle = 10; // a pending rotation keeps the picture as it is
    // The box is now 24 columns wide, so an unchanged width of 20 shows that the fit was skipped.
    o->Box.GrowInt(4, 4);
    o->FitImageAndLayerToBox();
    EXPECT_EQ(20, o->Image.m_nWidth);
}

TEST(BitmapOps, ColourMasks)
{
    // 12 red pixels, 4 blue ones in the bottom row.
    auto picture = [](int, int y) { return y == 3 ? RGB(0, 0, 255) : RGB(255, 0, 0); };
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF blue = RGB(0, 0, 255);

    auto traced = MakeBitmapObject(0, 0, 4, 4, picture);
    // A trace mask is black where the colour matches and opaque white elsewhere. The return value
    // depends on how many pixels match: 12 red ones give TRUE, whereas 4 blue ones below give
    // FALSE.
    EXPECT_TRUE(traced->TraceColorMask(red));
    EXPECT_EQ(0, PixelAt(traced->Image, 0, 0)[2]); // red became black
    EXPECT_EQ(255, PixelAt(traced->Image, 0, 3)[2]); // blue became white
    EXPECT_EQ(255, PixelAt(traced->Image, 0, 3)[3]);

    auto isolated = MakeBitmapObject(0, 0, 4, 4, picture);
    // Even when it reports FALSE, the call separates the colour and turns the object into a
    // bitmap, so a caller cannot take FALSE to mean that nothing changed.
    isolated->Type = OBJ_BEZIER;
    EXPECT_FALSE(isolated->IsolateColor(blue)); // only 4 pixels
    EXPECT_EQ(OBJ_BITMAPC, isolated->Type);
    EXPECT_EQ(255, PixelAt(isolated->Image, 0, 3)[0]);
    EXPECT_EQ(255, PixelAt(isolated->Image, 0, 3)[3]);
    EXPECT_EQ(0, PixelAt(isolated->Image, 0, 0)[3]);

    // Stacked: the first colour's layer covers what later colours claim.
    std::vector<BYTE> claimed(16, 0);
    auto first = MakeBitmapObject(0, 0, 4, 4, picture);
    first->TraceColorMaskStacked(blue, claimed.data());
    EXPECT_EQ(0, PixelAt(first->Image, 1, 0)[2]); // unclaimed red: black too
    auto second = MakeBitmapObject(0, 0, 4, 4, picture);
    EXPECT_TRUE(second->TraceColorMaskStacked(red, claimed.data()));
    EXPECT_EQ(255, PixelAt(second->Image, 1, 3)[2]); // claimed blue: white
    EXPECT_EQ(0, PixelAt(second->Image, 1, 0)[2]);

    // Isolating follows the same order: the top colour also fills the unclaimed pixels, and the
    // next layer leaves the claimed ones transparent.
    std::vector<BYTE> layers(16, 0);
    auto top = MakeBitmapObject(0, 0, 4, 4, picture);
    top->IsolateColorStacked(blue, layers.data());
    EXPECT_EQ(255, PixelAt(top->Image, 1, 0)[0]); // red painted blue
    EXPECT_EQ(255, PixelAt(top->Image, 1, 0)[3]);
    auto next = MakeBitmapObject(0, 0, 4, 4, picture);
    next->IsolateColorStacked(red, layers.data());
    EXPECT_EQ(0, PixelAt(next->Image, 1, 3)[3]); // claimed: transparent black
    EXPECT_EQ(0, PixelAt(next->Image, 1, 3)[0]);
    EXPECT_EQ(255, PixelAt(next->Image, 1, 0)[2]);
}

TEST(BitmapOps, RandomTextureAndKeys)
{
    // A fixed seed makes values drawn from std::rand repeat from run to run.
    std::srand(7);
    auto shape = MakeShape(false, 12, 12);
    shape->RandomizeTexture();
    EXPECT_GE(shape->DovuzAType, 1);
    EXPECT_LE(shape->DovuzAType, 14);
    for (int dna : shape->DovuzADNA)
        EXPECT_LT(dna, 16777215);

    // A bitmap object is left out of the randomizing, so its type stays 0.
    auto bitmap = MakeFlatBitmap(0, 0, 2, 2, 0);
    bitmap->RandomizeTexture();
    EXPECT_EQ(0, bitmap->DovuzAType);

    // The type picks the alphabet: 1 gives letters and digits without a small z, 2 letters only, 3
    // the digits 0 to 8. A length of 200 makes a stray character likely to show.
    struct Case
    {
        int type;
        int (*allowed)(wint_t);
    } cases[] = {
        {1, [](wint_t c) { return std::iswalnum(c) && c != L'z' ? 1 : 0; }},
        {2, [](wint_t c) { return std::iswalpha(c); }},
        {3, [](wint_t c) { return c >= L'0' && c <= L'8' ? 1 : 0; }},
    };
    for (const Case& c : cases) {
        const CString key = CDrawObject::MakeRandomKey(200, c.type);
        ASSERT_EQ(200, key.GetLength());
        for (int i = 0; i < key.GetLength(); ++i)
            EXPECT_TRUE(c.allowed(key[i])) << c.type << " " << static_cast<int>(key[i]);
    }
}

/*
 * Runs the alpha-editing, reset and rotation commands of a bitmap object and reads the effect back
 * byte by byte. Small synthetic pictures go in, a command runs, and PixelAt gives a pixel in the
 * order blue, green, red, alpha. Image holds the edited source and WorkImage the rendered result,
 * so a WorkImage check with no Render call in the test shows that the command rendered by itself.
 * Masking and cutting take a second object in the same coordinates, and the overlap of the two
 * boxes decides the outcome.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "objects/CDrawObject.h"
#include "tests/objects/BitmapTestSupport.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

const wchar_t kNoOverlap[] = L"The Bitmap and the Object don't overlap.\n(The result would be fully transparent)";

} // namespace

// The other picture spans columns 10 to 29, so column 5 lies outside it and column 15 under it.
// Outside counts as alpha 0: the plain mask gives 0 there and 200 underneath, the inverted one 255
// - 0 = 255 and 255 - 200 = 55.
TEST(BitmapCommands, MaskWithObjectLimitsAlphaByTheOtherPicture)
{
    struct Case
    {
        BOOL invert;
        int left; // alpha of column 5 (outside the other)
        int right; // alpha of column 15 (under the other, alpha 200)
    } cases[] = {{FALSE, 0, 200}, {TRUE, 255, 55}};
    for (const Case& c : cases) {
        auto o = MakeFlatBitmap(0, 0, 20, 20, RGB(1, 2, 3));
        auto other = MakeFlatBitmap(10, -5, 20, 40, RGB(0, 0, 0), 200);
        o->MaskWithObject(other.get(), c.invert);
        EXPECT_EQ(c.left, PixelAt(o->Image, 5, 10)[3]);
        EXPECT_EQ(c.right, PixelAt(o->Image, 15, 10)[3]);
        EXPECT_EQ(c.right, PixelAt(o->WorkImage, 15, 10)[3]); // rendered
    }
}

TEST(BitmapCommands, MaskWithObjectRefusesWhatItCannotDo)
{
    MessageBoxAnswer answer;
    auto o = MakeFlatBitmap(0, 0, 20, 20, RGB(1, 2, 3));
    auto away = MakeFlatBitmap(20, 0, 10, 10, RGB(0, 0, 0)); // touches, does not overlap
    o->MaskWithObject(away.get(), FALSE);
    ASSERT_EQ(1u, answer.texts.size());
    EXPECT_EQ(CString(kNoOverlap), answer.texts[0]);
    EXPECT_EQ(255, PixelAt(o->Image, 5, 5)[3]);

    // A picture not fitted to its box is left alone, silently.
    auto unfitted = MakeFlatBitmap(0, 0, 20, 20, RGB(0, 0, 0), 0);
    // The box becomes 24 x 24 while the picture stays 20 x 20. The other picture has alpha 0, so a
    // mask that ran would clear pixel (5, 5); the unchanged message count shows that no second box
    // appeared.
    o->Box.GrowInt(4, 4);
    o->MaskWithObject(unfitted.get(), FALSE);
    EXPECT_EQ(1u, answer.texts.size());
    EXPECT_EQ(255, PixelAt(o->Image, 5, 5)[3]);
}

// The cutter covers columns otherX to otherX + 9 of a ten-column picture. At otherX = 5 it leaves
// column 2 outside and covers column 8, so the two samples tell the kept side from the cleared
// one.
TEST(BitmapCommands, CutWithObject)
{
    struct Case
    {
        int otherX;
        BYTE otherAlpha;
        BOOL invert;
        int result;
        int left; // alpha of column 2
        int right; // alpha of column 8
    } cases[] = {
        {30, 255, FALSE, 0, 255, 255}, // no overlap: nothing done
        {5, 255, FALSE, 1, 0, 255},
        {5, 255, TRUE, 1, 255, 0}, // inverted: outside the other the alpha stays
        {0, 5, FALSE, 2, 5, 5},
    };
    // The last case lays alpha 5 over the whole picture: both samples fall from 255 to 5 and the
    // return value is 2, which sets it apart from the ordinary cuts that return 1.
    for (const Case& c : cases) {
        auto o = MakeFlatBitmap(0, 0, 10, 10, RGB(1, 2, 3));
        auto other = MakeFlatBitmap(c.otherX, 0, 10, 10, RGB(0, 0, 0), c.otherAlpha);
        EXPECT_EQ(c.result, o->CutWithObject(other.get(), c.invert)) << c.otherX;
        EXPECT_EQ(c.left, PixelAt(o->Image, 2, 5)[3]) << c.otherX;
        EXPECT_EQ(c.right, PixelAt(o->Image, 8, 5)[3]) << c.otherX;
    }
    // A shape used as the cutter gives 0, the same value as boxes that do not overlap.
    auto o = MakeFlatBitmap(0, 0, 10, 10, RGB(1, 2, 3));
    auto shape = MakeShape(false, 10, 10);
    EXPECT_EQ(0, o->CutWithObject(shape.get(), FALSE));
}

TEST(BitmapCommands, WhiteTransparencyClearsTheKeyColour)
{
    auto flat = MakeFlatBitmap(0, 0, 6, 6, RGB(10, 20, 30));
    flat->WhiteTransparency(RGB(10, 20, 30), 0);
    // All 36 pixels are read, so a border left out by the filter would show.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(0, PixelAt(flat->Image, x, y)[3]);
    EXPECT_EQ(0, PixelAt(flat->WorkImage, 3, 3)[3]);

    // A click with the key-colour flag: channels within 5 of the pixel clear;
    // the blurred plane leaves 2g mod 256 on the rest (254 for g = 255).
    auto o = MakeBitmapObject(100, 100, 40, 20, [](int x, int y) {
        if (x >= 20)
            return RGB(200, 200, 200);
        // The lower band differs from the clicked colour by 4, 4 and 5, so a tolerance of 5 just
        // takes it in; the right half at 200 is far outside.
        return y < 10 ? RGB(10, 20, 30) : RGB(14, 16, 35);
    });
    // The click uses the coordinates of the box: (105, 105) less the origin (100, 100) is picture
    // pixel (5, 5).
    o->PickTransparency(POINT{105, 105}, 5, TRUE);
    EXPECT_EQ(0, PixelAt(o->Image, 5, 5)[3]);
    EXPECT_EQ(0, PixelAt(o->Image, 5, 15)[3]);
    const int rest = PixelAt(o->Image, 30, 10)[3];
    EXPECT_GE(rest, 250);
    EXPECT_LE(rest, 254);
}

TEST(BitmapCommands, PickTransparencyFloodsTheClickedArea)
{
    auto o = MakeBitmapObject(0, 0, 20, 20, [](int x, int) { return x < 10 ? RGB(250, 250, 250) : RGB(0, 0, 120); });
    o->PickTransparency(POINT{100, 5}, 10, FALSE); // outside: ignored
    EXPECT_EQ(255, PixelAt(o->Image, 3, 10)[3]);
    o->PickTransparency(POINT{3, 10}, 10, FALSE);
    EXPECT_EQ(0, PixelAt(o->Image, 3, 10)[3]);
    // Column 16 is six columns past the colour border, and the bound is loose, so a softened edge
    // does not fail the check.
    EXPECT_GT(PixelAt(o->Image, 16, 10)[3], 200);
}

// One call undoes four separate changes: alpha 100, the angle, the envelope flag and the enlarged
// box. The picture is 10 x 8 at (5, 5), hence the rectangle (5, 5, 15, 13).
TEST(BitmapCommands, ResetBitmapAllGivesBackThePictureAtItsOwnSize)
{
    auto o = MakeFlatBitmap(5, 5, 10, 8, RGB(1, 2, 3), 100);
    o->BitmapAngle = 30;
    o->Path.m_hasEnvelope = 1;
    o->Box.GrowInt(20, 20);
    o->ResetBitmapAll();
    EXPECT_EQ(255, PixelAt(o->Image, 4, 4)[3]);
    EXPECT_EQ(0, o->BitmapAngle);
    EXPECT_EQ(0, o->Path.m_hasEnvelope);
    EXPECT_EQ(CRect(5, 5, 15, 13), o->GetOuterRect());
    EXPECT_EQ(10, o->WorkImage.m_nWidth);
    EXPECT_EQ(255, PixelAt(o->WorkImage, 4, 4)[3]);
}

TEST(BitmapCommands, ApplyBitmapRotationBakesThePendingTurn)
{
    auto o = MakeFlatBitmap(0, 0, 20, 20, RGB(30, 60, 90));
    o->Rotate(45);
    ASSERT_EQ(45, o->BitmapAngle);
    // Read while the turn is still pending, because the baked picture must take exactly this size.
    const CRect outer = o->GetOuterRect();
    // Cleared by hand so that the check below can show that baking does not render.
    o->Rendered = 0;
    o->ApplyBitmapRotation();
    EXPECT_EQ(0, o->BitmapAngle);
    EXPECT_EQ(outer.Width(), o->Image.m_nWidth);
    EXPECT_EQ(outer.Height(), o->BitmapHeight);
    EXPECT_EQ(0, o->Rendered);
    const BYTE* centre = PixelAt(o->Image, outer.Width() / 2, outer.Height() / 2);
    EXPECT_NEAR(90, centre[0], 2);
    EXPECT_EQ(255, centre[3]);
    EXPECT_LT(PixelAt(o->Image, 0, 0)[3], 20); // a corner of the turned box is empty
}

// The opaque square covers columns 8 to 15. Shrinking by 3 must fade its edge column 8 but spare
// column 12; inflating by 3 must fill column 7, just outside, but not reach column 2, six columns
// away.
TEST(BitmapCommands, ShrinkAndInflateTheOpaqueArea)
{
    auto square = [](int x, int y) { return static_cast<BYTE>(x >= 8 && x < 16 && y >= 8 && y < 16 ? 255 : 0); };
    auto shrunk = MakeBitmapObject(
        0, 0, 24, 24, [](int, int) { return RGB(9, 9, 9); }, square);
    shrunk->ShrinkBitmapAlpha(3);
    EXPECT_LT(PixelAt(shrunk->Image, 8, 12)[3], 128);
    EXPECT_EQ(255, PixelAt(shrunk->Image, 12, 12)[3]);

    auto grown = MakeBitmapObject(
        0, 0, 24, 24, [](int, int) { return RGB(9, 9, 9); }, square);
    grown->InflateBitmapAlpha(3);
    EXPECT_GT(PixelAt(grown->Image, 7, 12)[3], 128);
    EXPECT_EQ(0, PixelAt(grown->Image, 2, 12)[3]);
    EXPECT_GT(PixelAt(grown->WorkImage, 7, 12)[3], 128); // inflating renders
}

// LayerImage receives the brightness as its alpha, 255 for white and 0 for black, and the rendered
// alpha is the opposite.
TEST(BitmapCommands, TransparencyFromFaceMakesBrightPartsClear)
{
    auto o = MakeBitmapObject(0, 0, 4, 2, [](int x, int) { return x < 2 ? RGB(255, 255, 255) : RGB(0, 0, 0); });
    o->TransparencyFromFace();
    ASSERT_FALSE(o->LayerImage.IsEmpty());
    EXPECT_EQ(255, PixelAt(o->LayerImage, 0, 0)[3]);
    EXPECT_EQ(0, PixelAt(o->LayerImage, 3, 0)[3]);
    EXPECT_EQ(0, PixelAt(o->WorkImage, 0, 0)[3]);
    EXPECT_EQ(255, PixelAt(o->WorkImage, 3, 0)[3]);
}

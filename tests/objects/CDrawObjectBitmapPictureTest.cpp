/*
 * Checks how the picture of an object reaches WorkImage during Render: copied, scaled, placed by
 * offsets, warped by an envelope, sharpened or stretched by a reveal window. State is set directly
 * on the object and takes effect at the next Render call, which writes WorkImage and leaves the
 * source Image as it was. Pictures are coloured by position, so an expected value can be computed
 * for a pixel instead of being stored. The bitmap layer of an ordinary shape is covered too, where
 * the outline still limits what is seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "objects/CDrawObject.h"
#include "objects/RenderStage.h"
#include "tests/objects/BitmapTestSupport.h"
#include "tests/objects/EffectTestSupport.h"

namespace {

// Red rises by 20 per column and green by 20 per row, so a shift of one pixel changes a channel by
// 20. Red fits a byte up to x = 12 (250); wider pictures would wrap.
COLORREF Pattern(int x, int y)
{
    return RGB(10 + 20 * x, 30 + 20 * y, 200);
}

} // namespace

TEST(BitmapPicture, PictureAndItsAlphaBecomeTheRenderedPicture)
{
    auto o = MakeBitmapObject(5, 7, 4, 3, Pattern, [](int x, int) { return static_cast<BYTE>(x == 1 ? 100 : 255); });
    CStringArray log;
    SetRenderStageLog(&log);
    o->Render(0, nullptr, 0);
    // The log is a local array, so the renderer's pointer to it must be cleared before the test
    // ends. A bitmap must go through the picture stage first and skip the shape mask.
    SetRenderStageLog(nullptr);
    EXPECT_EQ(L"Bitmap picture", log[0]);
    for (INT_PTR i = 0; i < log.GetSize(); ++i)
        EXPECT_NE(L"Shape mask", log[i]);

    ASSERT_EQ(4, o->WorkImage.m_nWidth);
    ASSERT_EQ(3, o->WorkImage.m_nHeight);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const BYTE* p = PixelAt(o->WorkImage, x, y);
            EXPECT_EQ(GetRValue(Pattern(x, y)), p[2]);
            EXPECT_EQ(GetGValue(Pattern(x, y)), p[1]);
            EXPECT_EQ(x == 1 ? 100 : 255, p[3]);
        }
}

TEST(BitmapPicture, PictureIsScaledToTheBox)
{
    auto o = MakeFlatBitmap(0, 0, 2, 2, RGB(40, 80, 120));
    // SetSize renders by itself, so the work picture already has the new size. A flat colour keeps
    // scaling from mixing in other values, and the tolerance of 1 allows for rounding.
    o->SetSize(8, 6);
    ASSERT_EQ(8, o->WorkImage.m_nWidth);
    ASSERT_EQ(6, o->WorkImage.m_nHeight);
    for (POINT p : {POINT{0, 0}, POINT{7, 5}, POINT{4, 3}}) {
        const BYTE* px = PixelAt(o->WorkImage, p.x, p.y);
        EXPECT_NEAR(120, px[0], 1);
        EXPECT_NEAR(40, px[2], 1);
        EXPECT_EQ(255, px[3]);
    }
}

TEST(BitmapPicture, EmptyPictureShowsALightPlaceholderWithAGreyDiagonal)
{
    CDrawObject o;
    o.Type = OBJ_BITMAPC;
    o.Box.SetOuter(0, 0, 5, 5, 0);
    o.Render(0, nullptr, 0);
    // Rows counted from the bottom: the diagonal runs from the bottom-left.
    const BYTE* diagonal = PixelAt(o.WorkImage, 1, 3);
    EXPECT_EQ(128, diagonal[0]);
    EXPECT_EQ(128, diagonal[1]);
    EXPECT_EQ(128, diagonal[2]);
    const BYTE* light = PixelAt(o.WorkImage, 3, 3);
    EXPECT_EQ(255, light[0]);
    EXPECT_EQ(255, light[1]);
    EXPECT_EQ(128, light[2]);
}

TEST(BitmapPicture, PackageWithAPlacementIsPlacedThroughIt)
{
    auto o = MakeFlatBitmap(0, 0, 8, 4, RGB(0, 0, 255));
    const BYTE blob[] = {1};
    o->SetPackageData(blob, 1);
    // Half of 8 columns is 4, so column 1 is left clear and column 6 is covered.
    o->LayerOffsetX = 0.5; // the picture starts half the width to the right
    o->Render(0, nullptr, 0);
    EXPECT_EQ(0, PixelAt(o->WorkImage, 1, 2)[3]);
    EXPECT_EQ(255, PixelAt(o->WorkImage, 6, 2)[3]);
    EXPECT_EQ(255, PixelAt(o->WorkImage, 6, 2)[0]);

    // The same offset on a plain bitmap is not a placement.
    o->SetPackageData(nullptr, 0);
    o->Render(0, nullptr, 0);
    EXPECT_EQ(255, PixelAt(o->WorkImage, 1, 2)[3]);
}

TEST(BitmapPicture, NeutralEnvelopeShowsThePicture)
{
    auto o = MakeBitmapObject(0, 0, 12, 8, Pattern);
    o->Path.ResetEnvelope();
    o->Path.m_hasEnvelope = 1;
    o->Render(0, nullptr, 0);
    // The warp splats the enlarged picture: the last of a pixel's many
    // source pixels lands on it, up to half a pixel further on.
    const BYTE* p = PixelAt(o->WorkImage, 6, 4);
    // The tolerance of 10 is half the step of 20 between neighbouring pixels, which matches a
    // shift of up to half a pixel.
    EXPECT_NEAR(GetRValue(Pattern(6, 4)), p[2], 10);
    EXPECT_NEAR(GetGValue(Pattern(6, 4)), p[1], 10);
    EXPECT_EQ(255, p[3]);
}

TEST(BitmapPicture, SharpeningFollowsThePaintSwitch)
{
    auto edge = [](int x, int) { return x < 4 ? RGB(60, 60, 60) : RGB(180, 180, 180); };
    auto plain = MakeBitmapObject(0, 0, 8, 8, edge);
    auto sharp = MakeBitmapObject(0, 0, 8, 8, edge);
    auto off = MakeBitmapObject(0, 0, 8, 8, edge);
    sharp->LayerSharpen = 100;
    off->LayerSharpen = 100;
    off->BitmapPaintOff = 1;
    for (CDrawObject* o : {plain.get(), sharp.get(), off.get()})
        o->Render(0, nullptr, 0);
    // Column 3 is the last dark one before the edge, where sharpening pushes the value below its
    // original 60. With the switch set, the same strength of 100 must have no effect.
    EXPECT_LT(PixelAt(sharp->WorkImage, 3, 4)[0], PixelAt(plain->WorkImage, 3, 4)[0]);
    EXPECT_EQ(PixelAt(plain->WorkImage, 3, 4)[0], PixelAt(off->WorkImage, 3, 4)[0]);
}

TEST(BitmapPicture, BitmapLayerOfAShapeShowsOverItsFill)
{
    EffectTarget t(10, 10);
    CDrawObject& o = *t.object;
    o.Outline.MakeRectangle();
    o.FillColor = RGB(255, 0, 0);
    o.Image.Create(4, 4);
    o.Image.FillOpaque(RGB(0, 0, 255));
    // The picture is filled directly here, not through SetImage, so its size fields are set by
    // hand.
    o.BitmapWidth = 4;
    o.BitmapHeight = 4;
    o.Render(0, nullptr, 0);
    const BYTE* inside = PixelAt(o.WorkImage, 5, 5);
    EXPECT_EQ(255, inside[0]);
    EXPECT_EQ(0, inside[2]);
    EXPECT_EQ(255, inside[3]);
    // The shape still cuts the picture: its margin stays clear.
    EXPECT_EQ(0, PixelAt(o.WorkImage, 0, 0)[3]);
}

TEST(BitmapPicture, RevealWindowStretchesACopyOfThePicture)
{
    auto o = MakeBitmapObject(0, 0, 12, 8, Pattern);
    // The window covers the middle half in each direction, columns 3 to 8 of 12, and leaves a band
    // on each side.
    const double window[4] = {0.25, 0.25, 0.75, 0.75};
    std::copy(window, window + 4, o->RevealRect);
    o->RevealSoftness = 1; // bands weighted like the middle: no change
    o->Render(0, nullptr, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(GetRValue(Pattern(x, y)), PixelAt(o->WorkImage, x, y)[2]) << x << "," << y;

    o->RevealSoftness = 2; // compressed bands show more of the edges
    o->Render(0, nullptr, 0);
    // Red grows with x, so a value above the original 50 means that column 2 now shows a part from
    // further right.
    EXPECT_GT(PixelAt(o->WorkImage, 2, 4)[2], GetRValue(Pattern(2, 4)));
    EXPECT_EQ(GetRValue(Pattern(2, 4)), PixelAt(o->Image, 2, 4)[2]); // the picture itself stays
}

/*
 * Checks how an object's picture and mask are reshaped, by the corner warp and by the nine-slice
 * stretch. The stretch and warp methods work in place on small buffers, and single bytes are
 * compared with values worked out by hand. Separate tests render whole objects and read the stage
 * log, to see under which settings the renderer runs each step at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "objects/CDrawObject.h"
#include "objects/RenderStage.h"
#include "tests/objects/EffectTestSupport.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// Renders once with a local log attached and looks for an exact stage name. The log has to be
// detached before returning, or a later render would write into an array that no longer exists.
bool RanStage(CDrawObject& object, const wchar_t* stage)
{
    CStringArray log;
    SetRenderStageLog(&log);
    object.Render(0, nullptr, 0);
    SetRenderStageLog(nullptr);
    for (INT_PTR i = 0; i < log.GetSize(); ++i)
        if (log[i] == stage)
            return true;
    return false;
}

// The rectangle is given as fractions with the same margin on all sides: an edge of 0.25 yields
// 0.25, 0.25, 0.75, 0.75, so each border band takes a quarter of the picture.
void SetReveal(CDrawObject& object, double edge, double softness)
{
    const double rect[4] = {edge, edge, 1 - edge, 1 - edge};
    std::copy(rect, rect + 4, object.RevealRect);
    object.RevealSoftness = softness;
}

// An 8 x 8 mask whose byte is ten times its column (row 0 on top).
std::vector<BYTE> ColumnRamp()
{
    std::vector<BYTE> mask(64);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            mask[static_cast<size_t>(y) * 8 + x] = static_cast<BYTE>(10 * x);
    return mask;
}

} // namespace

TEST(Perspective, IdentityCornersStillSoftenTheRim)
{
    EffectTarget t(10, 8);
    // With unmoved corners the direct call still fades the rim. The renderer test below shows that
    // such a bitmap skips the stage, which is what keeps its edges as they are.
    t.object->ResetPerspective();
    EXPECT_FALSE(t.object->HasPerspective());
    t.object->ApplyPerspective(t.mask.data());
    // The second ring gets 255 / 1.5 = 170. A pixel in both a second row and a second column is
    // divided twice: 170 / 1.5 = 113 with the fraction dropped.
    struct Case
    {
        int x, y, alpha;
    } cases[] = {
        {0, 4, 0},   {9, 4, 0},   {5, 0, 0},   {5, 7, 0}, // outer ring cleared
        {1, 4, 170}, {8, 4, 170}, {5, 1, 170}, // next ring / 1.5
        {1, 1, 113}, // both rings: twice
        {5, 4, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.alpha, t.Pixel(c.x, c.y)[3]) << c.x << "," << c.y;
    EXPECT_EQ(0, t.mask[4 * 10 + 0]);
    EXPECT_EQ(0, t.mask[0 * 10 + 5]);
    EXPECT_EQ(255, t.mask[4 * 10 + 5]);
}

TEST(Perspective, CornersPullThePictureOntoTheQuad)
{
    EffectTarget t(40, 20);
    // The right corners move to the middle: the right half is left empty.
    t.object->TransformCorners[1] = 0.5f;
    t.object->TransformCorners[3] = 0.5f;
    // Entries 1 and 3 are the x of the two right corners as fractions of the width. At 0.5 the
    // quad ends at column 20 of 40, so column 10 lies inside and column 30 outside, in picture and
    // mask alike.
    EXPECT_TRUE(t.object->HasPerspective());
    t.object->ApplyPerspective(t.mask.data());
    EXPECT_EQ(255, t.Pixel(10, 10)[3]);
    EXPECT_EQ(0, t.Pixel(30, 10)[3]);
    EXPECT_EQ(255, t.mask[10 * 40 + 10]);
    EXPECT_EQ(0, t.mask[10 * 40 + 30]);
}

TEST(Perspective, RendererWarpsOnlyBitmapsAndPackagesWithCorners)
{
    CDrawObject bitmap;
    FillPattern(bitmap.Image, 20, 20, 1);
    bitmap.BitmapWidth = bitmap.BitmapHeight = 20;
    bitmap.InitAsBitmap(CPoint(0, 0));
    EXPECT_FALSE(RanStage(bitmap, L"Perspective"));
    bitmap.TransformCorners[0] = 0.2f;
    EXPECT_TRUE(RanStage(bitmap, L"Perspective"));

    auto shape = MakeShape(false, 20, 20);
    shape->TransformCorners[0] = 0.2f;
    EXPECT_FALSE(RanStage(*shape, L"Perspective"));
}

TEST(NineSlice, SoftnessOneChangesNothing)
{
    CDrawObject object;
    SetReveal(object, 0.25, 1.0);
    for (bool nearest : {true, false}) {
        std::vector<BYTE> mask = ColumnRamp();
        object.StretchMaskNineSlice(8, 8, mask.data(), nearest);
        EXPECT_EQ(ColumnRamp(), mask) << nearest;
        CDIBSection picture, original;
        FillPattern(picture, 8, 6, 5);
        // Copied before the stretch, which overwrites its input. The match must be exact for both
        // kinds of sampling, because with equal weights each position falls on a whole pixel.
        original.CopyFrom(&picture);
        object.StretchImageNineSlice(8, 6, picture, nearest);
        EXPECT_TRUE(std::equal(picture.GetBits(), picture.GetBits() + 8 * 6 * 4, original.GetBits())) << nearest;
    }
}

TEST(NineSlice, HeavyBordersAreCompressed)
{
    // Bands of a quarter weighted twice: 8 columns weigh 12, so the
    // border columns step by 4/3 and the middle ones by 2/3.
    CDrawObject object;
    SetReveal(object, 0.25, 2.0);
    std::vector<BYTE> mask = ColumnRamp();
    object.StretchMaskNineSlice(8, 8, mask.data(), true);
    // The four border columns weigh 2 and the four middle ones 1, together 12. Columns 0 to 5 read
    // from 0, 1.33, 2.67, 3.33, 4 and 4.67 and drop the fraction, which gives 0, 10, 20, 30, 40,
    // 40.
    const BYTE expected[8] = {0, 10, 20, 30, 40, 40, 50, 70};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(expected[x], mask[4 * 8 + x]) << x;
}

TEST(NineSlice, SmoothSamplingIsCubic)
{
    CDrawObject object;
    SetReveal(object, 0.25, 2.0);
    CDIBSection picture;
    picture.Create(8, 8);
    BYTE* p = picture.GetBits();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            std::fill_n(p + (y * 8 + x) * 4, 4, static_cast<BYTE>(10 * x));
    object.StretchImageNineSlice(8, 8, picture, false);
    // Row 4 and column 4 map onto themselves; column 5 reads x = 4 2/3,
    // where the a = -1 kernel over 30, 40, 50, 60 gives 45.9.
    auto value = [&](int x, int y) { return picture.GetBits()[(y * 8 + x) * 4 + 1]; };
    EXPECT_EQ(40, value(4, 4));
    EXPECT_EQ(0, value(0, 4));
    // The kernel weights at 2/3 are about -0.074, 0.407, 0.815 and -0.148. They give 45.9, which
    // has to be rounded to 46 and not cut to 45.
    EXPECT_EQ(46, value(5, 4));
}

TEST(NineSlice, RendererReshapesTheMaskOnlyWithARevealRect)
{
    auto shape = MakeShape(false, 30, 30);
    EXPECT_FALSE(RanStage(*shape, L"Reveal stretch"));
    // Softness 1 would leave the mask unchanged, yet the stage runs: the reveal rectangle decides,
    // not the softness.
    SetReveal(*shape, 0.1, 1.0);
    EXPECT_TRUE(RanStage(*shape, L"Reveal stretch"));
}

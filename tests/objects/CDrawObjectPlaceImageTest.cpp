#include <gtest/gtest.h>

#include <vector>

#include "objects/CDrawObject.h"
#include "tests/objects/EffectTestSupport.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// A 6 x 4 vector object whose Image has a colour of its own in every pixel.
struct Placement : EffectTarget
{
    explicit Placement(BYTE alpha = 255) : EffectTarget(6, 4, RGB(1, 1, 1))
    {
        object->Image.Create(6, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                BYTE* p = PixelOf(object->Image, x, y);
                p[0] = static_cast<BYTE>(10 * x + 100);
                p[1] = static_cast<BYTE>(10 * y + 100);
                p[2] = 200;
                p[3] = alpha;
            }
    }
};

} // namespace

TEST(PlaceImage, IdentityPlacementReplacesPictureAndMask)
{
    Placement t(180);
    t.object->PlaceImage(t.mask.data(), t.object->WorkImage, true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const BYTE* p = t.Pixel(x, y);
            EXPECT_EQ(10 * x + 100, p[0]);
            EXPECT_EQ(10 * y + 100, p[1]);
            EXPECT_EQ(180, p[3]);
            EXPECT_EQ(180, t.mask[static_cast<size_t>(y) * 6 + x]);
        }
}

TEST(PlaceImage, BlendingMixesByTheImageAlpha)
{
    Placement t(51); // a = 0.2
    t.object->PlaceImage(nullptr, t.object->WorkImage, false);
    const BYTE* p = t.Pixel(2, 1);
    EXPECT_EQ(static_cast<int>(120 * 0.2 + 1 * 0.8), p[0]);
    EXPECT_EQ(static_cast<int>(200 * 0.2 + 1 * 0.8), p[2]);
    EXPECT_EQ(255, p[3]); // the target keeps its alpha
}

TEST(PlaceImage, OffsetAndScale)
{
    // Half the width to the right: columns 0 and 1 fall outside the picture.
    Placement t;
    t.object->LayerOffsetX = 0.5; // px = trunc(-(6 x 0.5)) = -3: image column j - 3
    t.object->PlaceImage(t.mask.data(), t.object->WorkImage, true);
    EXPECT_EQ(0, t.Pixel(1, 2)[3]);
    EXPECT_EQ(0, t.mask[2 * 6 + 1]);
    EXPECT_EQ(0, t.Pixel(2, 2)[3]); // column -1: only outside neighbours
    EXPECT_EQ(100, t.Pixel(3, 2)[0]);
    EXPECT_EQ(120, t.Pixel(5, 2)[0]);

    // A scale of 0 is stored back as 0.001.
    Placement zero;
    zero.object->LayerScaleX = 0;
    zero.object->PlaceImage(nullptr, zero.object->WorkImage, false);
    EXPECT_EQ(0.001, zero.object->LayerScaleX);
}

TEST(PlaceImage, PlainBitmapsAndMismatchedTargetsAreLeftAlone)
{
    Placement bitmap;
    bitmap.object->Type = OBJ_BITMAPC;
    bitmap.object->PlaceImage(bitmap.mask.data(), bitmap.object->WorkImage, true);
    EXPECT_EQ(1, bitmap.Pixel(2, 2)[0]);
    bitmap.object->PackageLength = 1; // a package is placed
    bitmap.object->PlaceImage(bitmap.mask.data(), bitmap.object->WorkImage, true);
    EXPECT_EQ(120, bitmap.Pixel(2, 2)[0]);
    bitmap.object->PackageLength = 0;

    Placement small;
    CDIBSection other;
    other.Create(3, 3);
    other.FillOpaque(RGB(1, 1, 1));
    small.object->PlaceImage(small.mask.data(), other, true);
    EXPECT_EQ(1, EffectTarget::PixelOf(other, 1, 1)[0]);
}

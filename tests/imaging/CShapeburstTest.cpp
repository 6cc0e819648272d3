#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "imaging/CShapeburst.h"

namespace {

// Opens the raw distance transform to the tests.
class ShapeburstProbe : public CShapeburst
{
public:
    using CShapeburst::DistanceTransform;
};

// A w x h mask (top row first) with 255 inside the rectangle [x0, x1) x [y0, y1).
std::vector<BYTE> RectMask(int w, int h, int x0, int y0, int x1, int y1)
{
    std::vector<BYTE> mask(static_cast<size_t>(w) * h, 0);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            mask[static_cast<size_t>(y) * w + x] = 255;
    }
    return mask;
}

// Colour bytes of image row y (the bitmap is stored bottom row first).
const BYTE* BurstPixel(const std::vector<BYTE>& bits, int w, int h, int x, int y)
{
    return bits.data() + (static_cast<size_t>(h - 1 - y) * w + x) * 4;
}

} // namespace

TEST(CShapeburst, DistanceOfSolidRectangle)
{
    const int w = 12;
    const int h = 10;
    std::vector<BYTE> mask = RectMask(w, h, 2, 2, 9, 8);
    std::vector<float> map(static_cast<size_t>(w) * h, -1.0f);
    const float maximum = ShapeburstProbe::DistanceTransform(mask.data(), w, h, map.data());
    auto at = [&](int x, int y) { return map[static_cast<size_t>(y) * w + x]; };
    const float nextToLowerOrRight = 1.0f + 255.0f / 256.0f;
    // Empty pixels are 0; pixels with an empty left or upper neighbour are 1.
    EXPECT_EQ(0.0f, at(0, 0));
    EXPECT_EQ(0.0f, at(9, 5));
    EXPECT_EQ(1.0f, at(2, 2));
    EXPECT_EQ(1.0f, at(5, 2));
    EXPECT_EQ(1.0f, at(2, 7));
    // Other pixels beside the lower or right outline.
    EXPECT_EQ(nextToLowerOrRight, at(5, 7));
    EXPECT_EQ(nextToLowerOrRight, at(8, 5));
    // Growing by one a step inward.
    EXPECT_EQ(2.0f, at(3, 3));
    EXPECT_EQ(3.0f, at(4, 4));
    // The scan toward the lower right stops one ring short of the bottom edge here.
    EXPECT_EQ(3.0f + 255.0f / 256.0f, at(5, 5));
    EXPECT_EQ(3.0f + 255.0f / 256.0f, maximum);
}

TEST(CShapeburst, ShapeTouchingRightBorderKeepsEmptyPixelsAtZero)
{
    const int w = 6;
    const int h = 5;
    std::vector<BYTE> mask = RectMask(w, h, 2, 0, 6, 3);
    std::vector<float> map(static_cast<size_t>(w) * h, -1.0f);
    ShapeburstProbe::DistanceTransform(mask.data(), w, h, map.data());
    for (int y = 3; y < h; ++y)
        EXPECT_EQ(0.0f, map[static_cast<size_t>(y) * w + w - 1]);
    for (int y = 0; y < 3; ++y)
        EXPECT_GT(map[static_cast<size_t>(y) * w + w - 1], 0.0f);
}

TEST(CShapeburst, EmptyMaskPaintsEdgeColourEverywhere)
{
    const int w = 5;
    const int h = 4;
    std::vector<BYTE> mask(static_cast<size_t>(w) * h, 0);
    std::vector<BYTE> bits(static_cast<size_t>(w) * h * 4, 77);
    CShapeburst burst;
    burst.GradientFill(bits.data(), mask.data(), w, h, 6, RGB(255, 0, 0), RGB(10, 20, 30), 128);
    for (size_t i = 0; i < bits.size(); i += 4) {
        EXPECT_EQ(30, bits[i]);
        EXPECT_EQ(20, bits[i + 1]);
        EXPECT_EQ(10, bits[i + 2]);
        EXPECT_EQ(77, bits[i + 3]);
    }
}

TEST(CShapeburst, GradientRunsFromEdgeToCentreAlongTheCurve)
{
    // A 7 x 7 square in a 9 x 9 mask: depths 1, 2, 3, 4 toward its middle;
    // normalised, the ring at depth 2 sits at v = 0.5.
    const int w = 9;
    const int h = 9;
    std::vector<BYTE> mask = RectMask(w, h, 1, 1, 8, 8);
    struct Case
    {
        int curve;
        double x; // expected X at v = 0.5
    } cases[] = {
        {128, 0.5}, {127, 0.5}, {255, 1.0 - std::sin(3.14159265358979 / 4)}, {0, std::cos(3.14159265358979 / 4)}};
    for (const Case& c : cases) {
        std::vector<BYTE> bits(static_cast<size_t>(w) * h * 4, 0);
        CShapeburst burst;
        burst.GradientFill(bits.data(), mask.data(), w, h, 6, RGB(0, 0, 200), RGB(0, 0, 0), c.curve);
        // Blue runs from 200 (centre) to 0 (edge).
        EXPECT_EQ(200, BurstPixel(bits, w, h, 4, 4)[0]) << c.curve;
        EXPECT_EQ(0, BurstPixel(bits, w, h, 0, 0)[0]) << c.curve;
        EXPECT_NEAR(200 * (1.0 - c.x), BurstPixel(bits, w, h, 2, 2)[0], 1.0) << c.curve;
    }
}

TEST(CShapeburst, ShadeMaskFadesTowardTheOutline)
{
    const int w = 11;
    const int h = 11;
    std::vector<BYTE> mask = RectMask(w, h, 1, 1, 10, 10);
    {
        // Strength 0 touches nothing.
        std::vector<BYTE> bits(static_cast<size_t>(w) * h * 4, 90);
        std::vector<BYTE> copy = mask;
        CShapeburst burst;
        burst.ShadeMask(bits.data(), copy.data(), w, h, 6, 0, 1, 0);
        EXPECT_EQ(std::vector<BYTE>(bits.size(), 90), bits);
        EXPECT_EQ(mask, copy);
    }
    {
        // Full strength: the middle keeps its mask, the outline is cleared;
        // the faded mask goes into the alpha and back into the mask.
        std::vector<BYTE> bits(static_cast<size_t>(w) * h * 4, 90);
        std::vector<BYTE> copy = mask;
        CShapeburst burst;
        burst.ShadeMask(bits.data(), copy.data(), w, h, 6, 255, 1, 0);
        const int centre = BurstPixel(bits, w, h, 5, 5)[3];
        const int rim = BurstPixel(bits, w, h, 1, 5)[3];
        EXPECT_GT(centre, 150);
        EXPECT_LT(rim, 60);
        EXPECT_EQ(90, BurstPixel(bits, w, h, 5, 5)[0]);
        EXPECT_EQ(centre, copy[5 * w + 5]);
        EXPECT_EQ(rim, copy[5 * w + 1]);
    }
    {
        // Inverted: the middle fades instead of the outline.
        std::vector<BYTE> bits(static_cast<size_t>(w) * h * 4, 90);
        std::vector<BYTE> copy = mask;
        CShapeburst burst;
        burst.ShadeMask(bits.data(), copy.data(), w, h, 6, 255, 1, 1);
        EXPECT_LT(BurstPixel(bits, w, h, 5, 5)[3], 60);
        EXPECT_GT(BurstPixel(bits, w, h, 3, 5)[3], BurstPixel(bits, w, h, 5, 5)[3]);
    }
    {
        // Colour variant: the mask stays, colours lighten where the fade is low.
        std::vector<BYTE> bits(static_cast<size_t>(w) * h * 4, 90);
        std::vector<BYTE> copy = mask;
        CShapeburst burst;
        burst.ShadeMask(bits.data(), copy.data(), w, h, 6, 255, 0, 0);
        EXPECT_EQ(mask, copy);
        EXPECT_EQ(255, BurstPixel(bits, w, h, 0, 0)[0]);
        EXPECT_LT(BurstPixel(bits, w, h, 5, 5)[0], 200);
        EXPECT_EQ(90, BurstPixel(bits, w, h, 0, 0)[3]);
    }
}

TEST(CShapeburst, OtherTypesLeaveTheBitmapAlone)
{
    std::vector<BYTE> mask = RectMask(4, 4, 1, 1, 3, 3);
    std::vector<BYTE> bits(4 * 4 * 4, 5);
    CShapeburst burst;
    burst.GradientFill(bits.data(), mask.data(), 4, 4, 2, RGB(1, 2, 3), RGB(4, 5, 6), 128);
    burst.ShadeMask(bits.data(), mask.data(), 4, 4, 0, 255, 1, 0);
    EXPECT_EQ(std::vector<BYTE>(bits.size(), 5), bits);
}

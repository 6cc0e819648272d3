/*
 * Checks how a map of (dx, dy) entries displaces pixels, from the samplers up to a rendered shape.
 * An entry tells how far from a pixel its new value is fetched, so content moves against the sign
 * of the entry. Expected values for the small planes are worked out by hand, while pictures and
 * shaken masks are compared with an untouched copy or a second run. The shake test draws from the
 * global std::rand sequence and therefore seeds it before comparing two objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "objects/CDrawObject.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

TEST(DrawObjectWarp, SamplersMixNeighboursAndStayInside)
{
    // The position (0.5, 0.5) lies midway between the first two entries of the first two rows, so
    // dx is (0 + 4 + 2 + 6) / 4 = 3 and dy is (0 + 8 + 0 + 4) / 4 = 3.
    const LiquifyEntry map[9] = {{0, 0}, {4, 8}, {0, 0}, {2, 0}, {6, 4}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    const LiquifyEntry mid = CDrawObject::SampleLiquifyMap(map, 3, 3, 0.5, 0.5);
    EXPECT_FLOAT_EQ(mid.dx, 3);
    EXPECT_FLOAT_EQ(mid.dy, 3);
    // Outside the map the displacement is zero, not that of the nearest entry: at x = -0.5,
    // holding on to column 0 would give dx (0 + 2) / 2 = 1.
    for (double x : {-0.5, 2.0, 2.5}) {
        const LiquifyEntry out = CDrawObject::SampleLiquifyMap(map, 3, 3, x, 0.5);
        EXPECT_EQ(out.dx, 0) << x;
        EXPECT_EQ(out.dy, 0) << x;
    }

    // Planes, unlike maps, are read at their nearest edge when the position is outside: (0.5, -2)
    // acts as (0.5, 0) and gives (10 + 20) / 2 = 15, and (9, 9) gives the far corner, 40.
    const BYTE plane[4] = {10, 20, 30, 40};
    struct Case
    {
        double x, y;
        int value;
    } cases[] = {{0.5, 0.5, 25}, {1, 0, 20}, {9, 9, 40}, {-3, 0, 10}, {0.5, -2, 15}};
    for (const Case& c : cases) {
        EXPECT_EQ(CDrawObject::SamplePlane(plane, 2, 2, c.x, c.y), c.value) << c.x << "," << c.y;
        BYTE image[16];
        // With equal blue, green and red the picture must give the plane's values. Alpha is 0
        // throughout, so these results also show that colours are not weighted by alpha.
        for (int i = 0; i < 4; ++i)
            image[i * 4] = image[i * 4 + 1] = image[i * 4 + 2] = plane[i], image[i * 4 + 3] = 0;
        BYTE bgr[3];
        CDrawObject::SampleImage(image, 2, 2, c.x, c.y, bgr);
        EXPECT_EQ(bgr[0], c.value);
        EXPECT_EQ(bgr[2], c.value);
    }
}

// A 5 x 4 plane, top row first, value 10 x column + row.
std::vector<BYTE> RampPlane()
{
    std::vector<BYTE> plane(20);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            plane[y * 5 + x] = static_cast<BYTE>(10 * x + y);
    return plane;
}

TEST(DrawObjectWarp, PlaneMovesByTheMap)
{
    // The map counts rows from the bottom and reads (0, 0) on its last
    // column and top row, which therefore stay.
    struct Case
    {
        // With dx 1 the pixel (2, 2) fetches column 3, which is 10 x 3 + 2 = 32. With dy 1 it
        // fetches from the row above, since map rows count upwards, and gets 21.
        float dx, dy;
        int x, y; // y from the top
        int value;
    } cases[] = {
        {1, 0, 2, 2, 32}, {1, 0, 4, 2, 42}, {1, 0, 2, 0, 20}, {0, 1, 2, 2, 21}, {0, 1, 2, 3, 22}, {0, 0, 3, 1, 31},
    };
    for (const Case& c : cases) {
        std::vector<LiquifyEntry> map(20, LiquifyEntry{c.dx, c.dy});
        // The warp writes into the plane it is given, so each case needs a fresh ramp.
        std::vector<BYTE> plane = RampPlane();
        CDrawObject::WarpPlane(map.data(), plane.data(), 5, 4);
        EXPECT_EQ(plane[c.y * 5 + c.x], c.value) << c.dx << "," << c.dy << " at " << c.x << "," << c.y;
    }
}

TEST(DrawObjectWarp, ImageTakesDisplacedColoursWithoutAlpha)
{
    CDIBSection picture;
    FillPattern(picture, 5, 4, 2);
    CDIBSection original;
    original.CopyFrom(&picture);
    std::vector<LiquifyEntry> map(20, LiquifyEntry{0, 0});
    CDrawObject::WarpImage(map.data(), &picture, 5, 4);
    EXPECT_EQ(0, std::memcmp(original.GetBits(), picture.GetBits(), 5 * 4 * 4));

    // One entry now fetches from the column to its right. Map and picture both store the bottom
    // row first, so the same index addresses the pixel in either.
    map[1 * 5 + 1] = {1, 0};
    CDrawObject::WarpImage(map.data(), &picture, 5, 4);
    const BYTE* moved = picture.GetBits() + (1 * 5 + 1) * 4;
    const BYTE* source = original.GetBits() + (1 * 5 + 2) * 4;
    EXPECT_EQ(moved[0], source[0]);
    EXPECT_EQ(moved[2], source[2]);
    // A displaced pixel takes only colours from its source and ends with a fourth byte of 0,
    // whereas the zero map above kept that byte.
    EXPECT_EQ(moved[3], 0);
    EXPECT_EQ(0, std::memcmp(picture.GetBits(), original.GetBits(), 4 * 4));

    // A map of another size leaves the picture alone.
    CDrawObject::WarpImage(map.data(), &picture, 4, 5);
    EXPECT_EQ(moved[3], 0);
}

// The disc's radius is a third of the side. For side 40 that is about 13.3 around the middle,
// leaving more than 6 pixels to the border, so shifts of up to 3.5 do not push the edge out of the
// mask.
std::vector<BYTE> DiscMask(int side)
{
    std::vector<BYTE> mask(static_cast<size_t>(side) * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double dx = x - side / 2.0;
            const double dy = y - side / 2.0;
            mask[y * side + x] = dx * dx + dy * dy < side * side / 9.0 ? 255 : 0;
        }
    return mask;
}

TEST(DrawObjectWarp, ShakeIsRepeatableAndKeptBetweenRenders)
{
    CDrawObject first;
    // An amount of 0 must return before a map is made: the mask stays as it was and no cache
    // appears.
    first.NPRShakeCoef = 0;
    std::vector<BYTE> untouched = DiscMask(40);
    first.ShakeMask(untouched.data(), 40, 40);
    EXPECT_EQ(untouched, DiscMask(40));
    EXPECT_EQ(first.PaintLayerCache, nullptr);

    // a = (40 / 20 + 5) x 100 / 100 = 7: every shift within 7 / 2.
    first.NPRShakeCoef = 100;
    std::srand(5);
    std::vector<BYTE> a = DiscMask(40);
    first.ShakeMask(a.data(), 40, 40);
    EXPECT_NE(a, DiscMask(40));
    ASSERT_NE(first.PaintLayerCache, nullptr);
    EXPECT_EQ(first.ShakeMapAmount, 100);
    // The cache holds floats, and 3.51 leaves a little room for rounding above the limit of 3.5.
    for (int i = 0; i < 200; ++i)
        EXPECT_LE(std::fabs(first.PaintLayerCache[i]), 3.51f);

    // This object never sets NPRShakeCoef, so equal masks depend on the same seed and also on the
    // initial amount acting like 100.
    CDrawObject second;
    std::srand(5);
    std::vector<BYTE> b = DiscMask(40);
    second.ShakeMask(b.data(), 40, 40);
    EXPECT_EQ(a, b);

    // Frame skip 0: the map stays, whatever the generator gives now.
    std::srand(99);
    std::vector<BYTE> c = DiscMask(40);
    second.ShakeMask(c.data(), 40, 40);
    EXPECT_EQ(a, c);

    // A due frame or a new amount makes a new map.
    const float kept = second.PaintLayerCache[0];
    second.NPRFrameSkip = 2;
    second.AnimationFrame = 4;
    second.NPR_Fill_on = 1;
    std::vector<BYTE> d = DiscMask(40);
    second.ShakeMask(d.data(), 40, 40);
    EXPECT_NE(second.PaintLayerCache[0], kept);
    // Turning the frame skip off again leaves the changed amount as the only reason for a new map.
    // The mask d is already shaken by now, which does not matter because only the map is checked.
    second.NPRFrameSkip = 0;
    second.NPRShakeCoef = 50;
    const float before = second.PaintLayerCache[0];
    second.ShakeMask(d.data(), 40, 40);
    EXPECT_NE(second.PaintLayerCache[0], before);
    EXPECT_EQ(second.ShakeMapAmount, 50);
}

TEST(DrawObjectWarp, LiquifiedMaskRendersThroughTheMap)
{
    auto plain = MakeShape(false, 30, 30);
    plain->CreateLiquifyMap();
    auto warped = MakeShape(false, 30, 30);
    warped->CreateLiquifyMap();
    const int w = warped->LiquifyWidth;
    const int h = warped->LiquifyHeight;
    for (int i = 0; i < w * h; ++i)
        warped->LiquifyMap[i] = {-4, 0};
    warped->Render(0, nullptr, 0);
    // Sampling 4 columns to the left moves the shape's left edge right.
    const CDIBSection& a = plain->WorkImage;
    const CDIBSection& b = warped->WorkImage;
    ASSERT_EQ(a.m_nWidth, b.m_nWidth);
    const int row = a.m_nHeight / 2;
    // Here -1 means that no edge was found. If both rows were empty, the last check would compare
    // -1 with 3 and fail instead of passing by accident.
    int firstA = -1, firstB = -1;
    for (int x = 0; x < a.m_nWidth && (firstA < 0 || firstB < 0); ++x) {
        if (firstA < 0 && a.GetBits()[(row * a.m_nWidth + x) * 4 + 3] > 128)
            firstA = x;
        if (firstB < 0 && b.GetBits()[(row * b.m_nWidth + x) * 4 + 3] > 128)
            firstB = x;
    }
    EXPECT_EQ(firstB, firstA + 4);
}

} // namespace

/*
 * Checks the read-only queries that turn an object's stored fractions and flags into pixels,
 * indices and yes or no answers. The box is set first, since light points, transparency handles
 * and nodes are all computed from it. Indices out of range and settings that do not apply are
 * asked for as well, because these queries answer them with fixed values instead of failing. The
 * last test feeds the static cubic sampler directly.
 */
#include <gtest/gtest.h>

#include "objects/CDrawObject.h"
#include "tests/objects/BitmapTestSupport.h"
#include "tests/objects/ObjectTestSupport.h"

TEST(ObjectQueries, LightsByIndexAndKey)
{
    CDrawObject o;
    o.Box.SetOuter(0, 0, 200, 100, 0);
    auto* light = new CLightItem;
    light->m_type = CLightItem::Spot;
    light->m_distance = 0.5;
    light->m_azimuth = 1.25;
    light->m_elevation = 0.75;
    light->m_cone = 0.5;
    light->m_focus = 2;
    light->m_aimX = 0.25;
    light->m_aimY = 0.999;
    o.Lights.AddLight(light);
    EXPECT_EQ(1, o.GetLightCount());
    // The aim is a fraction of the 200 x 100 box: 0.25 x 200 = 50, and 0.999 x 100 = 99.9 is cut
    // to 99. An index without a light yields (5000, 5000), far outside this box.
    EXPECT_EQ(CPoint(50, 99), o.GetLightPoint(0));
    EXPECT_EQ(CPoint(5000, 5000), o.GetLightPoint(1));

    // Keys are matched regardless of case. The stored distance of 0.5 is returned in pixels, 0.5 x
    // 200 = 100, while angles, cone and focus come back as stored. An unknown key reads 0, as does
    // an unknown light.
    struct Case
    {
        const wchar_t* key;
        double value;
    } cases[] = {{L"DIST", 100}, {L"dist", 100}, {L"Azim", 1.25}, {L"ELEV", 0.75},
                 {L"TYPE", 3},   {L"CONE", 0.5}, {L"focus", 2},   {L"SIZE", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.value, o.GetLightValue(0, c.key)) << CStringA(c.key).GetString();
    EXPECT_EQ(0.0, o.GetLightValue(3, L"DIST"));
}

TEST(ObjectQueries, TransparencyHandles)
{
    CDrawObject o;
    o.Box.SetOuter(10, 20, 100, 50, 2);
    o.TranspType = L"Linear.tmb";
    // Start x, end x, position of the middle handle, start y, end y, as fractions of the outer box
    // including its border: 10 + 0.1 x 100 = 20 and 20 + 0.5 x 50 = 45. Each handle reaches 4
    // pixels to every side of its point.
    const double geometry[5] = {0.1, 0.9, 0.25, 0.5, 0.5};
    std::copy(geometry, geometry + 5, o.TranspGeometry);
    RECT start, end, middle;
    o.GetTransparencyHandles(&start, &end, &middle);
    EXPECT_EQ(CRect(16, 41, 24, 49), CRect(start)); // (20, 45)
    EXPECT_EQ(CRect(96, 41, 104, 49), CRect(end)); // (100, 45)
    EXPECT_EQ(CRect(36, 41, 44, 49), CRect(middle)); // 20 + 80 x 0.25

    o.TranspType = L"Flat.tmb";
    // The rectangles still hold the handles of the first call, so a type without handles has to
    // empty all three itself.
    o.GetTransparencyHandles(&start, &end, &middle);
    EXPECT_TRUE(::IsRectEmpty(&start) && ::IsRectEmpty(&end) && ::IsRectEmpty(&middle));
}

TEST(ObjectQueries, NodesCentreAndBounds)
{
    auto shape = MakeShape(false, 44, 24); // box (2, 2) 40 x 20
    EXPECT_EQ(CPoint(22, 12), shape->GetOuterCenter());
    EXPECT_EQ(CPoint(2, 2), shape->GetNodePoint(0));
    EXPECT_EQ(0, shape->HitNode(POINT{3, 3}, 2));
    EXPECT_EQ(-1, shape->HitNode(POINT{20, 12}, 2));
    // The integer division drops an incomplete group of three: an outline of 13 points counts as
    // 12.
    EXPECT_EQ(3 * (shape->Outline.GetCount() / 3), shape->GetOutlineNodeCount());
    const CRect bounds = shape->GetBoundsRect();
    EXPECT_NEAR(0, bounds.left, 1);
    EXPECT_NEAR(44, bounds.right, 1);

    auto bitmap = MakeFlatBitmap(7, 9, 10, 10, 0);
    // A bitmap without an envelope has no nodes of its own, and even index 3 gives its top-left
    // corner.
    EXPECT_EQ(CPoint(7, 9), bitmap->GetNodePoint(3));
    EXPECT_EQ(CRect(7, 9, 17, 19), bitmap->GetBoundsRect());
    EXPECT_EQ(-1, bitmap->HitNode(POINT{7, 9}, 2));
    bitmap->Path.m_hasEnvelope = 1; // its envelope corners can be hit now
    EXPECT_EQ(0, bitmap->HitNode(POINT{7, 9}, 2));
    EXPECT_EQ(7, bitmap->HitNode(POINT{17, 19}, 2));
    EXPECT_TRUE(bitmap->HasEnvelope());
    EXPECT_EQ(bitmap->Image.GetBits(), bitmap->GetBitmapBits());
    // The picture is still there; a width of 0 alone makes the object report no bits.
    bitmap->BitmapWidth = 0;
    EXPECT_EQ(nullptr, bitmap->GetBitmapBits());
}

TEST(ObjectQueries, PaintableLayerAndSubpictureIndex)
{
    // For a bitmap BitmapPaintOff decides, unless a package length makes that switch irrelevant. A
    // vector object is paintable only with PaintLayerOn.
    struct Case
    {
        int type;
        int packageLength;
        int paintOff;
        int paintLayerOn;
        BOOL paintable;
    } cases[] = {
        {OBJ_BITMAPC, 0, 0, 0, TRUE}, {OBJ_BITMAPC, 0, 1, 0, FALSE}, {OBJ_BITMAPC, 4, 1, 0, TRUE},
        {OBJ_BEZIER, 0, 0, 0, FALSE}, {OBJ_BEZIER, 0, 0, 1, TRUE},
    };
    for (const Case& c : cases) {
        CDrawObject o;
        o.Type = c.type;
        o.PackageLength = c.packageLength;
        o.BitmapPaintOff = c.paintOff;
        o.PaintLayerOn = c.paintLayerOn;
        EXPECT_EQ(c.paintable, o.HasPaintableLayer()) << c.type << c.packageLength << c.paintOff;
    }
    CDrawObject o;
    // Values above 100 hold a sub-picture number, here 103 - 100 = 3; an ordinary bevel gives 0.
    o.BevelType = 103;
    EXPECT_EQ(3, o.GetSubpictureIndex());
    o.BevelType = SMOOTH;
    EXPECT_EQ(0, o.GetSubpictureIndex());
}

TEST(ObjectQueries, SampleCubic)
{
    // One row of four grey samples repeated on four rows, one byte a pixel.
    struct Case
    {
        // The x fraction runs from the second sample to the third, so 0.0 returns sample 1. At 0.5
        // the samples 0, 255, 255, 0 sum to 318.75 and the opposite row to -63.75, which is why
        // the result has to be clamped to a byte.
        BYTE samples[4];
        double x;
        int expected;
    } cases[] = {
        {{50, 50, 50, 50}, 0.3, 50}, // flat stays flat
        {{0, 100, 200, 0}, 0.0, 100}, // on a sample: that sample
        {{0, 100, 200, 0}, 0.5, 188}, // weights -1/8, 5/8, 5/8, -1/8: 187.5 rounded
        {{0, 255, 255, 0}, 0.5, 255}, // overshoot is clamped
        {{255, 0, 0, 255}, 0.5, 0}, // undershoot is clamped
    };
    const int columns[4] = {0, 1, 2, 3};
    const int rows[4] = {0, 1, 2, 3};
    for (const Case& c : cases) {
        BYTE data[16];
        for (int r = 0; r < 4; ++r)
            std::copy(c.samples, c.samples + 4, data + r * 4);
        // y is a whole number and the four rows are equal, so only x influences the result.
        EXPECT_EQ(c.expected, CDrawObject::SampleCubic(data, 4, c.x, 7.0, columns, rows, 0)) << c.x;
    }
}

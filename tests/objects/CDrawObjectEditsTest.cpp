/*
 * Checks edits to nodes, skew handles and lights of an object. Edits arrive in pixels, while
 * outlines and lights are stored as fractions of the object's size and paths in thousandths, so
 * most expected numbers are conversions between these units. Each test makes an object of known
 * size, applies an edit and reads back the stored points, the refitted box or the returned
 * rectangle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "objects/CDrawObject.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// Copies the coordinates and not the item pointers, so a list taken before an edit still shows the
// old positions afterwards.
std::vector<POINTFLOAT> OutlinePoints(const CDrawObject& o)
{
    std::vector<POINTFLOAT> points;
    POSITION pos = o.Outline.m_items.GetHeadPosition();
    while (pos != nullptr) {
        // GetNext returns the current item and moves pos on; pos becomes null after the last one.
        const CBezierItem* item = o.Outline.m_items.GetNext(pos);
        points.push_back({static_cast<float>(item->m_x), static_cast<float>(item->m_y)});
    }
    return points;
}

// A rectangle path of outer size 104 x 54 (border 2).
std::unique_ptr<CDrawObject> MakeRectanglePath()
{
    return MakePathObject({{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}}, 104, 54);
}

std::unique_ptr<CDrawObject> MakeBitmapObject(int width, int height)
{
    auto o = std::make_unique<CDrawObject>();
    FillPattern(o->Image, width, height, 2);
    o->BitmapWidth = width;
    o->BitmapHeight = height;
    o->InitAsBitmap(CPoint(0, 0));
    return o;
}

CLightItem* AddLight(CDrawObject& o)
{
    // The object keeps this very pointer, so a test can watch later edits through the one returned
    // here.
    auto* light = new CLightItem;
    o.Lights.AddLight(light);
    return light;
}

} // namespace

TEST(NodeEdits, SharpNodeOnAnAnchorOnly)
{
    auto ellipse = MakeShape(true, 104, 54);
    const std::vector<POINTFLOAT> before = OutlinePoints(*ellipse);
    // Index 4 is a control point: nothing moves, the box is still refitted.
    const CRect rect = ellipse->SetNodeSharp(4, 1);
    // Read after the edit, because the call refits the box. The returned rectangle is this one
    // grown by 3 pixels on each side.
    CRect expected = ellipse->GetOuterRect();
    expected.InflateRect(3, 3);
    EXPECT_EQ(expected, rect);
    std::vector<POINTFLOAT> after = OutlinePoints(*ellipse);
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(before[i].x, after[i].x, 1e-6) << i;
        EXPECT_NEAR(before[i].y, after[i].y, 1e-6) << i;
    }
    // The top anchor (index 3) takes both neighbouring controls onto itself.
    ellipse->SetNodeSharp(3, 1);
    after = OutlinePoints(*ellipse);
    // Every third point is an anchor, so the controls belonging to anchor 3 are points 2 and 4.
    for (int i : {2, 4}) {
        EXPECT_NEAR(after[3].x, after[i].x, 1e-6) << i;
        EXPECT_NEAR(after[3].y, after[i].y, 1e-6) << i;
    }
    EXPECT_EQ(1, ellipse->Rendered);
}

TEST(NodeEdits, SkewMovesTheEdgesAndRefitsTheBox)
{
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<CDrawObject>()> make;
        // Pixels by which each edge is shifted: top and bottom sideways, right and left up or
        // down. Shifting the top of a shape 100 wide by 10 makes it 110 wide; moving the right
        // side down by 6 turns height 50 into 56.
        int top, right, bottom, left;
        double width, height; // inner size afterwards
        // A bitmap has no points of its own to move, so its skew is held in an envelope; paths and
        // outlines have their points changed.
        bool envelope;
    } cases[] = {
        {"path", MakeRectanglePath, 10, 0, 0, 0, 110, 50, false},
        {"path, no shift", MakeRectanglePath, 0, 0, 0, 0, 100, 50, false},
        {"path, right side down", MakeRectanglePath, 0, 6, 0, 0, 100, 56, false},
        {"outline", [] { return MakeShape(false, 104, 54); }, 0, 0, -8, 0, 108, 50, false},
        {"bitmap", [] { return MakeBitmapObject(40, 20); }, 10, 0, 0, 0, 50, 20, true},
        {"lens",
         [] {
             auto o = MakeShape(true, 104, 54);
             // A lens must ignore the skew and keep its 100 x 50 box.
             o->DropType = EFF_MAGNIF;
             return o;
         },
         10, 0, 0, 0, 100, 50, false},
        {"package",
         [] {
             auto o = MakeBitmapObject(40, 20);
             // Package data makes the bitmap a package, which keeps its size under the same shift
             // that widens a plain bitmap from 40 to 50.
             const BYTE blob[] = {1, 2, 3};
             o->SetPackageData(blob, 3);
             return o;
         },
         10, 0, 0, 0, 40, 20, false},
    };
    for (const Case& c : cases) {
        auto o = c.make();
        const double left = o->Box.m_left;
        o->SkewByHandles(c.top, c.right, c.bottom, c.left);
        EXPECT_NEAR(c.width, o->Box.m_width, 1e-6) << c.what;
        EXPECT_NEAR(c.height, o->Box.m_height, 1e-6) << c.what;
        // A bottom shift of -8 pushes the left edge out by 8; shifts of 0 or more leave it in
        // place.
        EXPECT_NEAR(left + std::min(c.bottom, 0), o->Box.m_left, 1e-6) << c.what;
        EXPECT_EQ(c.envelope ? 1 : 0, o->Path.m_hasEnvelope) << c.what;
    }
    // The top-left corner of the skewed path moved right by 10 of 114 pixels.
    auto path = MakeRectanglePath();
    path->SkewByHandles(10, 0, 0, 0);
    // Adding the shift to the outer width gives 104 + 10 = 114, so the corner sits at 10 / 114 *
    // 1000, about 87.7 thousandths.
    EXPECT_NEAR(10.0 / 114 * 1000, path->Path.GetItem(0)->m_x, 1e-6);
    EXPECT_NEAR(0, path->Path.GetItem(3)->m_x, 1e-6);
}

TEST(NodeEdits, FinishRefitsOnlyAfterAChange)
{
    auto o = MakeRectanglePath();
    // Clears the change mark left by building the path, so that MoveNode below is what triggers
    // the refit.
    o->Path.TakeGeometryChanged();
    o->MoveNode(1, 20, 0); // top-right corner 20 pixels right
    o->FinishNodeEdit();
    EXPECT_NEAR(120, o->Box.m_width, 1e-6);
    // The new inner width 120 plus the border of 2 on both sides.
    EXPECT_EQ(124, o->WorkImage.m_nWidth);
    // Works as a probe: the second finish finds no change, so it must not render and the 0 stays.
    // It still returns the rectangle, 124 x 54 grown by 3 on each side.
    o->Rendered = 0;
    const CRect rect = o->FinishNodeEdit();
    EXPECT_EQ(0, o->Rendered);
    EXPECT_EQ(CRect(-3, -3, 127, 57), rect);
}

TEST(LightEdits, AimPointAndValuesByKey)
{
    auto o = MakeShape(false, 200, 100);
    CLightItem* light = AddLight(*o);
    EXPECT_EQ(light, o->SetLightPoint(0, 50, 25));
    // Aim points are fractions of the outer size: 50 / 200 and 25 / 100 are both 0.25.
    EXPECT_DOUBLE_EQ(0.25, light->m_aimX);
    EXPECT_DOUBLE_EQ(0.25, light->m_aimY);
    EXPECT_EQ(nullptr, o->SetLightPoint(1, 50, 25));

    // Keys match in any letter case. A distance is divided by the width of 200 and held at 0.1 or
    // more, so 100 becomes 0.5 while 5, which would be 0.025, becomes 0.1. The other values are
    // stored as given.
    struct Case
    {
        const wchar_t* key;
        double value;
        std::function<double(const CLightItem&)> field;
        double expected;
    } cases[] = {
        {L"DIST", 100, [](const CLightItem& l) { return l.m_distance; }, 0.5},
        {L"dist", 50, [](const CLightItem& l) { return l.m_distance; }, 0.25},
        {L"Dist", 5, [](const CLightItem& l) { return l.m_distance; }, 0.1},
        {L"AZIM", 1.5, [](const CLightItem& l) { return l.m_azimuth; }, 1.5},
        {L"elev", 0.7, [](const CLightItem& l) { return l.m_elevation; }, 0.7},
        {L"CONE", 0.3, [](const CLightItem& l) { return l.m_cone; }, 0.3},
        {L"Focus", 0.9, [](const CLightItem& l) { return l.m_focus; }, 0.9},
    };
    for (const Case& c : cases) {
        o->SetLightValue(0, c.key, c.value);
        EXPECT_DOUBLE_EQ(c.expected, c.field(*light)) << c.value;
    }
    // Reading back through the queries: the distance in pixels of the width.
    EXPECT_DOUBLE_EQ(0.1 * 200, o->GetLightValue(0, L"dist"));

    // A copy to compare with: an unknown key and an index without a light must both change
    // nothing.
    const CLightItem before = *light;
    o->SetLightValue(0, L"TYPE", 3);
    o->SetLightValue(4, L"AZIM", 2);
    EXPECT_TRUE(light->IsEqual(before));
}

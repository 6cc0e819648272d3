/*
 * Checks the calls that turn an empty object into a shape, path, bitmap or animation, and the
 * conversions between outline and path objects. Most tests pass a rectangle, then compare the
 * type, kind name and box and sample the alpha of the work picture. Those samples use picture
 * coordinates, which include the border: with a border of 2, the centre of a 100 x 50 shape is at
 * (52, 27). Point lists belong to the test, which frees them after the calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "objects/CDrawObject.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// Alpha of pixel (x, y) of the work picture, y from the top.
int AlphaAt(const CDrawObject& o, int x, int y)
{
    const CDIBSection& p = o.WorkImage;
    // Flips y because the bottom row is stored first. There is no range check, so x and y must lie
    // inside the picture.
    return p.GetBits()[(static_cast<size_t>(p.m_nHeight - 1 - y) * p.m_nWidth + x) * 4 + 3];
}

// The caller owns the list and its items and hands both to FreePoints.
CBezierItemList* MakePoints(const std::vector<POINT>& points)
{
    auto* list = new CBezierItemList;
    for (const POINT& p : points)
        list->AddTail(new CBezierItem(p.x, p.y));
    return list;
}

void FreePoints(CBezierItemList* list)
{
    // The items were allocated one by one, so each is deleted before the list that holds the
    // pointers.
    while (!list->IsEmpty())
        delete list->RemoveHead();
    delete list;
}

} // namespace

TEST(ShapeFactories, OutlineShapesTakeTheirRectangle)
{
    struct Case
    {
        const char* what;
        std::function<void(CDrawObject&)> make;
        const wchar_t* name;
    } cases[] = {
        {"rectangle", [](CDrawObject& o) { o.MakeRectangle(CRect(10, 20, 110, 70)); }, L"Rectangle"},
        {"circle", [](CDrawObject& o) { o.MakeCircle(CRect(10, 20, 110, 70)); }, L"Circle"},
        {"round rect", [](CDrawObject& o) { o.MakeRoundRect(CRect(10, 20, 110, 70), 100); }, L"Round-Rect"},
        {"star", [](CDrawObject& o) { o.MakeStar(CRect(10, 20, 110, 70), 4, 4); }, L"Star"},
    };
    for (const Case& c : cases) {
        CDrawObject o;
        c.make(o);
        EXPECT_EQ(OBJ_BEZIER, o.Type) << c.what;
        EXPECT_EQ(c.name, o.KindName) << c.what;
        // The rectangle passed in is the inner one. The border of 2 comes on top, which makes the
        // work picture 100 + 4 by 50 + 4.
        EXPECT_EQ(CRect(10, 20, 110, 70), o.GetInnerRect()) << c.what;
        EXPECT_EQ(2, o.Box.m_border) << c.what;
        EXPECT_TRUE(o.Outline.m_closed) << c.what;
        EXPECT_EQ(104, o.WorkImage.m_nWidth) << c.what;
        EXPECT_EQ(54, o.WorkImage.m_nHeight) << c.what;
        EXPECT_EQ(255, AlphaAt(o, 52, 27)) << c.what; // the centre is filled
        EXPECT_EQ(1, o.Transparency) << c.what;
    }
}

TEST(ShapeFactories, StarPointsSitOnTheBoxEllipseAndAQuarterInside)
{
    CDrawObject star;
    // Four points and a divisor of 4: the inner corners lie at a quarter of the outer radius, 0.5
    // / 4 = 0.125 of the box.
    star.MakeStar(CRect(0, 0, 100, 100), 4, 4);
    // Anchors every third point: outer, inner, outer, ...
    std::vector<CBezierItem*> anchors;
    POSITION pos = star.Outline.m_items.GetHeadPosition();
    for (int i = 0; pos != nullptr; ++i) {
        CBezierItem* item = star.Outline.m_items.GetNext(pos);
        // Two control points follow each anchor, so anchors have indexes 0, 3, 6 and so on.
        if (i % 3 == 0)
            anchors.push_back(item);
    }
    // Four outer and four inner corners; the bound is a minimum, so a repeated closing point is
    // allowed.
    ASSERT_GE(anchors.size(), 8u);
    EXPECT_NEAR(1.0, anchors[0]->m_x, 1e-9);
    EXPECT_NEAR(0.5, anchors[0]->m_y, 1e-9);
    // The first inner corner is 45 degrees on from the first point: 0.5 + 0.125 * 0.707 = 0.588.
    EXPECT_NEAR(0.5 + 0.125 * std::cos(3.14159265358979 / 4), anchors[1]->m_x, 1e-9);
    EXPECT_NEAR(0.5, anchors[2]->m_x, 1e-9);
    // The second outer point is a quarter turn on. y grows downwards, so it sits at the bottom of
    // the box.
    EXPECT_NEAR(1.0, anchors[2]->m_y, 1e-9);
    // The centre is inside, the box corners are not.
    EXPECT_EQ(255, AlphaAt(star, 52, 52));
    EXPECT_EQ(0, AlphaAt(star, 10, 10));

    CDrawObject regular;
    regular.MakeStar(CRect(0, 0, 100, 100), 4, 0); // k = 0 behaves as k = 1
    // Index 3 is the second anchor, the first inner corner. With a divisor of 1 it lies on the box
    // ellipse itself, at 0.5 + 0.5 * 0.707 = 0.854.
    POSITION p = regular.Outline.m_items.FindIndex(3);
    ASSERT_NE(nullptr, p);
    const CBezierItem* inner = regular.Outline.m_items.GetAt(p);
    EXPECT_NEAR(0.5 + 0.5 * std::cos(3.14159265358979 / 4), inner->m_x, 1e-9);
}

TEST(ShapeFactories, FrameAndTorusAreTwoPartPathsWithAHole)
{
    for (bool torus : {false, true}) {
        CDrawObject o;
        if (torus)
            o.MakeTorus(CRect(0, 0, 100, 100), CRect(30, 30, 70, 70));
        else
            o.MakeFrame(CRect(0, 0, 100, 100), CRect(30, 30, 70, 70));
        EXPECT_EQ(OBJ_POLYNOME, o.Type);
        EXPECT_EQ(torus ? L"Toroid" : L"Frame", o.KindName);
        // Counts the parts added to the main path, so a shape with one hole has 1.
        EXPECT_EQ(1, o.Path.GetPartCount());
        EXPECT_EQ(0, o.CombineMode);
        EXPECT_EQ(0, AlphaAt(o, 52, 52)) << torus; // the hole
        // Less the border, (52, 15) is (50, 13) in the shape, between the outer edge at 0 and the
        // hole at 30.
        EXPECT_EQ(255, AlphaAt(o, 52, 15)) << torus; // the ring
        EXPECT_NEAR(100, o.Box.m_width, 2);
    }
    CDrawObject same;
    // A hole as large as the frame must still be added as a part.
    same.MakeFrame(CRect(0, 0, 50, 50), CRect(0, 0, 50, 50));
    EXPECT_EQ(1, same.Path.GetPartCount());
}

TEST(ShapeFactories, PathsFromPointsAndTheArrow)
{
    // Points are repeated on purpose, in the middle and at the end; the path must still be built
    // from them.
    CBezierItemList* clicks = MakePoints({{0, 0}, {10, 10}, {10, 10}, {10, 10}, {60, 40}, {60, 40}, {60, 40}});
    CDrawObject path;
    ASSERT_TRUE(path.MakePath(clicks, 0));
    EXPECT_EQ(OBJ_BEZIER, path.Type);
    EXPECT_EQ(L"Path", path.KindName);
    EXPECT_EQ(12, path.Box.m_border); // open outline
    FreePoints(clicks);

    CDrawObject none;
    // A null list and a list of one point are both refused, and the object keeps type 0.
    EXPECT_FALSE(none.MakePath(nullptr, 0));
    CBezierItemList* one = MakePoints({{0, 0}});
    EXPECT_FALSE(none.MakePath(one, 0));
    EXPECT_EQ(0, none.Type);
    FreePoints(one);

    std::vector<POINT> stroke;
    for (int i = 0; i < 30; ++i)
        stroke.push_back(POINT{i * 6, static_cast<LONG>(40 + 30 * std::sin(i / 4.0))});
    CBezierItemList* freehand = MakePoints(stroke);
    CDrawObject rough, smooth;
    ASSERT_TRUE(rough.MakeFreePath(freehand, 0, 0));
    // The same list goes into both calls, so neither may change or free it. A last argument of 1
    // gives a path object where 0 gives an outline.
    ASSERT_TRUE(smooth.MakeFreePath(freehand, 0, 1));
    EXPECT_EQ(OBJ_BEZIER, rough.Type);
    EXPECT_EQ(OBJ_POLYNOME, smooth.Type);
    EXPECT_EQ(L"Free Path", smooth.KindName);
    EXPECT_GT(smooth.Path.GetCount(), 2);
    // The stroke runs from x = 0 to 29 * 6 = 174.
    EXPECT_NEAR(174, rough.Box.m_width, 2);
    FreePoints(freehand);

    CDrawObject arrow;
    ASSERT_TRUE(arrow.MakeArrow(POINT{100, 100}, POINT{20, 40}, POINT{20, 40}));
    EXPECT_EQ(OBJ_POLYNOME, arrow.Type);
    EXPECT_EQ(4, arrow.OpenLineSize);
    EXPECT_TRUE(arrow.Path.m_strokeOnly);
}

TEST(ShapeFactories, BitmapsKeepTheirAspectInABox)
{
    // The picture is scaled by one factor until its longer side fits 200: 400 x 100 is halved to
    // 200 x 50, and 100 x 400 becomes 50 x 200.
    struct Case
    {
        int imageWidth, imageHeight;
        CSize size;
    } cases[] = {{400, 100, CSize(200, 50)}, {100, 400, CSize(50, 200)}, {200, 200, CSize(200, 200)}};
    for (const Case& c : cases) {
        CDrawObject o;
        o.Image.Create(c.imageWidth, c.imageHeight);
        ASSERT_TRUE(o.InitAsBitmapInBox(POINT{5, 6}, 200, 200));
        EXPECT_EQ(OBJ_BITMAPC, o.Type);
        EXPECT_EQ(CRect(5, 6, 5 + c.size.cx, 6 + c.size.cy), o.GetOuterRect()) << c.imageWidth;
        EXPECT_EQ(0, o.Box.m_border);
    }
    CDrawObject plain;
    plain.Image.Create(30, 20);
    // Bevel and angle are set beforehand to show that the call resets them.
    plain.BevelType = SMOOTH;
    plain.BitmapAngle = 40;
    ASSERT_TRUE(plain.InitAsBitmap(POINT{3, 4}));
    EXPECT_EQ(CRect(3, 4, 33, 24), plain.GetOuterRect());
    EXPECT_EQ(0, plain.BevelType);
    EXPECT_EQ(0, plain.BitmapAngle);

    // A rotation and a moved corner together; the reset must undo both and bring the picture and
    // box back to the image's width of 30.
    plain.Rotate(30);
    plain.TransformCorners[0] = 0.3f;
    plain.ResetBitmapTransform();
    EXPECT_EQ(0, plain.BitmapAngle);
    EXPECT_FALSE(plain.HasPerspective());
    EXPECT_EQ(30, plain.WorkImage.m_nWidth);
    EXPECT_EQ(30, plain.Box.m_widthInt);
}

TEST(ShapeFactories, FrameAnimationWithoutItsFileIsAPlainRectangle)
{
    CDrawObject o;
    // The file does not exist, yet the call succeeds. The 5 x 5 rectangle ends up as a 100 x 100
    // box, with no animation id or texture name kept.
    ASSERT_TRUE(o.InitAsFrameAnimation(CRect(10, 10, 15, 15), L"C:\\nowhere\\movie.fbf", L"Movie", TRUE));
    EXPECT_EQ(OBJ_POLYNOME, o.Type);
    EXPECT_EQ(L"Movie", o.KindName);
    EXPECT_EQ(0, o.FBF_ID);
    EXPECT_TRUE(o.sTextureName.IsEmpty());
    EXPECT_NEAR(100, o.Box.m_width, 1);
    EXPECT_NEAR(100, o.Box.m_height, 1);
    o.ResetFrameAnimationBox(); // no file: unchanged
    EXPECT_NEAR(100, o.Box.m_width, 1);
}

TEST(ShapeFactories, ConversionsAndCombination)
{
    auto shape = MakeShape(false, 44, 34);
    // An outline width other than the default shows that the conversion carries it over to the
    // path's stroke width.
    shape->Outline.SetWidth(5);
    shape->ConvertBezierToPolynome(FALSE);
    EXPECT_EQ(OBJ_POLYNOME, shape->Type);
    EXPECT_EQ(0, shape->Outline.GetCount());
    EXPECT_EQ(5, shape->Path.m_strokeWidth);
    EXPECT_EQ(0, shape->Rendered);
    // The conversion leaves Rendered at 0. The size given here is the outer one, so the inner
    // width becomes 44 - 2 * 2 = 40, and (22, 17) is the centre of the new picture.
    shape->SetSize(44, 34);
    EXPECT_NEAR(40, shape->Box.m_width, 1);
    EXPECT_EQ(255, AlphaAt(*shape, 22, 17));

    CDrawObject text;
    text.Type = OBJ_POLYNOME;
    text.SubType = OBJ_POLYNOME_TEXT;
    text.Text = L"T";
    text.Path.AddItem(0, 0, 6);
    text.Path.AddItem(1000, 1000, 3);
    text.Box.SetOuter(0, 0, 20, 20, 2);
    // Detaching keeps the path but drops the subtype and the string, so the object is no longer
    // text.
    text.DetachText(FALSE);
    EXPECT_EQ(0, text.SubType);
    EXPECT_TRUE(text.Text.IsEmpty());

    auto base = MakePathObject({{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}}, 54, 54);
    auto other = MakeShape(true, 30, 30);
    other->OpenLineSize = 9;
    // Changes both objects: the other one is turned into a path object in place, its shape becomes
    // a part of the base, and the base takes over its line size of 9.
    base->CombineWith(other.get(), 3);
    EXPECT_EQ(OBJ_POLYNOME, other->Type);
    EXPECT_EQ(1, base->Path.GetPartCount());
    EXPECT_EQ(9, base->OpenLineSize);
    EXPECT_EQ(1000, base->PathProgress);
}

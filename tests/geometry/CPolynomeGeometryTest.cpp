/*
 * Checks the geometry of CPolynome and its helper functions: fitting and bounds, building from
 * points, arrows and text, transforms, curve splitting and picking out figures. Tests mostly build
 * a small path in units of 1000 per box side, call one method and compare items or rectangles with
 * values worked out by hand. FitToBounds and Rotate also rewrite the box variables passed to them,
 * so those tests check the box and the items together: a pixel position is only right when both
 * agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "geometry/CPolynome.h"
#include "geometry/PathFunctions.h"

namespace {

struct Item
{
    double x, y;
    int type;
};

void Build(CPolynome& path, std::initializer_list<Item> items)
{
    path.RemoveAll();
    for (const Item& i : items)
        path.AddItem(i.x, i.y, i.type);
}

// The default tolerance of 0 demands exact equality. A wrong count ends this helper before GetItem
// can be asked for an index past the end, but the calling test carries on.
void ExpectItems(const CPolynome& path, std::initializer_list<Item> items, double tolerance = 0)
{
    ASSERT_EQ(static_cast<int>(items.size()), path.GetCount());
    int i = 0;
    for (const Item& e : items) {
        const CPolynomeItem* item = path.GetItem(i);
        EXPECT_NEAR(e.x, item->m_x, tolerance) << "item " << i;
        EXPECT_NEAR(e.y, item->m_y, tolerance) << "item " << i;
        EXPECT_EQ(e.type, item->m_type) << "item " << i;
        ++i;
    }
}

void ExpectRect(const CRect& r, int l, int t, int rr, int b)
{
    EXPECT_EQ(l, r.left);
    EXPECT_EQ(t, r.top);
    EXPECT_EQ(rr, r.right);
    EXPECT_EQ(b, r.bottom);
}

} // namespace

TEST(CPolynomeFit, ItemsOnOneVerticalGetX1000AndZeroWidth)
{
    CPolynome path;
    Build(path, {{500, 0, 6}, {500, 1000, 2}});
    double left = 0, top = 0, width = 100, height = 100;
    // Both items lie at 500 of a 100 pixel box, so left moves to 50. With zero width there is
    // nothing to scale by, and x becomes 1000 instead of a quotient.
    path.FitToBounds(left, top, width, height);
    EXPECT_EQ(50.0, left);
    EXPECT_EQ(0.0, top);
    EXPECT_EQ(0.0, width);
    EXPECT_EQ(100.0, height);
    ExpectItems(path, {{1000, 0, 6}, {1000, 1000, 2}});
}

TEST(CPolynomeFit, EmptyPathOnlyRaisesTinySizes)
{
    CPolynome path;
    double left = 3, top = 4, width = 0, height = 5;
    // With no items the position stays put; only the zero width is lifted to 0.01, which keeps it
    // usable as a divisor.
    path.FitToBounds(left, top, width, height);
    EXPECT_EQ(3.0, left);
    EXPECT_EQ(4.0, top);
    EXPECT_EQ(0.01, width);
    EXPECT_EQ(5.0, height);
}

TEST(CPolynomeFit, CubicBulgeCountsBySamplesNotControlPoints)
{
    CPolynome path;
    Build(path, {{0, 500, 6}, {250, -500, 4}, {750, -500, 4}, {1000, 500, 4}});
    double left = 0, top = 0, width = 1000, height = 1000;
    // At t = 0.5, y is (500 - 1500 - 1500 + 500) / 8 = -250, and the height is 500 + 250 = 750.
    // The first item becomes (500 + 250) / 750 * 1000 = 1000, while the control point lands at
    // -333.3, so fitted control points may lie outside 0 to 1000.
    path.FitToBounds(left, top, width, height);
    EXPECT_NEAR(-250, top, 1e-9); // the curve's top at t = 0.5, not the controls at -500
    EXPECT_NEAR(750, height, 1e-9);
    EXPECT_EQ(0.0, left);
    EXPECT_EQ(1000.0, width);
    EXPECT_NEAR(1000.0, path.GetItem(0)->m_y, 1e-9);
    EXPECT_NEAR(-1000.0 / 3, path.GetItem(1)->m_y, 1e-9);
}

TEST(CPolynomeBounds, DeviceBounds)
{
    CPolynome path;
    ExpectRect(path.GetDeviceBounds(5, 6, 0, 0), 5, 6, 1, 1);

    Build(path, {{0, 500, 6}, {0, 100, 4}, {1000, 100, 4}, {1000, 500, 4}});
    // The curve peaks at (50 + 30 + 30 + 50) / 8 = 20 pixels, although its controls sit at 10.
    ExpectRect(path.GetDeviceBounds(0, 0, 100, 100), 0, 20, 100, 50);

    // The envelope moves the path half a box down; the bounds still start at
    // the first item's unwarped position.
    Build(path, {{0, 0, 6}, {500, 1000, 2}});
    for (CEnvelopePoint& p : path.m_envelope)
        p.y += 0.5;
    path.m_hasEnvelope = 1;
    // The second item is at y = 300 before the envelope and 300 + 150 = 450 after it.
    ExpectRect(path.GetDeviceBounds(0, 0, 300, 300), 0, 0, 149, 450);
}

TEST(CPolynomeBounds, NodesRectNodePointAndScaledPoints)
{
    CPolynome path;
    ExpectRect(path.GetNodesRect(10, 10), 0, 0, 0, 0);
    Build(path, {{250, 500, 6}, {1000, -100, 2}});
    // Every item counts here, and 2.5 is cut to 2.
    ExpectRect(path.GetNodesRect(10, 10), 2, -1, 10, 5);
    EXPECT_EQ(CPoint(7, 9), path.GetNodePoint(0, 5, 4, 10, 10));
    // An index past either end yields the box origin rather than failing.
    EXPECT_EQ(CPoint(5, 4), path.GetNodePoint(2, 5, 4, 10, 10));
    EXPECT_EQ(CPoint(5, 4), path.GetNodePoint(-1, 5, 4, 10, 10));

    CArray<CPoint, CPoint> points;
    CByteArray types;
    Build(path, {{500, 250, 6}, {0, 0, 9}});
    // Points come out in thousandths of a pixel: (10 + 0.5 * 100) * 1000 = 60000 and (20 + 0.25 *
    // 200) * 1000 = 70000. Types pass through unchanged, marker type 9 included.
    ASSERT_EQ(2, path.GetScaledPoints(points, types, 10, 20, 100, 200));
    EXPECT_EQ(CPoint(60000, 70000), points[0]);
    EXPECT_EQ(CPoint(10000, 20000), points[1]);
    EXPECT_EQ(9, types[1]);
}

TEST(CPolynomeBuild, SetFromPoints)
{
    // These items live on the stack and the list holds only their addresses, so SetFromPoints must
    // not delete them.
    CPolynomeItem a(10, 10, 6), b(30, 50, 2), lone(30, 40, 6);
    CPolynomeItemList source;
    CPolynome path;
    ExpectRect(path.SetFromPoints(source, 0, 0), 0, 0, 0, 0);
    EXPECT_EQ(0, path.GetCount());

    source.AddTail(&a);
    source.AddTail(&b);
    // The returned rectangle starts one unit before the smallest point, 10 - 1 = 9, but the items
    // are scaled to the true bounds, so the first one is exactly 0.
    ExpectRect(path.SetFromPoints(source, 0, 0), 9, 9, 30, 50);
    ExpectItems(path, {{0, 0, 6}, {1000, 1000, 2}}, 1e-9);

    CPolynomeItemList single;
    single.AddTail(&lone);
    CPolynome one;
    // The offset is subtracted first: 30 - 10 = 20 and 40 - 10 = 30. A single point has no size,
    // so both coordinates become 1000.
    ExpectRect(one.SetFromPoints(single, 10, 10), 19, 29, 20, 30);
    ExpectItems(one, {{1000, 1000, 6}});
}

TEST(CPolynomeBuild, SetFromBezierPointsClosesAMissingEnd)
{
    const POINT pts[7] = {{60, 120}, {10, 20}, {110, 220}, {60, 20}, {10, 120}, {35, 70}, {60, 120}};
    const struct
    {
        int count;
        int items;
    } cases[] = {{7, 7}, {6, 7}, {1, 0}};
    // Seven points are a start and two cubics. With six the last end point is missing and the
    // first point is added in its place; a lone point makes no path.
    for (const auto& c : cases) {
        CPolynome path;
        path.SetFromBezierPoints(pts, c.count, 10, 20, 100, 200);
        ASSERT_EQ(c.items, path.GetCount()) << c.count;
        if (c.items == 0)
            continue;
        EXPECT_EQ(6, path.GetItem(0)->m_type);
        // The box origin is taken off before scaling: (60 - 10) / 100 * 1000 = 500.
        EXPECT_EQ(500.0, path.GetItem(0)->m_x);
        EXPECT_EQ(500.0, path.GetItem(0)->m_y);
        EXPECT_EQ(0.0, path.GetItem(1)->m_x);
        EXPECT_EQ(4, path.GetItem(c.items - 1)->m_type);
    }
    CPolynome six;
    six.SetFromBezierPoints(pts, 6, 10, 20, 100, 200);
    EXPECT_EQ(500.0, six.GetItem(6)->m_x);
    EXPECT_EQ(500.0, six.GetItem(6)->m_y);
}

TEST(CPolynomeTransform, FlipTwiceRestoresWholeUnits)
{
    CPolynome path;
    Build(path, {{0, 250, 6}, {1000, 1, 2}, {333, 999, 9}});
    // Flip(0) mirrors x as 1000 - x, so 333 becomes 667, and Flip(1) does the same to y. Markers
    // are mirrored too, and the comparison is exact.
    path.Flip(0);
    ExpectItems(path, {{1000, 250, 6}, {0, 1, 2}, {667, 999, 9}});
    path.Flip(0);
    path.Flip(1);
    ExpectItems(path, {{0, 750, 6}, {1000, 999, 2}, {333, 1, 9}});
}

TEST(CPolynomeTransform, RotateQuarterTurnAboutTheCentre)
{
    CPolynome path;
    Build(path, {{0, 0, 6}, {1000, 0, 2}, {1000, 500, 2}});
    double left = 0, top = 0, width = 100, height = 100;
    // The pixel corners (0, 0), (100, 0) and (100, 50) turn to (0, 100), (0, 0) and (50, 0). The
    // box shrinks to 50 x 100 and the items are rescaled to fill it.
    path.Rotate(left, top, width, height, 50, 50, 90);
    EXPECT_NEAR(0, left, 1e-9);
    EXPECT_NEAR(0, top, 1e-9);
    EXPECT_NEAR(50, width, 1e-9);
    EXPECT_NEAR(100, height, 1e-9);
    // Counter-clockwise on the screen: the top-left corner goes to the bottom-left.
    ExpectItems(path, {{0, 1000, 6}, {0, 0, 2}, {1000, 0, 2}}, 1e-9);

    CPolynome single;
    Build(single, {{300, 300, 6}});
    // The first rotation changed the box, so it is reset before reuse.
    left = 0, top = 0, width = 100, height = 100;
    single.Rotate(left, top, width, height, 0, 0, 45);
    ExpectItems(single, {{500, 500, 6}});
    EXPECT_EQ(0.0, width);
}

TEST(CPolynomeTransform, SkewShiftsLinearlyAcrossTheBox)
{
    CPolynome path;
    Build(path, {{0, 0, 6}, {0, 1000, 2}, {1000, 500, 2}});
    // The x shift is full at the top and fades to zero at the bottom: halfway down, 10 pixels give
    // 50 units. The y shift grows from left to right, up to 200 units. The box is not refitted, so
    // x may pass 1000.
    path.Skew(10, 20, 0, 0, 100, 100);
    ExpectItems(path, {{100, 0, 6}, {0, 1000, 2}, {1050, 700, 2}}, 1e-9);
}

TEST(CPolynomeTransform, SplitCurvesHalvesEachCubic)
{
    CPolynome path;
    Build(path, {{0, 0, 6}, {0, 1000, 4}, {1000, 1000, 4}, {1000, 0, 5}});
    path.m_drawExtent = 200;
    // Halving joins midpoints: (0, 500), (500, 1000) and (1000, 500) give (250, 750) and (750,
    // 750), whose middle (500, 750) is the new joint. Three cubic items become six, the closing
    // type 5 turns into 4, and the extent goes back to 1000.
    path.SplitCurves();
    ExpectItems(path,
                {{0, 0, 6}, {0, 500, 4}, {250, 750, 4}, {500, 750, 4}, {750, 750, 4}, {1000, 500, 4}, {1000, 0, 4}});
    EXPECT_EQ(1000, path.m_drawExtent);

    // Markers and unused types go; the segment starts from the truncated point.
    Build(path, {{10.6, 0, 6}, {0, 0, 9}, {10.6, 0, 4}, {10.6, 0, 4}, {20, 0, 4}, {1, 1, 7}});
    // The start is cut to 10 for the arithmetic only: (10 + 10.6) / 2 = 10.3, while the move item
    // itself keeps 10.6.
    path.SplitCurves();
    ExpectItems(path,
                {{10.6, 0, 6}, {10.3, 0, 4}, {10.45, 0, 4}, {11.7, 0, 4}, {12.95, 0, 4}, {15.3, 0, 4}, {20, 0, 4}},
                1e-12);
}

TEST(CPolynomeFlatness, IsBezierFlat)
{
    // Flat means both controls lie between the end points along the chord's longer axis and at
    // most 16 units off the chord. Very short chords skip that test, so controls 100 units away
    // still pass in the first case.
    const struct
    {
        POINT p[4];
        int flat;
    } cases[] = {
        {{{0, 0}, {3, 100}, {5, -100}, {7, 0}}, 1}, // chord below 8 units
        {{{0, 0}, {-1, 0}, {50, 0}, {100, 0}}, 0}, // control outside the end points
        {{{5, 5}, {5, 100}, {5, -100}, {5, 5}}, 1}, // coinciding ends, controls on their x
        {{{5, 5}, {6, 5}, {5, 5}, {5, 5}}, 0},
        {{{0, 0}, {100, 0}, {200, 0}, {320, 0}}, 1},
        {{{0, 0}, {160, 16}, {200, 0}, {320, 0}}, 1}, // 16 units off the chord
        {{{0, 0}, {160, 17}, {200, 0}, {320, 0}}, 0}, // 17 units off
        {{{0, 0}, {17, 100}, {0, 200}, {0, 320}}, 0}, // y major axis
        {{{320, 0}, {200, 0}, {100, 0}, {0, 0}}, 1}, // right to left
        {{{0, 0}, {100, 100}, {200, 200}, {320, 320}}, 1}, // sloped chord
    };
    int i = 0;
    for (const auto& c : cases)
        EXPECT_EQ(c.flat, IsBezierFlat(c.p)) << "case " << i++;
}

TEST(CPolynomeBuild, MakeArrow)
{
    CPolynome path;
    path.AddItem(1, 1, 6);
    // The item added above is replaced, not kept. The box is 4 high around the line, so y = 0
    // becomes (0 + 2) / 4 * 1000 = 500, and the head's tip sits on the first point.
    const CRect r = path.MakeArrow(POINT{0, 0}, POINT{100, 0}, POINT{100, 0});
    ExpectRect(r, 0, -2, 100, 2);
    ExpectItems(path, {{110, 0, 6}, {0, 500, 2}, {130, 1000, 2}, {0, 500, 6}, {1000, 500, 2}}, 1e-9);
    EXPECT_EQ(1, path.m_strokeOnly);

    // A third point that differs from the second adds one more item to the shaft.
    path.MakeArrow(POINT{0, 0}, POINT{100, 0}, POINT{100, 40});
    EXPECT_EQ(6, path.GetCount());
}

TEST(CPolynomeBuild, AddOutlineAppendsAShiftedCopy)
{
    CPolynome path;
    Build(path, {{0, 0, 6}, {1200, 0, 2}});
    // The copy of the line moves up 200 units, 20 pixels in this box, and its x of 1200 is limited
    // to 1000; the original items stay as they were.
    path.AddOutline(100, 100);
    ExpectItems(path, {{0, 0, 6}, {1200, 0, 2}, {0, -200, 6}, {1000, -200, 2}}, 1e-6);

    // Cubic points are copied without moving.
    Build(path, {{0, 0, 6}, {100, 100, 4}, {200, 100, 4}, {300, 0, 4}});
    path.AddOutline(1000, 1000);
    ASSERT_EQ(8, path.GetCount());
    EXPECT_NEAR(100, path.GetItem(5)->m_x, 1e-9);
    EXPECT_NEAR(100, path.GetItem(5)->m_y, 1e-9);
}

TEST(CPolynomeFigures, KeepFigure)
{
    const struct
    {
        int figure;
        int result;
        int count;
    } cases[] = {
        {0, 0, 6}, {1, 1, 3}, {2, 1, 2}, {3, 0, 6}, {4, 0, 6},
    };
    for (const auto& c : cases) {
        CPolynome path;
        Build(path, {{0, 0, 6}, {1, 0, 2}, {1, 1, 2}, {5, 5, 6}, {6, 6, 2}, {9, 9, 6}});
        path.m_drawExtent = 400;
        EXPECT_EQ(3, path.GetFigureCount());
        EXPECT_EQ(c.result, path.KeepFigure(c.figure)) << c.figure;
        EXPECT_EQ(c.count, path.GetCount()) << c.figure;
        EXPECT_EQ(400, path.m_drawExtent);
    }
    CPolynome leading;
    Build(leading, {{0, 0, 2}, {1, 1, 2}, {2, 2, 6}});
    // Here two items come before the first move, so figure 0 exists and can be kept.
    EXPECT_EQ(1, leading.KeepFigure(0));
    EXPECT_EQ(2, leading.GetCount());
}

TEST(CPolynomeRect, GetPointsRect)
{
    // No points still gives a usable 100 x 10 rectangle. Otherwise right and bottom are the
    // largest coordinates themselves, with nothing added.
    ExpectRect(GetPointsRect(nullptr, 0), 0, 0, 100, 10);
    const POINT pts[3] = {{5, -2}, {-1, 7}, {3, 3}};
    ExpectRect(GetPointsRect(pts, 3), -1, -2, 5, 7);
}

TEST(CPolynomeText, TextBoxBecomesNormalisedGlyphOutlines)
{
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(nullptr, dc);
    // OUT_TT_PRECIS prefers a TrueType font, because GDI records no outlines for raster fonts.
    HFONT font = CreateFont(500, 0, 0, 0, 700, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, 0, 0, 0, L"Arial");
    HGDIOBJ old = SelectObject(dc, font);
    CPolynome path;
    path.m_drawExtent = 300;
    const CSize size = path.SetFromTextBox(dc, L"LO", 0);
    // A font must not be deleted while a DC still has it selected, so the old one goes back first.
    // The assertions follow the cleanup, so a failure leaks no handles.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    ASSERT_GT(path.GetCount(), 0) << "no outline font to draw text into a path";
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(size.cy, 0);
    EXPECT_EQ(PT_MOVETO, path.GetItem(0)->m_type);
    EXPECT_EQ(300, path.m_drawExtent);
    double maxX = 0, maxY = 0;
    for (int i = 0; i < path.GetCount(); ++i) {
        maxX = std::max(maxX, path.GetItem(i)->m_x);
        maxY = std::max(maxY, path.GetItem(i)->m_y);
        EXPECT_GE(path.GetItem(i)->m_x, 0);
    }
    EXPECT_EQ(1000.0, maxX);
    EXPECT_EQ(1000.0, maxY);
    EXPECT_GE(path.GetFigureCount(), 2); // "L" and the two rings of "O"
}

/*
 * Feeds hand-built strokes to FreehandToPath and checks the rectangle it returns, the bounds it
 * writes and the items it leaves in a CPolynome. A Stroke owns the heap items whose pointers its
 * list holds, so it must outlive the call that reads them. Strokes that give no object must yield
 * a zero rectangle; the others are checked for item types, extent and the closed or stroke-only
 * state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/CPolynome.h"
#include "geometry/FreehandToPath.h"

namespace {

// Owns the items of a drawing tool's point list.
class Stroke
{
public:
    ~Stroke()
    {
        POSITION pos = list.GetHeadPosition();
        // GetNext moves pos on before the item is deleted.
        while (pos != nullptr)
            delete list.GetNext(pos);
    }
    void Add(double x, double y) { list.AddTail(new CBezierItem(x, y)); }
    void Arc(double cx, double cy, double r, double fromDeg, double toDeg, int count)
    {
        for (int i = 0; i < count; ++i) {
            // Dividing by count - 1 puts both end angles in the stroke, so count must be at least
            // 2. Sixty points from 180 to 360 degrees lie 180 / 59, about 3.05, degrees apart.
            const double a = (fromDeg + (toDeg - fromDeg) * i / (count - 1)) * 3.141592653589793 / 180.0;
            Add(cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    CBezierItemList list;
};

void ExpectEmpty(const CRect& r)
{
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(0, r.top);
    EXPECT_EQ(0, r.right);
    EXPECT_EQ(0, r.bottom);
}

} // namespace

TEST(FreehandToPath, TooFewPointsGiveNothing)
{
    CPolynome path;
    // Starts non-zero, so the check on bounds proves that the call cleared it.
    CRect bounds(1, 2, 3, 4);
    ExpectEmpty(FreehandToPath(path, bounds, nullptr, 0));
    ExpectEmpty(bounds);
    Stroke one;
    one.Add(10, 10);
    ExpectEmpty(FreehandToPath(path, bounds, &one.list, 0));
    EXPECT_EQ(0, path.GetCount());
}

TEST(FreehandToPath, StraightStrokeMakesNoObject)
{
    Stroke line;
    for (int i = 0; i < 20; ++i)
        line.Add(10 + i * 5, 20 + i * 2);
    CPolynome path;
    CRect bounds;
    ExpectEmpty(FreehandToPath(path, bounds, &line.list, 0));
    EXPECT_EQ(0, path.GetCount());
}

TEST(FreehandToPath, StrokeBackToItsStartPixelMakesNoObject)
{
    Stroke loop;
    loop.Arc(100, 100, 50, 0, 360, 40);
    // Cut to whole pixels this is (150, 100), the pixel of the arc's first point, so even with the
    // closed flag nothing is made.
    loop.Add(150.7, 100.2);
    CPolynome path;
    CRect bounds;
    ExpectEmpty(FreehandToPath(path, bounds, &loop.list, 1));
}

TEST(FreehandToPath, ArcBecomesASmoothOpenPath)
{
    Stroke arc;
    arc.Arc(100, 100, 80, 180, 360, 60);
    CPolynome path;
    CRect bounds;
    const CRect r = FreehandToPath(path, bounds, &arc.list, 0);
    EXPECT_EQ(r, bounds);
    ASSERT_GE(path.GetCount(), 4);
    EXPECT_EQ(6, path.GetItem(0)->m_type);
    // One start item and then groups of three: the count is 3n + 1, and 4 is the smallest path.
    EXPECT_EQ(0, (path.GetCount() - 1) % 3);
    for (int i = 1; i < path.GetCount(); ++i)
        EXPECT_EQ(4, path.GetItem(i)->m_type) << i;
    EXPECT_EQ(1, path.m_strokeOnly);
    // The upper half circle from (20, 100) over (100, 20) to (180, 100).
    EXPECT_NEAR(20, r.left, 1);
    EXPECT_NEAR(20, r.top, 2);
    EXPECT_NEAR(180, r.right, 1);
    EXPECT_NEAR(100, r.bottom, 1);
    EXPECT_NEAR(0, path.GetItem(0)->m_x, 1e-9);
    EXPECT_NEAR(1000, path.GetItem(path.GetCount() - 1)->m_x, 1e-9);
    // Item coordinates run from 0 to 1000 across the bounds. The arc is about 80 pixels high, so
    // one pixel is 12.5 units and 15 allows for just over one.
    EXPECT_NEAR(1000, path.GetItem(path.GetCount() - 1)->m_y, 15);
}

TEST(FreehandToPath, ClosedFlagNeedsSixPoints)
{
    struct Case
    {
        int points;
        int strokeOnly;
    };
    // The arc stops at 300 degrees, so its ends stay 80 pixels apart and only the point count
    // decides whether the closed flag takes effect.
    const Case cases[] = {{5, 1}, {6, 0}};
    for (const Case& c : cases) {
        Stroke s;
        s.Arc(100, 100, 80, 0, 300, c.points);
        CPolynome path;
        CRect bounds;
        FreehandToPath(path, bounds, &s.list, 1);
        ASSERT_GT(path.GetCount(), 0) << c.points;
        EXPECT_EQ(c.strokeOnly, path.m_strokeOnly) << c.points;
    }
}

TEST(FreehandToPath, PositionsAreTruncatedToWholePixels)
{
    Stroke s;
    s.Add(10.9, 10.9);
    s.Add(60.2, 50.1);
    s.Add(110.1, 10.7);
    CPolynome path;
    CRect bounds;
    FreehandToPath(path, bounds, &s.list, 0);
    // Rounding would give 11 here and for the top; 110 on the right comes out either way.
    EXPECT_EQ(10, bounds.left);
    EXPECT_EQ(10, bounds.top);
    EXPECT_EQ(110, bounds.right);
}

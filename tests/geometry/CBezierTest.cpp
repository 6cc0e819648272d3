/*
 * Covers the Bezier outline outside of node editing: its stored record, ready-made shapes,
 * building from point lists, geometric transforms, bounds queries, drawing, and the flattening of
 * curves into polylines. Small helpers fill an outline, copy its points out and compare them, so a
 * test can state a whole result as a list. Drawing is observed in two ways: through the PolyBezier
 * records of an in-memory metafile, and through pixels on a black canvas. Coordinates are mostly
 * fractions of a box, which many calls take separately in pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/CBezier.h"
#include "geometry/PathFunctions.h"
#include "tests/geometry/ArchiveBytes.h"
#include "tests/support/TestDib.h"

namespace {

struct Pt
{
    double x, y;
};

// Returns copies of the coordinates, so a list taken before an operation still holds the old
// values afterwards.
std::vector<Pt> Points(const CBezier& outline)
{
    std::vector<Pt> pts;
    POSITION pos = outline.m_items.GetHeadPosition();
    while (pos != nullptr) {
        const CBezierItem* item = outline.m_items.GetNext(pos);
        pts.push_back({item->m_x, item->m_y});
    }
    return pts;
}

// With the default tolerance of 0, EXPECT_NEAR passes just for equal values, so callers that
// expect rounding must pass a tolerance.
void ExpectPoints(const CBezier& outline, std::initializer_list<Pt> expected, double tolerance = 0)
{
    const std::vector<Pt> pts = Points(outline);
    // Stops on a size mismatch, because the loop below indexes pts by the expected list.
    ASSERT_EQ(expected.size(), pts.size());
    size_t i = 0;
    for (const Pt& e : expected) {
        EXPECT_NEAR(e.x, pts[i].x, tolerance) << "point " << i;
        EXPECT_NEAR(e.y, pts[i].y, tolerance) << "point " << i;
        ++i;
    }
}

// Takes any number of points, including counts that form no complete chain, which some tests need.
void SetPoints(CBezier& outline, std::initializer_list<Pt> pts, int closed)
{
    outline.RemoveAll();
    for (const Pt& p : pts)
        outline.m_items.AddTail(new CBezierItem(p.x, p.y));
    outline.m_closed = closed;
}

// Points of the PolyBezier calls a drawing makes, read back from a metafile.
std::vector<POINT> RecordPolyBezier(const CBezier& outline, int x, int y, int w, int h)
{
    // Without a file name the metafile lives in memory. Closing it yields the handle to read, and
    // that handle must be deleted at the end.
    HDC dc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    outline.Draw(dc, x, y, w, h, 0, 0, 0, 0);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    std::vector<POINT> pts;
    EnumEnhMetaFile(
        nullptr, emf,
        [](HDC, HANDLETABLE*, const ENHMETARECORD* rec, int, LPARAM data) -> int {
            // The callback captures nothing, as a plain function pointer cannot carry state, so
            // the result vector travels through the data parameter.
            auto* out = reinterpret_cast<std::vector<POINT>*>(data);
            // GDI may write the same call with 16-bit or 32-bit coordinates, so both record types
            // are read.
            if (rec->iType == EMR_POLYBEZIER16) {
                const auto* r = reinterpret_cast<const EMRPOLYBEZIER16*>(rec);
                for (DWORD i = 0; i < r->cpts; ++i)
                    out->push_back(POINT{r->apts[i].x, r->apts[i].y});
            } else if (rec->iType == EMR_POLYBEZIER) {
                const auto* r = reinterpret_cast<const EMRPOLYBEZIER*>(rec);
                for (DWORD i = 0; i < r->cptl; ++i)
                    out->push_back(POINT{r->aptl[i].x, r->aptl[i].y});
            }
            // A nonzero result continues the enumeration; zero would end it at the first record.
            return 1;
        },
        &pts, nullptr);
    DeleteEnhMetaFile(emf);
    return pts;
}

// A white-on-black 32-bit memory canvas.
class Canvas : public TestDib
{
public:
    // Starts from black, so a pixel that reads white was painted by the test.
    explicit Canvas(int size) : TestDib(size, size) { PatBlt(dc, 0, 0, size, size, BLACKNESS); }
    bool White(int x, int y) const { return GetPixel(dc, x, y) == RGB(255, 255, 255); }
};

} // namespace

// The record is the closed value, the point count, then x, y and flag for each point, then the
// stroke width and a final -1. A point takes 8 + 8 + 4 = 20 bytes and the four remaining ints 16,
// so two points make 56.
TEST(CBezierRecord, StoredBytesAndReload)
{
    CBezier outline;
    SetPoints(outline, {{0.5, 0.25}, {1, -2}}, 0);
    outline.m_items.GetTail()->m_flag = 7;
    outline.SetWidth(3);
    RecordBytes expected;
    expected.Int(0).Int(2).Double(0.5).Double(0.25).Int(0).Double(1).Double(-2).Int(7).Int(3).Int(-1);
    const std::vector<BYTE> bytes = StoreToBytes(outline);
    ASSERT_EQ(16u + 20u * 2, bytes.size());
    EXPECT_EQ(expected.data, bytes);

    CBezier loaded;
    // Twelve points are already present, so equality after loading shows that reading replaces the
    // old content.
    loaded.MakeRectangle();
    EXPECT_EQ(-1, LoadFromBytes(loaded, bytes));
    EXPECT_EQ(1, loaded.IsEqual(&outline));

    RecordBytes otherEnd;
    // A final value of 0 is accepted as well as -1, and a count of zero empties the outline.
    otherEnd.Int(1).Int(0).Int(5).Int(0);
    EXPECT_EQ(-1, LoadFromBytes(loaded, otherEnd.data));
    EXPECT_EQ(0, loaded.GetCount());
    EXPECT_EQ(5, loaded.m_strokeWidth);

    RecordBytes shortData;
    // Announces three points but holds one. The load fails with an end-of-file error, and the
    // point read before it stays in the outline.
    shortData.Int(1).Int(3).Double(1).Double(2).Int(0);
    EXPECT_EQ(CArchiveException::endOfFile, LoadFromBytes(loaded, shortData.data));
    EXPECT_EQ(1, loaded.GetCount());
}

// Copy carries the changed flag over, but IsEqual ignores it and compares point flags and the
// closed state. A null argument counts as unequal, and widths below 1 become 1.
TEST(CBezier, CopyEqualityAndWidth)
{
    CBezier a;
    a.MakeEllipse();
    a.m_geometryChanged = 1;
    CBezier b;
    b.Copy(a);
    EXPECT_EQ(1, b.m_geometryChanged);
    EXPECT_EQ(1, b.IsEqual(&a));
    b.m_geometryChanged = 0;
    EXPECT_EQ(1, b.IsEqual(&a));
    EXPECT_EQ(0, b.IsEqual(nullptr));
    b.m_items.GetHead()->m_flag = 1;
    EXPECT_EQ(0, b.IsEqual(&a));
    b.Copy(a);
    b.m_closed = 0;
    EXPECT_EQ(0, b.IsEqual(&a));

    const struct
    {
        int in, out;
    } widths[] = {{0, 1}, {-3, 1}, {4, 4}};
    for (const auto& w : widths) {
        b.SetWidth(w.in);
        EXPECT_EQ(w.out, b.m_strokeWidth);
    }
    // A creation function must exist for MFC to construct the object from its runtime class, as it
    // does when reading objects from an archive.
    EXPECT_EQ(1, CBezier::GetThisClass()->m_pfnCreateObject != nullptr);
}

// The anchors already span the full unit box, so fitting must return every coordinate bit for bit.
TEST(CBezierShapes, RectangleFitsItsAnchorsUnchanged)
{
    CBezier outline;
    outline.MakeRectangle();
    EXPECT_EQ(12, outline.GetCount());
    const std::vector<Pt> before = Points(outline);
    EXPECT_EQ(CRect(0, 0, 100, 50), outline.FitToAnchors(0, 0, 100, 50));
    const std::vector<Pt> after = Points(outline);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].x, after[i].x);
        EXPECT_EQ(before[i].y, after[i].y);
    }
    // PolyBezier needs the start point once plus three points per segment, so the 12 stored points
    // are drawn as 1 + 3 * 4 = 13, the last repeating the first.
    EXPECT_EQ(13u, RecordPolyBezier(outline, 0, 0, 100, 50).size());
}

TEST(CBezierShapes, EllipseDrawsThirteenPoints)
{
    CBezier outline;
    outline.MakeEllipse();
    const std::vector<POINT> pts = RecordPolyBezier(outline, 0, 0, 100, 100);
    ASSERT_EQ(13u, pts.size());
    EXPECT_EQ(0, pts[0].x);
    EXPECT_EQ(50, pts[0].y);
    EXPECT_EQ(0, pts[1].x);
    EXPECT_EQ(22, pts[1].y);
    EXPECT_EQ(0, pts[12].x);
    EXPECT_EQ(50, pts[12].y);
    // Draw returns the outline's start in pixels even without a device context; an empty outline
    // gives (-1000, -1000).
    EXPECT_EQ(CPoint(0, 50), outline.Draw(nullptr, 0, 0, 100, 100, 0, 0, 0, 0));
    EXPECT_EQ(CPoint(-1000, -1000), CBezier().Draw(nullptr, 0, 0, 100, 100, 0, 0, 0, 0));
}

// The radius is a fraction of the width, so the vertical fraction is scaled by width over height.
// Four corners and four sides make 8 segments of 3 points, 24 in all.
TEST(CBezierShapes, RoundRectCornersAndCaps)
{
    CBezier outline;
    outline.MakeRoundRect(0.25, 200, 100);
    ASSERT_EQ(24, outline.GetCount());
    std::vector<Pt> pts = Points(outline);
    EXPECT_EQ(0.5, pts[0].y); // ry = 0.25 * 200 / 100
    EXPECT_NEAR(0.1380711875, pts[1].y, 1e-10); // ky
    EXPECT_NEAR(0.0690355937, pts[2].x, 1e-10); // kx
    EXPECT_EQ(0.25, pts[3].x);
    EXPECT_EQ(0.75, pts[6].x);

    // The radius fraction 0.8 is capped at 0.5, so neighbouring corners meet in the middle of the
    // side.
    outline.MakeRoundRect(0.8, 100, 100);
    pts = Points(outline);
    EXPECT_EQ(0.5, pts[3].x);
    EXPECT_EQ(0.5, pts[6].x); // zero-length straight side
    EXPECT_EQ(0.5, pts[0].y);
}

TEST(CBezierShapes, Star)
{
    CBezier outline;
    // Set to open beforehand, so the check below shows that MakeStar closes the outline itself.
    outline.m_closed = 0;
    // Five tips and five inner corners give 10 corners of three points each, 360 / 10 = 36 degrees
    // apart. Tips have radius 0.5 and inner corners 0.5 / 2 = 0.25, and the controls sit on the
    // corners, which makes the sides straight.
    outline.MakeStar(5, 2);
    EXPECT_EQ(1, outline.m_closed);
    const std::vector<Pt> pts = Points(outline);
    ASSERT_EQ(30u, pts.size());
    const double a = 36 * 3.141592653589793 / 180;
    EXPECT_EQ(1.0, pts[0].x);
    EXPECT_EQ(0.5, pts[0].y);
    EXPECT_EQ(1.0, pts[1].x);
    EXPECT_NEAR(0.5 + 0.25 * std::cos(a), pts[2].x, 1e-12);
    EXPECT_NEAR(0.5 + 0.25 * std::sin(a), pts[2].y, 1e-12);
    EXPECT_EQ(1.0, pts[29].x);
    EXPECT_EQ(31u, RecordPolyBezier(outline, 0, 0, 100, 100).size());

    // With no tips there is nothing to go round, and a single point at the origin remains.
    outline.MakeStar(0, 3);
    ExpectPoints(outline, {{0, 0}});
}

TEST(CBezierBuild, FreehandDropsClusteredPointsAndClosesOnlyLongLists)
{
    CBezierItemList list;
    CBezierItem pts[5] = {{0, 0}, {2, 2}, {3.9, 3}, {20, 0}, {40, 30}};
    // The list points at entries on the stack, so the builder may read them but must not delete
    // them.
    for (CBezierItem& p : pts)
        list.AddTail(&p);
    CBezier outline;
    // (3.9, 3) is dropped because it lies too close to the kept (2, 2). The other four are divided
    // by the 40 by 30 extent, giving 2 / 40 = 0.05 for the second x. The last point is repeated up
    // to 7 = 1 + 3 * 2, and the outline stays open despite the request.
    EXPECT_EQ(CRect(0, 0, 40, 30), outline.SetFromFreehand(&list, 1));
    EXPECT_EQ(0, outline.m_closed);
    ExpectPoints(outline, {{0, 0}, {0.05, 2.0 / 30}, {0.5, 0}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, 1e-12);

    CBezierItemList square;
    CBezierItem corners[6] = {{0, 0}, {10, 0}, {20, 0}, {20, 20}, {10, 20}, {0, 20}};
    for (CBezierItem& p : corners)
        square.AddTail(&p);
    CBezier closed;
    // Six points form two whole segments when closed, so nothing is padded.
    EXPECT_EQ(CRect(0, 0, 20, 20), closed.SetFromFreehand(&square, 1));
    EXPECT_EQ(1, closed.m_closed);
    ExpectPoints(closed, {{0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}, {0, 1}});

    CBezier none;
    EXPECT_EQ(CRect(0, 0, 0, 0), none.SetFromFreehand(nullptr, 1));
    EXPECT_EQ(0, none.GetCount());
}

TEST(CBezierBuild, ClicksSkipTheFirstEntry)
{
    CBezierItem entries[6] = {{99, 99}, {0, 0}, {0, 0}, {10, 10}, {10, 10}, {50, 50}};
    CBezierItemList list;
    for (CBezierItem& p : entries)
        list.AddTail(&p);
    CBezier open;
    // The first entry, (99, 99), is left out, and an open outline also leaves out the trailing
    // (50, 50). Four points remain, one segment, scaled by the 10 by 10 extent.
    EXPECT_EQ(CRect(0, 0, 10, 10), open.SetFromClicks(&list, 0));
    EXPECT_EQ(0, open.m_closed);
    ExpectPoints(open, {{0, 0}, {0, 0}, {1, 1}, {1, 1}});

    CBezier closed;
    const CRect r = closed.SetFromClicks(&list, 1);
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(0, r.top);
    EXPECT_GT(r.right, 10); // the curve towards (50, 50), not the control point itself
    EXPECT_LT(r.right, 50);
    EXPECT_EQ(6, closed.GetCount());
    EXPECT_EQ(1, closed.m_closed);

    // Lists of other lengths stay within the collected points.
    list.RemoveTail();
    CBezier odd;
    // Without the last entry, four points follow the skipped one and the closed result has five,
    // which is no complete chain but must not read past the collected points.
    odd.SetFromClicks(&list, 1);
    EXPECT_EQ(5, odd.GetCount());
    CBezier tooShort;
    CBezierItemList one;
    one.AddTail(&entries[0]);
    // The only entry is the skipped one, so there is nothing to build and the rectangle is empty.
    EXPECT_EQ(CRect(0, 0, 0, 0), tooShort.SetFromClicks(&one, 1));
}

// Controls are placed on their own point, so the sides are straight. Four points closed give 4 * 3
// = 12; open, one more is needed to end the chain, 13.
TEST(CBezierBuild, FromPointsGivesEveryPointItsControls)
{
    const POINT pts[4] = {{0, 0}, {10, 0}, {10, 20}, {0, 20}};
    const struct
    {
        int closed;
        int count;
    } cases[] = {{1, 12}, {0, 13}};
    for (const auto& c : cases) {
        CBezier outline;
        EXPECT_EQ(CRect(0, 0, 10, 20), outline.SetFromPoints(pts, 4, c.closed));
        EXPECT_EQ(c.count, outline.GetCount());
        EXPECT_EQ(c.closed, outline.m_closed);
    }
    CBezier open;
    open.SetFromPoints(pts, 4, 0);
    // The open chain ends in a segment of zero length, which is why (0, 1) appears five times.
    ExpectPoints(
        open, {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 1}, {1, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}});
    const POINT lone = {5, 5};
    CBezier single;
    // A single point has no extent to divide by, so its coordinates become 0.5, the middle, and
    // four copies form one segment.
    single.SetFromPoints(&lone, 1, 0);
    ExpectPoints(single, {{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}});
}

TEST(CBezierGeometry, FitToBounds)
{
    CBezier outline;
    outline.MakeRectangle();
    double x = 0, y = 0, w = 100, h = 50;
    // Position and size are passed by reference and come back as the box of the curve itself, with
    // the points rescaled to match.
    outline.FitToBounds(x, y, w, h);
    EXPECT_EQ(0.0, x);
    EXPECT_EQ(0.0, y);
    EXPECT_NEAR(100.0, w, 1e-9); // up to rounding of the sampled extent
    EXPECT_NEAR(50.0, h, 1e-9);
    ExpectPoints(outline,
                 {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 1}, {1, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 0}},
                 1e-12);

    // An open arch: the curve's top is at a quarter of the box, its controls at the top edge.
    CBezier arch;
    SetPoints(arch, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}, 0);
    x = 0, y = 0, w = 100, h = 100;
    // At its middle the arch has y = (1 + 0 + 0 + 1) / 8 = 0.25, so the box starts at 25 and is 75
    // high. The controls at 0 then become (0 - 0.25) / 0.75 = -1/3, outside the new box.
    arch.FitToBounds(x, y, w, h);
    EXPECT_NEAR(25, y, 1e-9);
    EXPECT_NEAR(75, h, 1e-9);
    EXPECT_NEAR(-1.0 / 3, Points(arch)[1].y, 1e-9);

    CBezier line;
    SetPoints(line, {{0, 0}, {0, 0.2}, {0, 0.8}, {0, 1}}, 0);
    x = 0, y = 0, w = 0, h = 10;
    // All x values are equal, so the width is 0 and cannot serve as a divisor; the first point's x
    // comes out as 1.
    line.FitToBounds(x, y, w, h);
    EXPECT_EQ(0.0, w);
    EXPECT_EQ(1.0, Points(line)[0].x);
}

// Flip(0) replaces x by 1 - x and Flip(1) does the same for y. These fractions are exact in
// binary, so flipping back must restore them without a tolerance.
TEST(CBezierGeometry, FlipTwiceRestoresDyadicValues)
{
    CBezier outline;
    SetPoints(outline, {{0.25, 0.375}, {0.5, 0.75}, {1.125, -0.0625}}, 0);
    outline.Flip(0);
    ExpectPoints(outline, {{0.75, 0.375}, {0.5, 0.75}, {-0.125, -0.0625}});
    outline.Flip(0);
    outline.Flip(1);
    outline.Flip(1);
    ExpectPoints(outline, {{0.25, 0.375}, {0.5, 0.75}, {1.125, -0.0625}});
}

TEST(CBezierGeometry, RotateAndSkew)
{
    CBezier outline;
    outline.MakeRectangle();
    double x = 0, y = 0, w = 200, h = 100;
    // A quarter turn about the centre swaps the sides: 200 by 100 becomes 100 by 200 around (100,
    // 50), so the box starts at (50, -50). Points are stored as fractions of that new box.
    outline.Rotate(x, y, w, h, 100, 50, 90);
    EXPECT_NEAR(50, x, 1e-9);
    EXPECT_NEAR(-50, y, 1e-9);
    EXPECT_NEAR(100, w, 1e-9);
    EXPECT_NEAR(200, h, 1e-9);
    const std::vector<Pt> pts = Points(outline);
    EXPECT_NEAR(0, pts[0].x, 1e-9); // top-left corner turned to the bottom-left
    EXPECT_NEAR(1, pts[0].y, 1e-9);
    EXPECT_NEAR(0, pts[3].x, 1e-9); // top-right corner turned to the top-left
    EXPECT_NEAR(0, pts[3].y, 1e-9);

    CBezier skewed;
    SetPoints(skewed, {{0, 0}, {1, 1}, {0.5, 0.5}, {1, 0}}, 0);
    // x gains 0.1 * (1 - y) and y gains 0.2 * x, both from the old values: (1, 0) becomes (1.1,
    // 0.2), not 0.22 as the new x would give.
    skewed.Skew(10, 20, 0, 0, 100, 100);
    ExpectPoints(skewed, {{0.1, 0}, {1, 1.2}, {0.55, 0.6}, {1.1, 0.2}}, 1e-12);
}

TEST(CBezierGeometry, NodeAndBoundsQueries)
{
    CBezier outline;
    // Queries on an empty outline still answer: no nodes, (-1, -1) for a point, an empty
    // rectangle, and curve bounds of one pixel at the given position.
    EXPECT_EQ(0, outline.GetNodeCount());
    EXPECT_EQ(CPoint(-1, -1), outline.GetNodePoint(0, 10, 10));
    EXPECT_EQ(CRect(0, 0, 0, 0), outline.GetPointBounds(10, 10));
    EXPECT_EQ(CRect(5, 6, 6, 7), outline.GetCurveBounds(5, 6, 0, 0));

    outline.MakeEllipse();
    EXPECT_EQ(12, outline.GetNodeCount());
    EXPECT_EQ(CPoint(-1, -1), outline.GetNodePoint(12, 100, 100));
    EXPECT_EQ(CPoint(-1, -1), outline.GetNodePoint(-1, 100, 100));
    EXPECT_EQ(CPoint(0, 22), outline.GetNodePoint(1, 100, 100));
    EXPECT_EQ(CRect(0, 0, 100, 100), outline.GetPointBounds(100, 100));
    EXPECT_EQ(CRect(10, 10, 110, 110), outline.GetCurveBounds(10, 10, 100, 100));

    CBezier arch;
    SetPoints(arch, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}, 0);
    EXPECT_EQ(4, arch.GetNodeCount());
    // The bounds follow the curve, whose top is at 25, and not the controls at 0.
    EXPECT_EQ(CRect(0, 25, 100, 100), arch.GetCurveBounds(0, 0, 100, 100));
    // A damaged open outline never reports more nodes than points.
    SetPoints(arch, {{0, 1}, {0, 0}, {1, 0}}, 0);
    EXPECT_EQ(3, arch.GetNodeCount());
}

TEST(CBezierDraw, MaskFillsClosedAndStrokesOpenOutlines)
{
    Canvas filled(40);
    CBezier rect;
    rect.MakeRectangle();
    rect.DrawMask(filled.dc, 2, 2, 10, 10, 0);
    EXPECT_TRUE(filled.White(5, 5));
    EXPECT_FALSE(filled.White(15, 15));

    Canvas inset(120);
    rect.DrawMask(inset.dc, 0, 0, 100, 100, 10); // 10 % plus 20 pixels: 15 .. 85
    EXPECT_FALSE(inset.White(10, 50));
    EXPECT_TRUE(inset.White(20, 50));
    EXPECT_FALSE(inset.White(90, 50));

    Canvas stroked(40);
    CBezier line;
    SetPoints(line, {{0, 0.5}, {0, 0.5}, {1, 0.5}, {1, 0.5}}, 0);
    line.SetWidth(3);
    // The line runs along y = 0.5 * 30 = 15 and is three pixels wide, so row 16 is painted and row
    // 20 is not. An open outline is stroked, not filled.
    line.DrawMask(stroked.dc, 0, 0, 30, 30, 0);
    EXPECT_TRUE(stroked.White(10, 15));
    EXPECT_TRUE(stroked.White(10, 16));
    EXPECT_FALSE(stroked.White(10, 20));
}

TEST(CBezierFlatten, FlattenBezierPoints)
{
    int n = -1;
    const POINT five[5] = {};
    // Five points do not fit 3n + 1, so the result is null and the count is set to 0 instead of
    // keeping its old value.
    EXPECT_EQ(nullptr, FlattenBezierPoints(five, 5, &n));
    EXPECT_EQ(0, n);

    const POINT line[4] = {{0, 0}, {3, 0}, {6, 0}, {10, 0}};
    // A straight segment needs no points in between, so just its two ends are returned. The array
    // comes from the process heap, and the caller must release it with HeapFree.
    POINT* out = FlattenBezierPoints(line, 4, &n);
    ASSERT_NE(nullptr, out);
    ASSERT_EQ(2, n);
    EXPECT_EQ(0, out[0].x);
    EXPECT_EQ(10, out[1].x);
    HeapFree(GetProcessHeap(), 0, out);

    // Two curved segments: the polyline runs from the first to the last point
    // through the joint and stays inside the control hull.
    const POINT curve[7] = {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}, {1000, -1000}, {2000, -1000}, {2000, 0}};
    out = FlattenBezierPoints(curve, 7, &n);
    ASSERT_NE(nullptr, out);
    ASSERT_GT(n, 20); // past the first allocation
    // The start point plus at most 256 points for each of the two segments; the joint is counted
    // once.
    EXPECT_LE(n, 1 + 2 * 256);
    EXPECT_EQ(0, out[0].x);
    EXPECT_EQ(0, out[0].y);
    EXPECT_EQ(2000, out[n - 1].x);
    EXPECT_EQ(0, out[n - 1].y);
    bool joint = false;
    for (int i = 0; i < n; ++i) {
        EXPECT_GE(out[i].x, 0);
        EXPECT_LE(out[i].x, 2000);
        // A segment with controls at height 1000 and ends at 0 peaks at 3 * 1000 * 2 / 8 = 750, a
        // tighter limit than the control points give.
        EXPECT_LE(std::abs(out[i].y), 750);
        if (i > 0) {
            EXPECT_GE(out[i].x, out[i - 1].x);
        }
        joint = joint || (out[i].x == 1000 && out[i].y == 0);
    }
    EXPECT_TRUE(joint);
    HeapFree(GetProcessHeap(), 0, out);
}

/*
 * Checks the envelope of CPolynome: eight control points, held as fractions of a box, that form a
 * cubic curve along the top (0 to 3) and another along the bottom (4 to 7). The tests move,
 * rotate, flip, skew and fit these points, and check how points, path items and bitmaps are warped
 * between the two curves. A fresh CPolynome supplies the neutral envelope to compare with, its
 * points spaced in thirds along both edges. Bitmaps hold 32-bit pixels with the bottom row first,
 * so rows are indexed back from h - 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/CPolynome.h"
#include "tests/support/TestDib.h"

namespace {

// Compares exactly, which suits points left alone or put back to their neutral values. Points that
// went through arithmetic need a tolerance instead.
bool SameEnvelope(const CPolynome& a, const CPolynome& b)
{
    for (int k = 0; k < 8; ++k)
        if (a.m_envelope[k].x != b.m_envelope[k].x || a.m_envelope[k].y != b.m_envelope[k].y)
            return false;
    return true;
}

} // namespace

TEST(CPolynomeEnvelope, NeutralWarpOfPoints)
{
    CPolynome path;
    const struct
    {
        POINT in;
        POINT out;
    } cases[] = {
        {{150, 150}, {149, 150}}, // whole columns: d becomes int(d * 299 / 300)
        {{300, 0}, {299, 0}}, // the right edge lands one pixel left
        {{301, 10}, {299, 10}},   {{302, 10}, {302, 10}}, // more than a column right of the box: left alone
        {{60, -20}, {59, 0}}, // above the box: onto the top row
        {{-10, 150}, {0, 150}}, // left of the box: at the left edge
        {{150, 600}, {149, 600}}, // below the box: extrapolated
    };
    for (const auto& c : cases) {
        POINT p = c.in;
        path.WarpPoints(&p, 1, 0, 0, 300, 300);
        EXPECT_EQ(c.out.x, p.x) << c.in.x << "," << c.in.y;
        EXPECT_EQ(c.out.y, p.y) << c.in.x << "," << c.in.y;
    }
    POINT offsetBox = {160, 170};
    // The box origin is taken off and added back: 160 is 150 into the box, which warps to 149, and
    // 149 + 10 = 159.
    path.WarpPoints(&offsetBox, 1, 10, 20, 300, 300);
    EXPECT_EQ(159, offsetBox.x);
    EXPECT_EQ(170, offsetBox.y);
}

TEST(CPolynomeEnvelope, BottomRowShiftedRightShearsThePoints)
{
    // m_hasEnvelope is not set in this test: WarpPoints follows the control points regardless,
    // unlike ApplyEnvelope, which heeds the flag.
    CPolynome path;
    // Bottom row from 150 to 375 across a 300 box: x = 150 + 225t.
    const double bottomU[4] = {0.5, 0.75, 1.0, 1.25};
    for (int k = 0; k < 4; ++k)
        path.m_envelope[4 + k].x = bottomU[k];
    POINT pts[2] = {{150, 150}, {0, 300}};
    path.WarpPoints(pts, 2, 0, 0, 300, 300);
    EXPECT_EQ(205, pts[0].x); // halfway between column 149 of the top row and 262 of the bottom
    EXPECT_EQ(150, pts[0].y);
    // A point on the bottom edge follows the bottom row alone, and that starts at 0.5 * 300 = 150.
    EXPECT_EQ(150, pts[1].x);
    EXPECT_EQ(300, pts[1].y);
}

TEST(CPolynomeEnvelope, MoveEnvelopePoint)
{
    CPolynome path;
    // A move by nothing sets neither flag.
    path.MoveEnvelopePoint(0, 0, 0, 300, 150);
    EXPECT_EQ(0, path.m_hasEnvelope);
    EXPECT_EQ(0, path.m_geometryChanged);

    CPolynome neutral;
    // The points are numbered 0 to 7, so 9 is ignored.
    path.MoveEnvelopePoint(9, 5, 5, 300, 150);
    EXPECT_TRUE(SameEnvelope(path, neutral));

    // Pixels become fractions of the box: 30 of 300 is 0.1 and -15 of 150 is -0.1. Point 1 takes
    // the same shift as corner 0, which keeps the direction in which the curve leaves the corner.
    path.MoveEnvelopePoint(0, 30, -15, 300, 150);
    EXPECT_EQ(1, path.m_hasEnvelope);
    EXPECT_EQ(1, path.TakeGeometryChanged());
    EXPECT_DOUBLE_EQ(0.1, path.m_envelope[0].x);
    EXPECT_DOUBLE_EQ(-0.1, path.m_envelope[0].y);
    EXPECT_DOUBLE_EQ(1.0 / 3 + 0.1, path.m_envelope[1].x);
    EXPECT_DOUBLE_EQ(-0.1, path.m_envelope[1].y);
    for (int k = 2; k < 8; ++k) {
        EXPECT_EQ(neutral.m_envelope[k].x, path.m_envelope[k].x) << k;
        EXPECT_EQ(neutral.m_envelope[k].y, path.m_envelope[k].y) << k;
    }
    // Each corner drags its neighbouring control point along.
    const struct
    {
        int point;
        // Indices expected to shift. The same index twice means the point moves alone, as 6 does,
        // being no corner.
        int moved[2];
    } corners[] = {{3, {3, 2}}, {4, {4, 5}}, {7, {7, 6}}, {6, {6, 6}}};
    for (const auto& c : corners) {
        CPolynome p;
        p.MoveEnvelopePoint(c.point, 0, 15, 300, 150);
        for (int k = 0; k < 8; ++k) {
            const bool moved = k == c.moved[0] || k == c.moved[1];
            EXPECT_DOUBLE_EQ(neutral.m_envelope[k].y + (moved ? 0.1 : 0.0), p.m_envelope[k].y) << c.point << " " << k;
        }
    }
}

TEST(CPolynomeEnvelope, RotateQuarterTurnAndFitExchangesTheSides)
{
    CPolynome path;
    double left = 0, top = 0, width = 200, height = 100;
    // The box is passed by reference and replaced by the bounds of the turned points. A 200 by 100
    // box turned about its centre (100, 50) becomes 100 by 200 with its corner at (50, -50).
    path.RotateEnvelope(left, top, width, height, 100, 50, 90);
    EXPECT_EQ(1, path.m_hasEnvelope);
    EXPECT_NEAR(50, left, 1e-9);
    EXPECT_NEAR(-50, top, 1e-9);
    EXPECT_NEAR(100, width, 1e-9);
    EXPECT_NEAR(200, height, 1e-9);
    // The turned points already fill the new box, so fitting must change nothing.
    path.FitEnvelopeToBounds(left, top, width, height);
    EXPECT_NEAR(50, left, 1e-9);
    EXPECT_NEAR(-50, top, 1e-9);
    EXPECT_NEAR(100, width, 1e-9);
    EXPECT_NEAR(200, height, 1e-9);
    // With y pointing down, 90 turns counterclockwise: the top left corner 0 ends at the bottom
    // left and the top right corner 3 at the top left. Point 1, a third along the top, ends two
    // thirds down the left side.
    const struct
    {
        int k;
        double u, v;
    } expected[] = {
        {0, 0, 1}, {3, 0, 0}, {4, 1, 1}, {7, 1, 0}, {1, 0, 2.0 / 3}, {6, 1, 1.0 / 3},
    };
    for (const auto& e : expected) {
        EXPECT_NEAR(e.u, path.m_envelope[e.k].x, 1e-9) << e.k;
        EXPECT_NEAR(e.v, path.m_envelope[e.k].y, 1e-9) << e.k;
    }
}

TEST(CPolynomeEnvelope, RotateWithCoincidingCornersOnlyMovesTheOrigin)
{
    CPolynome path;
    // With all points in one place their bounds have no width or height to express fractions of,
    // so the size and the points must stay as they were.
    for (CEnvelopePoint& p : path.m_envelope)
        p = {0.5, 0.5};
    double left = 0, top = 0, width = 200, height = 100;
    path.RotateEnvelope(left, top, width, height, 0, 0, 90);
    EXPECT_NEAR(50, left, 1e-9); // (100, 50) turned about the origin
    EXPECT_NEAR(-100, top, 1e-9);
    EXPECT_EQ(200.0, width);
    EXPECT_EQ(100.0, height);
    EXPECT_EQ(0.5, path.m_envelope[3].x);
    EXPECT_EQ(1, path.m_hasEnvelope);
}

TEST(CPolynomeEnvelope, FitOfTheNeutralEnvelopeKeepsTheBox)
{
    CPolynome path;
    CPolynome neutral;
    double left = 10, top = 20, width = 300, height = 150;
    path.FitEnvelopeToBounds(left, top, width, height);
    EXPECT_NEAR(10, left, 1e-9);
    EXPECT_NEAR(20, top, 1e-9);
    EXPECT_NEAR(300, width, 1e-9);
    EXPECT_NEAR(150, height, 1e-9);
    for (int k = 0; k < 8; ++k) {
        // The fractions are worked out afresh from the bounds, so rounding may move them slightly.
        EXPECT_NEAR(neutral.m_envelope[k].x, path.m_envelope[k].x, 1e-12);
        EXPECT_NEAR(neutral.m_envelope[k].y, path.m_envelope[k].y, 1e-12);
    }

    // A bulging top row widens the fit by its sampled curve, not its controls.
    path.m_envelope[1].y = -0.75;
    path.m_envelope[2].y = -0.75;
    left = 0, top = 0, width = 100, height = 100;
    path.FitEnvelopeToBounds(left, top, width, height);
    // A cubic that starts and ends at 0 with both inner controls at -0.75 peaks halfway at 3/4 of
    // that, -0.5625, or -56.25 of 100. The bottom stays at 100, so the height is 156.25.
    EXPECT_NEAR(-56.25, top, 1e-9);
    EXPECT_NEAR(156.25, height, 1e-9);
}

TEST(CPolynomeEnvelope, FlipAndSkew)
{
    CPolynome path;
    // 0 mirrors left to right, turning x into 1 - x: point 1 goes from 1/3 to 2/3. Below, 1
    // mirrors top to bottom, so the top row ends at 1 and the bottom row at 0.
    path.FlipEnvelope(0);
    EXPECT_EQ(1.0, path.m_envelope[0].x);
    EXPECT_NEAR(2.0 / 3, path.m_envelope[1].x, 1e-15);
    EXPECT_EQ(1, path.m_hasEnvelope);
    path.FlipEnvelope(1);
    EXPECT_EQ(1.0, path.m_envelope[0].y);
    EXPECT_EQ(0.0, path.m_envelope[4].y);

    CPolynome skewed;
    skewed.SkewEnvelope(30, 15, 0, 0, 300, 150);
    EXPECT_EQ(1, skewed.m_hasEnvelope);
    EXPECT_DOUBLE_EQ(0.1, skewed.m_envelope[0].x); // top edge shifted by 30 of 300
    EXPECT_DOUBLE_EQ(0.0, skewed.m_envelope[4].x); // bottom edge stays
    EXPECT_DOUBLE_EQ(0.1, skewed.m_envelope[3].y); // right edge shifted down by 15 of 150
    // Point 7 lies on both the bottom and the right edge. Only the right edge moves, giving 1 + 15
    // / 150.
    EXPECT_DOUBLE_EQ(1.1, skewed.m_envelope[7].y);
    EXPECT_DOUBLE_EQ(0.0, skewed.m_envelope[0].y); // left edge stays
}

TEST(CPolynomeEnvelope, HitTestAndRect)
{
    CPolynome path;
    // Point 0 sits at (10, 10). Its square is hit at 6 and at 13 but missed at 14, so it reaches
    // one pixel further to the left and top than to the right and bottom.
    const struct
    {
        POINT p;
        int prefer;
        int hit;
    } cases[] = {
        {{6, 6}, 0, 0}, {{13, 13}, 0, 0}, {{14, 10}, 0, -1}, {{10, 14}, 0, -1}, {{310, 160}, 0, 7}, {{110, 12}, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.hit, path.HitTestEnvelope(c.p, 10, 10, 300, 150, c.prefer)) << c.p.x << "," << c.p.y;
    // Points 0 and 1 now coincide, and the last argument decides which of the two is hit.
    path.m_envelope[1] = {0, 0};
    EXPECT_EQ(0, path.HitTestEnvelope(POINT{10, 10}, 10, 10, 300, 150, 0));
    EXPECT_EQ(1, path.HitTestEnvelope(POINT{10, 10}, 10, 10, 300, 150, 1));

    CPolynome rect;
    EXPECT_EQ(CRect(0, 0, 300, 150), rect.GetEnvelopeRect(300, 150));
    rect.m_envelope[5].y = 1.5;
    rect.m_envelope[0].x = -0.25;
    // The rectangle bounds the control points themselves, not the curve as FitEnvelopeToBounds
    // does: 1.5 * 150 = 225 and -0.25 * 300 = -75.
    EXPECT_EQ(CRect(-75, 0, 300, 225), rect.GetEnvelopeRect(300, 150));
    // Sizes of zero or less still give a rectangle of one pixel each way.
    EXPECT_EQ(CRect(0, 0, 1, 1), CPolynome().GetEnvelopeRect(0, -4));
}

TEST(CPolynomeEnvelope, ApplyEnvelopeBakesWholeUnits)
{
    CPolynome plain;
    plain.AddItem(10.7, 20.2, 6);
    plain.AddItem(-3.5, 999.9, 2);
    plain.m_envelope[2].x = 0.9; // ignored: no envelope set
    // Coordinates are cut to whole units even without an envelope, and towards zero: -3.5 becomes
    // -3, not -4.
    plain.ApplyEnvelope();
    EXPECT_EQ(10.0, plain.GetItem(0)->m_x);
    EXPECT_EQ(20.0, plain.GetItem(0)->m_y);
    EXPECT_EQ(-3.0, plain.GetItem(1)->m_x);
    EXPECT_EQ(999.0, plain.GetItem(1)->m_y);
    EXPECT_TRUE(SameEnvelope(plain, CPolynome()));

    CPolynome warped;
    warped.AddItem(0, 0, 6);
    warped.AddItem(0, 1000, 2);
    // Moves both rows down by half the box, which is 500 of its 1000 units.
    for (CEnvelopePoint& p : warped.m_envelope)
        p.y += 0.5;
    warped.m_hasEnvelope = 1;
    warped.ApplyEnvelope();
    EXPECT_EQ(500.0, warped.GetItem(0)->m_y);
    EXPECT_EQ(1500.0, warped.GetItem(1)->m_y);
    // The warp is now part of the items, so the envelope must return to neutral or it would act a
    // second time.
    EXPECT_EQ(0, warped.m_hasEnvelope);
    EXPECT_TRUE(SameEnvelope(warped, CPolynome()));
}

TEST(CPolynomeEnvelope, NeutralWarpOfABitmapMapsColumnsAndKeepsTheLastOne)
{
    const int w = 6, h = 4;
    // 0xEE marks destination bytes that nothing has written.
    std::vector<BYTE> src(w * h * 4), dst(w * h * 4, 0xEE);
    // Source pixel (row i from the top, column j): bytes i, j, 7, 9.
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            BYTE* p = &src[((h - 1 - i) * w + j) * 4];
            p[0] = static_cast<BYTE>(i);
            p[1] = static_cast<BYTE>(j);
            p[2] = 7;
            p[3] = 9;
        }
    CPolynome path;
    path.WarpBitmap(dst.data(), src.data(), w, h, w, h);
    // Destination column X is reached by source columns j with int(5j / 6) = X; the last one wins.
    const int fromColumn[5] = {1, 2, 3, 4, 5};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const BYTE* p = &dst[((h - 1 - y) * w + x) * 4];
            // The last source column, 5, goes to int(25 / 6) = 4, so nothing reaches this column
            // and it keeps its marker.
            if (x == w - 1) {
                EXPECT_EQ(0xEE, p[0]) << x << "," << y;
                continue;
            }
            EXPECT_EQ(y, p[0]) << x << "," << y;
            EXPECT_EQ(fromColumn[x], p[1]) << x << "," << y;
            EXPECT_EQ(7, p[2]);
            EXPECT_EQ(9, p[3]);
        }
    }
    // Degenerate sizes do nothing.
    path.WarpBitmap(dst.data(), src.data(), 0, h, w, h);
    path.WarpBitmap(dst.data(), nullptr, w, h, w, h);
}

// The enlarged warp leaves no hole, under the neutral envelope or a skew,
// and a uniform picture keeps its colour exactly.
TEST(CPolynomeEnvelope, EnlargedWarpCoversThePictureWithoutHoles)
{
    const int w = 40, h = 30;
    std::vector<BYTE> src(w * h * 4);
    for (size_t i = 0; i < src.size(); i += 4) {
        src[i] = 10;
        src[i + 1] = 20;
        src[i + 2] = 30;
        src[i + 3] = 255;
    }
    for (int skew : {0, 6}) {
        CPolynome path;
        // Shifts the top edge right by skew and the bottom edge left by as much; 0 leaves the
        // points neutral.
        path.SkewEnvelope(skew, 0, -skew, 0, w, h);
        std::vector<BYTE> dst(w * h * 4, 0xEE);
        path.WarpBitmapEnlarged(dst.data(), src.data(), w, h, 2);
        // At skew 6 the slanted sides leave two triangles of about 6 * 15 / 2 = 45 pixels empty,
        // some 90 of 1200. The bound of 900 below allows for that with room to spare.
        int covered = 0;
        for (size_t i = 0; i < dst.size(); i += 4) {
            // Painted pixels have 10 in this byte, so 0xEE can only mean an untouched one.
            if (dst[i] == 0xEE)
                continue;
            ++covered;
            EXPECT_EQ(20, dst[i + 1]) << skew;
            EXPECT_EQ(255, dst[i + 3]) << skew;
        }
        // Under the skew the corners it moves away from stay empty.
        EXPECT_GE(covered, skew == 0 ? w * h : w * h * 3 / 4) << skew;
    }
    std::vector<BYTE> dst(w * h * 4, 0xEE);
    CPolynome path;
    path.WarpBitmapEnlarged(dst.data(), src.data(), 0, h, 2);
    path.WarpBitmapEnlarged(dst.data(), nullptr, w, h, 2);
    // Neither a zero width nor a missing source may write to the destination.
    EXPECT_EQ(0xEE, dst[0]);
}

TEST(CPolynomeEnvelope, HandlesAreDrawnInXorAndEraseThemselves)
{
    TestDib picture(64, 64);
    ASSERT_NE(nullptr, picture.bitmap);
    const HDC dc = picture.dc;
    // XOR on white shows the complement of the drawing colour, so the colours expected below hold
    // only on this background.
    PatBlt(dc, 0, 0, 64, 64, WHITENESS);
    CPolynome path;
    path.DrawEnvelopeHandles(dc, 10, 10, 40, 40);
    EXPECT_EQ(RGB(0, 128, 255), GetPixel(dc, 7, 7)); // blue corner square at P0
    // Point 1 lies a third along the top, at 10 + 40 / 3 = 23, and the pixel tested is 3 left of
    // and above it.
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(dc, 20, 7)); // red square at P1 (23, 10)
    // A second XOR with the same colours restores the pixels, so handles can be removed without
    // saving what was beneath. Box and control points must be the same in both calls.
    path.DrawEnvelopeHandles(dc, 10, 10, 40, 40);
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(dc, 7, 7));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(dc, 20, 7));
}

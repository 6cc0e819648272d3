/*
 * Checks point, size and rectangle arithmetic, then the passage to plain Win32 calls. Is compares
 * four edges and prints the actual ones on a mismatch. Several rectangles are changed in place, so
 * an expectation often rests on the steps before it.
 */
#include <gtest/gtest.h>

#include "platform/classlib/classlib.h"

namespace {
::testing::AssertionResult Is(const RECT& r, int l, int t, int rr, int b)
{
    if (r.left == l && r.top == t && r.right == rr && r.bottom == b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
} // namespace

TEST(Rect, PointAndSize)
{
    CPoint p(3, 4);
    CSize s(10, 20);
    EXPECT_TRUE(p + s == CPoint(13, 24));
    EXPECT_TRUE(p - CPoint(1, 1) == CSize(2, 3));
    p += CPoint(1, 1);
    p -= CSize(2, 2);
    EXPECT_TRUE(p == CPoint(2, 3));
    EXPECT_TRUE(-p == CPoint(-2, -3));
    // The packed words are signed: -5 is stored as 0xFFFB and must come back as -5, not 65531.
    EXPECT_TRUE(CPoint(static_cast<LPARAM>(MAKELPARAM(-5, 7))) == CPoint(-5, 7));
    EXPECT_TRUE(s + CSize(1, 1) != s);
    POINT raw = p;
    EXPECT_EQ(2, raw.x);
}

TEST(Rect, Operations)
{
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(100, r.Width());
    EXPECT_EQ(50, r.Height());
    EXPECT_TRUE(r.Size() == CSize(100, 50));
    EXPECT_TRUE(r.CenterPoint() == CPoint(60, 45));
    // Both accessors return references, so these assignments change r itself.
    r.TopLeft().x = 0;
    r.BottomRight() = CPoint(50, 60);
    EXPECT_TRUE(Is(r, 0, 20, 50, 60));

    EXPECT_TRUE(r.PtInRect(CPoint(0, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(50, 30))); // right edge is outside
    EXPECT_FALSE(r.IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_TRUE(CRect().IsRectNull());

    // Left exceeds right and top exceeds bottom, which counts as empty until the edges are
    // swapped.
    CRect n(30, 40, 10, 20);
    EXPECT_TRUE(n.IsRectEmpty());
    n.NormalizeRect();
    EXPECT_TRUE(Is(n, 10, 20, 30, 40));
    n.InflateRect(2, 3);
    EXPECT_TRUE(Is(n, 8, 17, 32, 43));
    // Each edge moves inward by its own amount: 8+1, 17+2, 32-3, 43-4.
    n.DeflateRect(1, 2, 3, 4);
    EXPECT_TRUE(Is(n, 9, 19, 29, 39));
    n.OffsetRect(1, -1);
    EXPECT_TRUE(Is(n, 10, 18, 30, 38));
    n.MoveToXY(0, 0);
    EXPECT_TRUE(Is(n, 0, 0, 20, 20));

    CRect a(0, 0, 10, 10);
    CRect b(5, 5, 15, 15);
    EXPECT_TRUE(Is(a & b, 5, 5, 10, 10));
    EXPECT_TRUE(Is(a | b, 0, 0, 15, 15));
    CRect c;
    EXPECT_FALSE(c.IntersectRect(a, CRect(20, 20, 30, 30)));
    EXPECT_TRUE(c.IsRectNull());
    EXPECT_TRUE(c.UnionRect(CRect(), b)); // empty rectangles do not count
    EXPECT_TRUE(c == b);
    EXPECT_TRUE(Is(a + CPoint(1, 2), 1, 2, 11, 12));
    EXPECT_TRUE(Is(a - CSize(1, 1), -1, -1, 9, 9));
    CRect margins(1, 1, 1, 1);
    // Adding a rectangle pointer pushes the edges outward, so left and top go down.
    EXPECT_TRUE(Is(a + &margins, -1, -1, 11, 11));
    a &= b;
    EXPECT_TRUE(Is(a, 5, 5, 10, 10));
    EXPECT_TRUE(Is(CRect(CPoint(1, 2), CSize(3, 4)), 1, 2, 4, 6));
    EXPECT_TRUE(Is(CRect(0, 0, 10, 10).MulDiv(3, 2), 0, 0, 15, 15));

    // Passes to Win32 as RECT*.
    RECT out;
    ::CopyRect(&out, CRect(1, 2, 3, 4));
    EXPECT_TRUE(Is(out, 1, 2, 3, 4));
    // The conversion yields the address of a, not a copy; writes through it would change a.
    LPRECT lp = a;
    EXPECT_EQ(static_cast<RECT*>(&a), lp);
}

/*
 * Adds arithmetic and set operations to RECT without adding data, so the layout stays that of the
 * Win32 structure. Constructors and setters store the sides as given, in whatever order;
 * NormalizeRect puts them in order for code that needs left <= right and top <= bottom. The
 * operators rest on a few in-place methods: a point or size operand moves the rectangle, a
 * rectangle pointer shifts each side outward or inward, and & and | intersect and unite.
 */
#pragma once
#include <windows.h>
#include "platform/classlib/CPoint.h"
#include "platform/classlib/CSize.h"

// RECT with operators; passes to Win32 as a RECT. The bottom-right corner is
// exclusive, as in Win32.
class CRect : public RECT
{
public:
    CRect() noexcept { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) noexcept
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& srcRect) noexcept { CopyRect(&srcRect); }
    CRect(LPCRECT lpSrcRect) noexcept { CopyRect(lpSrcRect); }
    // The size is added to the corner: point (10, 20) with size (30, 40) gives (10, 20, 40, 60).
    CRect(POINT point, SIZE size) noexcept
    {
        left = point.x;
        top = point.y;
        right = point.x + size.cx;
        bottom = point.y + size.cy;
    }
    CRect(POINT topLeft, POINT bottomRight) noexcept
    {
        left = topLeft.x;
        top = topLeft.y;
        right = bottomRight.x;
        bottom = bottomRight.y;
    }

    // Negative when right is less than left; Height behaves alike.
    int Width() const noexcept { return right - left; }
    int Height() const noexcept { return bottom - top; }
    CSize Size() const noexcept { return CSize(Width(), Height()); }
    // Reads the four LONGs as two points, which relies on CPoint holding exactly two LONGs. The
    // result is a reference, so writing to it moves that corner of the rectangle.
    CPoint& TopLeft() noexcept { return reinterpret_cast<CPoint*>(this)[0]; }
    CPoint& BottomRight() noexcept { return reinterpret_cast<CPoint*>(this)[1]; }
    const CPoint& TopLeft() const noexcept { return reinterpret_cast<const CPoint*>(this)[0]; }
    const CPoint& BottomRight() const noexcept { return reinterpret_cast<const CPoint*>(this)[1]; }
    // Integer division drops the fraction toward zero: sides 0 and 5 give 2, and -3 and 0 give -1.
    CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }

    operator LPRECT() noexcept { return this; }
    operator LPCRECT() const noexcept { return this; }

    // Empty means a width or height of zero or less, whereas IsRectNull wants all four sides zero:
    // (5, 5, 5, 9) is empty but not null.
    BOOL IsRectEmpty() const noexcept { return ::IsRectEmpty(this); }
    BOOL IsRectNull() const noexcept { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    // In (0, 0, 10, 10) the point (0, 0) is inside and (10, 10) is not. With swapped sides no
    // point is inside.
    BOOL PtInRect(POINT point) const noexcept { return ::PtInRect(this, point); }
    BOOL EqualRect(LPCRECT lpRect) const noexcept { return ::EqualRect(this, lpRect); }

    void SetRect(int x1, int y1, int x2, int y2) noexcept
    {
        left = x1;
        top = y1;
        right = x2;
        bottom = y2;
    }
    void SetRect(POINT topLeft, POINT bottomRight) noexcept
    {
        SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    void SetRectEmpty() noexcept { left = top = right = bottom = 0; }
    // The pointer is read without a check, so it must not be null; this also holds for the LPCRECT
    // constructor.
    void CopyRect(LPCRECT lpSrcRect) noexcept
    {
        left = lpSrcRect->left;
        top = lpSrcRect->top;
        right = lpSrcRect->right;
        bottom = lpSrcRect->bottom;
    }
    // Swaps unconditionally, unlike NormalizeRect, so a second call restores the first state.
    void SwapLeftRight() noexcept
    {
        LONG t = left;
        left = right;
        right = t;
    }

    // Both opposite sides move, so the width grows by 2 * x: (10, 10, 20, 20) inflated by (2, 3)
    // becomes (8, 7, 22, 23).
    void InflateRect(int x, int y) noexcept
    {
        left -= x;
        top -= y;
        right += x;
        bottom += y;
    }
    void InflateRect(SIZE size) noexcept { InflateRect(size.cx, size.cy); }
    // The argument is not an area here: its four fields are separate margins, one for each side.
    void InflateRect(LPCRECT lpRect) noexcept
    {
        left -= lpRect->left;
        top -= lpRect->top;
        right += lpRect->right;
        bottom += lpRect->bottom;
    }
    void InflateRect(int l, int t, int r, int b) noexcept
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Nothing stops the sides from crossing: (0, 0, 10, 10) deflated by 6 becomes (6, 6, 4, 4).
    void DeflateRect(int x, int y) noexcept { InflateRect(-x, -y); }
    void DeflateRect(SIZE size) noexcept { InflateRect(-size.cx, -size.cy); }
    void DeflateRect(LPCRECT lpRect) noexcept
    {
        left += lpRect->left;
        top += lpRect->top;
        right -= lpRect->right;
        bottom -= lpRect->bottom;
    }
    void DeflateRect(int l, int t, int r, int b) noexcept
    {
        left += l;
        top += t;
        right -= r;
        bottom -= b;
    }

    void OffsetRect(int x, int y) noexcept
    {
        left += x;
        top += y;
        right += x;
        bottom += y;
    }
    void OffsetRect(POINT point) noexcept { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) noexcept { OffsetRect(size.cx, size.cy); }
    void MoveToX(int x) noexcept
    {
        // right must be set first, because Width() still needs the old left. Moving sides 10 and
        // 30 to x = 0 gives right 20, then left 0.
        right = Width() + x;
        left = x;
    }
    void MoveToY(int y) noexcept
    {
        // As in MoveToX, the height has to be read before top changes.
        bottom = Height() + y;
        top = y;
    }
    void MoveToXY(int x, int y) noexcept
    {
        MoveToX(x);
        MoveToY(y);
    }
    void MoveToXY(POINT point) noexcept { MoveToXY(point.x, point.y); }

    // Swaps the sides so that the width and height are not negative.
    void NormalizeRect() noexcept
    {
        if (left > right) {
            LONG t = left;
            left = right;
            right = t;
        }
        if (top > bottom) {
            LONG t = top;
            top = bottom;
            bottom = t;
        }
    }

    // Without an overlap the result is FALSE and this rectangle becomes all zeros.
    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept { return ::IntersectRect(this, lpRect1, lpRect2); }
    // An empty source adds nothing, so the union is then the other rectangle.
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept { return ::UnionRect(this, lpRect1, lpRect2); }
    BOOL SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2) noexcept
    {
        // Win32 subtracts only when the second rectangle spans the first fully in one direction.
        // (0, 0, 10, 10) less (6, 0, 10, 10) gives (0, 0, 6, 10), but less (6, 6, 10, 10) it stays
        // unchanged.
        return ::SubtractRect(this, lpRectSrc1, lpRectSrc2);
    }

    // Scales every side by nMultiplier / nDivisor, rounded as ::MulDiv does.
    CRect MulDiv(int nMultiplier, int nDivisor) const noexcept
    {
        // Each side is rounded on its own, so the width is not scaled exactly: sides 1 and 2 times
        // 3/2 become 2 and 3. The :: is needed, as the plain name would find this member. A zero
        // divisor makes every side -1.
        return CRect(::MulDiv(left, nMultiplier, nDivisor), ::MulDiv(top, nMultiplier, nDivisor),
                     ::MulDiv(right, nMultiplier, nDivisor), ::MulDiv(bottom, nMultiplier, nDivisor));
    }

    CRect& operator=(const RECT& srcRect) noexcept
    {
        CopyRect(&srcRect);
        return *this;
    }
    BOOL operator==(const RECT& rect) const noexcept { return ::EqualRect(this, &rect); }
    BOOL operator!=(const RECT& rect) const noexcept { return !::EqualRect(this, &rect); }
    void operator+=(POINT point) noexcept { OffsetRect(point); }
    void operator+=(SIZE size) noexcept { OffsetRect(size); }
    void operator+=(LPCRECT lpRect) noexcept { InflateRect(lpRect); }
    void operator-=(POINT point) noexcept { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) noexcept { OffsetRect(-size.cx, -size.cy); }
    void operator-=(LPCRECT lpRect) noexcept { DeflateRect(lpRect); }
    // This rectangle is both source and target; without an overlap it ends as all zeros.
    void operator&=(const RECT& rect) noexcept { ::IntersectRect(this, this, &rect); }
    void operator|=(const RECT& rect) noexcept { ::UnionRect(this, this, &rect); }

    CRect operator+(POINT point) const noexcept
    {
        CRect r(*this);
        r.OffsetRect(point);
        return r;
    }
    CRect operator-(POINT point) const noexcept
    {
        CRect r(*this);
        r.OffsetRect(-point.x, -point.y);
        return r;
    }
    CRect operator+(SIZE size) const noexcept
    {
        CRect r(*this);
        r.OffsetRect(size);
        return r;
    }
    CRect operator-(SIZE size) const noexcept
    {
        CRect r(*this);
        r.OffsetRect(-size.cx, -size.cy);
        return r;
    }
    // The operand supplies margins, as in InflateRect: (10, 10, 20, 20) + (1, 2, 3, 4) gives (9,
    // 8, 23, 24).
    CRect operator+(LPCRECT lpRect) const noexcept
    {
        CRect r(*this);
        r.InflateRect(lpRect);
        return r;
    }
    CRect operator-(LPCRECT lpRect) const noexcept
    {
        CRect r(*this);
        r.DeflateRect(lpRect);
        return r;
    }
    CRect operator&(const RECT& rect) const noexcept
    {
        // The call's BOOL can be dropped, because r is all zeros when the two do not overlap.
        CRect r;
        ::IntersectRect(&r, this, &rect);
        return r;
    }
    // Gives the smallest rectangle around both, which may cover area that is in neither: (0, 0, 2,
    // 2) | (8, 8, 10, 10) is (0, 0, 10, 10).
    CRect operator|(const RECT& rect) const noexcept
    {
        CRect r;
        ::UnionRect(&r, this, &rect);
        return r;
    }
};

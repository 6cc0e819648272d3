#pragma once

// A point of an anchor: the fractions of the horizontal and vertical growth.
struct DAV_RESIZE_ANCHOR_POINT
{
    float x;
    float y;
};

// For each edge of a child, the fraction of its window's growth the edge
// follows: left and right of the horizontal growth, top and bottom of the
// vertical one. Anchors registered twice for one child add up edge by edge.
struct DAV_RESIZE_ANCHOR
{
    DAV_RESIZE_ANCHOR(float fLeft, float fTop, float fRight, float fBottom)
        : left(fLeft), top(fTop), right(fRight), bottom(fBottom)
    {}
    DAV_RESIZE_ANCHOR(const DAV_RESIZE_ANCHOR_POINT& topLeft, const DAV_RESIZE_ANCHOR_POINT& bottomRight)
        : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y)
    {}

    DAV_RESIZE_ANCHOR& operator+=(const DAV_RESIZE_ANCHOR& other)
    {
        left += other.left;
        top += other.top;
        right += other.right;
        bottom += other.bottom;
        return *this;
    }

    float left;
    float top;
    float right;
    float bottom;
};

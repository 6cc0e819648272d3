#include "geometry/C2DBox.h"

#include <cmath>

#include "geometry/PathMath.h"

C2DBox::C2DBox()
    : m_border(0), m_border2(0), m_bottom(0), m_height(0), m_left(0), m_right(0), m_top(0), m_width(0), m_bottomInt(0),
      m_heightInt(0), m_leftInt(0), m_rightInt(0), m_topInt(0), m_widthInt(0)
{}

C2DBox::~C2DBox() = default;

int C2DBox::RoundEdge(double value)
{
    return TruncInt(std::floor(value + 0.5));
}

void C2DBox::DeriveIntEdges()
{
    m_leftInt = RoundEdge(m_left);
    m_topInt = RoundEdge(m_top);
    m_rightInt = RoundEdge(m_right);
    m_bottomInt = RoundEdge(m_bottom);
    m_widthInt = m_rightInt - m_leftInt;
    m_heightInt = m_bottomInt - m_topInt;
}

// A double edge moved by a whole amount can land a rounding step past the
// half that decides its integer (88.49999999999999 + 115 gives 203.5, which
// rounds to 204): it is brought back to the nearest value that still rounds
// to its integer edge, so that a box stored and read again has the same
// pixels. An edge further off than a few such steps is left as it is.
double C2DBox::SettleEdge(double value, int edge)
{
    const int rounded = RoundEdge(value);
    if (rounded == edge)
        return value;
    const double toward = rounded > edge ? -HUGE_VAL : HUGE_VAL;
    double settled = value;
    for (int step = 0; step < 4; ++step) {
        settled = std::nextafter(settled, toward);
        if (RoundEdge(settled) == edge)
            return settled;
    }
    return value;
}

void C2DBox::SettleDoubleEdges()
{
    const double left = SettleEdge(m_left, m_leftInt);
    const double right = SettleEdge(m_right, m_rightInt);
    if (left != m_left || right != m_right) {
        m_left = left;
        m_right = right;
        m_width = right - left;
    }
    const double top = SettleEdge(m_top, m_topInt);
    const double bottom = SettleEdge(m_bottom, m_bottomInt);
    if (top != m_top || bottom != m_bottom) {
        m_top = top;
        m_bottom = bottom;
        m_height = bottom - top;
    }
}

void C2DBox::SetFromRect(int left, int top, int right, int bottom, int border)
{
    m_border = border;
    m_border2 = 2 * border;
    m_left = m_leftInt = left;
    m_top = m_topInt = top;
    m_right = m_rightInt = right;
    m_bottom = m_bottomInt = bottom;
    m_width = m_right - m_left;
    m_height = m_bottom - m_top;
    m_widthInt = m_rightInt - m_leftInt;
    m_heightInt = m_bottomInt - m_topInt;
}

void C2DBox::SetCorners(double left, double top, double right, double bottom, int border)
{
    m_border = border;
    m_border2 = 2 * border;
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    m_width = right - left;
    m_height = bottom - top;
    DeriveIntEdges();
}

void C2DBox::SetOuter(int x, int y, int w, int h, int border)
{
    m_border = border;
    m_border2 = 2 * border;
    m_left = m_leftInt = x + border;
    m_top = m_topInt = y + border;
    m_width = m_widthInt = w - 2 * border;
    m_height = m_heightInt = h - 2 * border;
    m_right = m_rightInt = x + w - border;
    m_bottom = m_bottomInt = y + h - border;
}

// A zero shift leaves its axis alone: the far edge recomputed from the
// width may land a rounding step away from where it was.
void C2DBox::Offset(double dx, double dy)
{
    if (dx != 0) {
        m_left += dx;
        m_right = m_left + m_width;
    }
    if (dy != 0) {
        m_top += dy;
        m_bottom = m_top + m_height;
    }
    DeriveIntEdges();
}

void C2DBox::OffsetInt(int dx, int dy)
{
    if (dx != 0) {
        m_leftInt += dx;
        m_rightInt = m_leftInt + m_widthInt;
        m_left += dx;
        m_right = m_left + m_width;
    }
    if (dy != 0) {
        m_topInt += dy;
        m_bottomInt = m_topInt + m_heightInt;
        m_top += dy;
        m_bottom = m_top + m_height;
    }
    SettleDoubleEdges();
}

void C2DBox::Grow(double dw, double dh)
{
    m_width += dw;
    m_right = m_left + m_width;
    m_height += dh;
    m_bottom = m_top + m_height;
    DeriveIntEdges();
}

// As with the shifts, a zero step leaves its axis bit for bit.
void C2DBox::GrowInt(int dw, int dh)
{
    if (dw != 0) {
        m_widthInt += dw;
        m_rightInt = m_leftInt + m_widthInt;
        m_width += dw;
        m_right = m_left + m_width;
    }
    if (dh != 0) {
        m_heightInt += dh;
        m_bottomInt = m_topInt + m_heightInt;
        m_height += dh;
        m_bottom = m_top + m_height;
    }
    SettleDoubleEdges();
}

void C2DBox::SetBorder(int newBorder)
{
    const int delta = newBorder - m_border;
    m_border = newBorder;
    m_border2 = 2 * newBorder;
    m_leftInt += delta;
    m_topInt += delta;
    m_rightInt -= delta;
    m_bottomInt -= delta;
    m_widthInt = m_rightInt - m_leftInt;
    m_heightInt = m_bottomInt - m_topInt;
    m_left += delta;
    m_top += delta;
    m_right -= delta;
    m_bottom -= delta;
    m_width = m_right - m_left;
    m_height = m_bottom - m_top;
    SettleDoubleEdges();
}

/*
 * Scales path coordinates from a 0..1000 space into whole device points of a box and appends them,
 * with their type bytes, to two parallel vectors. The constructor fixes the box and shrink
 * factors, and both adding methods send each item they take through Map. Nothing here clears the
 * vectors, so successive calls accumulate.
 */
#include "geometry/CDevicePathBuilder.h"

#include <algorithm>

#include "geometry/CPolynome.h"
#include "geometry/PathMath.h"

CDevicePathBuilder::CDevicePathBuilder(int left, int top, int width, int height, int inset)
    : m_left(left), m_top(top), m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_inset(inset)
{
    // 20 units of fixed shrink (10 on each side) plus the inset percentage.
    m_fx = 20.0 / m_width + inset / 100.0;
    m_fy = 20.0 / m_height + inset / 100.0;
}

POINT CDevicePathBuilder::Map(double x, double y) const
{
    POINT p;
    if (m_inset <= 0) {
        p.x = m_left + TruncInt(m_width * x / 1000.0);
        p.y = m_top + TruncInt(m_height * y / 1000.0);
    } else {
        // Width 200 with inset 10 gives m_fx = 0.1 + 0.1 = 0.2, so x 0 lands 20 right of m_left
        // and x 1000 lands 180 right of it.
        p.x = m_left + TruncInt((x / 1000.0 * (1.0 - m_fx) + m_fx * 0.5) * m_width);
        p.y = m_top + TruncInt((y / 1000.0 * (1.0 - m_fy) + m_fy * 0.5) * m_height);
    }
    return p;
}

void CDevicePathBuilder::AddAll(const CPolynome& path)
{
    const int n = path.GetCount();
    points.reserve(points.size() + n);
    types.reserve(types.size() + n);
    for (int i = 0; i < n; ++i) {
        const CPolynomeItem* item = path.GetItem(i);
        points.push_back(Map(item->m_x, item->m_y));
        types.push_back(item->m_type);
    }
}

int CDevicePathBuilder::AddPart(const CPolynome& path, int part, int& open)
{
    int counter = 0;
    int mode = 0;
    const int n = path.GetCount();
    for (int i = 0; i < n; ++i) {
        const CPolynomeItem* item = path.GetItem(i);
        if (item->m_type > 7) {
            if (counter == part)
                break;
            ++counter;
            if (counter == part) {
                // Type 10 gives mode 2; type 26 gives mode 2 too but also sets open, which is not
                // reset here.
                mode = item->m_type < 24 ? item->m_type - 8 : item->m_type - 24;
                if (item->m_type >= 24)
                    open = 1;
            }
            continue;
        }
        if (counter == part) {
            points.push_back(Map(item->m_x, item->m_y));
            types.push_back(item->m_type);
        }
    }
    return mode;
}

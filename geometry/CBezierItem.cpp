/*
 * Holds one path point and archives it; loading must read the fields in the order storing wrote
 * them.
 */
#include "geometry/CBezierItem.h"

CBezierItem::CBezierItem() : m_x(0), m_y(0), m_flag(0) {}

CBezierItem::CBezierItem(double x, double y, int flag) : m_x(x), m_y(y), m_flag(flag) {}

CBezierItem::~CBezierItem() = default;

void CBezierItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_x << m_y << m_flag;
    else
        ar >> m_x >> m_y >> m_flag;
}

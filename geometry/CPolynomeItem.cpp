/*
 * Stores one path point; Serialize saves and loads it, and IsEqual compares it.
 */
#include "geometry/CPolynomeItem.h"

CPolynomeItem::CPolynomeItem() : m_x(0), m_y(0), m_type(0) {}

CPolynomeItem::CPolynomeItem(double x, double y, BYTE type) : m_x(x), m_y(y), m_type(type) {}

CPolynomeItem::~CPolynomeItem() = default;

// Loading must read the fields in the order they were stored.
void CPolynomeItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_x << m_y << m_type;
    else
        ar >> m_x >> m_y >> m_type;
}

int CPolynomeItem::IsEqual(const CPolynomeItem* other) const
{
    if (other == nullptr)
        return 0;
    return (m_x == other->m_x && m_y == other->m_y && m_type == other->m_type) ? 1 : 0;
}

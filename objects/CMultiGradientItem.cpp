/*
 * Reads, writes and compares one gradient point. Serialize keeps the same field order in both
 * directions, which a stored point depends on, and IsEqual compares the coordinates exactly, with
 * no tolerance for rounding.
 */
#include "objects/CMultiGradientItem.h"

#include "platform/classlib/classlib.h"

CMultiGradientItem::CMultiGradientItem() : m_x(0), m_y(0), m_red(0), m_green(0), m_blue(0) {}

CMultiGradientItem::CMultiGradientItem(double x, double y, BYTE red, BYTE green, BYTE blue)
    : m_x(x), m_y(y), m_red(red), m_green(green), m_blue(blue)
{}

CMultiGradientItem::~CMultiGradientItem() = default;

void CMultiGradientItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_x << m_y << m_red << m_green << m_blue;
    else
        ar >> m_x >> m_y >> m_red >> m_green >> m_blue;
}

bool CMultiGradientItem::IsEqual(const CMultiGradientItem& other) const
{
    return m_x == other.m_x && m_y == other.m_y && m_red == other.m_red && m_green == other.m_green &&
           m_blue == other.m_blue;
}

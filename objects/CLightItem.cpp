/*
 * Sets up, stores, loads and compares a single light. One routine serves both archive directions,
 * so its two halves must keep the same fields in the same order.
 */
#include "objects/CLightItem.h"

#include "platform/classlib/classlib.h"

// The cone's cosine stays 0 until shading derives it from m_cone.
CLightItem::CLightItem()
    : m_type(Ambient), m_color(0xFFFFFF), m_intensity(2.0), m_azimuth(3.0), m_elevation(2.0), m_focus(0.5), m_aimX(0.5),
      m_aimY(0.5), m_cone(0.5), m_cosCone(0), m_distance(0.5)
{}

void CLightItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_type << static_cast<int>(m_color);
        ar << m_intensity << m_azimuth << m_elevation << m_focus << m_aimX << m_aimY << m_cone << m_cosCone
           << m_distance;
        return;
    }
    int color = 0;
    ar >> m_type >> color;
    m_color = static_cast<COLORREF>(color);
    ar >> m_intensity >> m_azimuth >> m_elevation >> m_focus >> m_aimX >> m_aimY >> m_cone >> m_cosCone >> m_distance;
}

bool CLightItem::IsEqual(const CLightItem& other) const
{
    // Doubles are compared exactly, without tolerance, and the derived m_cosCone counts as well.
    return m_type == other.m_type && m_color == other.m_color && m_intensity == other.m_intensity &&
           m_azimuth == other.m_azimuth && m_elevation == other.m_elevation && m_focus == other.m_focus &&
           m_aimX == other.m_aimX && m_aimY == other.m_aimY && m_cone == other.m_cone && m_cosCone == other.m_cosCone &&
           m_distance == other.m_distance;
}

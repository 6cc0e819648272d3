#pragma once
#include <windows.h>

class CArchive;

// One light of a material.
//
// Record, 80 bytes: int type, int colour, then the doubles intensity,
// azimuth, elevation, focus, aimX, aimY, cone, cosCone, distance.
class CLightItem
{
public:
    enum { Ambient = 0, Directional = 1, Point = 2, Spot = 3 };

    CLightItem();

    void Serialize(CArchive& ar);
    bool IsEqual(const CLightItem& other) const;

    int m_type;
    COLORREF m_color;
    double m_intensity;
    double m_azimuth; // radians, in the picture plane
    double m_elevation; // the direction rises by 1 / elevation per unit
    double m_focus; // spot falloff, exponent 10 x focus
    double m_aimX; // fractions of the picture, from the top-left
    double m_aimY;
    double m_cone; // spot half-angle in radians
    double m_cosCone;
    double m_distance; // fraction of the picture width
};

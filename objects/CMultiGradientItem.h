#pragma once
#include <windows.h>

class CArchive;

// One coloured point of a multi-point gradient, placed in fractions of the
// box (0, 0 the top-left corner).
class CMultiGradientItem
{
public:
    CMultiGradientItem();
    CMultiGradientItem(double x, double y, BYTE red, BYTE green, BYTE blue);
    virtual ~CMultiGradientItem();

    // 19 bytes: double x, double y, byte red, byte green, byte blue.
    void Serialize(CArchive& ar);
    bool IsEqual(const CMultiGradientItem& other) const;

    double m_x;
    double m_y;
    BYTE m_red;
    BYTE m_green;
    BYTE m_blue;
};

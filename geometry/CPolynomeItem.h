#pragma once
#include "platform/classlib/classlib.h"

// One point of an editable path, in 0..1000 of the owner's box. The type is a
// GDI path point type (6 move, 2 line, 4 Bezier, +1 closes the figure) or,
// above 7, the marker that starts a part of a combined path.
class CPolynomeItem : public CObject
{
public:
    CPolynomeItem();
    CPolynomeItem(double x, double y, BYTE type);
    ~CPolynomeItem() override;

    void Serialize(CArchive& ar) override;
    int IsEqual(const CPolynomeItem* other) const;

    double m_x;
    double m_y;
    BYTE m_type;
};

// Point lists handed in by importers (absolute coordinates, not owned).
typedef CTypedPtrList<CObList, CPolynomeItem*> CPolynomeItemList;

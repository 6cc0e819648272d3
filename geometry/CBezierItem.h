#pragma once
#include "platform/classlib/classlib.h"

// One point of an outline path, in 0..1 of the owner's box (or canvas pixels
// while a drawing tool is still collecting mouse positions).
class CBezierItem : public CObject
{
public:
    CBezierItem();
    CBezierItem(double x, double y, int flag = 0);
    ~CBezierItem() override;

    void Serialize(CArchive& ar) override;

    double m_x;
    double m_y;
    int m_flag; // reserved: stored, copied and compared, otherwise unused
};

// The outline's own point list and the drawing tools' point lists.
typedef CTypedPtrList<CObList, CBezierItem*> CBezierItemList;

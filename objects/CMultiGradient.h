#pragma once
#include "platform/classlib/classlib.h"

#include "objects/CMultiGradientItem.h"

// The multi-point gradient of a drawable object: coloured points spread over
// the box, mixed by a weighting mode and laid over the fill with an opacity.
// The gradient owns its points.
//
// Record (little-endian, inside the object record):
//   int count, count x {double x, double y, byte r, byte g, byte b},
//   int mode, double opacity, int end mark (-1 written, ignored when read).
// The flag is not part of the record; a loaded gradient keeps its own. A
// negative count is refused with the archive's exception.
class CMultiGradient
{
public:
    CMultiGradient();
    virtual ~CMultiGradient();

    void RemoveAll();
    // Takes ownership of the point.
    void AddPoint(CMultiGradientItem* point);
    int GetCount() const { return static_cast<int>(m_points.GetSize()); }
    CMultiGradientItem* GetPoint(int index) const;

    void Copy(const CMultiGradient& source);
    bool IsEqual(const CMultiGradient* other) const;
    void Serialize(CArchive& ar);

    int m_mode;
    double m_opacity;
    int m_flag;
    CTypedPtrArray<CPtrArray, CMultiGradientItem*> m_points;

private:
    CMultiGradient(const CMultiGradient&) = delete;
    CMultiGradient& operator=(const CMultiGradient&) = delete;
};

#pragma once
#include "platform/classlib/classlib.h"

#include "objects/CMultiGradientItem.h"

// The multi-point gradient of a drawable object: coloured points spread over
// the box, mixed by inverse-distance weights (mode 0: 1/d, 1: 1/d^2,
// 2: 1/d^4, 3: 1/d^6, 4: 1/d^18, 5: 1/d^2 then blurred, others 1/d^2) and
// laid over the fill with an opacity. The gradient owns its points.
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

    // The blended colour (0x00BBGGRR) of pixel (x, y) of a width x height
    // box; the default when there are no points.
    COLORREF GetColorAt(int x, int y, int width, int height, COLORREF defaultColor) const;
    // Lays the blended field over 32-bit bottom-up pixels with the opacity;
    // mode 5 then stack-blurs the picture. An empty gradient paints nothing.
    void Render(BYTE* pixels, int width, int height) const;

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

#pragma once
#include "platform/classlib/CArray.h"
#include "toolkit/markup/MarkupDrawingRecords.h"

class CXTPMarkupPathData;

// Collects the points of path figures with a point type each: 0 the start
// of a figure, 1 a line, 3 a point of a cubic segment, bit 0x80 on the last
// point of a closed figure (the types GDI+ paths use).
class CXTPMarkupPathBuilder
{
public:
    void MoveTo(float x, float y);
    void LineTo(float x, float y);
    void BezierTo(MARKUP_POINTF ptControl1, MARKUP_POINTF ptControl2, MARKUP_POINTF ptEnd);
    // A cubic segment with the control as first and the end as second
    // control point.
    void QuadTo(MARKUP_POINTF ptControl, MARKUP_POINTF ptEnd);
    // An elliptical arc from the last point (the origin when there is none)
    // to the end, in cubic segments of at most a quarter turn each. The
    // rotation is in degrees; a zero radius gives a line, an arc to its own
    // start nothing, and an arc whose ellipse cannot be computed in finite
    // numbers a line.
    void ArcTo(MARKUP_POINTF ptEnd, double dRotation, double rx, double ry, BOOL bLargeArc, BOOL bSweep);
    // Closes the last figure; nothing without points.
    void CloseFigure();

    int GetCount() const { return static_cast<int>(m_arrTypes.GetSize()); }
    // A new path data (a new reference).
    CXTPMarkupPathData* CreatePathData() const;

private:
    void Append(float x, float y, BYTE bType);
    MARKUP_POINTF LastPoint() const;

    CArray<MARKUP_POINTF, const MARKUP_POINTF&> m_arrPoints;
    CArray<BYTE, BYTE> m_arrTypes;
};

#pragma once
#include "platform/classlib/CArray.h"
#include "toolkit/markup/MarkupDrawingRecords.h"

class CXTPMarkupPathData;

// Collects the points and types of path figures. A later issue completes it.
class CXTPMarkupPathBuilder
{
public:
    void MoveTo(float x, float y);
    void LineTo(float x, float y);
    // A cubic segment from the current point with the corner as first and
    // the end point as second control point.
    void CornerCurveTo(float xCorner, float yCorner, float xEnd, float yEnd);
    void CubicTo(MARKUP_POINTF ptControl1, MARKUP_POINTF ptControl2, MARKUP_POINTF ptEnd);
    // Closes the last figure; nothing without points.
    void Close();

    int GetCount() const { return static_cast<int>(m_arrTypes.GetSize()); }
    // A new path data (a new reference).
    CXTPMarkupPathData* CreatePathData() const;

private:
    void Append(float x, float y, BYTE bType);

    CArray<MARKUP_POINTF, const MARKUP_POINTF&> m_arrPoints;
    CArray<BYTE, BYTE> m_arrTypes;
};

#pragma once
#include <windows.h>

#include <vector>

#include "platform/classlib/classlib.h"

// The points of a hand-drawn signature in drawing order. x and y are
// fractions of the panel's client width and height when the point was added.
// Types: 6 move (a stroke's first point), 2 line (3 reads as 2), 4 curve
// (a cubic is the point before it and three points of type 4; 5 reads as 4).
class CSignatureStrokes
{
public:
    enum { typeLine = 2, typeCurve = 4, typeMove = 6 };

    struct Point
    {
        double x;
        double y;
        BYTE type;
    };

    int AddPoint(double x, double y, BYTE type);
    void CopyFrom(const CSignatureStrokes& other);
    int GetCount() const { return static_cast<int>(m_points.size()); }
    // The type, or -1 when there is no such point.
    int GetPoint(int index, double& x, double& y) const;
    // 0 out of range.
    BYTE GetType(int index) const;
    // (int)(scale x + offset) per axis; (0, 0) out of range.
    CPoint MapPoint(int index, double scaleX, double scaleY, double offsetX, double offsetY) const;
    // Into the rectangle by its width and the aspect ratio, clamped to it.
    CPoint MapPointToRect(int index, const CRect& rect) const;

    void RemoveAll() { m_points.clear(); }
    void RemoveFrom(int index);
    // The last stroke with its move point; the list's first point always stays.
    void RemoveLastStroke();
    // Drops strokes whose summed squared steps (mapped to 0..1000) are below
    // size squared, and rebuilds the rest with normalised types.
    void RemoveOrphans(int size);
    void SetAspect(int width, int height);
    double GetAspect() const { return m_aspect; }

    // 3n + 1 integer cubic points as a polyline; empty for any other count.
    static std::vector<POINT> FlattenBezier(const POINT* points, int count);

    double m_leftMargin = 0.0;
    double m_rightEdge = 1.0;
    double m_topMargin = 0.0;

private:
    std::vector<Point> m_points;
    double m_aspect = 1.0;
};

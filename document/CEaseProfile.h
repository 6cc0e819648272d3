#pragma once
#include <memory>

#include "platform/classlib/classlib.h"

// One control point of a custom curve as the editor placed it: x and y in
// 0..1, y 0.5 on the straight line.
struct CEasePoint
{
    double x;
    double y;
};

// A keyframe's custom easing curve: the eased fraction sampled at 256 steps of
// t (byte i belongs to t = i / 255; 127 is the straight line, each unit moves
// the fraction by 1/255), and the editor's control points. Without a table the
// profile is inactive and the custom easing is linear; the points only serve
// the editor.
//
// Record: int flag (0: no table, nothing follows); with a table, 1, the 256
// table bytes, int point count n and n x (double x, double y). A record with
// flag 0 clears both the table and the points of the profile it is read into.
class CEaseProfile
{
public:
    CEaseProfile();
    ~CEaseProfile();
    CEaseProfile(const CEaseProfile&) = delete;
    CEaseProfile& operator=(const CEaseProfile&) = delete;

    void SetTable(const BYTE* bytes);
    BOOL HasTable() const { return Table != nullptr; }
    const BYTE* GetTable() const { return Table.get(); }
    void AddPoint(double x, double y);
    // An index outside the points leaves x and y unchanged.
    void GetPoint(int index, double& x, double& y) const;
    int GetPointCount() const { return static_cast<int>(Points.GetSize()); }
    void ClearPoints();
    void Clear();
    void CopyFrom(const CEaseProfile& other);

    // start + change x the eased fraction at t, in single precision.
    float Evaluate(double t, double start, double change) const;

    void Serialize(CArchive& ar);

    enum { kTableSize = 256 };

    std::unique_ptr<BYTE[]> Table;
    CArray<CEasePoint, const CEasePoint&> Points;
};

#pragma once
#include <cstddef>
#include <vector>

// Traces a picture into closed outlines with potrace and keeps the result as
// a point list in the editable path's numbering: 6 starts a figure, 2 is a
// line point, 4 one of the three points of a cubic segment (control, control,
// end), and the last point of every figure carries 1 more (3 or 5).
//
// Picture: width x height pixels of 3 bytes, rows of exactly 3 x width bytes,
// top row first. A pixel whose three bytes average below 128 is ink; the ink
// shapes are traced. Points are in pixels, y counted down from the top row;
// a pixel (x, y) covers x..x+1, y..y+1.
//
// Options: speckle is the largest area (in pixels) of a shape that is
// dropped as noise; straightOnly makes every segment a line (polygons);
// optimise joins neighbouring curve segments where the shape allows, giving
// fewer, smoother segments. Each Trace replaces the previous result; a
// picture without pixels or one that cannot be traced leaves no points.
class CPictureTracer
{
public:
    struct Point
    {
        double x;
        double y;
        unsigned char type;
    };

    bool Trace(const unsigned char* picture, int width, int height, double speckle, bool straightOnly, bool optimise);
    void Clear();
    int GetCount() const { return static_cast<int>(m_points.size()); }
    // False (and x, y untouched) for an index outside the list.
    bool GetPoint(int index, double& x, double& y, int& type) const;

private:
    std::vector<Point> m_points;
};

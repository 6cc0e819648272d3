#pragma once
#include <windows.h>

#include <vector>

// A white-on-black mask of filled polygons given in the coordinates of a
// surface `factor` times larger than the mask, each mask byte counting the
// factor x factor samples inside as 255 x inside / factor² (truncated): what
// filling the polygons on that surface with GDI and averaging its blocks
// gives, without the surface. A sample (x, y) lies at the integer point;
// spans are closed on the left and open on the right, and an edge covers
// the sample rows from its top point up to, but not including, its bottom.
class CCoverageMask
{
public:
    // Adds the figures of the path that ended in dc (each closed), flattened
    // there first so that curves break into the same points GDI fills.
    // False when the path cannot be read.
    bool AddPath(HDC dc);
    // A closed polygon of `count` points.
    void AddPolygon(const POINT* points, int count);
    void Clear() { m_edges.clear(); }
    bool IsEmpty() const { return m_edges.empty(); }

    // Writes width x height bytes, rows `stride` bytes apart, top row first;
    // the non-zero winding rule when `winding`, else even-odd.
    void Render(BYTE* mask, int width, int height, size_t stride, int factor, bool winding) const;

private:
    struct Edge
    {
        int top; // first sample row
        int bottom; // first row below
        long long x; // top point
        long long dx;
        long long dy; // > 0
        int direction; // +1 downwards in the figure, -1 upwards
    };
    struct Crossing
    {
        int x;
        int direction;
    };
    void AddEdge(POINT a, POINT b);
    void CoverRow(int y, int width, int factor, bool winding, std::vector<const Edge*>& active,
                  std::vector<Crossing>& crossings, std::vector<int>& partial, std::vector<int>& whole) const;

    std::vector<Edge> m_edges;
};

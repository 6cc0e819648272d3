#pragma once
#include <windows.h>

#include <vector>

class CCoverageRow;

// A white-on-black mask of filled polygons given in the coordinates of a
// surface `factor` times larger than the mask, each mask byte counting the
// factor x factor samples inside as 255 x inside / factor² (truncated): what
// filling the polygons on that surface with GDI and averaging its blocks
// gives, without the surface. A sample (x, y) lies at the integer point;
// spans are closed on the left and open on the right, and an edge covers
// the sample rows from its top point up to, but not including, its bottom.
//
// Each flattened point costs some 50 bytes here (its edge, and the point while
// it is read): a path is taken as GDI flattens it up to kMostPoints points.
// Past that (Wine breaks every slanted straight curve into dozens of points)
// its curves are flattened here instead, each into as few straight pieces as
// keep within a sample of it, fewer where even that passes the bound, so that
// the mask never holds more than kMostPoints points, or one a curve or line
// of the path where it has more.
class CCoverageMask
{
public:
    static constexpr int kMostPoints = 1 << 18;

    // Adds the figures of the path that ended in dc (each closed), flattened
    // there first so that curves break into the same points GDI fills.
    // False when the path cannot be read.
    bool AddPath(HDC dc);
    // The points of the path that ended in dc as GDI flattens them, or, past
    // kMostPoints, as flattened here within that bound; the path is gone
    // after. False when the path cannot be read.
    static bool ReadFlattened(HDC dc, std::vector<POINT>& points, std::vector<BYTE>& types);
    // A closed polygon of `count` points.
    void AddPolygon(const POINT* points, int count);
    void Clear() { m_edges.clear(); }
    bool IsEmpty() const { return m_edges.empty(); }
    // The edges held: one for each point not level with the one before.
    size_t EdgeCount() const { return m_edges.size(); }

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
        const Edge* edge;
    };
    void AddEdge(POINT a, POINT b);
    // Closed figures of flattened points, as GetPath gives them.
    void AddFigures(const POINT* points, const BYTE* types, int count);
    static void FlattenWithin(const std::vector<POINT>& path, const std::vector<BYTE>& types, int most,
                              std::vector<POINT>& points, std::vector<BYTE>& flat);
    static void SortCrossings(std::vector<Crossing>& crossings);
    void CoverRow(int y, bool winding, std::vector<const Edge*>& active, std::vector<Crossing>& crossings,
                  CCoverageRow& row) const;

    std::vector<Edge> m_edges;
};

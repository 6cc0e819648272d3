#pragma once
#include <windows.h>

#include <vector>

// A white-on-black mask of open figures stroked with a solid round pen,
// counted as CCoverageMask counts filled ones: the samples the system's pen
// of that width covers on a surface `factor` times larger, each mask byte
// 255 x covered / factor² (truncated), without the surface.
//
// The samples a pen covers, as the system draws it:
// - a pen two or more samples wide: along each segment a parallelogram whose
//   long sides lie half the pen's width out on either side, the side to the
//   right (larger x) put a whole sample further out than the exact offset
//   and the other side at the nearest sample (both at the nearest for level
//   and upright segments); and at every point of a figure of two or more
//   points the pen's dot, read from a dot drawn with the pen;
// - a pen of one sample or none: one sample a step along the segment's
//   longer axis, the nearer across it (the lower one on a tie), the segment's
//   last point left out.
// Each point costs some 50 bytes while the mask is made, some 100 with a pen
// two or more samples wide; nothing is kept in proportion to the surface.
class CStrokeCoverage
{
public:
    // Pens wider than this many samples are not counted: the dot alone is
    // read from a surface of about that size a side.
    static constexpr int kWidestPen = 1024;

    // The pen, `width` samples wide as CreatePen takes it. False for a
    // negative width or one past kWidestPen, or when its dot cannot be drawn.
    bool SetPen(int width);
    // Adds the figures of the path that ended in dc, flattened as GDI
    // flattens them to draw them (within CCoverageMask::kMostPoints), each
    // stroked open; a closed one runs back to its start. False when the path
    // cannot be read.
    bool AddPath(HDC dc);
    // An open figure of `count` points; a single point draws nothing.
    void AddPolyline(const POINT* points, int count);
    void Clear();
    bool IsEmpty() const { return m_pieces.empty() && m_steps.empty(); }

    // Writes width x height bytes, rows `stride` bytes apart, top row first.
    void Render(BYTE* mask, int width, int height, size_t stride, int factor) const;

private:
    // What a wide pen covers: its dot at a point (the first corner), or a
    // segment's parallelogram; with its first and past-last sample rows.
    struct Piece
    {
        POINT corners[4];
        int top;
        int bottom;
        bool dot;
    };
    // A thin pen's segment: `count` samples from `start`.
    struct Steps
    {
        POINT start;
        int dx;
        int dy;
        int count;
        int top;
        int bottom;
    };
    struct ActiveSteps
    {
        const Steps* steps;
        int next; // in the order of their rows
    };
    struct Span
    {
        int a;
        int b;
    };

    void AddDot(POINT at);
    void AddQuad(POINT a, POINT b);
    void AddSteps(POINT a, POINT b);
    static POINT StepAt(const Steps& s, int index);
    static int StepInRowOrder(const Steps& s, int k) { return s.dy >= 0 ? k : s.count - 1 - k; }
    static int FirstStepFrom(const Steps& s, int y);
    Span PieceSpan(const Piece& piece, int y) const;

    int m_pen = 0;
    // The dot's rows from m_dotTop below its point: samples [left, right)
    // from the point's x.
    int m_dotTop = 0;
    std::vector<int> m_dotLeft;
    std::vector<int> m_dotRight;
    // In the order they lie along the figures.
    std::vector<Piece> m_pieces;
    std::vector<Steps> m_steps;
};

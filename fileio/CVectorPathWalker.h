#pragma once
#include "platform/classlib/classlib.h"

#include "geometry/CPolynome.h"

// Walks the drawable items of an export path (a CPolynome whose export
// rectangle and colour are set) for the hand-written vector writers. Each
// item's 0..1000 position is mapped into the export rectangle in double
// precision and rounded to single precision, then moved by the offset and,
// with a page height set, turned upwards (H - Y). Type 6 is a move, 2 and 3
// a line, 4 and 5 a cubic segment that consumes the next two items whatever
// their types; all other types (0, 1, 7, part markers) are skipped, and no
// type adds a closing segment. A cubic without its two items throws the class
// library's invalid-argument exception after what came before was handed on.
class CVectorPathWalker
{
public:
    virtual ~CVectorPathWalker() = default;

    void Walk(const CPolynome& path);

    // The path at an index of a writer's list, and the end (one past) of the
    // colour group, the run of consecutive paths of equal colour, that starts
    // at an index.
    static const CPolynome& PathAt(const CPtrArray& paths, int index);
    static int GroupEnd(const CPtrArray& paths, int start);
    // The end of the run that also shares the stroke-only flag: the writers
    // that paint a run with one operator fill or stroke each path right.
    static int PaintGroupEnd(const CPtrArray& paths, int start);

    float m_offsetX = 0;
    float m_offsetY = 0;
    // Nonzero: y upwards, page height minus the mapped y.
    int m_flipY = 0;
    float m_pageHeight = 0;

protected:
    virtual void MoveTo(float x, float y) = 0;
    virtual void LineTo(float x, float y) = 0;
    // p holds x1, y1, x2, y2, x3, y3.
    virtual void CubicTo(const float* p) = 0;

private:
    void Map(const CPolynome& path, const CPolynomeItem* item, float& x, float& y) const;
};

/*
 * Turns the items of a path into MoveTo, LineTo and CubicTo calls on a derived writer, with Map
 * placing each point on the page. The static helpers split a writer's path list into runs that can
 * be painted together.
 */
#include "fileio/CVectorPathWalker.h"

void CVectorPathWalker::Map(const CPolynome& path, const CPolynomeItem* item, float& x, float& y) const
{
    const CRect& r = path.m_exportRect;
    x = static_cast<float>(r.left + (r.right - r.left) * item->m_x / 1000);
    y = static_cast<float>(r.top + (r.bottom - r.top) * item->m_y / 1000);
    // The flip comes before the offset, so the offset counts in the flipped direction: page height
    // 800, y 150 and offset 10 give 660.
    if (m_flipY)
        y = m_pageHeight - y;
    x += m_offsetX;
    y += m_offsetY;
}

void CVectorPathWalker::Walk(const CPolynome& path)
{
    const int count = path.GetCount();
    for (int i = 0; i < count; ++i) {
        const CPolynomeItem* item = path.GetItem(i);
        float p[6];
        switch (item->m_type) {
        case 6:
            Map(path, item, p[0], p[1]);
            MoveTo(p[0], p[1]);
            break;
        case 2:
        case 3:
            Map(path, item, p[0], p[1]);
            LineTo(p[0], p[1]);
            break;
        case 4:
        case 5:
            // With 5 items, a cubic at index 2 uses items 2, 3 and 4, while one at index 3 throws.
            // The i += 2 below and the loop's own step pass all three.
            if (i + 2 >= count)
                AfxThrowInvalidArgException();
            Map(path, item, p[0], p[1]);
            Map(path, path.GetItem(i + 1), p[2], p[3]);
            Map(path, path.GetItem(i + 2), p[4], p[5]);
            i += 2;
            CubicTo(p);
            break;
        default:
            break;
        }
    }
}

const CPolynome& CVectorPathWalker::PathAt(const CPtrArray& paths, int index)
{
    return *static_cast<const CPolynome*>(paths.GetAt(index));
}

int CVectorPathWalker::GroupEnd(const CPtrArray& paths, int start)
{
    const int count = static_cast<int>(paths.GetSize());
    const COLORREF colour = PathAt(paths, start).m_exportColor;
    // The start path belongs to its own run, so the result is always beyond start and a caller
    // looping over runs advances.
    int end = start + 1;
    while (end < count && PathAt(paths, end).m_exportColor == colour)
        ++end;
    return end;
}

int CVectorPathWalker::PaintGroupEnd(const CPtrArray& paths, int start)
{
    const int colourEnd = GroupEnd(paths, start);
    const bool stroked = PathAt(paths, start).m_strokeOnly != 0;
    int end = start + 1;
    while (end < colourEnd && (PathAt(paths, end).m_strokeOnly != 0) == stroked)
        ++end;
    return end;
}

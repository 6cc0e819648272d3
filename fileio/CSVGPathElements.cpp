/*
 * Writes each run of like-painted paths as one SVG element, whose path data Walk produces through
 * the MoveTo, LineTo and CubicTo overrides.
 */
#include "fileio/CSVGPathElements.h"

void CSVGPathElements::WriteGroups(const CPtrArray& paths)
{
    const int count = static_cast<int>(paths.GetSize());
    for (int start = 0; start < count;) {
        const int end = PaintGroupEnd(paths, start);
        const CPolynome& first = PathAt(paths, start);
        const COLORREF c = first.m_exportColor;
        // Holes stay open as the canvas draws them: the alternate fill.
        if (first.m_strokeOnly)
            fprintf(m_file, "<path style=\"stroke:#%02x%02x%02x; fill:none;\" d=\"", GetRValue(c), GetGValue(c),
                    GetBValue(c));
        else
            fprintf(m_file, "<path style=\"fill:#%02x%02x%02x; fill-rule:evenodd; stroke:none;\" d=\"", GetRValue(c),
                    GetGValue(c), GetBValue(c));
        // The whole run shares one d attribute, so that even-odd filling can cut one path out of
        // another.
        for (int i = start; i < end; ++i)
            Walk(PathAt(paths, i));
        // Written once, after the last path: filling closes the earlier subpaths by itself.
        if (!first.m_strokeOnly)
            fputs("z", m_file);
        fputs("\"/>\n", m_file);
        start = end;
    }
}

void CSVGPathElements::MoveTo(float x, float y)
{
    // Six significant digits are kept: 1234.567 is written as 1234.57.
    fprintf(m_file, "M%g %g", x, y);
}

void CSVGPathElements::LineTo(float x, float y)
{
    fprintf(m_file, "L%g %g", x, y);
}

void CSVGPathElements::CubicTo(const float* p)
{
    // Two control points, then the end point.
    fprintf(m_file, "C%g %g %g %g %g %g", p[0], p[1], p[2], p[3], p[4], p[5]);
}

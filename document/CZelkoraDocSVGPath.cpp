/*
 * Writes one object as an SVG path element. The object's points are first scaled to its box, then
 * the style is written from its colours and line sizes, then the path data, all through one
 * formatting helper. A guard object holds the numeric locale at "C" while numbers are printed.
 * Only bezier outlines and point paths are written; other objects leave the file untouched.
 */
#include <algorithm>
#include <clocale>
#include <cstdarg>
#include <string>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"

namespace {

// Formats one piece and writes it, one byte per character.
void Put(CFile* file, const char* format, ...)
{
    char piece[256];
    va_list args;
    va_start(args, format);
    const int n = vsnprintf(piece, sizeof piece, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have had, so a longer piece is limited to
    // the 255 characters that are in the buffer. An error gives a negative number and writes
    // nothing.
    if (n > 0)
        file->Write(piece, static_cast<UINT>(std::min(n, static_cast<int>(sizeof piece) - 1)));
}

// Numbers with a full stop while the object is written; the caller's numeric
// locale comes back afterwards (it may be writing numbers of its own).
class CNumericLocaleC
{
public:
    CNumericLocaleC()
    {
        const char* current = setlocale(LC_NUMERIC, nullptr);
        // Copied at once, because the next setlocale call may overwrite the text it returned.
        m_previous = current != nullptr ? current : "";
        setlocale(LC_NUMERIC, "C");
    }
    ~CNumericLocaleC() { setlocale(LC_NUMERIC, m_previous.c_str()); }
    // A copy would restore the locale a second time, at the wrong moment.
    CNumericLocaleC(const CNumericLocaleC&) = delete;
    CNumericLocaleC& operator=(const CNumericLocaleC&) = delete;

private:
    std::string m_previous;
};

} // namespace

void CZelkoraDoc::WriteObjectSVGPath(CDrawObject* object, CFile* file)
{
    if (object == nullptr || file == nullptr)
        return;
    const bool bezier = object->Type == OBJ_BEZIER;
    if (bezier ? object->Outline.GetCount() < 1 : object->Type != OBJ_POLYNOME || object->Path.GetCount() < 1)
        return;
    // This changes the object itself, so writing a text path has a lasting effect on it.
    if (!bezier && object->IsTextPath())
        object->DetachText(FALSE);

    const C2DBox& box = object->Box;
    std::vector<POINT> points;
    CArray<CPoint, CPoint> scaled;
    CByteArray types;
    if (bezier) {
        points.resize(static_cast<size_t>(object->Outline.GetCount()));
        object->Outline.GetDevicePoints(points.data(), box.m_leftInt, box.m_topInt, box.m_widthInt, box.m_heightInt);
    } else {
        // These points come in thousandths of a unit and are divided by 1000 when written, while
        // the bezier points above are whole units.
        object->Path.GetScaledPoints(scaled, types, box.m_leftInt, box.m_topInt, box.m_widthInt, box.m_heightInt);
    }

    // Must live until the last number is written: under a locale with a decimal comma, %g would
    // print 0,5 and break the path data.
    const CNumericLocaleC locale;
    const bool closed = object->IsClosedShape() != FALSE;
    const COLORREF fill = object->FillColor;
    Put(file, "<path style=\"");
    if (closed)
        Put(file, "fill:#%02x%02x%02x;", GetRValue(fill), GetGValue(fill), GetBValue(fill));
    else
        Put(file, "fill:none;");
    if (object->TransparencyValue != 0)
        Put(file, " opacity:%g;", object->TransparencyValue / 255.0);
    if (!closed) {
        // An open line is stroked in the fill colour, never thinner than 1. An OpenLineSize of 24
        // gives 8 for a bezier and 3 for a point path.
        const double width =
            bezier ? std::max(1.0, object->OpenLineSize / 3.0) : std::max(1.0, object->OpenLineSize * 0.125);
        Put(file, " stroke:#%02x%02x%02x; stroke-width:%g\" d=\"", GetRValue(fill), GetGValue(fill), GetBValue(fill),
            width);
    } else if (object->OutlineType > 0) {
        // The edge outline: its kind switches it on, colour 1 and width size it.
        const COLORREF edge = object->OutlineColor1;
        // Whole-number division: an OutlineWidth of 100 gives 2, and 30 gives 0, which is raised
        // to 1. Each of the three branches ends the style and opens the path data, so exactly one
        // must run.
        Put(file, " stroke:#%02x%02x%02x; stroke-width:%d\" d=\"", GetRValue(edge), GetGValue(edge), GetBValue(edge),
            std::max(1, object->OutlineWidth / 40));
    } else {
        Put(file, " stroke:none\" d=\"");
    }

    if (bezier) {
        const int n = static_cast<int>(points.size());
        Put(file, "M%g %g ", static_cast<double>(points[0].x), static_cast<double>(points[0].y));
        // A closed outline's last segment returns to point 0, not repeated.
        const int end = closed && n % 3 == 0 ? n + 1 : n;
        // Each step takes two control points and an end point. Closed with n = 6, end is 7 and the
        // second curve ends at index 6 % 6 = 0. With n = 7 the last point is stored and used
        // directly. Points left over from an incomplete segment are not written.
        for (int i = 1; i + 2 < end; i += 3) {
            const POINT& a = points[static_cast<size_t>(i)];
            const POINT& b = points[static_cast<size_t>(i + 1)];
            const POINT& c = points[static_cast<size_t>((i + 2) % n)];
            Put(file, "C%g %g %g %g %g %g ", static_cast<double>(a.x), static_cast<double>(a.y),
                static_cast<double>(b.x), static_cast<double>(b.y), static_cast<double>(c.x), static_cast<double>(c.y));
        }
    } else {
        const int n = static_cast<int>(scaled.GetSize());
        auto at = [&](int i) {
            // An index past the end falls back to point 0, so a curve cut short by the end of the
            // list still gets its three points.
            const CPoint& p = scaled[i < n ? i : 0];
            return std::pair<double, double>(p.x / 1000.0, p.y / 1000.0);
        };
        for (int i = 0; i < n; ++i) {
            const auto p = at(i);
            // The types are those of GDI paths: 2 a line, 4 a curve, 6 a move, with 1 added where
            // a figure closes.
            switch (types[i]) {
            case 2:
            case 3:
                Put(file, "L%g %g ", p.first, p.second);
                break;
            case 4:
            case 5: {
                const auto q = at(i + 1);
                const auto r = at(i + 2);
                Put(file, "C%g %g %g %g %g %g ", p.first, p.second, q.first, q.second, r.first, r.second);
                // With the loop's own step this passes all three points of the curve.
                i += 2;
                break;
            }
            case 6:
                Put(file, "M%g %g ", p.first, p.second);
                break;
            default:
                break;
            }
        }
    }
    Put(file, closed ? "z\"/>\n" : "\"/>\n");
}

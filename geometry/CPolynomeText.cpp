/*
 * Replaces a path with the outline of a text. SetFromText splits the text into lines, draws them
 * inside a GDI path bracket using the font selected in the dc, reads the recorded points back and
 * scales them so that the text block fills the 0..1000 box.
 */
#include "geometry/CPolynome.h"

#include <algorithm>
#include <vector>

namespace {

// Splits text into lines at line feeds. The carriage return of a CR LF pair
// is dropped; any other character in front of a line feed is kept.
std::vector<CString> SplitLines(const CString& text)
{
    std::vector<CString> lines;
    int start = 0;
    const int length = text.GetLength();
    for (;;) {
        const int p = text.Find(L'\n', start);
        if (p < 0) {
            lines.push_back(text.Mid(start));
            break;
        }
        int end = p;
        if (end > start && text[end - 1] == L'\r')
            --end;
        lines.push_back(text.Mid(start, end - start));
        start = p + 1;
        // Text that ends in a line feed yields a last empty line, which still adds to the height.
        if (start > length)
            break;
    }
    return lines;
}

} // namespace

void CPolynome::SetFromText(HDC dc, LPCTSTR text, int alignment)
{
    // The old items go first, so a failure further down leaves the path empty.
    DeleteItems();
    if (dc == nullptr || text == nullptr)
        return;
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    // In opaque mode a path bracket would record the character boxes along with the glyphs.
    SetBkMode(dc, TRANSPARENT);
    TEXTMETRICW metrics = {};
    if (!GetTextMetricsW(dc, &metrics))
        return;
    const int lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    const int overhang = metrics.tmOverhang;
    const std::vector<CString> lines = SplitLines(CString(text));

    auto lineWidth = [&](const CString& line) {
        SIZE extent = {0, 0};
        GetTextExtentPoint32W(dc, (LPCTSTR)line, line.GetLength(), &extent);
        return static_cast<int>(extent.cx) + overhang;
    };
    int widest = 0;
    if (alignment > 0)
        for (const CString& line : lines)
            widest = std::max(widest, lineWidth(line));

    BeginPath(dc);
    int rightEdge = 0;
    int y = 0;
    for (const CString& line : lines) {
        const int w = lineWidth(line);
        int x = 0;
        // With a widest line of 200, a line of 120 starts at 40 when centred and at 80 when set
        // right.
        if (alignment == 1)
            x = (widest - w) / 2;
        else if (alignment == 2)
            x = widest - w;
        TextOutW(dc, x, y, (LPCTSTR)line, line.GetLength());
        rightEdge = std::max(rightEdge, x + w);
        y += lineHeight;
    }
    EndPath(dc);

    // Called without buffers, GetPath only reports the number of points.
    const int n = GetPath(dc, nullptr, nullptr, 0);
    if (n <= 0)
        return;
    std::vector<POINT> pts(n);
    std::vector<BYTE> types(n);
    if (GetPath(dc, pts.data(), types.data(), n) != n)
        return;

    // Glyphs may reach past their measured width, so the rightmost point also counts and x stays
    // within 1000.
    LONG maxX = 0;
    for (const POINT& p : pts)
        maxX = std::max(maxX, p.x);
    // Guards against a font that reports no height; the outline stays finite.
    const double W = std::max<double>(std::max<LONG>(rightEdge, maxX), 1.0);
    const double H = std::max<double>(static_cast<double>(lines.size()) * lineHeight, 1.0);
    auto add = [&](const POINT& p, int type) { AddItem(p.x / W * 1000.0, p.y / H * 1000.0, type); };

    // Stays -1 until the first move, so pts[i - 1] is not read at index 0.
    int figureStart = -1;
    for (int i = 0; i < n; ++i) {
        if (types[i] == PT_MOVETO) {
            if (figureStart >= 0 && pts[figureStart].x != pts[i - 1].x)
                add(pts[figureStart], PT_LINETO);
            figureStart = i;
        }
        add(pts[i], types[i]);
    }
    if (figureStart >= 0 && pts[figureStart].x != pts[n - 1].x)
        add(pts[figureStart], PT_LINETO);
}

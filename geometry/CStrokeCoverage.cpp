/*
 * Computes how much of each mask pixel a pen stroke covers, using integer samples instead of
 * drawing the whole stroke. SetPen fixes the width and measures the pen's dot, AddPath splits the
 * path selected in a dc into pieces, and Render walks sample rows from top to bottom and adds the
 * covered spans to a CCoverageRow. Wide pens are stored as dots and parallelograms in m_pieces,
 * pens of width 0 or 1 as stepped lines in m_steps. Dots read the measured rows only at rendering,
 * so Clear must come between a change of pen and the next AddPath.
 */
#include "geometry/CStrokeCoverage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "geometry/CCoverageMask.h"
#include "geometry/CCoverageRow.h"
#include "imaging/CDIBSection.h"

namespace {

// Rounds a quotient up. Integer division already rounds negative results up towards zero, so only
// a positive quotient with a remainder needs the extra one: 7 / 2 gives 4, -7 / 2 gives -3. The
// divisor must not be zero.
long long CeilDiv(long long num, long long den)
{
    const long long q = num / den;
    return (num % den != 0 && (num > 0) == (den > 0)) ? q + 1 : q;
}

// The sides' offsets from the segment, rounded as the system rounds them.
LONG Nearest(double v)
{
    return static_cast<LONG>(std::floor(v + 0.5));
}

// Halves go away from zero, so -1.5 gives -2.
LONG HalfAway(double v)
{
    return static_cast<LONG>(std::lround(v));
}

// Goes one past the truncated value, even for whole numbers: 1.2 gives 2 and 2.0 gives 3, while 0
// stays 0.
LONG Outward(double v)
{
    return static_cast<LONG>(std::trunc(v)) + (v > 0 ? 1 : 0) - (v < 0 ? 1 : 0);
}

} // namespace

// Draws one dot into a small bitmap and records for each of its rows where it begins and ends,
// relative to the centre and with the end excluded. Returns false for a width out of range or a
// dot that could not be read; a width of 0 or 1 needs no dot.
bool CStrokeCoverage::SetPen(int width)
{
    m_pen = width;
    m_dotTop = 0;
    m_dotLeft.clear();
    m_dotRight.clear();
    if (width < 0 || width > kWidestPen)
        return false;
    if (width <= 1)
        return true;
    // A dot drawn with the pen: a line from a point to itself.
    const int side = width + 8;
    const int centre = side / 2;
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (dc == nullptr)
        return false;
    CDIBSection pixels;
    bool read = false;
    if (pixels.CreateGDIBacked(dc, side, side) != nullptr) {
        HGDIOBJ oldBitmap = ::SelectObject(dc, pixels.m_hBitmap);
        ::PatBlt(dc, 0, 0, side, side, BLACKNESS);
        HPEN pen = ::CreatePen(PS_SOLID, width, RGB(255, 255, 255));
        HGDIOBJ oldPen = ::SelectObject(dc, pen);
        ::MoveToEx(dc, centre, centre, nullptr);
        ::LineTo(dc, centre, centre);
        ::GdiFlush();
        ::SelectObject(dc, oldPen);
        ::DeleteObject(pen);
        ::SelectObject(dc, oldBitmap);
        read = true;
        const size_t stride = static_cast<size_t>(side) * 4;
        for (int y = 0; y < side && read; ++y) {
            // Rows are stored bottom-up.
            const BYTE* row = pixels.GetBits() + static_cast<size_t>(side - 1 - y) * stride;
            int left = -1;
            int right = -1;
            for (int x = 0; x < side; ++x) {
                // The dot is white on black, so one byte of the 4 in a pixel is enough to tell.
                if (row[static_cast<size_t>(x) * 4] == 0)
                    continue;
                if (left < 0)
                    left = x;
                right = x + 1;
            }
            if (left < 0)
                continue;
            // A dot reaching the edge was cut: not read whole.
            if (y == 0 || y == side - 1 || left == 0 || right == side)
                read = false;
            if (m_dotLeft.empty())
                m_dotTop = y - centre;
            // Rows between the first and the last drawn are all kept.
            while (static_cast<int>(m_dotLeft.size()) < y - centre - m_dotTop) {
                m_dotLeft.push_back(0);
                m_dotRight.push_back(0);
            }
            m_dotLeft.push_back(left - centre);
            m_dotRight.push_back(right - centre);
        }
    }
    ::DeleteDC(dc);
    if (!read || m_dotLeft.empty()) {
        m_dotLeft.clear();
        m_dotRight.clear();
        return false;
    }
    return true;
}

// Keeps the pen and its dot, so another path can be added straight away.
void CStrokeCoverage::Clear()
{
    m_pieces.clear();
    m_steps.clear();
}

// Splits the flattened path into figures and passes each on as a polyline. Returns false, with
// nothing added, when the path cannot be read.
bool CStrokeCoverage::AddPath(HDC dc)
{
    std::vector<POINT> points;
    std::vector<BYTE> types;
    if (!CCoverageMask::ReadFlattened(dc, points, types))
        return false;
    // A wide pen adds a dot and a segment a point: room for them at once
    // rather than twice that while the list grows.
    if (m_pen > 1)
        m_pieces.reserve(m_pieces.size() + 2 * points.size());
    else
        m_steps.reserve(m_steps.size() + points.size());
    std::vector<POINT> figure;
    for (size_t i = 0; i < points.size(); ++i) {
        if ((types[i] & ~PT_CLOSEFIGURE) == PT_MOVETO) {
            // Ends the figure before the move; at the very first move it is empty and AddPolyline
            // ignores it.
            AddPolyline(figure.data(), static_cast<int>(figure.size()));
            figure.clear();
        }
        figure.push_back(points[i]);
        if ((types[i] & PT_CLOSEFIGURE) != 0) {
            // Back to the start, where the next figure begins unless it moves.
            const POINT start = figure.front();
            figure.push_back(start);
            AddPolyline(figure.data(), static_cast<int>(figure.size()));
            // If a move follows, this lone point is dropped again, since a polyline needs two.
            figure.assign(1, start);
        }
    }
    AddPolyline(figure.data(), static_cast<int>(figure.size()));
    return true;
}

// Thin pens become stepped lines. Wide pens get a dot on each distinct point and a parallelogram
// between neighbours, so the dots form the round ends and joins.
void CStrokeCoverage::AddPolyline(const POINT* points, int count)
{
    if (points == nullptr || count < 2)
        return;
    if (m_pen <= 1) {
        for (int i = 1; i < count; ++i)
            AddSteps(points[i - 1], points[i]);
        return;
    }
    // A point repeated adds nothing to what it drew already.
    AddDot(points[0]);
    for (int i = 1; i < count; ++i) {
        if (points[i].x == points[i - 1].x && points[i].y == points[i - 1].y)
            continue;
        AddQuad(points[i - 1], points[i]);
        AddDot(points[i]);
    }
}

// Only corners[0], the centre, is used for a dot. The bottom row is excluded, as it is for the
// other pieces.
void CStrokeCoverage::AddDot(POINT at)
{
    const int rows = static_cast<int>(m_dotLeft.size());
    m_pieces.push_back({{at, at, at, at}, at.y + m_dotTop, at.y + m_dotTop + rows, true});
}

// Builds the parallelogram of a segment from half the pen width to each side. The two points must
// differ, because the offsets are divided by the length; AddPolyline skips repeated points for
// this reason.
void CStrokeCoverage::AddQuad(POINT a, POINT b)
{
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // The offset of the left-hand side (seen along the segment, y down) and
    // the right-hand side's is its opposite.
    const double nx = -dy / length * m_pen / 2.0;
    const double ny = dx / length * m_pen / 2.0;
    POINT left{};
    POINT right{};
    // Rounding both sides the same way keeps the full width on level and upright lines: pen 3 has
    // offsets 1.5 and -1.5, which become 2 and -1, three rows apart.
    if (a.x == b.x || a.y == b.y) {
        left = {Nearest(nx), Nearest(ny)};
        right = {Nearest(-nx), Nearest(-ny)};
    } else if (nx > 0) {
        left = {Outward(nx), Outward(ny)};
        right = {HalfAway(-nx), HalfAway(-ny)};
    } else {
        left = {HalfAway(nx), HalfAway(ny)};
        right = {Outward(-nx), Outward(-ny)};
    }
    Piece q{{{a.x + left.x, a.y + left.y},
             {b.x + left.x, b.y + left.y},
             {b.x + right.x, b.y + right.y},
             {a.x + right.x, a.y + right.y}},
            0,
            0,
            false};
    q.top = q.corners[0].y;
    q.bottom = q.corners[0].y;
    for (const POINT& p : q.corners) {
        q.top = std::min<int>(q.top, p.y);
        q.bottom = std::max<int>(q.bottom, p.y);
    }
    // A piece without height covers no sample row.
    if (q.top < q.bottom)
        m_pieces.push_back(q);
}

// The samples run from the start up to, but not including, the end point, which the next segment
// draws as its own start. A segment of no length adds nothing.
void CStrokeCoverage::AddSteps(POINT a, POINT b)
{
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    Steps s{a, dx, dy, std::max(std::abs(dx), std::abs(dy)), 0, 0};
    if (s.count == 0)
        return;
    const int first = a.y;
    // Rows only rise or only fall along a line, so the first and last samples give its whole
    // range.
    const int last = StepAt(s, s.count - 1).y;
    s.top = std::min(first, last);
    s.bottom = std::max(first, last) + 1;
    m_steps.push_back(s);
}

// The sample of step `index` from the start: along the longer axis one a
// step, across it the nearer, rounding half-way down.
POINT CStrokeCoverage::StepAt(const Steps& s, int index)
{
    // The products below are formed in 64 bits, since 2 * i * dy can exceed an int on long lines.
    const long long i = index;
    if (std::abs(s.dx) >= std::abs(s.dy)) {
        const long long run = std::abs(s.dx);
        // For dx 4 and dy 2, steps 0 to 3 lie 0, 0, 1 and 1 rows down: the exact 0.5 and 1.5 round
        // to 0 and 1.
        const long long across = CeilDiv(2 * i * s.dy - run, 2 * run);
        return {s.start.x + static_cast<LONG>(s.dx > 0 ? i : -i), s.start.y + static_cast<LONG>(across)};
    }
    const long long run = std::abs(s.dy);
    const long long across = CeilDiv(2 * i * s.dx - run, 2 * run);
    return {s.start.x + static_cast<LONG>(across), s.start.y + static_cast<LONG>(s.dy > 0 ? i : -i)};
}

// The first step, in the order of their rows, on row y or below it.
int CStrokeCoverage::FirstStepFrom(const Steps& s, int y)
{
    int low = 0;
    int high = s.count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (StepAt(s, StepInRowOrder(s, middle)).y < y)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// The samples of row y a piece covers: its dot's row, or from the first
// sample at or right of the parallelogram's left side up to the first at or
// right of its right side (an empty span for a row it misses).
CStrokeCoverage::Span CStrokeCoverage::PieceSpan(const Piece& piece, int y) const
{
    // Valid only for rows from piece.top up to piece.bottom, which Render ensures.
    if (piece.dot) {
        const size_t k = static_cast<size_t>(y - piece.top);
        return {piece.corners[0].x + m_dotLeft[k], piece.corners[0].x + m_dotRight[k]};
    }
    long long from = 0;
    long long to = 0;
    int crossings = 0;
    for (int i = 0; i < 4; ++i) {
        POINT t = piece.corners[i];
        POINT u = piece.corners[(i + 1) % 4];
        // Level edges bound no row and would divide by zero below.
        if (t.y == u.y)
            continue;
        if (t.y > u.y)
            std::swap(t, u);
        // The lower end of an edge is excluded, so a corner where one edge ends and the next
        // begins is not counted twice.
        if (y < t.y || y >= u.y)
            continue;
        const long long dy = static_cast<long long>(u.y) - t.y;
        // An edge from (0, 0) to (3, 4) crosses row 2 at 1.5, so the first sample at or right of
        // it is 2.
        const long long x =
            CeilDiv(static_cast<long long>(t.x) * dy + (y - t.y) * (static_cast<long long>(u.x) - t.x), dy);
        if (crossings++ == 0) {
            from = to = x;
        } else {
            from = std::min(from, x);
            to = std::max(to, x);
        }
    }
    if (crossings < 2 || from >= to)
        return {0, 0};
    // The clamp keeps the values within an int. A piece wholly left of the mask shrinks to an
    // empty span at -1.
    return {static_cast<int>(std::clamp<long long>(from, -1, 1LL << 30)),
            static_cast<int>(std::clamp<long long>(to, -1, 1LL << 30))};
}

// Each mask row is made of factor sample rows, and each mask pixel of factor samples across. The
// path has to be in sample units, factor times the size of the mask. Height 10 with factor 4 walks
// sample rows 0 to 39.
void CStrokeCoverage::Render(BYTE* mask, int width, int height, size_t stride, int factor) const
{
    if (mask == nullptr || width <= 0 || height <= 0 || factor < 1)
        return;
    const int rows = height * factor;
    // The pieces by their first row; the active ones kept in their order
    // along the figures, where each mostly overlaps the one before.
    std::vector<const Piece*> pieces;
    pieces.reserve(m_pieces.size());
    for (const Piece& p : m_pieces)
        if (p.bottom > 0 && p.top < rows)
            pieces.push_back(&p);
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece* a, const Piece* b) { return a->top < b->top; });
    std::vector<const Steps*> steps;
    for (const Steps& s : m_steps)
        if (s.bottom > 0 && s.top < rows)
            steps.push_back(&s);
    std::sort(steps.begin(), steps.end(), [](const Steps* a, const Steps* b) { return a->top < b->top; });

    size_t nextPiece = 0;
    size_t nextSteps = 0;
    std::vector<const Piece*> active;
    std::vector<const Piece*> fresh;
    std::vector<const Piece*> merged;
    std::vector<ActiveSteps> activeSteps;
    std::vector<Span> spans;
    CCoverageRow counts(width, factor);
    for (int row = 0; row < height; ++row) {
        for (int s = 0; s < factor; ++s) {
            const int y = row * factor + s;
            // Pieces that ended above this row leave; remove_if keeps the others in order, as the
            // merge below requires.
            active.erase(std::remove_if(active.begin(), active.end(), [y](const Piece* p) { return p->bottom <= y; }),
                         active.end());
            fresh.clear();
            // The test is top <= y rather than equality, so pieces that begin above the mask join
            // at row 0.
            for (; nextPiece < pieces.size() && pieces[nextPiece]->top <= y; ++nextPiece)
                if (pieces[nextPiece]->bottom > y)
                    fresh.push_back(pieces[nextPiece]);
            if (!fresh.empty()) {
                // The pointers all lead into m_pieces, so sorting by address restores the order in
                // which the pieces were added.
                std::sort(fresh.begin(), fresh.end());
                merged.clear();
                std::merge(active.begin(), active.end(), fresh.begin(), fresh.end(), std::back_inserter(merged));
                active.swap(merged);
            }
            // A line entering late starts at its first sample on this row.
            for (; nextSteps < steps.size() && steps[nextSteps]->top <= y; ++nextSteps)
                activeSteps.push_back({steps[nextSteps], FirstStepFrom(*steps[nextSteps], y)});
            if (active.empty() && activeSteps.empty())
                continue;

            // Neighbours along a figure overlap: joined before sorting.
            spans.clear();
            bool open = false;
            Span run{0, 0};
            for (const Piece* p : active) {
                const Span span = PieceSpan(*p, y);
                if (span.a >= span.b)
                    continue;
                // Spans that only touch are joined too: [2, 5) and [5, 9) become [2, 9).
                if (open && span.a <= run.b && span.b >= run.a) {
                    run.a = std::min(run.a, span.a);
                    run.b = std::max(run.b, span.b);
                    continue;
                }
                if (open)
                    spans.push_back(run);
                run = span;
                open = true;
            }
            if (open)
                spans.push_back(run);
            for (ActiveSteps& a : activeSteps) {
                int from = 0;
                int to = 0;
                bool any = false;
                // Takes all samples on this row and leaves a.next at the first one below, where
                // the next row resumes. This works because y grows by exactly one while a line is
                // active.
                for (; a.next < a.steps->count; ++a.next) {
                    const POINT p = StepAt(*a.steps, StepInRowOrder(*a.steps, a.next));
                    if (p.y != y)
                        break;
                    // Samples of one line on one row are neighbours, so their lowest and highest x
                    // describe them fully.
                    from = any ? std::min<int>(from, p.x) : p.x;
                    to = any ? std::max<int>(to, p.x + 1) : p.x + 1;
                    any = true;
                }
                if (any)
                    spans.push_back({from, to});
            }
            activeSteps.erase(std::remove_if(activeSteps.begin(), activeSteps.end(),
                                             [](const ActiveSteps& a) { return a.next >= a.steps->count; }),
                              activeSteps.end());

            // Overlapping spans counted once.
            std::sort(spans.begin(), spans.end(), [](const Span& p, const Span& q) { return p.a < q.a; });
            size_t i = 0;
            while (i < spans.size()) {
                Span joined = spans[i];
                // With [0, 4), [2, 6) and [8, 9) this adds [0, 6) and [8, 9), so no sample raises
                // the coverage twice.
                for (++i; i < spans.size() && spans[i].a <= joined.b; ++i)
                    joined.b = std::max(joined.b, spans[i].b);
                counts.AddSpan(joined.a, joined.b);
            }
        }
        // Runs for each mask row, even where no stroke falls.
        counts.Write(mask + static_cast<size_t>(row) * stride);
    }
}

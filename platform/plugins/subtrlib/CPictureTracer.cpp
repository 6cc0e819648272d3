/*
 * Turns a 3-byte-per-pixel picture into a flat list of outline points. Trace packs the dark pixels
 * into a one-bit bitmap, lets potrace find the outlines, and rewrites each closed curve as a start
 * point followed by line or cubic points. The list is emptied at the start and again on failure,
 * so callers of GetCount and GetPoint see a complete result or nothing.
 */
#include "platform/plugins/subtrlib/CPictureTracer.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

#include <potracelib.h>

namespace {

const int kWordBits = static_cast<int>(sizeof(potrace_word) * 8);

// The ink of the picture as potrace's bitmap: one bit a pixel, the leftmost
// pixel of a row in the most significant bit of its first word. Scanline n is
// picture row n, so traced y values count down from the top like the picture.
class CInkBitmap
{
public:
    CInkBitmap() : m_bitmap{} {}
    ~CInkBitmap() { std::free(m_bitmap.map); }
    CInkBitmap(const CInkBitmap&) = delete;
    CInkBitmap& operator=(const CInkBitmap&) = delete;

    bool Build(const unsigned char* picture, int width, int height)
    {
        // Rounds up to whole words: with 32-bit words, a width of 100 needs 4. The checks below
        // keep dy within int and the allocation size from overflowing.
        const size_t words = (static_cast<size_t>(width) + kWordBits - 1) / kWordBits;
        if (words > static_cast<size_t>(std::numeric_limits<int>::max()) ||
            static_cast<size_t>(height) > std::numeric_limits<size_t>::max() / sizeof(potrace_word) / words)
            return false;
        // Zeroed memory matters because the loop only sets bits; light pixels and the padding at
        // the end of a row stay clear.
        m_bitmap.map =
            static_cast<potrace_word*>(std::calloc(words * static_cast<size_t>(height), sizeof(potrace_word)));
        if (m_bitmap.map == nullptr)
            return false;
        m_bitmap.w = width;
        m_bitmap.h = height;
        m_bitmap.dy = static_cast<int>(words);
        const size_t stride = static_cast<size_t>(width) * 3;
        for (int y = 0; y < height; ++y) {
            const unsigned char* row = picture + stride * y;
            potrace_word* line = m_bitmap.map + words * y;
            for (int x = 0; x < width; ++x) {
                const unsigned char* pixel = row + static_cast<size_t>(x) * 3;
                // Compares the sum to avoid a division: 127, 128, 128 adds up to 383 and is ink,
                // while three times 128 gives 384 and is not. With 32-bit words, pixel 70 goes to
                // word 2, shifted left by 25.
                if (pixel[0] + pixel[1] + pixel[2] < 3 * 128)
                    line[x / kWordBits] |= static_cast<potrace_word>(1) << (kWordBits - 1 - x % kWordBits);
            }
        }
        return true;
    }
    const potrace_bitmap_t* Get() const { return &m_bitmap; }

private:
    potrace_bitmap_t m_bitmap;
};

// potrace's parameter set, freed on every path.
class CTraceParams
{
public:
    CTraceParams() : m_params(potrace_param_default()) {}
    ~CTraceParams()
    {
        if (m_params != nullptr)
            potrace_param_free(m_params);
    }
    CTraceParams(const CTraceParams&) = delete;
    CTraceParams& operator=(const CTraceParams&) = delete;
    potrace_param_t* Get() const { return m_params; }

private:
    potrace_param_t* m_params;
};

// Bit 0 is free in the three point types, so the close flag can be OR-ed onto any of them.
const unsigned char kMoveTo = 6;
const unsigned char kLineTo = 2;
const unsigned char kBezierTo = 4;
const unsigned char kCloseFigure = 1;

} // namespace

void CPictureTracer::Clear()
{
    m_points.clear();
    m_points.shrink_to_fit();
}

bool CPictureTracer::GetPoint(int index, double& x, double& y, int& type) const
{
    if (index < 0 || index >= GetCount())
        return false;
    const Point& point = m_points[static_cast<size_t>(index)];
    x = point.x;
    y = point.y;
    type = point.type;
    return true;
}

bool CPictureTracer::Trace(const unsigned char* picture, int width, int height, double speckle, bool straightOnly,
                           bool optimise)
{
    Clear();
    if (picture == nullptr || width <= 0 || height <= 0)
        return false;
    CInkBitmap ink;
    CTraceParams params;
    if (params.Get() == nullptr || !ink.Build(picture, width, height))
        return false;
    // A negative, NaN or huge value becomes 0, which drops nothing, and the cast stays within int;
    // fractions are cut, so 2.9 acts as 2.
    params.Get()->turdsize = speckle > 0 && speckle < 1e9 ? static_cast<int>(speckle) : 0;
    params.Get()->opticurve = optimise ? 1 : 0;
    // An alphamax of 0 makes potrace treat every vertex as a corner, so the loop below emits only
    // line points.
    if (straightOnly)
        params.Get()->alphamax = 0.0;

    potrace_state_t* state = potrace_trace(params.Get(), ink.Get());
    if (state == nullptr)
        return false;
    // potrace can return a state for an unfinished trace; its paths are not used, but it still has
    // to be freed.
    bool complete = state->status == POTRACE_STATUS_OK;
    try {
        for (const potrace_path_t* path = state->plist; complete && path != nullptr; path = path->next) {
            const potrace_curve_t& curve = path->curve;
            if (curve.n <= 0)
                continue;
            // A potrace curve is closed and stores no separate start: it begins where its last
            // segment ends.
            const potrace_dpoint_t& start = curve.c[curve.n - 1][2];
            m_points.push_back({start.x, start.y, kMoveTo});
            for (int i = 0; i < curve.n; ++i) {
                const potrace_dpoint_t* c = curve.c[i];
                // A corner segment uses only c[1], the vertex, and c[2], the end; c[0] has no
                // meaning there. A curve segment uses all three as control, control, end.
                if (curve.tag[i] == POTRACE_CORNER) {
                    m_points.push_back({c[1].x, c[1].y, kLineTo});
                    m_points.push_back({c[2].x, c[2].y, kLineTo});
                } else {
                    for (int k = 0; k < 3; ++k)
                        m_points.push_back({c[k].x, c[k].y, kBezierTo});
                }
            }
            // Marks the figure's last point, turning 2 into 3 or 4 into 5. The list cannot be
            // empty here, as the start point was just added.
            m_points.back().type |= kCloseFigure;
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory must not skip freeing the state below; the points gathered so far
        // are then discarded.
        complete = false;
    }
    potrace_state_free(state);
    if (!complete)
        Clear();
    return complete;
}

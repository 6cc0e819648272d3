#pragma once
#include "platform/classlib/classlib.h"

#include <vector>

// How much of a text imported from a drawing is outlined: the letters that
// lie beyond the drawing's reach are left out, where squeezing them into an
// object of a bounded size would cost a mask of thousands of crowded glyphs.
class CTextFit
{
public:
    // The run of characters kept and where its left edge lies.
    struct Span
    {
        int first = 0;
        int count = 0;
        double left = 0;
    };

    // The characters of `text`, set in the font selected into the context
    // and aligned to `anchor` as `align` says (TA_LEFT, TA_CENTER or
    // TA_RIGHT), that lie wholly between `low` and `high`; never half of a
    // UTF-16 pair. Nothing when none does or the text cannot be measured.
    static Span Within(HDC dc, const CString& text, double anchor, UINT align, double low, double high);

    // Where a text lies and what it may fill: its anchor on the baseline,
    // turned `degrees` clockwise about it, its letters' cells `ascent` above
    // and `descent` below the baseline, and the rectangle its letters must
    // lie within.
    struct Turned
    {
        double x = 0;
        double y = 0;
        double degrees = 0;
        double ascent = 0;
        double descent = 0;
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
    };
    // The characters whose cells, once the text is turned, lie wholly within
    // the rectangle: a run, since the rectangle holds no gaps along a line.
    // `left` of the span is where the run starts along the baseline, counted
    // as in Within from the unturned anchor.
    static Span WithinTurned(HDC dc, const CString& text, UINT align, const Turned& place);

private:
    static bool Measure(HDC dc, const CString& text, UINT align, std::vector<INT>& ends, double& start);
};

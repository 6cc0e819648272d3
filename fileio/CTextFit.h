#pragma once
#include "platform/classlib/classlib.h"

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
};

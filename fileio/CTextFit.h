#pragma once
#include "platform/classlib/classlib.h"

// How much of a text imported from a drawing is outlined: the letters that
// lie beyond the drawing's reach are left out, where squeezing them into an
// object of a bounded size would cost a mask of thousands of crowded glyphs.
class CTextFit
{
public:
    // How many of the text's first characters the font selected into the
    // context sets within `widest` units; at least the first character, and
    // never half of a UTF-16 pair.
    static int Characters(HDC dc, const CString& text, double widest);
};

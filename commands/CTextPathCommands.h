#pragma once
#include "platform/classlib/classlib.h"

class CZelkoraView;

// Placing an object or a text along another object's path, editing a text,
// resetting a text's envelope and importing the glyphs of a TrueType font.
class CTextPathCommands
{
public:
    // The fit-to-path dialog over copies of the two selected objects.
    static void TextFollowPath(CZelkoraView& view);
    static void EditText(CZelkoraView& view);
    static void ResetTextEnvelope(CZelkoraView& view);
    // A TrueType file chosen by the user, shown in the glyph map.
    static void ImportFont(CZelkoraView& view);
};

#pragma once
#include <windows.h>

// The font new objects take, from the user's "Font" settings. While a scope
// lives on a thread, the objects made there take the font as it was read when
// the outermost scope began, rather than reading the settings again for each
// one: a reader of a foreign file makes thousands of objects, and every read
// of the registry costs more than making the object.
class CDefaultFontScope
{
public:
    CDefaultFontScope();
    ~CDefaultFontScope();

    // The font for a new object: the held one inside a scope, else read now.
    static void Load(LOGFONTW& font);
    // The font as the settings give it now.
    static void Read(LOGFONTW& font);

    CDefaultFontScope(const CDefaultFontScope&) = delete;
    CDefaultFontScope& operator=(const CDefaultFontScope&) = delete;
};

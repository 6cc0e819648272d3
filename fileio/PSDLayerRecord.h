#pragma once
#include <memory>
#include <string>

#include "imaging/CDIBSection.h"
#include "platform/classlib/classlib.h"

// One layer of a layered PSD file: its picture (owned; B, G, R, A bytes,
// rows bottom-up), its top-left corner on the canvas (may be negative or
// beyond the canvas), its name and the object's mixing mode (0 to 13). The
// writers' callers build the records and delete them after writing.
struct PSDLayerRecord
{
    std::unique_ptr<CDIBSection> bitmap;
    int left = 0;
    int top = 0;
    CString name;
    int mode = 0;

    // The picture's size and pixels; a missing or empty picture counts as
    // a layer of no pixels.
    int Width() const;
    int Height() const;
    const BYTE* Bits() const;

    // The four-character blend key of the mode; "norm" for modes PSD lacks.
    static const char* BlendKey(int mode);
    // The name as bytes of the current ANSI code page, unmappable characters
    // as '?'.
    std::string AnsiName() const;
};

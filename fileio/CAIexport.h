#pragma once
#include <string>

#include "fileio/CVectorPathWalker.h"
#include "platform/classlib/classlib.h"

// Writes export paths (CPolynome copies with colour, line width, stroke flag
// and placement rectangle set; not owned) as an Illustrator 8 document in its
// PostScript text form, which is also an EPS file by its header comments. One
// group per path, filled or stroked in its colour; y runs upwards from the
// bottom of the page (one canvas pixel is one point). Decimals always carry
// a full stop, whatever the user's locale.
class CAIexport
{
public:
    CAIexport() = default;
    virtual ~CAIexport() = default;
    CAIexport(const CAIexport&) = delete;
    CAIexport& operator=(const CAIexport&) = delete;

    // 1 when the whole file was written; 0 when there are no paths, the file
    // cannot be created or a write failed (the partial file is removed).
    int Export(LPCTSTR fileName, const CPtrArray* paths, int width, int height);

    // The document's text, CR LF line ends included.
    static std::string Document(const CPtrArray& paths, int width, int height);
    // A coordinate rounded to a sixth of a point: "%.0f " when whole, else "%.3f ".
    static std::string Coordinate(float value);
    // A fixed-point decimal with a full stop.
    static std::string Fixed(double value, int decimals);

private:
    const CPtrArray* m_paths = nullptr;
};

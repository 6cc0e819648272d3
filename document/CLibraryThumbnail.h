#pragma once
#include <vector>

#include "platform/classlib/classlib.h"

class CDrawObject;

// The ".tmb" thumbnail of a library item: a 50 x 50, 24-bit BMP file written
// by the imaging library. The picture is the square about the area the
// objects cover, over white or (styles) a 10 x 10 grey checkerboard, scaled
// with the two-pass bilinear filter. Both the canvas's library commands and
// the build-time maker of the factory items write thumbnails through here.
class CLibraryThumbnail
{
public:
    enum { kSize = 50 };

    // The rectangle grown equally on both ends of its shorter side until it
    // is square (the odd pixel goes to the right or bottom).
    static CRect Square(const CRect& area);
    // Composites the objects in list order into the square picture of
    // `area` and saves it; answers the imaging library's error code, 0 on
    // success.
    static UINT32 Write(const CString& path, const std::vector<CDrawObject*>& objects, const CRect& area, bool checker);
};

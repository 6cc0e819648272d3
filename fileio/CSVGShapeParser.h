#pragma once
#include <string>

#include "fileio/CSVGImage.h"
#include "platform/classlib/classlib.h"

// Reads the filled shapes of an SVG drawing (rect, circle, ellipse, line,
// polyline, polygon and path, in groups with transforms, fills, opacities and
// linear or radial gradients) into a CSVGImage, in pixels at 96 dots per
// inch. Strokes, text, images, clips and what lies inside definitions are
// left out.
class CSVGShapeParser
{
public:
    // False when the text is no SVG document.
    static bool Parse(const std::string& text, CSVGImage& image);
    // False when the file cannot be read or is no SVG document.
    static bool ParseFile(const CString& path, CSVGImage& image);
};

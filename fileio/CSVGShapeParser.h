#pragma once
#include <cstdint>
#include <string>

#include "fileio/CSVGImage.h"
#include "platform/classlib/classlib.h"

// Reads the shapes of an SVG drawing (rect, circle, ellipse, line, polyline,
// polygon, path and text, in groups with transforms, fills, strokes,
// opacities and linear or radial gradients, and what use elements draw
// again) into a CSVGImage, in pixels at 96 dots per inch. Style sheets give
// their rules for an element's name, classes and id (other selectors are
// left out). Dashes, images, clips and what lies inside definitions are left
// out.
//
// Damaged or hostile text is refused rather than read in part: elements
// nested deeper than kMaxDepth, a number that is not finite or a coordinate
// beyond kMaxCoordinate pixels (after every transform), more than kMaxPoints
// points or kMaxShapes shapes in all, use elements nested more than 32 deep
// or drawing more than 50,000 elements or 8 MB of tags and text again for
// them in all (an element used is read once and drawn again from what was
// read), or memory running out. Numbers are decimal.
class CSVGShapeParser
{
public:
    static constexpr int kMaxDepth = 256;
    static constexpr double kMaxCoordinate = 1e7;
    static constexpr size_t kMaxPoints = 4000000;
    static constexpr size_t kMaxShapes = 100000;
    // What a drawing costs a reader that makes an item of every point: a
    // text counts kItemsPerText and one for each of its first
    // kCountedLetters letters.
    static constexpr size_t kItemsPerText = 16;
    static constexpr size_t kCountedLetters = 1024;

    // False when the text is no SVG document or is refused (above), or,
    // as soon as it is read that far, costs more than `maxItems` items.
    static bool Parse(const std::string& text, CSVGImage& image, size_t maxItems = SIZE_MAX);
    // False when the file cannot be read or is no SVG document.
    static bool ParseFile(const CString& path, CSVGImage& image, size_t maxItems = SIZE_MAX);
};

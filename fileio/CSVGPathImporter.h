#pragma once
#include "platform/classlib/classlib.h"

#include "fileio/CSVGImage.h"
#include "geometry/CPolynomeItem.h"

#include <vector>

class CDrawObject;
class CZelkoraDoc;

// Turns every shape of an SVG drawing into editable path objects of the
// document: a filled one with the shape's Bezier outlines, fill colour,
// opacity (the fill's own times the shape's) and, for gradients, a
// two-colour linear or radial gradient, whose stops' opacities become a
// transparency gradient; and, for a stroked shape, an open one over it in
// the stroke's colour and width (up to 24 pixels). A shape with neither fill
// nor stroke makes nothing. A text becomes a text object of its outlines in
// its font (its first family; the generic ones as Windows' faces), size,
// weight, slant, anchor and fill colour, turned about its anchor as the
// drawing turns it, at most 1,024 characters and no wider than the drawing
// and the margin its outlines may reach beyond it; turned, of the letters
// that lie within that reach once turned.
class CSVGPathImporter
{
public:
    CSVGPathImporter();
    // Frees the list; the objects belong to the document.
    ~CSVGPathImporter();

    // Reports "Error reading svg" and makes nothing when the file is no
    // readable drawing, has no size, has more than 60,000 points in all
    // (counted twice for a shape both filled and outlined; a text counts 16
    // and one for each letter), or memory runs out; and that the drawing is
    // too large, making nothing, when its objects' pictures would cover more
    // than 134 million pixels (2^27; a gradient's counted four times, a
    // turned text's both unturned and turned).
    void Import(const CString& path);
    // The objects of a drawing already read; false, with none made, when
    // their pictures would cover more than the pixels above.
    bool ImportImage(const CSVGImage& image);

    CZelkoraDoc* m_document;
    // The objects made by the last import, in the drawing's order.
    CObList m_created;

private:
    // A new path object of the points' bounds, filled or an open outline;
    // the caller paints and sizes it.
    CDrawObject* AddObject(const CPolynomeItemList& points, bool outline);
    static void FadeLikeStops(CDrawObject& object, const CSVGImage::Gradient& gradient, bool radial, double opacity);
    // A text object of the text's outlines, in its font and colour, of the
    // letters that lie between the reach's left edge and `right`; turned (by
    // whole degrees), of those whose cells lie within the reach up to `right`
    // and `bottom` once turned.
    // A text object made but not yet drawn, and how it is to be turned.
    struct UnsizedText
    {
        CDrawObject* object;
        double degrees;
        double x;
        double y;
    };
    // False, with no object made, when its picture would raise `pixels`
    // past the drawing's bound; the object made is added to `unsized`.
    bool AddText(const CSVGImage::Text& text, unsigned int color, double opacity, double right, double bottom,
                 unsigned long long& pixels, std::vector<UnsizedText>& unsized);
    void RemoveCreated();

    CSVGPathImporter(const CSVGPathImporter&) = delete;
    CSVGPathImporter& operator=(const CSVGPathImporter&) = delete;
};

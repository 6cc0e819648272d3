#pragma once
#include "platform/classlib/classlib.h"

#include "geometry/CPolynomeItem.h"

class CDrawObject;
class CSVGImage;
class CZelkoraDoc;

// Turns every shape of an SVG drawing into editable path objects of the
// document: a filled one with the shape's Bezier outlines, fill colour,
// opacity and, for gradients, a two-colour linear gradient; and, for a
// stroked shape, an open one over it in the stroke's colour and width (up to
// 24 pixels). A shape with neither fill nor stroke makes nothing.
class CSVGPathImporter
{
public:
    CSVGPathImporter();
    // Frees the list; the objects belong to the document.
    ~CSVGPathImporter();

    // Reports "Error reading svg" and makes nothing when the file is no
    // readable drawing, has no size, has more than 60,000 points in all
    // (counted twice for a shape both filled and outlined), or memory runs
    // out.
    void Import(const CString& path);
    // The objects of a drawing already read.
    void ImportImage(const CSVGImage& image);

    CZelkoraDoc* m_document;
    // The objects made by the last import, in the drawing's order.
    CObList m_created;

private:
    // A new path object of the points' bounds, filled or an open outline;
    // the caller paints and sizes it.
    CDrawObject* AddObject(const CPolynomeItemList& points, bool outline);
    void RemoveCreated();

    CSVGPathImporter(const CSVGPathImporter&) = delete;
    CSVGPathImporter& operator=(const CSVGPathImporter&) = delete;
};

#pragma once
#include "platform/classlib/classlib.h"

class CSVGImage;
class CZelkoraDoc;

// Turns every shape of an SVG drawing into one editable path object of the
// document: its Bezier outlines, fill colour, opacity and, for gradients, a
// two-colour linear gradient. Strokes are not imported.
class CSVGPathImporter
{
public:
    CSVGPathImporter();
    // Frees the list; the objects belong to the document.
    ~CSVGPathImporter();

    // Reports "Error reading svg" and makes nothing when the file is no
    // readable drawing or has no size.
    void Import(const CString& path);
    // The objects of a drawing already read.
    void ImportImage(const CSVGImage& image);

    CZelkoraDoc* m_document;
    // The objects made by the last import, in the drawing's order.
    CObList m_created;

private:
    CSVGPathImporter(const CSVGPathImporter&) = delete;
    CSVGPathImporter& operator=(const CSVGPathImporter&) = delete;
};

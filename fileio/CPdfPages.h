#pragma once
#include "platform/classlib/classlib.h"

class CZelkoraDoc;

// The PDF a person collects one view at a time: the page files listed so
// far and the number the next one is named by, both kept by whoever holds
// the collection.
class CPdfPages
{
public:
    CPdfPages(CStringArray& pages, int& nextPage) : m_pages(pages), m_nextPage(nextPage) {}

    // Add to PDF: the picture (or the captured image) as the next
    // "page%d.jpg" of the per-user PDFexport folder, appended to the pages;
    // a high beep when written, a low one when not.
    void AddViewAsPdfPage(CZelkoraDoc& document);
    // Save PDF: the pages through "PDF Properties" and a save dialog into
    // one PDF file.
    void SavePdf() const;

private:
    CStringArray& m_pages;
    int& m_nextPage;
};

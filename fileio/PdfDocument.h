#pragma once
#include <windows.h>

#include <cstdint>

// A PDF 1.4 file of JPEG pages, prepared in memory and written in one pass.
// Each JPEG is embedded unchanged as a DCTDecode image, centred on its page
// and scaled to touch the page less its margins. Every text of the file and
// the whole cross-reference table are prepared first with exact byte counts;
// the JPEG bytes are read again from their files while the file is written,
// so no more than one JPEG is held in memory at a time.
//
// Object numbers: 1 the page tree; page k (from 0) has N = 2 + 5k the image,
// N + 1 the page, N + 2 its contents, N + 3 their length, N + 4 its
// resources; after P pages, M = 2 + 5P the metadata, M + 1 the Info
// dictionary, M + 2 the catalog.

struct PdfImagePage
{
    enum { kFileNameSize = 264 };

    PdfImagePage* next;
    int32_t byteCount;
    int32_t width;
    int32_t height;
    int32_t pageObject;
    char imageHead[256];
    char pageTail[512];
    wchar_t fileName[kFileNameSize];
};

struct PdfDocument
{
    enum { kMaxPages = 15255, kHeadSize = 64, kTailSize = 1678476, kEntries = 76283, kEntrySize = 21 };

    PdfImagePage* firstPage;
    PdfImagePage* lastPage;
    int32_t pageCount;
    char head[kHeadSize];
    char tail[kTailSize];
    char entries[kEntries][kEntrySize];
    uint32_t pageWidth;
    uint32_t pageHeight;
    int32_t nextObject;
    int32_t bytesSoFar;
    int32_t imageCounter;
    double margin;
    double contentWidth;
    double contentHeight;
    // Set when a text did not fit its field: the document then adds up to nothing.
    bool broken;
};

enum PdfOrientation { kPdfAuto = 0, kPdfPortrait = 1, kPdfLandscape = 2 };

// A new document for pages of the given size and margin in inches; null when
// it cannot be allocated.
PdfDocument* PdfBeginDocument(double widthInches, double heightInches, double marginInches);
// Reads the JPEG's size, components and density and adds it as a page; false
// (with a message on the standard error stream) when the file cannot be read,
// is not a JPEG, has no frame header or its name is longer than the record holds.
bool PdfAddJpegFile(PdfDocument* document, const wchar_t* fileName, int orientation);
// Adds a page of an image of that many bytes; false when the document holds
// the most pages already, the name does not fit, the image has no size or
// the file would grow past 32-bit offsets.
bool PdfAddImagePage(PdfDocument* document, int width, int height, int byteCount, bool color, int orientation,
                     double dpiX, double dpiY, const wchar_t* fileName);
// Prepares the metadata, Info, catalog, page tree, cross-reference table and
// trailer. `date` is "YYYY-MM-DDTHH:MM:SS+hh:mm" (or without the offset).
// Answers the total file size, or 0 when the prepared texts do not add up
// (no page, or a text did not fit).
int PdfEndDocument(PdfDocument* document, const char* date, const char* title, const char* author, const char* keywords,
                   const char* subject, const char* creator);
// Writes the document to the open file and frees it (null afterwards); false
// when a page's JPEG could not be read again, which leaves the file cut off.
bool PdfWriteDocument(PdfDocument*& document, HANDLE file);
// Frees a document that is not written (null afterwards).
void PdfFreeDocument(PdfDocument*& document);
void PdfClearHandle(PdfDocument*& document);

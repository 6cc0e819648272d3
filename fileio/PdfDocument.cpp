/*
 * Builds a PDF from JPEG files in two passes: the first computes where each object will lie, the
 * second writes the bytes at those places. PdfBeginDocument starts the counters, PdfAddJpegFile
 * scans a JPEG's segments and hands its measures to PdfAddImagePage, and PdfEndDocument adds the
 * closing objects and the cross-reference table. PdfWriteDocument then writes head, pages and tail
 * in the order in which they were counted, and frees the document. The calls share bytesSoFar,
 * nextObject and the entries table, so pages must be added before PdfEndDocument and writing comes
 * last. A text that does not fit sets broken, which makes PdfEndDocument answer 0.
 */
#include "fileio/PdfDocument.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <string>
#include <utility>

namespace {

// Formats onto the end of a text field; false (and the text unchanged) when
// it does not fit.
bool Append(char* text, int capacity, int& length, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = vsnprintf(text + length, static_cast<size_t>(capacity - length), format, args);
    va_end(args);
    // vsnprintf answers the length the whole text would have had, without the terminator. With 6
    // bytes left, 5 characters fit; 6 are refused, because the terminator would have no place. The
    // cut text is then taken off again.
    if (n < 0 || n >= capacity - length) {
        text[length] = 0;
        return false;
    }
    length += n;
    return true;
}

// The 20-character cross-reference line of an object at an offset.
void SetEntry(PdfDocument* document, int object, int offset)
{
    // An object outside the table is not stored; the broken mark carries the failure to
    // PdfEndDocument, since this function answers nothing.
    if (object < 0 || object >= PdfDocument::kEntries) {
        document->broken = true;
        return;
    }
    // 10 digits, a space, 5 digits, a space, the letter, a space and the line feed make 20 bytes,
    // the fixed length PDF asks of an entry. With the terminator that fills kEntrySize, 21.
    snprintf(document->entries[object], PdfDocument::kEntrySize, "%010d 00000 %c \n", offset, 'n');
}

// Inches x 72 as whole points; negative or absurd sizes do not wrap.
uint32_t ToPoints(double inches)
{
    const double points = inches * 72.0;
    // Written as a negated comparison so that a NaN also ends up as 0.
    if (!(points > 0.0))
        return 0;
    if (points >= 4294967295.0)
        return 4294967295u;
    // The fraction is dropped: 8.27 inches are 595.44 points and give 595. The checks above keep
    // the value in range, as converting a double outside it is undefined.
    return static_cast<uint32_t>(points);
}

// JPEG stores its 16-bit numbers high byte first: 0x01 0x2C is 300.
int BigEndian16(const unsigned char* bytes)
{
    return (bytes[0] << 8) | bytes[1];
}

// A file's bytes, read whole.
struct FileBytes
{
    std::unique_ptr<unsigned char[]> bytes;
    // size is the length reported for the file and read the number of bytes that arrived. Only the
    // first read bytes hold file data.
    long long size = 0;
    long long read = 0;
};

// Answers true even when fewer bytes arrived than the file's size, so callers must compare read
// with what they need.
bool ReadFileBytes(const wchar_t* name, FileBytes& result)
{
    HANDLE file = ::CreateFileW(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        fprintf(stderr, "Can't open file '%ls'. Aborted.\n", name);
        return false;
    }
    LARGE_INTEGER size = {};
    ::GetFileSizeEx(file, &size);
    // Page pictures far beyond what a 32-bit offset can place are not pages.
    if (size.QuadPart > 0x7FFFFFFF - 0x100000) {
        ::CloseHandle(file);
        fprintf(stderr, "Memory allocation error.\n");
        return false;
    }
    result.size = size.QuadPart;
    // The extra byte keeps the array from having no elements for an empty file. The nothrow form
    // gives null instead of an exception, which the next check relies on.
    result.bytes.reset(new (std::nothrow) unsigned char[static_cast<size_t>(result.size) + 1]);
    if (!result.bytes) {
        ::CloseHandle(file);
        fprintf(stderr, "Memory allocation error.\n");
        return false;
    }
    DWORD got = 0;
    // One ReadFile call may deliver less than was asked, so reading goes on until the size is
    // reached, a call fails or no more bytes come.
    while (result.read < result.size &&
           ::ReadFile(file, result.bytes.get() + result.read, static_cast<DWORD>(result.size - result.read), &got,
                      nullptr) &&
           got > 0)
        result.read += got;
    ::CloseHandle(file);
    return true;
}

bool WriteBytes(HANDLE file, const void* bytes, size_t count)
{
    DWORD written = 0;
    // A write that succeeds but stores fewer bytes also counts as failed, because the offsets
    // after it would be wrong.
    return ::WriteFile(file, bytes, static_cast<DWORD>(count), &written, nullptr) && written == count;
}

void FreePages(PdfDocument* document)
{
    PdfImagePage* page = document->firstPage;
    while (page != nullptr) {
        // The link is taken before the delete, as the page cannot be read afterwards.
        PdfImagePage* next = page->next;
        delete page;
        page = next;
    }
    document->firstPage = nullptr;
    document->lastPage = nullptr;
}

} // namespace

PdfDocument* PdfBeginDocument(double widthInches, double heightInches, double marginInches)
{
    // The fields are not initialised by this new, so each one that is read later must be set
    // below. The two large arrays alone take over 3 MB, too much for a usual stack.
    PdfDocument* document = new (std::nothrow) PdfDocument;
    if (document == nullptr)
        return nullptr;
    document->firstPage = nullptr;
    document->lastPage = nullptr;
    document->pageCount = 0;
    document->tail[0] = 0;
    document->pageWidth = ToPoints(widthInches);
    document->pageHeight = ToPoints(heightInches);
    document->margin = marginInches;
    // The margin comes off both sides: 612 points with a margin of 0.5 inch leave 612 - 72 = 540.
    document->contentWidth = document->pageWidth - marginInches * 2 * 72;
    document->contentHeight = document->pageHeight - marginInches * 2 * 72;
    document->broken = false;
    // Object 0 is never a real object; PDF wants it as the head of the free list, with generation
    // 65535.
    snprintf(document->entries[0], PdfDocument::kEntrySize, "%010d 65535 f \n", 0);
    // The comment's high bytes mark the file as binary for transfer programs.
    snprintf(document->head, PdfDocument::kHeadSize, "%%PDF-1.4\n%%%cQuenfold quenfold.example%c\n", 0xFF, 0xFF);
    document->bytesSoFar = static_cast<int32_t>(strlen(document->head));
    // Number 1 is held back for the page tree, which can only be written once the pages are known.
    document->nextObject = 2;
    document->imageCounter = 0;
    return document;
}

bool PdfAddJpegFile(PdfDocument* document, const wchar_t* fileName, int orientation)
{
    if (wcslen(fileName) >= PdfImagePage::kFileNameSize) {
        fprintf(stderr, "File name '%ls' is too long. Aborted.\n", fileName);
        return false;
    }
    FileBytes file;
    if (!ReadFileBytes(fileName, file))
        return false;
    if (file.read < file.size)
        fprintf(stderr, "Warning: File %ls should be %d Bytes. But only read in %d Bytes.\n", fileName,
                static_cast<int>(file.size), static_cast<int>(file.read));
    const unsigned char* bytes = file.bytes.get();
    const long long size = file.read;
    // 18 bytes are needed because the density is read up to byte 17. FF D8 starts a JPEG, and the
    // next FF opens the first segment's marker.
    if (size < 18 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF) {
        fprintf(stderr, "Can't obtain image dimension from '%ls'. Aborted.\n", fileName);
        return false;
    }
    // The JFIF density, from its fixed place; a density of 0 would give an
    // endless page, so it counts as unknown.
    double dpiX = 300.0;
    double dpiY = 300.0;
    const int unit = bytes[13];
    const int densityX = BigEndian16(bytes + 14);
    const int densityY = BigEndian16(bytes + 16);
    // Unit 1 means dots per inch and 2 dots per centimetre: 118 per centimetre become 299.72 dpi.
    // With another unit, 300 stays in force.
    if ((unit == 1 || unit == 2) && densityX > 0 && densityY > 0) {
        const double factor = unit == 2 ? 2.54 : 1.0;
        dpiX = densityX * factor;
        dpiY = densityY * factor;
    }
    // at stands on the first segment's length field, after the start marker and the segment's own
    // marker.
    long long at = 4;
    while (at + 1 < size) {
        // A segment's length counts its own two bytes but not the marker, so adding it lands on
        // the next marker. A length of 16 at 4 leads to 20, and the step of 2 below moves on to
        // the length field at 22.
        at += BigEndian16(bytes + at);
        if (at + 1 >= size || bytes[at] != 0xFF)
            break;
        const int marker = bytes[at + 1];
        // These markers open baseline, extended sequential and progressive frames. Other segments
        // are stepped over.
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            if (at + 9 >= size)
                break;
            // Counted from the marker, the length is at +2, the sample precision at +4, the height
            // at +5, the width at +7 and the component count at +9.
            const int height = BigEndian16(bytes + at + 5);
            const int width = BigEndian16(bytes + at + 7);
            const int components = bytes[at + 9];
            // A frame whose height comes later (or never) has no page shape.
            if (width == 0 || height == 0)
                break;
            printf("Adding %ls (%dx%d, %.0fx%.0f dpi)\n", fileName, width, height, dpiX, dpiY);
            return PdfAddImagePage(document, width, height, static_cast<int>(size), components == 3, orientation, dpiX,
                                   dpiY, fileName);
        }
        at += 2;
    }
    fprintf(stderr, "Can't obtain image dimension from '%ls'. Aborted.\n", fileName);
    return false;
}

bool PdfAddImagePage(PdfDocument* document, int width, int height, int byteCount, bool color, int orientation,
                     double dpiX, double dpiY, const wchar_t* fileName)
{
    // Each page takes five objects, so the last of 15255 pages ends at object 76279, and the three
    // closing objects still fit in kEntries.
    if (document->pageCount >= PdfDocument::kMaxPages || wcslen(fileName) >= PdfImagePage::kFileNameSize ||
        width <= 0 || height <= 0 || byteCount < 0)
        return false;
    // Offsets are 32-bit: a page that would carry the file past them is left out.
    if (static_cast<long long>(document->bytesSoFar) + byteCount + sizeof(PdfImagePage) + PdfDocument::kTailSize >
        0x7FFFFFFF)
        return false;
    auto page = std::make_unique<PdfImagePage>();
    page->next = nullptr;
    page->byteCount = byteCount;
    page->width = width;
    page->height = height;
    wcscpy(page->fileName, fileName);
    const int n = document->nextObject;
    const int k = document->imageCounter;

    int headLength = 0;
    bool fits = Append(page->imageHead, sizeof page->imageHead, headLength,
                       "\n%d 0 obj\n<</Type/XObject/Subtype/Image/Filter/DCTDecode/BitsPerComponent 8/ColorSpace/%s"
                       "/Width %d/Height %d/Length %d>>\nstream\n",
                       n, color ? "DeviceRGB" : "DeviceGray", width, height, byteCount);
    // The entry points past the head's leading line feed, at the object's number.
    SetEntry(document, n, document->bytesSoFar + 1);
    // The place right after the JPEG bytes, where pageTail begins. The bytes themselves are only
    // counted here.
    int offset = document->bytesSoFar + headLength + byteCount;

    // The image is scaled to the page below, so the density affects only its shape. 1700 x 1100
    // pixels at 200 x 100 dpi give 612 x 792 points, which is upright although the pixel width is
    // larger.
    double w = width * 72.0 / dpiX;
    double h = height * 72.0 / dpiY;
    double pageWidth = document->pageWidth;
    double pageHeight = document->pageHeight;
    double contentWidth = document->contentWidth;
    double contentHeight = document->contentHeight;
    // Without a fixed orientation only an image wider than high turns the page; a square one does
    // not.
    const bool turned = orientation == kPdfLandscape || (orientation != kPdfPortrait && h < w);
    if (turned) {
        std::swap(pageWidth, pageHeight);
        std::swap(contentWidth, contentHeight);
    }
    const double ratio = w / h;
    // The side that reaches its limit first sets the scale. In a 540 x 720 area (ratio 0.75), a
    // 1700 x 2200 image has ratio 0.77, so it becomes 540 wide and about 698.8 high. Small images
    // are enlarged the same way.
    if (ratio < contentWidth / contentHeight) {
        w = ratio * contentHeight;
        h = contentHeight;
    } else {
        h = contentWidth / ratio;
        w = contentWidth;
    }

    char content[256] = {};
    int contentLength = 0;
    // PDF draws an image as a unit square, so the second matrix gives it its size and the first
    // moves its lower left corner to the centred position.
    fits = Append(content, sizeof content, contentLength, "q\n1 0 0 1 %.2f %.2f cm\n%.2f 0 0 %.2f 0 0 cm\n/I%d Do\nQ\n",
                  (pageWidth - w) / 2, (pageHeight - h) / 2, w, h, k) &&
           fits;

    char* tail = page->pageTail;
    const int tailSize = sizeof page->pageTail;
    int tailLength = 0;
    fits = Append(tail, tailSize, tailLength, "\nendstream\nendobj\n") && fits;
    // Each entry is set just before its object's text is appended, while tailLength still marks
    // the object's start. Swapping the two would point the entry at the following object.
    SetEntry(document, n + 1, offset + tailLength);
    fits = Append(tail, tailSize, tailLength,
                  "%d 0 obj\n<</Type/Page/Parent 1 0 R/MediaBox[0 0 %.2f %.2f]/Contents %d 0 R/Resources %d 0 R>>\n"
                  "endobj\n",
                  n + 1, pageWidth, pageHeight, n + 2, n + 4) &&
           fits;
    page->pageObject = n + 1;
    SetEntry(document, n + 2, offset + tailLength);
    fits = Append(tail, tailSize, tailLength, "%d 0 obj\n<</Length %d 0 R>>stream\n%sendstream\nendobj\n", n + 2, n + 3,
                  content) &&
           fits;
    SetEntry(document, n + 3, offset + tailLength);
    // The length covers the contents' final line feed, since endstream follows them directly.
    fits =
        Append(tail, tailSize, tailLength, "%d 0 obj\n%ld\nendobj\n", n + 3, static_cast<long>(contentLength)) && fits;
    SetEntry(document, n + 4, offset + tailLength);
    fits = Append(tail, tailSize, tailLength, "%d 0 obj\n<</ProcSet[/PDF/%s]/XObject<</I%d %d 0 R>>>>\nendobj\n", n + 4,
                  color ? "ImageC" : "ImageB", k, n) &&
           fits;
    if (!fits)
        document->broken = true;
    // The counters move only now, so a page refused by the checks at the top leaves them
    // untouched.
    document->bytesSoFar = offset + tailLength;
    document->nextObject = n + 5;
    document->imageCounter = k + 1;
    // From here the list owns the page. Adding at the end keeps the list in the order of the
    // offsets, which is also the order of writing.
    PdfImagePage* added = page.release();
    if (document->lastPage != nullptr)
        document->lastPage->next = added;
    else
        document->firstPage = added;
    document->lastPage = added;
    ++document->pageCount;
    return true;
}

int PdfEndDocument(PdfDocument* document, const char* date, const char* title, const char* author, const char* keywords,
                   const char* subject, const char* creator)
{
    char* tail = document->tail;
    const int size = PdfDocument::kTailSize;
    int length = 0;
    tail[0] = 0;
    bool fits = true;
    // With two pages m is 12: metadata 12, Info 13, catalog 14, and a table of 15 entries counting
    // object 0.
    const int m = document->nextObject;
    const int start = document->bytesSoFar;

    // The packet is put together first because its byte count stands in the object's head, before
    // the text.
    std::string packet;
    packet.reserve(2048);
    char line[512];
    auto add = [&](const char* format, const char* value) {
        snprintf(line, sizeof line, format, value);
        packet += line;
    };
    packet += "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n";
    packet += "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n";
    packet += "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n";
    packet += "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n";
    add("<dc:title>%s</dc:title>\n", title);
    add("<dc:subject>%s</dc:subject>\n", subject);
    add("<dc:creator>%s</dc:creator>\n", creator);
    add("<dc:date>%s</dc:date>\n", date);
    packet += "</rdf:Description>\n";
    packet += "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n";
    add("<xmp:CreateDate>%s</xmp:CreateDate>\n", date);
    add("<xmp:CreatorTool>%s</xmp:CreatorTool>\n", creator);
    add("<xmp:MetadataDate>%s</xmp:MetadataDate>\n", date);
    packet += "</rdf:Description>\n";
    packet += "<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n";
    add("<pdf:Keywords>%s</pdf:Keywords>\n", keywords);
    packet += "<pdf:PDFVersion>1.4</pdf:PDFVersion>\n";
    packet += "<pdf:Producer>Braskel Halvoren</pdf:Producer>\n";
    packet += "</rdf:Description>\n";
    packet += "</rdf:RDF>\n";
    packet += "</x:xmpmeta>\n";
    packet += "<?xpacket end=\"r\"?>\n";

    SetEntry(document, m, start + length);
    fits = Append(tail, size, length,
                  "%d 0 obj\n<</Type/Metadata /Subtype/XML /Length %d>>\nstream\n%sendstream\nendobj\n", m,
                  static_cast<int>(packet.size()), packet.c_str()) &&
           fits;

    // The PDF form of the date: digits only, then +hh'mm'.
    char pdfDate[40] = {};
    int digits = 0;
    const char* c = date;
    // Stops after 14 digits so that those of the offset stay out: "2024-05-06T07:08:09+02:00"
    // gives 20240506070809, and the code below appends +02'00'.
    for (; *c != 0 && digits < 14; ++c)
        if (*c >= '0' && *c <= '9')
            pdfDate[digits++] = *c;
    while (*c != 0 && *c != '+' && *c != '-')
        ++c;
    if (*c == '+' || *c == '-') {
        // Preset zeros fill in missing minutes, so "+02" also becomes +02'00'.
        char zone[5] = {'0', '0', '0', '0', 0};
        int z = 0;
        for (const char* d = c + 1; *d != 0 && z < 4; ++d)
            if (*d >= '0' && *d <= '9')
                zone[z++] = *d;
        snprintf(pdfDate + digits, sizeof pdfDate - digits, "%c%c%c'%c%c'", *c, zone[0], zone[1], zone[2], zone[3]);
    }

    SetEntry(document, m + 1, start + length);
    fits = Append(tail, size, length,
                  "%d 0 obj\n<<\n/Title (%s)\n/Author (%s)\n/Keywords (%s)\n/Subject (%s)\n/Producer (%s)\n/Creator "
                  "(%s)\n/CreationDate (D:%s)\n/ModDate (D:%s)\n>>\nendobj\n",
                  m + 1, title, author, keywords, subject, "Braskel Halvoren", creator, pdfDate, pdfDate) &&
           fits;
    SetEntry(document, m + 2, start + length);
    fits =
        Append(tail, size, length, "%d 0 obj\n<</Type/Catalog /Pages 1 0 R /Metadata %d 0 R>>\nendobj\n", m + 2, m) &&
        fits;
    SetEntry(document, 1, start + length);
    fits = Append(tail, size, length, "1 0 obj\n<</Type/Pages /Kids [") && fits;
    for (const PdfImagePage* page = document->firstPage; page != nullptr; page = page->next)
        fits = Append(tail, size, length, page->next != nullptr ? "%d 0 R " : "%d 0 R", page->pageObject) && fits;
    fits = Append(tail, size, length, "] /Count %d>>\nendobj\n", document->pageCount) && fits;

    // Taken after the last object and before the table's first byte, as this is the value that
    // startxref must give.
    const int xref = start + length;
    fits = Append(tail, size, length, "xref\n0 %d\n", m + 3) && fits;
    for (int object = 0; object < m + 3 && object < PdfDocument::kEntries; ++object)
        fits = Append(tail, size, length, "%s", document->entries[object]) && fits;
    fits = Append(tail, size, length, "trailer\n<</Root %d 0 R /Info %d 0 R /Size %d>>\n", m + 2, m + 1, m + 3) && fits;
    fits = Append(tail, size, length, "startxref\n%d\n%%%%EOF\n", xref) && fits;
    if (!fits)
        document->broken = true;

    document->bytesSoFar = start + length;
    const int head = static_cast<int>(strlen(document->head));
    // Without pages bytesSoFar is exactly head plus tail, so the last comparison catches an empty
    // document.
    if (document->broken || head == 0 || length == 0 || head + length >= document->bytesSoFar)
        return 0;
    return document->bytesSoFar;
}

bool PdfWriteDocument(PdfDocument*& document, HANDLE file)
{
    bool written = WriteBytes(file, document->head, strlen(document->head));
    for (const PdfImagePage* page = document->firstPage; written && page != nullptr; page = page->next) {
        written = WriteBytes(file, page->imageHead, strlen(page->imageHead));
        // Declared inside the loop so that one JPEG's memory is released before the next is read.
        FileBytes jpeg;
        // The page's bytes must be the ones counted when it was added.
        written = written && ReadFileBytes(page->fileName, jpeg) && jpeg.read >= page->byteCount &&
                  WriteBytes(file, jpeg.bytes.get(), static_cast<size_t>(page->byteCount)) &&
                  WriteBytes(file, page->pageTail, strlen(page->pageTail));
    }
    written = written && WriteBytes(file, document->tail, strlen(document->tail));
    // Frees the document after a failed write too, so the caller cannot try again with it.
    PdfFreeDocument(document);
    return written;
}

void PdfFreeDocument(PdfDocument*& document)
{
    if (document == nullptr)
        return;
    FreePages(document);
    delete document;
    document = nullptr;
}

void PdfClearHandle(PdfDocument*& document)
{
    // Only the pointer is cleared; unlike PdfFreeDocument, this leaves the document and its pages
    // allocated.
    document = nullptr;
}

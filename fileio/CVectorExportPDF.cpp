/*
 * Writes the vector paths as a one-page PDF of six numbered objects, in three steps that must run
 * in order: fixed head, page content, tail. The content is built in memory first, so that its byte
 * count can stand before the stream and then be handed to the tail. The tail computes the
 * cross-reference offsets from that count and the digits of the page size instead of asking the
 * file for its position.
 */
#include <cstdarg>

#include "fileio/CVectorExport.h"
#include "fileio/CVectorPathWalker.h"

namespace {

// Appends printf-formatted text to the content being measured.
void Append(std::string& out, const char* format, ...)
{
    char piece[256];
    va_list args;
    va_start(args, format);
    const int n = vsnprintf(piece, sizeof piece, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would need, so a longer piece is cut to the 255
    // characters that fit; a negative result appends nothing.
    if (n > 0)
        out.append(piece, static_cast<size_t>(std::min(n, static_cast<int>(sizeof piece) - 1)));
}

int DecimalDigits(long long value)
{
    char text[32];
    // The count includes a minus sign, just as "%d" prints it, so it matches the bytes written.
    return snprintf(text, sizeof text, "%lld", value);
}

// The page content's path operators, y upwards, every number "%.3f ".
class CPDFPoints : public CVectorPathWalker
{
public:
    explicit CPDFPoints(std::string& out) : m_out(out) {}

protected:
    void MoveTo(float x, float y) override { Append(m_out, "%.3f %.3f m\n", x, y); }
    void LineTo(float x, float y) override { Append(m_out, "%.3f %.3f l\n", x, y); }
    void CubicTo(const float* p) override
    {
        Append(m_out, "%.3f %.3f  %.3f %.3f  %.3f %.3f  c \n", p[0], p[1], p[2], p[3], p[4], p[5]);
    }

private:
    std::string& m_out;
};

} // namespace

void CVectorExport::WritePDFHead(FILE* file, const RECT& page)
{
    fputs(
        "%PDF-1.2\n"
        "1 0 obj\n"
        "   << /Type /Catalog\n"
        "      /Outlines 2 0 R\n"
        "      /Pages 3 0 R\n"
        "   >>\n"
        "endobj\n"
        "2 0 obj\n"
        "   << /Type /Outlines\n"
        "      /Count 0\n"
        "   >>\n"
        "endobj\n"
        "3 0 obj\n"
        "   << /Type /Pages\n"
        "      /Kids [4 0 R]\n"
        "      /Count 1\n"
        "   >>\n"
        "endobj\n"
        "4 0 obj\n"
        "   << /Type /Page\n"
        "      /Parent 3 0 R\n",
        file);
    // These four numbers are the only part of the head whose length varies; any change to the
    // fixed text moves the offsets in WritePDFTail.
    fprintf(file, "      /MediaBox [%d %d %d %d]\n", 0, 0, static_cast<int>(page.right), static_cast<int>(page.bottom));
    fputs(
        "      /Contents 5 0 R\n"
        "      /Resources << /ProcSet 6 0 R >>\n"
        "   >>\n"
        "endobj\n",
        file);
}

int CVectorExport::WritePDFContent(FILE* file)
{
    std::string content;
    CPDFPoints points(content);
    points.m_flipY = 1;
    points.m_pageHeight = m_pageHeight;
    const int count = static_cast<int>(m_paths->GetSize());
    for (int start = 0; start < count;) {
        // The loop moves on only through this result, so it must lie beyond start.
        const int end = CVectorPathWalker::PaintGroupEnd(*m_paths, start);
        const CPolynome& first = CVectorPathWalker::PathAt(*m_paths, start);
        const COLORREF c = first.m_exportColor;
        // The group's first path sets colour and operator for all of it: 255, 128, 0 on a filled
        // group gives "1.000 0.502 0.000 rg". The colour comes before the path because PDF allows
        // no colour operator between building a path and painting it.
        Append(content, "%.3f %.3f %.3f %s\n", GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0,
               first.m_strokeOnly ? "RG" : "rg");
        for (int i = start; i < end; ++i)
            points.Walk(CVectorPathWalker::PathAt(*m_paths, i));
        // The painting operator ends the group's path (a closepath after it
        // would have no current point); fills are even-odd, as the canvas
        // leaves holes open.
        Append(content, "%s\n", first.m_strokeOnly ? "S" : "f*");
        start = end;
    }

    const int length = static_cast<int>(content.size());
    fputs("5 0 obj\n", file);
    fprintf(file, "   << /Length %d >>\n", length);
    fputs("stream\n", file);
    fwrite(content.data(), 1, content.size(), file);
    fputs("endstream\nendobj\n", file);
    return length;
}

void CVectorExport::WritePDFTail(FILE* file, const RECT& page, int length)
{
    // Every line ends in one byte, so the offsets follow from the fixed text:
    // objects 1 to 4 at 9, 92, 150 and 225, the rest from the MediaBox
    // numbers' digits and the stream length.
    const int boxDigits = 2 + DecimalDigits(page.right) + DecimalDigits(page.bottom);
    const int object5 = 366 + boxDigits;
    // The 50 bytes are object 5's fixed text around the stream and its length number. A 400 by 300
    // page with 1000 stream bytes gives 374 for object 5, 1428 here and 1453 for xref.
    const int object6 = object5 + length + DecimalDigits(length) + 50;
    const int xref = object6 + 25;
    fputs(
        "6 0 obj\n"
        "   [/PDF]\n"
        "endobj\n"
        "xref\n"
        "0 7\n"
        "0000000000 65535 f \n"
        "0000000009 00000 n \n"
        "0000000092 00000 n \n"
        "0000000150 00000 n \n"
        "0000000225 00000 n \n",
        file);
    // Ten padded digits keep each entry at the 20 bytes the format demands.
    fprintf(file, "%010d 00000 n \n", object5);
    fprintf(file, "%010d 00000 n \n", object6);
    fputs(
        "trailer\n"
        "   << /Size 7\n"
        "      /Root 1 0 R\n"
        "   >>\n"
        "startxref\n",
        file);
    fprintf(file, "%d\n", xref);
    // fputs does no formatting, so both percent signs reach the file.
    fputs("%%EOF\n", file);
}

void CVectorExport::WritePDF(FILE* file, const std::string&, const RECT& page)
{
    // Set before the content is written, which flips y with it.
    m_pageHeight = static_cast<float>(page.bottom);
    WritePDFHead(file, page);
    const int length = WritePDFContent(file);
    WritePDFTail(file, page, length);
}

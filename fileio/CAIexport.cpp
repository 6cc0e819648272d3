/*
 * Writes vector paths as an Illustrator-style PostScript document. Export has Document build the
 * complete text in memory, then writes it and commits the file. Document joins the fixed header,
 * prolog and setup lines, one compound block per path and the trailer, in that order.
 * CAIPathWriter turns the points handed on by the walker into operators, with Coordinate and Fixed
 * formatting the numbers.
 */
#include "fileio/CAIexport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "fileio/OpenExportFile.h"

namespace {

// Kept apart from kCommentLines because the two box lines, which depend on the page size, go
// between them.
const char* const kHeadLines[] = {
    "%!PS-Adobe-3.0",
    "%%Creator: Adobe Illustrator(R) 8.0",
    "%%DocumentNeededResources: procset Adobe_level2_AI5 1.0 0",
    "%%+ procset Adobe_cmykcolor 1.1 0",
    "%%+ procset Adobe_customcolor 1.0 0",
    "%%+ procset Adobe_Illustrator_AI5 1.0 0",
};

const char* const kCommentLines[] = {
    "%%PageOrigin:0 0",       "%AI5_FileFormat 3",
    "%AI3_ColorUsage: Color", "%%DocumentProcessColors: Cyan Magenta Yellow Black",
    "%%EndComments",          "%%BeginProlog",
};

// The operators the document uses, so that a PostScript interpreter draws
// it too; Illustrator-style readers parse the body and skip the prolog. A
// compound (*u ... *U) is painted once at its end, as the operator of its
// last sub-path says; 1 XR fills it even-odd.
const char* const kProcsetLines[] = {
    "%%BeginResource: procset Adobe_Illustrator_AI5 1.0 0",
    "userdict /Adobe_Illustrator_AI5 40 dict dup begin",
    "/initialize { Adobe_Illustrator_AI5 begin } bind def",
    "/terminate { end } bind def",
    "/_compound false def",
    "/_evenodd false def",
    "/_stroking false def",
    "/_fill [0 0 0] def",
    "/_pen [0 0 0] def",
    "/_fillpath { _fill aload pop setrgbcolor _evenodd { eofill } { fill } ifelse } bind def",
    "/_strokepath { _pen aload pop setrgbcolor stroke } bind def",
    "/_paint { /_stroking exch def _compound not { _stroking { _strokepath } { _fillpath } ifelse } if } bind def",
    "/m { moveto } bind def",
    "/l { lineto } bind def",
    "/L { lineto } bind def",
    "/c { curveto } bind def",
    "/C { curveto } bind def",
    "/f { closepath false _paint } bind def",
    "/F { false _paint } bind def",
    "/s { closepath true _paint } bind def",
    "/S { true _paint } bind def",
    "/*u { /_compound true def } bind def",
    "/*U { /_compound false def _stroking { _strokepath } { _fillpath } ifelse } bind def",
    "/w { setlinewidth } bind def",
    "/J { setlinecap } bind def",
    "/j { setlinejoin } bind def",
    "/M { setmiterlimit } bind def",
    "/Xa { 3 array astore /_fill exch def } bind def",
    "/XA { 3 array astore /_pen exch def } bind def",
    "/XR { 1 eq /_evenodd exch def } bind def",
    "/Lb { 10 { pop } repeat } bind def",
    "/Ln { pop } bind def",
    "/LB { } bind def",
    "/annotatepage { } bind def",
    "end put",
    "userdict /Adobe_cmykcolor 2 dict dup begin /initialize { } def /terminate { } def end put",
    "userdict /Adobe_customcolor 2 dict dup begin /initialize { } def /terminate { } def end put",
    "userdict /Adobe_level2_AI5 2 dict dup begin /initialize { } def /terminate { } def end put",
    "%%EndResource",
};

// Initializing Adobe_Illustrator_AI5 puts its dictionary on the stack, so the short operators of
// the body are known only after these lines. Lb takes exactly the ten numbers before it.
const char* const kSetupLines[] = {
    "%%EndProlog",
    "%%BeginSetup",
    "Adobe_cmykcolor /initialize get exec",
    "Adobe_customcolor /initialize get exec",
    "Adobe_Illustrator_AI5 /initialize get exec",
    "%%EndSetup",
    "1 1 1 1 0 0 0 79 128 255 Lb",
    "(Layer_1_1) Ln",
};

// Undoes the setup in reverse: LB ends the layer, and the terminate calls run in the opposite
// order to the initialize calls.
const char* const kTrailerLines[] = {
    "LB",
    "%%PageTrailer",
    "gsave annotatepage grestore showpage",
    "%%Trailer",
    "Adobe_Illustrator_AI5 /terminate get exec",
    "Adobe_customcolor /terminate get exec",
    "Adobe_cmykcolor /terminate get exec",
    "%%EOF",
};

const char kEol[] = "\r\n";

std::string BoxLine(const char* name, int width, int height)
{
    return std::string(name) + " 0 0 " + std::to_string(width) + " " + std::to_string(height) + kEol;
}

// The operators of one path, written as the walker hands on its points.
class CAIPathWriter : public CVectorPathWalker
{
public:
    // Holds a reference to the document text, which must outlive the writer. The closing operator
    // is written here only between sub-paths; Document adds the one after the last.
    CAIPathWriter(std::string& out, const char* close) : m_out(out), m_close(close) {}

    bool m_started = false;

protected:
    void MoveTo(float x, float y) override
    {
        // A second sub-path closes the one before it.
        if (m_started)
            m_out += std::string(m_close) + kEol;
        m_started = true;
        m_out += CAIexport::Coordinate(x) + CAIexport::Coordinate(y) + "m" + kEol;
    }
    void LineTo(float x, float y) override
    {
        m_started = true;
        m_out += CAIexport::Coordinate(x) + CAIexport::Coordinate(y) + "l" + kEol;
    }
    void CubicTo(const float* p) override
    {
        m_started = true;
        // Two control points and the end point, as x and y in turn, the order that curveto
        // expects.
        for (int i = 0; i < 6; ++i)
            m_out += CAIexport::Coordinate(p[i]);
        m_out += std::string("c ") + kEol;
    }

private:
    std::string& m_out;
    const char* m_close;
};

} // namespace

// to_chars ignores the locale, so the decimal sign is a point, as PostScript needs, even where the
// system uses a comma. A number that does not fit the 64 characters gives an empty string.
std::string CAIexport::Fixed(double value, int decimals)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, result.ec == std::errc() ? result.ptr : text);
}

std::string CAIexport::Coordinate(float value)
{
    // Half away from zero, to the nearest sixth.
    const double sixths = std::round(static_cast<double>(value) * 6.0);
    const double rounded = sixths / 6.0;
    // Whole numbers go without decimals: 12.05 is 72.3 sixths, rounded to 72, and becomes "12 ". A
    // value of 10.1 is 60.6 sixths, rounded to 61, and becomes "10.167 ". The trailing space
    // separates it from the next number or operator.
    if (std::fmod(sixths, 6.0) == 0.0)
        return Fixed(rounded, 0) + " ";
    return Fixed(rounded, 3) + " ";
}

std::string CAIexport::Document(const CPtrArray& paths, int width, int height)
{
    std::string out;
    for (const char* line : kHeadLines)
        out += std::string(line) + kEol;
    out += BoxLine("%%BoundingBox:", width, height);
    out += BoxLine("%AI3_TemplateBox:", width, height);
    for (const char* line : kCommentLines)
        out += std::string(line) + kEol;
    for (const char* line : kProcsetLines)
        out += std::string(line) + kEol;
    for (const char* line : kSetupLines)
        out += std::string(line) + kEol;

    for (int i = 0; i < static_cast<int>(paths.GetSize()); ++i) {
        const CPolynome& path = CVectorPathWalker::PathAt(paths, i);
        const bool stroked = path.m_strokeOnly != 0;
        if (stroked) {
            // The line is a quarter of the stored width but at least 0.5: a stored 8 gives
            // 2.000000, while 1 would give 0.25 and is raised to 0.500000.
            out += Fixed(std::max(0.5, path.m_exportLineWidth * 0.25), 6) + " w" + kEol;
            // Round line ends and round joins.
            out += std::string("1 J") + kEol + "1 j" + kEol;
        }
        out += std::string("*u") + kEol;
        const COLORREF colour = path.m_exportColor;
        // PostScript takes colour parts from 0 to 1, so 128 becomes 0.502. XA sets the pen and Xa
        // the fill, which must match the closing operator chosen below.
        out += Fixed(GetRValue(colour) / 255.0, 3) + " " + Fixed(GetGValue(colour) / 255.0, 3) + " " +
               Fixed(GetBValue(colour) / 255.0, 3) + (stroked ? " XA" : " Xa") + kEol;
        out += std::string("1 XR") + kEol;
        // S strokes without closing, so an open line stays open; f closes the sub-path and fills
        // it.
        const char* close = stroked ? "S" : "f";
        CAIPathWriter writer(out, close);
        writer.m_flipY = 1;
        // The canvas's top edge is the page's top edge: a point at y 0 goes
        // to H, so the drawing lies where the bounding box says.
        writer.m_pageHeight = static_cast<float>(height);
        writer.Walk(path);
        // The walker leaves the last sub-path unfinished. Its operator must come before *U, which
        // paints by what that operator recorded.
        out += std::string(close) + kEol + "*U" + kEol;
    }

    for (const char* line : kTrailerLines)
        out += std::string(line) + kEol;
    return out;
}

// Returns 1 only when the text was written, closed and committed, otherwise 0. The path list is
// remembered even when a missing file name ends the call.
int CAIexport::Export(LPCTSTR fileName, const CPtrArray* paths, int width, int height)
{
    m_paths = paths;
    if (paths == nullptr || fileName == nullptr)
        return 0;
    // The text is made first: a malformed path ends the export before any file exists.
    const std::string text = Document(*paths, width, height);
    CAtomicFile out(fileName);
    FILE* file = OpenExportFile(fileName, out);
    if (file == nullptr)
        return 0;
    const bool written = fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closed in a statement of its own, so the file is closed even after a short write. Buffered
    // data may reach the disk only here, so a failure counts as a failed export.
    const bool closed = fclose(file) == 0;
    // No half file claims to be a drawing.
    return written && closed && out.Commit() ? 1 : 0;
}

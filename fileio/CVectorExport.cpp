/*
 * Exports a list of paths to a vector file whose format is chosen by the file name's extension.
 * Export drops paths with nothing to draw, opens the output, runs the matching writer and commits
 * the result only if the file closed without error. The writers read the list and the page height
 * from members, so these must be set before the path routines run. EPS is spelled out here as a
 * prolog of short operators followed by colour groups, while SVG elements are left to
 * CSVGPathElements.
 */
#include "fileio/CVectorExport.h"

#include <clocale>
#include <cmath>
#include <ctime>
#include <cwctype>

#include "fileio/CSVGPathElements.h"
#include "fileio/CVectorPathWalker.h"
#include "fileio/OpenExportFile.h"

namespace {

// The text after the last backslash in the ANSI code page; empty when there
// is no backslash or it is the first character.
std::string TitleOf(const CString& fileName)
{
    const int slash = fileName.ReverseFind(L'\\');
    if (slash <= 0)
        return std::string();
    const CString name = fileName.Mid(slash + 1);
    // The first call only asks for the size, because one wide character may need several bytes in
    // the ANSI code page.
    const int length = ::WideCharToMultiByte(CP_ACP, 0, name, name.GetLength(), nullptr, 0, nullptr, nullptr);
    std::string title(static_cast<size_t>(std::max(length, 0)), '\0');
    if (length > 0)
        ::WideCharToMultiByte(CP_ACP, 0, name, name.GetLength(), title.data(), length, nullptr, nullptr);
    return title;
}

// Whether any writer draws something of a path: a move, a line or a cubic.
bool HasPoints(const CPolynome& path)
{
    for (int i = 0; i < path.GetCount(); ++i) {
        const BYTE type = path.GetItem(i)->m_type;
        if (type >= 2 && type <= 6)
            return true;
    }
    return false;
}

// An EPS coordinate: the nearest sixth, halves away from zero; "%.0f " when
// whole, else "%.3f ".
void WriteEPSNumber(FILE* file, float value)
{
    // For 10.1 the product 60.6 rounds to 61 sixths, written as 10.167; for 10.05 it is 60.3,
    // which rounds to 60 and is written as 10.
    const double sixths = std::round(static_cast<double>(value) * 6);
    const double rounded = sixths / 6;
    if (std::fmod(sixths, 6) == 0)
        fprintf(file, "%.0f ", rounded + 0.0);
    else
        fprintf(file, "%.3f ", rounded);
}

// The points of EPS compound paths, y upwards.
class CEPSPoints : public CVectorPathWalker
{
public:
    explicit CEPSPoints(FILE* file) : m_file(file) {}

protected:
    void MoveTo(float x, float y) override { Point(x, y, "m\n"); }
    void LineTo(float x, float y) override { Point(x, y, "l\n"); }
    // Takes six floats, two control points and the end point as x, y pairs. PostScript wants
    // operands before the operator, so the numbers go out first and "c" last.
    void CubicTo(const float* p) override
    {
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                fputc(' ', m_file);
            WriteEPSNumber(m_file, p[2 * i]);
            WriteEPSNumber(m_file, p[2 * i + 1]);
        }
        fputs(" c \n", m_file);
    }

private:
    void Point(float x, float y, const char* op)
    {
        WriteEPSNumber(m_file, x);
        WriteEPSNumber(m_file, y);
        fputs(op, m_file);
    }

    FILE* m_file;
};

} // namespace

CVectorExport::CVectorExport() : m_paths(nullptr), m_colorTable(nullptr), m_colorCount(0), m_pageHeight(0) {}

CVectorExport::~CVectorExport()
{
    delete[] m_colorTable;
}

int CVectorExport::Export(LPCTSTR fileName, const CPtrArray* paths, int width, int height)
{
    if (paths == nullptr || fileName == nullptr)
        return 0;
    // A path with nothing to draw (a bitmap that traced to nothing) is left
    // out: an empty EMF path makes readers drop the object after it, and an
    // empty PDF or SVG path is an error.
    CPtrArray drawn;
    // The filtered list borrows the caller's path pointers; it neither copies nor owns the paths.
    for (INT_PTR i = 0; i < paths->GetSize(); ++i)
        if (HasPoints(*static_cast<const CPolynome*>(paths->GetAt(i))))
            drawn.Add(paths->GetAt(i));
    m_paths = &drawn;
    CAtomicFile out(fileName);
    FILE* file = OpenExportFile(fileName, out);
    // The command reports a file it could not create.
    if (file == nullptr)
        return 0;

    const CString name(fileName);
    // The last four characters include the dot, and lower-casing lets "A.EPS" match the table's
    // ".eps".
    CString extension = name.GetLength() >= 4 ? name.Right(4) : CString();
    extension.MakeLower();
    const std::string title = TitleOf(name);
    const RECT page = {0, 0, width, height};
    typedef void (CVectorExport::*Writer)(FILE*, const std::string&, const RECT&);
    static const struct
    {
        const wchar_t* extension;
        Writer writer;
    } writers[] = {
        {L".emf", &CVectorExport::WriteEMF}, {L".eps", &CVectorExport::WriteEPS}, {L".svg", &CVectorExport::WriteSVG},
        {L".dxf", &CVectorExport::WriteDXF}, {L".pdf", &CVectorExport::WritePDF},
    };

    // The number format must use a decimal point whatever the user's locale is; with a decimal
    // comma, fprintf would write coordinates no reader of these formats accepts.
    setlocale(LC_NUMERIC, "C");
    try {
        for (const auto& w : writers) {
            if (extension == w.extension) {
                (this->*w.writer)(file, title, page);
                break;
            }
        }
    } catch (...) {
        // An old file of that name stays as it was.
        fclose(file);
        setlocale(LC_NUMERIC, "");
        m_paths = paths;
        throw;
    }
    // Buffered data may reach the disk only in fclose, so a full disk can show up here first. The
    // commit is skipped when closing fails.
    const bool closed = fclose(file) == 0;
    setlocale(LC_NUMERIC, "");
    // The filtered list ends with this call, so the member is pointed back at the caller's list.
    m_paths = paths;
    return closed && out.Commit() ? 1 : 0;
}

void CVectorExport::WriteEPSProlog(FILE* file, const std::string& title, const RECT& page)
{
    const time_t now = time(nullptr);
    const char* stamp = ctime(&now);
    // ctime gives 24 characters of date and then a newline; taking just 24 keeps the comment on
    // one line.
    const std::string date = stamp != nullptr ? std::string(stamp, 24) : std::string();
    fputs("%!PS-Adobe-3.0 EPSF-3.0\n", file);
    fprintf(file, "%%%%Creator: Adobe Illustrator by %s\n", "Skarnel Pro");
    fprintf(file, "%%%%Title: %s\n", title.c_str());
    fprintf(file, "%%%%CreationDate: %s\n", date.c_str());
    fprintf(file, "%%%%BoundingBox: %d %d %d %d\n", 0, 0, static_cast<int>(page.right), static_cast<int>(page.bottom));
    // Between *u and *U the operator f only closes the subpath, since F does not fill while
    // incompound is true. *U clears the flag and calls f, which fills all collected subpaths at
    // once by the even-odd rule, so inner outlines become holes.
    static const char* const lines[] = {
        "%%DocumentData: Clean7Bit",
        "%%EndComments",
        "%%BeginProlog",
        "/bd { bind def } bind def",
        "/incompound false def",
        "/m { moveto } bd",
        "/l { lineto } bd",
        "/c { curveto } bd",
        "/F { incompound not {eofill} if } bd",
        "/f { closepath F } bd",
        "/S { stroke } bd",
        "/*u { /incompound true def } bd",
        "/*U { /incompound false def f} bd",
        "/k { setcmykcolor } bd",
        "/K { k } bd",
        "%%EndProlog",
        "%%BeginSetup",
        "%%EndSetup",
    };
    for (const char* line : lines)
        fprintf(file, "%s\n", line);
}

void CVectorExport::WriteEPSPaths(FILE* file)
{
    CEPSPoints points(file);
    // PostScript's y axis points up, so the walker flips y using the page height that WriteEPS has
    // stored.
    points.m_flipY = 1;
    points.m_pageHeight = m_pageHeight;
    const int count = static_cast<int>(m_paths->GetSize());
    for (int start = 0; start < count;) {
        const int end = CVectorPathWalker::PaintGroupEnd(*m_paths, start);
        const CPolynome& first = CVectorPathWalker::PathAt(*m_paths, start);
        // The previous group must be closed before the next colour is set, because *U does the
        // filling and uses the colour current at that moment.
        if (start > 0)
            fputs("*U\n", file);
        const COLORREF c = first.m_exportColor;
        const int r = GetRValue(c);
        const int g = GetGValue(c);
        const int b = GetBValue(c);
        // Black is the share common to all three complements. RGB (200, 100, 50) has complements
        // 55, 155 and 205, so k0 is 55 and the line reads 0.000 0.392 0.588 0.216.
        const int k0 = std::min(255 - r, std::min(255 - g, 255 - b));
        fprintf(file, "%.3f %.3f %.3f %.3f %s\n", (255 - r - k0) / 255.0, (255 - g - k0) / 255.0,
                (255 - b - k0) / 255.0, k0 / 255.0, first.m_strokeOnly ? "K" : "k");
        fputs("*u\n", file);
        for (int i = start; i < end; ++i) {
            const CPolynome& path = CVectorPathWalker::PathAt(*m_paths, i);
            points.Walk(path);
            // S strokes the outline at once, which also empties the current path, while f leaves a
            // filled outline waiting for the group's *U.
            fputs(path.m_strokeOnly ? "S\n" : "f\n", file);
        }
        start = end;
    }
    // Closes the last group, which the loop leaves open; without it that group's fills would not
    // be painted.
    fputs("*U\n", file);
}

void CVectorExport::WriteEPS(FILE* file, const std::string& title, const RECT& page)
{
    // Must come before WriteEPSPaths, which takes its flip height from this member.
    m_pageHeight = static_cast<float>(page.bottom);
    WriteEPSProlog(file, title, page);
    WriteEPSPaths(file);
    fputs("%%Trailer\n%%EOF\n", file);
}

void CVectorExport::WriteSVGPaths(FILE* file)
{
    CSVGPathElements elements(file);
    // Grouping and element syntax are left to the element writer; only the enclosing svg element
    // is written by WriteSVG.
    elements.WriteGroups(*m_paths);
}

void CVectorExport::WriteSVG(FILE* file, const std::string&, const RECT& page)
{
    m_pageHeight = static_cast<float>(page.bottom);
    fputs("<?xml version=\"1.0\" standalone=\"yes\"?>\n", file);
    // The page size becomes the width and height of the picture in whole units.
    fprintf(file, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\">\n",
            static_cast<int>(page.right), static_cast<int>(page.bottom));
    WriteSVGPaths(file);
    fputs("</svg>\n", file);
}

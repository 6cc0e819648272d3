/*
 * Checks the exact text or bytes that CVectorExport writes for small drawings as EMF, EPS, SVG,
 * DXF and PDF. The tests build an ExportPaths list, write it into a scratch folder through the
 * Export helper and compare the returned content with what the other helpers put together by hand.
 * Several expected texts, the DXF header among them, hold only for the default page of 100 x 80.
 * Further tests cover the DXF colour table, decimal points under a foreign locale, and bad paths
 * or file names, where a file that is already there must keep its content.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <fstream>
#include <regex>

#include "fileio/CVectorExport.h"
#include "platform/classlib/CAtomicFile.h"
#include "tests/fileio/ExportPaths.h"
#include "tests/support/LittleEndianBytes.h"

namespace {

const COLORREF Red = RGB(255, 0, 0);
const COLORREF Black = RGB(0, 0, 0);

// The items are in thousandths of the rectangle, so the corners are 10, 10, then 50, 10, then 50,
// 50 and 10, 50. Type 6 is a move, and types 2 and 3 both come out as lines.
void AddRedSquare(ExportPaths& paths)
{
    paths.Add(Red, 0, CRect(10, 10, 50, 50), {{0, 0, 6}, {1000, 0, 2}, {1000, 1000, 2}, {0, 1000, 3}});
}

// A filled red square, a red stroke-only curve (one group) and a black
// filled triangle, on a 100 x 80 page.
void AddThreePaths(ExportPaths& paths)
{
    AddRedSquare(paths);
    paths.Add(Red, 1, CRect(60, 10, 90, 40), {{0, 0, 6}, {0, 1000, 4}, {1000, 1000, 2}, {1000, 0, 2}});
    paths.Add(Black, 0, CRect(0, 60, 20, 80), {{0, 0, 6}, {1000, 0, 2}, {1000, 1000, 3}});
}

// Gives back the content of the written file. An empty string alone does not tell success from
// failure, so a caller that needs to know passes result to get the writer's own return value.
std::string Export(const ScratchFolder& folder, const wchar_t* name, const ExportPaths& paths, int width = 100,
                   int height = 80, int* result = nullptr)
{
    CVectorExport writer;
    const int r = writer.Export(folder.File(name), paths.Array(), width, height);
    if (result != nullptr)
        *result = r;
    return ReadWholeFile(folder.File(name));
}

// Reads a 32-bit little-endian number, starting with the highest byte: 26 00 00 00 in hex gives
// 38. The cast to BYTE keeps a byte of 0x80 or more from being sign-extended over the bytes above
// it. The caller has to see to it that offset + 3 is within the string.
unsigned Word(const std::string& bytes, size_t offset)
{
    unsigned v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<BYTE>(bytes[offset + i]);
    return v;
}

std::string Str(const std::vector<BYTE>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The EMF header as the writer must lay it out.
std::vector<BYTE> EmfHeader(unsigned W, unsigned H, unsigned bytes, unsigned records, unsigned handles,
                            const std::string& title)
{
    // Length of the description in 16-bit units: 11 for the program name, the title, one zero
    // after the name and two after the title. "sq.emf" gives 11 + 6 + 3 = 20.
    const unsigned D = static_cast<unsigned>(11 + title.size() + 3);
    // The header is the fixed 100 bytes plus two for each unit, rounded up to a multiple of 4. For
    // D = 20 that is 140 as it stands; for D = 19 it is 138, rounded up to 140.
    const unsigned S = (100 + 2 * D + 3) / 4 * 4;
    LittleEndianBytes b;
    // The frame is in hundredths of a millimetre. The reference device below has 1280 pixels on
    // 320 mm, which is 0.25 mm a pixel, hence the factor 25 on width and height.
    for (unsigned w : {1u, S, 0u, 0u, W, H, 0u, 0u, W * 25, H * 25, 0x464D4520u, 0x10000u, bytes, records})
        b.Int(static_cast<int>(w));
    // The handle count is a 16-bit field followed by a reserved one; a single byte is enough for
    // the counts used here.
    b.Byte(static_cast<BYTE>(handles)).Byte(0).Byte(0).Byte(0);
    for (unsigned w : {D, 100u, 0u, 1280u, 1024u, 320u, 256u, 0u, 0u, 0u})
        b.Int(static_cast<int>(w));
    std::string text = std::string("Skarnel PRO") + '\0' + title + '\0' + '\0';
    // An odd number of units leaves the text two bytes short of a multiple of 4, and one more zero
    // unit fills the gap. D itself does not count that unit.
    if (D % 2 != 0)
        text += '\0';
    for (char c : text)
        b.Byte(static_cast<BYTE>(c)).Byte(0);
    EXPECT_EQ(S, b.data.size());
    return b.data;
}

TEST(CVectorExport, EmfOfOneRedSquareAndOfAnEmptyListByteForByte)
{
    ScratchFolder folder(L"Emf");
    ExportPaths square;
    AddRedSquare(square);
    LittleEndianBytes body;
    int records = 0;
    // Appends one record, given as its type, its length in bytes and its data, and counts it. The
    // length must match the words listed: {19, 12, 1} is three words, or 12 bytes.
    auto rec = [&](std::initializer_list<unsigned> words) {
        for (unsigned w : words)
            body.Int(static_cast<int>(w));
        ++records;
    };
    const unsigned one = 0x3F800000;
    // The identity transform, with 1.0 written as the bits of a float.
    rec({35, 32, one, 0, 0, one, 0, 0});
    // One colour gives one pen with handle 1 and one brush with handle 2.
    rec({38, 28, 1, 0, 1, 0, Red});
    rec({39, 24, 2, 0, Red, 0});
    rec({19, 12, 1});
    rec({59, 8});
    // A filled path selects the stock null pen, so that no outline is drawn around the fill.
    rec({37, 12, 0x80000008});
    rec({37, 12, 2});
    rec({27, 16, 10, 10});
    rec({54, 16, 50, 10});
    rec({54, 16, 50, 50});
    // The side back to 10, 10 has no record of its own, since filling closes the figure.
    rec({54, 16, 10, 50});
    rec({60, 8});
    // The bounds are 0, 0, -1, -1, the usual way to give an empty rectangle.
    rec({62, 24, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF});
    rec({14, 20, 0, 16, 20});
    const std::string title = "sq.emf";
    // The header counts itself, so 14 records in the body make 15. Handle 0 is reserved, which
    // makes 3 handles for one pen and one brush.
    const std::vector<BYTE> header = EmfHeader(100, 80, 140 + static_cast<unsigned>(body.data.size()), 15, 3, title);
    EXPECT_EQ(14, records);
    EXPECT_EQ(384u, header.size() + body.data.size());
    int result = 0;
    EXPECT_EQ(Str(header) + Str(body.data), Export(folder, L"sq.emf", square, 100, 80, &result));
    EXPECT_EQ(1, result);

    // Odd title length: one more zero unit, header still a multiple of 4.
    ExportPaths none;
    // Without paths there are no pens, brushes or path records: just the transform, the fill mode
    // and the end record, 32 + 12 + 20 = 64 bytes.
    LittleEndianBytes empty;
    for (unsigned w : {35u, 32u, one, 0u, 0u, one, 0u, 0u, 19u, 12u, 1u, 14u, 20u, 0u, 16u, 20u})
        empty.Int(static_cast<int>(w));
    const std::vector<BYTE> emptyHeader = EmfHeader(7, 5, 140 + 64, 4, 1, "e.emf");
    EXPECT_EQ(Str(emptyHeader) + Str(empty.data), Export(folder, L"e.emf", none, 7, 5));
}

TEST(CVectorExport, EmfColourTableRunsInReverseOrderOfFirstAppearance)
{
    ScratchFolder folder(L"EmfColours");
    ExportPaths paths;
    // The third colour repeats the first, so the table must hold three entries and not four.
    const COLORREF colours[] = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(1, 2, 3), RGB(7, 8, 9)};
    for (COLORREF c : colours)
        paths.Add(c, 1, CRect(0, 0, 10, 10), {{0, 0, 6}, {1000, 1000, 2}});
    const std::string bytes = Export(folder, L"c.emf", paths);
    // A five-letter title gives a header of 140 bytes, and the transform takes 32. After that each
    // colour takes 52 bytes, 28 for the pen and 24 for the brush.
    const size_t pens = 140 + 32;
    const COLORREF expected[] = {RGB(7, 8, 9), RGB(4, 5, 6), RGB(1, 2, 3)};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(38u, Word(bytes, pens + 52 * k));
        // Entry k has pen 2k + 1 and brush 2k + 2. The handle stands at byte 8 of either record,
        // the pen's colour at byte 24.
        EXPECT_EQ(2u * k + 1, Word(bytes, pens + 52 * k + 8));
        EXPECT_EQ(expected[k], Word(bytes, pens + 52 * k + 24));
        EXPECT_EQ(2u * k + 2, Word(bytes, pens + 52 * k + 28 + 8));
    }
    // The handle count shares its word with a reserved field, which the mask cuts off.
    EXPECT_EQ(7u, Word(bytes, 56) & 0xFFFF); // handles 2n + 1
    EXPECT_EQ(bytes.size(), Word(bytes, 48)); // total bytes
    // The first group selects its stroke pen (handle 2k + 1 of colour 2).
    EXPECT_EQ(5u, Word(bytes, pens + 3 * 52 + 12 + 8 + 8));
}

TEST(CVectorExport, EmfCubicRunsWrapPast16BitsAndFlushAtMovesLinesAndPathEnds)
{
    ScratchFolder folder(L"EmfCubic");
    ExportPaths paths;
    // The rectangle is 1000 wide and high, so the items are page units. Types 4 and 5 start a
    // cubic and take the next two items as points whatever their types are, here 0 and 7, then 1
    // and 3. Only the last item is a line.
    paths.Add(Red, 1, CRect(0, 0, 1000, 1000),
              {{0, 0, 6}, {1, 2, 4}, {70000, 3, 0}, {4, 5, 7}, {6, 7, 5}, {8, 9, 1}, {10, 11, 3}, {12, 13, 2}});
    const std::string bytes = Export(folder, L"w.emf", paths);
    // After the header, transform, pen, brush, fill mode, begin and two selects.
    const size_t move = 140 + 32 + 52 + 12 + 8 + 24;
    EXPECT_EQ(27u, Word(bytes, move));
    // Both cubics share one record: 28 bytes up to the points, then 6 points of 4 bytes each.
    const size_t bezier = move + 16;
    EXPECT_EQ(88u, Word(bytes, bezier));
    EXPECT_EQ(28u + 24, Word(bytes, bezier + 4));
    EXPECT_EQ(6u, Word(bytes, bezier + 24));
    LittleEndianBytes points;
    // Coordinates keep only their low 16 bits: 70000 becomes 4464, stored as the hex bytes 70 11.
    for (int v : {1, 2, 70000 - 65536, 3, 4, 5, 6, 7, 8, 9, 10, 11})
        points.Byte(static_cast<BYTE>(v)).Byte(static_cast<BYTE>(v >> 8));
    EXPECT_EQ(Str(points.data), bytes.substr(bezier + 28, 24));
    EXPECT_EQ(54u, Word(bytes, bezier + 52)); // the line 12, 13 after the run
    EXPECT_EQ(12u, Word(bytes, bezier + 52 + 8));
}

// A filled path, an open one and a filled one again, all red: each run of
// one kind is its own path, filled with the null pen or stroked with the pen.
TEST(CVectorExport, EmfFilledAndOpenPathsOfOneColourArePaintedApart)
{
    // The two kinds alternate within one colour, so a writer that gathered all filled paths first
    // would give a different sequence.
    ScratchFolder folder(L"EmfKinds");
    ExportPaths paths;
    AddRedSquare(paths);
    paths.Add(Red, 1, CRect(0, 0, 10, 10), {{0, 0, 6}, {1000, 1000, 2}});
    AddRedSquare(paths);
    const std::string bytes = Export(folder, L"k.emf", paths);
    std::vector<unsigned> painting; // selected pens and the painting records
    // Walks from record to record by the length at byte 4 of each. The first record is the header,
    // so its own length is where the body starts.
    for (size_t at = Word(bytes, 4); at + 8 <= bytes.size(); at += Word(bytes, at + 4)) {
        const unsigned type = Word(bytes, at);
        // Handle 2 is the brush of the only colour; its selection says nothing about the kind of
        // painting and is left out of the list.
        if (type == 37 && Word(bytes, at + 8) != 2)
            painting.push_back(Word(bytes, at + 8));
        else if (type == 59 || type == 62 || type == 63 || type == 64)
            painting.push_back(type);
        // A record is at least 8 bytes long, its type and its length. A smaller length would
        // hardly move the loop on, and 0 would keep it on the same record for ever.
        if (Word(bytes, at + 4) < 8)
            break;
    }
    // Type 59 begins a path, 62 fills it and 64 strokes it. The values in between are the pens:
    // the null pen for a fill, handle 1 for a stroke.
    const std::vector<unsigned> expected = {59, 0x80000008, 62, 59, 1, 64, 59, 0x80000008, 62};
    EXPECT_EQ(expected, painting);
}

std::string Lines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\n";
    return text;
}

// Coordinates are rounded to the nearest sixth, halves away from zero: 12.25 is 73.5 sixths, so it
// becomes 74 sixths or 12.333, and -12.25 becomes -12.333. Whole results are printed without
// decimals, as 13 is, and others with three.
TEST(CVectorExport, EpsPrologAndCoordinatesRoundedToSixths)
{
    ScratchFolder folder(L"Eps");
    ExportPaths paths;
    // With a 0..1000 rectangle the items are page units; y is turned upwards.
    paths.Add(
        Red, 0, CRect(0, 0, 1000, 1000),
        {{12.5, 100 - 12.1667, 6}, {13, 100 - 12.25, 2}, {-12.25, 100 + 12.25, 3}, {1, 99, 4}, {2, 98, 2}, {3, 97, 5}});
    const std::string text = Export(folder, L"p.eps", paths, 120, 100);
    const std::string head =
        Lines({"%!PS-Adobe-3.0 EPSF-3.0", "%%Creator: Adobe Illustrator by Skarnel Pro", "%%Title: p.eps"});
    ASSERT_EQ(head, text.substr(0, head.size()));
    // The date line changes with every run, so only its form is matched; the text before and after
    // it is compared exactly.
    const size_t dateEnd = text.find('\n', head.size());
    EXPECT_TRUE(std::regex_match(
        text.substr(head.size(), dateEnd - head.size()),
        std::regex("%%CreationDate: [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}")))
        << text.substr(head.size(), dateEnd - head.size());
    // Between *u and *U the f operator only closes the figure, because F does nothing while
    // incompound is true. *U clears the flag and runs f again, and that is what fills all the
    // figures together by the even-odd rule.
    const std::string rest = Lines({"%%BoundingBox: 0 0 120 100",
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
                                    "0.000 1.000 1.000 0.000 k",
                                    "*u",
                                    "12.500 12.167 m",
                                    "13 12.333 l",
                                    "-12.333 -12.333 l",
                                    "1 1  2 2  3 3  c ",
                                    "f",
                                    "*U",
                                    "%%Trailer",
                                    "%%EOF"});
    // Each number is followed by one blank.
    EXPECT_EQ(rest, text.substr(dateEnd + 1));
}

// Six decimals, as "%f" gives: 70 becomes 70.000000.
std::string DxfNumber(double v)
{
    char text[64];
    snprintf(text, sizeof text, "%f", v);
    return text;
}

// The entities the three paths must give: red on C1, black on C7; the
// filled paths' polylines are flagged closed.
std::string ThreePathsDxfEntities()
{
    std::string e = "  0\nSECTION\n  2\nENTITIES\n";
    auto vertex = [&](const char* layer, double x, double y) {
        e += std::string("  0\nVERTEX\n  8\n") + layer + "\n  10\n" + DxfNumber(x) + "\n  20\n" + DxfNumber(y) + "\n";
    };
    // The starting point is written twice, once in the POLYLINE entity and once as its first
    // vertex.
    auto polyline = [&](const char* layer, double x, double y, bool closed) {
        e += std::string("  0\nPOLYLINE\n  8\n") + layer + "\n  66\n1\n  10\n" + DxfNumber(x) + "\n  20\n" +
             DxfNumber(y) + "\n" + (closed ? "  70\n1\n" : "");
        vertex(layer, x, y);
    };
    polyline("C1", 10, 70, true);
    vertex("C1", 50, 70);
    vertex("C1", 50, 30);
    vertex("C1", 10, 30);
    // SEQEND carries the layer of the path that follows, not of the one it ends: C1 here, C7 after
    // the curve and 0 after the last path.
    e += "  0\nSEQEND\n  8\nC1\n";
    polyline("C1", 60, 70, false);
    int count = 0;
    // The step must be a float. Adding 0.02f fifty times stays just below 1, so there is a 51st
    // vertex; exact steps would stop after 50.
    for (float t = 0; t < 1; t += 0.02f, ++count) {
        const double s = t;
        const double r = 1 - s;
        // Each point of the curve is moved by 0.5 in x and y, so the first one is 60.5, 70.5,
        // while the start vertex before it is exactly 60, 70.
        vertex("C1", r * r * r * 60 + 3 * s * r * r * 60 + 3 * s * s * r * 90 + s * s * s * 90 + 0.5,
               r * r * r * 70 + 3 * s * r * r * 40 + 3 * s * s * r * 40 + s * s * s * 70 + 0.5);
    }
    EXPECT_EQ(51, count);
    e += "  0\nSEQEND\n  8\nC7\n";
    polyline("C7", 0, 20, true);
    vertex("C7", 20, 20);
    vertex("C7", 20, 0);
    e += "  0\nSEQEND\n  8\n0\n  0\nENDSEC\n  0\nEOF\n";
    return e;
}

// Layer 0 is listed even when nothing is drawn; the indices in use follow in the order given, each
// as a layer "C" plus the index with that index as its colour.
std::string DxfLayers(std::initializer_list<int> used)
{
    std::string t =
        "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  70\n     2048\n"
        "  0\nLAYER\n  2\n0\n  70\n    0\n  62\n     7\n  6\nCONTINUOUS\n";
    for (int j : used)
        t += "  0\nLAYER\n   2\nC" + std::to_string(j) + "\n  70\n     64\n  62\n" + std::to_string(j) +
             "\n  6\nCONTINUOUS\n";
    return t + "  0\nENDTAB\n  0\nENDSEC\n";
}

// The upper extent is the page size, so this text fits only exports of 100 x 80.
const char DxfHeader[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n"
    "  9\n$EXTMIN\n  10\n 0.000000\n  20\n 0.000000\n  30\n 0.000000\n"
    "  9\n$EXTMAX\n  10\n 100.000000\n  20\n 80.000000\n  30\n 0.000000\n  0\nENDSEC\n";

// Returns what follows the setup section, which leaves out the title and the creation date; two
// exports made at different times can then be compared. The 11 is the length of the marker with
// its line end.
std::string EpsBody(const std::string& text)
{
    const size_t at = text.find("%%EndSetup\n");
    return at == std::string::npos ? std::string() : text.substr(at + 11);
}

// Returns the text between the first "stream" line and the first "endstream" line. The closing
// word contains the opening one, but the search meets the opening line first.
std::string PdfContent(const std::string& text)
{
    const size_t begin = text.find("stream\n");
    const size_t end = text.find("endstream\n");
    return begin == std::string::npos || end == std::string::npos ? std::string()
                                                                  : text.substr(begin + 7, end - begin - 7);
}

TEST(CVectorExport, TwoPathsOfOneColourThenABlackPathInEveryTextFormat)
{
    ScratchFolder folder(L"Three");
    ExportPaths paths;
    AddThreePaths(paths);
    EXPECT_EQ(
        Lines({"<?xml version=\"1.0\" standalone=\"yes\"?>",
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"80\">",
               "<path style=\"fill:#ff0000; fill-rule:evenodd; stroke:none;\" d=\"M10 10L50 10L50 50L10 50z\"/>",
               "<path style=\"stroke:#ff0000; fill:none;\" d=\"M60 10C60 40 90 40 90 10\"/>",
               "<path style=\"fill:#000000; fill-rule:evenodd; stroke:none;\" d=\"M0 60L20 60L20 80z\"/>", "</svg>"}),
        Export(folder, L"t.svg", paths));
    // The red square and the red curve share layer C1, so two layers are enough for three paths.
    EXPECT_EQ(std::string(DxfHeader) + DxfLayers({1, 7}) + ThreePathsDxfEntities(), Export(folder, L"t.dxf", paths));
    EXPECT_EQ(Lines({"0.000 1.000 1.000 0.000 k",
                     "*u",
                     "10 70 m",
                     "50 70 l",
                     "50 30 l",
                     "10 30 l",
                     "f",
                     "*U",
                     "0.000 1.000 1.000 0.000 K",
                     "*u",
                     "60 70 m",
                     "60 40  90 40  90 70  c ",
                     "S",
                     "*U",
                     "0.000 0.000 0.000 1.000 k",
                     "*u",
                     "0 20 m",
                     "20 20 l",
                     "20 0 l",
                     "f",
                     "*U",
                     "%%Trailer",
                     "%%EOF"}),
              EpsBody(Export(folder, L"t.eps", paths)));
    // SVG and PDF paint a filled and an open path of one colour each its own
    // way, and fill even-odd.
    EXPECT_EQ(Lines({"1.000 0.000 0.000 rg", "10.000 70.000 m", "50.000 70.000 l", "50.000 30.000 l", "10.000 30.000 l",
                     "f*", "1.000 0.000 0.000 RG", "60.000 70.000 m", "60.000 40.000  90.000 40.000  90.000 70.000  c ",
                     "S", "0.000 0.000 0.000 rg", "0.000 20.000 m", "20.000 20.000 l", "20.000 0.000 l", "f*"}),
              PdfContent(Export(folder, L"t.pdf", paths)));

    // A stroke-only first path sets the pen and stroke operators of its group.
    ExportPaths stroked;
    // Here the open path comes first and the filled one second, the reverse of the drawing above.
    stroked.Add(RGB(0, 0x80, 0xFF), 1, CRect(0, 0, 10, 10), {{0, 0, 6}, {1000, 1000, 2}});
    stroked.Add(RGB(0, 0x80, 0xFF), 0, CRect(0, 0, 10, 10), {{0, 0, 6}, {1000, 0, 2}});
    EXPECT_EQ(Lines({"<?xml version=\"1.0\" standalone=\"yes\"?>",
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"80\">",
                     "<path style=\"stroke:#0080ff; fill:none;\" d=\"M0 0L10 10\"/>",
                     "<path style=\"fill:#0080ff; fill-rule:evenodd; stroke:none;\" d=\"M0 0L10 0z\"/>", "</svg>"}),
              Export(folder, L"s.svg", stroked));
    // 0x80 is 128 of 255, or 0.502. As CMYK the same colour is 1 minus each part, with no black
    // because blue is at its full value, which gives the 0.498 below.
    EXPECT_EQ(Lines({"0.000 0.502 1.000 RG", "0.000 80.000 m", "10.000 70.000 l", "S", "0.000 0.502 1.000 rg",
                     "0.000 80.000 m", "10.000 80.000 l", "f*"}),
              PdfContent(Export(folder, L"s.pdf", stroked)));
    const std::string eps = EpsBody(Export(folder, L"s.eps", stroked));
    const std::string pen = "1.000 0.498 0.000 0.000 K\n*u\n";
    EXPECT_EQ(pen, eps.substr(0, pen.size()));

    ExportPaths none;
    // The closing *U is written even when no path has opened a group.
    EXPECT_EQ("*U\n%%Trailer\n%%EOF\n", EpsBody(Export(folder, L"n.eps", none)));
    EXPECT_EQ(Lines({"<?xml version=\"1.0\" standalone=\"yes\"?>",
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"80\">", "</svg>"}),
              Export(folder, L"n.svg", none));
    EXPECT_EQ(std::string(DxfHeader) + DxfLayers({}) + "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n",
              Export(folder, L"n.dxf", none));
    const std::string pdf = Export(folder, L"n.pdf", none);
    EXPECT_NE(std::string::npos, pdf.find("   << /Length 0 >>\nstream\nendstream\n"));
}

TEST(CVectorExport, PdfOffsetsFollowTheMediaBoxDigits)
{
    ScratchFolder folder(L"Pdf");
    ExportPaths paths;
    AddRedSquare(paths);
    // The digits of the page size shift what comes after them: from 5 x 7 to 12345 x 65432 the box
    // grows by 8 bytes. An offset in the table that ignored this would miss its object.
    const int sizes[][2] = {{5, 7}, {12, 34}, {123, 456}, {1234, 5678}, {12345, 65432}, {9, 65432}};
    for (const auto& size : sizes) {
        const std::string pdf = Export(folder, L"o.pdf", paths, size[0], size[1]);
        const std::string box =
            "      /MediaBox [0 0 " + std::to_string(size[0]) + " " + std::to_string(size[1]) + "]\n";
        EXPECT_NE(std::string::npos, pdf.find(box)) << size[0];
        // The + 1 steps over the line end in front, so this is the offset of the word xref itself,
        // which startxref has to repeat.
        const size_t xref = pdf.find("\nxref\n") + 1;
        ASSERT_NE(std::string::npos, pdf.find("0 7\n", xref));
        // "xref" and "0 7" with their line ends take 9 bytes. Then come 7 entries of exactly 20
        // bytes each, beginning with ten digits of offset.
        const std::string entries = pdf.substr(xref + 9, 7 * 20);
        for (int object = 1; object <= 6; ++object) {
            const size_t offset = std::stoul(entries.substr(20 * object, 10));
            EXPECT_EQ(std::to_string(object) + " 0 obj\n", pdf.substr(offset, 8)) << size[0] << " object " << object;
            EXPECT_EQ(" 00000 n \n", entries.substr(20 * object + 10, 10));
        }
        // Entry 0 stands for no object; it is the head of the list of free entries.
        EXPECT_EQ("0000000000 65535 f \n", entries.substr(0, 20));
        const std::string tail = "startxref\n" + std::to_string(xref) + "\n%%EOF\n";
        EXPECT_EQ(tail, pdf.substr(pdf.size() - tail.size())) << size[0];
    }
}

// Checks the search and the table behind it separately, so that a wrong index can be told from a
// wrong entry.
TEST(CVectorExport, NearestDXFColorKeepsIrregularEntriesAndTheLowerIndexOnTies)
{
    const struct
    {
        COLORREF color;
        int index;
    } cases[] = {
        {RGB(255, 0, 0), 1},      {RGB(255, 255, 255), 7}, // 8, 9 and 255 tie with 7
        {RGB(255, 9, 0), 10},     {RGB(255, 128, 0), 30},    {RGB(255, 192, 0), 40},
        {RGB(42, 160, 0), 82},    {RGB(104, 160, 80), 83},   {RGB(83, 166, 118), 103},
        {RGB(84, 84, 84), 250},   {RGB(222, 222, 222), 254}, {RGB(0, 0, 0), 7}, // drawn black on a light sheet
        {RGB(255, 128, 128), 11}, {RGB(166, 0, 0), 12},      {RGB(255, 192, 128), 21}, // not 31
        {RGB(12, 12, 12), 7},     {RGB(0, 0, 30), 178}, // nearer to (0, 0, 38) than to black
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.index, CVectorExport::NearestDXFColor(c.color)) << std::hex << c.color;
    const struct
    {
        int index;
        int rgb[3];
    } entries[] = {{8, {255, 255, 255}},  {10, {255, 9, 0}},     {30, {256, 128, 0}},   {31, {256, 192, 0}},
                   {82, {42, 160, 0}},    {83, {104, 160, 80}},  {103, {83, 166, 118}}, {20, {255, 64, 0}},
                   {21, {255, 160, 128}}, {49, {38, 34, 19}},    {98, {0, 38, 0}},      {178, {0, 0, 38}},
                   {249, {38, 19, 24}},   {255, {255, 255, 255}}};
    for (const auto& e : entries) {
        int rgb[3] = {};
        CVectorExport::DXFColorEntry(e.index, rgb);
        EXPECT_EQ(e.rgb[0], rgb[0]) << e.index;
        EXPECT_EQ(e.rgb[1], rgb[1]) << e.index;
        EXPECT_EQ(e.rgb[2], rgb[2]) << e.index;
    }
}

// Sets a user locale with a decimal comma for the scope; "C" again after.
class CommaLocale
{
public:
    // Locale names differ between systems, so several are tried until one is accepted and really
    // prints a comma. If none does, the object exists without a comma locale, and the user has to
    // ask Comma().
    CommaLocale()
    {
        for (const char* name : {"German_Germany.1252", "de-DE", "German", "fr-FR"}) {
            if (setlocale(LC_ALL, name) != nullptr && Comma())
                return;
        }
    }
    ~CommaLocale() { setlocale(LC_ALL, "C"); }
    // setlocale acts on the whole process; a copy would set "C" again while the original is still
    // in use.
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    static bool Comma()
    {
        char text[16];
        snprintf(text, sizeof text, "%.1f", 1.5);
        return std::string(text) == "1,5";
    }
};

TEST(CVectorExport, ACommaDecimalUserLocaleStillGivesFullStops)
{
    ScratchFolder folder(L"Locale");
    ExportPaths paths;
    // Half of a 3 x 3 rectangle is 1.5 both from the top and from the bottom, so "1.5" has to show
    // up in every format, whichever way y points.
    paths.Add(RGB(10, 20, 30), 1, CRect(0, 0, 3, 3), {{500, 500, 6}, {0, 1000, 4}, {1000, 1000, 2}, {333, 0, 2}});
    const char* userDefault = setlocale(LC_NUMERIC, "");
    // The text returned by setlocale may be overwritten by the next call, so it is copied before
    // the locale changes.
    const std::string user = userDefault != nullptr ? userDefault : "";
    for (const wchar_t* name : {L"l.eps", L"l.svg", L"l.dxf", L"l.pdf"}) {
        // Set again on each pass, because the export leaves the numeric locale changed and the
        // destructor then sets "C".
        const CommaLocale locale;
        ASSERT_TRUE(CommaLocale::Comma());
        const std::string text = Export(folder, name, paths, 3, 3);
        EXPECT_EQ(std::string::npos, text.find(',')) << CStringA(name).GetString();
        EXPECT_NE(std::string::npos, text.find("1.5")) << CStringA(name).GetString();
        // Back to the user's default, not to the locale before the export.
        EXPECT_EQ(user, setlocale(LC_NUMERIC, nullptr));
    }
}

// A path with nothing to draw (a bitmap that traced to nothing, a path of
// markers only) is left out: every file is the one without it.
TEST(CVectorExport, PathsWithNothingToDrawAreLeftOut)
{
    ScratchFolder folder(L"Empty");
    ExportPaths without;
    AddThreePaths(without);
    ExportPaths with;
    // Blue is used by none of the drawn paths, so a path wrongly kept could add a colour, a pen or
    // a layer. The empty paths stand before, between and after the others, once even between two
    // paths of one colour.
    with.Add(RGB(0, 0, 255), 0, CRect(0, 0, 10, 10), {});
    AddRedSquare(with);
    with.Add(RGB(0, 0, 255), 0, CRect(0, 0, 10, 10), {{0, 0, 8}, {5, 5, 0}, {9, 9, 7}});
    with.Add(Red, 1, CRect(60, 10, 90, 40), {{0, 0, 6}, {0, 1000, 4}, {1000, 1000, 2}, {1000, 0, 2}});
    with.Add(Black, 0, CRect(0, 60, 20, 80), {{0, 0, 6}, {1000, 0, 2}, {1000, 1000, 3}});
    with.Add(RGB(0, 0, 255), 1, CRect(0, 0, 10, 10), {});
    for (const wchar_t* name : {L"e.emf", L"e.svg", L"e.dxf", L"e.pdf"})
        EXPECT_EQ(Export(folder, name, without), Export(folder, name, with)) << CStringA(name).GetString();
    // Only the bodies are compared, because the EPS header holds the time of writing.
    EXPECT_EQ(EpsBody(Export(folder, L"e.eps", without)), EpsBody(Export(folder, L"e.eps", with)));
}

TEST(CVectorExport, BadPathsAndFileNames)
{
    ScratchFolder folder(L"Bad");
    // A path without items, and part markers and types 0, 1 and 7 skipped.
    ExportPaths odd;
    odd.Add(Red, 0, CRect(0, 0, 10, 10), {});
    // Outside a cubic, items of type 0, 1, 7, 8 and 24 give no output, so the move and the two
    // lines at 1000, 0 and 0, 1000 are what remains.
    odd.Add(Red, 0, CRect(0, 0, 10, 10),
            {{0, 0, 8}, {0, 0, 6}, {500, 500, 0}, {1000, 0, 2}, {7, 7, 1}, {9, 9, 7}, {1000, 1000, 24}, {0, 1000, 3}});
    EXPECT_EQ(
        Lines({"<?xml version=\"1.0\" standalone=\"yes\"?>",
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"80\">",
               "<path style=\"fill:#ff0000; fill-rule:evenodd; stroke:none;\" d=\"M0 0L10 0L0 10z\"/>", "</svg>"}),
        Export(folder, L"odd.svg", odd));
    for (const wchar_t* name : {L"odd.emf", L"odd.eps", L"odd.dxf", L"odd.pdf"}) {
        int result = 0;
        EXPECT_FALSE(Export(folder, name, odd, 100, 80, &result).empty());
        EXPECT_EQ(1, result);
    }

    // A cubic at the end without its control items: an older file of that name stays as it was.
    ExportPaths cut;
    // The cubic needs two items after the one of type 4 but finds only one.
    cut.Add(Red, 0, CRect(0, 0, 10, 10), {{0, 0, 6}, {1000, 0, 2}, {500, 500, 4}, {1000, 1000, 2}});
    for (const wchar_t* name : {L"cut.svg", L"cut.eps", L"cut.dxf", L"cut.pdf", L"cut.emf"}) {
        const CString path = folder.File(name);
        {
            // The inner block closes the stream, so the text is on disk and the file is free
            // before the export starts.
            std::ofstream older(path.GetString(), std::ios::binary);
            older << "older";
        }
        CVectorExport writer;
        bool thrown = false;
        try {
            writer.Export(path, cut.Array(), 100, 80);
        } catch (CInvalidArgException* e) {
            thrown = true;
            // MFC exceptions are thrown as pointers, and whoever catches one has to delete it.
            e->Delete();
        }
        EXPECT_TRUE(thrown) << CStringA(name).GetString();
        EXPECT_EQ("older", ReadWholeFile(path)) << CStringA(name).GetString();
        // The failed export must not leave its half-written file behind either.
        EXPECT_FALSE(FileExists(CAtomicFile(path).GetWritingPath()));
    }

    ExportPaths square;
    AddRedSquare(square);
    int result = -1;
    // A name without a known extension counts as a success and gives an empty file; the same goes
    // for the .txt name further down.
    EXPECT_EQ("", Export(folder, L"drawing", square, 100, 80, &result));
    EXPECT_EQ(1, result);
    EXPECT_TRUE(FileExists(folder.File(L"drawing")));
    // The extension is matched without regard to case; the signature at byte 40 shows that an EMF
    // was written.
    EXPECT_EQ(0x464D4520u, Word(Export(folder, L"UPPER.EMF", square), 40));
    const std::string unicode = Export(folder, L"Zeichnung-\u00fc\u20ac.svg", square);
    EXPECT_EQ(0u, unicode.find("<?xml"));
    // The EMF title holds the low seven bits of each ANSI byte.
    const std::string emf = Export(folder, L"\u00fc.emf", square);
    // Filled with zeros because the conversion of a single character writes no terminator, and
    // strlen below needs one.
    char ansi[4] = {};
    ::WideCharToMultiByte(CP_ACP, 0, L"\u00fc", 1, ansi, sizeof ansi, nullptr, nullptr);
    // The title starts after the 100 fixed bytes and 12 units of 2 bytes, the program name and its
    // zero. In code page 1252 the letter is 0xFC, which leaves 0x7C.
    EXPECT_EQ(static_cast<BYTE>(ansi[0]) & 0x7F, static_cast<BYTE>(emf[100 + 2 * 12]));
    // The letter may take more than one ANSI byte, as it does in UTF-8, so the position of the
    // full stop depends on its length.
    EXPECT_EQ('.', emf[100 + 2 * (12 + strlen(ansi))]);
    EXPECT_FALSE(Export(folder, L"x.txt", square, 100, 80, &result).size());
    EXPECT_EQ(1, result);

    // A missing folder or a read-only file: nothing written, result 0.
    CVectorExport writer;
    EXPECT_EQ(0, writer.Export(folder.File(L"missing\\m.svg"), square.Array(), 100, 80));
    EXPECT_FALSE(FileExists(folder.File(L"missing\\m.svg")));
    const CString locked = folder.File(L"locked.svg");
    // Written without paths first, so that a wrongly replaced file would differ from it by the
    // square.
    Export(folder, L"locked.svg", ExportPaths());
    const std::string before = ReadWholeFile(locked);
    ::SetFileAttributesW(locked, FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(0, writer.Export(locked, square.Array(), 100, 80));
    EXPECT_EQ(before, ReadWholeFile(locked));
    // A null list is refused and leaves no file, unlike an empty list, which gives a valid file
    // without paths.
    EXPECT_EQ(0, writer.Export(folder.File(L"none.svg"), nullptr, 100, 80));
    EXPECT_FALSE(FileExists(folder.File(L"none.svg")));
}

} // namespace

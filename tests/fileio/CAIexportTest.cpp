/*
 * Checks the Illustrator 8 text that CAIexport makes from a list of paths, first byte for byte and
 * then by having Ghostscript draw it. The text tests cut the document into a fixed head, a body
 * and a fixed trailer, so a test need spell out just its own path operators. The head holds the
 * page size, so whatever goes through that comparison has to be exported at 120 by 100. The last
 * test runs the document with its real procset and samples pixels from the resulting picture.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <sstream>

#include "fileio/CAIexport.h"
#include "tests/fileio/ExportPaths.h"
#include "tests/fileio/ExportReader.h"

namespace {

// The bare word PROCSET marks where WithoutProcset puts its placeholder, so this text matches a
// document only after that substitution. The bounding box and template box carry the 120 by 100
// page size.
const char kHead[] =
    "%!PS-Adobe-3.0\r\n"
    "%%Creator: Adobe Illustrator(R) 8.0\r\n"
    "%%DocumentNeededResources: procset Adobe_level2_AI5 1.0 0\r\n"
    "%%+ procset Adobe_cmykcolor 1.1 0\r\n"
    "%%+ procset Adobe_customcolor 1.0 0\r\n"
    "%%+ procset Adobe_Illustrator_AI5 1.0 0\r\n"
    "%%BoundingBox: 0 0 120 100\r\n"
    "%AI3_TemplateBox: 0 0 120 100\r\n"
    "%%PageOrigin:0 0\r\n"
    "%AI5_FileFormat 3\r\n"
    "%AI3_ColorUsage: Color\r\n"
    "%%DocumentProcessColors: Cyan Magenta Yellow Black\r\n"
    "%%EndComments\r\n"
    "%%BeginProlog\r\n"
    "%%BeginResource: procset Adobe_Illustrator_AI5 1.0 0\r\n"
    "PROCSET"
    "%%EndResource\r\n"
    "%%EndProlog\r\n"
    "%%BeginSetup\r\n"
    "Adobe_cmykcolor /initialize get exec\r\n"
    "Adobe_customcolor /initialize get exec\r\n"
    "Adobe_Illustrator_AI5 /initialize get exec\r\n"
    "%%EndSetup\r\n"
    "1 1 1 1 0 0 0 79 128 255 Lb\r\n"
    "(Layer_1_1) Ln\r\n";

// LB closes the layer that Lb opened at the end of the head, and the procsets are terminated in
// the reverse of the order in which they were initialized.
const char kTrailer[] =
    "LB\r\n"
    "%%PageTrailer\r\n"
    "gsave annotatepage grestore showpage\r\n"
    "%%Trailer\r\n"
    "Adobe_Illustrator_AI5 /terminate get exec\r\n"
    "Adobe_customcolor /terminate get exec\r\n"
    "Adobe_cmykcolor /terminate get exec\r\n"
    "%%EOF\r\n";

// The document without the procset's definitions, which the Ghostscript test
// judges by their effect.
std::string WithoutProcset(const std::string& document)
{
    // A document lacking either marker, or with them in the wrong order, comes back whole, and the
    // comparison in the caller then shows what was really written.
    const std::string begin = "%%BeginResource: procset Adobe_Illustrator_AI5 1.0 0\r\n";
    const size_t from = document.find(begin);
    const size_t to = document.find("%%EndResource\r\n");
    if (from == std::string::npos || to == std::string::npos || to < from)
        return document;
    // Both marker lines stay in the result; just the text between them is replaced.
    return document.substr(0, from + begin.size()) + "PROCSET" + document.substr(to);
}

// Strips the procset, checks both fixed ends and returns what lies between them. The checks are
// EXPECT because gtest's fatal assertions need a function that returns void.
std::string Body(const std::string& whole)
{
    const std::string document = WithoutProcset(whole);
    const std::string head = kHead;
    const std::string trailer = kTrailer;
    // substr clamps its length, so a document shorter than the head gives a readable mismatch
    // here.
    EXPECT_EQ(head, document.substr(0, head.size()));
    EXPECT_GE(document.size(), head.size() + trailer.size());
    EXPECT_EQ(trailer, document.substr(document.size() - trailer.size()));
    return document.substr(head.size(), document.size() - head.size() - trailer.size());
}

TEST(CAIexport, EmptyListIsHeaderAndTrailerOnly)
{
    // With no paths the trailer follows the head directly, and the export still counts as a
    // success with result 1.
    ScratchFolder folder(L"AiEmpty");
    ExportPaths none;
    CAIexport writer;
    EXPECT_EQ(1, writer.Export(folder.File(L"e.ai"), none.Array(), 120, 100));
    EXPECT_EQ(std::string(kHead) + kTrailer, WithoutProcset(ReadWholeFile(folder.File(L"e.ai"))));
}

TEST(CAIexport, FilledAndStrokedPaths)
{
    // Item coordinates are thousandths of the path's box, and y is flipped against the page
    // height: {1000, 1000} in the box 0..100 becomes x 100 and y 100 - 100 = 0, written as "100 0
    // l".
    ExportPaths paths;
    // A red filled path with a second sub-path; its first point is the box's top-left corner.
    paths.Add(RGB(255, 0, 0), 0, CRect(0, 0, 100, 100),
              {{0, 0, 6}, {1000, 0, 2}, {1000, 1000, 3}, {0, 0, 6}, {500, 500, 2}});
    // Stroke widths 1 and 8; a Bezier consumes two more items whatever their types.
    paths.Add(RGB(0, 51, 255), 1, CRect(10, 0, 20, 10), {{0, 0, 6}, {25, 0, 4}, {50, 0, 0}, {100, 0, 9}}).LineWidth(1);
    // Type 7 writes nothing itself, so the expected text for this path goes straight to "10 100 l"
    // with no m before it.
    paths.Add(RGB(0, 0, 0), 1, CRect(0, 0, 10, 10), {{0, 0, 7}, {1000, 0, 2}}).LineWidth(8);
    // The type 6 item in the middle of the first path ends the running sub-path with f and starts
    // another inside the same *u group. Widths are divided by four, 8 giving 2, yet width 1 gives
    // 0.5 and not 0.25. The curve's x values 10.25, 10.5 and 11 show the rounding to sixths, and
    // 51 / 255 gives the 0.200 in the colour.
    EXPECT_EQ(
        "*u\r\n1.000 0.000 0.000 Xa\r\n1 XR\r\n"
        "0 100 m\r\n100 100 l\r\n100 0 l\r\nf\r\n0 100 m\r\n50 50 l\r\nf\r\n*U\r\n"
        "0.500000 w\r\n1 J\r\n1 j\r\n*u\r\n0.000 0.200 1.000 XA\r\n1 XR\r\n"
        "10 100 m\r\n10.333 100 10.500 100 11 100 c \r\nS\r\n*U\r\n"
        "2.000000 w\r\n1 J\r\n1 j\r\n*u\r\n0.000 0.000 0.000 XA\r\n1 XR\r\n10 100 l\r\nS\r\n*U\r\n",
        Body(CAIexport::Document(*paths.Array(), 120, 100)));
}

TEST(CAIexport, CoordinatesRoundToSixths)
{
    // A value is taken to the nearest sixth: 10.25 is 61.5 sixths, goes up to 62 and prints as
    // 10.333, while -0.1 is -0.6 sixths and becomes -1, or -0.167. Whole results have no decimals,
    // and the space after the number is part of the text.
    const struct
    {
        float value;
        const char* text;
    } cases[] = {{10.25f, "10.333 "}, {10.5f, "10.500 "}, {12.0f, "12 "},       {0.0f, "0 "},
                 {-0.1f, "-0.167 "},  {99.0f, "99 "},     {1.0f / 12, "0.167 "}};
    for (const auto& c : cases)
        EXPECT_EQ(c.text, CAIexport::Coordinate(c.value)) << c.value;
}

TEST(CAIexport, FullStopsUnderACommaLocaleAndBadInput)
{
    ScratchFolder folder(L"AiBad");
    ExportPaths paths;
    // 102.5 thousandths of a 100 wide box is 10.25, so the expected 10.333 has a fraction that a
    // comma locale could spoil.
    paths.Add(RGB(128, 0, 0), 1, CRect(0, 0, 100, 100), {{102.5, 0, 6}}).LineWidth(3);
    bool comma = false;
    // Locale names differ between runtimes, and an accepted name does not prove a decimal comma,
    // so each candidate is tried by printing 1.5.
    for (const char* name : {"German_Germany.1252", "de-DE", "German", "fr-FR"}) {
        char text[8] = {};
        if (setlocale(LC_ALL, name) != nullptr && snprintf(text, sizeof text, "%.1f", 1.5) > 0 &&
            std::string(text) == "1,5") {
            comma = true;
            break;
        }
    }
    // Without a comma locale the checks below would pass without testing anything, so the test
    // fails instead.
    ASSERT_TRUE(comma);
    // Copied into a string because a later setlocale call may overwrite the buffer it returned.
    const std::string commaLocale = setlocale(LC_NUMERIC, nullptr);
    CAIexport writer;
    EXPECT_EQ(1, writer.Export(folder.File(L"c.ai"), paths.Array(), 120, 100));
    EXPECT_EQ("0.750000 w\r\n1 J\r\n1 j\r\n*u\r\n0.502 0.000 0.000 XA\r\n1 XR\r\n10.333 100 m\r\nS\r\n*U\r\n",
              Body(ReadWholeFile(folder.File(L"c.ai"))));
    // The process locale is left as it was.
    EXPECT_EQ(commaLocale, setlocale(LC_NUMERIC, nullptr));
    // The locale belongs to the whole process, so it is put back before other tests run.
    setlocale(LC_ALL, "C");

    // A folder that does not exist and a null list both give 0 and leave no file behind.
    EXPECT_EQ(0, writer.Export(folder.File(L"missing\\m.ai"), paths.Array(), 3, 3));
    EXPECT_FALSE(FileExists(folder.File(L"missing\\m.ai")));
    EXPECT_EQ(0, writer.Export(folder.File(L"none.ai"), nullptr, 3, 3));
    EXPECT_FALSE(FileExists(folder.File(L"none.ai")));
    ExportPaths cut;
    // Type 4 needs two items after it and has one here, so the export throws. No partly written
    // file may remain.
    cut.Add(RGB(0, 0, 0), 0, CRect(0, 0, 3, 3), {{0, 0, 6}, {0, 0, 4}, {0, 0, 2}});
    bool thrown = false;
    try {
        writer.Export(folder.File(L"cut.ai"), cut.Array(), 3, 3);
    } catch (CInvalidArgException* e) {
        thrown = true;
        // The exception is thrown as a pointer, so the handler has to free it.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    EXPECT_FALSE(FileExists(folder.File(L"cut.ai")));
}

// Ghostscript runs the document with its own procset: a red square, a
// green frame whose hole stays empty (1 XR is even-odd) and a blue line of
// stroke width 40 (10 points), on a 100 x 80 page at the bottom left of
// Ghostscript's default paper.
TEST(CAIexport, GhostscriptDrawsTheDocument)
{
    ScratchFolder folder(L"AiGs");
    ExportPaths paths;
    paths.Add(RGB(255, 0, 0), 0, CRect(10, 10, 50, 50), {{0, 0, 6}, {1000, 0, 2}, {1000, 1000, 2}, {0, 1000, 2}});
    // Both sub-paths run in the same direction, so a nonzero winding fill would cover the hole
    // too. The hole spans x 68.75 to 86.25 and y 15 to 35, around the white sample at 77,25.
    paths.Add(RGB(0, 128, 0), 0, CRect(60, 5, 95, 45),
              {{0, 0, 6},
               {1000, 0, 2},
               {1000, 1000, 2},
               {0, 1000, 2},
               {250, 250, 6},
               {750, 250, 2},
               {750, 750, 2},
               {250, 750, 2}});
    // The box has no height, so the line lies at y 71 and its 10 points cover 66 to 76. Samples at
    // 69 and 73 hit it and 62 misses.
    paths.Add(RGB(0, 0, 255), 1, CRect(10, 71, 90, 71), {{0, 0, 6}, {1000, 0, 2}}).LineWidth(40);
    ASSERT_EQ(1, CAIexport().Export(folder.File(L"g.ai"), paths.Array(), 100, 80));

    // The first run asks for no pixels: the paper height has to be known before sample rows can be
    // worked out.
    const auto sized = ExportReader::Read("eps", folder.File(L"g.ai"), {});
    ASSERT_TRUE(ExportReader::Has(sized, "ghostscript exit 0")) << ExportReader::Joined(sized);
    const auto size = ExportReader::After(sized, "size");
    ASSERT_EQ(1u, size.size()) << ExportReader::Joined(sized);
    int paperWidth = 0;
    int paperHeight = 0;
    std::istringstream(size[0]) >> paperWidth >> paperHeight;
    ASSERT_GE(paperHeight, 80);

    const struct
    {
        int x;
        int y;
        int rgb[3];
    } cases[] = {
        {30, 30, {255, 0, 0}},   {12, 12, {255, 0, 0}},     {62, 7, {0, 128, 0}},  {77, 25, {255, 255, 255}},
        {92, 42, {0, 128, 0}},   {50, 69, {0, 0, 255}},     {50, 73, {0, 0, 255}}, {50, 62, {255, 255, 255}},
        {5, 5, {255, 255, 255}}, {55, 55, {255, 255, 255}},
    };
    std::vector<std::string> points;
    // Sample rows count from the top of the paper while the page sits at its bottom. On paper 792
    // high, page row 30 is sampled at 792 - 80 + 30 = 742.
    for (const auto& c : cases)
        points.push_back(std::to_string(c.x) + "," + std::to_string(paperHeight - 80 + c.y));
    const auto found = ExportReader::Read("eps", folder.File(L"g.ai"), points);
    const std::string all = ExportReader::Joined(found);
    EXPECT_TRUE(ExportReader::Has(found, "ghostscript exit 0")) << all;
    for (size_t i = 0; i < points.size(); ++i) {
        const auto at = ExportReader::After(found, "pixel " + points[i]);
        ASSERT_EQ(1u, at.size()) << points[i] << "\n" << all;
        std::istringstream values(at[0]);
        for (int channel = 0; channel < 3; ++channel) {
            // A channel missing from the end of the line leaves this value in place, which is far
            // outside the tolerance.
            int v = -1000;
            values >> v;
            // A tolerance of 40 still keeps the levels 0, 128 and 255 apart.
            EXPECT_NEAR(cases[i].rgb[channel], v, 40) << cases[i].x << "," << cases[i].y << "\n" << all;
        }
    }
}

} // namespace

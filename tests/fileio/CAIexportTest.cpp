#include <gtest/gtest.h>

#include <clocale>

#include "fileio/CAIexport.h"
#include "tests/fileio/ExportPaths.h"

namespace {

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
    "%%EndProlog\r\n"
    "%%BeginSetup\r\n"
    "Adobe_cmykcolor /initialize get exec\r\n"
    "Adobe_customcolor /initialize get exec\r\n"
    "Adobe_Illustrator_AI5 /initialize get exec\r\n"
    "%%EndSetup\r\n"
    "1 1 1 1 0 0 0 79 128 255 Lb\r\n"
    "(Layer_1_1) Ln\r\n";

const char kTrailer[] =
    "LB\r\n"
    "%%PageTrailer\r\n"
    "gsave annotatepage grestore showpage\r\n"
    "%%Trailer\r\n"
    "Adobe_Illustrator_AI5 /terminate get exec\r\n"
    "Adobe_customcolor /terminate get exec\r\n"
    "Adobe_cmykcolor /terminate get exec\r\n"
    "%%EOF\r\n";

std::string Body(const std::string& document)
{
    const std::string head = kHead;
    const std::string trailer = kTrailer;
    EXPECT_EQ(head, document.substr(0, head.size()));
    EXPECT_GE(document.size(), head.size() + trailer.size());
    EXPECT_EQ(trailer, document.substr(document.size() - trailer.size()));
    return document.substr(head.size(), document.size() - head.size() - trailer.size());
}

TEST(CAIexport, EmptyListIsHeaderAndTrailerOnly)
{
    ScratchFolder folder(L"AiEmpty");
    ExportPaths none;
    CAIexport writer;
    EXPECT_EQ(1, writer.Export(folder.File(L"e.ai"), none.Array(), 120, 100));
    EXPECT_EQ(std::string(kHead) + kTrailer, ReadWholeFile(folder.File(L"e.ai")));
}

TEST(CAIexport, FilledAndStrokedPaths)
{
    ExportPaths paths;
    // A red filled path with a second sub-path; its first point is the box's top-left corner.
    paths.Add(RGB(255, 0, 0), 0, CRect(0, 0, 100, 100),
              {{0, 0, 6}, {1000, 0, 2}, {1000, 1000, 3}, {0, 0, 6}, {500, 500, 2}});
    // Stroke widths 1 and 8; a Bezier consumes two more items whatever their types.
    paths.Add(RGB(0, 51, 255), 1, CRect(10, 0, 20, 10), {{0, 0, 6}, {25, 0, 4}, {50, 0, 0}, {100, 0, 9}}).LineWidth(1);
    paths.Add(RGB(0, 0, 0), 1, CRect(0, 0, 10, 10), {{0, 0, 7}, {1000, 0, 2}}).LineWidth(8);
    EXPECT_EQ(
        "*u\r\n1.000 0.000 0.000 Xa\r\n1 XR\r\n"
        "0 99 m\r\n100 99 l\r\n100 -1 l\r\nf\r\n0 99 m\r\n50 49 l\r\nf\r\n*U\r\n"
        "0.500000 w\r\n1 J\r\n1 j\r\n*u\r\n0.000 0.200 1.000 XA\r\n1 XR\r\n"
        "10 99 m\r\n10.333 99 10.500 99 11 99 c \r\nS\r\n*U\r\n"
        "2.000000 w\r\n1 J\r\n1 j\r\n*u\r\n0.000 0.000 0.000 XA\r\n1 XR\r\n10 99 l\r\nS\r\n*U\r\n",
        Body(CAIexport::Document(*paths.Array(), 120, 100)));
}

TEST(CAIexport, CoordinatesRoundToSixths)
{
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
    paths.Add(RGB(128, 0, 0), 1, CRect(0, 0, 100, 100), {{102.5, 0, 6}}).LineWidth(3);
    bool comma = false;
    for (const char* name : {"German_Germany.1252", "de-DE", "German", "fr-FR"}) {
        char text[8] = {};
        if (setlocale(LC_ALL, name) != nullptr && snprintf(text, sizeof text, "%.1f", 1.5) > 0 &&
            std::string(text) == "1,5") {
            comma = true;
            break;
        }
    }
    ASSERT_TRUE(comma);
    const std::string commaLocale = setlocale(LC_NUMERIC, nullptr);
    CAIexport writer;
    EXPECT_EQ(1, writer.Export(folder.File(L"c.ai"), paths.Array(), 120, 100));
    EXPECT_EQ("0.750000 w\r\n1 J\r\n1 j\r\n*u\r\n0.502 0.000 0.000 XA\r\n1 XR\r\n10.333 99 m\r\nS\r\n*U\r\n",
              Body(ReadWholeFile(folder.File(L"c.ai"))));
    // The process locale is left as it was.
    EXPECT_EQ(commaLocale, setlocale(LC_NUMERIC, nullptr));
    setlocale(LC_ALL, "C");

    EXPECT_EQ(0, writer.Export(folder.File(L"missing\\m.ai"), paths.Array(), 3, 3));
    EXPECT_FALSE(FileExists(folder.File(L"missing\\m.ai")));
    EXPECT_EQ(0, writer.Export(folder.File(L"none.ai"), nullptr, 3, 3));
    EXPECT_FALSE(FileExists(folder.File(L"none.ai")));
    ExportPaths cut;
    cut.Add(RGB(0, 0, 0), 0, CRect(0, 0, 3, 3), {{0, 0, 6}, {0, 0, 4}, {0, 0, 2}});
    bool thrown = false;
    try {
        writer.Export(folder.File(L"cut.ai"), cut.Array(), 3, 3);
    } catch (CInvalidArgException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    EXPECT_FALSE(FileExists(folder.File(L"cut.ai")));
}

} // namespace

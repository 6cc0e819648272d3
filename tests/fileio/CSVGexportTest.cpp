/*
 * Checks the SVG text that CSVGexport writes and how rsvg-convert draws it. Points are given in
 * thousandths of their path's rectangle, so the expected page coordinates can be worked out by
 * hand. Export is expected to return 0 both when a file is written and when none is, so the tests
 * judge by the file itself: its text, its absence or its pixels. The locale test changes
 * process-wide state and sets it back at its end.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <sstream>

#include "fileio/CSVGexport.h"
#include "tests/fileio/ExportPaths.h"
#include "tests/fileio/ExportReader.h"

namespace {

std::string Export(const ScratchFolder& folder, const wchar_t* name, const ExportPaths& paths, int width, int height)
{
    CSVGexport writer;
    EXPECT_EQ(0, writer.Export(folder.File(name), paths.Array(), width, height));
    return ReadWholeFile(folder.File(name));
}

TEST(CSVGexport, ThePageIsTheDrawingsAndOneElementPerColourGroup)
{
    ScratchFolder folder(L"SvgPaths");
    ExportPaths paths;
    // The second argument selects fill (0) or stroke (1). Type 6 is a move, 2 a line and 4 a cubic
    // point; an added 1 closes the figure, so the 3 here is written as a line followed by z.
    paths.Add(RGB(255, 0, 0), 0, CRect(0, 0, 100, 50), {{0, 0, 6}, {1000, 0, 2}, {1000, 1000, 3}});
    // The cubic takes three points, and the 2 among them is written as a control point. The
    // rectangle is 3 wide, so 500 becomes 10 + 3 * 500 / 1000 = 11.5. The closing bit of the 5
    // gives no z on this stroked path.
    paths.Add(RGB(255, 0, 0), 1, CRect(10, 10, 13, 13), {{0, 0, 6}, {500, 0, 4}, {1000, 500, 2}, {1000, 1000, 5}});
    paths.Add(RGB(0x12, 0xAB, 0xEF), 1, CRect(0, 0, 10, 10), {{0, 0, 6}, {1000, 1000, 2}});
    EXPECT_EQ(
        "<?xml version=\"1.0\" standalone=\"yes\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" "
        "height=\"50\">\n"
        "<path style=\"fill:#ff0000; fill-rule:evenodd; stroke:none;\" d=\"M0 0L100 0L100 50z\"/>\n"
        "<path style=\"stroke:#ff0000; fill:none;\" d=\"M10 10C11.5 10 13 11.5 13 13\"/>\n"
        "<path style=\"stroke:#12abef; fill:none;\" d=\"M0 0L10 10\"/>\n</svg>\n",
        Export(folder, L"p.svg", paths, 100, 50));
    ExportPaths none;
    EXPECT_EQ(
        "<?xml version=\"1.0\" standalone=\"yes\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" "
        "height=\"0\">\n</svg>\n",
        Export(folder, L"n.svg", none, 0, 0));
}

TEST(CSVGexport, FullStopsUnderACommaLocaleAndBadInput)
{
    ScratchFolder folder(L"SvgBad");
    ExportPaths paths;
    // The points of type 8 and 24 must leave no trace in the output; the move lands on 3 * 500 /
    // 1000 = 1.5, which needs a decimal sign.
    paths.Add(RGB(0, 0, 0), 1, CRect(0, 0, 3, 3), {{500, 500, 6}, {9, 9, 8}, {0, 0, 24}, {1000, 0, 2}});
    const char* userDefault = setlocale(LC_NUMERIC, "");
    const std::string user = userDefault != nullptr ? userDefault : "";
    bool comma = false;
    for (const char* name : {"German_Germany.1252", "de-DE", "German", "fr-FR"}) {
        char text[8] = {};
        // An unknown name makes setlocale return null and change nothing, so the next one is
        // tried. Printing 1.5 proves that the comma is in force.
        if (setlocale(LC_ALL, name) != nullptr && snprintf(text, sizeof text, "%.1f", 1.5) > 0 &&
            std::string(text) == "1,5") {
            comma = true;
            break;
        }
    }
    ASSERT_TRUE(comma);
    const std::string text = Export(folder, L"c.svg", paths, 3, 3);
    EXPECT_NE(std::string::npos, text.find("d=\"M1.5 1.5L3 0\"")) << text;
    // Export leaves LC_NUMERIC at the user's default, not at the comma locale set above.
    EXPECT_EQ(user, setlocale(LC_NUMERIC, nullptr));
    setlocale(LC_ALL, "C");

    CSVGexport writer;
    EXPECT_EQ(0, writer.Export(folder.File(L"missing\\m.svg"), paths.Array(), 3, 3));
    EXPECT_FALSE(FileExists(folder.File(L"missing\\m.svg")));
    const CString locked = folder.File(L"locked.svg");
    ExportPaths none;
    Export(folder, L"locked.svg", none, 1, 1);
    // The file on disk has size 1 by 1 and the refused export 3 by 3, so an overwrite would show
    // in the text.
    const std::string before = ReadWholeFile(locked);
    ::SetFileAttributesW(locked, FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(0, writer.Export(locked, paths.Array(), 3, 3));
    EXPECT_EQ(before, ReadWholeFile(locked));
    EXPECT_EQ(0, writer.Export(folder.File(L"none.svg"), nullptr, 3, 3));
    EXPECT_FALSE(FileExists(folder.File(L"none.svg")));

    ExportPaths cut;
    // The cubic starts with two points left where it needs three, so Export throws and no file
    // remains.
    cut.Add(RGB(0, 0, 0), 0, CRect(0, 0, 3, 3), {{0, 0, 6}, {0, 0, 4}, {0, 0, 2}});
    bool thrown = false;
    try {
        writer.Export(folder.File(L"cut.svg"), cut.Array(), 3, 3);
    } catch (CInvalidArgException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    EXPECT_FALSE(FileExists(folder.File(L"cut.svg")));
}

// librsvg draws the file on the drawing's page: a red frame whose hole
// stays empty and, in the same colour, an open polyline that is not filled.
TEST(CSVGexport, RsvgDrawsHolesAndOpenPathsOnTheDrawingsPage)
{
    ScratchFolder folder(L"SvgRsvg");
    ExportPaths paths;
    // The rectangle is 40 by 40, so the hole spans x 20 to 40 and y 15 to 35, with the sample at
    // 30,25 in its centre.
    paths.Add(RGB(255, 0, 0), 0, CRect(10, 5, 50, 45),
              {{0, 0, 6},
               {1000, 0, 2},
               {1000, 1000, 2},
               {0, 1000, 2},
               {250, 250, 6},
               {750, 250, 2},
               {750, 750, 2},
               {250, 750, 2}});
    // The polyline runs 10,75 to 50,45 to 90,75. The sample at 50,65 lies under its peak and would
    // be red if the open path were filled.
    paths.Add(RGB(255, 0, 0), 1, CRect(10, 45, 90, 75), {{0, 1000, 6}, {500, 0, 2}, {1000, 1000, 2}});
    Export(folder, L"r.svg", paths, 100, 80);
    const struct
    {
        const char* point;
        int rgba[4];
    } cases[] = {{"12,7", {255, 0, 0, 255}},
                 {"47,42", {255, 0, 0, 255}},
                 {"30,25", {0, 0, 0, 0}},
                 {"50,65", {0, 0, 0, 0}},
                 {"95,5", {0, 0, 0, 0}}};
    std::vector<std::string> points;
    for (const auto& c : cases)
        points.push_back(c.point);
    const auto found = ExportReader::Read("svg", folder.File(L"r.svg"), points);
    const std::string all = ExportReader::Joined(found);
    EXPECT_TRUE(ExportReader::Has(found, "rsvg-convert exit 0")) << all;
    EXPECT_TRUE(ExportReader::Has(found, "size 100 80")) << all;
    for (const auto& c : cases) {
        const auto at = ExportReader::After(found, std::string("pixel ") + c.point);
        ASSERT_EQ(1u, at.size()) << c.point << "\n" << all;
        std::istringstream values(at[0]);
        for (int channel = 0; channel < 4; ++channel) {
            // If the line holds too few numbers, v stays at -1000 and fails the comparison instead
            // of passing as 0.
            int v = -1000;
            values >> v;
            EXPECT_NEAR(c.rgba[channel], v, 40) << c.point << "\n" << all;
        }
    }
}

} // namespace

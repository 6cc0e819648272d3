#include <gtest/gtest.h>

#include <clocale>

#include "fileio/CSVGexport.h"
#include "tests/fileio/ExportPaths.h"

namespace {

std::string Export(const ScratchFolder& folder, const wchar_t* name, const ExportPaths& paths, int width, int height)
{
    CSVGexport writer;
    EXPECT_EQ(0, writer.Export(folder.File(name), paths.Array(), width, height));
    return ReadWholeFile(folder.File(name));
}

TEST(CSVGexport, AddsTheMarginAndWritesOneElementPerColourGroup)
{
    ScratchFolder folder(L"SvgPaths");
    ExportPaths paths;
    paths.Add(RGB(255, 0, 0), 0, CRect(0, 0, 100, 50), {{0, 0, 6}, {1000, 0, 2}, {1000, 1000, 3}});
    paths.Add(RGB(255, 0, 0), 1, CRect(10, 10, 13, 13), {{0, 0, 6}, {500, 0, 4}, {1000, 500, 2}, {1000, 1000, 5}});
    paths.Add(RGB(0x12, 0xAB, 0xEF), 1, CRect(0, 0, 10, 10), {{0, 0, 6}, {1000, 1000, 2}});
    EXPECT_EQ(
        "<?xml version=\"1.0\" standalone=\"yes\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"110\" "
        "height=\"60\">\n"
        "<path style=\"fill:#ff0000; stroke:none;\" d=\"M5 5L105 5L105 55M15 15C16.5 15 18 16.5 18 18\"/>\n"
        "<path style=\"stroke:#12abef; fill:none;\" d=\"M5 5L15 15\"/>\n</svg>\n",
        Export(folder, L"p.svg", paths, 100, 50));
    ExportPaths none;
    EXPECT_EQ(
        "<?xml version=\"1.0\" standalone=\"yes\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" "
        "height=\"10\">\n</svg>\n",
        Export(folder, L"n.svg", none, 0, 0));
}

TEST(CSVGexport, FullStopsUnderACommaLocaleAndBadInput)
{
    ScratchFolder folder(L"SvgBad");
    ExportPaths paths;
    paths.Add(RGB(0, 0, 0), 1, CRect(0, 0, 3, 3), {{500, 500, 6}, {9, 9, 8}, {0, 0, 24}, {1000, 0, 2}});
    const char* userDefault = setlocale(LC_NUMERIC, "");
    const std::string user = userDefault != nullptr ? userDefault : "";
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
    const std::string text = Export(folder, L"c.svg", paths, 3, 3);
    EXPECT_NE(std::string::npos, text.find("d=\"M6.5 6.5L8 5\"")) << text;
    EXPECT_EQ(user, setlocale(LC_NUMERIC, nullptr));
    setlocale(LC_ALL, "C");

    CSVGexport writer;
    EXPECT_EQ(0, writer.Export(folder.File(L"missing\\m.svg"), paths.Array(), 3, 3));
    EXPECT_FALSE(FileExists(folder.File(L"missing\\m.svg")));
    const CString locked = folder.File(L"locked.svg");
    ExportPaths none;
    Export(folder, L"locked.svg", none, 1, 1);
    const std::string before = ReadWholeFile(locked);
    ::SetFileAttributesW(locked, FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(0, writer.Export(locked, paths.Array(), 3, 3));
    EXPECT_EQ(before, ReadWholeFile(locked));
    EXPECT_EQ(0, writer.Export(folder.File(L"none.svg"), nullptr, 3, 3));
    EXPECT_FALSE(FileExists(folder.File(L"none.svg")));

    ExportPaths cut;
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

} // namespace

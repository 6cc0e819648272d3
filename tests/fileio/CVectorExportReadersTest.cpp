/*
 * Exports one small drawing in each format, lets independent programs open it and checks what they
 * report. The fixture writes the file and passes it to ExportReader, which gives back lines of
 * text such as exit codes, sizes and pixel values; the tests look these up by their opening words.
 * Sampled pixels judge the filled areas and the empty page, while the DXF is judged by its layers
 * and vertex counts. A separate test covers holes and open paths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "fileio/CVectorExport.h"
#include "tests/fileio/ExportPaths.h"
#include "tests/fileio/ExportReader.h"

namespace {

// A filled red square, a blue stroke-only curve and a filled black triangle
// on a 100 x 80 page.
void AddPaths(ExportPaths& paths)
{
    paths.Add(RGB(255, 0, 0), 0, CRect(10, 10, 50, 50), {{0, 0, 6}, {1000, 0, 2}, {1000, 1000, 2}, {0, 1000, 3}});
    paths.Add(RGB(0, 0, 255), 1, CRect(60, 10, 90, 40), {{0, 0, 6}, {0, 1000, 4}, {1000, 1000, 2}, {1000, 0, 2}});
    paths.Add(RGB(0, 0, 0), 0, CRect(0, 60, 20, 80), {{0, 0, 6}, {1000, 0, 2}, {1000, 1000, 3}});
}

class CVectorExportReaders : public testing::Test
{
protected:
    // googletest builds a new fixture object for each test, so the paths go into an empty list
    // every time.
    void SetUp() override { AddPaths(m_paths); }

    std::vector<std::string> Read(const wchar_t* name, const char* kind, const std::vector<std::string>& points)
    {
        CVectorExport writer;
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this method
        // has to return one.
        EXPECT_EQ(1, writer.Export(m_folder.File(name), m_paths.Array(), 100, 80));
        return ExportReader::Read(kind, m_folder.File(name), points);
    }

    ScratchFolder m_folder{L"Readers"};
    ExportPaths m_paths;
};

// The pixel a reader found at a point is within a tolerance of the colour
// (anti-aliasing and colour management: CMYK black is not quite 0, 0, 0).
void ExpectPixel(const std::vector<std::string>& found, const std::string& point, std::vector<int> rgba)
{
    const auto at = ExportReader::After(found, "pixel " + point);
    // A failing ASSERT leaves only this function; the caller goes on with its next point.
    ASSERT_EQ(1u, at.size()) << point << "\n" << ExportReader::Joined(found);
    std::istringstream values(at[0]);
    for (size_t i = 0; i < rgba.size(); ++i) {
        // A missing channel leaves v at -1000, which is far from any colour value, so a line that
        // is too short fails instead of passing for 0.
        int v = -1000;
        values >> v;
        EXPECT_NEAR(rgba[i], v, 40) << point << " channel " << i << "\n" << ExportReader::Joined(found);
    }
}

// Red inside the square, black inside the triangle, the page elsewhere.
void ExpectPagePixels(const std::vector<std::string>& found, std::vector<int> page)
{
    EXPECT_TRUE(ExportReader::Has(found, "size 100 80")) << ExportReader::Joined(found);
    ExpectPixel(found, "30,30", {255, 0, 0, 255});
    // The triangle's slanted side runs from 0, 60 to 20, 80, so at x = 17 the black reaches down
    // to y = 77.
    ExpectPixel(found, "17,65", {0, 0, 0, 255});
    ExpectPixel(found, "75,70", page);
}

TEST_F(CVectorExportReaders, GhostscriptRendersTheEps)
{
    const auto found = Read(L"r.eps", "eps", {"30,30", "17,65", "75,70"});
    EXPECT_TRUE(ExportReader::Has(found, "ghostscript exit 0")) << ExportReader::Joined(found);
    ExpectPagePixels(found, {255, 255, 255, 255});
}

TEST_F(CVectorExportReaders, QpdfFindsThePdfCleanAndPopplerRendersIt)
{
    const auto found = Read(L"r.pdf", "pdf", {"30,30", "17,65", "75,70"});
    const std::string all = ExportReader::Joined(found);
    EXPECT_TRUE(ExportReader::Has(found, "qpdf exit 0")) << all;
    // PDF readers often repair a damaged file and carry on, so the messages are searched as well
    // as the exit codes.
    EXPECT_EQ(std::string::npos, all.find("WARNING")) << all;
    EXPECT_TRUE(ExportReader::Has(found, "page-size 100 80")) << all;
    EXPECT_TRUE(ExportReader::Has(found, "pdftoppm exit 0")) << all;
    EXPECT_EQ(std::string::npos, all.find("Syntax Error")) << all;
    ExpectPagePixels(found, {255, 255, 255, 255});
}

TEST_F(CVectorExportReaders, RsvgRendersTheSvg)
{
    const auto found = Read(L"r.svg", "svg", {"30,30", "17,65", "75,70"});
    EXPECT_TRUE(ExportReader::Has(found, "rsvg-convert exit 0")) << ExportReader::Joined(found);
    // The SVG paints no background, so the page stays fully transparent.
    ExpectPagePixels(found, {0, 0, 0, 0});
}

TEST_F(CVectorExportReaders, InkscapeRendersTheEmf)
{
    // The points are shares of the picture, because its size in pixels is left to Inkscape: 30%,
    // 37% of 100 x 80 is about 30, 30.
    const auto found = Read(L"r.emf", "emf", {"30%,37%", "17%,81%", "75%,87%"});
    const std::string all = ExportReader::Joined(found);
    EXPECT_TRUE(ExportReader::Has(found, "inkscape exit 0")) << all;
    // Inkscape sizes the page from the header's frame: square pixels.
    const auto size = ExportReader::After(found, "size");
    ASSERT_EQ(1u, size.size()) << all;
    int w = 0;
    int h = 0;
    std::istringstream(size[0]) >> w >> h;
    EXPECT_NEAR(w * 80.0 / 100, h, 1) << all;
    ExpectPixel(found, "30%,37%", {255, 0, 0, 255});
    ExpectPixel(found, "17%,81%", {0, 0, 0, 255});
    ExpectPixel(found, "75%,87%", {255, 255, 255, 0});
}

TEST_F(CVectorExportReaders, EzdxfAuditsTheDxfClean)
{
    const auto found = Read(L"r.dxf", "dxf", {});
    const std::string all = ExportReader::Joined(found);
    EXPECT_TRUE(ExportReader::Has(found, "audit-errors 0")) << all;
    // ezdxf adds its own "Defpoints" layer.
    std::vector<std::string> layers = ExportReader::After(found, "layer");
    layers.erase(std::remove(layers.begin(), layers.end(), "Defpoints"), layers.end());
    // Red, blue and black become colour indices 1, 5 and 7, and each index in use has a layer
    // named after it, next to layer 0.
    EXPECT_EQ((std::vector<std::string>{"0", "C1", "C5", "C7"}), layers) << all;
    // The cubic gives 51 vertices after the move's own.
    EXPECT_EQ((std::vector<std::string>{"C1 4", "C5 52", "C7 3"}), ExportReader::After(found, "polyline")) << all;
}

// A red frame whose hole the readers leave white and, in the same colour,
// an open polyline that is stroked, not filled.
TEST(CVectorExportHoleReaders, HolesStayOpenAndOpenPathsAreStroked)
{
    ScratchFolder folder(L"Holes");
    ExportPaths paths;
    // Both outlines run the same way round, so a nonzero winding fill would cover the hole as
    // well; only the even-odd rule leaves it open. The hole spans 20 to 40 across and 15 to 35
    // down.
    paths.Add(RGB(255, 0, 0), 0, CRect(10, 5, 50, 45),
              {{0, 0, 6},
               {1000, 0, 2},
               {1000, 1000, 2},
               {0, 1000, 2},
               {250, 250, 6},
               {750, 250, 2},
               {750, 750, 2},
               {250, 750, 2}});
    paths.Add(RGB(255, 0, 0), 1, CRect(10, 45, 90, 75), {{0, 1000, 6}, {500, 0, 2}, {1000, 1000, 2}});
    const struct
    {
        const wchar_t* name;
        const char* kind;
        const char* readerExit;
    } readers[] = {{L"h.pdf", "pdf", "pdftoppm exit 0"}, {L"h.eps", "eps", "ghostscript exit 0"}};
    for (const auto& r : readers) {
        CVectorExport writer;
        ASSERT_EQ(1, writer.Export(folder.File(r.name), paths.Array(), 100, 80));
        const auto found = ExportReader::Read(r.kind, folder.File(r.name), {"12,7", "47,42", "30,25", "50,65"});
        const std::string all = ExportReader::Joined(found);
        EXPECT_TRUE(ExportReader::Has(found, r.readerExit)) << all;
        EXPECT_EQ(std::string::npos, all.find("Syntax Error")) << all;
        ExpectPixel(found, "12,7", {255, 0, 0, 255});
        ExpectPixel(found, "47,42", {255, 0, 0, 255});
        ExpectPixel(found, "30,25", {255, 255, 255, 255});
        // This point lies inside the triangle that the open polyline would cover if it were closed
        // and filled.
        ExpectPixel(found, "50,65", {255, 255, 255, 255});
    }
}

} // namespace

// Small SVG files made to cost much in the shape import (`ImportSvg`): each
// is read or cut short with the import's message, within a bounded time and
// memory, and what it keeps stays within what one import may keep.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "document/CZelkoraDoc.h"
#include "fileio/CVectorFileReader.h"
#include "objects/CDrawObject.h"
#include "tests/fileio/ExportPaths.h"
#include "tests/support/FakeUserPrompt.h"
#include "tests/support/HostileInput.h"

namespace {

// Each import ends within this time and raises committed memory by at most this much.
constexpr double kSecondsPerCase = 10.0;
constexpr size_t kBytesPerCase = size_t(96) << 20;

std::string Repeated(const std::string& part, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

std::string Drawing(const std::string& size, const std::string& body)
{
    return "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" " + size + ">" + body + "</svg>";
}

// Points running up and down a drawing 400 units square.
std::string CrossingPoints(int count, bool path)
{
    // The seed is fixed, so a case that fails does so with the same points on the next run.
    std::mt19937 random(1451);
    std::string points = path ? "M0 0" : "";
    for (int i = 0; i < count; ++i) {
        // Even points lie at y 0 and odd ones at y 399, so each line after the second point spans
        // the full height and, with x drawn from 0 to 399, crosses a great many others.
        const std::string x = std::to_string(random() % 400), y = i % 2 == 0 ? "0" : "399";
        points += path ? " L" + x + " " + y : x + "," + y + " ";
    }
    return points;
}

class VectorFileReaderSvgHostile : public ::testing::Test
{
protected:
    // Each call writes over the same file in the scratch folder, so a drawing has to be read
    // before the next one is saved. Binary mode writes the bytes just as they are in the text.
    CString Save(const std::string& text)
    {
        const CString path = folder.File(L"hostile.svg");
        FILE* file = _wfopen(path, L"wb");
        if (file != nullptr) {
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
        return path;
    }

    ScratchFolder folder{L"SvgShapesHostile"};
    ScopedUserPrompt prompts;
};

TEST_F(VectorFileReaderSvgHostile, CraftedDrawingsStayBounded)
{
    const std::string square = "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" style=\"fill:#336699\"/>";
    // The lower bound is below the number of shapes where the import may stop early: 100 of the
    // 240 rectangles and 100 of the 1,000 lines. The other rows ask for every shape they hold.
    const struct
    {
        const char* name;
        std::string text;
        int least; // shapes read at least
    } cases[] = {
        {"240 overlapping shapes in a 1 x 1 drawing with nested transforms",
         Drawing("width=\"1\" height=\"1\"",
                 Repeated("<g transform=\"translate(1,1) scale(3)\"><g transform=\"scale(2)\">" + square + "</g></g>",
                          240)),
         100},
        {"100 triangles in a 1 x 1 drawing",
         Drawing("width=\"1\" height=\"1\"",
                 Repeated("<polygon points=\"-5,-5 10,0 0,10\" style=\"fill:#336699\"/>", 100)),
         100},
        {"two 8,192-pixel letters",
         Drawing("width=\"8192\" height=\"8192\"",
                 Repeated("<text x=\"0\" y=\"8000\" style=\"font-size:8192\">W</text>", 2)),
         2},
        {"1,000 long lines",
         Drawing("width=\"400\" height=\"400\"",
                 [] {
                     std::string lines;
                     for (int i = 0; i < 1000; ++i)
                         lines += "<line x1=\"0\" y1=\"" + std::to_string(i % 400) + "\" x2=\"399\" y2=\"" +
                                  std::to_string(399 - i % 400) + "\" style=\"stroke:#000;stroke-width:1\"/>";
                     return lines;
                 }()),
         100},
        {"a polyline of 5,000 crossing points",
         Drawing("width=\"400\" height=\"400\"", "<polyline points=\"" + CrossingPoints(5000, false) +
                                                     "\" style=\"fill:none;stroke:#000;stroke-width:1\"/>"),
         1},
        {"a path of 3,000 crossing points",
         Drawing("width=\"400\" height=\"400\"",
                 "<path d=\"" + CrossingPoints(3000, true) + "\" style=\"fill:none;stroke:#000;stroke-width:1\"/>"),
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.prompt.texts.clear();
        // A fresh document for each case keeps objects of earlier cases out of the sum of kept
        // bytes.
        CZelkoraDoc document;
        CObList made;
        // Measuring starts here, so it takes in writing the file but not building the text, which
        // the table did before the loop.
        const ReaderBound bound;
        const int read = CVectorFileReader::ImportSvg(&document, nullptr, Save(c.text), 400, 1000, false, made);
        EXPECT_LE(bound.Seconds(), kSecondsPerCase);
        EXPECT_LE(bound.PeakGrowth(), kBytesPerCase);
        EXPECT_GE(read, c.least);
        // A drawing cut short may say so once; a second message would mean that the limit is
        // reported again as the read goes on.
        EXPECT_LE(prompts.prompt.texts.size(), 1u);
        // The sum may pass the import's bound by 4 x 1608 x 1608, or 10,342,656 bytes, because the
        // object that takes it over the bound is still kept.
        long long kept = 0;
        for (POSITION pos = document.Objects.GetHeadPosition(); pos != nullptr;)
            kept += CVectorFileReader::KeptBytesOf(*document.Objects.GetNext(pos));
        // What the import keeps, with the last object that passed the bound.
        EXPECT_LE(kept, CVectorFileReader::kMaxKeptBytes + 4 * 1608 * 1608);
    }
}

} // namespace

// File > Export Paths to SVG..., Export to Illustrator... and Pure Vector
// Export...: the drawn shape in the files the user names.
#include "tests/program/ProgramScenario.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/program/ProjectSummary.h"
#include "tests/program/XInput.h"

namespace {

class VectorExport : public ProgramScenario
{
protected:
    // Runs the menu command and names the file; the file's whole text once
    // it ends with `last`.
    std::string Export(const std::wstring& command, const std::wstring& name, const std::string& last)
    {
        const std::wstring path = WorkFile(name);
        ::DeleteFileW(path.c_str());
        ChooseMenu({L"File", command});
        AnswerFileDialog(path);
        std::string text;
        Waiting::Until([&] {
            text = FileBytes(path);
            return text.size() >= last.size() && text.rfind(last) != std::string::npos;
        });
        EXPECT_TRUE(WaitForNoDialog());
        return text;
    }
};

// The lowest and highest y a path element's outline reaches.
std::pair<double, double> PathYRange(const std::string& svg)
{
    double low = 1e9, high = -1e9;
    const size_t start = svg.find(" d=\"");
    const size_t end = start == std::string::npos ? start : svg.find('"', start + 4);
    if (end == std::string::npos)
        return {low, high};
    const std::string data = svg.substr(start + 4, end - start - 4);
    // The curve itself, not only its nodes: a stroke drawn on a busy machine
    // may have few nodes, and its box is the curve's.
    char command = 0;
    double y = 0;
    std::vector<double> numbers;
    const auto reach = [&](double to) {
        y = to;
        low = std::min(low, y);
        high = std::max(high, y);
    };
    auto flush = [&] {
        if (command == 'C') {
            for (size_t i = 0; i + 6 <= numbers.size(); i += 6) {
                const double y0 = y, y1 = numbers[i + 1], y2 = numbers[i + 3], y3 = numbers[i + 5];
                for (int k = 1; k <= 32; ++k) {
                    const double t = k / 32.0, u = 1 - t;
                    reach(u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3);
                }
            }
        } else {
            for (size_t i = 0; i + 2 <= numbers.size(); i += 2)
                reach(numbers[i + 1]);
        }
        numbers.clear();
    };
    for (size_t i = 0; i < data.size();) {
        if (std::isalpha(static_cast<unsigned char>(data[i])) && data[i] != 'e') {
            flush();
            command = data[i];
            ++i;
        } else if (data[i] == ' ') {
            ++i;
        } else {
            char* after = nullptr;
            numbers.push_back(std::strtod(data.c_str() + i, &after));
            const size_t used = static_cast<size_t>(after - (data.c_str() + i));
            i += used > 0 ? used : 1;
        }
    }
    flush();
    return {low, high};
}

TEST_F(VectorExport, ExportPathsToSvgWritesTheDrawnShape)
{
    DrawRectangle(0.125, 1.0 / 3, 0.25, 0.5);
    const std::string svg = Export(L"Export Paths to SVG...", L"paths.svg", "</svg>\n");
    // The page is the canvas.
    const ProjectSummary saved = Saved(L"paths.vkp");
    EXPECT_EQ(
        0u, svg.find("<?xml version=\"1.0\" standalone=\"yes\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                     std::to_string(saved.canvasWidth) + "\" height=\"" + std::to_string(saved.canvasHeight) + "\">\n"))
        << svg;
    EXPECT_EQ(1, Occurrences(svg, "<path style=\"fill:#")) << svg;
    EXPECT_TRUE(program.Answers());
}

// The Illustrator file carries the procset its setup calls, so that
// PostScript readers draw it, and the rectangle as one filled group.
TEST_F(VectorExport, ExportToIllustratorWritesItsProcset)
{
    DrawRectangle(0.25, 0.25, 0.5, 0.5);
    const std::string ai = Export(L"Export to Illustrator...", L"shape.ai", "%%EOF\r\n");
    EXPECT_EQ(0u, ai.find("%!PS-Adobe-3.0\r\n")) << ai.substr(0, 200);
    const size_t procset = ai.find("%%BeginResource: procset Adobe_Illustrator_AI5 1.0 0\r\n");
    const size_t setup = ai.find("Adobe_Illustrator_AI5 /initialize get exec\r\n");
    EXPECT_NE(std::string::npos, procset) << ai;
    EXPECT_LT(procset, setup) << ai;
    EXPECT_EQ(1, Occurrences(ai.substr(setup), " Xa\r\n")) << ai;
    EXPECT_TRUE(program.Answers());
}

TEST_F(VectorExport, PureVectorExportWritesAPdf)
{
    DrawRectangle(0.5, 0.25, 0.75, 0.5);
    const std::string pdf = Export(L"Pure Vector Export...", L"pure.pdf", "%%EOF");
    EXPECT_EQ(0u, pdf.find("%PDF-1.2")) << pdf.substr(0, 200);
    // The rectangle is one filled path of the page's content.
    EXPECT_EQ(1, Occurrences(pdf, " rg\n")) << pdf;
    EXPECT_NE(std::string::npos, pdf.find("\nf*\n")) << pdf;
    EXPECT_TRUE(program.Answers());
}

// A pencil wave goes out as tall as it was drawn, in both SVG exports: its
// path spans the object's box, not the border round its picture as well.
TEST_F(VectorExport, PencilWaveKeepsItsHeightInBothSvgExports)
{
    const RECT page = PageRect();
    const LONG x0 = page.left + (page.right - page.left) / 4;
    const LONG y0 = (page.top + page.bottom) / 2;
    std::vector<POINT> wave;
    for (int i = 0; i <= 16; ++i)
        wave.push_back({x0 + 12 * i, static_cast<LONG>(y0 + 24 * std::sin(i * 0.6))});
    ChooseTool(L"Add Curve", L"Pencil");
    Settle();
    XInput::Stroke(wave);
    Settle();
    const ProjectSummary saved = Saved(L"wave.vkp");
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    const RECT box = saved.objects[0].inner;

    const struct
    {
        const wchar_t* command;
        const wchar_t* name;
    } exports[] = {{L"Export Paths to SVG...", L"wave.svg"}, {L"Pure Vector Export...", L"wave-pure.svg"}};
    for (const auto& e : exports) {
        SCOPED_TRACE(Narrow(e.command));
        const std::string svg = Export(e.command, e.name, "</svg>\n");
        const auto [low, high] = PathYRange(svg);
        EXPECT_NEAR(box.top, low, 4) << svg;
        EXPECT_NEAR(box.bottom, high, 4) << svg;
    }
    EXPECT_TRUE(program.Answers());
}

} // namespace

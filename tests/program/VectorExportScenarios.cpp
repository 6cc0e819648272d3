// File > Export Paths to SVG... and File > Pure Vector Export...: the drawn
// shape in the files the user names.
#include "tests/program/ProgramScenario.h"

#include <string>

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

TEST_F(VectorExport, ExportPathsToSvgWritesTheDrawnShape)
{
    DrawRectangle(0.125, 1.0 / 3, 0.25, 0.5);
    const std::string svg = Export(L"Export Paths to SVG...", L"paths.svg", "</svg>\n");
    EXPECT_EQ(
        0u, svg.find("<?xml version=\"1.0\" standalone=\"yes\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""))
        << svg;
    EXPECT_EQ(1, Occurrences(svg, "<path style=\"fill:#")) << svg;
    EXPECT_TRUE(program.Answers());
}

TEST_F(VectorExport, PureVectorExportWritesAPdf)
{
    DrawRectangle(0.5, 0.25, 0.75, 0.5);
    const std::string pdf = Export(L"Pure Vector Export...", L"pure.pdf", "%%EOF");
    EXPECT_EQ(0u, pdf.find("%PDF-1.2")) << pdf.substr(0, 200);
    // The rectangle is one filled path of the page's content.
    EXPECT_EQ(1, Occurrences(pdf, " rg\n")) << pdf;
    EXPECT_NE(std::string::npos, pdf.find("\nf\n")) << pdf;
    EXPECT_TRUE(program.Answers());
}

} // namespace

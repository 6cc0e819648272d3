// File > Pure Vector Export... to the drawing formats: a drawn rectangle
// comes out where it lies on the canvas, as a closed outline in DXF and at
// the canvas's proportions in EMF.
#include "tests/program/ProgramScenario.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/program/ProjectSummary.h"

namespace {

class PureVectorExport : public ProgramScenario
{
protected:
    // Runs the command and names the file; its bytes once they end with `last`.
    std::string Export(const std::wstring& name, const std::string& last)
    {
        const std::wstring path = WorkFile(name);
        ::DeleteFileW(path.c_str());
        ChooseMenu({L"File", L"Pure Vector Export..."});
        AnswerFileDialog(path);
        std::string bytes;
        Waiting::Until([&] {
            bytes = FileBytes(path);
            return bytes.size() >= last.size() && bytes.compare(bytes.size() - last.size(), last.size(), last) == 0;
        });
        EXPECT_TRUE(WaitForNoDialog());
        return bytes;
    }
};

// A DXF polyline: its closed flag and the bounds of its vertices.
struct Polyline
{
    bool closed = false;
    double left = 1e9, bottom = 1e9, right = -1e9, top = -1e9; // y upwards
};

std::vector<Polyline> Polylines(const std::string& dxf)
{
    std::vector<std::string> lines;
    std::istringstream text(dxf);
    for (std::string line; std::getline(text, line);) {
        // Group codes stand right-aligned.
        const size_t start = line.find_first_not_of(' ');
        lines.push_back(start == std::string::npos ? std::string() : line.substr(start));
    }
    std::vector<Polyline> found;
    std::string entity;
    double x = 0;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int code = std::atoi(lines[i].c_str());
        const std::string& value = lines[i + 1];
        if (code == 0) {
            entity = value;
            if (entity == "POLYLINE")
                found.emplace_back();
        } else if (entity == "POLYLINE" && code == 70 && !found.empty()) {
            found.back().closed = (std::atoi(value.c_str()) & 1) != 0;
        } else if (entity == "VERTEX" && !found.empty() && code == 10) {
            x = std::atof(value.c_str());
        } else if (entity == "VERTEX" && !found.empty() && code == 20) {
            Polyline& p = found.back();
            const double y = std::atof(value.c_str());
            p.left = std::min(p.left, x);
            p.right = std::max(p.right, x);
            p.bottom = std::min(p.bottom, y);
            p.top = std::max(p.top, y);
        }
    }
    return found;
}

unsigned Word(const std::string& bytes, size_t offset)
{
    unsigned v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return v;
}

TEST_F(PureVectorExport, RectangleIsAClosedDxfOutlineAndAnEmfOfTheCanvasProportions)
{
    DrawRectangle(0.25, 0.25, 0.5, 0.75);
    const ProjectSummary saved = Saved(L"rectangle.vkp");
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    const RECT box = saved.objects[0].inner;

    const std::string dxf = Export(L"rectangle.dxf", "EOF\n");
    const std::vector<Polyline> polylines = Polylines(dxf);
    ASSERT_EQ(1u, polylines.size()) << dxf;
    const Polyline& p = polylines[0];
    EXPECT_TRUE(p.closed) << dxf;
    EXPECT_NEAR(box.left, p.left, 1) << dxf;
    EXPECT_NEAR(box.right, p.right, 1) << dxf;
    EXPECT_NEAR(saved.canvasHeight - box.top, p.top, 1) << dxf;
    EXPECT_NEAR(saved.canvasHeight - box.bottom, p.bottom, 1) << dxf;

    const std::string emf =
        Export(L"rectangle.emf", std::string("\x0e\0\0\0\x14\0\0\0\0\0\0\0\x10\0\0\0\x14\0\0\0", 20));
    ASSERT_GE(emf.size(), 88u);
    // The frame (hundredths of a millimetre) over the bounds (pixels), and
    // the reference device's millimetres over its pixels, alike on both axes.
    EXPECT_EQ(static_cast<unsigned>(saved.canvasWidth), Word(emf, 16));
    EXPECT_EQ(static_cast<unsigned>(saved.canvasHeight), Word(emf, 20));
    const double frameX = Word(emf, 32) / static_cast<double>(saved.canvasWidth);
    const double frameY = Word(emf, 36) / static_cast<double>(saved.canvasHeight);
    const double deviceX = Word(emf, 80) * 100.0 / Word(emf, 72);
    const double deviceY = Word(emf, 84) * 100.0 / Word(emf, 76);
    EXPECT_NEAR(frameX, frameY, 0.01);
    EXPECT_NEAR(frameX, deviceX, 0.01);
    EXPECT_NEAR(frameY, deviceY, 0.01);
    EXPECT_TRUE(program.Answers());
}

} // namespace

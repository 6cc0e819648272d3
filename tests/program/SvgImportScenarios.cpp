// SVG drawings brought into a drawing: File > Import SVG to Paths... and
// File > Import... both turn every shape into an editable path object,
// grouped and selected.
#include "tests/program/ProgramScenario.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/program/ProjectSummary.h"

namespace {

// A red rectangle, a blue circle and a two-stop gradient square.
const char kDrawing[] =
    "<?xml version=\"1.0\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">"
    "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#0000ff\"/>"
    "<stop offset=\"1\" stop-color=\"#00ff00\"/></linearGradient></defs>"
    "<rect x=\"20\" y=\"30\" width=\"80\" height=\"60\" fill=\"#ff0000\"/>"
    "<circle cx=\"170\" cy=\"60\" r=\"30\" fill=\"blue\"/>"
    "<path d=\"M220 120 h60 v60 h-60 z\" fill=\"url(#g)\"/>"
    "</svg>";

// An orange-to-blue gradient across its rectangle, over a teal bar as wide,
// and a green-to-purple one slanted in the drawing's units; all left of the
// colour wheel.
const char kGradients[] =
    "<?xml version=\"1.0\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"460\" height=\"190\">"
    "<linearGradient id=\"across\"><stop offset=\"0\" stop-color=\"#ff8000\"/>"
    "<stop offset=\"1\" stop-color=\"#0040ff\"/></linearGradient>"
    "<linearGradient id=\"slant\" gradientUnits=\"userSpaceOnUse\" x1=\"240\" y1=\"20\" x2=\"440\" y2=\"175\">"
    "<stop offset=\"0\" stop-color=\"#00c000\"/><stop offset=\"1\" stop-color=\"#c000c0\"/></linearGradient>"
    "<rect x=\"20\" y=\"20\" width=\"180\" height=\"120\" fill=\"url(#across)\"/>"
    "<rect x=\"20\" y=\"150\" width=\"180\" height=\"25\" fill=\"#00a0a0\"/>"
    "<rect x=\"240\" y=\"20\" width=\"200\" height=\"155\" fill=\"url(#slant)\"/>"
    "</svg>";

// The screen bounds of the pixels near a colour; empty when none.
RECT BoundsOf(const ScreenPicture& picture, COLORREF colour)
{
    RECT bounds = {picture.Width(), picture.Height(), 0, 0};
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const COLORREF p = picture.At(x, y);
            if (std::abs(GetRValue(p) - GetRValue(colour)) <= 20 && std::abs(GetGValue(p) - GetGValue(colour)) <= 20 &&
                std::abs(GetBValue(p) - GetBValue(colour)) <= 20) {
                bounds.left = std::min<LONG>(bounds.left, x);
                bounds.top = std::min<LONG>(bounds.top, y);
                bounds.right = std::max<LONG>(bounds.right, x + 1);
                bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
            }
        }
    return bounds;
}

// Each gradient runs from its first stop where it starts to its last where
// it ends, and never past them.
void ExpectGradientsAsDrawn(const ScreenPicture& picture)
{
    const RECT bar = BoundsOf(picture, RGB(0, 0xA0, 0xA0));
    const LONG width = bar.right - bar.left;
    ASSERT_GT(width, 40);
    const POINT orange = picture.CentreOf(RGB(0xFF, 0x80, 0), 20);
    const POINT halfway = picture.CentreOf(RGB(0x80, 0x60, 0x80), 12);
    const POINT blue = picture.CentreOf(RGB(0, 0x40, 0xFF), 20);
    ASSERT_GE(orange.x, 0);
    ASSERT_GE(halfway.x, 0);
    ASSERT_GE(blue.x, 0);
    EXPECT_LT(orange.x, bar.left + width / 5);
    EXPECT_NEAR((bar.left + bar.right) / 2, halfway.x, width / 10);
    EXPECT_GT(blue.x, bar.right - width / 5);
    // The orange run on past itself to yellow before.
    EXPECT_LT(picture.CountNear(RGB(0xFF, 0xBC, 0), 24), 10);

    const POINT green = picture.CentreOf(RGB(0, 0xC0, 0), 20);
    const POINT purple = picture.CentreOf(RGB(0xC0, 0, 0xC0), 20);
    ASSERT_GE(green.x, 0);
    ASSERT_GE(purple.x, 0);
    EXPECT_LT(green.x + width / 4, purple.x);
    EXPECT_LT(green.y + width / 5, purple.y);
    EXPECT_LT(picture.CountNear(RGB(0, 0xFF, 0), 30), 10);
}

class SvgImport : public ProgramScenario
{
protected:
    static bool WriteDrawing(const std::wstring& path)
    {
        std::ofstream out(path.c_str(), std::ios::binary);
        out << kDrawing;
        return static_cast<bool>(out);
    }
};

} // namespace

TEST_F(SvgImport, BothImportCommandsTurnTheShapesIntoPathObjects)
{
    // Upper-case ending: the command's test of the name ignores case.
    const std::wstring svg = WorkFile(L"SHAPES.SVG");
    ASSERT_TRUE(WriteDrawing(svg));

    ScreenPicture before = CanvasPicture();
    ChooseMenu({L"File", L"Import SVG to Paths..."});
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(svg));
    ASSERT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(WaitForCanvasChange(before));
    Settle();

    const ProjectSummary paths = Saved(L"paths.vkp");
    ASSERT_EQ(3u, paths.objects.size()) << Narrow(paths.Describe());
    for (const ProjectSummary::Object& object : paths.objects)
        EXPECT_EQ(4, object.type);
    EXPECT_EQ(RGB(255, 0, 0), paths.objects[0].fill & 0xFFFFFF);
    EXPECT_EQ(RGB(0, 0, 255), paths.objects[1].fill & 0xFFFFFF);
    EXPECT_EQ(RGB(0, 255, 0), paths.objects[2].fill & 0xFFFFFF);
    // The rectangle keeps its place.
    EXPECT_NEAR(20, paths.objects[0].inner.left, 1);
    EXPECT_NEAR(30, paths.objects[0].inner.top, 1);
    EXPECT_NEAR(100, paths.objects[0].inner.right, 1);
    EXPECT_NEAR(90, paths.objects[0].inner.bottom, 1);

    // File > Import... picks the same file and imports it the same way.
    ChooseMenu({L"File", L"Import..."});
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(svg));
    ASSERT_TRUE(WaitForNoDialog());
    Settle();
    const ProjectSummary both = Saved(L"both.vkp");
    ASSERT_EQ(6u, both.objects.size()) << Narrow(both.Describe());
    EXPECT_EQ(RGB(255, 0, 0), both.objects[3].fill & 0xFFFFFF);
}

// Shapes drawn as outlines come in as outlines: a ring stays open in the
// middle, and a filled square gets its outline over its fill.
TEST_F(SvgImport, OutlinesStayOutlines)
{
    const std::wstring svg = WorkFile(L"outlines.svg");
    {
        std::ofstream out(svg.c_str(), std::ios::binary);
        out << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">"
               "<circle cx=\"150\" cy=\"100\" r=\"60\" style=\"fill:none;stroke:#c02020;stroke-width:6\"/>"
               "<g fill=\"#2040c0\" stroke=\"#000000\" stroke-width=\"2\"><rect x=\"20\" y=\"20\" width=\"40\" "
               "height=\"40\"/></g></svg>";
        ASSERT_TRUE(static_cast<bool>(out));
    }
    const ScreenPicture before = CanvasPicture();
    ChooseMenu({L"File", L"Import SVG to Paths..."});
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(svg));
    ASSERT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(WaitForCanvasChange(before));
    Settle();

    const ScreenPicture after = CanvasPicture();
    const POINT ring = after.CentreOf(RGB(0xC0, 0x20, 0x20));
    ASSERT_GE(ring.x, 0);
    // The middle of the ring shows the page, not the ring's colour.
    const COLORREF middle = after.At(ring.x, ring.y);
    EXPECT_GT(GetRValue(middle) + GetGValue(middle) + GetBValue(middle), 600) << std::hex << middle;

    const ProjectSummary saved = Saved(L"outlines.vkp");
    ASSERT_EQ(3u, saved.objects.size()) << Narrow(saved.Describe());
    EXPECT_EQ(RGB(0xC0, 0x20, 0x20), saved.objects[0].fill & 0xFFFFFF);
    EXPECT_EQ(RGB(0x20, 0x40, 0xC0), saved.objects[1].fill & 0xFFFFFF);
    EXPECT_EQ(RGB(0, 0, 0), saved.objects[2].fill & 0xFFFFFF);
}

// A graph as graphviz writes it (a decimal view box and no size), with its
// labels as text and a node drawn again by a use element: every part comes
// in, the labels as text objects.
TEST_F(SvgImport, GraphsComeInWithTheirLabels)
{
    const std::wstring svg = WorkFile(L"graph.svg");
    {
        std::ofstream out(svg.c_str(), std::ios::binary);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
               "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\"\n"
               " \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
               "<svg viewBox=\"0.00 0.00 262.00 116.00\" xmlns=\"http://www.w3.org/2000/svg\" "
               "xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n"
               "<g id=\"graph0\" class=\"graph\" transform=\"scale(1 1) rotate(0) translate(4 112)\">\n"
               "<g id=\"node1\" class=\"node\"><title>a</title>\n"
               "<ellipse id=\"e\" fill=\"none\" stroke=\"#0000ff\" stroke-width=\"3\" cx=\"60\" cy=\"-60\" rx=\"50\" "
               "ry=\"30\"/>\n"
               "<text text-anchor=\"middle\" x=\"60\" y=\"-50\" font-family=\"Arial\" font-size=\"28.00\" "
               "fill=\"#ff0000\">abc</text></g>\n"
               "<use xlink:href=\"#e\" x=\"130\"/>\n"
               "</g></svg>\n";
        ASSERT_TRUE(static_cast<bool>(out));
    }
    const ScreenPicture before = CanvasPicture();
    ChooseMenu({L"File", L"Import SVG to Paths..."});
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(svg));
    ASSERT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(WaitForCanvasChange(before));
    Settle();

    const ProjectSummary saved = Saved(L"graph.vkp");
    ASSERT_EQ(3u, saved.objects.size()) << Narrow(saved.Describe());
    EXPECT_EQ(RGB(0, 0, 255), saved.objects[0].fill & 0xFFFFFF);
    EXPECT_EQ(RGB(255, 0, 0), saved.objects[1].fill & 0xFFFFFF);
    EXPECT_EQ(1, saved.objects[1].subType);
    // The copy lies 130 pixels to the right of the node it copies.
    EXPECT_EQ(RGB(0, 0, 255), saved.objects[2].fill & 0xFFFFFF);
    EXPECT_NEAR(saved.objects[0].inner.left + 130, saved.objects[2].inner.left, 1);
    EXPECT_NEAR(saved.objects[0].inner.top, saved.objects[2].inner.top, 1);
}

// Gradients come in as they are drawn, through either command: across a
// rectangle in its own units and slanted in the drawing's.
TEST_F(SvgImport, LinearGradientsRunFromTheirFirstStopToTheirLast)
{
    const std::wstring svg = WorkFile(L"gradients.svg");
    {
        std::ofstream out(svg.c_str(), std::ios::binary);
        out << kGradients;
        ASSERT_TRUE(static_cast<bool>(out));
    }
    const ScreenPicture empty = CanvasPicture();
    ChooseMenu({L"File", L"Import SVG to Paths..."});
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(svg));
    ASSERT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(WaitForCanvasChange(empty));
    Settle();
    SteadyCanvasPicture();
    {
        SCOPED_TRACE("Import SVG to Paths");
        ExpectGradientsAsDrawn(ScreenPicture::Take(PageRect()));
    }

    // Undone, the page is empty again; File > Import... brings them anew.
    const ScreenPicture imported = CanvasPicture();
    ChooseMenu({L"Edit", L"Undo"});
    EXPECT_TRUE(WaitForCanvasChange(imported));
    Settle();
    const ScreenPicture undone = SteadyCanvasPicture();
    EXPECT_EQ(0, ScreenPicture::Take(PageRect()).CountNear(RGB(0, 0xA0, 0xA0), 20));
    ChooseMenu({L"File", L"Import..."});
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(svg));
    ASSERT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(WaitForCanvasChange(undone));
    Settle();
    SteadyCanvasPicture();
    {
        SCOPED_TRACE("Import");
        ExpectGradientsAsDrawn(ScreenPicture::Take(PageRect()));
    }
}

// A radial gradient whose colours change between 0.2 and 0.8 of its radius
// and a text set far larger than its flat drawing, ending at its right edge:
// the disc is white in the middle and blue at its rim, and the text comes in
// no larger than the drawing and within its reach.
TEST_F(SvgImport, StopsAndHugeTextsKeepToTheDrawing)
{
    const std::wstring svg = WorkFile(L"stops.svg");
    {
        std::ofstream out(svg.c_str(), std::ios::binary);
        out << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"460\" height=\"190\">"
               "<radialGradient id=\"g\"><stop offset=\"0.2\" stop-color=\"#ffffff\"/>"
               "<stop offset=\"0.8\" stop-color=\"#2050d0\"/></radialGradient>"
               "<rect width=\"460\" height=\"190\" fill=\"#204020\"/>"
               "<circle cx=\"120\" cy=\"95\" r=\"80\" fill=\"url(#g)\"/>"
               "<text x=\"460\" y=\"180\" font-size=\"9000\" text-anchor=\"end\" fill=\"#c02020\">WWW</text>"
               "</svg>";
        ASSERT_TRUE(static_cast<bool>(out));
    }
    const ScreenPicture before = CanvasPicture();
    ChooseMenu({L"File", L"Import SVG to Paths..."});
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(svg));
    ASSERT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(WaitForCanvasChange(before));
    Settle();
    SteadyCanvasPicture();

    const ScreenPicture page = ScreenPicture::Take(PageRect());
    const RECT ground = BoundsOf(page, RGB(0x20, 0x40, 0x20));
    const double width = ground.right - ground.left;
    const double height = ground.bottom - ground.top;
    ASSERT_GT(width, 100);
    // The white within the drawing, the page around it left out.
    double sumX = 0, sumY = 0;
    int whites = 0;
    for (int y = ground.top; y < ground.bottom; ++y)
        for (int x = ground.left; x < ground.right; ++x) {
            const COLORREF p = page.At(x, y);
            if (GetRValue(p) > 230 && GetGValue(p) > 230 && GetBValue(p) > 230) {
                sumX += x;
                sumY += y;
                ++whites;
            }
        }
    ASSERT_GT(whites, 20);
    EXPECT_NEAR(120 / 460.0, (sumX / whites - ground.left) / width, 0.03);
    EXPECT_NEAR(95 / 190.0, (sumY / whites - ground.top) / height, 0.05);
    EXPECT_GT(page.CountNear(RGB(0x20, 0x50, 0xD0), 30), 200);

    const ProjectSummary saved = Saved(L"stops.vkp");
    ASSERT_EQ(3u, saved.objects.size()) << Narrow(saved.Describe());
    const ProjectSummary::Object& text = saved.objects[2];
    EXPECT_EQ(1, text.subType);
    EXPECT_EQ(RGB(0xC0, 0x20, 0x20), text.fill & 0xFFFFFF);
    // Within 100 pixels each side of the drawing, ending at its right edge,
    // and no taller than it.
    EXPECT_GE(text.inner.left, -100);
    EXPECT_LE(text.inner.right, 461);
    EXPECT_GT(text.inner.right, 440);
    EXPECT_LE(text.inner.bottom - text.inner.top, 190);
}

// Texts the drawing turns: one runs down the drawing from near its top left
// corner and would reach far below it, one turned half round about the
// drawing's corner lands wholly outside it. The first keeps the letters that
// stand within 100 pixels of the drawing once turned; the second makes no
// object.
TEST_F(SvgImport, TurnedTextsKeepToTheDrawing)
{
    const std::wstring svg = WorkFile(L"turned.svg");
    {
        std::ofstream out(svg.c_str(), std::ios::binary);
        out << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"460\" height=\"190\">"
               "<rect x=\"300\" y=\"40\" width=\"120\" height=\"100\" fill=\"#2050d0\"/>"
               "<text x=\"30\" y=\"20\" font-family=\"Arial\" font-size=\"40\" fill=\"#c02020\" "
               "transform=\"rotate(90 30 20)\">ABCDEFGHIJKLMNOP</text>"
               "<text x=\"300\" y=\"150\" font-family=\"Arial\" font-size=\"40\" fill=\"#20a020\" "
               "transform=\"rotate(180)\">Upside down</text>"
               "</svg>";
        ASSERT_TRUE(static_cast<bool>(out));
    }
    const ScreenPicture before = CanvasPicture();
    ChooseMenu({L"File", L"Import SVG to Paths..."});
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(svg));
    ASSERT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(WaitForCanvasChange(before));
    Settle();

    const ProjectSummary saved = Saved(L"turned.vkp");
    ASSERT_EQ(2u, saved.objects.size()) << Narrow(saved.Describe());
    EXPECT_EQ(RGB(0x20, 0x50, 0xD0), saved.objects[0].fill & 0xFFFFFF);
    const ProjectSummary::Object& text = saved.objects[1];
    EXPECT_EQ(1, text.subType);
    EXPECT_EQ(RGB(0xC0, 0x20, 0x20), text.fill & 0xFFFFFF);
    // Running down from its anchor, no further than 100 pixels below the
    // drawing, and still several letters long.
    EXPECT_NEAR(20, text.inner.top, 4);
    EXPECT_LE(text.inner.bottom, 290);
    EXPECT_GT(text.inner.bottom, 200);
    EXPECT_GE(text.inner.left, -100);
    EXPECT_LE(text.inner.right, 560);
}

// A small file whose shapes would each fill an 8,000 pixel drawing, twenty
// times over: the import says the drawing is too large at once and the
// drawing stays empty.
TEST_F(SvgImport, ADrawingTooLargeToDrawIsRefusedWithAMessage)
{
    const std::wstring svg = WorkFile(L"huge.svg");
    {
        std::ofstream out(svg.c_str(), std::ios::binary);
        out << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8000\" height=\"8000\">";
        for (int i = 0; i < 20; ++i)
            out << "<rect width=\"8000\" height=\"8000\" fill=\"#c02020\"/>";
        out << "</svg>";
        ASSERT_TRUE(static_cast<bool>(out));
    }
    ChooseMenu({L"File", L"Import SVG to Paths..."});
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(svg));
    HWND box = nullptr;
    ASSERT_TRUE(Waiting::Until([&] {
        box = Ui().Dialog();
        return box != nullptr && DialogButton(box, L"OK") != nullptr;
    })) << "no message about the size";
    EXPECT_EQ(L"This drawing is too large to import as paths: its shapes would cover more than 134 million pixels.",
              DialogText(box));
    ClickDialogButton(box, L"OK");
    ASSERT_TRUE(WaitForNoDialog());
    Settle();
    const ProjectSummary saved = Saved(L"huge.vkp");
    EXPECT_EQ(0u, saved.objects.size()) << Narrow(saved.Describe());
}

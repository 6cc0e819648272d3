// The drawing tools of the left palette and its fly-outs, used with the mouse.
#include "tests/program/ProgramScenario.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

#include "objects/CDrawObject.h"
#include "tests/program/ProjectSummary.h"

namespace {

enum class Gesture {
    Drag, // press, drag, release
    Stroke, // a freehand wave
    TwoStep, // drag the outer rectangle, then press where the hole ends
    PathClicks, // click, click, double click
    ArrowClicks,
    Click,
};

struct ToolCase
{
    const wchar_t* button;
    const wchar_t* flyoutItem;
    Gesture gesture;
    int type;
};

const ToolCase kTools[] = {
    {L"Add Rectangle", L"", Gesture::Drag, OBJ_BEZIER},
    {L"Add Rectangle", L"Add Rounded Rectangle", Gesture::Drag, OBJ_BEZIER},
    {L"Add Rectangle", L"Add Rectangular Frame", Gesture::TwoStep, OBJ_POLYNOME},
    {L"Add Ellipse", L"", Gesture::Drag, OBJ_BEZIER},
    {L"Add Ellipse", L"Add Torroid", Gesture::TwoStep, OBJ_POLYNOME},
    {L"Add Star", L"", Gesture::Drag, OBJ_BEZIER},
    {L"Add Curve", L"", Gesture::PathClicks, OBJ_BEZIER},
    {L"Add Curve", L"Pencil", Gesture::Stroke, OBJ_BEZIER},
    {L"Add Curve", L"Smooth Curve Pencil", Gesture::Stroke, OBJ_POLYNOME},
    {L"Add Poly-line", L"", Gesture::PathClicks, OBJ_BEZIER},
    {L"Add Arrow Line", L"", Gesture::ArrowClicks, OBJ_POLYNOME},
};

POINT Inside(const RECT& cell, double fx, double fy)
{
    return {cell.left + static_cast<LONG>((cell.right - cell.left) * fx),
            cell.top + static_cast<LONG>((cell.bottom - cell.top) * fy)};
}

void Perform(Gesture gesture, const RECT& cell)
{
    switch (gesture) {
    case Gesture::Drag:
        XInput::Drag(Inside(cell, 0.15, 0.2), Inside(cell, 0.85, 0.8));
        break;
    case Gesture::Stroke: {
        std::vector<POINT> wave;
        for (int i = 0; i <= 16; ++i)
            wave.push_back(Inside(cell, 0.1 + 0.05 * i, 0.5 + 0.3 * std::sin(i * 0.6)));
        XInput::Stroke(wave);
        break;
    }
    case Gesture::TwoStep:
        XInput::Drag(Inside(cell, 0.1, 0.1), Inside(cell, 0.9, 0.9));
        XInput::MoveTo(Inside(cell, 0.6, 0.6));
        XInput::Click(Inside(cell, 0.7, 0.7));
        break;
    case Gesture::PathClicks:
        XInput::Click(Inside(cell, 0.1, 0.8));
        XInput::Click(Inside(cell, 0.5, 0.1));
        XInput::DoubleClick(Inside(cell, 0.9, 0.8));
        break;
    case Gesture::ArrowClicks:
        XInput::Click(Inside(cell, 0.1, 0.5));
        XInput::Click(Inside(cell, 0.6, 0.5));
        XInput::Click(Inside(cell, 0.9, 0.2));
        break;
    case Gesture::Click:
        XInput::Click(Inside(cell, 0.3, 0.3));
        break;
    }
}

class DrawingTools : public ProgramScenario
{};

} // namespace

TEST_F(DrawingTools, EveryToolOfThePaletteAndItsFlyOutsDrawsItsObject)
{
    const RECT page = PageRect();
    const int columns = 4;
    const int rows = (static_cast<int>(std::size(kTools)) + columns - 1) / columns;
    const LONG cw = (page.right - page.left - 20) / columns, ch = (page.bottom - page.top - 20) / rows;
    int index = 0;
    for (const ToolCase& tool : kTools) {
        SCOPED_TRACE(Narrow(tool.button) + " " + Narrow(tool.flyoutItem));
        const RECT cell = {page.left + 10 + cw * (index % columns), page.top + 10 + ch * (index / columns),
                           page.left + 10 + cw * (index % columns + 1) - 8,
                           page.top + 10 + ch * (index / columns + 1) - 8};
        ++index;
        // Clicking an empty spot first leaves no selection handles to tell apart.
        ChooseTool(tool.button, tool.flyoutItem);
        Settle();
        const ScreenPicture before = ScreenPicture::Take(cell);
        Perform(tool.gesture, cell);
        Settle();
        EXPECT_TRUE(Waiting::Until([&] { return ScreenPicture::Take(cell).CountDifferent(before) > 40; }))
            << "nothing drawn";
    }

    const std::wstring path = WorkFile(L"tools.vkp");
    SaveProjectAs(path);
    const ProjectSummary saved = ProjectSummary::Read(path);
    ASSERT_TRUE(saved.read) << Narrow(saved.error);
    ASSERT_EQ(std::size(kTools), saved.objects.size()) << Narrow(saved.Describe());
    for (size_t i = 0; i < std::size(kTools); ++i)
        EXPECT_EQ(kTools[i].type, saved.objects[i].type) << "object " << i;
}

TEST_F(DrawingTools, TextAndMouseCursorToolsPlaceTheirObjectsWithAClick)
{
    const RECT page = PageRect();
    ChooseTool(L"Add Artistic Text");
    XInput::Click({page.left + 60, page.top + 60});
    HWND dialog = WaitForDialog();
    ASSERT_NE(nullptr, dialog) << "no text dialog";
    wchar_t title[64] = {};
    ::GetWindowTextW(dialog, title, 64);
    ASSERT_STREQ(L"Text Object", title) << Narrow(DialogText(dialog));
    // The text box is the dialog's largest edit box.
    HWND box = UiMap::LargestChild(dialog, L"Edit");
    ASSERT_NE(nullptr, box);
    RECT r;
    ::GetWindowRect(box, &r);
    XInput::Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    XInput::Type("Hello");
    ClickDialogButton(dialog, L"OK");
    ASSERT_TRUE(WaitForNoDialog());
    Settle();

    ChooseTool(L"Add Arrow Line", L"Add Mouse Cursor");
    XInput::Click({page.left + 200, page.top + 60});
    Settle();

    const std::wstring path = WorkFile(L"text.vkp");
    SaveProjectAs(path);
    const ProjectSummary saved = ProjectSummary::Read(path);
    // The text, then the cursor picture (its outline and its fill).
    ASSERT_EQ(3u, saved.objects.size()) << Narrow(saved.Describe());
    EXPECT_EQ(OBJ_POLYNOME, saved.objects[0].type);
    EXPECT_EQ(OBJ_POLYNOME_TEXT, saved.objects[0].subType);
}

TEST_F(DrawingTools, EscapeOrAClickOnTheBarsLeavesAHalfDrawnPolyLineAndReturnFinishesOne)
{
    const RECT page = PageRect();
    const auto at = [&](double fx, double fy) { return Inside(page, fx, fy); };

    // Escape: the half-drawn path goes and the menu bar answers the first click.
    ChooseTool(L"Add Poly-line");
    // The pointer waits where the path will end, away from the tool's tooltip.
    ASSERT_TRUE(XInput::MoveTo(at(0.5, 0.5)));
    Settle();
    const ScreenPicture clean = SteadyCanvasPicture();
    ASSERT_TRUE(XInput::Click(at(0.1, 0.2)));
    ASSERT_TRUE(XInput::Click(at(0.4, 0.3)));
    ASSERT_TRUE(XInput::MoveTo(at(0.5, 0.5)));
    ASSERT_TRUE(WaitForCanvasChange(clean)) << "no path drawn";
    ASSERT_TRUE(XInput::Key("Escape"));
    // The pointer's own marker may remain.
    EXPECT_TRUE(Waiting::Until([&] { return CanvasPicture().CountDifferent(clean) < 40; }))
        << "the path stayed on the canvas";
    ClickControl(L"File");
    EXPECT_TRUE(Waiting::Until([&] { return Ui().Window(L"DAVPopupBar") != nullptr; })) << "the File menu did not open";
    ASSERT_TRUE(XInput::Key("Escape"));
    EXPECT_TRUE(Waiting::Until([&] { return Ui().Window(L"DAVPopupBar") == nullptr; }));
    XInput::Key("Escape");

    // A click on another tool in the middle of a path chooses that tool.
    ChooseTool(L"Add Poly-line");
    ASSERT_TRUE(XInput::Click(at(0.1, 0.5)));
    ASSERT_TRUE(XInput::Click(at(0.4, 0.6)));
    ChooseTool(L"Add Rectangle");
    EXPECT_TRUE(Waiting::Until([&] { return WaitForControl(L"Add Rectangle").Checked(); }))
        << "Add Rectangle was not chosen";

    // Return finishes a path as a double click does.
    ChooseTool(L"Add Poly-line");
    ASSERT_TRUE(XInput::Click(at(0.1, 0.8)));
    ASSERT_TRUE(XInput::Click(at(0.5, 0.7)));
    ASSERT_TRUE(XInput::Click(at(0.6, 0.9)));
    ASSERT_TRUE(XInput::Key("Return"));
    Settle();

    const std::wstring path = WorkFile(L"polyline.vkp");
    SaveProjectAs(path);
    const ProjectSummary saved = ProjectSummary::Read(path);
    ASSERT_TRUE(saved.read) << Narrow(saved.error);
    // Only the finished path, and no node of it from outside the canvas.
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    EXPECT_EQ(OBJ_BEZIER, saved.objects[0].type);
    const RECT& outer = saved.objects[0].outer;
    const LONG h = page.bottom - page.top;
    EXPECT_GT(outer.top, h / 2) << Narrow(saved.Describe());
    EXPECT_GT(outer.left, 0) << Narrow(saved.Describe());
}

TEST_F(DrawingTools, EllipseAndStarAreFilledToTheirOutlines)
{
    const RECT page = PageRect();
    const LONG half = (page.right - page.left) / 2;
    struct ShapeCase
    {
        const wchar_t* button;
        RECT box;
        double area; // the part of the box filled
    } cases[] = {
        {L"Add Ellipse", {page.left + 10, page.top + 10, page.left + half - 10, page.bottom - 10}, 3.14159265 / 4},
        {L"Add Star", {page.left + half + 10, page.top + 10, page.right - 10, page.bottom - 10}, 0},
    };
    for (const ShapeCase& shape : cases) {
        SCOPED_TRACE(Narrow(shape.button));
        ChooseTool(shape.button);
        Settle();
        const ScreenPicture before = ScreenPicture::Take(shape.box);
        XInput::Drag({shape.box.left, shape.box.top}, {shape.box.right, shape.box.bottom});
        Settle();
        const LONG w = shape.box.right - shape.box.left, h = shape.box.bottom - shape.box.top;
        ASSERT_TRUE(Waiting::Until([&] { return ScreenPicture::Take(shape.box).CountDifferent(before) > w * h / 8; }))
            << "nothing drawn";
        const ScreenPicture after = ScreenPicture::Take(shape.box);
        const COLORREF fill = after.At(w / 2, h / 2);
        EXPECT_NE(before.At(w / 2, h / 2), fill) << "the middle is not filled";
        // The corners stay clear of both shapes.
        EXPECT_EQ(before.At(w / 20, h / 20), after.At(w / 20, h / 20));
        EXPECT_EQ(before.At(w - 1 - w / 20, h - 1 - h / 20), after.At(w - 1 - w / 20, h - 1 - h / 20));
        if (shape.area > 0) {
            EXPECT_NEAR(shape.area * w * h, after.CountNear(fill, 30), 0.05 * w * h);
        }
    }

    const ProjectSummary saved = Saved(L"large-shapes.vkp");
    ASSERT_TRUE(saved.read) << Narrow(saved.error);
    ASSERT_EQ(2u, saved.objects.size()) << Narrow(saved.Describe());
    for (const ProjectSummary::Object& object : saved.objects)
        EXPECT_EQ(OBJ_BEZIER, object.type);
}

// A pencil line is as wide as its line width says: 2 pixels at the width new
// lines take, 20 pixels once the wheel has widened it to the widest, in the
// line's colour along its whole length.
TEST_F(DrawingTools, APencilLineIsAsWideAsItsLineWidth)
{
    const RECT page = PageRect();
    const LONG y = (page.top + page.bottom) / 2;
    const LONG left = page.left + 40, right = std::min<LONG>(page.right - 40, left + 400);
    ChooseTool(L"Add Curve", L"Pencil");
    Settle();
    std::vector<POINT> straight;
    for (int i = 0; i <= 12; ++i)
        straight.push_back({left + (right - left) * i / 12, y});
    ASSERT_TRUE(XInput::Stroke(straight));
    Settle();
    // Columns away from the selection's handles, which sit at the ends and the middle.
    const LONG columns[] = {left + (right - left) / 5, left + (right - left) * 2 / 5, left + (right - left) * 4 / 5};
    // The line across a column, in pixels: a half-covered pixel counts a half.
    auto thickness = [&](LONG x) {
        const ScreenPicture column = ScreenPicture::Take({x, y - 30, x + 1, y + 31});
        double red = 0;
        for (int i = 0; i < column.Height(); ++i)
            red += (255 - GetGValue(column.At(0, i))) / 255.0;
        return red;
    };
    ASSERT_TRUE(Waiting::Until([&] { return thickness(columns[0]) > 1.5; })) << "no red line";
    for (LONG x : columns)
        EXPECT_NEAR(2.0, thickness(x), 0.5) << "at " << x - left;

    // The wheel over the drawn line widens it a step a notch, to 60 units of
    // a third of a pixel.
    ASSERT_TRUE(XInput::MoveTo({columns[1], y}));
    ASSERT_TRUE(XInput::Run("click --repeat 60 --delay 20 4"));
    Settle();
    EXPECT_TRUE(Waiting::Until([&] { return thickness(columns[0]) > 18.5; })) << thickness(columns[0]);
    for (LONG x : columns)
        EXPECT_NEAR(20.0, thickness(x), 1.5) << "at " << x - left;
}

// Selecting, moving, recolouring, undoing and zooming, by mouse and keys.
#include "tests/program/ProgramScenario.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "tests/program/ProjectSummary.h"

namespace {

class Editing : public ProgramScenario
{};

} // namespace

TEST_F(Editing, SelectAndMoveByMouseAndByArrowKeys)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    const ProjectSummary drawn = Saved(L"move-0.vkp");
    ASSERT_EQ(1u, drawn.objects.size()) << Narrow(drawn.Describe());

    // Click empty canvas (away from the colour wheel at the bottom right),
    // then pick the rectangle and drag it in one gesture.
    const RECT page = PageRect();
    XInput::Click({page.right - 20, page.top + 20});
    const POINT grab = {(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2};
    XInput::Drag(grab, {grab.x + 40, grab.y + 30});
    Settle();
    const ProjectSummary moved = Saved(L"move-1.vkp");
    ASSERT_EQ(1u, moved.objects.size());
    EXPECT_NEAR(40, moved.objects[0].outer.left - drawn.objects[0].outer.left, 2);
    EXPECT_NEAR(30, moved.objects[0].outer.top - drawn.objects[0].outer.top, 2);

    // Each arrow key nudges the selection by one unit. The save dialog took
    // the keyboard: a click on the object gives it back to the canvas.
    XInput::Click({grab.x + 40, grab.y + 30});
    XInput::Key("Right Right Right Down");
    Settle();
    const ProjectSummary nudged = Saved(L"move-2.vkp");
    ASSERT_EQ(1u, nudged.objects.size());
    EXPECT_EQ(3, nudged.objects[0].outer.left - moved.objects[0].outer.left);
    EXPECT_EQ(1, nudged.objects[0].outer.top - moved.objects[0].outer.top);
}

// Five presses of Right after a drag: Ctrl+Z takes back the presses alone,
// Ctrl+Y brings them back.
TEST_F(Editing, ArrowKeyNudgesUndoAsOneStep)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    const POINT grab = {(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2};
    XInput::Drag(grab, {grab.x + 30, grab.y});
    Settle();
    const ProjectSummary dragged = Saved(L"nudge-undo-0.vkp");
    ASSERT_EQ(1u, dragged.objects.size()) << Narrow(dragged.Describe());
    // The save dialog took the keyboard: a click on the object gives it back.
    const POINT at = {grab.x + 30, grab.y};
    XInput::Click(at);
    XInput::Key("Right Right Right Right Right");
    Settle();
    XInput::Key("ctrl+z");
    Settle();
    const ProjectSummary undone = Saved(L"nudge-undo-1.vkp");
    ASSERT_EQ(1u, undone.objects.size()) << Narrow(undone.Describe());
    EXPECT_EQ(dragged.objects[0].outer.left, undone.objects[0].outer.left);
    XInput::Click(at);
    XInput::Key("ctrl+y");
    Settle();
    const ProjectSummary redone = Saved(L"nudge-undo-2.vkp");
    ASSERT_EQ(1u, redone.objects.size()) << Narrow(redone.Describe());
    EXPECT_EQ(5, redone.objects[0].outer.left - dragged.objects[0].outer.left);
}

TEST_F(Editing, UndoAndRedoFromTheMenuAndTheKeys)
{
    EXPECT_FALSE(MenuItem({L"Edit", L"Undo"}).Enabled());
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    EXPECT_TRUE(MenuItem({L"Edit", L"Undo"}).Enabled()) << "Undo after drawing";
    const POINT grab = {(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2};
    XInput::Drag(grab, {grab.x + 50, grab.y});
    Settle();
    const ScreenPicture moved = CanvasPicture();

    // Undo the move from the menu, then the drawing with Ctrl+Z.
    ChooseMenu({L"Edit", L"Undo"});
    ASSERT_TRUE(WaitForCanvasChange(moved));
    const ScreenPicture drawn = CanvasPicture();
    XInput::Key("ctrl+z");
    ASSERT_TRUE(WaitForCanvasChange(drawn));
    {
        const ProjectSummary empty = Saved(L"undo-0.vkp");
        EXPECT_EQ(0u, empty.objects.size()) << Narrow(empty.Describe());
    }
    // The save dialog took the keyboard, and the Escapes that close a menu
    // would go nowhere: a click on the status bar gives it back.
    RECT status = {};
    ::GetWindowRect(Ui().Window(L"DAVStatusBar"), &status);
    XInput::Click({status.left + 20, (status.top + status.bottom) / 2});
    Settle();
    // Redo both: the menu, then Ctrl+Y.
    EXPECT_TRUE(MenuItem({L"Edit", L"Redo"}).Enabled());
    ChooseMenu({L"Edit", L"Redo"});
    Settle();
    XInput::Key("ctrl+y");
    Settle();
    const ProjectSummary redone = Saved(L"undo-1.vkp");
    ASSERT_EQ(1u, redone.objects.size()) << Narrow(redone.Describe());
    const RECT page = PageRect();
    (void)page;
    EXPECT_GT(redone.objects[0].outer.left, 0);
}

TEST_F(Editing, DeleteKeyRemovesTheSelectedObject)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    XInput::Click({(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2});
    XInput::Key("Delete");
    Settle();
    const ProjectSummary saved = Saved(L"delete.vkp");
    EXPECT_EQ(0u, saved.objects.size()) << Narrow(saved.Describe());
}

TEST_F(Editing, ColourWheelColoursTheSelectedObject)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    const ProjectSummary before = Saved(L"colour-0.vkp");
    ASSERT_EQ(1u, before.objects.size());
    // The floating colour wheel sits at the bottom right of the canvas view;
    // its hue ring fills the top square of the wheel control.
    HWND panel = Ui().Window(L"#32770", L"Color Wheel");
    ASSERT_NE(nullptr, panel) << Narrow(Ui().Describe());
    // The wheel control is the panel's largest child.
    RECT wheel = {};
    ::GetWindowRect(UiMap::LargestChild(panel, L""), &wheel);
    const RECT view = CanvasRect();
    EXPECT_LE(wheel.right, view.right);
    EXPECT_LE(wheel.bottom, view.bottom);
    const LONG size = std::min(wheel.right - wheel.left, wheel.bottom - wheel.top);
    // Select the rectangle with a click, then choose a hue.
    XInput::Click({(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2});
    // A click on the ring, left of its centre: the hue there is cyan.
    XInput::Click({wheel.left + size / 10, wheel.top + size / 2});
    Settle();
    const ProjectSummary after = Saved(L"colour-1.vkp");
    ASSERT_EQ(1u, after.objects.size());
    EXPECT_NE(before.objects[0].fill, after.objects[0].fill) << Narrow(after.Describe());
}

TEST_F(Editing, ZoomByTheToolTheMenuAndTheKeys)
{
    // A red rectangle's area on the screen follows the zoom.
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    const RECT page = PageRect();
    auto area = [&] { return CanvasPicture().CountNear(RGB(255, 0, 0), 30); };
    auto zoomOut = [&] {
        const int from = area();
        // The keys reach the canvas: click it first, away from the object.
        XInput::Click({page.left + 5, page.top + 5});
        XInput::Key("KP_Subtract");
        return Waiting::Until([&] { return area() < from; });
    };
    (void)shape;
    ASSERT_TRUE(zoomOut()) << "Zoom Out by the key";
    const int out = area();

    ChooseMenu({L"View", L"Zoom", L"Zoom In"});
    ASSERT_TRUE(Waiting::Until([&] { return area() > out; })) << "Zoom In from the menu";

    ASSERT_TRUE(zoomOut());
    const int small = area();
    // The zoom tool zooms to the frame dragged with it, here around the rectangle.
    ChooseTool(L"Zoom Tool");
    const ScreenPicture now = CanvasPicture();
    const POINT red = now.CentreOf(RGB(255, 0, 0), 30);
    ASSERT_GE(red.x, 0);
    const RECT view = CanvasRect();
    const POINT centre = {view.left + red.x, view.top + red.y};
    XInput::Drag({centre.x - 40, centre.y - 30}, {centre.x + 40, centre.y + 30});
    EXPECT_TRUE(Waiting::Until([&] { return area() > small; })) << "the zoom tool's frame";
    EXPECT_TRUE(program.Answers());
}

TEST_F(Editing, ADragThatLeavesTheWindowDrawsUpToTheEdgeAndTheProgramGoesOn)
{
    const RECT page = PageRect();
    RECT main;
    ::GetWindowRect(program.MainWindow(), &main);
    ChooseTool(L"Add Rectangle");
    // Released below and right of the main window, over the bare screen.
    XInput::Drag({page.left + 30, page.top + 30}, {main.right + 40, main.bottom + 40}, 12);
    Settle();
    EXPECT_TRUE(program.Answers());
    const ProjectSummary saved = Saved(L"outside.vkp");
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    EXPECT_GT(saved.objects[0].outer.right - saved.objects[0].outer.left, 30);
}

TEST_F(Editing, ANewTextObjectFindsItsDefaultFont)
{
    const RECT page = PageRect();
    ChooseTool(L"Add Artistic Text");
    XInput::Click({page.left + 60, page.top + 60});
    // A missing face is reported by a message box before the text dialog shows.
    HWND dialog = WaitForDialog();
    ASSERT_NE(nullptr, dialog) << "no text dialog";
    ASSERT_EQ(L"Text Object", UiMap::TextOf(dialog)) << Narrow(DialogText(dialog));
    EXPECT_EQ(L"Arial", UiMap::ControlText(::GetDlgItem(dialog, IDC_TEXT_FONT)));
    HWND box = UiMap::LargestChild(dialog, L"Edit");
    ASSERT_NE(nullptr, box);
    RECT r;
    ::GetWindowRect(box, &r);
    XInput::Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    XInput::Type("Word");
    ClickDialogButton(dialog, L"OK");
    ASSERT_TRUE(WaitForNoDialog()) << Narrow(DialogText(Ui().Dialog()));
    Settle();
    EXPECT_EQ(nullptr, Ui().Dialog());
    const ProjectSummary saved = Saved(L"text.vkp");
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    EXPECT_EQ(OBJ_POLYNOME_TEXT, saved.objects[0].subType);
}

TEST_F(Editing, AReopenedProjectIsSavedByteForByte)
{
    const RECT shape = DrawRectangle(0.1, 0.25, 0.35, 0.5);
    // A picture file made from part of the screen, placed with a click.
    const RECT page = PageRect();
    const std::wstring picture = WorkFile(L"picture.bmp");
    ASSERT_TRUE(ScreenPicture::Take({shape.left, shape.top, shape.left + 90, shape.top + 50}).SaveBmp(picture));
    const POINT placed = {page.left + (page.right - page.left) * 6 / 10, page.top + (page.bottom - page.top) / 4};
    ChooseTool(L"Insert Bitmap");
    XInput::Click(placed);
    AnswerFileDialog(picture);
    ASSERT_TRUE(WaitForNoDialog());
    Settle();
    const ProjectSummary drawn = Saved(L"reopen-0.vkp");
    ASSERT_EQ(2u, drawn.objects.size()) << Narrow(drawn.Describe());

    // The rotate tool turns an object by the angle dragged around its centre.
    ChooseTool(L"Rotate");
    const POINT centre = {(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2};
    XInput::Drag({shape.right - 4, centre.y}, {shape.right - 4, centre.y + (shape.bottom - shape.top) / 2});
    Settle();
    const RECT bitmap = {drawn.objects[1].outer.left, drawn.objects[1].outer.top, drawn.objects[1].outer.right,
                         drawn.objects[1].outer.bottom};
    const POINT grab = {placed.x + (bitmap.right - bitmap.left) / 2 - 3, placed.y + 3};
    XInput::Drag(grab, {grab.x, grab.y + 40});
    Settle();
    const std::wstring first = WorkFile(L"reopen-1.vkp");
    SaveProjectAs(first);
    const ProjectSummary turned = ProjectSummary::Read(first);
    ASSERT_EQ(2u, turned.objects.size()) << Narrow(turned.Describe());
    for (size_t i = 0; i < 2; ++i)
        EXPECT_GT(turned.objects[i].outer.bottom - turned.objects[i].outer.top,
                  drawn.objects[i].outer.bottom - drawn.objects[i].outer.top + 5)
            << "object " << i << " not turned: " << Narrow(turned.Describe());

    ASSERT_NO_FATAL_FAILURE(CloseAllAndOpen(first));
    const std::wstring second = WorkFile(L"reopen-2.vkp");
    SaveProjectAs(second);
    const std::string before = FileBytes(first);
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(before == FileBytes(second)) << "the saved files differ";
}

// A path whose top edge lies a rounding step below a half (88.49999999999999,
// as path operations leave it) keeps its box when the project is opened and
// saved again and again.
TEST_F(Editing, APathBetweenPixelsKeepsItsBoxWhenOpenedAndSavedThreeTimes)
{
    const std::wstring written = WorkFile(L"rounds-0.vkp");
    {
        CZelkoraDoc document;
        document.m_bAutoDelete = FALSE;
        document.CanvasWidth = 400;
        document.CanvasHeight = 300;
        CDrawObject* path = document.AppendNewObject();
        path->Type = OBJ_POLYNOME;
        for (const POINT& p : {POINT{0, 0}, POINT{1000, 300}, POINT{400, 1000}})
            path->Path.AddItem(p.x, p.y, p.x == 0 ? 6 : (p.x == 400 ? 3 : 2));
        path->Box.SetCorners(31, std::nextafter(88.5, 0.0), 198, 202.5, path->GetOutlineMargin());
        path->SetSize(path->Box.m_widthInt + path->Box.m_border2, path->Box.m_heightInt + path->Box.m_border2);
        document.StoreScene();
        ASSERT_TRUE(document.OnSaveDocument(written.c_str()));
    }
    const ProjectSummary first = ProjectSummary::Read(written);
    ASSERT_EQ(1u, first.objects.size()) << Narrow(first.Describe());
    EXPECT_EQ(88, first.objects[0].inner.top);
    EXPECT_EQ(203, first.objects[0].inner.bottom);

    std::wstring opened = written;
    for (int round = 1; round <= 3; ++round) {
        ASSERT_NO_FATAL_FAILURE(CloseAllAndOpen(opened));
        const std::wstring name = L"rounds-" + std::to_wstring(round) + L".vkp";
        const ProjectSummary saved = Saved(name);
        ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
        EXPECT_TRUE(::EqualRect(&first.objects[0].inner, &saved.objects[0].inner))
            << "round " << round << ": " << Narrow(saved.Describe());
        EXPECT_TRUE(::EqualRect(&first.objects[0].outer, &saved.objects[0].outer))
            << "round " << round << ": " << Narrow(saved.Describe());
        opened = WorkFile(name);
    }
}

// Arranging: aligning from the object bar, the stacking order from the menu.
TEST_F(Editing, AlignLeftFromTheObjectBarLinesUpTwoSelectedRectangles)
{
    DrawRectangle(0.1, 0.1, 0.3, 0.3);
    DrawRectangle(0.4, 0.5, 0.6, 0.7);
    const ProjectSummary before = Saved(L"align-0.vkp");
    ASSERT_EQ(2u, before.objects.size()) << Narrow(before.Describe());
    ASSERT_NE(before.objects[0].outer.left, before.objects[1].outer.left);

    // Both in a rubber band drawn from the empty top left of the page.
    const RECT page = PageRect();
    const LONG w = page.right - page.left, h = page.bottom - page.top;
    XInput::Click({page.right - 20, page.top + 20});
    XInput::Drag({page.left + w / 20, page.top + h / 20}, {page.left + w * 7 / 10, page.top + h * 8 / 10});
    Settle();
    EXPECT_TRUE(MenuItem({L"Object", L"Grouping", L"Group"}).Enabled()) << "two objects selected";
    ClickControl(L"Align Left");
    Settle();

    const ProjectSummary after = Saved(L"align-1.vkp");
    ASSERT_EQ(2u, after.objects.size()) << Narrow(after.Describe());
    // The outer edges go to the leftmost box's edge, the tops stay.
    const LONG leftmost = std::min(before.objects[0].inner.left, before.objects[1].inner.left);
    EXPECT_EQ(leftmost, after.objects[0].outer.left) << Narrow(after.Describe());
    EXPECT_EQ(leftmost, after.objects[1].outer.left) << Narrow(after.Describe());
    EXPECT_EQ(before.objects[0].outer.top, after.objects[0].outer.top);
    EXPECT_EQ(before.objects[1].outer.top, after.objects[1].outer.top);
}

TEST_F(Editing, BringToFrontFromTheMenuPutsTheBackObjectInFront)
{
    const RECT back = DrawRectangle(0.1, 0.1, 0.3, 0.3);
    DrawRectangle(0.4, 0.5, 0.6, 0.7);
    const ProjectSummary before = Saved(L"front-0.vkp");
    ASSERT_EQ(2u, before.objects.size()) << Narrow(before.Describe());

    const RECT page = PageRect();
    RECT around = back;
    ::InflateRect(&around, 12, 12);
    const ScreenPicture unselected = ScreenPicture::Take(around);
    XInput::Click({page.right - 20, page.top + 20});
    XInput::Click({(back.left + back.right) / 2, (back.top + back.bottom) / 2});
    // On a busy machine the click can come through after the menu: the
    // command must find the back rectangle selected, its handles shown.
    ASSERT_TRUE(Waiting::Until([&] { return ScreenPicture::Take(around).CountDifferent(unselected) > 20; }))
        << "the back rectangle is not selected";
    Settle();
    ChooseMenu({L"Object", L"Arrange", L"Bring To Front"});
    Settle();

    const ProjectSummary after = Saved(L"front-1.vkp");
    ASSERT_EQ(2u, after.objects.size()) << Narrow(after.Describe());
    EXPECT_TRUE(EqualRect(&before.objects[0].outer, &after.objects[1].outer)) << Narrow(after.Describe());
    EXPECT_TRUE(EqualRect(&before.objects[1].outer, &after.objects[0].outer)) << Narrow(after.Describe());
}

TEST_F(Editing, ABandDrawnFromEmptyCanvasSelectsTheObjectsInsideAndTheyMoveTogether)
{
    DrawRectangle(0.2, 0.2, 0.3, 0.3);
    const RECT second = DrawRectangle(0.4, 0.2, 0.5, 0.3);
    const ProjectSummary drawn = Saved(L"band-0.vkp");
    ASSERT_EQ(2u, drawn.objects.size()) << Narrow(drawn.Describe());

    const RECT page = PageRect();
    const LONG w = page.right - page.left, h = page.bottom - page.top;
    XInput::Drag({page.left + w / 10, page.top + h / 10}, {page.left + 6 * w / 10, page.top + 4 * h / 10});
    Settle();
    const POINT grab = {(second.left + second.right) / 2, (second.top + second.bottom) / 2};
    XInput::Drag(grab, {grab.x + 40, grab.y + 30});
    Settle();
    const ProjectSummary moved = Saved(L"band-1.vkp");
    ASSERT_EQ(2u, moved.objects.size()) << Narrow(moved.Describe());
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(40, moved.objects[i].outer.left - drawn.objects[i].outer.left, 2) << i;
        EXPECT_NEAR(30, moved.objects[i].outer.top - drawn.objects[i].outer.top, 2) << i;
    }
}

TEST_F(Editing, TheRulersMarkThePointer)
{
    const RECT view = CanvasRect();
    // The rulers lie along the view's top and left edges.
    HWND top = ::WindowFromPoint({view.left + 60, view.top - 6});
    HWND left = ::WindowFromPoint({view.left - 6, view.top + 60});
    ASSERT_NE(nullptr, top);
    ASSERT_NE(nullptr, left);
    ASSERT_NE(top, left);
    RECT topRect, leftRect;
    ::GetWindowRect(top, &topRect);
    ::GetWindowRect(left, &leftRect);

    // A mark crosses the ruler: nearly every pixel across it is dark.
    auto markedAcross = [](const RECT& ruler, int at, bool horizontal) {
        const ScreenPicture picture = ScreenPicture::Take(ruler);
        const int across = horizontal ? picture.Height() : picture.Width();
        int dark = 0;
        for (int i = 0; i < across; ++i) {
            const COLORREF c = horizontal ? picture.At(at - ruler.left, i) : picture.At(i, at - ruler.top);
            dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 200 ? 1 : 0;
        }
        return dark >= across * 3 / 4;
    };
    const POINT first = {view.left + 203, view.top + 157};
    const POINT second = {view.left + 261, view.top + 193};
    XInput::MoveTo(first);
    Settle();
    EXPECT_TRUE(Waiting::Until([&] { return markedAcross(topRect, first.x, true); }));
    EXPECT_TRUE(Waiting::Until([&] { return markedAcross(leftRect, first.y, false); }));
    XInput::MoveTo(second);
    Settle();
    EXPECT_TRUE(Waiting::Until([&] { return markedAcross(topRect, second.x, true); }));
    EXPECT_TRUE(Waiting::Until([&] { return markedAcross(leftRect, second.y, false); }));
    EXPECT_FALSE(markedAcross(topRect, first.x, true));
    EXPECT_FALSE(markedAcross(leftRect, first.y, false));
}

TEST_F(Editing, AGuidelineDraggedOutOfTheRulerMovesWithTheSelectorAndGoesWhenDraggedOff)
{
    const RECT view = CanvasRect();
    const RECT page = PageRect();
    // The dotted blue guideline across the page's row y.
    auto guideAt = [&](int y) {
        const RECT row = {page.left, y - 1, page.right, y + 2};
        return ScreenPicture::Take(row).CountNear(RGB(0, 0, 255), 60) > (page.right - page.left) / 4;
    };
    const LONG x = page.left + (page.right - page.left) / 3;
    const LONG first = page.top + (page.bottom - page.top) / 3;
    const LONG second = first + 40;
    ASSERT_FALSE(guideAt(first));
    XInput::Drag({x, view.top - 8}, {x, first}, 12);
    Settle();
    EXPECT_TRUE(Waiting::Until([&] { return guideAt(first); })) << "no guideline out of the ruler";

    // A press on it in the selector takes it along.
    XInput::Drag({x + 30, first}, {x + 30, second}, 8);
    Settle();
    EXPECT_TRUE(Waiting::Until([&] { return guideAt(second) && !guideAt(first); })) << "the guideline stayed";

    // Released outside the view, it is gone.
    XInput::Drag({x + 30, second}, {x + 30, view.top - 8}, 8);
    Settle();
    EXPECT_TRUE(Waiting::Until([&] { return !guideAt(second); })) << "the guideline is still there";
}

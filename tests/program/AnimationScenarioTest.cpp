// The Timeline with the mouse: a track, a keyframe after a move, playback.
#include "tests/program/ProgramScenario.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "objects/CDrawObject.h"
#include "tests/program/ProjectSummary.h"

namespace {

class Animation : public ProgramScenario
{
protected:
    // The timeline strip: its window and, from the layout the strip uses (a
    // name column of 100 pixels, frames as wide as a row, rows twice the
    // height of 0.8 times the menu font), where frame f lies.
    void FindStrip()
    {
        m_strip = nullptr;
        HWND container = Ui().Window(L"DAVDockingPaneTabbedContainer", L"Timeline");
        ASSERT_NE(nullptr, container);
        // The strip is the pane's largest window of the class library's own classes.
        m_strip = UiMap::LargestChild(container, L"Afx");
        ASSERT_NE(nullptr, m_strip) << Narrow(Ui().Describe());
        NONCLIENTMETRICSW metrics = {};
        metrics.cbSize = sizeof(metrics);
        ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        const int fontHeight = std::abs(static_cast<int>(metrics.lfMenuFont.lfHeight * 0.8));
        m_rowHeight = 2 * fontHeight;
    }

    POINT RulerAt(int frame) const
    {
        RECT r;
        ::GetWindowRect(m_strip, &r);
        // Frame f starts at its mark; one pixel in reads as f whether the strip rounds or truncates.
        return {r.left + 100 + frame * m_rowHeight + 1, r.top + m_rowHeight / 2};
    }

    // Frame f on the first track's Motion row, the row under the ruler.
    POINT MotionRowAt(int frame) const
    {
        const POINT ruler = RulerAt(frame);
        return {ruler.x, ruler.y + m_rowHeight + 1};
    }

    // A click on the first track's name makes it the strip's current track.
    void SelectFirstTrack()
    {
        RECT strip;
        ::GetWindowRect(m_strip, &strip);
        XInput::Click({strip.left + 50, MotionRowAt(0).y});
        Settle();
    }

    // Add Keyframe from the ruler's menu at frame f, for the canvas's selection.
    void AddKeyframeAt(int frame)
    {
        XInput::Click(RulerAt(frame), 3);
        const UiElement add = WaitForControl(L"Add Keyframe");
        ASSERT_NE(nullptr, add.window) << Narrow(Ui().Describe());
        XInput::Click(add.Centre());
        Settle();
    }

    // A button of the Timeline pane's tool bar, by its name.
    void ClickTimelineButton(const std::wstring& name)
    {
        const UiElement button = WaitForControl(name);
        ASSERT_NE(nullptr, button.window) << Narrow(name) << "\n" << Narrow(Ui().Describe());
        ASSERT_TRUE(button.Enabled()) << Narrow(name);
        XInput::Click(button.Centre());
        Settle();
    }

    ProjectSummary Saved(const wchar_t* name)
    {
        const std::wstring path = WorkFile(name);
        SaveProjectAs(path);
        return ProjectSummary::Read(path);
    }

    HWND m_strip = nullptr;
    int m_rowHeight = 0;
};

} // namespace

TEST_F(Animation, KeyframeAfterAMovePlaysTheObjectAtDifferentPlaces)
{
    FindStrip();
    const RECT page = PageRect();
    const LONG w = page.right - page.left;
    const RECT shape = DrawRectangle(0.125, 1.0 / 3, 0.25, 0.5);

    // A keyframe at frame 0 from the ruler's menu.
    AddKeyframeAt(0);

    // At frame 20 the rectangle moves right, and a keyframe records it.
    XInput::Click(RulerAt(20));
    Settle();
    const POINT grab = {(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2};
    XInput::Drag(grab, {grab.x + w / 2, grab.y});
    Settle();
    AddKeyframeAt(20);

    const std::wstring path = WorkFile(L"animation.vkp");
    SaveProjectAs(path);
    const ProjectSummary saved = ProjectSummary::Read(path);
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    EXPECT_NE(0, saved.objects[0].trackId) << Narrow(saved.Describe());
    EXPECT_EQ((std::vector<int>{0, 20}), saved.objects[0].motionFrames) << Narrow(saved.Describe());

    // Play from the start: two pictures some time apart differ; Space stops.
    XInput::Click(RulerAt(0));
    Settle();
    const RECT strip = {page.left, shape.top, page.right, shape.bottom};
    XInput::MoveTo({page.right - 5, page.bottom - 5});
    XInput::Key("space");
    const ScreenPicture first = ScreenPicture::Take(strip);
    EXPECT_TRUE(Waiting::Until([&] { return ScreenPicture::Take(strip).CountDifferent(first) > 100; }, 5000))
        << "the picture does not change during playback";
    // Clicks and keys during playback do no harm.
    XInput::Click({page.right - 10, page.bottom - 10});
    XInput::Key("space");
    Settle();
    EXPECT_TRUE(program.Answers());
}

TEST_F(Animation, SaveCloseAllOpenGivesTheSameObjectsAndPicture)
{
    const RECT page = PageRect();
    const LONG w = page.right - page.left, h = page.bottom - page.top;
    ChooseTool(L"Add Ellipse");
    XInput::Drag({page.left + w / 5, page.top + h / 5}, {page.left + w / 2, page.top + h / 2});
    ChooseTool(L"Add Star");
    XInput::Drag({page.left + w / 2, page.top + h / 2}, {page.left + 4 * w / 5, page.top + 4 * h / 5});
    // Deselect so that no handles are in the picture.
    XInput::Click({page.right - 5, page.top + 5});
    Settle();
    const ScreenPicture before = ScreenPicture::Take(PageRect());

    const std::wstring path = WorkFile(L"reopen.vkp");
    SaveProjectAs(path);
    const ProjectSummary saved = ProjectSummary::Read(path);
    ASSERT_EQ(2u, saved.objects.size()) << Narrow(saved.Describe());

    ChooseMenu({L"Window", L"Close All"});
    ASSERT_TRUE(Waiting::Until([&] { return CanvasView() == nullptr; }, 5000));
    ChooseMenu({L"File", L"Open Project..."});
    AnswerFileDialog(path);
    ASSERT_TRUE(Waiting::Until([&] { return CanvasView() != nullptr; }, 10000));
    WaitForNoDialog();
    Settle();
    // The reopened document's page, wherever its window now is, shows the same picture.
    const ScreenPicture after = ScreenPicture::Take(PageRect());
    EXPECT_EQ(before.Width(), after.Width());
    EXPECT_EQ(before.Height(), after.Height());
    EXPECT_LT(after.CountDifferent(before), before.Width() * before.Height() / 100);

    const std::wstring again = WorkFile(L"reopen-2.vkp");
    SaveProjectAs(again);
    const ProjectSummary reread = ProjectSummary::Read(again);
    ASSERT_EQ(saved.objects.size(), reread.objects.size());
    for (size_t i = 0; i < saved.objects.size(); ++i) {
        EXPECT_EQ(saved.objects[i].type, reread.objects[i].type);
        EXPECT_TRUE(::EqualRect(&saved.objects[i].outer, &reread.objects[i].outer)) << i;
        EXPECT_EQ(saved.objects[i].fill, reread.objects[i].fill);
    }
}

TEST_F(Animation, DeleteAfterAPressOnAKeyframeDeletesTheKeyframeAndKeepsTheObject)
{
    FindStrip();
    DrawRectangle(0.125, 1.0 / 3, 0.25, 0.5);
    AddKeyframeAt(0);
    AddKeyframeAt(10);

    XInput::Click(MotionRowAt(10));
    Settle();
    XInput::Key("Delete");
    Settle();
    const ProjectSummary saved = Saved(L"delete-keyframe.vkp");
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    EXPECT_EQ((std::vector<int>{0}), saved.objects[0].motionFrames) << Narrow(saved.Describe());
}

TEST_F(Animation, GhostLastVisibleFrameShowsTheObjectFaintlyBlueOnTheFrameAfterItsLast)
{
    FindStrip();
    const RECT shape = DrawRectangle(0.125, 1.0 / 3, 0.25, 0.5);
    AddKeyframeAt(0);
    AddKeyframeAt(10);
    // The track becomes the strip's current one, then hides after its last keyframe, with the ghost.
    SelectFirstTrack();
    ClickTimelineButton(L"Object Ends Hidden");
    ClickTimelineButton(L"Ghost Last Visible Frame");
    // The canvas without the selection's handles.
    const RECT page = PageRect();
    XInput::Click({page.right - 20, page.top + 20});
    Settle();

    // Inside the rectangle, away from its outline.
    const RECT inside = {shape.left + 6, shape.top + 6, shape.right - 6, shape.bottom - 6};
    const int area = (inside.right - inside.left) * (inside.bottom - inside.top);
    const COLORREF ghost = RGB(204, 204, 255); // blue at a fifth over the white page
    const struct
    {
        int frame;
        bool ghost;
        bool white;
    } cases[] = {{10, false, false}, {11, true, false}, {12, false, true}};
    for (const auto& c : cases) {
        XInput::Click(RulerAt(c.frame));
        Settle();
        const ScreenPicture picture = ScreenPicture::Take(inside);
        const int ghostly = picture.CountNear(ghost, 20);
        const int white = picture.CountNear(RGB(255, 255, 255), 8);
        if (c.ghost)
            EXPECT_GT(ghostly, area * 9 / 10) << "frame " << c.frame;
        else
            EXPECT_LT(ghostly, area / 10) << "frame " << c.frame;
        if (c.white)
            EXPECT_GT(white, area * 9 / 10) << "frame " << c.frame;
        else
            EXPECT_LT(white, area / 10) << "frame " << c.frame;
    }
}

TEST_F(Animation, AfterATransformKeyframeADraggedCornerNodeEndsUnderThePointer)
{
    FindStrip();
    const RECT shape = DrawRectangle(0.125, 1.0 / 3, 0.2, 0.45);
    AddKeyframeAt(0);

    // Recording into a Transform lane makes the rectangle a path.
    SelectFirstTrack();
    ClickTimelineButton(L"Add Transformation Lane");
    const ProjectSummary path = Saved(L"node-1.vkp");
    ASSERT_EQ(1u, path.objects.size()) << Narrow(path.Describe());
    EXPECT_EQ(OBJ_POLYNOME, path.objects[0].type) << Narrow(path.Describe());

    // The path selected in the Shape tool, its bottom-right node sits on the
    // corner of its red fill; drag it far.
    XInput::Click({(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2});
    ChooseTool(L"Shape Tool");
    Settle();
    const RECT around = {shape.left - 10, shape.top - 10, shape.right + 10, shape.bottom + 10};
    const ScreenPicture picture = ScreenPicture::Take(around);
    POINT node = {-1, -1};
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.At(x, y) == RGB(255, 0, 0)) {
                node.x = std::max<LONG>(node.x, around.left + x);
                node.y = std::max<LONG>(node.y, around.top + y);
            }
    ASSERT_NE(-1, node.x) << "no red fill";
    // While the button is held, the node's mark sits under the pointer.
    const POINT end = {node.x + 150, node.y + 100};
    XInput::Run("mousemove " + std::to_string(node.x) + " " + std::to_string(node.y) + " mousedown 1");
    for (int i = 1; i <= 15; ++i)
        XInput::MoveTo({node.x + 150 * i / 15, node.y + 100 * i / 15});
    Settle();
    const RECT underPointer = {end.x - 4, end.y - 4, end.x + 5, end.y + 5};
    EXPECT_GT(81 - 10, ScreenPicture::Take(underPointer).CountNear(RGB(255, 255, 255), 8))
        << "the node's mark is not under the pointer";
    XInput::Run("mouseup 1");
    Settle();
    const ProjectSummary moved = Saved(L"node-2.vkp");
    ASSERT_EQ(1u, moved.objects.size()) << Narrow(moved.Describe());
    const RECT outer = path.objects[0].outer;
    EXPECT_NEAR(150, moved.objects[0].outer.right - outer.right, 3) << Narrow(moved.Describe());
    EXPECT_NEAR(100, moved.objects[0].outer.bottom - outer.bottom, 3) << Narrow(moved.Describe());
    EXPECT_EQ(outer.left, moved.objects[0].outer.left);
    EXPECT_EQ(outer.top, moved.objects[0].outer.top);
}

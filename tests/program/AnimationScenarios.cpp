// The Timeline with the mouse: a track, a keyframe after a move, playback.
#include "tests/program/TimelineScenario.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "tests/program/ProjectSummary.h"

namespace {

class Animation : public TimelineScenario
{
protected:
    // A click on the first track's name makes it the strip's current track.
    void SelectFirstTrack()
    {
        RECT strip;
        ::GetWindowRect(m_strip, &strip);
        XInput::Click({strip.left + 50, MotionRowAt(0).y});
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

    // An item of the open context menu or of one of its sub-menus.
    UiElement ShownMenuItem(const std::wstring& name) const
    {
        UiElement found;
        Waiting::Until([&] {
            for (const UiElement& c : Ui().Controls(name))
                if (c.className == L"DAVPopupBar") {
                    found = c;
                    return true;
                }
            return false;
        });
        return found;
    }

    // Right-clicks the strip there and opens the sub-menus of `path`; the
    // last item is returned, not chosen.
    UiElement OpenStripMenu(POINT at, std::initializer_list<std::wstring> path)
    {
        XInput::Click(at, 3);
        UiElement item;
        for (const std::wstring& step : path) {
            if (item.window != nullptr)
                XInput::Click(item.Centre());
            item = ShownMenuItem(step);
            if (item.window == nullptr)
                break;
        }
        return item;
    }

    // Right-clicks the strip there and chooses the item at the end of `path`.
    void ChooseFromStripMenu(POINT at, std::initializer_list<std::wstring> path)
    {
        const UiElement item = OpenStripMenu(at, path);
        ASSERT_NE(nullptr, item.window) << "no menu item \"" << Narrow(*(path.end() - 1)) << "\"\n"
                                        << Narrow(Ui().Describe());
        ASSERT_TRUE(item.Enabled()) << "menu item \"" << Narrow(item.name) << "\" is disabled";
        XInput::Click(item.Centre());
        Settle();
    }

    void CloseMenus()
    {
        for (int i = 0; i < 3; ++i)
            XInput::Key("Escape");
        Settle();
    }
};

// The number of images of a GIF file, walking its blocks; -1 when the file
// is not a complete GIF. The delays of its graphic control blocks go to
// `delays` when given.
int GifImageCount(const std::wstring& path, std::vector<int>* delays = nullptr)
{
    std::ifstream in(std::string(path.begin(), path.end()), std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t p = 13;
    if (b.size() < p || b[0] != 'G' || b[1] != 'I' || b[2] != 'F')
        return -1;
    if (b[10] & 0x80)
        p += 3u << ((b[10] & 7) + 1);
    auto skipSubBlocks = [&] {
        while (p < b.size() && b[p] != 0)
            p += b[p] + 1u;
        ++p;
    };
    int images = 0;
    while (p < b.size()) {
        const unsigned char kind = b[p++];
        if (kind == 0x3B)
            return images;
        if (kind == 0x21) {
            if (delays != nullptr && p + 4 < b.size() && b[p] == 0xF9)
                delays->push_back(b[p + 3] | b[p + 4] << 8);
            ++p;
            skipSubBlocks();
        } else if (kind == 0x2C) {
            if (p + 9 > b.size())
                return -1;
            const unsigned char flags = b[p + 8];
            p += 9;
            if (flags & 0x80)
                p += 3u << ((flags & 7) + 1);
            ++p; // the LZW code size
            skipSubBlocks();
            ++images;
        } else {
            return -1;
        }
    }
    return -1;
}

} // namespace

TEST_F(Animation, KeyframeAfterAMovePlaysTheObjectAtDifferentPlaces)
{
    FindStrip();
    const RECT page = PageRect();
    const LONG w = page.right - page.left;
    const RECT shape = DrawRectangle(0.125, 1.0 / 3, 0.25, 0.5);

    // A keyframe at frame 0 from the ruler's menu.
    ASSERT_NO_FATAL_FAILURE(AddKeyframeAt(0));
    // At frame 20 the rectangle moves right, and a keyframe records it.
    ASSERT_NO_FATAL_FAILURE(MoveAndKeyframeAt(20, shape, w / 2));

    const std::wstring path = WorkFile(L"animation.vkp");
    SaveProjectAs(path);
    const ProjectSummary saved = ProjectSummary::Read(path);
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    EXPECT_NE(0, saved.objects[0].trackId) << Narrow(saved.Describe());
    EXPECT_EQ((std::vector<int>{0, 20}), saved.objects[0].motionFrames) << Narrow(saved.Describe());

    // Play from the start: two pictures some time apart differ; Space stops.
    EXPECT_TRUE(ChangesWhilePlaying({page.left, shape.top, page.right, shape.bottom}))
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
    SteadyCanvasPicture();
    const ScreenPicture before = ScreenPicture::Take(PageRect());

    const std::wstring path = WorkFile(L"reopen.vkp");
    SaveProjectAs(path);
    const ProjectSummary saved = ProjectSummary::Read(path);
    ASSERT_EQ(2u, saved.objects.size()) << Narrow(saved.Describe());

    ASSERT_NO_FATAL_FAILURE(CloseAllAndOpen(path));
    // The reopened document's page, wherever its window now is, shows the same
    // picture once it is drawn.
    ScreenPicture after;
    Waiting::Until([&] {
        after = ScreenPicture::Take(PageRect());
        return after.CountDifferent(before) < before.Width() * before.Height() / 100;
    });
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

// ---- scenes from the timeline's tabs
TEST_F(Animation, ThePlusTabAddsAnEmptySceneAndTheFirstKeepsItsObject)
{
    FindStrip();
    DrawRectangle(0.25, 0.25, 0.5, 0.5);
    // The scene tabs lie just below the strip, in the same pane.
    RECT strip;
    ::GetWindowRect(m_strip, &strip);
    HWND tabs = nullptr;
    for (HWND w = ::GetWindow(::GetParent(m_strip), GW_CHILD); w != nullptr; w = ::GetWindow(w, GW_HWNDNEXT)) {
        RECT r;
        ::GetWindowRect(w, &r);
        if (w != m_strip && ::IsWindowVisible(w) && r.top >= strip.bottom - 1)
            tabs = w;
    }
    ASSERT_NE(nullptr, tabs) << Narrow(Ui().Describe());
    RECT bar;
    ::GetWindowRect(tabs, &bar);
    // "Scene 1" (the current scene: a click there changes nothing) comes
    // first, "+" right after it: the first click that changes the tabs.
    const LONG step = std::max<LONG>(2, (bar.bottom - bar.top) / 4);
    bool added = false;
    LONG plus = bar.left;
    for (LONG x = bar.left + step; x < bar.right && !added; x += step) {
        const ScreenPicture before = ScreenPicture::Take(bar);
        plus = x;
        XInput::Click({x, (bar.top + bar.bottom) / 2});
        Settle();
        added = Waiting::Until([&] { return ScreenPicture::Take(bar).CountDifferent(before) > 20; }, 300);
    }
    ASSERT_TRUE(added) << "no tab added a scene";

    const std::wstring path = WorkFile(L"scenes.vkp");
    SaveProjectAs(path);
    const ProjectSummary saved = ProjectSummary::Read(path);
    EXPECT_EQ(2, saved.scenes) << Narrow(saved.Describe());
    EXPECT_EQ(1, saved.currentScene);
    EXPECT_TRUE(saved.objects.empty()) << Narrow(saved.Describe());

    // Back on the first tab (halfway to where "+" was), the first scene shows
    // its rectangle again.
    XInput::Click({(bar.left + plus) / 2, (bar.top + bar.bottom) / 2});
    Settle();
    const std::wstring again = WorkFile(L"scenes-2.vkp");
    SaveProjectAs(again);
    const ProjectSummary first = ProjectSummary::Read(again);
    EXPECT_EQ(2, first.scenes) << Narrow(first.Describe());
    EXPECT_EQ(0, first.currentScene);
    EXPECT_EQ(1u, first.objects.size()) << Narrow(first.Describe());
}

TEST_F(Animation, ExportAnimationWritesAnAnimatedGifOfEveryFrame)
{
    FindStrip();
    const RECT page = PageRect();
    const LONG w = page.right - page.left;
    const RECT shape = DrawRectangle(0.125, 1.0 / 3, 0.25, 0.5);
    ASSERT_NO_FATAL_FAILURE(AddKeyframeAt(0));
    ASSERT_NO_FATAL_FAILURE(MoveAndKeyframeAt(4, shape, w / 3));

    ChooseMenu({L"Animation", L"Export Animation"});
    HWND dialog = WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    WCHAR caption[64] = {};
    ::GetWindowTextW(dialog, caption, 64);
    EXPECT_EQ(std::wstring(L"Export Animation"), caption);
    WCHAR format[64] = {};
    ::GetDlgItemTextW(dialog, IDC_EXPORT_ANIM_FORMAT, format, 64);
    EXPECT_EQ(std::wstring(L"Animated GIF (Internal Encoder)"), format);

    const std::wstring path = WorkFile(L"export.gif");
    ::DeleteFileW(path.c_str());
    ClickDialogButton(dialog, L"Export");
    AnswerFileDialog(path);
    auto info = [&] {
        WCHAR text[128] = {};
        ::GetDlgItemTextW(dialog, IDC_EXPORT_ANIM_INFO, text, 128);
        return std::wstring(text);
    };
    EXPECT_TRUE(Waiting::Until([&] { return info().rfind(L"Exported", 0) == 0; })) << Narrow(info());
    EXPECT_EQ(0u, info().rfind(L"Exported 5 frames, File: ", 0)) << Narrow(info());
    std::vector<int> delays;
    EXPECT_EQ(5, GifImageCount(path, &delays));
    // A new document's 30 frames a second: frame n starts at round(n x 100 / 30) hundredths.
    EXPECT_EQ((std::vector<int>{3, 4, 3, 3, 4}), delays);

    ClickDialogButton(::IsWindow(dialog) ? dialog : WaitForDialog(), L"Close");
    EXPECT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(program.Answers());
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

// The keyframe menu's sub-menus: every easing and keyframe item is there to
// choose; the chosen easings are saved with their keyframes.
TEST_F(Animation, EasingsChosenFromTheKeyframeMenuAreSavedWithTheKeyframes)
{
    FindStrip();
    const RECT page = PageRect();
    const RECT shape = DrawRectangle(0.125, 1.0 / 3, 0.25, 0.5);
    ASSERT_NO_FATAL_FAILURE(AddKeyframeAt(0));
    ASSERT_NO_FATAL_FAILURE(MoveAndKeyframeAt(10, shape, (page.right - page.left) / 4));

    auto expectEnabled = [&](const wchar_t* name, bool enabled) {
        const UiElement item = ShownMenuItem(name);
        EXPECT_NE(nullptr, item.window) << Narrow(name) << "\n" << Narrow(Ui().Describe());
        EXPECT_EQ(enabled, item.Enabled()) << Narrow(name);
    };
    ASSERT_NE(nullptr, OpenStripMenu(MotionRowAt(10), {L"Easing Motion", L"Linear"}).window);
    for (const wchar_t* name :
         {L"Linear", L"Smooth 1", L"Smooth 2", L"Smooth 3", L"Rubber Band", L"Bounce", L"Overshoot", L"Custom Motion"})
        expectEnabled(name, true);
    CloseMenus();
    ASSERT_NE(nullptr, OpenStripMenu(MotionRowAt(10), {L"Keyframes", L"Copy"}).window);
    for (const wchar_t* name :
         {L"Copy", L"Add Mirror Keyframe", L"Copy to All in Same Lane", L"Remove Duplicates in Lane", L"Split"})
        expectEnabled(name, true);
    expectEnabled(L"Paste", false); // nothing copied yet
    CloseMenus();

    // Without a selection the easing goes to the keyframe under the pointer;
    // after a click on a keyframe, to that one.
    ChooseFromStripMenu(MotionRowAt(10), {L"Easing Motion", L"Smooth 2", L"Both"});
    XInput::Click(MotionRowAt(0));
    Settle();
    ChooseFromStripMenu(MotionRowAt(0), {L"Easing Motion", L"Bounce", L"End"});
    const ProjectSummary saved = Saved(L"easing.vkp");
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    EXPECT_EQ((std::vector<int>{0, 10}), saved.objects[0].motionFrames) << Narrow(saved.Describe());
    EXPECT_EQ((std::vector<int>{12, 4}), saved.objects[0].motionEasings) << Narrow(saved.Describe());
}

TEST_F(Animation, AKeyframeCopiedAndPastedFromTheKeyframeMenu)
{
    FindStrip();
    const RECT page = PageRect();
    const RECT shape = DrawRectangle(0.125, 1.0 / 3, 0.25, 0.5);
    ASSERT_NO_FATAL_FAILURE(AddKeyframeAt(0));
    ASSERT_NO_FATAL_FAILURE(MoveAndKeyframeAt(10, shape, (page.right - page.left) / 4));

    ChooseFromStripMenu(MotionRowAt(10), {L"Keyframes", L"Copy"});
    ChooseFromStripMenu(MotionRowAt(20), {L"Keyframes", L"Paste"});
    const ProjectSummary saved = Saved(L"paste.vkp");
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    const ProjectSummary::Object& o = saved.objects[0];
    ASSERT_EQ((std::vector<int>{0, 10, 20}), o.motionFrames) << Narrow(saved.Describe());
    EXPECT_EQ(o.motionX[1], o.motionX[2]) << Narrow(saved.Describe());
    EXPECT_NE(o.motionX[0], o.motionX[2]) << Narrow(saved.Describe());
}

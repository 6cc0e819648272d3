// Animation groups (packages) made from the Object menu's Grouping: created
// and undone, unpacked, edited inside with a clone following, reloaded,
// compacted and rebuilt on opening, made by the timeline's question, and an
// edit inside saved on every way out.
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "objects/DrawObjectTypes.h"
#include "resources/Resource.h"
#include "tests/program/ProjectSummary.h"
#include "tests/program/TimelineScenario.h"

#include <functional>
#include <thread>

namespace {

class Packages : public TimelineScenario
{
protected:
    // Three rectangles in a row across the page; the screen rectangle that holds them.
    RECT DrawThree()
    {
        const RECT first = DrawRectangle(0.1, 0.3, 0.25, 0.5);
        DrawRectangle(0.35, 0.3, 0.5, 0.5);
        const RECT last = DrawRectangle(0.6, 0.3, 0.75, 0.5);
        return {first.left, first.top, last.right, last.bottom};
    }
    // A click on the page where nothing lies: no handles in the picture.
    void Deselect()
    {
        XInput::Click({PageRect().right - 5, PageRect().top + 5});
        Settle();
    }
    void Grouping(const std::wstring& item)
    {
        ChooseMenu({L"Object", L"Grouping", item});
        Settle();
    }
    // The Reload Animation Group dialog answered with one of its picture buttons.
    void Reload(int button)
    {
        Grouping(L"Reload Animation Group");
        const HWND dialog = WaitForDialog();
        ASSERT_NE(nullptr, dialog) << Narrow(Ui().Describe());
        EXPECT_EQ(L"Reload from Package", UiMap::TextOf(dialog));
        const HWND option = ::GetDlgItem(dialog, button);
        ASSERT_NE(nullptr, option);
        RECT r;
        ::GetWindowRect(option, &r);
        XInput::Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        ASSERT_TRUE(WaitForNoDialog());
        Settle();
    }
    // Every group compacted (the question, then the reminder to save) and
    // the project saved under that name with the placeholders.
    void CompactAllAndSave(const std::wstring& path)
    {
        ChooseMenu({L"Edit", L"Select All"});
        ChooseMenu({L"Object", L"Grouping", L"Compact Package"});
        HWND question = WaitForDialog();
        ASSERT_NE(nullptr, question);
        EXPECT_NE(std::wstring::npos, DialogText(question).find(L"This will Compact the Package"));
        ClickDialogButton(question, L"OK");
        HWND reminder = WaitForDialog();
        ASSERT_NE(nullptr, reminder);
        EXPECT_NE(std::wstring::npos, DialogText(reminder).find(L"Now is the time to save the file."));
        ClickDialogButton(reminder, L"OK");
        ASSERT_TRUE(WaitForNoDialog());
        SaveProjectAs(path);
        const ProjectSummary compact = ProjectSummary::Read(path);
        ASSERT_EQ(2u, compact.objects.size()) << Narrow(compact.Describe());
        for (const ProjectSummary::Object& o : compact.objects) {
            const SIZE outer = SizeOf(o.outer);
            EXPECT_EQ(outer.cx / 5, o.picture.cx);
            EXPECT_EQ(outer.cy / 5, o.picture.cy);
        }
    }
    // A rectangle made an animation group with a clone over it, saved.
    ProjectSummary GroupWithClone(const std::wstring& name)
    {
        DrawRectangle(0.2, 0.2, 0.5, 0.5);
        Grouping(L"Create Animation Group");
        Grouping(L"Clone Package");
        return Saved(name);
    }
};

// The drawn project again, its one object made a package, under another name.
bool PackTheOnlyObject(const std::wstring& from, const std::wstring& to)
{
    CZelkoraDoc document;
    if (!document.OnOpenDocument(from.c_str()) || document.Objects.GetCount() != 1)
        return false;
    return document.CreatePackage(document.Objects.GetHead(), CDrawObjectList()) != nullptr &&
           document.OnSaveDocument(to.c_str());
}

// A file's last write, read without opening it.
ULONGLONG WriteTime(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

ULONGLONG SizeOfFile(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

POINT Centre(const RECT& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace

TEST_F(Packages, DoubleClickOpensTheEditorAndUpdateAndCloseMovesThePackage)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    const RECT page = PageBounds();
    const std::wstring drawn = WorkFile(L"package-0.vkp");
    SaveProjectAs(drawn);
    const std::wstring packed = WorkFile(L"package-1.vkp");
    ASSERT_TRUE(PackTheOnlyObject(drawn, packed));
    const ProjectSummary before = ProjectSummary::Read(packed);
    ASSERT_EQ(1u, before.objects.size()) << Narrow(before.Describe());

    ASSERT_NO_FATAL_FAILURE(CloseAllAndOpen(packed));
    const HWND parent = CanvasView();

    // A double click on the package, where the rectangle was drawn on the
    // page, opens its members in an editor of their own.
    const RECT reopened = PageBounds();
    const POINT centre = Centre(shape);
    XInput::DoubleClick({centre.x - page.left + reopened.left, centre.y - page.top + reopened.top});
    ASSERT_TRUE(Waiting::Until([&] { return CanvasView() != nullptr && CanvasView() != parent; }))
        << Narrow(Ui().Describe());
    Settle();
    EXPECT_EQ(nullptr, WaitForDialog(500)) << "the editor asks for no frame size";

    // The member moves 10 pixels right; Alt+Z writes it back and closes the editor.
    XInput::Click(Centre(PageBounds()));
    Settle();
    for (int i = 0; i < 10; ++i)
        XInput::Key("Right");
    Settle();
    XInput::Key("alt+z");
    ASSERT_TRUE(Waiting::Until([&] { return CanvasView() == parent; })) << Narrow(Ui().Describe());
    Settle();

    XInput::Click({PageRect().right - 5, PageRect().top + 5});
    const std::wstring updated = WorkFile(L"package-2.vkp");
    SaveProjectAs(updated);
    const ProjectSummary after = ProjectSummary::Read(updated);
    ASSERT_EQ(1u, after.objects.size()) << Narrow(after.Describe());
    EXPECT_EQ(before.objects[0].outer.left + 10, after.objects[0].outer.left);
    EXPECT_EQ(before.objects[0].outer.top, after.objects[0].outer.top);
    EXPECT_TRUE(program.Answers());
}

TEST_F(Packages, CreateAnimationGroupKeepsThePictureAndUndoBringsTheObjectsBack)
{
    DrawThree();
    Deselect();
    const ScreenPicture before = ScreenPicture::Take(PageRect());
    const ProjectSummary drawn = Saved(L"group-0.vkp");
    ASSERT_EQ(3u, drawn.objects.size()) << Narrow(drawn.Describe());

    ChooseMenu({L"Edit", L"Select All"});
    Grouping(L"Create Animation Group");
    const ProjectSummary grouped = Saved(L"group-1.vkp");
    ASSERT_EQ(1u, grouped.objects.size()) << Narrow(grouped.Describe());
    EXPECT_TRUE(grouped.objects[0].package);
    EXPECT_EQ(OBJ_BITMAPC, grouped.objects[0].type);
    // The one object shows what the three showed.
    Deselect();
    const ScreenPicture after = ScreenPicture::Take(PageRect());
    EXPECT_LT(after.CountDifferent(before), before.Width() * before.Height() / 200);

    ChooseMenu({L"Edit", L"Undo"});
    Settle();
    const ProjectSummary undone = Saved(L"group-2.vkp");
    ASSERT_EQ(3u, undone.objects.size()) << Narrow(undone.Describe());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(::EqualRect(&drawn.objects[i].outer, &undone.objects[i].outer)) << i;
}

TEST_F(Packages, UnpackPutsTheMembersBackWhereTheyWere)
{
    DrawThree();
    const ProjectSummary drawn = Saved(L"unpack-0.vkp");
    ASSERT_EQ(3u, drawn.objects.size()) << Narrow(drawn.Describe());
    ChooseMenu({L"Edit", L"Select All"});
    Grouping(L"Create Animation Group");
    // The new group is selected: Unpack takes it apart again.
    Grouping(L"Unpack from Animation Group");
    const ProjectSummary unpacked = Saved(L"unpack-1.vkp");
    ASSERT_EQ(3u, unpacked.objects.size()) << Narrow(unpacked.Describe());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(unpacked.objects[i].package) << i;
        EXPECT_TRUE(::EqualRect(&drawn.objects[i].outer, &unpacked.objects[i].outer)) << i;
    }
}

TEST_F(Packages, EditInsideChangesTheGroupAndItsCloneMadeBefore)
{
    const ProjectSummary cloned = GroupWithClone(L"inside-0.vkp");
    ASSERT_EQ(2u, cloned.objects.size()) << Narrow(cloned.Describe());
    const ProjectSummary::Object& package = cloned.objects[0];
    const ProjectSummary::Object& clone = cloned.objects[1];
    ASSERT_TRUE(package.package);
    ASSERT_NE(0, package.linkId);
    EXPECT_EQ(package.linkId, clone.linkSource);
    EXPECT_EQ(package.pictureHash, clone.pictureHash);

    // The clone is selected: Edit Inside opens its package's members.
    const HWND parent = CanvasView();
    Grouping(L"Edit Inside");
    ASSERT_TRUE(Waiting::Until([&] { return CanvasView() != nullptr && CanvasView() != parent; }))
        << Narrow(Ui().Describe());
    Settle();
    EXPECT_EQ(nullptr, WaitForDialog(500)) << "the editor asks for no frame size";
    // The member, in the middle of the editor's view, gets narrower (the
    // clone keeps its box: a larger picture would be fitted into it on
    // saving); Alt+Z writes it back.
    XInput::Click(Centre(PageBounds()));
    Settle();
    for (int i = 0; i < 20; ++i)
        XInput::Key("shift+Left");
    Settle();
    XInput::Key("alt+z");
    ASSERT_TRUE(Waiting::Until([&] { return CanvasView() == parent; })) << Narrow(Ui().Describe());
    Settle();

    const ProjectSummary updated = Saved(L"inside-1.vkp");
    ASSERT_EQ(2u, updated.objects.size()) << Narrow(updated.Describe());
    EXPECT_NE(package.pictureHash, updated.objects[0].pictureHash) << Narrow(updated.Describe());
    EXPECT_LT(updated.objects[0].picture.cx, package.picture.cx) << Narrow(updated.Describe());
    EXPECT_EQ(updated.objects[0].pictureHash, updated.objects[1].pictureHash) << Narrow(updated.Describe());

    // Undone and redone, the clone still shows its package's new picture.
    ChooseMenu({L"Edit", L"Undo"});
    Settle();
    ChooseMenu({L"Edit", L"Redo"});
    Settle();
    const ProjectSummary redone = Saved(L"inside-2.vkp");
    ASSERT_EQ(2u, redone.objects.size()) << Narrow(redone.Describe());
    EXPECT_EQ(updated.objects[0].pictureHash, redone.objects[0].pictureHash) << Narrow(redone.Describe());
    EXPECT_EQ(updated.objects[0].pictureHash, redone.objects[1].pictureHash) << Narrow(redone.Describe());
    EXPECT_TRUE(program.Answers());
}

TEST_F(Packages, ReloadWithEachOption)
{
    const RECT shape = DrawRectangle(0.2, 0.2, 0.5, 0.4);
    Grouping(L"Create Animation Group");
    const SIZE built = SizeOf(Saved(L"reload-0.vkp").objects.at(0).outer);
    // Wider by the keyboard.
    XInput::Click(Centre(shape));
    Settle();
    for (int i = 0; i < 20; ++i)
        XInput::Key("shift+Right");
    Settle();
    const SIZE wide = SizeOf(Saved(L"reload-1.vkp").objects.at(0).outer);
    ASSERT_GT(wide.cx, built.cx);

    // "I don't want to do anything..." and keeping the current ratio leave the box.
    ASSERT_NO_FATAL_FAILURE(Reload(IDC_RELOAD_NOTHING));
    EXPECT_EQ(wide.cx, SizeOf(Saved(L"reload-2.vkp").objects.at(0).outer).cx);
    ASSERT_NO_FATAL_FAILURE(Reload(IDC_RELOAD_KEEP_RATIO));
    const SIZE kept = SizeOf(Saved(L"reload-3.vkp").objects.at(0).outer);
    EXPECT_EQ(wide.cx, kept.cx);
    EXPECT_EQ(wide.cy, kept.cy);
    // The package's ratio at the current width: taller.
    ASSERT_NO_FATAL_FAILURE(Reload(IDC_RELOAD_PACKAGE_RATIO));
    const SIZE ratio = SizeOf(Saved(L"reload-4.vkp").objects.at(0).outer);
    EXPECT_EQ(wide.cx, ratio.cx);
    EXPECT_NEAR(wide.cx * built.cy / built.cx, ratio.cy, 1);
    // Back to the size it was made at.
    ASSERT_NO_FATAL_FAILURE(Reload(IDC_RELOAD_ORIGINAL_SIZE));
    const SIZE original = SizeOf(Saved(L"reload-5.vkp").objects.at(0).outer);
    EXPECT_EQ(built.cx, original.cx);
    EXPECT_EQ(built.cy, original.cy);
}

TEST_F(Packages, CompactedGroupsAreRebuiltOnceWhenOpenedAgain)
{
    const ProjectSummary whole = GroupWithClone(L"compact-0.vkp");
    ASSERT_EQ(2u, whole.objects.size()) << Narrow(whole.Describe());
    Deselect();
    const ScreenPicture before = ScreenPicture::Take(PageRect());

    const std::wstring path = WorkFile(L"compact-1.vkp");
    ASSERT_NO_FATAL_FAILURE(CompactAllAndSave(path));

    // Opened again, the pictures are rebuilt from the members and the file
    // saved once more. The file is read only when written: a reader holding
    // it open would keep the program from replacing it.
    const ULONGLONG written = WriteTime(path);
    ASSERT_NO_FATAL_FAILURE(CloseAllAndOpen(path));
    EXPECT_TRUE(Waiting::Until([&] { return WriteTime(path) != written; })) << "the file is not saved again";
    EXPECT_TRUE(WaitForNoDialog()) << Narrow(UiMap::TextOf(Ui().Dialog())) << ": " << Narrow(DialogText(Ui().Dialog()));
    const ProjectSummary rebuilt = ProjectSummary::Read(path);
    ASSERT_EQ(2u, rebuilt.objects.size()) << Narrow(rebuilt.Describe());
    EXPECT_EQ(whole.objects[0].pictureHash, rebuilt.objects[0].pictureHash) << Narrow(rebuilt.Describe());
    EXPECT_EQ(whole.objects[1].pictureHash, rebuilt.objects[1].pictureHash) << Narrow(rebuilt.Describe());
    // Saved again as Save writes it, the pictures packed.
    const std::wstring again = WorkFile(L"compact-2.vkp");
    SaveProjectAs(again);
    EXPECT_EQ(SizeOfFile(again), SizeOfFile(path));
    Deselect();
    const ScreenPicture after = ScreenPicture::Take(PageRect());
    EXPECT_LT(after.CountDifferent(before), before.Width() * before.Height() / 200);
    EXPECT_TRUE(program.Answers());
}

// Opened again, the rebuilt pictures are where the history starts: nothing
// to undo at first, and undoing an edit never brings the placeholders back.
TEST_F(Packages, UndoAfterOpeningACompactedProjectKeepsTheRebuiltPictures)
{
    const ProjectSummary whole = GroupWithClone(L"undo-compact-0.vkp");
    ASSERT_EQ(2u, whole.objects.size()) << Narrow(whole.Describe());
    const std::wstring path = WorkFile(L"undo-compact-1.vkp");
    ASSERT_NO_FATAL_FAILURE(CompactAllAndSave(path));
    const ULONGLONG written = WriteTime(path);
    ASSERT_NO_FATAL_FAILURE(CloseAllAndOpen(path));
    ASSERT_TRUE(Waiting::Until([&] { return WriteTime(path) != written; })) << "the file is not saved again";
    ASSERT_TRUE(WaitForNoDialog());
    Settle();
    EXPECT_FALSE(MenuItem({L"Edit", L"Undo"}).Enabled());

    DrawRectangle(0.6, 0.6, 0.8, 0.8);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(XInput::Key("ctrl+z"));
        Settle();
    }
    EXPECT_FALSE(MenuItem({L"Edit", L"Undo"}).Enabled());
    const ProjectSummary undone = Saved(L"undo-compact-2.vkp");
    ASSERT_EQ(2u, undone.objects.size()) << Narrow(undone.Describe());
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(whole.objects[i].picture.cx, undone.objects[i].picture.cx) << Narrow(undone.Describe());
        EXPECT_EQ(whole.objects[i].pictureHash, undone.objects[i].pictureHash) << Narrow(undone.Describe());
    }
    EXPECT_TRUE(program.Answers());
}

TEST_F(Packages, YesToTheTimelinesQuestionAnimatesTheGroupAsOneObject)
{
    FindStrip();
    const RECT row = DrawThree();
    ChooseMenu({L"Edit", L"Select All"});
    // A keyframe for the three asks whether they become one animation group.
    XInput::Click(RulerAt(0), 3);
    const UiElement add = WaitForControl(L"Add Keyframe");
    ASSERT_NE(nullptr, add.window) << Narrow(Ui().Describe());
    XInput::Click(add.Centre());
    const HWND question = WaitForDialog();
    ASSERT_NE(nullptr, question);
    EXPECT_NE(std::wstring::npos, DialogText(question).find(L"You are adding GROUP of objects to timeline."));
    ClickDialogButton(question, L"Yes");
    ASSERT_TRUE(WaitForNoDialog());
    Settle();
    const ProjectSummary keyed = Saved(L"timeline-0.vkp");
    ASSERT_EQ(1u, keyed.objects.size()) << Narrow(keyed.Describe());
    EXPECT_TRUE(keyed.objects[0].package);
    EXPECT_NE(0, keyed.objects[0].trackId);
    EXPECT_EQ(std::vector<int>{0}, keyed.objects[0].motionFrames) << Narrow(keyed.Describe());

    // Moved and keyframed at frame 20, it plays as one object.
    const RECT middle = {(row.left + row.right) / 2 - 4, row.top, (row.left + row.right) / 2 + 4, row.bottom};
    ASSERT_NO_FATAL_FAILURE(MoveAndKeyframeAt(20, middle, (PageRect().right - PageRect().left) / 8));
    const ProjectSummary moved = Saved(L"timeline-1.vkp");
    ASSERT_EQ(1u, moved.objects.size()) << Narrow(moved.Describe());
    EXPECT_EQ((std::vector<int>{0, 20}), moved.objects[0].motionFrames) << Narrow(moved.Describe());

    const RECT page = PageRect();
    EXPECT_TRUE(ChangesWhilePlaying({page.left, row.top, page.right, row.bottom}))
        << "the group does not move during playback";
    XInput::Key("space");
    Settle();
    EXPECT_TRUE(program.Answers());
}

// An edit inside a group, answered Yes on the way out, reaches the saved
// project whichever way the program or the project's window is left: the
// editor is asked before the project it writes into.
TEST_F(Packages, AnEditInsideKeptOnTheWayOutIsSavedWithTheProject)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    const RECT page = PageBounds();
    const std::wstring drawn = WorkFile(L"way-out.vkp");
    SaveProjectAs(drawn);
    const std::wstring packed = WorkFile(L"way-out-packed.vkp");
    ASSERT_TRUE(PackTheOnlyObject(drawn, packed));
    const ProjectSummary before = ProjectSummary::Read(packed);
    ASSERT_EQ(1u, before.objects.size()) << Narrow(before.Describe());

    std::thread session;
    DWORD_PTR sessionAnswer = 99;
    // A failed step leaves by a return: the question's thread ends first.
    struct JoinOnReturn
    {
        std::thread& thread;
        ~JoinOnReturn()
        {
            if (thread.joinable())
                thread.join();
        }
    } joinSession{session};
    struct Way
    {
        const wchar_t* name;
        std::function<void(HWND projectFrame)> take;
        enum class Closes { nothing, project, program } closes;
    };
    const Way ways[] = {
        {L"project-window", [](HWND frame) { ::PostMessageW(frame, WM_SYSCOMMAND, SC_CLOSE, 0); }, Way::Closes::project},
        {L"close-all", [&](HWND) { ChooseMenu({L"Window", L"Close All"}); }, Way::Closes::project},
        {L"end-session",
         [&](HWND) {
             session = std::thread([&] {
                 ::SendMessageTimeoutW(program.MainWindow(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                       Waiting::kProgramMs, &sessionAnswer);
             });
         },
         Way::Closes::nothing},
        {L"close-box", [&](HWND) { ::PostMessageW(program.MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); }, Way::Closes::program},
        {L"exit", [&](HWND) { ChooseMenu({L"File", L"Exit"}); }, Way::Closes::program},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(Narrow(way.name));
        if (!program.Running()) {
            ASSERT_NO_FATAL_FAILURE(StartProgram());
        }
        const std::wstring path = WorkFile(std::wstring(L"way-out-") + way.name + L".vkp");
        ASSERT_TRUE(::CopyFileW(packed.c_str(), path.c_str(), FALSE));
        ASSERT_NO_FATAL_FAILURE(CloseAllAndOpen(path));
        const HWND project = CanvasView();
        const HWND projectFrame = ::GetParent(project);

        // The group lies where the rectangle was drawn on the page.
        const RECT reopened = PageBounds();
        const POINT centre = Centre(shape);
        XInput::Click({centre.x - page.left + reopened.left, centre.y - page.top + reopened.top});
        Settle();
        Grouping(L"Edit Inside");
        ASSERT_TRUE(Waiting::Until([&] { return CanvasView() != nullptr && CanvasView() != project; }))
            << Narrow(Ui().Describe());
        Settle();
        // The member is dragged 10 pixels right.
        const POINT from = Centre(PageBounds());
        XInput::Drag(from, {from.x + 10, from.y});
        ASSERT_TRUE(Waiting::Until([&] { return UiMap::TextOf(::GetParent(CanvasView())) == L"Group*"; }))
            << Narrow(UiMap::TextOf(::GetParent(CanvasView())));

        way.take(projectFrame);
        for (const std::wstring& name : {std::wstring(L"Group"), path}) {
            HWND question = nullptr;
            ASSERT_TRUE(Waiting::Until([&] {
                question = Ui().Dialog();
                return question != nullptr && DialogText(question).find(L"Save changes to ") != std::wstring::npos;
            })) << "no question about " << Narrow(name);
            ASSERT_NE(std::wstring::npos, DialogText(question).find(L"Save changes to " + name + L"?"))
                << Narrow(DialogText(question));
            ClickDialogButton(question, L"Yes");
            ASSERT_TRUE(Waiting::Until([&] { return Ui().Dialog() != question; }));
        }
        if (session.joinable()) {
            session.join();
            EXPECT_EQ(1u, sessionAnswer);
        }
        if (way.closes == Way::Closes::program)
            EXPECT_EQ(0, program.WaitForExit(Waiting::kProgramMs));
        else if (way.closes == Way::Closes::project)
            EXPECT_TRUE(Waiting::Until([&] { return !::IsWindow(projectFrame); }));
        else
            EXPECT_TRUE(WaitForNoDialog());
        EXPECT_TRUE(Waiting::Until([&] {
            const ProjectSummary saved = ProjectSummary::Read(path);
            return saved.objects.size() == 1 && saved.objects[0].outer.left == before.objects[0].outer.left + 10;
        })) << Narrow(ProjectSummary::Read(path).Describe());
    }
}

/*
 * Exercises the commands for objects that play an FBF file: editing the settings, copying the file
 * to the cache and extracting its frames as bitmaps. Commands are sent to a real canvas view as
 * WM_COMMAND messages, and a fake host routes them to the handlers. The settings dialog runs for
 * real in the first test; the later command tests replace it through a static hook that plays the
 * user's part. A fresh twelve-frame file is written for each test, while the cache folder, the
 * hooks and the library pointer are shared state that the fixture must clear again.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>

#include "animexport/CFBFDlg.h"
#include "animexport/CFbfObjectCommands.h"
#include "core/CAppServices.h"
#include "core/CUserDiffData.h"
#include "imaging/CFBFLibrary.h"
#include "resources/Resource.h"
#include "tests/imaging/FbfTestFile.h"
#include "tests/imaging/ScratchFolder.h"
#include "tests/support/FakeUserPrompt.h"
#include "tests/support/ModalStep.h"
#include "tests/view/CommandUITestSupport.h"
#include "tests/view/FakeCanvasCommandHost.h"
#include "tests/view/ViewTestSupport.h"

namespace {

// Twice as wide as high; the extract test relies on this 2 : 1 ratio when it checks how the frames
// are fitted.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 8;
// A name of this test's own in the shared cache folder.
constexpr const wchar_t* kName = L"fbf-object-test.fbf";
// The name a copy gets when the cache already holds a file called kName with a different length.
constexpr const wchar_t* kCopyName = L"fbf-object-test_copy.fbf";

// `count` frames of 16 x 8 grey pictures, each a shade of its own.
void WriteFrames(const CString& path, int count, int rate = 12)
{
    std::vector<FbfFrameRecord> frames;
    for (int i = 0; i < count; ++i) {
        CISImageEx image;
        image.Create(kFrameWidth, kFrameHeight, 24);
        // A row is 16 x 3 = 48 bytes, a multiple of four, so rows need no padding and one fill
        // covers the picture. The shades run 10, 20, 30 and so on, and fit a byte up to 25 frames.
        std::memset(image.GetBits(), 10 * (i + 1), kFrameWidth * kFrameHeight * 3);
        frames.push_back({FbfPngRecord(image), "Frame"});
    }
    WriteFbf(path, frames, rate);
}

CString CachePath(LPCTSTR name)
{
    // This is a real folder of the user, not the scratch folder, so whatever a test puts here
    // outlives it unless it is deleted.
    return CUserDiffData(L"Pantello", L"FBFcache").GetUserFilePath(name);
}

// Sets up a document, a view and an FBF library around one animation file. SetUp leaves exactly
// one undo snapshot, and the snapshot counts in the tests start from that 1.
class FbfObjectTest : public CanvasFixture<>
{
protected:
    FakeCanvasCommandHost commands;

    FbfObjectTest() : CanvasFixture(400, 300)
    {
        commands.OnFindCanvasCommand = [](UINT id) { return CFbfObjectCommands::Find(id); };
        document.UndoDepth = 20;
        document.AnimationMode = 0;
        // The commands reach the library through this global pointer. It points into the fixture,
        // so TearDown has to clear it before the member is destroyed.
        CAppServices::m_pFBFLibrary = &library;
    }
    void SetUp() override
    {
        ASSERT_TRUE(Show(400, 300));
        document.SaveUndoState(kUndoObjects);
        path = folder.File(kName);
        WriteFrames(path, 12);
        // Files left by an interrupted run would change which name a copy gets.
        RemoveCacheFiles();
    }
    void TearDown() override
    {
        // The hooks are static and hold lambdas that capture a test's locals by reference, so one
        // left set would be called with dangling references by a later test.
        CFbfObjectCommands::s_dialogSeam = nullptr;
        CFbfObjectCommands::s_newObjectSeam = nullptr;
        CAppServices::m_pFBFLibrary = nullptr;
        RemoveCacheFiles();
    }
    // Deleting a file that isn't there just fails, and the result is ignored, so this can be
    // called at any time.
    static void RemoveCacheFiles()
    {
        ::DeleteFileW(CachePath(kName));
        ::DeleteFileW(CachePath(kCopyName));
    }

    // An animation object of the file, active.
    CDrawObject* AddAnimation(const CString& file)
    {
        // The object is made in the document and then selected, because the commands act on the
        // view's active object. Its frame is 200 x 100, the same 2 : 1 shape as the pictures.
        CDrawObject* object = document.InsertNewObject();
        object->InitAsFrameAnimation(CRect(20, 30, 220, 130), file, L"Clip", FALSE);
        view.SetSelection(object);
        return object;
    }
    // SendMessage returns after the handler has finished, dialog and prompts included, so the
    // results can be checked on the next line.
    void Command(UINT id) { view.SendMessage(WM_COMMAND, id, 0); }
    int Snapshots() const { return static_cast<int>(document.UndoList.GetCount()); }
    int Count() const { return static_cast<int>(document.Objects.GetCount()); }

    ScratchFolder folder;
    CString path;
    CFBFLibrary library;
};

// Runs the settings dialog for real; the step works it, then it ends.
INT_PTR RunStepping(CFBFDlg& dialog, const std::function<void(CFBFDlg&)>& step)
{
    // Neither IDOK nor IDCANCEL, so a dialog that never ran can't pass for an answered one.
    INT_PTR answer = -1;
    RunWithModalStep([&] { answer = dialog.DoModal(); }, [&] { step(dialog); });
    return answer;
}

} // namespace

TEST_F(FbfObjectTest, DialogShowsACacheFileAsMyDocumentsAndItsCopyButtonAsksForTheCopy)
{
    const struct
    {
        const char* name;
        CString file;
        CString shown;
        BOOL copyEnabled;
    } cases[] = {
        {"bare name", L"clip.fbf", L"<My Documents>clip.fbf", FALSE},
        {"full path", L"D:\\anim\\clip.fbf", L"D:\\anim\\clip.fbf", TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFBFDlg dialog(&view);
        dialog.m_externalFile = c.file;
        CString shown;
        // Neither TRUE nor FALSE, so both rows fail if the step never reads the button.
        BOOL copyEnabled = -1;
        const INT_PTR answer = RunStepping(dialog, [&](CFBFDlg& d) {
            d.GetDlgItemText(CFBFDlg::kIdExternalFile, shown);
            copyEnabled = d.GetDlgItem(CFBFDlg::kIdCopy)->IsWindowEnabled();
            d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, answer);
        EXPECT_EQ(c.shown, shown);
        EXPECT_EQ(c.copyEnabled, copyEnabled);
        EXPECT_EQ(0, dialog.m_copyRequested);
    }

    // The step doesn't call EndDialog here: clicking the copy button must itself close the dialog
    // with IDOK and leave the request in m_copyRequested.
    CFBFDlg dialog(&view);
    dialog.m_externalFile = L"D:\\anim\\clip.fbf";
    const INT_PTR answer = RunStepping(dialog, [](CFBFDlg& d) {
        // CheckDlgButton doesn't clear the other buttons of a group as a user's click would, so
        // the old choice is unchecked by hand.
        d.CheckDlgButton(CFBFDlg::kIdRepeating, BST_UNCHECKED);
        d.CheckDlgButton(CFBFDlg::kIdStretch, BST_CHECKED);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CFBFDlg::kIdCopy, BN_CLICKED), 0);
    });
    EXPECT_EQ(IDOK, answer);
    EXPECT_EQ(1, dialog.m_copyRequested);
    EXPECT_EQ(1, dialog.m_display);
}

TEST_F(FbfObjectTest, PropertiesFillTheDialogAndWriteItsChoices)
{
    CDrawObject* object = AddAnimation(path);
    // Each value is chosen so that the dialog's choice below changes it, apart from the loop flag.
    // FBFPremultiplied and m_blending are opposites: 0 here is offered as 1, and 0 chosen in the
    // dialog is stored as 1.
    object->FBFLoop = 1, object->FBFReverse = 0, object->FBF_stretchy = 0, object->FBFPremultiplied = 0;
    object->FBFSpeed = 1.5;
    const int id = object->FBF_ID;
    ASSERT_NE(0, id);
    bool openDuring = true;
    CFBFDlg* seen = nullptr;
    // The fields are copied out one by one while the dialog exists; after the command, the pointer
    // in seen is merely compared with null.
    CFBFDlg offered;
    CFbfObjectCommands::s_dialogSeam = [&](CFBFDlg& dialog) {
        seen = &dialog;
        offered.m_externalFile = dialog.m_externalFile, offered.m_internalId = dialog.m_internalId;
        offered.m_loop = dialog.m_loop, offered.m_reverse = dialog.m_reverse, offered.m_display = dialog.m_display;
        offered.m_blending = dialog.m_blending, offered.m_speed = dialog.m_speed, offered.m_frames = dialog.m_frames;
        offered.m_fileFrameRate = dialog.m_fileFrameRate;
        // The library must have closed the file by the time the dialog is up; the checks after the
        // command expect it open again.
        openDuring = library.m_items.GetHead()->m_store.IsOpen() != FALSE;
        // "Stretch to Object Size" and "PRE-Multiplied ".
        dialog.m_display = 1, dialog.m_blending = 0, dialog.m_reverse = 1, dialog.m_speed = 2.0f;
        return static_cast<INT_PTR>(IDOK);
    };
    // Drops what adding the object recorded, so the single entry expected below comes from the
    // command.
    host.timeline.clear();
    Command(ID_OBJECT_FBF_PROPERTIES);
    ASSERT_NE(nullptr, seen);
    EXPECT_EQ(path, offered.m_externalFile);
    EXPECT_EQ(id, offered.m_internalId);
    EXPECT_EQ(1, offered.m_loop);
    EXPECT_EQ(0, offered.m_display);
    EXPECT_EQ(1, offered.m_blending);
    EXPECT_FLOAT_EQ(1.5f, offered.m_speed);
    EXPECT_EQ(12, offered.m_frames);
    EXPECT_EQ(12, offered.m_fileFrameRate);
    EXPECT_FALSE(openDuring);

    // Closing and reopening the file must not give the object a new id.
    EXPECT_EQ(id, object->FBF_ID);
    EXPECT_TRUE(library.m_items.GetHead()->m_store.IsOpen());
    EXPECT_EQ(1, object->FBF_stretchy);
    EXPECT_EQ(1, object->FBFPremultiplied);
    EXPECT_EQ(1, object->FBFReverse);
    EXPECT_DOUBLE_EQ(2.0, object->FBFSpeed);
    ASSERT_EQ(1u, host.timeline.size());
    EXPECT_EQ(&view, host.timeline[0].view);

    // Cancel: the settings stay as they were.
    CFbfObjectCommands::s_dialogSeam = [](CFBFDlg&) { return static_cast<INT_PTR>(IDCANCEL); };
    Command(ID_OBJECT_FBF_PROPERTIES);
    EXPECT_EQ(1, object->FBF_stretchy);
    EXPECT_EQ(1, object->FBFPremultiplied);
    EXPECT_EQ(1, object->FBFReverse);
    EXPECT_DOUBLE_EQ(2.0, object->FBFSpeed);
    EXPECT_EQ(id, object->FBF_ID);
}

// Both commands open for a frame-by-frame object only.
TEST_F(FbfObjectTest, TheCommandsOpenForAFrameByFrameObject)
{
    CDrawObject* object = AddRectangle(CRect(10, 10, 110, 60));
    // The rectangle is made active directly, and its FBF_ID is set by hand; no file is behind the
    // 2, as the enabled state depends on the id being nonzero.
    view.m_activeObject = object;
    for (UINT id : {static_cast<UINT>(ID_OBJECT_FBF_PROPERTIES), static_cast<UINT>(ID_ANIMATION_EXTRACT_FBF)}) {
        for (int fbf : {0, 2}) {
            object->FBF_ID = fbf;
            RecordingCmdUI ui;
            ui.m_nID = id;
            // The update is handled in both cases: a zero id disables the command but doesn't
            // leave it unrouted.
            EXPECT_TRUE(view.OnCmdMsg(id, static_cast<int>(CN_UPDATE_COMMAND_UI), &ui, nullptr)) << id;
            EXPECT_EQ(fbf != 0 ? 1 : 0, ui.answer.enabled) << id << " " << fbf;
        }
    }
    view.m_activeObject = nullptr;
}

TEST_F(FbfObjectTest, AFileGoneWhileTheDialogShowsLeavesTheObjectMarkedMissing)
{
    CDrawObject* object = AddAnimation(path);
    CFbfObjectCommands::s_dialogSeam = [&](CFBFDlg&) {
        // Possible only because the file is not held open meanwhile.
        EXPECT_TRUE(::DeleteFileW(path));
        // The dialog is still answered with OK, so the handler goes on to reopen a file that no
        // longer exists.
        return static_cast<INT_PTR>(IDOK);
    };
    Command(ID_OBJECT_FBF_PROPERTIES);
    // The failed reopening clears the id and the texture name, but the path is kept in
    // MissingTextureName.
    EXPECT_EQ(0, object->FBF_ID);
    EXPECT_EQ(0xFFFFFFu, object->FillColor);
    EXPECT_EQ(1, object->TextureMissing);
    EXPECT_EQ(path, object->MissingTextureName);
    EXPECT_TRUE(object->sTextureName.IsEmpty());
}

TEST_F(FbfObjectTest, CopyToCacheReusesAnEqualFileAndCopiesAnotherAside)
{
    // The file at path has 12 frames, so a cached file of 12 has the same length and is reused,
    // while one of 3 differs and must stay untouched under its name. The copy then goes to the
    // second name.
    const struct
    {
        const char* name;
        int cachedFrames; // 0: none in the cache
        CString texture;
        bool copyMade;
    } cases[] = {
        {"nothing cached", 0, kName, false},
        {"same size cached", 12, kName, false},
        {"other size cached", 3, kCopyName, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveCacheFiles();
        if (c.cachedFrames > 0)
            WriteFrames(CachePath(kName), c.cachedFrames);
        CDrawObject object;
        object.sTextureName = path;
        CFbfObjectCommands::CopyFbfToCache(object);
        EXPECT_EQ(c.texture, object.sTextureName);
        EXPECT_EQ(c.copyMade, FileExists(CachePath(kCopyName)) != FALSE);
        // Whichever name was chosen, it has to lead to a cached file as long as the source.
        EXPECT_EQ(GetFileLength(path), GetFileLength(CachePath(object.sTextureName)));
    }
    // A bare name is a cache file already.
    CDrawObject bare;
    bare.sTextureName = L"clip.fbf";
    CFbfObjectCommands::CopyFbfToCache(bare);
    EXPECT_EQ(CString(L"clip.fbf"), bare.sTextureName);
}

TEST_F(FbfObjectTest, TheCopyButtonCopiesOnlyAfterYes)
{
    // An empty texture stands for the full path being kept, which is what answering No must do.
    const struct
    {
        int answer;
        CString texture;
    } cases[] = {{IDNO, CString()}, {IDYES, kName}};
    for (const auto& c : cases) {
        RemoveCacheFiles();
        CDrawObject* object = AddAnimation(path);
        CFbfObjectCommands::s_dialogSeam = [](CFBFDlg& dialog) {
            // Stands in for a click on the copy button, which closes the dialog with IDOK and this
            // flag set.
            dialog.m_copyRequested = 1;
            return static_cast<INT_PTR>(IDOK);
        };
        ScopedUserPrompt prompt(c.answer);
        Command(ID_OBJECT_FBF_PROPERTIES);
        ASSERT_EQ(1u, prompt.prompt.texts.size());
        EXPECT_EQ(CString(L"Copy the file to a cache in My Documents?"), prompt.prompt.texts[0]);
        EXPECT_EQ(c.texture.IsEmpty() ? path : c.texture, object->sTextureName);
        // The bare name is found in the cache again.
        EXPECT_NE(0, object->FBF_ID);
    }
}

TEST_F(FbfObjectTest, ExtractMakesABitmapOfEveryFrameInsideTheObjectOnYes)
{
    CDrawObject* object = AddAnimation(path);
    const CRect box = object->GetOuterRect();
    const int before = Count();
    {
        // The block ends this prompt before the one answering Yes is installed, so each has its
        // own list of texts.
        ScopedUserPrompt prompt(IDNO);
        Command(ID_ANIMATION_EXTRACT_FBF);
        ASSERT_EQ(1u, prompt.prompt.texts.size());
        EXPECT_EQ(CString(L"There are 12 frames in the FBF file. Do you want to extract them as separate bitmaps?"),
                  prompt.prompt.texts[0]);
        EXPECT_EQ(before, Count());
        // Still the snapshot from SetUp: a refused extraction must not add an undo step.
        EXPECT_EQ(1, Snapshots());
    }
    ScopedUserPrompt prompt(IDYES);
    Command(ID_ANIMATION_EXTRACT_FBF);
    ASSERT_EQ(before + 12, Count());
    // New objects are appended, so the index equal to the old count is the first extracted bitmap.
    POSITION pos = document.Objects.FindIndex(before);
    for (int i = 0; pos != nullptr; ++i) {
        SCOPED_TRACE(i);
        CDrawObject* made = document.Objects.GetNext(pos);
        EXPECT_TRUE(made->IsBitmap());
        EXPECT_EQ(kFrameWidth, made->Image.m_nWidth);
        EXPECT_EQ(kFrameHeight, made->Image.m_nHeight);
        EXPECT_EQ(CString(kName), made->SourceFile);
        // Placed at the object's corner and fitted into it, 2 : 1 as the frames are.
        EXPECT_NEAR(box.left, made->Box.m_left, 1);
        EXPECT_NEAR(box.top, made->Box.m_top, 1);
        EXPECT_LE(made->Box.m_width, box.Width() + 1);
        EXPECT_LE(made->Box.m_height, box.Height() + 1);
        EXPECT_NEAR(made->Box.m_width, 2 * made->Box.m_height, 2);
    }
    // Twelve new objects make one undo step, not twelve.
    EXPECT_EQ(2, Snapshots());
    EXPECT_EQ(nullptr, view.m_activeObject);
}

TEST_F(FbfObjectTest, ExtractThatRunsOutOfObjectsLeavesNothingBehind)
{
    AddAnimation(path);
    const int before = Count();
    int made = 0;
    CFbfObjectCommands::s_newObjectSeam = [&](CZelkoraDoc& doc) -> CDrawObject* {
        // Five objects are made and the sixth request fails, as when the document can take no
        // more.
        return ++made > 5 ? nullptr : doc.InsertNewObject();
    };
    ScopedUserPrompt prompt(IDYES);
    Command(ID_ANIMATION_EXTRACT_FBF);
    // The loop stops at the first failure instead of asking for the remaining six frames; the five
    // bitmaps already made are then removed, and no snapshot is added.
    EXPECT_EQ(6, made);
    EXPECT_EQ(before, Count());
    EXPECT_EQ(1, Snapshots());
}

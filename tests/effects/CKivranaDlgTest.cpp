#include <gtest/gtest.h>
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "core/CUserDiffData.h"
#include "effects/CEditKivranaDlg.h"
#include "effects/CEffectFileWriter.h"
#include "effects/CKivranaDlg.h"
#include "imaging/CISImageEx.h"
#include "platform/effectengine/KivranaEngine.h"
#include "resources/Resource.h"
#include "tests/document/FakeDocumentHost.h"
#include "tests/effects/EffectFiles.h"
#include "tests/support/FakeUserPrompt.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ModalStep.h"

namespace {

const wchar_t kSubFolder[] = L"KivranaDialogTest";

// Puts the backslash in itself, so the folder must come without one at its end.
std::wstring Joined(const CString& folder, const wchar_t* name)
{
    return std::wstring(static_cast<LPCTSTR>(folder)) + L"\\" + name;
}

// Removes the files of one folder but does not go into subfolders. Failures are ignored: a folder
// that is not there is the usual case, and the entries for the folder itself and its parent simply
// refuse to be deleted.
void RemoveFolder(const CString& folder)
{
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(Joined(folder, L"*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            DeleteFileW(Joined(folder, found.cFileName).c_str());
        } while (FindNextFileW(find, &found));
        // Closed before the folder is removed, because an open search still holds a handle on it.
        FindClose(find);
    }
    RemoveDirectoryW(folder);
}

// Effect files in a factory folder beside the test and in the user's folder,
// both emptied before and after each test.
class KivranaDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The dialog gets the same subfolder name in Prepare, so it lists exactly the two folders
        // emptied here.
        CUserDiffData library(L"Pantello", kSubFolder);
        factory = library.GetFactoryFolder();
        user = library.GetUserFolder();
        RemoveFolder(factory);
        RemoveFolder(user);
        CreateDirectoryW(factory, nullptr);
        library.CreateUserFolder();
    }
    void TearDown() override
    {
        // The row delay and the shell hook are global and would carry over into the next test if
        // they were not reset.
        kivrana_TestSetRowDelay(0);
        CKivranaDlg::SetShellExecute(nullptr);
        RemoveFolder(factory);
        RemoveFolder(user);
    }

    // With a thumbnail, the file gets a 20 x 10 picture with every byte at 200, a light grey that
    // a test can tell from the dark default. Without one, a null image is passed.
    static bool WriteEffect(const std::wstring& path, const char* body, bool thumbnail)
    {
        CISImageEx image;
        if (thumbnail) {
            image.Create(20, 10, 24);
            memset(image.GetBits(), 200, static_cast<size_t>(image.BytesPerRow()) * 10);
        }
        return CEffectFileWriter::Write(path.c_str(), thumbnail ? &image : nullptr, L"fx", body);
    }

    // A 4 x 3 picture: colour 100, alpha from 0 at the left to 255 at the right.
    void MakeInput()
    {
        input.assign(4 * 3 * 4, 100);
        // Alpha steps through 0, 85, 170 and 255 across each row, so a lost or shifted alpha shows
        // in every column but the colour stays the same.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                input[(y * 4 + x) * 4 + 3] = static_cast<BYTE>(x * 85);
    }
    // Has to be called before the dialog is opened, since opening it fills the list from the
    // subfolder. The dialog gets a pointer into the fixture's input, which the next call to
    // Prepare fills anew.
    void Prepare(CKivranaDlg& dialog, bool shape = false)
    {
        MakeInput();
        dialog.m_pInput = input.data();
        dialog.m_nInputWidth = 4;
        dialog.m_nInputHeight = 3;
        dialog.m_strSubFolder = kSubFolder;
        dialog.m_bShapeMode = shape ? TRUE : FALSE;
    }
    // Looks for the display name made from the file name, not the file name itself. The answer is
    // -1 when it is not in the list, the same value the list uses for no selection.
    int IndexOf(CKivranaDlg& dialog, const wchar_t* name)
    {
        for (int i = 0; i < dialog.m_list.GetCount(); ++i)
            if (dialog.m_list.GetItemName(i) == name)
                return i;
        return -1;
    }
    // Chooses an item as a click does: current item, then the list's note.
    void Choose(CKivranaDlg& dialog, const wchar_t* name)
    {
        dialog.m_list.SetCurSel(IndexOf(dialog, name));
        // SetCurSel alone moves the selection without loading the effect, so the dialog is told by
        // this message. Tests that need just a selected row leave it out.
        dialog.SendMessage(WM_HSCROLL, MAKEWPARAM(8, 0), reinterpret_cast<LPARAM>(dialog.m_list.m_hWnd));
    }
    BOOL ProcessEnabled(CKivranaDlg& dialog) { return dialog.GetDlgItem(IDOK)->IsWindowEnabled(); }

    CString factory;
    CString user;
    std::vector<BYTE> input;
};

TEST(CKivranaDlgNames, DisplayNameFromTheFileName)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* name;
    } cases[] = {
        {L"C:\\fx\\my_effect.vfbox", L"My Effect"},
        {L"old_film_grain.vfbox", L"Old Film Grain"},
        {L"C:\\fx\\.vfbox", L".vfbox"},
        {L"C:\\a.b\\two  spaces.x.vfbox", L"Two  Spaces.x"},
        {L"mIxed_case", L"MIxed Case"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CKivranaDlg::MakeDisplayName(c.path), CString(c.name)) << c.path;
}

TEST_F(KivranaDlgTest, ListsFactoryAndUserEffectsWithTheirThumbnails)
{
    ASSERT_TRUE(WriteEffect(Joined(factory, L"old_film_grain.vfbox"), InvertBody(), true));
    ASSERT_TRUE(WriteEffect(Joined(factory, L"shared.vfbox"), InvertBody(), true));
    // This copy carries no thumbnail while the factory file of the same name does, so the picture
    // shown tells which of the two was read.
    ASSERT_TRUE(WriteEffect(Joined(user, L"shared.vfbox"), InvertBody(), false));
    ASSERT_TRUE(WriteBytes(Joined(user, L".vfbox"), EffectBytes(InvertBody(), 12345)));
    // The file stops right after its last integer, 1 << 30, with nothing behind it. It still has
    // to be listed, with the default thumbnail.
    std::vector<BYTE> cut = LittleEndianBytes().Int(333888).Int(1).Int(1).Int(20).Int(10).Int(3).Int(1 << 30).data;
    ASSERT_TRUE(WriteBytes(Joined(user, L"cut_short.vfbox"), cut));
    ASSERT_TRUE(WriteBytes(Joined(user, L"empty.vfbox"), {}));

    CKivranaDlg dialog;
    Prepare(dialog);
    ASSERT_TRUE(dialog.Create(CKivranaDlg::IDD));
    CString status;
    dialog.m_status.GetWindowText(status);
    // Six files lie in the two folders, but "shared" is in both and counts once. Damaged and empty
    // files are counted as well.
    EXPECT_EQ(status, L"Loaded 5 Kivrana filters");
    ASSERT_EQ(dialog.m_list.GetCount(), 5);
    EXPECT_EQ(dialog.m_list.GetCurSel(), -1);

    struct Expected
    {
        const wchar_t* name;
        bool own; // the file's light grey thumbnail, else the dark default one
    } expected[] = {
        {L"Old Film Grain", true}, {L"Shared", false}, {L".vfbox", false}, {L"Cut Short", false}, {L"Empty", false}};
    for (const Expected& e : expected) {
        const int item = IndexOf(dialog, e.name);
        ASSERT_GE(item, 0) << static_cast<LPCTSTR>(CString(e.name));
        CISImageEx image;
        ASSERT_TRUE(dialog.m_list.GetItemImage(item, image));
        ASSERT_TRUE(image.HasPixels());
        // A byte of the file's own thumbnail is 200 and the default picture is darker than 150, so
        // one byte tells them apart.
        EXPECT_EQ(image.GetBits()[1] > 150, e.own) << static_cast<LPCTSTR>(CString(e.name));
    }
    // The user's copy hides the factory copy of the same name.
    EXPECT_EQ(dialog.m_list.GetItemPathAt(IndexOf(dialog, L"Shared")), CString(Joined(user, L"shared.vfbox").c_str()));
    CString version;
    dialog.m_version.GetWindowText(version);
    EXPECT_EQ(version, L"Version 1.00");
    // A window made with Create is not closed by a modal loop, so it is destroyed before the
    // dialog object goes out of scope.
    dialog.DestroyWindow();
}

TEST_F(KivranaDlgTest, ChoosingAnEffectPreviewsItAndAFailedLoadKeepsThePrevious)
{
    ASSERT_TRUE(WriteEffect(Joined(factory, L"invert.vfbox"), InvertBody(), false));
    ASSERT_TRUE(WriteEffect(Joined(factory, L"broken.vfbox"), "kivrana-effect 1\nstep melt\n", false));
    CKivranaDlg dialog;
    Prepare(dialog);
    ASSERT_TRUE(dialog.Create(CKivranaDlg::IDD));
    // Disabled by hand so that its return to enabled marks the end of the preview; otherwise the
    // wait below could be over before the preview had run.
    dialog.GetDlgItem(IDOK)->EnableWindow(FALSE);

    Choose(dialog, L"Invert");
    EXPECT_EQ(dialog.m_vfbox.GetFileName(), L"invert.vfbox");
    ASSERT_TRUE(PumpUntil([&] { return ProcessEnabled(dialog) != FALSE; })) << "the preview's done command";
    EXPECT_TRUE(dialog.m_preview.m_strTopCaption.IsEmpty());
    EXPECT_FALSE(dialog.m_bShowProgress);

    Choose(dialog, L"Broken");
    // The broken effect names a step the engine does not accept. The failed load must leave the
    // invert effect in place, so that there is still something to process.
    EXPECT_EQ(dialog.m_vfbox.GetFileName(), L"invert.vfbox");
    dialog.DestroyWindow();
}

TEST_F(KivranaDlgTest, ProcessEndsWithTheResultInTheSourceSize)
{
    ASSERT_TRUE(WriteEffect(Joined(factory, L"invert.vfbox"), InvertBody(), false));
    // Runs once on the colours and once in shape mode, where the alpha channel is what gets
    // processed.
    for (const bool shape : {false, true}) {
        CKivranaDlg dialog;
        Prepare(dialog, shape);
        INT_PTR result = 0;
        RunWithModalStep([&] { result = dialog.DoModal(); },
                         [&] {
                             Choose(dialog, L"Invert");
                             // Starts the full run. The step does not close the dialog: it ends by
                             // itself with IDOK when the run is done.
                             dialog.SendMessage(WM_COMMAND, IDOK, 0);
                         });
        ASSERT_EQ(result, IDOK) << shape;
        ASSERT_EQ(dialog.m_output.GetWidth(), 4);
        ASSERT_EQ(dialog.m_output.GetHeight(), 3);
        const BYTE* p = dialog.m_output.GetBits();
        // Only the first row is checked, as the three rows of the input are equal.
        for (int x = 0; x < 4; ++x) {
            const BYTE* pixel = p + x * 4;
            if (!shape) {
                // The input colour is 100, and 255 - 100 is 155.
                EXPECT_EQ(pixel[0], 155) << "colour inverted";
                EXPECT_EQ(pixel[3], x * 85) << "the input's alpha is put back";
            } else {
                // The source was the alpha as grey: inverted, and the alpha follows the grey.
                EXPECT_EQ(pixel[0], 255 - x * 85);
                // At x = 1 the input alpha is 85, so both grey and alpha come out as 170.
                EXPECT_EQ(pixel[3], 255 - x * 85);
            }
        }
    }
}

TEST_F(KivranaDlgTest, AFullRunWithoutAResultStillEndsWithOk)
{
    CKivranaDlg dialog;
    Prepare(dialog);
    INT_PTR result = 0;
    RunWithModalStep([&] { result = dialog.DoModal(); },
                     [&] {
                         // The engine reports done with no output: a fresh engine holds none.
                         dialog.m_bFullRun = TRUE;
                         dialog.SendMessage(WM_COMMAND, CKivranaDlg::kDoneId, 0);
                     });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(dialog.m_output.IsValid());
}

TEST_F(KivranaDlgTest, EditWithoutAnAssociationSaysTheEditorIsMissing)
{
    // No program is registered for effect files here: the shell answers "no association".
    ASSERT_TRUE(WriteEffect(Joined(factory, L"invert.vfbox"), InvertBody(), false));
    CKivranaDlg dialog;
    Prepare(dialog);
    ASSERT_TRUE(dialog.Create(CKivranaDlg::IDD));
    // Selected without loading it: the edit button goes by the selected row.
    dialog.m_list.SetCurSel(IndexOf(dialog, L"Invert"));
    ScopedUserPrompt prompt;
    dialog.SendMessage(WM_COMMAND, IDC_KIVRANA_EDIT, 0);
    ASSERT_EQ(prompt.prompt.texts.size(), 1u);
    // The first 46 characters are exactly this sentence; the rest of the message is left open.
    EXPECT_EQ(prompt.prompt.texts[0].Left(46), L"It looks like you don't have Kivrana installed");
    dialog.DestroyWindow();
}

TEST_F(KivranaDlgTest, ProcessWithoutAnEffectAsksForOne)
{
    CKivranaDlg dialog;
    Prepare(dialog);
    ASSERT_TRUE(dialog.Create(CKivranaDlg::IDD));
    ScopedUserPrompt prompt;
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_EQ(prompt.prompt.texts.size(), 1u);
    EXPECT_EQ(prompt.prompt.texts[0], L"Select some effect on the left side first");
    // The command must stop at the question and not leave the dialog believing that a run is under
    // way.
    EXPECT_FALSE(dialog.m_bFullRun);
    dialog.DestroyWindow();
}

TEST_F(KivranaDlgTest, CancelClosesAndAbortsAFullRun)
{
    ASSERT_TRUE(WriteEffect(Joined(factory, L"invert.vfbox"), InvertBody(), false));
    // The first pass cancels an idle dialog, the second one in the middle of a full run.
    for (const bool during : {false, true}) {
        CKivranaDlg dialog;
        Prepare(dialog);
        INT_PTR result = 0;
        bool ranBeforeCancel = false;
        RunWithModalStep([&] { result = dialog.DoModal(); },
                         [&] {
                             if (during) {
                                 Choose(dialog, L"Invert");
                                 // Set after the effect is chosen and before the run starts.
                                 // Without the delay, three rows could be finished before the
                                 // cancel arrives, and the dialog would end with IDOK.
                                 kivrana_TestSetRowDelay(300);
                                 dialog.SendMessage(WM_COMMAND, IDOK, 0);
                                 // Read right after the command returns. It proves that the cancel
                                 // below really meets a running engine, which the check after the
                                 // loop relies on.
                                 ranBeforeCancel = dialog.m_vfbox.IsRunning() != 0;
                                 CString label;
                                 dialog.m_cancel.GetWindowText(label);
                                 EXPECT_EQ(label, L"Abort");
                             }
                             dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
                         });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(ranBeforeCancel, during);
        // By the time DoModal returns the engine must have stopped, because the dialog and its
        // input go away next.
        EXPECT_EQ(dialog.m_vfbox.IsRunning(), 0);
        EXPECT_FALSE(dialog.m_output.IsValid());
        kivrana_TestSetRowDelay(0);
    }
}

TEST_F(KivranaDlgTest, ImportCopiesIntoTheUserFolderAskingBeforeOverwriting)
{
    TempFolder outside(L"PantelloKivranaImport");
    ASSERT_TRUE(WriteEffect(outside.File(L"new_one.vfbox"), InvertBody(), false));
    ASSERT_TRUE(WriteEffect(outside.File(L"factory_only.vfbox"), InvertBody(), false));
    // The same name in the factory folder alone is no conflict: an import writes to the user's
    // folder, so no question is expected.
    ASSERT_TRUE(WriteEffect(Joined(factory, L"factory_only.vfbox"), BrightnessBody(), false));
    ASSERT_TRUE(WriteEffect(Joined(user, L"taken.vfbox"), BrightnessBody(), false));
    ASSERT_TRUE(WriteEffect(outside.File(L"taken.vfbox"), InvertBody(), false));

    struct Case
    {
        const wchar_t* name;
        std::vector<int> answers;
        size_t questions;
        bool copied;
    } cases[] = {
        {L"new_one.vfbox", {}, 0, true},
        {L"factory_only.vfbox", {}, 0, true},
        {L"taken.vfbox", {IDNO}, 1, false},
        {L"taken.vfbox", {IDYES}, 1, true},
    };
    // Each case opens a new dialog with no effect loaded, while the files copied by earlier cases
    // stay in the user's folder.
    for (const Case& c : cases) {
        CKivranaDlg dialog;
        Prepare(dialog);
        ASSERT_TRUE(dialog.Create(CKivranaDlg::IDD));
        FakeDocumentHost documentHost;
        const std::wstring chosen = outside.File(c.name);
        CString title;
        // Plays the user's part in the file dialog: it notes the title, writes the chosen path
        // into the dialog's own buffer, cut to the buffer's size, and answers IDOK.
        documentHost.OnRunFileDialog = [&](CFileDialog& fileDialog) {
            title = fileDialog.m_ofn.lpstrTitle;
            ::lstrcpynW(fileDialog.m_ofn.lpstrFile, chosen.c_str(), static_cast<int>(fileDialog.m_ofn.nMaxFile));
            return IDOK;
        };
        ScopedUserPrompt prompt(c.answers, IDOK);
        dialog.SendMessage(WM_COMMAND, IDC_KIVRANA_IMPORT, 0);
        EXPECT_EQ(title, L"Load VFBOX file");
        EXPECT_EQ(prompt.prompt.texts.size(), c.questions) << static_cast<LPCTSTR>(CString(c.name));
        if (c.questions > 0) {
            EXPECT_EQ(prompt.prompt.texts[0], L"Effect with this name already exist.\nOverwrite?");
        }
        // The imported effect is loaded from the user's folder only when it was copied.
        const bool inverts = dialog.m_vfbox.GetPath() == CString(Joined(user, c.name).c_str());
        EXPECT_EQ(inverts, c.copied) << static_cast<LPCTSTR>(CString(c.name));
        if (c.copied) {
            EXPECT_EQ(dialog.m_list.GetItemPath(dialog.m_list.GetCurSel()), CString(Joined(user, c.name).c_str()));
        }
        dialog.DestroyWindow();
    }
}

TEST_F(KivranaDlgTest, EditAsksForAnEffectReportsAMissingEditorAndReloads)
{
    ASSERT_TRUE(WriteEffect(Joined(factory, L"invert.vfbox"), InvertBody(), false));
    // The shell hook is a plain function pointer and cannot capture, so its answer and what it was
    // asked to open are kept in statics.
    static INT_PTR s_answer = 0;
    static std::wstring s_opened;
    CKivranaDlg::SetShellExecute([](HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR, LPCWSTR, INT) {
        s_opened = std::wstring(verb) + L" " + file;
        return reinterpret_cast<HINSTANCE>(s_answer);
    });

    CKivranaDlg dialog;
    Prepare(dialog);
    ASSERT_TRUE(dialog.Create(CKivranaDlg::IDD));
    {
        // Nothing is selected yet, so the button has to ask for an effect before the shell is
        // called.
        ScopedUserPrompt prompt;
        dialog.SendMessage(WM_COMMAND, IDC_KIVRANA_EDIT, 0);
        ASSERT_EQ(prompt.prompt.texts.size(), 1u);
        EXPECT_EQ(prompt.prompt.texts[0].Left(14), L"Select Effect\n");
    }
    dialog.m_list.SetCurSel(IndexOf(dialog, L"Invert"));
    // ShellExecute reports failure with values up to 32, and all three of these lie below that.
    // Each has to lead to the same message.
    for (const INT_PTR shellError : {SE_ERR_NOASSOC, SE_ERR_ASSOCINCOMPLETE, SE_ERR_ACCESSDENIED}) {
        s_answer = shellError;
        ScopedUserPrompt prompt;
        dialog.SendMessage(WM_COMMAND, IDC_KIVRANA_EDIT, 0);
        ASSERT_EQ(prompt.prompt.texts.size(), 1u);
        EXPECT_EQ(prompt.prompt.texts[0].Left(46), L"It looks like you don't have Kivrana installed");
    }
    // The factory effect was copied for editing and opened in quotes.
    EXPECT_EQ(s_opened, L"open \"" + Joined(user, L"invert.vfbox") + L"\"");
    EXPECT_EQ(GetFileAttributesW(Joined(user, L"invert.vfbox").c_str()) != INVALID_FILE_ATTRIBUTES, true);

    // Any value above 32 means the shell succeeded, so now the note for the time of editing opens
    // instead of the error message.
    s_answer = 42;
    CString caption, target;
    RunWithModalStep([&] { dialog.SendMessage(WM_COMMAND, IDC_KIVRANA_EDIT, 0); },
                     [&] {
                         // The note is modal and opened from within SendMessage, so it is looked
                         // up as the active popup of the dialog while the step runs.
                         HWND note = ::GetLastActivePopup(dialog.m_hWnd);
                         CWnd* pNote = CWnd::FromHandle(note);
                         pNote->GetWindowText(caption);
                         // The permanent map holds just the windows that have their own C++
                         // object, which makes the cast reliable. For any other window the target
                         // stays empty and the check below fails.
                         if (auto* edit = dynamic_cast<CEditKivranaDlg*>(CWnd::FromHandlePermanent(note)))
                             target = edit->m_link.GetTarget();
                         ::SendMessageW(note, WM_COMMAND, IDOK, 0);
                     });
    EXPECT_EQ(caption, L"Edit In Kivrana");
    EXPECT_EQ(target, CEditKivranaDlg::kProductPage);
    // When the note is closed, the dialog has to load the user's copy, select its row and preview
    // it again, so that changes made in the editor are picked up.
    EXPECT_EQ(dialog.m_vfbox.GetPath(), CString(Joined(user, L"invert.vfbox").c_str()));
    EXPECT_EQ(dialog.m_list.GetItemPath(dialog.m_list.GetCurSel()), CString(Joined(user, L"invert.vfbox").c_str()));
    EXPECT_TRUE(PumpUntil([&] { return dialog.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE; }));
    dialog.DestroyWindow();
}

} // namespace

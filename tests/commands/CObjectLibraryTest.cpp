/*
 * Tests the object library from end to end: adding, inserting, replacing, deleting and
 * reinstalling items, dragging and dropping on its page, and the advanced properties dialog.
 * Commands go to the view as window messages, while the palette over it shows the library page
 * they act on. Real files are used, with user items in one folder and factory items in the
 * program's folder, where a user file hides the factory file of the same name. Prompts and modal
 * dialogs are answered by the tests, so each answer must be set up before its command is sent.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <utility>
#include <vector>

#include "app/CDirDialog.h"
#include "app/CZelkoraApp.h"
#include "commands/CAdvancedProperties.h"
#include "commands/CCanvasCommands.h"
#include "commands/CObjectLibraryCommands.h"
#include "commands/CStyleDlg.h"
#include "core/CLibraryFolders.h"
#include "core/CUserDiffData.h"
#include "platform/classlib/CAtomicFile.h"
#include "platform/classlib/COleDataObject.h"
#include "resources/Resource.h"
#include "tests/support/FakeUserPrompt.h"
#include "tests/support/ModalStep.h"
#include "tests/commands/CanvasCommandRouting.h"
#include "tests/view/ViewTestSupport.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemDouble.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemEnum.h"

namespace {

// A canvas with one rectangle and the Quick Palette over it; the files a
// test adds to the user's "Objects\User" folder are removed afterwards.
class ObjectLibraryTest : public CanvasFixture<>
{
protected:
    CanvasCommandRouting routing;

    ObjectLibraryTest() : CanvasFixture(300, 200)
    {
        // Routing comes before any command, and the rectangle exists before SetUp takes the
        // checkpoint, so the starting snapshot already contains it.
        RouteCanvasCommands(document);
        rectangle = AddRectangle(CRect(40, 30, 90, 70));
    }
    // The windows are made here and not in the constructor because the ASSERT macros return from
    // the function, which a constructor does not allow.
    void SetUp() override
    {
        ASSERT_TRUE(Show(300, 200));
        ASSERT_TRUE(palette.Create(&view));
        document.SaveUndoState(kUndoObjects);
    }
    // Runs even when a test stops at a failed ASSERT. The results of the deletes are ignored, as a
    // listed file or its thumbnail may not have been written.
    void TearDown() override
    {
        for (const CString& path : made) {
            ::DeleteFileW(path);
            ::DeleteFileW(ReplaceExtension(path, L"tmb"));
        }
        palette.DestroyWindow();
    }
    // Predicts the file name the next add command will use, so it must be called before that
    // command. Until a file of that name exists the same name would come back, which is why the
    // tests ask again after each add.
    CString NextUserObject()
    {
        CUserDiffData library(CLibraryFolders::kAppFolder, L"Objects\\User");
        return library.MakeNumberedFileName(L"UserObject", L"obj");
    }
    int Snapshots() const { return static_cast<int>(document.UndoList.GetCount()); }

    CStyleDlg palette;
    CDrawObject* rectangle = nullptr;
    std::vector<CString> made;
};

TEST_F(ObjectLibraryTest, AddingWritesNumberedFilesWithThumbnailsIntoTheObjectsTab)
{
    view.SetSelection(rectangle);
    const CString first = NextUserObject();
    // Listed before the command runs, so the file is removed even if a check below ends the test
    // early.
    made.push_back(first);
    view.SendMessage(WM_COMMAND, ID_OBJECT_ADD_TO_LIBRARY, 0);
    EXPECT_EQ(palette.GetCurrentTab(), CStyleDlg::kTabObjects);
    EXPECT_EQ(palette.GetObjectLibrary().GetFolder(), CString(L"User"));
    ASSERT_TRUE(FileExists(first));
    EXPECT_TRUE(FileExists(ReplaceExtension(first, L"tmb")));
    const CString second = NextUserObject();
    made.push_back(second);
    EXPECT_NE(second, first);
    view.SendMessage(WM_COMMAND, ID_OBJECT_ADD_TO_LIBRARY, 0);
    EXPECT_TRUE(FileExists(second));

    // The file holds a count of 1 and the object, moved to the origin.
    CFile file;
    ASSERT_TRUE(file.Open(first, CFile::modeRead));
    int count = 0;
    // The count is a plain 4-byte integer at the start of the file, so it can be read without an
    // archive.
    file.Read(&count, 4);
    EXPECT_EQ(count, 1);
    file.Close();
    // Inserting it adds one selected object.
    const INT_PTR before = document.Objects.GetCount();
    view.InsertLibraryObjects(first);
    EXPECT_EQ(document.Objects.GetCount(), before + 1);
    ASSERT_NE(view.m_activeObject, nullptr);
    // The rectangle stood at (40, 30) when it was saved; the corner at (0, 0) shows that the
    // stored copy was moved.
    EXPECT_EQ(view.m_activeObject->GetOuterRect().TopLeft(), CPoint(0, 0));
}

TEST_F(ObjectLibraryTest, InsertingCountsZeroAndThreeAndCutFiles)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const CString path = CString(temp) + L"LibraryInsert.obj";
    // Takes the count and the number of records separately, so that the header can promise more
    // than the file holds. With `cut` the last 20 bytes are taken off, which damages the last
    // record.
    const auto write = [&](int count, int records, bool cut) {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store);
        ar << count;
        for (int i = 0; i < records; ++i)
            rectangle->SerializeObject(ar, 0);
        // Closing the archive writes out its buffer. SetLength must come after it, or the cut
        // would be made on a file that is not complete yet.
        ar.Close();
        if (cut)
            file.SetLength(file.GetLength() > 20 ? file.GetLength() - 20 : 0); // none left: an empty file
        file.Close();
    };
    // What can be read decides, not the count. A count of 2000000000 with one record adds one
    // object, two records with the second cut short add one, and a negative count or an empty file
    // adds none.
    struct
    {
        int count, records;
        bool cut;
        int added;
    } const cases[] = {{0, 0, false, 0},          {3, 3, false, 3}, {-1, 0, false, 0},
                       {2000000000, 1, false, 1}, {2, 2, true, 1},  {0, 0, true, 0}};
    for (const auto& c : cases) {
        write(c.count, c.records, c.cut);
        // Objects and snapshots pile up over the cases, so each case compares with the values
        // taken just before its insert.
        const INT_PTR objects = document.Objects.GetCount();
        const int snapshots = Snapshots();
        view.InsertLibraryObjects(path);
        EXPECT_EQ(document.Objects.GetCount() - objects, c.added) << c.count;
        // Nothing read is no step.
        EXPECT_EQ(Snapshots(), snapshots + (c.added > 0 ? 1 : 0)) << c.count;
        if (c.added == 1) {
            EXPECT_EQ(view.m_activeObject, document.Objects.GetTail()) << c.count;
        } else if (c.added == 0) {
            EXPECT_EQ(host.panes[0], CString(L" 0 objects selected")) << c.count;
        }
    }
    // Three objects read whole are selected together and grouped.
    write(3, 3, false);
    view.InsertLibraryObjects(path);
    // With several objects the multiple selection holds them and there is no active object, unlike
    // the single insert above.
    EXPECT_EQ(view.m_multiSelection.GetCount(), 3);
    EXPECT_EQ(view.m_activeObject, nullptr);
    // A file that is not there inserts nothing and takes no snapshot.
    const int snapshots = Snapshots();
    view.InsertLibraryObjects(path + L".missing");
    EXPECT_EQ(Snapshots(), snapshots);
    ::DeleteFileW(path);
}

TEST_F(ObjectLibraryTest, LibraryCommandsWithoutASelectedCellSayWhatIsMissing)
{
    view.SetSelection(rectangle);
    palette.SelectTab(CStyleDlg::kTabArrows);
    // A column of -1 means that no cell is selected, whatever row the list is on.
    palette.GetObjectLibrary().GetList().m_selectedColumn = -1;
    // Answers no, so the reinstall question at the end is asked but nothing is reinstalled.
    ScopedUserPrompt prompts(IDNO);
    view.SendMessage(WM_COMMAND, ID_OBJECT_REPLACE_IN_LIBRARY, 0);
    view.SendMessage(WM_COMMAND, ID_OBJECT_DELETE_FROM_LIBRARY, 0);
    view.SendMessage(WM_COMMAND, ID_OBJECT_INSERT_AFTER_OBJECTS, 0);
    view.SendMessage(WM_COMMAND, ID_OBJECT_REINSTALL_FACTORY_OBJECTS, 0);
    const std::vector<CString> expected = {
        L"First you have to select an object in the library", L"Please Select a object in the Library first!",
        L"Please Select a style first!",
        L"Reinstall Factory Objects in this Section?\nUser Added Objects will still be kept."};
    // The whole list is compared, so the order of the messages counts and an extra prompt would
    // fail the test too.
    EXPECT_EQ(prompts.prompt.texts, expected);
}

// Compares file names without their folder, so the user's copy and the factory item of the same
// name both count as listed.
bool Lists(CObjectLibraryDlg& page, const CString& name)
{
    const CStringArray& paths = page.GetList().m_paths;
    for (INT_PTR i = 0; i < paths.GetSize(); ++i)
        if (GetFileNamePart(paths[i]) == name)
            return true;
    return false;
}

// Selects the cell of the listed item with that name; false when not listed.
bool SelectItem(CObjectLibraryDlg& page, const CString& name)
{
    CStyleList& list = page.GetList();
    for (INT_PTR i = 0; i < list.m_paths.GetSize(); ++i)
        if (GetFileNamePart(list.m_paths[i]) == name) {
            // The paths fill the grid row by row. With 3 columns, item 7 is in row 7 / 3 = 2 and
            // column 7 % 3 = 1. The column count must be above zero.
            const int columns = list.GetColumnCount();
            list.SetCurSel(static_cast<int>(i) / columns);
            list.m_selectedColumn = static_cast<int>(i) % columns;
            return true;
        }
    return false;
}

TEST_F(ObjectLibraryTest, ReplaceShadowsAFactoryItemDeleteHidesItAndReinstallBringsItBack)
{
    const CString factory = GetProgramFilePath(L"Objects\\User");
    // True only if the test itself made the folder, as CreateDirectoryW fails on one that exists.
    // The cleanup at the end uses this to leave a folder that was there before.
    const bool madeFactory = ::CreateDirectoryW(GetProgramFilePath(L"Objects"), nullptr) != FALSE;
    ::CreateDirectoryW(factory, nullptr);
    CString name;
    // The process id keeps the name apart from those of other test runs going on at the same time.
    name.Format(L"LibTest%lu.obj", ::GetCurrentProcessId());
    const CString factoryItem = factory + L"\\" + name;
    {
        CFile file;
        ASSERT_TRUE(file.Open(factoryItem, CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store);
        ar << 1;
        rectangle->SerializeObject(ar, 0);
        ar.Close();
    }
    // Remembered so that the test can show later that replacing did not write to the factory file.
    const ULONGLONG factorySize = GetFileLength(factoryItem);
    CUserDiffData library(CLibraryFolders::kAppFolder, L"Objects\\User");
    // The same file name in the user's folder. Once this file exists the page must offer it in
    // place of the factory item.
    const CString userItem = library.GetUserFilePath(name);
    made.push_back(userItem);

    palette.SelectTab(CStyleDlg::kTabObjects);
    CObjectLibraryDlg& page = palette.GetObjectLibrary();
    // SelectItem divides by the column count, so this is checked before its first use.
    ASSERT_GT(page.GetList().GetColumnCount(), 0);
    ASSERT_TRUE(SelectItem(page, name));
    EXPECT_EQ(page.GetSelectedPath(), factoryItem);

    // Replace writes the user copy; the factory file stays as it was.
    rectangle->MakeRectangle(CRect(10, 10, 200, 150));
    view.SetSelection(rectangle);
    {
        ScopedUserPrompt yes(IDYES);
        view.SendMessage(WM_COMMAND, ID_OBJECT_REPLACE_IN_LIBRARY, 0);
        EXPECT_EQ(yes.prompt.texts, std::vector<CString>{L"You are about to replace existing Object, Continue?"});
    }
    EXPECT_TRUE(FileExists(userItem));
    EXPECT_TRUE(FileExists(ReplaceExtension(userItem, L"tmb")));
    EXPECT_EQ(GetFileLength(factoryItem), factorySize);
    // The cell is selected anew after the command, and the path behind the same name must now be
    // the user's.
    ASSERT_TRUE(SelectItem(page, name));
    EXPECT_EQ(page.GetSelectedPath(), userItem);

    // Delete takes it out of the list, Reinstall brings the factory item back.
    {
        ScopedUserPrompt yes(IDYES);
        view.SendMessage(WM_COMMAND, ID_OBJECT_DELETE_FROM_LIBRARY, 0);
    }
    // One delete may remove only the user copy, which brings the factory item back into view. A
    // second delete is then needed to hide that one.
    if (Lists(page, name)) {
        // The user copy went first; the factory item is deleted by a marker.
        ASSERT_TRUE(SelectItem(page, name));
        ScopedUserPrompt yes(IDYES);
        view.SendMessage(WM_COMMAND, ID_OBJECT_DELETE_FROM_LIBRARY, 0);
    }
    EXPECT_FALSE(Lists(page, name));
    // Hiding leaves the factory file on disk, which is what lets the reinstall list it again.
    EXPECT_TRUE(FileExists(factoryItem));
    {
        ScopedUserPrompt yes(IDYES);
        view.SendMessage(WM_COMMAND, ID_OBJECT_REINSTALL_FACTORY_OBJECTS, 0);
    }
    EXPECT_TRUE(Lists(page, name));

    // Reinstall touches factory items only: the user's own item of that name stays.
    auto bytesOf = [](const CString& path) {
        CFile file(path, CFile::modeRead | CFile::shareDenyNone);
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    };
    ASSERT_TRUE(SelectItem(page, name));
    {
        ScopedUserPrompt yes(IDYES);
        view.SendMessage(WM_COMMAND, ID_OBJECT_REPLACE_IN_LIBRARY, 0);
    }
    ASSERT_TRUE(FileExists(userItem));
    // Keeps the full contents, not just the size, so that any rewrite by the reinstall or by the
    // failed replace below would show.
    const std::vector<BYTE> own = bytesOf(userItem);
    {
        ScopedUserPrompt yes(IDYES);
        view.SendMessage(WM_COMMAND, ID_OBJECT_REINSTALL_FACTORY_OBJECTS, 0);
    }
    EXPECT_EQ(own, bytesOf(userItem));
    ASSERT_TRUE(SelectItem(page, name));
    EXPECT_EQ(page.GetSelectedPath(), userItem);

    // A write of the item that fails (the file held open elsewhere) keeps it as it was.
    rectangle->MakeRectangle(CRect(0, 0, 60, 20));
    // Shares the file for reading only, so until the handle is closed others can read it but
    // cannot write, replace or delete it.
    HANDLE held = ::CreateFileW(userItem, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    {
        ScopedUserPrompt yes(IDYES);
        view.SendMessage(WM_COMMAND, ID_OBJECT_REPLACE_IN_LIBRARY, 0);
    }
    ::CloseHandle(held);
    // Read after the handle is closed. The old contents must be complete, so the item may not be
    // emptied or half written when saving fails.
    EXPECT_EQ(own, bytesOf(userItem));
    // The file used during writing must be gone as well, or a failed save would leave a stray file
    // in the user's folder.
    EXPECT_FALSE(FileExists(CAtomicFile(userItem).GetWritingPath()));

    ::DeleteFileW(factoryItem);
    ::DeleteFileW(ReplaceExtension(factoryItem, L"tmb"));
    // RemoveDirectoryW takes only empty folders, so the item is deleted first and the inner folder
    // goes before the outer one.
    if (madeFactory) {
        ::RemoveDirectoryW(factory);
        ::RemoveDirectoryW(GetProgramFilePath(L"Objects"));
    }
}

TEST_F(ObjectLibraryTest, AnObjectWithAFrameAnimationGoesToTheAnimationsTab)
{
    // A nonzero FBF_ID marks the object as having a frame animation, which sends it to the Anim
    // folder instead of User.
    rectangle->FBF_ID = 2;
    view.SetSelection(rectangle);
    // Starts on an unrelated tab, so the change to the animations tab must come from the command.
    palette.SelectTab(CStyleDlg::kTabArrows);
    CUserDiffData library(CLibraryFolders::kAppFolder, L"Objects\\Anim");
    const CString path = library.MakeNumberedFileName(L"UserObject", L"obj");
    made.push_back(path);
    view.SendMessage(WM_COMMAND, ID_OBJECT_ADD_TO_LIBRARY, 0);
    EXPECT_EQ(palette.GetCurrentTab(), CStyleDlg::kTabAnimations);
    EXPECT_TRUE(FileExists(path));
    // The new item is listed, on the last row, with no cell selected yet.
    CObjectLibraryDlg& page = palette.GetObjectLibrary();
    EXPECT_TRUE(Lists(page, GetFileNamePart(path)));
    EXPECT_EQ(page.GetList().GetCurSel(), page.GetList().GetCount() - 1);
    EXPECT_TRUE(page.GetSelectedPath().IsEmpty());
}

// A page whose drag loop only records what it would offer.
class RecordingLibraryPage : public CObjectLibraryDlg
{
public:
    std::vector<CString> dragged;

protected:
    // Takes the place of the real drag, which would wait for mouse input. It reads the offered
    // text from the data source, notes it and reports that nothing was dropped.
    DROPEFFECT StartItemDrag(COleDataSource& source, const CRect&) override
    {
        COleDataObject data;
        // FALSE leaves the data object with its source, so it is not released when `data` goes
        // away.
        data.Attach(source.GetDataObject(), FALSE);
        HGLOBAL text = data.GetGlobalData(CF_TEXT);
        if (text != nullptr) {
            // The text is copied into a string before the memory is unlocked and freed; the caller
            // owns the block that GetGlobalData returns.
            dragged.push_back(CString(static_cast<const char*>(::GlobalLock(text))));
            ::GlobalUnlock(text);
            ::GlobalFree(text);
        }
        return DROPEFFECT_NONE;
    }
};

TEST_F(ObjectLibraryTest, APressDragsTheCellSelectedBeforeIt)
{
    // This page is separate from the one in the palette, so it needs its own folder and, after the
    // add, its own Refresh before the new item can be selected.
    RecordingLibraryPage page;
    ASSERT_TRUE(page.Create(&view));
    page.MoveWindow(0, 0, 150, 150);
    page.SetFolder(L"User");
    view.SetSelection(rectangle);
    const CString path = NextUserObject();
    made.push_back(path);
    view.SendMessage(WM_COMMAND, ID_OBJECT_ADD_TO_LIBRARY, 0); // the palette's page lists it too
    page.Refresh();
    ASSERT_TRUE(SelectItem(page, GetFileNamePart(path)));

    // A press on another cell: the drag offers the cell selected before it.
    CStyleList& list = page.GetList();
    // No message loop runs here, so the press is built by hand and given straight to
    // PreTranslateMessage, where the page starts the drag.
    MSG press{};
    press.hwnd = list.GetSafeHwnd();
    press.message = WM_LBUTTONDOWN;
    press.wParam = MK_LBUTTON;
    press.lParam = MAKELPARAM(1, 1);
    page.PreTranslateMessage(&press);
    ASSERT_EQ(page.dragged.size(), 1u);
    EXPECT_EQ(page.dragged.front(), path);

    // Nothing selected: no drag.
    list.m_selectedColumn = -1;
    page.PreTranslateMessage(&press);
    EXPECT_EQ(page.dragged.size(), 1u);
    page.DestroyWindow();
}

TEST_F(ObjectLibraryTest, TheFolderBrowserKeepsTheLibraryFolder)
{
    // CoInitialize may fail if the thread already uses another threading model. CoUninitialize
    // must be called only for a call that succeeded.
    const bool com = SUCCEEDED(::CoInitialize(nullptr));
    CObjectLibraryDlg& page = palette.GetObjectLibrary();
    palette.SelectTab(CStyleDlg::kTabArrows);
    int ready = 0;
    for (const int button : {IDCANCEL, IDOK}) {
        // The click is posted, not sent, so the browser handles it after this callback has
        // returned. The button is captured by value and `ready` by reference.
        CDirDialog::OnBrowserReady = [&ready, button](HWND browser) {
            ++ready;
            ::PostMessageW(browser, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        };
        // BrowseFolder must report success only for OK, and the library folder has to stay the
        // same after both answers.
        EXPECT_EQ(page.BrowseFolder() != FALSE, button == IDOK);
        EXPECT_EQ(CObjectLibraryDlg::GetObjectsFolder(), CString(L"Objects\\Arrows"));
    }
    // The callback is static and refers to a local variable, so it must be cleared before the test
    // ends.
    CDirDialog::OnBrowserReady = nullptr;
    EXPECT_EQ(ready, 2);
    if (com)
        ::CoUninitialize();
}

TEST_F(ObjectLibraryTest, AThumbnailThatCannotBeSavedShowsTheImagingError)
{
    ScopedUserPrompt prompts(IDOK);
    // The folder does not exist, so saving must fail and show exactly one message, whose wording
    // is left open.
    view.RenderLibraryThumbnail(rectangle, L"C:\\no-such-folder-here\\x.tmb", FALSE);
    ASSERT_EQ(prompts.prompt.texts.size(), 1u);
    EXPECT_FALSE(prompts.prompt.texts.front().IsEmpty());
}

// A page whose drop target tests can reach.
class DropProbePage : public CObjectLibraryDlg
{
public:
    COleDropTarget& Target() { return m_dropTarget; }
};

TEST_F(ObjectLibraryTest, ObjectsDroppedOnThePageAreAddedThroughTheFrame)
{
    DropProbePage page;
    ASSERT_TRUE(page.Create(&view));
    // The page recognises dropped objects by this format, so it has to be registered before the
    // first drag enters.
    CZelkoraApp::m_nClipFormatObjects = ::RegisterClipboardFormatW(L"RUZOVODODE");
    COleDataSource objects;
    // Only the offered formats matter in this test, so the memory blocks are never filled.
    objects.CacheGlobalData(static_cast<CLIPFORMAT>(CZelkoraApp::m_nClipFormatObjects),
                            ::GlobalAlloc(GMEM_MOVEABLE, 4));
    COleDataSource text;
    text.CacheGlobalData(CF_TEXT, ::GlobalAlloc(GMEM_MOVEABLE, 2));
    COleDataSource other;
    other.CacheGlobalData(CF_DIB, ::GlobalAlloc(GMEM_MOVEABLE, 2));

    COleDropTarget& target = page.Target();
    // Goes through enter and then over with the same data and keys, and returns both effects, as
    // the page answers the two differently.
    const auto enter = [&](COleDataSource& source, DWORD keys) {
        COleDataObject data;
        data.Attach(source.GetDataObject(), FALSE);
        const DROPEFFECT entered = target.OnDragEnter(&page, &data, keys, CPoint(10, 10));
        return std::make_pair(entered, target.OnDragOver(&page, &data, keys, CPoint(10, 10)));
    };
    using Effects = std::pair<DROPEFFECT, DROPEFFECT>;
    // With no key held, entering gives copy and moving over gives move; with Ctrl held it is the
    // other way round. A bitmap is a format the page does not take, so both are none.
    EXPECT_EQ(enter(objects, 0), Effects(DROPEFFECT_COPY, DROPEFFECT_MOVE));
    target.OnDragLeave(&page);
    EXPECT_EQ(enter(text, MK_CONTROL), Effects(DROPEFFECT_MOVE, DROPEFFECT_COPY));
    target.OnDragLeave(&page);
    EXPECT_EQ(enter(other, 0), Effects(DROPEFFECT_NONE, DROPEFFECT_NONE));

    // A drop of objects posts Add to Library to the page's top-level window.
    enter(objects, 0);
    COleDataObject data;
    data.Attach(objects.GetDataObject(), FALSE);
    EXPECT_TRUE(target.OnDrop(&page, &data, DROPEFFECT_COPY, CPoint(10, 10)));
    MSG posted{};
    // The command is posted, so it is still in the view's queue. PM_REMOVE takes it out, and the
    // add itself never runs.
    EXPECT_TRUE(::PeekMessageW(&posted, view.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(posted.wParam), ID_OBJECT_ADD_TO_LIBRARY);
    page.DestroyWindow();
}

// The dialog built without its modal loop, read back as OK does.
class AdvancedPropertiesProbe : public CAdvancedProperties
{
public:
    using CAdvancedProperties::ReadBack;
};

TEST_F(ObjectLibraryTest, AdvancedPropertiesReadsBackOnlyTheEditableFields)
{
    rectangle->FBF_ID = 3;
    rectangle->NPRPenStrength = 0.5f;
    AdvancedPropertiesProbe dialog;
    // The dialog works on its own copy, so the rectangle stays as it is until CopyBack. The copy
    // must be filled before Create builds the grid from it.
    dialog.m_object.CopyFrom(*rectangle);
    ASSERT_TRUE(dialog.Create(CAdvancedProperties::IDD, &view));
    ASSERT_NE(dialog.FindItem(L"Type"), nullptr);
    EXPECT_TRUE(dialog.FindItem(L"Type")->IsReadOnly());
    EXPECT_TRUE(dialog.FindItem(L"FBF ID")->IsReadOnly());
    dynamic_cast<CXTPPropertyGridItemEnum*>(dialog.FindItem(L"DropType"))->SetValueText(L"EFF_HAZE");
    dynamic_cast<CXTPPropertyGridItemEnum*>(dialog.FindItem(L"NPRPaperMode", 1))->SetValueText(L"WATERCOLOR");
    // This value must not get through: the rectangle is expected to keep its 0.5.
    dynamic_cast<CXTPPropertyGridItemDouble*>(dialog.FindItem(L"NPRPenStrength"))->SetDoubleValue(9.0);
    // Sets the text of a read-only item from code, so the test covers ReadBack and CopyBack
    // leaving the type alone, not just the grid refusing input.
    dialog.FindItem(L"Type")->SetValueText(L"OBJ_TEXT");
    dialog.ReadBack();
    dialog.DestroyWindow();

    const int type = rectangle->Type;
    dialog.CopyBack(rectangle);
    // The names chosen in the grid come back as numbers: EFF_HAZE as 40 and WATERCOLOR as 2.
    EXPECT_EQ(rectangle->DropType, 40);
    EXPECT_EQ(rectangle->NPRPaperMode, 2);
    EXPECT_EQ(rectangle->Type, type);
    EXPECT_EQ(rectangle->FBF_ID, 3);
    EXPECT_FLOAT_EQ(rectangle->NPRPenStrength, 0.5f);
    // No object to copy to must be accepted; the test passes if the call returns.
    dialog.CopyBack(nullptr);
}

TEST_F(ObjectLibraryTest, AdvancedPropertiesCancelAndNoObjectChangeNothing)
{
    const int snapshots = Snapshots();
    view.SetSelection(nullptr);
    // Sent without a modal step on purpose: if a dialog did open here, nothing would close it and
    // the test would hang.
    view.SendMessage(WM_COMMAND, ID_OBJECT_ADVANCED_PROPERTIES, 0); // nothing edited: no dialog
    view.SetSelection(rectangle);
    const int drop = rectangle->DropType;
    // SendMessage returns only when the dialog has closed, so Cancel has to come from the step
    // that runs while it is open.
    RunWithModalStep([&] { view.SendMessage(WM_COMMAND, ID_OBJECT_ADVANCED_PROPERTIES, 0); },
                     [] {
                         HWND dialog = ::GetActiveWindow();
                         ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                     });
    EXPECT_EQ(rectangle->DropType, drop);
    EXPECT_EQ(Snapshots(), snapshots);
}

} // namespace

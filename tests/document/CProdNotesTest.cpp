/*
 * Exercises the smaller document operations: the preview picture, the notes dialog, stepping
 * through objects, link ids, reversing a scene, renumbering object files and the PSD and export
 * commands. Commands are sent through OnCmdMsg as a menu would send them, and the dialogs or hosts
 * behind them are answered by hooks or fakes. Those must be in place before the command is sent,
 * because the command runs them before it returns. The tests then look at the document, the files
 * on disk and what the hooks recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/CUserDiffData.h"
#include "document/CProdNotes.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CFileDialog.h"
#include "resources/Resource.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/document/FakeExportHost.h"
#include "tests/document/FakePsdReaderHost.h"
#include "tests/geometry/ModalDialogDriver.h"

namespace {

using ProductionNotes = DocumentTest;
using SmallDocumentOperations = DocumentTest;

// ------------------------------------------------------------ preview

TEST_F(ProductionNotes, PreviewIsCentredOnGreyWithRowsFromTheTopInRedGreenBlue)
{
    // The preview is 120 by 120. A 600 by 300 canvas shrinks to 120 by 60 and leaves (120 - 60) /
    // 2 = 30 grey rows above. Smaller canvases keep their size: 101 by 51 gets 9 grey columns on
    // the left and 10 on the right, 35 grey rows above and 34 below, so an odd remainder goes to
    // the right and to the top.
    struct Case
    {
        int width, height;
        int left, top, pictureWidth, pictureHeight;
    } cases[] = {
        {600, 300, 0, 30, 120, 60},
        {100, 50, 10, 35, 100, 50},
        {101, 51, 9, 35, 101, 51},
    };
    for (const Case& c : cases) {
        CZelkoraDoc doc;
        doc.CanvasWidth = c.width;
        doc.CanvasHeight = c.height;
        doc.BackgroundColor = RGB(200, 100, 50);
        // The top-left quarter of the canvas is blue.
        AddPicture(doc, L"quarter", 0, 0, c.width / 2, c.height / 2, RGB(0, 0, 255));
        // The filler value is none of the expected colours, so a probed pixel that was left
        // unwritten shows up as a mismatch.
        std::vector<BYTE> preview(CZelkoraDoc::kPreviewSize, 0xEE);
        doc.FillPreview(preview.data());
        // Three bytes per pixel, red first, with row 0 at the top and no padding between rows.
        auto bytes = [&](int x, int yFromTop) {
            const BYTE* p = &preview[(static_cast<size_t>(yFromTop) * 120 + x) * 3];
            return std::vector<int>{p[0], p[1], p[2]};
        };
        const std::vector<int> grey{128, 128, 128}, blue{0, 0, 255}, background{200, 100, 50};
        const int right = c.left + c.pictureWidth; // first grey column on the right
        const int bottom = c.top + c.pictureHeight; // first grey row below
        EXPECT_EQ(grey, bytes(60, c.top - 1)) << c.width;
        EXPECT_EQ(grey, bytes(60, bottom)) << c.width;
        EXPECT_EQ(grey, bytes(60, 0)) << c.width;
        EXPECT_EQ(grey, bytes(60, 119)) << c.width;
        // A picture as wide as the preview has no grey columns beside it, and left - 1 would then
        // fall outside the row.
        if (c.left > 0) {
            EXPECT_EQ(grey, bytes(c.left - 1, 60)) << c.width;
            EXPECT_EQ(grey, bytes(right, 60)) << c.width;
            EXPECT_EQ(grey, bytes(119, 60)) << c.width;
        }
        EXPECT_EQ(blue, bytes(c.left, c.top)) << c.width;
        EXPECT_EQ(blue, bytes(c.left + c.pictureWidth / 4, c.top + c.pictureHeight / 4)) << c.width;
        EXPECT_EQ(background, bytes(right - 1, bottom - 1)) << c.width;
        EXPECT_EQ(background, bytes(c.left + c.pictureWidth * 3 / 4, c.top + c.pictureHeight * 3 / 4)) << c.width;
        // The lower left must be background. If the rows were stored bottom up, the blue quarter
        // would turn up here.
        EXPECT_EQ(background, bytes(c.left + c.pictureWidth / 4, bottom - 2)) << c.width;
    }
}

// A canvas that already fits is copied at its own size and sharpened. The pixel checked lies on a
// colour edge, since in an even area the eight neighbours add up to 8c and sharpening changes
// nothing.
TEST_F(ProductionNotes, SmallPreviewIsSharpenedNotEnlarged)
{
    CZelkoraDoc doc;
    doc.CanvasWidth = 100;
    doc.CanvasHeight = 50;
    doc.BackgroundColor = RGB(200, 100, 50);
    AddPicture(doc, L"quarter", 0, 0, 50, 25, RGB(0, 0, 255));
    std::vector<BYTE> preview(CZelkoraDoc::kPreviewSize);
    doc.FillPreview(preview.data());
    // The background pixel right of the blue edge, with three blue neighbours:
    // each channel c - (neighbours - 8c) * 0.2, clamped and truncated.
    const BYTE* p = &preview[(static_cast<size_t>(40) * 120 + 60) * 3];
    // Five neighbours are background and three are blue. Red: 200 - (1000 - 1600) * 0.2 = 320,
    // clamped to 255. Green: 100 - (500 - 800) * 0.2 = 160. Blue: 50 - (1015 - 400) * 0.2 = -73,
    // clamped to 0.
    EXPECT_EQ(255, p[0]);
    EXPECT_EQ(160, p[1]);
    EXPECT_EQ(0, p[2]);
}

// ------------------------------------------------------------ notes dialog

struct NoteTexts
{
    CString project, author, legal, version, date, notes;
    int showOnLoad;
};

void PutNotes(CZelkoraDoc& doc, const NoteTexts& t)
{
    doc.NotesProject = t.project;
    doc.NotesAuthor = t.author;
    doc.NotesLegal = t.legal;
    doc.NotesVersion = t.version;
    doc.NotesDate = t.date;
    doc.NotesText = t.notes;
    doc.NotesShowOnLoad = t.showOnLoad;
}

// Uses EXPECT throughout, so one run reports every field that differs; what names the case in the
// message.
void ExpectNotes(const CZelkoraDoc& doc, const NoteTexts& t, const char* what)
{
    EXPECT_EQ(t.project, doc.NotesProject) << what;
    EXPECT_EQ(t.author, doc.NotesAuthor) << what;
    EXPECT_EQ(t.legal, doc.NotesLegal) << what;
    EXPECT_EQ(t.version, doc.NotesVersion) << what;
    EXPECT_EQ(t.date, doc.NotesDate) << what;
    EXPECT_EQ(t.notes, doc.NotesText) << what;
    EXPECT_EQ(t.showOnLoad, doc.NotesShowOnLoad) << what;
}

// Asks the dialog for an edit field's background the way the control does when it paints:
// WM_CTLCOLOREDIT returns a brush, and the brush's LOGBRUSH holds the colour. CLR_INVALID stands
// for no brush, so it cannot be mistaken for a real colour.
COLORREF EditBrushColor(HWND dialog, int id)
{
    HWND edit = ::GetDlgItem(dialog, id);
    HDC dc = ::GetDC(edit);
    auto brush = reinterpret_cast<HBRUSH>(
        ::SendMessageW(dialog, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
    ::ReleaseDC(edit, dc);
    LOGBRUSH logBrush = {};
    if (brush == nullptr || ::GetObjectW(brush, sizeof(logBrush), &logBrush) == 0)
        return CLR_INVALID;
    return logBrush.lbColor;
}

// Opens the dialog once for each way of closing it. The step reads everything first, then
// overwrites all the fields and closes, so the same edits are either taken as a whole or dropped
// as a whole.
TEST_F(ProductionNotes, DialogShowsTheNotesAndOnlyOkTakesTheEdits)
{
    const NoteTexts before{L"Moon", L"Ada", L"(c) Ada", L"1.2", L"2026-12-13", L"First line\r\nSecond line", 0};
    const NoteTexts typed{L"Sun", L"Bea", L"LOCK: x", L"2.0", L"tomorrow", L"Notes", 1};
    struct Case
    {
        const char* closedBy;
        std::function<void(HWND)> close;
        bool takesEdits;
    } cases[] = {
        {"OK", [](HWND d) { ModalDialogDriver::Press(d, IDOK); }, true},
        {"close box", [](HWND d) { ::SendMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, false},
        {"Escape", [](HWND d) { ModalDialogDriver::Press(d, IDCANCEL); }, false},
    };
    for (const Case& c : cases) {
        CZelkoraDoc doc;
        // The document is a local variable here, so the flag that lets a document delete itself is
        // switched off.
        doc.m_bAutoDelete = FALSE;
        PutNotes(doc, before);
        std::vector<CString> shown;
        // 99 is no button state, so it cannot pass for an unchecked box if the step does not run.
        UINT checked = 99;
        LONG notesStyle = 0;
        COLORREF author = 0, project = 0, notes = 0;
        LOGFONTW font = {};
        auto step = [&](HWND d) {
            // The order of the ids has to match the order of the expected texts further down.
            for (int id : {IDC_NOTES_PROJECT, IDC_NOTES_AUTHOR, IDC_NOTES_LEGAL, IDC_NOTES_VERSION, IDC_NOTES_DATE,
                           IDC_NOTES_TEXT}) {
                wchar_t text[256] = {};
                ::GetDlgItemTextW(d, id, text, 256);
                shown.push_back(text);
            }
            checked = ::IsDlgButtonChecked(d, IDC_NOTES_SHOW_ON_LOAD);
            HWND notesEdit = ::GetDlgItem(d, IDC_NOTES_TEXT);
            notesStyle = ::GetWindowLongW(notesEdit, GWL_STYLE);
            // The font handle belongs to the dialog, so its description is copied out while the
            // window still exists.
            auto hfont = reinterpret_cast<HFONT>(::SendMessageW(notesEdit, WM_GETFONT, 0, 0));
            ::GetObjectW(hfont, sizeof(font), &font);
            author = EditBrushColor(d, IDC_NOTES_AUTHOR);
            project = EditBrushColor(d, IDC_NOTES_PROJECT);
            notes = EditBrushColor(d, IDC_NOTES_TEXT);
            ModalDialogDriver::SetText(d, IDC_NOTES_PROJECT, typed.project);
            ModalDialogDriver::SetText(d, IDC_NOTES_AUTHOR, typed.author);
            ModalDialogDriver::SetText(d, IDC_NOTES_LEGAL, typed.legal);
            ModalDialogDriver::SetText(d, IDC_NOTES_VERSION, typed.version);
            ModalDialogDriver::SetText(d, IDC_NOTES_DATE, typed.date);
            ModalDialogDriver::SetText(d, IDC_NOTES_TEXT, typed.notes);
            ::CheckDlgButton(d, IDC_NOTES_SHOW_ON_LOAD, BST_CHECKED);
            c.close(d);
        };
        // The driver has to exist before the command is sent, since the command does not return
        // until the dialog has closed.
        ModalDialogDriver driver(L"Production Notes", {step});
        EXPECT_TRUE(doc.OnCmdMsg(CZelkoraDoc::kCmdProductionNotes, CN_COMMAND, nullptr, nullptr));
        // If the step had not run, every value below would still hold its starting value, so the
        // test stops here.
        ASSERT_EQ(1, driver.StepsRun()) << c.closedBy;
        EXPECT_EQ((std::vector<CString>{before.project, before.author, before.legal, before.version, before.date,
                                        before.notes}),
                  shown)
            << c.closedBy;
        EXPECT_EQ(static_cast<UINT>(BST_UNCHECKED), checked);
        EXPECT_EQ(static_cast<LONG>(ES_MULTILINE | WS_VSCROLL), notesStyle & (ES_MULTILINE | WS_VSCROLL));
        EXPECT_EQ(-14, font.lfHeight);
        EXPECT_EQ(400, font.lfWeight);
        // 32 is FF_SWISS with the default pitch.
        EXPECT_EQ(32, font.lfPitchAndFamily);
        EXPECT_STREQ(L"Arial", font.lfFaceName);
        // A COLORREF keeps blue in the high byte and red in the low one, so 0xD0D0C0 is red C0,
        // green D0, blue D0. The notes field's 0xE6FFFF is full red and green with a little less
        // blue, a pale yellow.
        EXPECT_EQ(static_cast<COLORREF>(0xD0D0C0), author);
        EXPECT_EQ(static_cast<COLORREF>(0xC0C0D0), project);
        EXPECT_EQ(static_cast<COLORREF>(0xE6FFFF), notes);
        ExpectNotes(doc, c.takesEdits ? typed : before, c.closedBy);
        // Even accepted edits neither mark the document as modified nor add an undo step.
        EXPECT_FALSE(doc.IsModified()) << c.closedBy;
        EXPECT_TRUE(doc.UndoList.IsEmpty()) << c.closedBy;
    }
}

TEST_F(ProductionNotes, OpenOnLoadOnlyWhenRequested)
{
    // The flag's value doubles as the expected number of dialogs: 0 opens none and 1 opens one.
    // Pressing OK without touching the box must leave the flag as it was.
    for (int show : {0, 1}) {
        CZelkoraDoc doc;
        doc.NotesShowOnLoad = show;
        ModalDialogDriver driver(L"Production Notes", {[](HWND d) { ModalDialogDriver::Press(d, IDOK); }});
        doc.ShowNotesIfRequested();
        EXPECT_EQ(show, driver.StepsRun());
        EXPECT_EQ(show, doc.NotesShowOnLoad);
    }
}

// ------------------------------------------------------------ object list

TEST_F(SmallDocumentOperations, NextAndPreviousStopAtTheEnds)
{
    CZelkoraDoc doc;
    CDrawObject* a = AddPicture(doc, L"A", 0, 0, 2, 2, 0);
    CDrawObject* b = AddPicture(doc, L"B", 0, 0, 2, 2, 0);
    CDrawObject* c = AddPicture(doc, L"C", 0, 0, 2, 2, 0);
    // Not part of the document's list, which lets the table check that an unknown object is handed
    // back unchanged in both directions, just as null gives null.
    CDrawObject stranger;
    struct Case
    {
        CDrawObject* given;
        CDrawObject* next;
        CDrawObject* previous;
    } cases[] = {
        {a, b, a}, {b, c, a}, {c, c, b}, {&stranger, &stranger, &stranger}, {nullptr, nullptr, nullptr},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.next, doc.GetNextObject(k.given));
        EXPECT_EQ(k.previous, doc.GetPreviousObject(k.given));
    }
    CZelkoraDoc single;
    // With a single object both ends of the list meet, so each direction returns that same object.
    CDrawObject* only = AddPicture(single, L"O", 0, 0, 2, 2, 0);
    EXPECT_EQ(only, single.GetNextObject(only));
    EXPECT_EQ(only, single.GetPreviousObject(only));
}

// An object is affected when either field matches, and only the matching fields are zeroed. The
// pair 4 and 6 shows that other links stay as they are.
TEST_F(SmallDocumentOperations, ForgetLinkIdClearsBothLinkFields)
{
    CZelkoraDoc doc;
    struct Case
    {
        int source, id;
        int sourceAfter, idAfter;
    } cases[] = {
        {5, 0, 0, 0}, {0, 5, 0, 0}, {5, 5, 0, 0}, {4, 6, 4, 6}, {0, 0, 0, 0},
    };
    std::vector<CDrawObject*> objects;
    for (const Case& c : cases) {
        CDrawObject* object = AddPicture(doc, L"L", 0, 0, 2, 2, 0);
        object->LinkSource = c.source;
        object->LinkId = c.id;
        objects.push_back(object);
    }
    // One call must reach all the objects, not just the first match.
    doc.ForgetLinkId(5);
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(cases[i].sourceAfter, objects[i]->LinkSource) << i;
        EXPECT_EQ(cases[i].idAfter, objects[i]->LinkId) << i;
    }
}

TEST_F(SmallDocumentOperations, ReverseSceneAnimationSwapsKeyframesAndStoresTheScene)
{
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // Each keyframe carries its own frame number as its value, so the checks below can tell which
    // snapshot ended up at which frame.
    for (int frame : {0, 10, 30}) {
        CKeyFR snapshot;
        snapshot.X = frame;
        ASSERT_NE(nullptr, doc.Animation.AddKeyframe(frame, 1, L"Object", snapshot, LANE_MOTION, 0));
    }
    // The scene has to be stored before NewScene moves on, because the reversal below goes back to
    // scene 0 and needs its keyframes there.
    doc.StoreScene();
    ASSERT_EQ(1, doc.NewScene());

    // An index outside the scene list is refused before anything changes: scene 1 stays current
    // and its animation stays empty.
    EXPECT_FALSE(doc.ReverseSceneAnimation(5));
    EXPECT_FALSE(doc.ReverseSceneAnimation(-1));
    EXPECT_EQ(1, doc.Scenes.Current);
    EXPECT_EQ(0, doc.Animation.GetTrackCount());

    // Reversing a scene that is not current also makes it the current one.
    EXPECT_TRUE(doc.ReverseSceneAnimation(0));
    EXPECT_EQ(0, doc.Scenes.Current);
    for (int pass = 0; pass < 2; ++pass) {
        // The snapshots trade places while the frames stay put: 0 and 30 swap, and the middle one
        // remains at 10. Mirroring the times would have moved it to 20.
        EXPECT_EQ(30, doc.Animation.FindKeyframeAt(0, 1, LANE_MOTION)->X) << pass;
        EXPECT_EQ(10, doc.Animation.FindKeyframeAt(10, 1, LANE_MOTION)->X) << pass;
        EXPECT_EQ(0, doc.Animation.FindKeyframeAt(30, 1, LANE_MOTION)->X) << pass;
        // The stored scene holds the reversed order.
        doc.SelectScene(1);
        doc.SelectScene(0);
    }
}

// ------------------------------------------------------------ Resave Styles

void WriteText(const CString& path, const char* text)
{
    WriteBytes(path, std::vector<BYTE>(text, text + strlen(text)));
}

// Returns the whole file as bytes without any conversion, so it can be compared directly with what
// WriteText stored.
std::string ReadText(const CString& path)
{
    const std::vector<BYTE> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Numbers are padded to four digits, but a file keeps its old name when the padded one is taken.
// Every file holds its original name as its content, which shows afterwards whether a file was
// moved or overwritten.
TEST_F(SmallDocumentOperations, ResaveStylesGivesFourDigitNumbersAndReplacesNothing)
{
    TempFolder folder;
    struct Item
    {
        const wchar_t* name;
        const wchar_t* after; // the name it ends with
    } items[] = {
        {L"Object7.obj", L"Object7.obj"}, // Object0007 is another object
        {L"Object7.tmb", L"Object7.tmb"},
        {L"Object0007.obj", L"Object0007.obj"},
        {L"Object0007.tmb", L"Object0007.tmb"},
        {L"Object12.obj", L"Object0012.obj"},
        {L"Object12.tmb", L"Object0012.tmb"},
        {L"Object3.tmb", L"Object0003.tmb"},
        {L"OBJECT0005.obj", L"OBJECT0005.obj"},
        {L"ObjectX.obj", L"Object0000.obj"},
        {L"Object9_deleted_.obj", L"Object9_deleted_.obj"},
        {L"Object8.txt", L"Object8.txt"},
    };
    for (const Item& item : items)
        WriteText(folder.File(item.name), CStringA(item.name));
    // The four are both Object12 files, Object3.tmb and ObjectX.obj. A name without digits counts
    // as number 0 and becomes Object0000. The other extension and the _deleted_ name are passed
    // over.
    EXPECT_EQ(4, CZelkoraDoc::RenumberObjectFiles(folder.File(L"")));
    std::vector<CString> expected;
    for (const Item& item : items) {
        EXPECT_EQ(std::string(CStringA(item.name)), ReadText(folder.File(item.after))) << CStringA(item.name);
        expected.push_back(item.after);
    }
    std::vector<CString> names = FilesIn(folder.File(L""));
    // Both lists are sorted by the same rule that ignores case, so the order in which the folder
    // is listed does not matter.
    std::sort(names.begin(), names.end(), [](const CString& x, const CString& y) { return x.CompareNoCase(y) < 0; });
    std::sort(expected.begin(), expected.end(),
              [](const CString& x, const CString& y) { return x.CompareNoCase(y) < 0; });
    EXPECT_EQ(expected, names);
    // A second run finds nothing left to do: the remaining short name is still blocked by
    // Object0007. A folder that does not exist also counts as 0.
    EXPECT_EQ(0, CZelkoraDoc::RenumberObjectFiles(folder.File(L"")));
    EXPECT_EQ(0, CZelkoraDoc::RenumberObjectFiles(folder.File(L"missing")));
}

TEST_F(SmallDocumentOperations, ResaveStylesCommandWorksOnTheUserObjectLibrary)
{
    const CString user = CUserDiffData(L"Pantello", L"Objects\\User").GetUserFolder();
    // Object0077.tmb must not exist yet, or the rename would be refused. That is why the test
    // deletes it again at the end.
    WriteText(user + L"\\Object77.tmb", "thumb");
    CZelkoraDoc doc;
    EXPECT_TRUE(doc.OnCmdMsg(CZelkoraDoc::kCmdResaveStyles, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(FileExists(user + L"\\Object77.tmb"));
    EXPECT_EQ("thumb", ReadText(user + L"\\Object0077.tmb"));
    ::DeleteFileW(user + L"\\Object0077.tmb");
}

// ------------------------------------------------------------ PSD files

TEST_F(SmallDocumentOperations, ReadPsdCommandAsksForAFileAndLeavesTheDocument)
{
    TempFolder folder;
    WriteBytes(folder.File(L"broken.psd"), std::vector<BYTE>{'8', 'B', 'P', 'S', 1});
    // The empty name stands for a cancelled dialog. The other two show that the chosen path is
    // passed on whether or not the file exists.
    for (const wchar_t* chosen : {L"broken.psd", L"missing.psd", L""}) {
        CZelkoraDoc doc;
        AddPicture(doc, L"A", 0, 0, 2, 2, 0);
        CString title;
        DWORD flags = 0;
        std::vector<CString> read;
        FakePsdReaderHost reader;
        // The fake only notes the path, so the outcome does not depend on the content of
        // broken.psd.
        reader.OnReadPsd = [&](const CString& path) { read.push_back(path); };
        host.OnRunFileDialog = [&](CFileDialog& dialog) {
            // Title and flags are copied inside the hook, while the dialog object is still there
            // to be read.
            title = dialog.m_ofn.lpstrTitle;
            flags = dialog.m_ofn.Flags;
            if (*chosen == 0)
                return static_cast<INT_PTR>(IDCANCEL);
            // A real file dialog returns the choice in the buffer behind lpstrFile, so the hook
            // puts the path there before it answers IDOK.
            wcscpy(dialog.m_ofn.lpstrFile, folder.File(chosen));
            return static_cast<INT_PTR>(IDOK);
        };
        EXPECT_TRUE(doc.OnCmdMsg(CZelkoraDoc::kCmdReadPsd, CN_COMMAND, nullptr, nullptr));
        EXPECT_EQ(L"Load PSD", title);
        EXPECT_NE(0u, flags & OFN_FILEMUSTEXIST);
        EXPECT_EQ(*chosen == 0 ? std::vector<CString>{} : std::vector<CString>{folder.File(chosen)}, read);
        EXPECT_EQ(1, doc.Objects.GetCount());
        EXPECT_FALSE(doc.IsModified());
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(SmallDocumentOperations, ExportAnimationCommandStoresTheSceneAndRunsTheDialog)
{
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CKeyFR snapshot;
    ASSERT_NE(nullptr, doc.Animation.AddKeyframe(12, 1, L"Object", snapshot, LANE_MOTION, 0));
    std::vector<CZelkoraDoc*> exported;
    int storedFrames = -1;
    FakeExportHost exports;
    exports.OnExportAnimation = [&](CZelkoraDoc& document) {
        exported.push_back(&document);
        // Read inside the callback on purpose: it shows that the scene was stored before the
        // export dialog started, not just by the time the command returned.
        storedFrames = document.Scenes.GetSceneFrames(document.Scenes.Current);
    };
    EXPECT_TRUE(doc.OnCmdMsg(ID_FILE_ANIMATION_EXPORT, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(std::vector<CZelkoraDoc*>{&doc}, exported);
    // The only keyframe lies at frame 12, so the stored scene is 12 frames long. The -1 set at the
    // start would mean that the dialog did not run.
    EXPECT_EQ(12, storedFrames);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SmallDocumentOperations, ImageExportCommandRunsTheDialogOnlyOverContent)
{
    CZelkoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    std::vector<CZelkoraDoc*> exported;
    FakeExportHost exports;
    exports.OnExportImage = [&](CZelkoraDoc& document) { exported.push_back(&document); };
    EXPECT_TRUE(doc.OnCmdMsg(ID_FILE_IMAGE_EXPORT, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(std::vector<CZelkoraDoc*>{&doc}, exported);
    // Neither editing nor holding a capture: nothing to export.
    doc.EditingMode = 0;
    EXPECT_TRUE(doc.OnCmdMsg(ID_FILE_IMAGE_EXPORT, CN_COMMAND, nullptr, nullptr));
    // The command still reports itself as handled, but the count stays at one because no second
    // dialog ran.
    EXPECT_EQ(1u, exported.size());
    EXPECT_TRUE(messages.empty());
}

} // namespace

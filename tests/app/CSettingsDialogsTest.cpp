/*
 * Runs the settings commands of a document with the application's real dialogs and checks what
 * ends up in the document, the stored settings, the messages and the view hints. A test first
 * prepares fields or stored values, then starts a command while a driver waits to fill in the
 * dialog and press a button from inside its modal loop. After OK the new values must be in place,
 * limited where a limit applies; after Cancel or refused input nothing may have changed. A setting
 * that reads as -99 is absent, which is how the tests prove that nothing was written.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/CSettingsDialogs.h"
#include "app/CGenSettingsDlg.h"
#include "app/CGuidelineDlg.h"
#include "app/CStartupDlg.h"
#include "core/CSettings.h"
#include "platform/classlib/CView.h"
#include "resources/Resource.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/document/FakeCaptureHost.h"
#include "tests/document/SettingsCommandFixture.h"
#include "tests/geometry/ModalDialogDriver.h"
#include "core/HostInstalled.h"

// The document's settings commands with the application's dialogs, installed
// for the document as the program installs them.
using namespace SettingsCommandTesting;

namespace {

// Runs each dialog through one helper, so a test only supplies the input and learns whether the
// dialog refused it.
class AppHostSettings : public SettingsCommandTest
{
protected:
    // Runs a command whose dialog the step fills and ends with a button; a
    // dialog still open afterwards is cancelled and reported as kept open.
    bool RunDialog(UINT id, const wchar_t* caption, const std::function<void(HWND)>& step, int button = IDOK)
    {
        ModalDialogDriver driver(caption, {[&](HWND hDialog) {
                                               step(hDialog);
                                               ModalDialogDriver::Press(hDialog, button);
                                           },
                                           [](HWND hDialog) { ModalDialogDriver::Press(hDialog, IDCANCEL); }});
        Command(id);
        // A dialog that never appeared would run no step and otherwise look like one that closed
        // normally.
        EXPECT_GE(driver.StepsRun(), 1);
        // The second step gets its turn only if the button left the dialog open. One step
        // therefore means closed, and two mean that the input was refused and the dialog then
        // cancelled.
        return driver.StepsRun() == 2;
    }

    // Must stand before the installing member, which refers to it and has to be destroyed first.
    CSettingsDialogs dialogs;
    HostInstalled<CSettingsDialogHost> installed{dialogs};
};

TEST_F(AppHostSettings, GuidelinesDialogRebuildsTheListsAndTheGrid)
{
    doc.VerticalGuides.Add(10);
    doc.VerticalGuides.Add(-20);
    doc.HorizontalGuides.Add(30);
    doc.GridSpacing = 20;
    doc.GuidesLocked = 0;
    RunDialog(ID_EDIT_GUIDELINES, L"Guidelines & Grid", [](HWND hDialog) {
        // Each guide is shown on its own line, and the last line ends with a line break too.
        EXPECT_EQ(L"10\r\n-20\r\n", ItemText(hDialog, CGuidelineDlg::kIdVertical));
        EXPECT_EQ(L"30\r\n", ItemText(hDialog, CGuidelineDlg::kIdHorizontal));
        EXPECT_EQ(L"20", ItemText(hDialog, CGuidelineDlg::kIdDistance));
        // These four lines give three guides, 10, 0 and 10: the empty line and the "x" together
        // yield a single 0, and the repeated 10 is kept.
        ModalDialogDriver::SetText(hDialog, CGuidelineDlg::kIdVertical, L"10\r\n\r\nx\r\n10");
        // Leading spaces and the text after the number are ignored, so this gives 42 and -5.
        ModalDialogDriver::SetText(hDialog, CGuidelineDlg::kIdHorizontal, L"  42px\r\n-5");
        ModalDialogDriver::SetText(hDialog, CGuidelineDlg::kIdDistance, L"12");
        ::CheckDlgButton(hDialog, CGuidelineDlg::kIdLock, BST_CHECKED);
    });
    EXPECT_EQ((std::vector<int>{10, 0, 10}), List(doc.VerticalGuides));
    EXPECT_EQ((std::vector<int>{42, -5}), List(doc.HorizontalGuides));
    EXPECT_EQ(1, doc.GuidesLocked);
    EXPECT_EQ(12, doc.GridSpacing);
    EXPECT_EQ(12, Setting(L"Grid", L"Num"));
    EXPECT_EQ(std::vector<int>{0}, view.hints);
    // The spacing is stored as well as set on the open document, so a document made afterwards
    // starts with 12.
    CZelkoraDoc fresh;
    EXPECT_EQ(12, fresh.GridSpacing);

    // Emptied lists remove every guide.
    RunDialog(ID_EDIT_GUIDELINES, L"Guidelines & Grid", [](HWND hDialog) {
        ModalDialogDriver::SetText(hDialog, CGuidelineDlg::kIdVertical, L"");
        ModalDialogDriver::SetText(hDialog, CGuidelineDlg::kIdHorizontal, L"");
    });
    EXPECT_EQ(0, doc.VerticalGuides.GetSize());
    EXPECT_EQ(0, doc.HorizontalGuides.GetSize());
}

TEST_F(AppHostSettings, GuidelinesCancelAndRefusedGridChangeNothing)
{
    doc.VerticalGuides.Add(10);
    doc.GridSpacing = 20;
    const struct
    {
        const wchar_t* distance;
        int button;
        // Tells whether the button left the dialog open. The spacings 4 and "abc" are refused on
        // OK, while 8 is only typed and then cancelled.
        bool keptOpen;
    } cases[] = {{L"8", IDCANCEL, false}, {L"4", IDOK, true}, {L"abc", IDOK, true}};
    for (const auto& c : cases) {
        const bool keptOpen = RunDialog(
            ID_EDIT_GUIDELINES, L"Guidelines & Grid",
            [&](HWND hDialog) {
                // The guides typed here are valid. They must still not be taken over when the
                // spacing is refused, so nothing is stored in part.
                ModalDialogDriver::SetText(hDialog, CGuidelineDlg::kIdVertical, L"1\r\n2");
                ModalDialogDriver::SetText(hDialog, CGuidelineDlg::kIdDistance, c.distance);
            },
            c.button);
        // Turned into narrow text so that a failure prints the characters and not the address of
        // the wide string.
        EXPECT_EQ(c.keptOpen, keptOpen) << CStringA(c.distance).GetString();
        EXPECT_EQ(std::vector<int>{10}, List(doc.VerticalGuides));
        EXPECT_EQ(20, doc.GridSpacing);
        EXPECT_EQ(-99, Setting(L"Grid", L"Num"));
        EXPECT_TRUE(view.hints.empty());
    }
    // Counted over all cases: one message for each refused spacing and none for the cancelled one.
    EXPECT_EQ(2u, messages.size());
}

TEST_F(AppHostSettings, GeneralSettingsStoresEveryValue)
{
    // Belongs to the same section as two of the values written below. The check at the end makes
    // sure that OK leaves it alone.
    CSettings::WriteString(L"GSettings", L"Skin", L"Blue");
    CSettings::WriteInt(L"Settings", L"DefWidth", 640);
    doc.EmbedTextures = 0;
    RunDialog(ID_GENERAL_SETTINGS, L"General Settings", [](HWND hDialog) {
        // Only the width was stored beforehand. The other four numbers are what the dialog shows
        // when a setting is absent.
        EXPECT_EQ(L"640", ItemText(hDialog, CGenSettingsDlg::kIdWidth));
        EXPECT_EQ(L"300", ItemText(hDialog, CGenSettingsDlg::kIdHeight));
        EXPECT_EQ(L"5", ItemText(hDialog, CGenSettingsDlg::kIdBackup));
        EXPECT_EQ(L"4", ItemText(hDialog, CGenSettingsDlg::kIdUndo));
        EXPECT_EQ(L"15", ItemText(hDialog, CGenSettingsDlg::kIdPadding));
        ModalDialogDriver::SetText(hDialog, CGenSettingsDlg::kIdHeight, L"480");
        ModalDialogDriver::SetText(hDialog, CGenSettingsDlg::kIdBackup, L"9");
        ModalDialogDriver::SetText(hDialog, CGenSettingsDlg::kIdPadding, L"3");
        ModalDialogDriver::SetText(hDialog, CGenSettingsDlg::kIdUndo, L"12");
        // The boxes are only set here; their state is read when OK is pressed.
        for (int id : {CGenSettingsDlg::kIdEmbedTextures, CGenSettingsDlg::kIdAlwaysEmbed, CGenSettingsDlg::kIdTablet,
                       CGenSettingsDlg::kIdFreeform})
            ::CheckDlgButton(hDialog, id, BST_CHECKED);
    });
    EXPECT_EQ(1, doc.EmbedTextures);
    EXPECT_EQ(12, doc.UndoDepth);
    // OK writes more than the step typed: the unchanged width is still 640, and the entries for
    // ResetToolbars and maxFont appear although nothing in the step touches them.
    const struct
    {
        const wchar_t* section;
        const wchar_t* key;
        int value;
    } stored[] = {
        {L"Settings", L"DefWidth", 640},    {L"Settings", L"DefHeight", 480}, {L"Settings", L"Backup", 9},
        {L"Settings", L"Padding", 3},       {L"Settings", L"Undo", 12},       {L"Settings", L"STexture", 1},
        {L"Settings", L"ResetToolbars", 0}, {L"GSettings", L"Tablet", 1},     {L"GSettings", L"Freeform", 1},
        {L"Settings", L"maxFont", 1000},
    };
    for (const auto& s : stored)
        EXPECT_EQ(s.value, Setting(s.section, s.key)) << CStringA(s.key).GetString();
    EXPECT_EQ(L"Blue", CSettings::GetString(L"GSettings", L"Skin", L"none"));
}

TEST_F(AppHostSettings, UndoDepthIsLimitedToThirty)
{
    // The same number can end in two ways. A stored -1, confirmed without typing, becomes 30,
    // whereas a typed -1 is refused. Amounts above the limit, such as 45, are cut to 30 without a
    // refusal, and 0 stays 0.
    const struct
    {
        int stored; // -99: absent
        const wchar_t* typed; // null: left as shown
        int depth; // -1: refused, dialog kept open
    } cases[] = {
        {-99, L"45", 30}, {-99, L"50", 30}, {-99, L"30", 30}, {-99, L"0", 0}, {-1, nullptr, 30}, {-99, L"-1", -1},
    };
    for (const auto& c : cases) {
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Halvoren\\Quorvix\\Settings", L"Undo");
        // The entry was removed just before, because the case before may have written one. With
        // -99 it stays absent.
        if (c.stored != -99)
            CSettings::WriteInt(L"Settings", L"Undo", c.stored);
        // Differs from every depth expected in the table, so a value that was not taken over can
        // be told from one that was.
        doc.UndoDepth = 10;
        // Keeps the message count below to the current case.
        messages.clear();
        const bool keptOpen = RunDialog(ID_GENERAL_SETTINGS, L"General Settings", [&](HWND hDialog) {
            if (c.typed != nullptr)
                ModalDialogDriver::SetText(hDialog, CGenSettingsDlg::kIdUndo, c.typed);
        });
        const CStringA label(c.typed != nullptr ? c.typed : L"stored");
        // For the refused value the helper has cancelled the dialog, so the document must still
        // have its 10, and the user must have been told exactly once.
        if (c.depth < 0) {
            EXPECT_TRUE(keptOpen) << label.GetString();
            EXPECT_EQ(10, doc.UndoDepth);
            EXPECT_EQ(1u, messages.size()) << label.GetString();
        } else {
            EXPECT_FALSE(keptOpen) << label.GetString();
            EXPECT_EQ(c.depth, doc.UndoDepth) << label.GetString();
            // The limited value is stored, not the typed one, so a typed 45 is read back as 30.
            EXPECT_EQ(c.depth, Setting(L"Settings", L"Undo")) << label.GetString();
        }
    }
}

TEST_F(AppHostSettings, GeneralSettingsCancelWritesNothing)
{
    doc.UndoDepth = 10;
    RunDialog(
        ID_GENERAL_SETTINGS, L"General Settings",
        [](HWND hDialog) {
            ModalDialogDriver::SetText(hDialog, CGenSettingsDlg::kIdUndo, L"3");
            ::CheckDlgButton(hDialog, CGenSettingsDlg::kIdEmbedTextures, BST_CHECKED);
        },
        IDCANCEL);
    // Covers a value that was typed, a box that was checked and entries that OK would write
    // unasked.
    for (const wchar_t* key : {L"Undo", L"DefWidth", L"STexture", L"maxFont", L"Padding"})
        EXPECT_EQ(-99, Setting(L"Settings", key)) << CStringA(key).GetString();
    EXPECT_EQ(-99, Setting(L"GSettings", L"Tablet"));
    EXPECT_EQ(10, doc.UndoDepth);
    EXPECT_EQ(0, doc.EmbedTextures);
    // With no stored depth, a new document has 10 of its own accord, so the cancelled 3 hasn't
    // reached later documents either.
    CZelkoraDoc fresh;
    EXPECT_EQ(10, fresh.UndoDepth);
}

// Keeps the document as a member without a view, so each test adds just the capture image, host or
// view it needs.
class AppHostCaptureSettings : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // A member must not delete itself when a view is removed, as a document on the heap would.
        doc.m_bAutoDelete = FALSE;
    }

    CZelkoraDoc doc;
    CSettingsDialogs dialogs;
    HostInstalled<CSettingsDialogHost> installed{dialogs};
};

TEST_F(AppHostCaptureSettings, CaptureSettingsOkStoresAndWritesTheValues)
{
    const BYTE pixel[3] = {1, 2, 3};
    // Gives the document a picture, so that OK has a capture to process again.
    doc.SetCaptureImage(pixel, 1, 1);
    int processed = 0;
    FakeCaptureHost capture;
    capture.OnPostProcessCapture = [&](CZelkoraDoc& d, CView*) {
        // Adds 1 for this document and 100 for any other, so a total of 1 proves both a single
        // call and the right document.
        processed += &d == &doc ? 1 : 100;
        return true;
    };
    HintRecorderView view(doc);
    // OK sets this value to 0 although the step doesn't touch it. A start other than 0 makes that
    // visible.
    doc.Capture.Values[CZelkoraDoc::kCaptureShade] = 0x123456;
    CString shownQuality, shownKeep;
    ModalDialogDriver driver(L"Settings", {[&](HWND d) {
                                 shownQuality = ItemText(d, IDC_CAPTURE_JPG_QUALITY);
                                 shownKeep = ItemText(d, IDC_CAPTURE_KEEP_TRACK);
                                 // Above the limit: 150 is stored as 100, while the wait of 250
                                 // below is kept as typed.
                                 ModalDialogDriver::SetText(d, IDC_CAPTURE_JPG_QUALITY, L"150");
                                 ModalDialogDriver::SetText(d, IDC_CAPTURE_WAIT, L"250");
                                 ModalDialogDriver::SetText(d, IDC_CAPTURE_KEEP_TRACK, L"12");
                                 ::CheckDlgButton(d, IDC_CAPTURE_DIB, BST_UNCHECKED);
                                 ::CheckDlgButton(d, IDC_CAPTURE_START_INVISIBLE, BST_UNCHECKED);
                                 ::CheckDlgButton(d, IDC_CAPTURE_WINDOW_TEXT, BST_UNCHECKED);
                                 ModalDialogDriver::Press(d, IDOK);
                             }});
    // Blocks until the step has pressed OK, so the texts read in the dialog can be compared
    // afterwards.
    RunCommand(doc, ID_CAPTURE_SETTINGS);
    EXPECT_EQ(L"90", shownQuality);
    EXPECT_EQ(L"100", shownKeep);
    EXPECT_EQ(100, doc.Capture.Values[CZelkoraDoc::kCaptureJpegQuality]);
    EXPECT_EQ(250, doc.Capture.Values[CZelkoraDoc::kCaptureWait]);
    EXPECT_EQ(0, doc.Capture.Values[CZelkoraDoc::kCaptureShade]);
    EXPECT_EQ(0, doc.Capture.DibToClipboard);
    const struct
    {
        const wchar_t* key;
        // The keys must be spelled exactly like this, odd letters included, because they are the
        // names under which the values are stored. A corrected spelling would read as absent.
        int value;
    } written[] = {{L"JPG", 100},      {L"Wait", 250},    {L"Dib", 0},     {L"Shade", 0},
                   {L"KeppTrack", 12}, {L"StartTray", 0}, {L"SHowText", 0}};
    for (const auto& w : written)
        EXPECT_EQ(w.value, Setting(w.key)) << w.key;
    EXPECT_EQ(1, processed);
    // The view is told once to go back to actual size.
    EXPECT_EQ(1, view.Count(DocumentHint::ZoomActualSize));
}

TEST_F(AppHostCaptureSettings, CaptureSettingsCancelChangesNothing)
{
    // No capture image is set here, yet the dialog opens all the same.
    ModalDialogDriver driver(L"Settings", {[](HWND d) {
                                 ModalDialogDriver::SetText(d, IDC_CAPTURE_JPG_QUALITY, L"50");
                                 ModalDialogDriver::Press(d, IDCANCEL);
                             }});
    RunCommand(doc, ID_CAPTURE_SETTINGS);
    // The quality a new document starts with, so the typed 50 was dropped.
    EXPECT_EQ(90, doc.Capture.Values[CZelkoraDoc::kCaptureJpegQuality]);
    EXPECT_EQ(-99, Setting(L"JPG"));
    EXPECT_EQ(-99, Setting(L"KeppTrack"));
}

TEST_F(AppHostCaptureSettings, StartupSettingsWriteTheTrayValuesOnOkOnly)
{
    // The shortcut clicks stay out of this test; keep the real folder safe anyway.
    CStartupDlg::StartupFolderSource = [] { return CString(); };
    // Cancel comes first on purpose: it writes nothing, so the second dialog opens with the same
    // boxes as the first. After OK the stored values would be 0 and 1.
    const struct
    {
        int button;
        int closeTray, startTray;
    } cases[] = {{IDCANCEL, -99, -99}, {IDOK, 0, 1}};
    // Starts at the number that stands for an absent setting, so one column of the table serves
    // for both the stored flag and the one handed to the frame. After Cancel, the frame must not
    // have been called.
    int frameCloseTray = -99;
    host.OnSetCloseToTray = [&](int value) { frameCloseTray = value; };
    for (const auto& c : cases) {
        // Both start as the opposite of what the dialog should show, so a step that never ran
        // can't pass.
        bool hideChecked = false, startHiddenChecked = true;
        ModalDialogDriver driver(L"Start Up Settings", {[&](HWND d) {
                                     hideChecked = ::IsDlgButtonChecked(d, IDC_STARTUP_HIDE_TO_TRAY) == BST_CHECKED;
                                     startHiddenChecked = ::IsDlgButtonChecked(d, IDC_STARTUP_HIDDEN) == BST_CHECKED;
                                     ::CheckDlgButton(d, IDC_STARTUP_HIDE_TO_TRAY, BST_UNCHECKED);
                                     ::CheckDlgButton(d, IDC_STARTUP_HIDDEN, BST_CHECKED);
                                     ModalDialogDriver::Press(d, c.button);
                                 }});
        RunCommand(doc, ID_STARTUP_SETTINGS);
        EXPECT_TRUE(hideChecked);
        EXPECT_FALSE(startHiddenChecked);
        EXPECT_EQ(c.closeTray, Setting(L"CloseTray"));
        EXPECT_EQ(c.startTray, Setting(L"StartTray"));
        // The main frame takes the close-to-tray flag at once.
        EXPECT_EQ(c.closeTray, frameCloseTray);
    }
    // The function refers to a local variable of this test and must not stay behind once that is
    // gone.
    host.OnSetCloseToTray = nullptr;
    // The folder source is shared by the whole program, so it is put back for the tests that
    // follow.
    CStartupDlg::StartupFolderSource = nullptr;
}

} // namespace

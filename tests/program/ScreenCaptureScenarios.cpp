// Screen capture from the Edit menu: a region picked by two clicks becomes a
// bitmap object of that size; the capture hot keys are stored by their dialog
// and a hot key sent to the main window opens the picker; Minimize Before
// Screen Capture carries a check mark and New Document Snapshot opens the
// picture as a new document.
#include "tests/program/ProgramScenario.h"

#include <cstdlib>
#include <string>

#include "objects/DrawObjectTypes.h"
#include "resources/CaptureResource.h"

namespace {

class ScreenCapture : public ProgramScenario
{
protected:
    // The picker: the program's dialog window that covers the screen.
    HWND WaitForPicker(DWORD timeoutMs = Waiting::kProgramMs) const
    {
        HWND picker = nullptr;
        Waiting::Until(
            [&] {
                picker = Ui().Dialog();
                RECT rect = {};
                return picker != nullptr && ::GetWindowRect(picker, &rect) &&
                       rect.right - rect.left == ::GetSystemMetrics(SM_CXSCREEN);
            },
            timeoutMs);
        return picker;
    }
    void WaitForMainWindowBack() const
    {
        Waiting::Until([&] { return !::IsIconic(program.MainWindow()) && ::IsWindowVisible(program.MainWindow()); });
    }
};

} // namespace

TEST_F(ScreenCapture, ARegionPickedByTwoClicksBecomesABitmapObject)
{
    ChooseMenu({L"Edit", L"Screen Capture", L"Capture Region"});
    HWND picker = WaitForPicker();
    ASSERT_NE(nullptr, picker) << Narrow(Ui().Describe());
    ASSERT_TRUE(XInput::MoveTo({100, 120}));
    ASSERT_TRUE(XInput::Click({100, 120}));
    ASSERT_TRUE(XInput::MoveTo({150, 150}));
    ASSERT_TRUE(XInput::Click({180, 180}));
    ASSERT_TRUE(WaitForNoDialog()) << Narrow(Ui().Describe());
    WaitForMainWindowBack();
    Settle();

    const ProjectSummary saved = Saved(L"capture.vkp");
    ASSERT_TRUE(saved.read) << Narrow(saved.Describe());
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    const RECT box = saved.objects[0].inner;
    EXPECT_NEAR(80, box.right - box.left, 1) << Narrow(saved.Describe());
    EXPECT_NEAR(60, box.bottom - box.top, 1) << Narrow(saved.Describe());
}

TEST_F(ScreenCapture, HotKeysAreStoredAndAHotKeyOpensThePicker)
{
    ChooseMenu({L"Edit", L"Screen Capture", L"Capture Hot Keys..."});
    HWND dialog = WaitForDialog();
    ASSERT_NE(nullptr, dialog) << Narrow(Ui().Describe());
    ASSERT_EQ(L"HotKeys", UiMap::TextOf(dialog));
    // The Region key put into its box, with Shift added to its Ctrl by a click.
    ::SetDlgItemTextW(dialog, IDC_HOTKEY1_KEY, L"r");
    RECT shift = {};
    ::GetWindowRect(::GetDlgItem(dialog, IDC_HOTKEY1_SHIFT), &shift);
    ASSERT_TRUE(XInput::Click({shift.left + 5, (shift.top + shift.bottom) / 2}));
    ASSERT_TRUE(Waiting::Until([&] { return ::IsDlgButtonChecked(dialog, IDC_HOTKEY1_SHIFT) == BST_CHECKED; }));
    ClickDialogButton(dialog, L"OK");
    ASSERT_TRUE(WaitForNoDialog());

    // Opened again, the dialog shows what was stored: the key in capitals.
    ChooseMenu({L"Edit", L"Screen Capture", L"Capture Hot Keys..."});
    dialog = WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    wchar_t key[8] = {};
    ::GetDlgItemTextW(dialog, IDC_HOTKEY1_KEY, key, 8);
    EXPECT_STREQ(L"R", key);
    EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(dialog, IDC_HOTKEY1_CTRL));
    EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(dialog, IDC_HOTKEY1_SHIFT));
    ClickDialogButton(dialog, L"Cancel");
    ASSERT_TRUE(WaitForNoDialog());

    // The Region hot key reaches the main window: the picker opens; Escape
    // leaves the document as it was.
    ::PostMessageW(program.MainWindow(), WM_HOTKEY, 1005, 0);
    HWND picker = WaitForPicker();
    ASSERT_NE(nullptr, picker) << Narrow(Ui().Describe());
    ASSERT_TRUE(XInput::MoveTo({200, 200}));
    ASSERT_TRUE(XInput::Key("Escape"));
    ASSERT_TRUE(WaitForNoDialog()) << Narrow(Ui().Describe());
    WaitForMainWindowBack();
    Settle();
    const ProjectSummary saved = Saved(L"no-capture.vkp");
    ASSERT_TRUE(saved.read) << Narrow(saved.Describe());
    EXPECT_TRUE(saved.objects.empty()) << Narrow(saved.Describe());
}

// Minimize Before Screen Capture carries a check mark that each choice turns
// over; the capture-mode commands stay off while the document is a drawing.
TEST_F(ScreenCapture, MinimizeBeforeCaptureTogglesItsCheckMark)
{
    const bool was = MenuItem({L"Edit", L"Screen Capture", L"Minimize Before Screen Capture"}).Checked();
    ChooseMenu({L"Edit", L"Screen Capture", L"Minimize Before Screen Capture"});
    Settle();
    EXPECT_NE(was, MenuItem({L"Edit", L"Screen Capture", L"Minimize Before Screen Capture"}).Checked());
    ChooseMenu({L"Edit", L"Screen Capture", L"Minimize Before Screen Capture"});
    Settle();
    EXPECT_EQ(was, MenuItem({L"Edit", L"Screen Capture", L"Minimize Before Screen Capture"}).Checked());
    EXPECT_FALSE(MenuItem({L"Edit", L"Screen Capture", L"Quick Crop"}).Enabled());
}

// New Document Snapshot opens a second document whose one object is a
// bitmap of the first one's picture, covering its canvas.
TEST_F(ScreenCapture, NewDocumentSnapshotOpensADocumentWithOneBitmap)
{
    DrawRectangle(0.2, 0.2, 0.6, 0.6);
    HWND client = Ui().Window(L"MDIClient");
    ASSERT_NE(nullptr, client);
    HWND first = reinterpret_cast<HWND>(::SendMessageW(client, WM_MDIGETACTIVE, 0, 0));
    ChooseMenu({L"Edit", L"Screen Capture", L"New Document Snapshot"});
    ASSERT_TRUE(Waiting::Until([&] {
        HWND active = reinterpret_cast<HWND>(::SendMessageW(client, WM_MDIGETACTIVE, 0, 0));
        return active != nullptr && active != first && CanvasView() != nullptr;
    })) << Narrow(Ui().Describe());
    Settle();
    ASSERT_EQ(nullptr, Ui().Dialog()) << Narrow(Ui().Describe());

    const ProjectSummary saved = Saved(L"snapshot.vkp");
    ASSERT_TRUE(saved.read) << Narrow(saved.Describe());
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    EXPECT_EQ(OBJ_BITMAPC, saved.objects[0].type) << Narrow(saved.Describe());
    const RECT box = saved.objects[0].inner;
    EXPECT_NEAR(saved.canvasWidth, box.right - box.left, 1) << Narrow(saved.Describe());
    EXPECT_NEAR(saved.canvasHeight, box.bottom - box.top, 1) << Narrow(saved.Describe());
}

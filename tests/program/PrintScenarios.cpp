// Printing with a printer installed: the print size kept from one opening of
// its dialog to the next, the Fine Print dialog, and Print Preview showing
// the page over the frame until Close.
#include "tests/program/ProgramScenario.h"

#include <string>

#include "resources/Resource.h"
#include "tests/support/TestPrinter.h"

namespace {

class Printing : public ProgramScenario
{
protected:
    // The printer is there before the program starts, as a user's would be.
    void SetUp() override
    {
        ASSERT_TRUE(printer.Ready());
        ProgramScenario::SetUp();
    }

    HWND OpenDialog(std::initializer_list<std::wstring> menu, const wchar_t* title)
    {
        ChooseMenu(menu);
        HWND dialog = WaitForDialog();
        return dialog != nullptr && UiMap::TextOf(dialog) == title ? dialog : nullptr;
    }
    static std::wstring Text(HWND dialog, int id)
    {
        WCHAR text[64] = {};
        ::GetDlgItemTextW(dialog, id, text, 64);
        return text;
    }
    static void ClickItem(HWND dialog, int id)
    {
        RECT r;
        ::GetWindowRect(::GetDlgItem(dialog, id), &r);
        XInput::Click({r.left + 6, (r.top + r.bottom) / 2});
    }
    HWND PreviewWindow() const { return ::FindWindowExW(program.MainWindow(), nullptr, nullptr, L"Print Preview"); }

    TestPrinter printer;
};

TEST_F(Printing, PrintSizeFinePrintAndPreview)
{
    DrawRectangle(0.2, 0.2, 0.5, 0.5);

    // "Set DPI of Image" at 300 is what the dialog shows the next time.
    HWND size = OpenDialog({L"File", L"Print", L"Set Print Size..."}, L"Print Size Set");
    ASSERT_NE(nullptr, size) << Narrow(UiMap::TextOf(WaitForDialog(1000)));
    ClickItem(size, IDC_PRINT_SET_DPI); // Set DPI of Image
    HWND dpi = ::GetDlgItem(size, IDC_PRINT_DPI);
    RECT r;
    ::GetWindowRect(dpi, &r);
    XInput::Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    // The edit control takes no Ctrl+A: select its text from the end.
    XInput::Key("End");
    XInput::Key("shift+Home");
    XInput::Type("300");
    ClickDialogButton(size, L"Set");
    ASSERT_TRUE(WaitForNoDialog());
    size = OpenDialog({L"File", L"Print", L"Set Print Size..."}, L"Print Size Set");
    ASSERT_NE(nullptr, size);
    EXPECT_EQ(L"300", Text(size, IDC_PRINT_DPI));
    EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(size, IDC_PRINT_SET_DPI));
    ClickDialogButton(size, L"Cancel");
    ASSERT_TRUE(WaitForNoDialog());

    HWND fine = OpenDialog({L"File", L"Print", L"Enhanced Print..."}, L"Fine Print (MegaRender)");
    ASSERT_NE(nullptr, fine);
    ClickDialogButton(fine, L"Cancel");
    ASSERT_TRUE(WaitForNoDialog());

    // Print Preview covers the frame with page 1 until Close.
    ChooseMenu({L"File", L"Print Preview"});
    // The window can show before its Close button is made.
    ASSERT_TRUE(Waiting::Until(
        [&] { return PreviewWindow() != nullptr && DialogButton(PreviewWindow(), L"Close") != nullptr; }));
    HWND preview = PreviewWindow();
    EXPECT_TRUE(::IsWindowVisible(preview));
    ClickDialogButton(preview, L"Close");
    EXPECT_TRUE(Waiting::Until([&] { return PreviewWindow() == nullptr; }));
    Settle();
    EXPECT_NE(nullptr, CanvasView());
}

} // namespace

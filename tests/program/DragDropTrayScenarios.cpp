// The drag-out tray: opened by its command, it stays on top, takes a format
// and a press-and-drag on its icon writes the drawing as that kind of file.
#include "tests/program/ProgramScenario.h"

#include <fstream>
#include <iterator>
#include <string>

#include "core/CUserDiffData.h"
#include "resources/Resource.h"
#include "tests/program/Waiting.h"
#include "tests/program/XInput.h"

namespace {

constexpr int kSvgFormat = IDC_TRAY_SVG;
constexpr int kIdleIcon = IDC_TRAY_IDLE_ICON;
constexpr int kReadyIcon = IDC_TRAY_READY_ICON;

class DragDropTray : public ProgramScenario
{};

} // namespace

TEST_F(DragDropTray, TheTrayDragsTheDrawingOutAsTheChosenFormat)
{
    DrawRectangle(0.2, 0.2, 0.5, 0.5);
    Settle();
    const CString svg = CUserDiffData(L"Pantello", L"Clipboard").GetUserFilePath(L"clipboard.svg");
    ::DeleteFileW(svg);

    // The Standard Tools bar's button opens it (the bars' accessible names drop every '&').
    const UiElement button = WaitForControl(L"Drag  Drop Tray");
    ASSERT_NE(nullptr, button.window) << Narrow(Ui().Describe());
    ASSERT_TRUE(XInput::Click(button.Centre()));
    HWND tray = nullptr;
    ASSERT_TRUE(Waiting::Until([&] {
        tray = ::FindWindowW(L"#32770", L"Drag and Drop Tray");
        return tray != nullptr && ::IsWindowVisible(tray);
    }));
    EXPECT_NE(0, ::GetWindowLongW(tray, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(tray, kIdleIcon)));

    ClickDialogButton(tray, L"SVG format");
    EXPECT_TRUE(Waiting::Until(
        [&] { return ::SendMessageW(::GetDlgItem(tray, kSvgFormat), BM_GETCHECK, 0, 0) == BST_CHECKED; }));

    RECT icon;
    ::GetWindowRect(::GetDlgItem(tray, kIdleIcon), &icon);
    const POINT from = {(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2};
    // The press shows the ready icon; the drag writes the file.
    ASSERT_TRUE(XInput::MoveTo(from));
    ASSERT_TRUE(XInput::Run("mousedown 1"));
    EXPECT_TRUE(Waiting::Until([&] { return ::IsWindowVisible(::GetDlgItem(tray, kReadyIcon)) != FALSE; }));
    for (int step = 1; step <= 6; ++step)
        ASSERT_TRUE(XInput::MoveTo({from.x + 15 * step, from.y + 20 * step}));
    ASSERT_TRUE(XInput::Run("mouseup 1"));
    EXPECT_TRUE(Waiting::Until([&] { return ::GetFileAttributesW(svg) != INVALID_FILE_ATTRIBUTES; }))
        << "no " << Narrow(static_cast<LPCWSTR>(svg));
    EXPECT_TRUE(Waiting::Until([&] { return ::IsWindowVisible(::GetDlgItem(tray, kIdleIcon)) != FALSE; }));
    std::ifstream written(static_cast<LPCWSTR>(svg), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, text.find("<svg")) << text.substr(0, 200);
    EXPECT_NE(std::string::npos, text.find("<path")) << text.substr(0, 200);
    written.close();

    // Closing only hides it.
    ::PostMessageW(tray, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Waiting::Until([&] { return !::IsWindowVisible(tray); }));
    EXPECT_TRUE(::IsWindow(tray));
    ::DeleteFileW(svg);
}

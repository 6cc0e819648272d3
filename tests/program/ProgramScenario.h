#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "tests/program/PantelloProcess.h"
#include "tests/program/ProjectSummary.h"
#include "tests/program/ScreenPicture.h"
#include "tests/program/UiMap.h"
#include "tests/program/Waiting.h"
#include "tests/program/XInput.h"

// One scenario: Pantello.exe started as a user starts it, its first dialog
// answered, and afterwards closed (or ended when the scenario failed).
class ProgramScenario : public testing::Test
{
public:
    // A file's bytes, also while the program still has it open; empty when
    // it cannot be read.
    static std::string FileBytes(const std::wstring& path);
    static int Occurrences(const std::string& text, const std::string& piece);
    // Writes a 24-bit BMP; `pixel` fills the blue, green and red bytes of each
    // pixel, rows in the file's order (bottom row first).
    static bool WriteBmp(const std::wstring& path, int width, int height,
                         const std::function<void(int x, int row, unsigned char* bgr)>& pixel);
    static SIZE SizeOf(const RECT& r) { return {r.right - r.left, r.bottom - r.top}; }
    // How many colours a picture holds.
    static size_t DistinctColours(const ScreenPicture& picture);

protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program; with `answerFirstDialog`, presses OK in the frame
    // size dialog that a new document opens.
    void StartProgram(bool answerFirstDialog = true);
    UiMap Ui() const { return UiMap(program.Id()); }

    // A bar control by its accessible name, waited for.
    UiElement WaitForControl(const std::wstring& name, DWORD timeoutMs = Waiting::kProgramMs) const;
    // Clicks a tool-bar button or a menu-bar title by name.
    void ClickControl(const std::wstring& name);
    // Runs a menu command through the menu bar: {"File", "Save Project As..."}.
    void ChooseMenu(std::initializer_list<std::wstring> path);
    // The state of a menu item, reading the menu as a user would (opened and
    // closed with Escape).
    UiElement MenuItem(std::initializer_list<std::wstring> path);

    // The shown dialog or message box of the program, waited for.
    HWND WaitForDialog(DWORD timeoutMs = Waiting::kProgramMs) const;
    bool WaitForNoDialog(DWORD timeoutMs = Waiting::kProgramMs) const;
    // The texts of a dialog's static controls, joined.
    static std::wstring DialogText(HWND dialog);
    static HWND DialogButton(HWND dialog, const std::wstring& caption);
    void ClickDialogButton(HWND dialog, const std::wstring& caption);
    // Types a file name into a file dialog and presses its OK button.
    void AnswerFileDialog(const std::wstring& windowsPath);

    // The active document's canvas view, its screen rectangle and the
    // canvas's top-left corner on the screen.
    HWND CanvasView() const;
    // A shown control of the program by its id, in any of its top windows.
    HWND ShownControl(int id) const;
    RECT CanvasRect() const;
    ScreenPicture CanvasPicture() const { return ScreenPicture::Take(CanvasRect()); }
    // The canvas once it has stopped changing: on a busy machine a repaint
    // may still be on its way after Settle().
    ScreenPicture SteadyCanvasPicture() const;
    // The white page of the canvas as far as the view shows it, on the
    // screen (the view's client area when none is seen).
    RECT PageBounds() const;
    // The part of it that can be drawn on: not under the colour wheel.
    RECT PageRect() const;
    // Chooses a tool of the left palette: its button, or an item of the
    // fly-out that the button's arrow part opens.
    void ChooseTool(const std::wstring& button, const std::wstring& flyoutItem = L"");
    // Draws a rectangle with the palette's tool over that part of the page
    // (fractions of its width and height); its screen rectangle.
    RECT DrawRectangle(double left, double top, double right, double bottom);
    // Saves the document under that name through File > Save Project As.
    void SaveProjectAs(const std::wstring& windowsPath);
    // Saves the document as a work file of that name and reads it back.
    ProjectSummary Saved(const std::wstring& name);
    // Window > Close All (No to a question about saving), then File > Open
    // Project with that name; waits for the opened document's view.
    void CloseAllAndOpen(const std::wstring& windowsPath);
    // Whether the canvas picture changes from `before` by more than `pixels` pixels.
    bool WaitForCanvasChange(const ScreenPicture& before, int pixels = 50, DWORD timeoutMs = Waiting::kProgramMs) const;
    // Waits until the program has handled everything queued so far.
    void Settle() const;

    // A file in a folder of this run's own, as a Windows path.
    static std::wstring WorkFile(const std::wstring& name);
    // Saves a picture of the screen beside the test, for a failure.
    void SaveScreen(const std::wstring& name) const;

    // File > Exit, answering No to any question about saving; the exit code.
    long ExitProgram();

    // Texts of the program in failure messages.
    static std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

    PantelloProcess program;
};

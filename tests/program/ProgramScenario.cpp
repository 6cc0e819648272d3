/*
 * Drives the program from outside: it finds windows, sends mouse and keyboard input, and reads the
 * outcome from the screen, the window tree and saved files. The program reacts in its own process,
 * so a step finds its target, clicks it, and then polls with Waiting::Until or calls Settle before
 * anything is measured. Coordinates passed between helpers are screen coordinates. The ASSERT
 * macros leave just the helper they stand in, so a caller runs on after a failed step unless it
 * checks for the failure.
 */
#include "tests/program/ProgramScenario.h"

#include <algorithm>
#include <set>
#include <vector>
#include <cwchar>

namespace {

// The id a frame gives its view window.
constexpr int kViewId = 0xE900;

std::wstring ClassOf(HWND window)
{
    return UiMap::ClassOf(window);
}

std::wstring TextOf(HWND window)
{
    return UiMap::TextOf(window);
}

// Menu texts compare without the mnemonic marker.
std::wstring Plain(const std::wstring& text)
{
    std::wstring out;
    // Every ampersand goes, so L"&File" and L"File" compare equal.
    for (wchar_t c : text)
        if (c != L'&')
            out += c;
    return out;
}

} // namespace

void ProgramScenario::SetUp()
{
    StartProgram();
}

void ProgramScenario::TearDown()
{
    // The picture must come before Kill, since the windows vanish with the process.
    if (HasFailure()) {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        SaveScreen(std::wstring(name.begin(), name.end()));
    }
    program.Kill();
}

void ProgramScenario::StartProgram(bool answerFirstDialog)
{
    // Reached through SetUp, a fatal failure here makes gtest skip the test body, while TearDown
    // still runs.
    ASSERT_TRUE(program.Start()) << "the main window did not show";
    if (!answerFirstDialog)
        return;
    // A new document asks for its frame size shortly after it opens.
    HWND dialog = WaitForDialog();
    ASSERT_NE(nullptr, dialog) << "no frame size dialog";
    // The title is checked first so that OK is not pressed in some other message box that came up
    // instead.
    ASSERT_EQ(L"Animation Frame Size/Rate", TextOf(dialog));
    ClickDialogButton(dialog, L"OK");
    ASSERT_TRUE(WaitForNoDialog());
    Settle();
}

UiElement ProgramScenario::WaitForControl(const std::wstring& name, DWORD timeoutMs) const
{
    UiElement found;
    // The last lookup stays in `found`, so a timeout needs no separate result: callers test for a
    // null window.
    Waiting::Until(
        [&] {
            found = Ui().Control(name);
            return found.window != nullptr;
        },
        timeoutMs);
    return found;
}

void ProgramScenario::ClickControl(const std::wstring& name)
{
    const UiElement control = WaitForControl(name);
    ASSERT_NE(nullptr, control.window) << "no control \"" << Narrow(name) << "\"\n" << Narrow(Ui().Describe());
    ASSERT_TRUE(XInput::Click(control.Centre()));
}

// Clicks every level but the last, so the item is read without being run. For {"Edit", "Undo"} the
// click on Edit raises depth to 1; at Undo it becomes 2, no longer below the path's size, so there
// is no click. Escape is then pressed once per level found. A missing step ends the walk and
// returns an element with a null window.
UiElement ProgramScenario::MenuItem(std::initializer_list<std::wstring> path)
{
    UiElement item;
    int depth = 0;
    for (const std::wstring& step : path) {
        item = WaitForControl(Plain(step));
        if (item.window == nullptr)
            break;
        if (++depth < static_cast<int>(path.size()))
            XInput::Click(item.Centre());
    }
    for (int i = 0; i < depth; ++i)
        XInput::Key("Escape");
    Settle();
    return item;
}

void ProgramScenario::ChooseMenu(std::initializer_list<std::wstring> path)
{
    // Each click opens the menu that holds the next step, so the lookup has to wait anew every
    // time; the last click runs the command. No Settle follows, so callers wait for the effect
    // themselves.
    for (const std::wstring& step : path) {
        const UiElement item = WaitForControl(Plain(step));
        ASSERT_NE(nullptr, item.window) << "no menu item \"" << Narrow(step) << "\"\n" << Narrow(Ui().Describe());
        ASSERT_TRUE(item.Enabled()) << "menu item \"" << Narrow(step) << "\" is disabled";
        ASSERT_TRUE(XInput::Click(item.Centre()));
    }
}

HWND ProgramScenario::WaitForDialog(DWORD timeoutMs) const
{
    HWND dialog = nullptr;
    Waiting::Until(
        [&] {
            dialog = Ui().Dialog();
            return dialog != nullptr;
        },
        timeoutMs);
    return dialog;
}

bool ProgramScenario::WaitForNoDialog(DWORD timeoutMs) const
{
    return Waiting::Until([&] { return Ui().Dialog() == nullptr; }, timeoutMs);
}

std::wstring ProgramScenario::DialogText(HWND dialog)
{
    std::wstring text;
    // Only direct children are visited, in z-order. The mnemonic marker stays in the text, which
    // is why AnswerFileDialog searches for "File &name:" with it.
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        if (ClassOf(child) == L"Static") {
            if (!text.empty())
                text += L"\n";
            text += TextOf(child);
        }
    return text;
}

HWND ProgramScenario::DialogButton(HWND dialog, const std::wstring& caption)
{
    // Plain strips the marker from the button's text but not from `caption`, so pass L"No" for a
    // button labelled "&No". Hidden buttons are passed over.
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        if (ClassOf(child) == L"Button" && Plain(TextOf(child)) == caption && ::IsWindowVisible(child))
            return child;
    return nullptr;
}

void ProgramScenario::ClickDialogButton(HWND dialog, const std::wstring& caption)
{
    HWND button = DialogButton(dialog, caption);
    ASSERT_NE(nullptr, button) << "no button \"" << Narrow(caption) << "\" in \"" << Narrow(TextOf(dialog)) << "\"";
    RECT r;
    ::GetWindowRect(button, &r);
    ASSERT_TRUE(XInput::Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
}

void ProgramScenario::AnswerFileDialog(const std::wstring& windowsPath)
{
    // The first file dialog of a new prefix takes a while to come up; until it
    // does, the dialog that asked for it is the top one and would take the keys.
    HWND dialog = nullptr;
    Waiting::Until([&] {
        dialog = Ui().Dialog();
        return dialog != nullptr && DialogText(dialog).find(L"File &name:") != std::wstring::npos;
    });
    // Two failures are told apart: no dialog at all, or a last one without the file name label.
    // Either way nothing is typed.
    ASSERT_NE(nullptr, dialog) << "no file dialog";
    ASSERT_NE(std::wstring::npos, DialogText(dialog).find(L"File &name:"))
        << "no file dialog above \"" << Narrow(TextOf(dialog)) << "\"";
    // The file name box has the focus when the dialog opens.
    ASSERT_TRUE(XInput::Key("ctrl+a"));
    // With everything selected, the typed path replaces a name the dialog proposes. Narrow cuts
    // each character to one byte, so the path has to be plain ASCII.
    ASSERT_TRUE(XInput::Type(Narrow(windowsPath)));
    ASSERT_TRUE(XInput::Key("Return"));
    // The key reaches the dialog a moment later; until then a caller waiting
    // for the next dialog would find this one. A prompt the dialog raises
    // (replace the file?) stands above it and ends the wait as well.
    Waiting::Until([&] { return Ui().Dialog() != dialog; });
}

// Null without an MDI client, an active child or a view in that child. CloseAllAndOpen relies on
// this to tell that the documents are closed.
HWND ProgramScenario::CanvasView() const
{
    HWND client = Ui().Window(L"MDIClient");
    if (client == nullptr)
        return nullptr;
    // The handle comes back as the message's result, so no pointer has to cross into the other
    // process.
    HWND child = reinterpret_cast<HWND>(::SendMessageW(client, WM_MDIGETACTIVE, 0, 0));
    return child != nullptr ? ::GetDlgItem(child, kViewId) : nullptr;
}

std::string ProgramScenario::FileBytes(const std::wstring& path)
{
    std::string bytes;
    // Without FILE_SHARE_WRITE the open would fail while the program holds the file for writing.
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[4096];
    DWORD got = 0;
    // At the end of the file ReadFile succeeds with zero bytes, hence the second condition. A read
    // error also ends the loop and keeps what came before it.
    while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    ::CloseHandle(file);
    return bytes;
}

int ProgramScenario::Occurrences(const std::string& text, const std::string& piece)
{
    int n = 0;
    // Moving on by one character counts overlapping matches: "aa" occurs twice in "aaa".
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

bool ProgramScenario::WriteBmp(const std::wstring& path, int width, int height,
                               const std::function<void(int x, int row, unsigned char* bgr)>& pixel)
{
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets (15 +
    // 3) & ~3 = 16.
    const int row = (width * 3 + 3) & ~3;
    // 54 is the 14-byte file header plus the 40-byte info header. Zero filling covers the padding
    // and the header fields not set below, such as compression.
    std::vector<unsigned char> bytes(54 + static_cast<size_t>(row) * height, 0);
    // Writes the lowest byte first, as the format demands: 54 in four bytes becomes 36 00 00 00 in
    // hex.
    auto put = [&](size_t at, unsigned value, int size) {
        for (int i = 0; i < size; ++i)
            bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, static_cast<unsigned>(bytes.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<unsigned>(width), 4);
    // A positive height declares the rows to be stored bottom up.
    put(22, static_cast<unsigned>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixel(x, y, &bytes[54 + static_cast<size_t>(y) * row + x * 3]);
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    // A short write counts as a failure too.
    return ok && written == bytes.size();
}

size_t ProgramScenario::DistinctColours(const ScreenPicture& picture)
{
    std::set<COLORREF> colours;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            colours.insert(picture.At(x, y));
    return colours.size();
}

HWND ProgramScenario::ShownControl(int id) const
{
    // The enumeration callback is a plain function pointer and cannot capture, so the id and the
    // result travel through its LPARAM.
    struct Search
    {
        int id;
        HWND found;
    } search = {id, nullptr};
    for (HWND top : Ui().TopWindows()) {
        ::EnumChildWindows(
            top,
            [](HWND child, LPARAM data) {
                auto* s = reinterpret_cast<Search*>(data);
                // EnumChildWindows also descends into nested children. Returning TRUE goes on to
                // the next window, FALSE stops at the first visible match.
                if (::GetDlgCtrlID(child) != s->id || !::IsWindowVisible(child))
                    return TRUE;
                s->found = child;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr)
            return search.found;
    }
    return nullptr;
}

// The client rectangle is mapped to the screen as two points, its corners. Without a view the
// result is all zeros.
RECT ProgramScenario::CanvasRect() const
{
    RECT r = {};
    HWND view = CanvasView();
    if (view == nullptr)
        return r;
    ::GetClientRect(view, &r);
    ::MapWindowPoints(view, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

ScreenPicture ProgramScenario::SteadyCanvasPicture() const
{
    ScreenPicture last = CanvasPicture();
    Waiting::Until([&] {
        // The predicate is never true, so this is a plain pause between two pictures. Each picture
        // is compared with the one before it, not with the first; after a timeout the latest is
        // returned.
        Waiting::Until([] { return false; }, 250);
        ScreenPicture next = CanvasPicture();
        const bool same = next.CountDifferent(last, 0) == 0;
        last = std::move(next);
        return same;
    });
    return last;
}

RECT ProgramScenario::PageRect() const
{
    RECT page = PageBounds();
    // The floating colour wheel covers the view's bottom right: what lies
    // under it cannot be drawn on.
    if (HWND wheel = Ui().Window(L"#32770", L"Color Wheel")) {
        RECT r;
        ::GetWindowRect(wheel, &r);
        // A page from 200 to 900 with the wheel at 700 is cut to 696. A wheel within 100 pixels of
        // the page's left edge, or wholly below the page, leaves the width alone.
        if (r.left > page.left + 100 && r.top < page.bottom)
            page.right = std::min(page.right, r.left - 4);
    }
    return page;
}

RECT ProgramScenario::PageBounds() const
{
    const RECT view = CanvasRect();
    const ScreenPicture picture = ScreenPicture::Take(view);
    // The bounds start inside out, so the first white pixel sets all four sides. Sampling every
    // second pixel may place an edge one pixel off. Shapes drawn inside the page do not shrink it
    // as long as white shows near its edges.
    RECT page = {picture.Width(), picture.Height(), 0, 0};
    for (int y = 0; y < picture.Height(); y += 2)
        for (int x = 0; x < picture.Width(); x += 2)
            if (picture.At(x, y) == RGB(255, 255, 255)) {
                page.left = std::min<LONG>(page.left, x);
                page.top = std::min<LONG>(page.top, y);
                page.right = std::max<LONG>(page.right, x);
                page.bottom = std::max<LONG>(page.bottom, y);
            }
    // Also true when no white was found, since the differences are then zero or negative.
    if (page.right - page.left < 40 || page.bottom - page.top < 40)
        return view;
    ::OffsetRect(&page, view.left, view.top);
    return page;
}

void ProgramScenario::ChooseTool(const std::wstring& button, const std::wstring& flyoutItem)
{
    const UiElement control = WaitForControl(button);
    ASSERT_NE(nullptr, control.window) << "no tool \"" << Narrow(button) << "\"\n" << Narrow(Ui().Describe());
    if (flyoutItem.empty()) {
        // The command part of a split button on the vertical palette is its upper part.
        ASSERT_TRUE(XInput::Click(control.At(0.5, 0.3)));
        return;
    }
    // Low on the button lies its arrow part, which opens the fly-out.
    ASSERT_TRUE(XInput::Click(control.At(0.5, 0.92)));
    UiElement item;
    ASSERT_TRUE(Waiting::Until([&] {
        // Other bars may hold a control of the same name, so only one in a popup bar is accepted.
        for (const UiElement& c : Ui().Controls(flyoutItem))
            if (c.className == L"DAVPopupBar") {
                item = c;
                return true;
            }
        return false;
    })) << "no fly-out item \""
        << Narrow(flyoutItem) << "\"\n"
        << Narrow(Ui().Describe());
    ASSERT_TRUE(XInput::Click(item.Centre()));
}

ProjectSummary ProgramScenario::Saved(const std::wstring& name)
{
    const std::wstring path = WorkFile(name);
    SaveProjectAs(path);
    return ProjectSummary::Read(path);
}

// Deleting the old file first avoids a replace prompt and makes the file's existence proof of a
// new save.
void ProgramScenario::SaveProjectAs(const std::wstring& windowsPath)
{
    ::DeleteFileW(windowsPath.c_str());
    ChooseMenu({L"File", L"Save Project As..."});
    AnswerFileDialog(windowsPath);
    // The file can exist before it is fully written, so the waits after this belong to the save.
    ASSERT_TRUE(Waiting::Until([&] { return ::GetFileAttributesW(windowsPath.c_str()) != INVALID_FILE_ATTRIBUTES; }))
        << "nothing saved to " << Narrow(windowsPath);
    ASSERT_TRUE(WaitForNoDialog());
    Settle();
}

void ProgramScenario::CloseAllAndOpen(const std::wstring& windowsPath)
{
    ChooseMenu({L"Window", L"Close All"});
    // Changes made since the last save are dropped.
    ASSERT_TRUE(Waiting::Until([&] {
        // Each poll answers at most one question, so several changed documents are dealt with in
        // turn.
        if (HWND question = Ui().Dialog(); question != nullptr && DialogButton(question, L"No") != nullptr)
            ClickDialogButton(question, L"No");
        return CanvasView() == nullptr;
    }));
    ChooseMenu({L"File", L"Open Project..."});
    AnswerFileDialog(windowsPath);
    // This proves the opening only because the earlier wait saw the old view disappear.
    ASSERT_TRUE(Waiting::Until([&] { return CanvasView() != nullptr; }));
    WaitForNoDialog();
    Settle();
}

RECT ProgramScenario::DrawRectangle(double left, double top, double right, double bottom)
{
    const RECT page = PageRect();
    const LONG w = page.right - page.left, h = page.bottom - page.top;
    // On a page from 200 to 600, fractions 0.25 and 0.5 give 300 and 400.
    const RECT shape = {page.left + static_cast<LONG>(w * left), page.top + static_cast<LONG>(h * top),
                        page.left + static_cast<LONG>(w * right), page.top + static_cast<LONG>(h * bottom)};
    ChooseTool(L"Add Rectangle");
    XInput::Drag({shape.left, shape.top}, {shape.right, shape.bottom});
    Settle();
    return shape;
}

bool ProgramScenario::WaitForCanvasChange(const ScreenPicture& before, int pixels, DWORD timeoutMs) const
{
    return Waiting::Until([&] { return CanvasPicture().CountDifferent(before) > pixels; }, timeoutMs);
}

void ProgramScenario::Settle() const
{
    DWORD_PTR result = 0;
    // WM_NULL does nothing, but the call returns only once the window's thread has answered. The
    // timeout and SMTO_ABORTIFHUNG keep a hung program from blocking the test for good.
    for (int i = 0; i < 2; ++i)
        ::SendMessageTimeoutW(program.MainWindow(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, Waiting::kProgramMs, &result);
    // A fixed pause for work the round trips do not wait for, such as repaints.
    Waiting::Until([] { return false; }, 150);
}

std::wstring ProgramScenario::WorkFile(const std::wstring& name)
{
    // Shards run side by side and their scenarios use the same names.
    std::wstring folder = PantelloProcess::BuildFolder() + L"\\tests\\program\\work";
    wchar_t shard[16] = {};
    // Shard 3 gets "work-3"; shard 0 and a run without shards use "work".
    if (::GetEnvironmentVariableW(L"GTEST_SHARD_INDEX", shard, 16) > 0 && shard[0] != L'0')
        folder += std::wstring(L"-") + shard;
    ::CreateDirectoryW(folder.c_str(), nullptr);
    // CreateDirectoryW makes just the last level, so its parent folder must already exist.
    return folder + L"\\" + name;
}

void ProgramScenario::SaveScreen(const std::wstring& name) const
{
    const RECT screen = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ScreenPicture::Take(screen).SaveBmp(WorkFile(name + L".bmp"));
}

long ProgramScenario::ExitProgram()
{
    ChooseMenu({L"File", L"Exit"});
    // A changed document asks whether to save it.
    for (int i = 0; i < 3 && program.Running(); ++i) {
        HWND dialog = nullptr;
        // Watching the process as well ends the wait early when the program exits without asking.
        Waiting::Until([&] {
            dialog = Ui().Dialog();
            return dialog != nullptr || !program.Running();
        });
        if (dialog == nullptr)
            break;
        // A dialog without a No button is left standing, and only the wait for the exit remains.
        if (DialogButton(dialog, L"No") == nullptr)
            break;
        ClickDialogButton(dialog, L"No");
    }
    return program.WaitForExit(Waiting::kProgramMs);
}

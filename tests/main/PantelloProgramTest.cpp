// Starts the real program from the build tree and closes it again.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/CPaneTimelie.h"
#include "app/CZelkoraApp.h"

namespace {

// Relative to HKEY_CURRENT_USER. The tests read, write and delete real values below this key, so
// they act on the settings of the user who runs them, and what one test leaves there can reach the
// next.
const wchar_t kRoot[] = L"Software\\Halvoren\\Quorvix";

// Each pass of the loop cuts one component off the test's own path: test_main.exe, then main, then
// tests, which leaves the build folder. Moving the test binary to another depth breaks the count
// of three.
std::wstring ProgramPath()
{
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    // <build>\tests\main\test_main.exe -> <build>\main\Pantello.exe
    for (int i = 0; i < 3; ++i)
        path = path.substr(0, path.find_last_of(L'\\'));
    return path + L"\\main\\Pantello.exe";
}

// Whether a key or value of that name exists anywhere below the settings key.
bool SettingsHold(HKEY key, const std::wstring& name)
{
    wchar_t item[256];
    for (DWORD i = 0;; ++i) {
        // The call overwrites length with the size of the name it returns, so the full buffer size
        // has to be set again for every index.
        DWORD length = 256;
        if (::RegEnumValueW(key, i, item, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        if (name == item)
            return true;
    }
    for (DWORD i = 0;; ++i) {
        DWORD length = 256;
        if (::RegEnumKeyExW(key, i, item, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        if (name == item)
            return true;
        HKEY child = nullptr;
        if (::RegOpenKeyExW(key, item, 0, KEY_READ, &child) == ERROR_SUCCESS) {
            // Searches depth first. The child key is closed before the result is acted on, so a
            // hit deep down leaves no handle open on the way back up.
            const bool found = SettingsHold(child, name);
            ::RegCloseKey(child);
            if (found)
                return true;
        }
    }
    return false;
}

bool SettingsHold(const std::wstring& name)
{
    HKEY root = nullptr;
    // A settings key that cannot be opened, for instance because it does not exist yet, counts as
    // holding nothing.
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kRoot, 0, KEY_READ, &root) != ERROR_SUCCESS)
        return false;
    const bool found = SettingsHold(root, name);
    ::RegCloseKey(root);
    return found;
}

// The first shown top-level window of that process that passes `fits`, or null.
HWND FindShownWindow(DWORD processId, bool (*fits)(HWND))
{
    // Only a lambda without captures converts to the plain callback pointer Windows takes, so the
    // search terms and the result travel through the LPARAM in this struct.
    struct Search
    {
        DWORD process;
        bool (*fits)(HWND);
        HWND window;
    } search = {processId, fits, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            // TRUE asks for the next window and FALSE ends the enumeration, so the first match is
            // the one kept. Without a match the result stays null.
            if (owner != s->process || !::IsWindowVisible(window) || !s->fits(window))
                return TRUE;
            s->window = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.window;
}

// Takes the first visible window without an owner as the main one, which passes over dialogs and
// message boxes owned by another window.
HWND FindMainWindow(DWORD processId)
{
    return FindShownWindow(processId, [](HWND window) { return ::GetWindow(window, GW_OWNER) == nullptr; });
}

// The first window below parent of that class (and, when given, that text).
HWND FindChildOfClass(HWND parent, const wchar_t* className, const wchar_t* text = nullptr)
{
    // EnumChildWindows visits descendants at every depth, not just direct children. Callers that
    // care about the direct parent check it themselves with GetParent.
    struct Search
    {
        const wchar_t* name;
        const wchar_t* text;
        HWND found;
    } search = {className, text, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            wchar_t name[128] = {};
            ::GetClassNameW(window, name, 128);
            // Windows treats class names as case-insensitive, so this comparison does too. The
            // text further down has to match exactly, and at most 127 characters of it are read.
            if (_wcsicmp(name, s->name) != 0)
                return TRUE;
            wchar_t text[128] = {};
            ::GetWindowTextW(window, text, 128);
            if (s->text != nullptr && wcscmp(text, s->text) != 0)
                return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Owns one run of the program. The constructor starts it and waits for its main window, Close ends
// it the normal way, and the destructor kills a process that still runs, so a failed assertion
// does not leave one behind. Check started and mainWindow before going on: either can report
// failure. The object owns two raw handles, and a copy would close them twice.
class RunningProgram
{
public:
    explicit RunningProgram(const std::wstring& arguments)
    {
        // The path is quoted because it may contain spaces. The arguments are passed on as they
        // are, so a caller that needs quotes around its own has to include them.
        std::wstring line = L"\"" + ProgramPath() + L"\" " + arguments;
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        // CreateProcessW may write into the command line, which is why it gets the string's own
        // buffer and not a constant.
        started = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &m_info) != FALSE;
        if (!started)
            return;
        // Up to 1200 waits of 50 ms, about 60 seconds. Waiting on the process serves as the pause
        // between looks and also ends the loop at once when the program exits early, which leaves
        // mainWindow null.
        for (int i = 0; i < 1200 && mainWindow == nullptr; ++i) {
            if (::WaitForSingleObject(m_info.hProcess, 50) == WAIT_OBJECT_0)
                break;
            mainWindow = FindMainWindow(m_info.dwProcessId);
        }
        // Let start-up finish its first idle pass.
        if (mainWindow != nullptr)
            ::WaitForInputIdle(m_info.hProcess, 60000);
    }
    ~RunningProgram()
    {
        if (!started)
            return;
        // A wait of zero only asks whether the process has already ended, as it has after a
        // successful Close.
        if (::WaitForSingleObject(m_info.hProcess, 0) != WAIT_OBJECT_0)
            ::TerminateProcess(m_info.hProcess, 99);
        ::CloseHandle(m_info.hThread);
        ::CloseHandle(m_info.hProcess);
    }
    // Closes the main window; the process's exit code, or -1 when it does
    // not end in time.
    long Close()
    {
        ::PostMessageW(mainWindow, WM_CLOSE, 0, 0);
        // Needs a valid mainWindow: with a null one the message would go to this thread's own
        // queue and the wait would run its full 60 seconds. After a timeout the process is still
        // running and is left to the destructor.
        if (::WaitForSingleObject(m_info.hProcess, 60000) != WAIT_OBJECT_0)
            return -1;
        DWORD code = 0;
        ::GetExitCodeProcess(m_info.hProcess, &code);
        return static_cast<long>(code);
    }

    DWORD ProcessId() const { return m_info.dwProcessId; }

    bool started = false;
    HWND mainWindow = nullptr;

private:
    PROCESS_INFORMATION m_info = {};
};

// Checks the frame from the outside through window classes, control IDs and parents. A failed
// ASSERT leaves just this function, so the calling test still goes on to close the program.
void ExpectProgramWindows(HWND main)
{
    wchar_t title[256] = {};
    ::GetWindowTextW(main, title, 256);
    // Compares the 8 characters of the program name and leaves open what follows it in the title.
    EXPECT_EQ(0, wcsncmp(title, L"Pantello", 8)) << title;
    HWND client = FindChildOfClass(main, L"MDIClient");
    ASSERT_NE(nullptr, client);
    // GW_CHILD gives the topmost child of the MDI client. If it has no next sibling, it is the
    // only document window.
    HWND document = ::GetWindow(client, GW_CHILD);
    ASSERT_NE(nullptr, document);
    EXPECT_EQ(nullptr, ::GetWindow(document, GW_HWNDNEXT)) << "exactly one document window";
    EXPECT_NE(nullptr, ::GetDlgItem(document, AFX_IDW_PANE_FIRST)) << "the canvas view";

    HWND status = FindChildOfClass(main, L"DAVStatusBar");
    ASSERT_NE(nullptr, status);
    EXPECT_EQ(AFX_IDW_STATUS_BAR, ::GetDlgCtrlID(status));
    EXPECT_TRUE(::IsWindowVisible(status));

    // Bars carry their title as window text and sit in the frame's dock bars.
    const struct
    {
        const wchar_t* title;
        int dockBar;
    } bars[] = {
        {L"Menu Bar", AFX_IDW_DOCKBAR_TOP},
        {L"Standard Tools", AFX_IDW_DOCKBAR_TOP},
        {L"Object Tools", AFX_IDW_DOCKBAR_TOP},
        {L"Tools", AFX_IDW_DOCKBAR_LEFT},
    };
    for (const auto& bar : bars) {
        HWND window = FindChildOfClass(main, L"DAVToolBar", bar.title);
        ASSERT_NE(nullptr, window) << bar.title;
        EXPECT_TRUE(::IsWindowVisible(window)) << bar.title;
        // The parent's control ID tells at which side of the frame the bar is docked.
        HWND dock = ::GetParent(window);
        wchar_t dockClass[64] = {};
        ::GetClassNameW(dock, dockClass, 64);
        EXPECT_STREQ(L"DAVDockBar", dockClass) << bar.title;
        EXPECT_EQ(bar.dockBar, ::GetDlgCtrlID(dock)) << bar.title;
    }

    // Each pane's body lives in the container that shows the pane's title.
    const struct
    {
        const wchar_t* pane;
        const wchar_t* bodyClass;
        int bodyId;
    } panes[] = {
        {L"Timeline", L"Static", CPaneTimelie::kControlId},
        {L"Properties", L"Static", 0},
        {L"Quick Palette", L"#32770", 0},
    };
    for (const auto& pane : panes) {
        HWND container = FindChildOfClass(main, L"DAVDockingPaneTabbedContainer", pane.pane);
        ASSERT_NE(nullptr, container) << pane.pane;
        HWND body = FindChildOfClass(container, pane.bodyClass);
        ASSERT_NE(nullptr, body) << pane.pane;
        // The search above also finds deeper descendants, so this makes sure the body sits
        // directly in the container.
        EXPECT_EQ(container, ::GetParent(body)) << pane.pane;
        EXPECT_EQ(pane.bodyId, ::GetDlgCtrlID(body)) << pane.pane;
        EXPECT_TRUE(::IsWindowVisible(body)) << pane.pane;
    }
}

void DeleteSettingsValue(const wchar_t* section, const wchar_t* name)
{
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, (std::wstring(kRoot) + L"\\" + section).c_str(), name);
}

// The size is in bytes and includes a string's terminator: L"x" is two wide characters, hence 4. A
// missing section key is created on the way.
void WriteSettingsValue(const std::wstring& section, const wchar_t* name, DWORD type, const void* data, DWORD size)
{
    ::RegSetKeyValueW(HKEY_CURRENT_USER, (std::wstring(kRoot) + L"\\" + section).c_str(), name, type, data, size);
}

// What a damaged earlier run may leave of the toolkit's sections; the
// program's next close writes over all but the shortcuts.
void WriteDamagedToolkitSections()
{
    const BYTE garbage[] = {0xFF, 0x01, 0x7F, 0x80, 0x00, 0xFE, 0x33, 0x21, 0x10, 0x00, 0xAA, 0x55, 0x99};
    const DWORD one = 1;
    // The largest positive signed 32-bit number, 2147483647, far beyond any real number of bars or
    // panes.
    const DWORD huge = 0x7FFFFFFF;
    WriteSettingsValue(L"CommandBars", L"Accelerators", REG_BINARY, garbage, sizeof(garbage));
    WriteSettingsValue(L"CommandBars", L"AcceleratorsVersion", REG_DWORD, &one, sizeof(one));
    WriteSettingsValue(L"CommandBars2-Summary", L"Bars", REG_SZ, L"x", 4);
    WriteSettingsValue(L"CommandBars2-DockBar0", L"Bars", REG_DWORD, &huge, sizeof(huge));
    WriteSettingsValue(L"CommandBars2-Controls", L"Controls", REG_BINARY, garbage, sizeof(garbage));
    for (const wchar_t* layout : {L"DefaultLayout", L"NormalLayout"}) {
        const std::wstring section = std::wstring(L"DockingPaneLayouts\\") + layout;
        WriteSettingsValue(section + L"\\Summary", L"Panes", REG_DWORD, &huge, sizeof(huge));
        WriteSettingsValue(section + L"\\Pane-1", L"Type", REG_BINARY, garbage, sizeof(garbage));
    }
}

// A message box of that process, or null.
HWND FindMessageBox(DWORD processId)
{
    // #32770 is the window class of standard dialogs, message boxes among them. Unlike
    // FindMainWindow, this accepts owned windows.
    return FindShownWindow(processId, [](HWND window) {
        wchar_t name[16] = {};
        ::GetClassNameW(window, name, 16);
        return wcscmp(name, L"#32770") == 0;
    });
}

TEST(PantelloProgram, StartsShowsOneDocumentAndClosesCleanly)
{
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(ProgramPath().c_str())) << "Pantello.exe is built";
    for (const wchar_t* key : {L"DefaultLayout", L"NormalLayout", L"CommandBars2"})
        CWinApp::DelRegTree(HKEY_CURRENT_USER, CString(kRoot) + L"\\" + key);
    // Removed so that shutdown has to fall back to its default name. The check at the end compares
    // the last 29 characters (9 + 10 + 10 for the three path parts), so the user's own folder
    // before them does not matter.
    DeleteSettingsValue(L"Disk", L"Filename");
    {
        RunningProgram program(L"");
        ASSERT_TRUE(program.started);
        ASSERT_NE(nullptr, program.mainWindow);
        ExpectProgramWindows(program.mainWindow);
        EXPECT_EQ(0, program.Close());
    }
    for (const wchar_t* key : {L"DefaultLayout", L"NormalLayout", L"CommandBars2"})
        EXPECT_TRUE(SettingsHold(key)) << key;
    // Shutdown writes the snapshot name, defaulting to the user's Snapshots folder.
    EXPECT_EQ(L"\\Pantello\\Snapshots\\snap1.bmp", CZelkoraApp::GetSettingString(L"Disk", L"Filename", L"").Right(29));
}

TEST(PantelloProgram, DamagedSettingsAndOddCommandLinesStillStart)
{
    // Runs even when an ASSERT leaves the test early. Being declared before the loop, it is
    // destroyed after each RunningProgram, so no program is left running to write the values
    // again.
    struct Cleanup
    {
        ~Cleanup()
        {
            DeleteSettingsValue(L"Settings", L"IntfTheme");
            DeleteSettingsValue(L"Settings", L"PaneTheme");
            DeleteSettingsValue(L"Settings", L"KeppTrack");
            DeleteSettingsValue(L"Window", L"Maximize");
            DeleteSettingsValue(L"GSettings", L"PrintSzW");
            DeleteSettingsValue(L"Load", L"Path");
            DeleteSettingsValue(L"CommandBars", L"Accelerators");
            DeleteSettingsValue(L"CommandBars", L"AcceleratorsVersion");
        }
    } cleanup;
    // The DWORD bytes below are little-endian: 63 00 00 00 is 99, and FB FF FF FF is -5 when read
    // as signed.
    const std::wstring settings = std::wstring(kRoot) + L"\\Settings";
    ::RegSetKeyValueW(HKEY_CURRENT_USER, settings.c_str(), L"IntfTheme", REG_SZ, L"x", 4);
    ::RegSetKeyValueW(HKEY_CURRENT_USER, settings.c_str(), L"PaneTheme", REG_DWORD, "\x63\0\0\0", 4);
    ::RegSetKeyValueW(HKEY_CURRENT_USER, settings.c_str(), L"KeppTrack", REG_DWORD, "\xFB\xFF\xFF\xFF", 4);
    CZelkoraApp::WriteSettingInt(L"Window", L"Maximize", 5);
    CZelkoraApp::WriteSettingInt(L"GSettings", L"PrintSzW", -1);
    CZelkoraApp::WriteSettingString(L"Load", L"Path", L"C:\\no\\such\\folder");
    // A line with too many parts, one with numbers beyond 32 bits, and one with nothing after the
    // @. The inner quotes keep the name with a space as one argument.
    const wchar_t* lines[] = {L"\"a|b|c@5\"", L"\"NEW|99999999999@99999999999\"", L"\"my file.vkp|12345@\""};
    for (const wchar_t* line : lines) {
        // Repeated for each line because closing the program writes over most of the damage.
        WriteDamagedToolkitSections();
        RunningProgram program(line);
        ASSERT_TRUE(program.started);
        ASSERT_NE(nullptr, program.mainWindow) << line;
        ExpectProgramWindows(program.mainWindow);
        EXPECT_EQ(0, program.Close()) << line;
        // This start's own default layout replaced the damaged one.
        const int panes = CZelkoraApp::GetSettingInt(L"DockingPaneLayouts\\DefaultLayout\\Summary", L"Panes", -1);
        // A missing value reads as -1 and the damaged one as 2147483647; both fail this range.
        EXPECT_TRUE(panes > 0 && panes < 100) << panes;
    }
}

TEST(PantelloProgram, CallerLinkGetsTheSavedItemBack)
{
    // Static because the window procedure below cannot capture locals.
    static UINT s_item = 0;
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == 0x815)
            s_item = static_cast<UINT>(wParam);
        return ::DefWindowProcW(window, message, wParam, lParam);
    };
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"PantelloCallerTest";
    ::RegisterClassW(&windowClass);
    HWND caller = ::CreateWindowW(L"PantelloCallerTest", L"caller", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    ASSERT_NE(nullptr, caller);
    // Old files go first, so finding them later proves that this run wrote them.
    const CString folder = CZelkoraApp::GetTempFolder();
    ::DeleteFileW(folder + L"TEMP7.vkp");
    ::DeleteFileW(folder + L"TEMP7.png");

    // The argument is a file name, the caller's window number in decimal and, after the @, the
    // item number 7 that has to come back.
    RunningProgram program(L"x.vkp|" + std::to_wstring(reinterpret_cast<UINT_PTR>(caller)) + L"@7");
    ASSERT_NE(nullptr, program.mainWindow);
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(program.mainWindow, WM_COMMAND, ID_FILE_SAVE, 0, SMTO_NORMAL, 60000, &ignored);
    // Dispatches messages posted to the caller window, for up to about 60 seconds. If the item
    // already arrived during the save, the loop is skipped.
    for (int i = 0; i < 1200 && s_item == 0; ++i) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        ::Sleep(50);
    }
    EXPECT_EQ(7u, s_item);
    EXPECT_TRUE(::GetFileAttributesW(folder + L"TEMP7.vkp") != INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(::GetFileAttributesW(folder + L"TEMP7.png") != INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(0, program.Close());
    ::DestroyWindow(caller);
    ::DeleteFileW(folder + L"TEMP7.vkp");
    ::DeleteFileW(folder + L"TEMP7.png");
}

TEST(PantelloProgram, CallerWindowThatIsGoneDropsTheLinkAtSave)
{
    // A window number that was a window and is none any more.
    HWND gone = ::CreateWindowW(L"STATIC", L"gone", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, gone);
    ::DestroyWindow(gone);
    ASSERT_FALSE(::IsWindow(gone));
    const CString folder = CZelkoraApp::GetTempFolder();
    ::DeleteFileW(folder + L"TEMP7.vkp");
    ::DeleteFileW(folder + L"TEMP7.png");

    RunningProgram program(L"x.vkp|" + std::to_wstring(static_cast<UINT>(reinterpret_cast<UINT_PTR>(gone))) + L"@7");
    ASSERT_NE(nullptr, program.mainWindow);
    ::PostMessageW(program.mainWindow, WM_COMMAND, ID_FILE_SAVE, 0);
    // The save was posted, not sent: a message box holds up its handler until answered, and this
    // thread has to be free to find the box and press OK.
    HWND box = nullptr;
    for (int i = 0; i < 1200 && box == nullptr; ++i) {
        ::Sleep(50);
        box = FindMessageBox(program.ProcessId());
    }
    ASSERT_NE(nullptr, box);
    // 0xFFFF is the control ID of a message box's text.
    wchar_t text[512] = {};
    ::GetDlgItemTextW(box, 0xFFFF, text, 512);
    EXPECT_STREQ(
        L"The link with caller application has been broken because the caller window has been closed.\n"
        L"Can't update the object in caller application.",
        text);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    for (int i = 0; i < 1200 && ::IsWindow(box); ++i)
        ::Sleep(50);
    EXPECT_FALSE(::IsWindow(box));
    // Nothing is written for a caller that is gone.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(folder + L"TEMP7.vkp"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(folder + L"TEMP7.png"));
    EXPECT_EQ(0, program.Close());
}

} // namespace

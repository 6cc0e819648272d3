/*
 * Launches the program built beside the tests, finds its main window by polling the desktop's
 * top-level windows, and later checks on it, waits for it or ends it. Start makes up to two
 * attempts through StartOnce, which fills the process handles and the window that the other
 * methods rely on. Kill releases those handles and resets both, and the destructor calls it, so a
 * started process does not outlive its object.
 */
#include "tests/program/PantelloProcess.h"

#include "tests/program/Waiting.h"

#include <cstdio>

namespace {

struct MainSearch
{
    DWORD process;
    HWND window;
};

// Returning TRUE moves EnumWindows on to the next window and FALSE stops it, so the window stays
// null when nothing matches.
BOOL CALLBACK FindMain(HWND window, LPARAM data)
{
    auto* s = reinterpret_cast<MainSearch*>(data);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    // The main frame: a shown, unowned window that is not a dialog.
    if (owner != s->process || !::IsWindowVisible(window) || ::GetWindow(window, GW_OWNER) != nullptr ||
        wcscmp(name, L"#32770") == 0)
        return TRUE;
    wchar_t title[16] = {};
    ::GetWindowTextW(window, title, 16);
    if (wcsncmp(title, L"Pantello", 8) != 0)
        return TRUE;
    s->window = window;
    return FALSE;
}

} // namespace

PantelloProcess::~PantelloProcess()
{
    Kill();
}

std::wstring PantelloProcess::BuildFolder()
{
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    // Each pass cuts one trailing part: first the file name, then "program", then "tests", which
    // leaves the build folder.
    std::wstring path = self;
    // <build>\tests\program\test_program.exe
    for (int i = 0; i < 3; ++i)
        path = path.substr(0, path.find_last_of(L'\\'));
    return path;
}

std::wstring PantelloProcess::ProgramPath()
{
    return BuildFolder() + L"\\main\\Pantello.exe";
}

bool PantelloProcess::Start(const std::wstring& arguments)
{
    // Under heavy load Wine now and then ends a new process before its first
    // window; a program that cannot start ends the second time as well.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (StartOnce(arguments))
            return true;
        // Only a process that was created and has already ended earns another attempt. One still
        // running without a window stays open until Kill.
        if (m_info.hProcess == nullptr || Running())
            return false;
        DWORD code = 0;
        ::GetExitCodeProcess(m_info.hProcess, &code);
        std::fprintf(stderr, "Pantello.exe ended before its window showed (code 0x%lx)\n", code);
        // Closes the dead process's handles before the next attempt overwrites m_info.
        Kill();
    }
    return false;
}

bool PantelloProcess::StartOnce(const std::wstring& arguments)
{
    std::wstring line = L"\"" + ProgramPath() + L"\"";
    if (!arguments.empty())
        line += L" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    // CreateProcessW may write into its command line, hence the mutable buffer.
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_info))
        return false;
    // An early exit also ends the wait, leaving m_main null, so failure shows without using up the
    // timeout.
    Waiting::Until([&] {
        if (::WaitForSingleObject(m_info.hProcess, 0) == WAIT_OBJECT_0)
            return true;
        MainSearch s = {m_info.dwProcessId, nullptr};
        ::EnumWindows(FindMain, reinterpret_cast<LPARAM>(&s));
        m_main = s.window;
        return m_main != nullptr;
    });
    if (m_main == nullptr)
        return false;
    ::WaitForInputIdle(m_info.hProcess, Waiting::kProgramMs);
    return true;
}

bool PantelloProcess::Running() const
{
    return m_info.hProcess != nullptr && ::WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

bool PantelloProcess::Answers() const
{
    DWORD_PTR result = 0;
    return Running() && ::IsWindow(m_main) &&
           ::SendMessageTimeoutW(m_main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, Waiting::kProgramMs, &result) != 0;
}

long PantelloProcess::WaitForExit(DWORD timeoutMs)
{
    if (m_info.hProcess == nullptr || ::WaitForSingleObject(m_info.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    ::GetExitCodeProcess(m_info.hProcess, &code);
    return static_cast<long>(code);
}

void PantelloProcess::Kill()
{
    if (m_info.hProcess == nullptr)
        return;
    // Termination completes asynchronously, so the second wait lets the process really end before
    // its handles close.
    if (::WaitForSingleObject(m_info.hProcess, 0) != WAIT_OBJECT_0) {
        ::TerminateProcess(m_info.hProcess, 99);
        ::WaitForSingleObject(m_info.hProcess, Waiting::kProgramMs);
    }
    ::CloseHandle(m_info.hThread);
    ::CloseHandle(m_info.hProcess);
    // A cleared hProcess makes a repeated Kill do nothing.
    m_info = {};
    m_main = nullptr;
}

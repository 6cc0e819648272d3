#pragma once
#include <windows.h>

#include <string>

// Pantello.exe started from the build tree, as a user starts it.
class PantelloProcess
{
public:
    PantelloProcess() = default;
    ~PantelloProcess();
    PantelloProcess(const PantelloProcess&) = delete;
    PantelloProcess& operator=(const PantelloProcess&) = delete;

    static std::wstring ProgramPath();
    static std::wstring BuildFolder();

    // Starts it and waits for its main window; false when it did not show one.
    bool Start(const std::wstring& arguments = L"");
    // Whether the process still runs and its main window answers messages.
    bool Answers() const;
    bool Running() const;
    // Waits for the process to end; its exit code, or -1 when it did not end in time.
    long WaitForExit(DWORD timeoutMs);
    // Ends it without asking (after a failed scenario).
    void Kill();

    DWORD Id() const { return m_info.dwProcessId; }
    HWND MainWindow() const { return m_main; }

private:
    bool StartOnce(const std::wstring& arguments);

    PROCESS_INFORMATION m_info = {};
    HWND m_main = nullptr;
};

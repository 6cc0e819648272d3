#pragma once
// Runs a command of the Linux side from a test under Wine. Wine starts the
// Linux shell but hands back no process handle, so the command line ends by
// making a mark file, and the test polls for the mark with a bound.
#include <windows.h>

#include <string>

// The Linux path of a Windows path (Wine's own mapping of the drives).
inline std::string LinuxPath(const std::wstring& windowsPath)
{
    using UnixName = char*(__cdecl*)(const wchar_t*);
    const auto toUnix = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (toUnix == nullptr)
        return {};
    char* name = toUnix(windowsPath.c_str());
    if (name == nullptr)
        return {};
    std::string path(name);
    ::HeapFree(::GetProcessHeap(), 0, name);
    return path;
}

// A path quoted for the Linux shell.
inline std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the shell command line and waits at most timeoutMs for it to end;
// false when it could not start or did not end in time.
inline bool RunLinuxCommand(const std::string& command, DWORD timeoutMs)
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    static LONG serial = 0;
    const std::wstring mark = std::wstring(folder) + L"PantelloLinux" + std::to_wstring(::GetCurrentProcessId()) +
                              L"-" + std::to_wstring(::InterlockedIncrement(&serial)) + L".done";
    ::DeleteFileW(mark.c_str());
    const std::string line = "(" + command + "); touch " + ShellQuoted(LinuxPath(mark));
    // Quoted by the Windows rules, which Wine follows to make the argv.
    std::wstring arguments = L"/bin/sh -c \"";
    size_t backslashes = 0;
    for (const char c : line) {
        if (c == '\\') {
            ++backslashes;
        } else {
            if (c == '"')
                arguments.append(backslashes + 1, L'\\');
            backslashes = 0;
        }
        arguments += static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    arguments.append(backslashes, L'\\');
    arguments += L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    if (!::CreateProcessW(L"Z:\\bin\\sh", arguments.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &info))
        return false;
    if (info.hThread != nullptr)
        ::CloseHandle(info.hThread);
    if (info.hProcess != nullptr)
        ::CloseHandle(info.hProcess);
    const DWORD start = ::GetTickCount();
    while (::GetFileAttributesW(mark.c_str()) == INVALID_FILE_ATTRIBUTES) {
        if (::GetTickCount() - start > timeoutMs)
            return false;
        ::Sleep(20);
    }
    ::DeleteFileW(mark.c_str());
    return true;
}

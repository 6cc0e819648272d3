#include "tests/program/XInput.h"

#include <cstdio>
#include <string>

#include "tests/program/Waiting.h"

namespace {

std::string Number(long value)
{
    return std::to_string(value);
}

// No --sync: it waits for the pointer to move, for ever when it is already there.
std::string MoveArguments(POINT at)
{
    return "mousemove " + Number(at.x) + " " + Number(at.y) + " sleep 0.03";
}

// A Unix path for a file in the Windows temporary folder, and the same file for
// Windows. Wine maps drive Z: to the Unix root.
struct StatusFile
{
    std::wstring windowsPath;
    std::string unixPath;
};

StatusFile NewStatusFile()
{
    static unsigned counter = 0;
    // Scenario shards run under servers of their own, whose process ids can be
    // equal: the shard's number keeps their files apart.
    wchar_t shard[16] = L"0";
    ::GetEnvironmentVariableW(L"GTEST_SHARD_INDEX", shard, 16);
    char unixPath[128];
    std::snprintf(unixPath, sizeof(unixPath), "/tmp/pantello-xinput-%ls-%lu-%u", shard, ::GetCurrentProcessId(),
                  ++counter);
    std::wstring windowsPath = L"Z:";
    for (const char* p = unixPath; *p != 0; ++p)
        windowsPath += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
    return {windowsPath, unixPath};
}

} // namespace

bool XInput::Run(const std::string& arguments)
{
    // Wine starts a Unix program but gives no handle to wait on: the shell
    // writes xdotool's status into a file that we wait for.
    const StatusFile status = NewStatusFile();
    ::DeleteFileW(status.windowsPath.c_str());
    const std::string tmp = status.unixPath + ".part";
    const std::string script =
        "xdotool " + arguments + " >/dev/null 2>&1; echo $? > " + tmp + "; mv " + tmp + " " + status.unixPath;
    std::wstring line = L"/bin/sh -c \"";
    for (char c : script)
        line += static_cast<wchar_t>(c);
    line += L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return false;
    if (info.hProcess != nullptr)
        ::CloseHandle(info.hProcess);
    if (info.hThread != nullptr)
        ::CloseHandle(info.hThread);
    if (!Waiting::Until([&] { return ::GetFileAttributesW(status.windowsPath.c_str()) != INVALID_FILE_ATTRIBUTES; }))
        return false;
    char code[16] = {};
    FILE* file = _wfopen(status.windowsPath.c_str(), L"rb");
    if (file != nullptr) {
        std::fread(code, 1, sizeof(code) - 1, file);
        std::fclose(file);
    }
    ::DeleteFileW(status.windowsPath.c_str());
    return code[0] == '0';
}

bool XInput::MoveTo(POINT at)
{
    return Run(MoveArguments(at));
}

bool XInput::Click(POINT at, int button)
{
    return Run(MoveArguments(at) + " click " + Number(button));
}

bool XInput::DoubleClick(POINT at)
{
    return Run(MoveArguments(at) + " click --repeat 2 --delay 60 1");
}

bool XInput::Drag(POINT from, POINT to, int steps)
{
    std::string arguments = MoveArguments(from) + " mousedown 1";
    for (int i = 1; i <= steps; ++i) {
        const POINT p = {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        arguments += " sleep 0.02 " + MoveArguments(p);
    }
    arguments += " sleep 0.05 mouseup 1";
    return Run(arguments);
}

bool XInput::Stroke(const std::vector<POINT>& points)
{
    if (points.empty())
        return false;
    std::string arguments = MoveArguments(points.front()) + " mousedown 1";
    for (size_t i = 1; i < points.size(); ++i)
        arguments += " sleep 0.02 " + MoveArguments(points[i]);
    arguments += " sleep 0.05 mouseup 1";
    return Run(arguments);
}

bool XInput::Key(const std::string& keys)
{
    return Run("key --delay 40 " + keys);
}

bool XInput::Type(const std::string& text)
{
    // Only plain characters reach here; quote for the shell.
    return Run("type --delay 20 '" + text + "'");
}

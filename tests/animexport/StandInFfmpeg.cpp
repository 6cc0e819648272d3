// A stand-in for ffmpeg.exe: appends its command line to the file that
// PANTELLO_STANDIN_LOG names and treats its last argument as the output.
// PANTELLO_STANDIN_MODE: "ok" (default) writes the output and exits 0,
// "fail" writes half an output and exits 1, "hang" writes half an output
// and waits (at most 30 s) to be ended. Given "-i -", "ok" first reads its
// standard input to the end and logs "read <n> bytes".
#include <windows.h>

#include <string>

namespace {

std::wstring Environment(const wchar_t* name)
{
    wchar_t value[1024] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, 1024);
    return length > 0 && length < 1024 ? std::wstring(value) : std::wstring();
}

void Write(const std::wstring& path, const std::string& bytes, DWORD disposition)
{
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, disposition, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::string Narrow(const std::wstring& text)
{
    std::string bytes;
    for (wchar_t c : text)
        bytes += static_cast<char>(c < 128 ? c : '?');
    return bytes;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring log = Environment(L"PANTELLO_STANDIN_LOG");
    if (!log.empty())
        Write(log, Narrow(GetCommandLineW()) + "\n", OPEN_ALWAYS);
    const std::wstring mode = Environment(L"PANTELLO_STANDIN_MODE");
    const std::wstring output = argc > 1 ? argv[argc - 1] : std::wstring();
    if (output.empty())
        return 2;
    if (mode == L"fail" || mode == L"hang")
        Write(output, "half", CREATE_ALWAYS);
    if (mode == L"fail")
        return 1;
    if (mode == L"hang") {
        Sleep(30000);
        Write(output, " and the rest", OPEN_ALWAYS);
        return 0;
    }
    bool piped = false;
    for (int i = 1; i + 1 < argc; ++i)
        piped = piped || (std::wstring(argv[i]) == L"-i" && std::wstring(argv[i + 1]) == L"-");
    if (piped) {
        char buffer[65536];
        DWORD got = 0;
        unsigned long long total = 0;
        while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof(buffer), &got, nullptr) && got > 0)
            total += got;
        if (!log.empty())
            Write(log, "read " + std::to_string(total) + " bytes\n", OPEN_ALWAYS);
    }
    Write(output, "a complete output", CREATE_ALWAYS);
    return 0;
}

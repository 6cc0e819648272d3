// pantello-ui: prints what a UI-automation tool sees of a running program,
// one line per window and bar control: class, name, state, screen rectangle.
// Usage: pantello-ui.exe <process id>   (without one: every Pantello window)
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <cstdlib>

#include "tests/program/UiMap.h"

namespace {

DWORD FindPantello()
{
    DWORD found = 0;
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            wchar_t title[16] = {};
            ::GetWindowTextW(window, title, 16);
            if (wcsncmp(title, L"Pantello", 8) != 0 || !::IsWindowVisible(window))
                return TRUE;
            ::GetWindowThreadProcessId(window, reinterpret_cast<DWORD*>(data));
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const DWORD process = argc > 1 ? static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10)) : FindPantello();
    if (process == 0) {
        std::fputs("pantello-ui: no Pantello window found\n", stderr);
        return 1;
    }
    std::fputws(UiMap(process).Describe().c_str(), stdout);
    return 0;
}

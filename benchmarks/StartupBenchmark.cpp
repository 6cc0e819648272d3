// Start-up of the built program as a user meets it: from the process start
// to its main window and to its first dialog (the frame size and rate dialog
// a new document opens), each run a fresh process that is then ended.
// Run with the build tree's prefix: bash scripts/wine-run build/benchmarks/bench_startup.exe
#include <benchmark/benchmark.h>
#include <windows.h>

#include <string>

namespace {

// <build>\benchmarks\bench_startup.exe -> <build>\main\Pantello.exe
std::wstring ProgramPath()
{
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    for (int i = 0; i < 2; ++i)
        path = path.substr(0, path.find_last_of(L'\\'));
    return path + L"\\main\\Pantello.exe";
}

struct Search
{
    DWORD process;
    const wchar_t* titleStart;
    HWND found;
};

BOOL CALLBACK FindShown(HWND window, LPARAM data)
{
    auto* s = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != s->process || !::IsWindowVisible(window))
        return TRUE;
    wchar_t title[64] = {};
    ::GetWindowTextW(window, title, 64);
    if (wcsncmp(title, s->titleStart, wcslen(s->titleStart)) != 0)
        return TRUE;
    s->found = window;
    return FALSE;
}

bool Shown(DWORD process, const wchar_t* titleStart)
{
    Search s = {process, titleStart, nullptr};
    ::EnumWindows(FindShown, reinterpret_cast<LPARAM>(&s));
    return s.found != nullptr;
}

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to, const LARGE_INTEGER& frequency)
{
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void BM_StartupToFirstDialog(benchmark::State& state)
{
    const std::wstring program = ProgramPath();
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    double mainTotal = 0.0;
    double dialogTotal = 0.0;
    for (auto _ : state) {
        std::wstring line = L"\"" + program + L"\"";
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info = {};
        LARGE_INTEGER start, now;
        ::QueryPerformanceCounter(&start);
        if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
            state.SkipWithError("Pantello.exe did not start");
            break;
        }
        double main = 0.0;
        double dialog = 0.0;
        // A minute at most: a start that takes longer is a failure, not a figure.
        for (int poll = 0; poll < 6000 && dialog == 0.0; ++poll) {
            ::QueryPerformanceCounter(&now);
            if (main == 0.0 && Shown(info.dwProcessId, L"Pantello"))
                main = Seconds(start, now, frequency);
            if (Shown(info.dwProcessId, L"Animation Frame Size/Rate"))
                dialog = Seconds(start, now, frequency);
            else
                ::Sleep(10);
        }
        ::TerminateProcess(info.hProcess, 0);
        ::WaitForSingleObject(info.hProcess, 10000);
        ::CloseHandle(info.hThread);
        ::CloseHandle(info.hProcess);
        if (dialog == 0.0) {
            state.SkipWithError("no first dialog within a minute");
            break;
        }
        mainTotal += main;
        dialogTotal += dialog;
        state.SetIterationTime(dialog);
    }
    const double runs = static_cast<double>(state.iterations());
    if (runs > 0) {
        state.counters["main_s"] = mainTotal / runs;
        state.counters["dialog_s"] = dialogTotal / runs;
    }
}
BENCHMARK(BM_StartupToFirstDialog)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

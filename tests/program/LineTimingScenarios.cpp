// How long the edits of a large pencil line take, from the release of the
// mouse button as the desktop sees it to the last change on the screen. It
// measures and prints, it does not judge: the suite leaves it out (run it with
// --gtest_also_run_disabled_tests; LINE_TIMING_REPEATS sets the repetitions).
#include "tests/program/ProgramScenario.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "resources/Resource.h"
#include "tests/program/ProjectSummary.h"

namespace {

double NowMs()
{
    LARGE_INTEGER t, f;
    ::QueryPerformanceCounter(&t);
    ::QueryPerformanceFrequency(&f);
    return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

std::string Pt(POINT p)
{
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

// The first line of a file of the Unix root (Wine shows it as drive Z).
std::string UnixLine(const char* path)
{
    std::string text = "unknown";
    if (FILE* file = std::fopen(path, "r")) {
        char line[128] = {};
        if (std::fgets(line, sizeof line, file) != nullptr) {
            text = line;
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                text.pop_back();
        }
        std::fclose(file);
    }
    return text;
}

// The machine's load averages.
std::string Load()
{
    return UnixLine("Z:\\proc\\loadavg");
}

void Print(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

class LineTiming : public ProgramScenario
{
protected:
    void SetUp() override
    {
        StartProgram(false);
        HWND dialog = WaitForDialog();
        ASSERT_NE(nullptr, dialog);
        auto type = [&](int id, const char* text) {
            HWND box = ::GetDlgItem(dialog, id);
            RECT r;
            ::GetWindowRect(box, &r);
            XInput::Click({r.left + 6, (r.top + r.bottom) / 2});
            XInput::Key("End");
            XInput::Key("shift+Home");
            XInput::Type(text);
            const std::wstring wanted(text, text + std::char_traits<char>::length(text));
            return Waiting::Until([&] { return UiMap::ControlText(box) == wanted; });
        };
        ASSERT_TRUE(type(IDC_ANIMATION_SIZE_WIDTH, "1400"));
        ASSERT_TRUE(type(IDC_ANIMATION_SIZE_HEIGHT, "1000"));
        ClickDialogButton(dialog, L"OK");
        ASSERT_TRUE(WaitForNoDialog());
        Settle();
    }

    static void Pause(DWORD ms)
    {
        Waiting::Until([] { return false; }, ms);
    }

    // The program's processor time so far (kernel and user), in ms.
    double ProgramCpuMs() const
    {
        HANDLE h = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, program.Id());
        if (h == nullptr)
            return -1;
        FILETIME c, e, k, u;
        double ms = -1;
        if (::GetProcessTimes(h, &c, &e, &k, &u)) {
            ULARGE_INTEGER a, b;
            a.LowPart = k.dwLowDateTime;
            a.HighPart = k.dwHighDateTime;
            b.LowPart = u.dwLowDateTime;
            b.HighPart = u.dwHighDateTime;
            ms = static_cast<double>(a.QuadPart + b.QuadPart) / 10000.0;
        }
        ::CloseHandle(h);
        return ms;
    }

    struct Result
    {
        double ms = -1; // to the last change; -1 when nothing changed
        double cpuMs = -1; // the program's processor time until then
    };

    // Samples `area` until it has kept still for 1.5 s (15 s at most).
    Result LastChange(const RECT& area, double t0, const ScreenPicture& before) const
    {
        const double cpu0 = ProgramCpuMs();
        Result result;
        ScreenPicture last = before;
        double still = NowMs();
        while (NowMs() - still < 1500 && NowMs() - t0 < 15000) {
            const double start = NowMs();
            ScreenPicture p = ScreenPicture::Take(area);
            if (p.CountDifferent(last, 0) > 0) {
                result.ms = (start + NowMs()) / 2 - t0;
                result.cpuMs = ProgramCpuMs() - cpu0;
                still = NowMs();
                last = p;
            }
        }
        return result;
    }

    // Releases the button held at `at` and times the last change of `area`
    // from the moment the desktop saw the button go up.
    void Release(const RECT& area, POINT at, const std::string& what)
    {
        Pause(400);
        const ScreenPicture before = ScreenPicture::Take(area);
        const bool down = (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
        // Seconds since boot, to find the release in a profile recorded with perf -k boottime.
        const std::string boot = UnixLine("Z:\\proc\\uptime");
        const double launched = NowMs();
        std::thread up([at] { XInput::Run("mousemove " + Pt(at) + " mouseup 1"); });
        double t0 = launched;
        while (down && NowMs() - launched < 3000) {
            if ((::GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0) {
                t0 = NowMs();
                break;
            }
        }
        const Result result = LastChange(area, t0, before);
        up.join();
        char line[300];
        std::snprintf(line, sizeof line, "TIMING %s: %.0f ms, program processor %.0f ms (boot time %s)%s", what.c_str(),
                      result.ms, result.cpuMs, boot.substr(0, boot.find(' ')).c_str(),
                      down ? "" : " (the press was not seen: timed from the launch)");
        Print(line);
        m_results[what].push_back(result.ms);
    }

    // Each action's times in the order taken, their median and largest; a
    // release after which nothing changed on the screen counts apart.
    void PrintSummary() const
    {
        Print("LINE TIMING SUMMARY (ms, mouse-up to the last change on the screen)");
        for (const auto& [what, values] : m_results) {
            std::vector<double> changed;
            std::string line = "  " + what + ":";
            for (double v : values) {
                line += v < 0 ? " -" : " " + std::to_string(static_cast<int>(std::lround(v)));
                if (v >= 0)
                    changed.push_back(v);
            }
            std::sort(changed.begin(), changed.end());
            char tail[120] = "  | nothing changed";
            if (!changed.empty())
                std::snprintf(tail, sizeof tail, "  | median %.0f, max %.0f%s", changed[changed.size() / 2],
                              changed.back(), changed.size() < values.size() ? " (-: nothing changed)" : "");
            Print(line + tail);
        }
    }

    std::map<std::string, std::vector<double>> m_results;
};

} // namespace

// A 1,150 x 500 px pencil wave on a 1,400 x 1,000 canvas at 50 %: drawn, a
// node moved with the Shape tool, resized by its right handle; at the width
// new lines take and at the widest (20 px).
TEST_F(LineTiming, DISABLED_PencilLineEdits)
{
    Print("load at the start: " + Load());
    ::ShowWindow(program.MainWindow(), SW_MAXIMIZE);
    Settle();
    ChooseMenu({L"View", L"Show Timeline"});
    Settle();
    const UiElement zoom = WaitForControl(L"Zoom");
    ASSERT_NE(nullptr, zoom.window) << Narrow(Ui().Describe());
    XInput::Click(zoom.Centre());
    XInput::Key("ctrl+a");
    XInput::Type("50");
    XInput::Key("Return");
    Settle();
    Pause(1000);
    const double scale = 0.5;
    // The area around the page is as white as the page: the page's right and
    // bottom edges are the darkest column and row of the view.
    const RECT view = CanvasRect();
    const ScreenPicture shot = ScreenPicture::Take(view);
    auto dark = [&](int x, int y) { return GetRValue(shot.At(x, y)) < 100 && GetGValue(shot.At(x, y)) < 100 ? 1 : 0; };
    int edgeX = 0, edgeY = 0, mostX = -1, mostY = -1;
    for (int x = 40; x < shot.Width() - 40; ++x) {
        int count = 0;
        for (int y = 0; y < shot.Height(); ++y)
            count += dark(x, y);
        if (count > mostX) {
            mostX = count;
            edgeX = x;
        }
    }
    for (int y = 40; y < shot.Height() - 40; ++y) {
        int count = 0;
        for (int x = 0; x < shot.Width(); ++x)
            count += dark(x, y);
        if (count > mostY) {
            mostY = count;
            edgeY = y;
        }
    }
    ASSERT_GT(mostX, 100) << "no page edge in view";
    const POINT origin = {view.left + edgeX - static_cast<LONG>(1400 * scale),
                          view.top + edgeY - static_cast<LONG>(1000 * scale)};
    ASSERT_GE(origin.x, view.left) << "the whole page is not in view";
    ASSERT_GE(origin.y, view.top) << "the whole page is not in view";
    auto at = [&](double x, double y) {
        return POINT{origin.x + static_cast<LONG>(x * scale), origin.y + static_cast<LONG>(y * scale)};
    };
    // The line's neighbourhood, with room for the handles.
    const POINT from = at(50, 220), to = at(1320, 880);
    const RECT area = {from.x, from.y, to.x, to.y};
    const char* repeats = std::getenv("LINE_TIMING_REPEATS");
    const int runs = repeats != nullptr ? std::max(1, std::atoi(repeats)) : 4;
    std::vector<POINT> wave;
    for (int i = 0; i <= 60; ++i)
        wave.push_back(at(100 + 1150.0 * i / 60, 550 + 250 * std::sin(i * 0.35)));
    auto drawWave = [&](const std::string& what) {
        ChooseTool(L"Add Curve", L"Pencil");
        Settle();
        std::string stroke = "mousemove " + Pt(wave[0]) + " mousedown 1";
        for (size_t i = 1; i < wave.size(); ++i)
            stroke += " sleep 0.01 mousemove " + Pt(wave[i]);
        XInput::Run(stroke);
        if (what.empty())
            XInput::Run("mouseup 1");
        else
            Release(area, wave.back(), what);
        Settle();
    };
    auto remove = [&] {
        ChooseTool(L"Object Selector");
        Settle();
        XInput::Click(wave[0]);
        Settle();
        XInput::Key("Delete");
        Settle();
    };
    for (const int width : {6, 60}) {
        const std::string name = width == 6 ? "default width" : "20 px";
        if (width == 60) {
            // The wheel over an active line widens it, and the lines drawn after it.
            drawWave("");
            XInput::MoveTo(wave[30]);
            XInput::Run("click --repeat 60 --delay 20 4");
            Settle();
            Pause(2000);
            remove();
        }
        for (int run = 0; run < runs; ++run) {
            drawWave("draw, " + name);
            // The middle node, with the Shape tool.
            ChooseTool(L"Shape Tool");
            Settle();
            Pause(500);
            const POINT node = wave[30];
            XInput::Run("mousemove " + Pt(node) + " mousedown 1 sleep 0.05 mousemove " + Pt({node.x + 5, node.y + 5}) +
                        " sleep 0.05 mousemove " + Pt({node.x + 30, node.y + 40}));
            Release(area, {node.x + 30, node.y + 40}, "node move, " + name);
            Settle();
            // The right side handle, 40 screen pixels to the left.
            const ProjectSummary saved = Saved(L"line-timing.vkp");
            ASSERT_FALSE(saved.objects.empty());
            const RECT outer = saved.objects.back().outer;
            ChooseTool(L"Object Selector");
            Settle();
            XInput::Click(wave[0]);
            Settle();
            Pause(500);
            const POINT side = at(outer.right, (outer.top + outer.bottom) / 2.0);
            XInput::Run("mousemove " + Pt(side) + " mousedown 1 sleep 0.05 mousemove " + Pt({side.x + 10, side.y}) +
                        " sleep 0.05 mousemove " + Pt({side.x - 40, side.y}));
            Release(area, {side.x - 40, side.y}, "resize, " + name);
            Settle();
            const ProjectSummary resized = Saved(L"line-timing.vkp");
            ASSERT_FALSE(resized.objects.empty());
            EXPECT_LT(resized.objects.back().outer.right, outer.right) << "the resize did not take";
            remove();
        }
    }
    PrintSummary();
    Print("load at the end: " + Load());
}

/*
 * Checks the bridge that has a plug-in trace pictures into outlines. A bridge must load the
 * plug-in with LoadPlugin before it can trace. SetBitmap then takes a 32-bit bitmap and its points
 * are read in pixels through GetDataCount and GetData, while TracePoints takes a 24-bit picture
 * and leaves points in m_points as fractions of the picture. The helpers cut the flat point list
 * into figures and measure them, so the tests compare shapes within a tolerance and not exact
 * points. Further tests cover empty pictures, failing loads and the memory left after many
 * bridges.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/CTraceVector.h"
#include "tests/platform/classlib/WindowTestSupport.h"

namespace {

// Compared with the whole prompt, line break included, so a change of wording in the bridge has to
// be repeated here.
const wchar_t kMissingFile[] = L"The file subtrlib.dll doesn't exist on the system.\nCan't execute this function";
const wchar_t kTrouble[] = L"There was a trouble loading the Plug-In";

// A bridge that looks for the plug-in at a path of the test's choosing.
class CTraceVectorAt : public CTraceVector
{
public:
    explicit CTraceVectorAt(const CString& path) : m_path(path) {}

protected:
    // LoadPlugin gets its path through this virtual function, so overriding it is enough to make a
    // load fail without touching the real plug-in.
    CString GetPluginPath() const override { return m_path; }

private:
    CString m_path;
};

// One outline point in the bridge's terms. The type values match the GDI path codes: 6 moves to a
// new figure, 2 is a line, 4 belongs to a cubic, and 1 is added on the point that closes the
// figure, which gives 3 or 5.
struct Point
{
    double x;
    double y;
    int type;
};

std::vector<Point> ReadPoints(CTraceVector& bridge)
{
    std::vector<Point> points;
    const int count = bridge.GetDataCount();
    for (int i = 0; i < count; ++i) {
        double x = 0;
        double y = 0;
        const int type = bridge.GetData(i, &x, &y);
        points.push_back({x, y, type});
    }
    return points;
}

// Figures as runs that start with a move point; each must end closed.
std::vector<std::vector<Point>> Figures(const std::vector<Point>& points)
{
    std::vector<std::vector<Point>> figures;
    for (const Point& p : points) {
        if (p.type == 6)
            figures.emplace_back();
        // Points before the first move belong to no figure and are dropped; without this check
        // back() would be called on an empty list.
        if (!figures.empty())
            figures.back().push_back(p);
    }
    return figures;
}

struct Bounds
{
    // The sides start inside out, so the first point added replaces all four of them.
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
};

// The outline's extent: lines at their points, cubics sampled along the curve.
Bounds BoundsOf(const std::vector<Point>& figure)
{
    Bounds b;
    auto add = [&b](double x, double y) {
        b.left = std::min(b.left, x);
        b.top = std::min(b.top, y);
        b.right = std::max(b.right, x);
        b.bottom = std::max(b.bottom, y);
    };
    // front() needs at least one point, which holds for what Figures returns, as each figure is
    // created together with its move point.
    Point current = figure.front();
    add(current.x, current.y);
    for (size_t i = 1; i < figure.size(); ++i) {
        const Point& p = figure[i];
        // A cubic takes three points in a row: two control points and the end. The control points
        // may lie off the curve and would make the extent too large, so the curve itself is
        // sampled. With fewer than two points left, the point is handled as a line.
        if ((p.type == 4 || p.type == 5) && i + 2 < figure.size()) {
            const Point& c2 = figure[i + 1];
            const Point& e = figure[i + 2];
            for (double t = 0; t <= 1.0; t += 0.05) {
                const double s = 1 - t;
                add(s * s * s * current.x + 3 * t * s * s * p.x + 3 * t * t * s * c2.x + t * t * t * e.x,
                    s * s * s * current.y + 3 * t * s * s * p.y + 3 * t * t * s * c2.y + t * t * t * e.y);
            }
            current = e;
            // Together with the loop's own step this passes over all three points of the cubic.
            i += 2;
        } else {
            add(p.x, p.y);
            current = p;
        }
    }
    return b;
}

} // namespace

TEST(CTraceVector, TracesAFilledSquareFromABitmap)
{
    // The program's 32-bit layout, bottom row first; the shape is light on
    // dark because the bridge inverts the colours for the plug-in.
    const int w = 64, h = 48;
    std::vector<BYTE> bits(static_cast<size_t>(w) * h * 4, 0);
    // Row y from the top is stored as row h - 1 - y, so row 10 goes to row 37 of the buffer.
    // Columns 20 to 44 and rows 10 to 29 are lit, which puts the outer edges at 45 and 30. The
    // fourth byte of each pixel stays 0.
    for (int y = 10; y < 30; ++y) // rows counted from the top
        for (int x = 20; x < 45; ++x)
            for (int c = 0; c < 3; ++c)
                bits[(static_cast<size_t>(h - 1 - y) * w + x) * 4 + c] = 255;

    PromptRecorder prompts;
    CTraceVector bridge;
    ASSERT_TRUE(bridge.LoadPlugin());
    ASSERT_TRUE(bridge.SetBitmap(bits.data(), w, h, 0, 0));
    const auto figures = Figures(ReadPoints(bridge));
    ASSERT_EQ(1u, figures.size());
    const auto& square = figures[0];
    // Leaves out the first point, which is the move, and the last, which carries the closing type
    // and is checked separately.
    for (size_t i = 1; i + 1 < square.size(); ++i)
        EXPECT_TRUE(square[i].type == 2 || square[i].type == 4) << i;
    EXPECT_TRUE(square.back().type == 3 || square.back().type == 5);
    const Bounds b = BoundsOf(square);
    EXPECT_NEAR(20, b.left, 1.5);
    EXPECT_NEAR(45, b.right, 1.5);
    EXPECT_NEAR(10, b.top, 1.5);
    EXPECT_NEAR(30, b.bottom, 1.5);
    // The four corners are points of the outline.
    const double corners[4][2] = {{20, 10}, {45, 10}, {45, 30}, {20, 30}};
    // The extent alone would also fit a diamond or an ellipse touching the same four sides, so
    // each corner needs an outline point less than 2 pixels away.
    for (const auto& corner : corners) {
        double nearest = 1e9;
        for (const Point& p : square)
            nearest = std::min(nearest, std::hypot(p.x - corner[0], p.y - corner[1]));
        EXPECT_LT(nearest, 2.0) << corner[0] << "," << corner[1];
    }
    EXPECT_TRUE(prompts.Texts().empty());
    // #32770 is the system's window class for dialogs; no progress window titled "Working" may be
    // left open after the trace.
    EXPECT_EQ(nullptr, ::FindWindowW(L"#32770", L"Working"));
}

TEST(CTraceVector, TracesARingIntoTwoClosedFigures)
{
    // A ready 24-bit picture, top row first, black on white.
    const int w = 80, h = 80;
    std::vector<BYTE> picture(static_cast<size_t>(w) * h * 3, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Measures from the middle of the pixel, which makes the ring symmetric about (40,
            // 40), the centre of the picture.
            const double r = std::hypot(x + 0.5 - 40, y + 0.5 - 40);
            if (r <= 30 && r >= 15)
                std::fill_n(&picture[(static_cast<size_t>(y) * w + x) * 3], 3, 0);
        }
    CTraceVector bridge;
    ASSERT_TRUE(bridge.LoadPlugin());
    ASSERT_TRUE(bridge.TracePoints(picture.data(), w, h, 0, 1));
    std::vector<Point> points;
    for (INT_PTR i = 0; i < bridge.m_points.GetSize(); ++i)
        points.push_back({bridge.m_points[i]->x, bridge.m_points[i]->y, bridge.m_points[i]->type});
    const auto figures = Figures(points);
    ASSERT_EQ(2u, figures.size());
    std::vector<double> sizes;
    for (const auto& figure : figures) {
        EXPECT_TRUE(figure.back().type == 3 || figure.back().type == 5);
        const Bounds b = BoundsOf(figure); // fractions of the picture
        EXPECT_NEAR(0.5, (b.left + b.right) / 2, 0.02);
        EXPECT_NEAR(0.5, (b.top + b.bottom) / 2, 0.02);
        sizes.push_back(b.right - b.left);
    }
    // The order in which the outline and the hole arrive is not relied on. After sorting, the hole
    // is first with 30 / 80 = 0.375 of the width and the outer circle second with 60 / 80 = 0.75.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_NEAR(30.0 / 80, sizes[0], 0.04);
    EXPECT_NEAR(60.0 / 80, sizes[1], 0.04);
}

// A successful trace comes first, so the counts of 0 afterwards show that a refused picture also
// clears the earlier points and does not leave them to be read as its own.
TEST(CTraceVector, PictureWithoutPixelsGivesNoPoints)
{
    const int w = 16, h = 16;
    std::vector<BYTE> bits(static_cast<size_t>(w) * h * 4, 255);
    std::vector<BYTE> picture(static_cast<size_t>(w) * h * 3, 0);
    CTraceVector bridge;
    ASSERT_TRUE(bridge.LoadPlugin());
    ASSERT_TRUE(bridge.SetBitmap(bits.data(), w, h, 0, 0));
    ASSERT_GT(bridge.GetDataCount(), 0); // the full frame is one shape
    EXPECT_FALSE(bridge.SetBitmap(bits.data(), 0, h, 0, 0));
    EXPECT_EQ(0, bridge.GetDataCount());
    EXPECT_FALSE(bridge.TracePoints(picture.data(), w, 0, 0, 0));
    EXPECT_EQ(0, bridge.m_points.GetSize());
    EXPECT_FALSE(bridge.SetBitmap(nullptr, w, h, 0, 0));
    EXPECT_EQ(0, bridge.GetDataCount());
}

// Goes through three ways a load can fail: no file at the path, a file that is not a library, and
// a real library that lacks the needed functions. After each one the bridge must hold no library,
// and its other calls must fail quietly.
TEST(CTraceVector, LoadFailuresAreReported)
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    // This file exists but holds plain text, so it passes the check for a missing file and fails
    // only when it is loaded.
    const CString notADll = CString(folder) + L"subtrlib_text.dll";
    HANDLE file = ::CreateFileW(notADll, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    ::WriteFile(file, "not a library", 13, &written, nullptr);
    ::CloseHandle(file);
    wchar_t system[MAX_PATH] = {};
    ::GetModuleFileNameW(::GetModuleHandleW(L"user32.dll"), system, MAX_PATH);

    struct Case
    {
        CString path;
        std::vector<CString> messages;
    } cases[] = {
        {CString(folder) + L"no_such_folder\\subtrlib.dll", {kMissingFile}},
        {notADll, {L"Can't find" + notADll, kTrouble}},
        {system, {kTrouble}}, // a library without the four exports
    };
    for (const Case& c : cases) {
        PromptRecorder prompts;
        CTraceVectorAt bridge(c.path);
        EXPECT_FALSE(bridge.LoadPlugin()) << c.path.GetString();
        // The count is asserted first because the loop indexes both lists; the messages must also
        // come in the listed order.
        ASSERT_EQ(c.messages.size(), prompts.Texts().size()) << c.path.GetString();
        for (size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_EQ(c.messages[i], prompts.Texts()[i]);
        EXPECT_EQ(nullptr, bridge.m_hLibrary);
        // 2 x 2 pixels of 4 bytes make 16, enough for SetBitmap and more than the 12 that
        // TracePoints would need.
        BYTE bits[16] = {};
        // A value other than 0 shows that GetData leaves its outputs alone when there are no
        // points.
        double x = 5;
        EXPECT_FALSE(bridge.SetBitmap(bits, 2, 2, 0, 0));
        EXPECT_FALSE(bridge.TracePoints(bits, 2, 2, 0, 0));
        EXPECT_EQ(0, bridge.GetDataCount());
        EXPECT_EQ(0, bridge.GetData(0, &x, &x));
        EXPECT_EQ(5, x);
    }
    ::DeleteFileW(notADll);
}

namespace {

// The memory committed by the whole process. It is returned signed, because the difference of two
// readings is negative when memory was given back in between.
long long PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return static_cast<long long>(counters.PagefileUsage);
}

// Makes one bridge, traces once and destroys the bridge on return, which is the cycle being
// measured. The picture must hold 32 x 32 pixels of 3 bytes.
void TraceOnce(std::vector<BYTE>& picture)
{
    CTraceVector bridge;
    ASSERT_TRUE(bridge.LoadPlugin());
    ASSERT_TRUE(bridge.TracePoints(picture.data(), 32, 32, 0, 1));
    EXPECT_GT(bridge.m_points.GetSize(), 0);
}

} // namespace

// A bridge a picture, as a trace of many colours makes them, keeps nothing
// behind: the plug-in is not mapped again for each (every load and unload
// left the loader's memory behind, some 70 kB).
TEST(CTraceVector, BridgesOneAfterAnotherKeepNoMemory)
{
    std::vector<BYTE> picture(32 * 32 * 3, 255);
    // Blackens rows 8 to 23 over the full width, so there is a band for the plug-in to trace.
    for (size_t i = 32 * 8 * 3; i < 32 * 24 * 3; ++i)
        picture[i] = 0;
    // The first rounds load the plug-in and fill buffers that are kept once, so they run before
    // the first reading.
    for (int warm = 0; warm < 10; ++warm)
        TraceOnce(picture);
    const long long before = PrivateBytes();
    for (int i = 0; i < 100; ++i)
        TraceOnce(picture);
    // The limit is 2 MB. Some 70 kB kept by each of the 100 rounds would come to about 7 MB and
    // clearly exceed it.
    EXPECT_LT(PrivateBytes() - before, 2ll << 20);
}

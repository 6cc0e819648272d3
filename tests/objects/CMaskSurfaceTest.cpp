#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <thread>
#include <vector>

#include "objects/CMaskSurface.h"

namespace {

// A white triangle on a surface, read back as the blue byte of each pixel,
// top row first: from the finished bitmap, or with inPlace from the rows
// where they lie in the kept section.
std::vector<BYTE> DrawTriangle(int width, int height, bool inPlace = false)
{
    CMaskSurface surface(nullptr, width, height, true);
    if (!surface.IsReady())
        return {};
    const POINT points[] = {{1, 1}, {width - 2, height / 2}, {2, height - 2}};
    ::SelectObject(surface.GetDC(), ::GetStockObject(WHITE_PEN));
    ::SelectObject(surface.GetDC(), ::GetStockObject(WHITE_BRUSH));
    ::Polygon(surface.GetDC(), points, 3);
    const BYTE* rows = nullptr;
    size_t stride = static_cast<size_t>(width) * 4;
    if (inPlace) {
        rows = surface.FinishRows(stride);
    } else {
        const CDIBSection* drawn = surface.Finish();
        if (drawn != nullptr && drawn->m_nWidth == width && drawn->m_nHeight == height)
            rows = drawn->GetBits();
    }
    if (rows == nullptr)
        return {};
    std::vector<BYTE> blue;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            blue.push_back(rows[static_cast<size_t>(height - 1 - y) * stride + static_cast<size_t>(x) * 4]);
    return blue;
}

} // namespace

// A surface drawn on the section a larger one left behind starts black and
// gives what a fresh one of its size gives.
TEST(MaskSurface, KeptSectionGivesWhatAFreshOneGives)
{
    std::vector<BYTE> fresh;
    {
        CMaskSurface busy(nullptr, 8, 8, true); // holds the thread's section
        fresh = DrawTriangle(30, 20);
    }
    ASSERT_EQ(600u, fresh.size());
    EXPECT_EQ(0, fresh[0]);
    EXPECT_EQ(255, fresh[10 * 30 + 5]);
    const std::vector<BYTE> large = DrawTriangle(90, 70);
    ASSERT_EQ(6300u, large.size());
    EXPECT_EQ(fresh, DrawTriangle(30, 20));
    EXPECT_EQ(large, DrawTriangle(90, 70));
    // Wider than before yet lower: the section grows to hold both.
    EXPECT_EQ(120u * 10, DrawTriangle(120, 10).size());
    EXPECT_EQ(fresh, DrawTriangle(30, 20));
}

// A mask supersampled eight times a side, as a 200 x 160 pixel shape has,
// and smaller ones after it are all drawn on one kept section, each
// starting black and reading as a fresh surface does.
TEST(MaskSurface, SupersampledMasksShareTheKeptSection)
{
    std::thread worker([] {
        const std::vector<BYTE> small = DrawTriangle(300, 200);
        const long long before = CMaskSurface::BitmapsMade();
        const std::vector<BYTE> large = DrawTriangle(1664, 1344, true);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(small, DrawTriangle(300, 200, true));
            EXPECT_EQ(large, DrawTriangle(1664, 1344, true));
        }
        EXPECT_EQ(before + 1, CMaskSurface::BitmapsMade());
        EXPECT_EQ(small, DrawTriangle(300, 200));
    });
    worker.join();
}

// A surface beyond the bound is made and given back on its own, and a
// thread's section goes with the thread.
TEST(MaskSurface, LargeSurfacesAndEndedThreadsKeepNothing)
{
    const int before = CMaskSurface::KeptSections();
    std::thread worker([] {
        const int side = 2100; // more pixels than are kept
        EXPECT_EQ(static_cast<size_t>(side) * side, DrawTriangle(side, side).size());
        EXPECT_EQ(400u, DrawTriangle(20, 20).size());
    });
    worker.join();
    EXPECT_EQ(before, CMaskSurface::KeptSections());
}

// Surfaces share the thread's drawing context: each starts as a new context
// does, whatever the one before it changed, and none leaves a handle behind.
TEST(MaskSurface, EachSurfaceStartsWithTheContextsFirstState)
{
    const std::vector<BYTE> fresh = DrawTriangle(30, 20);
    const DWORD handles = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    for (int i = 0; i < 100; ++i) {
        CMaskSurface changed(nullptr, 30, 20, true);
        ASSERT_TRUE(changed.IsReady());
        HDC dc = changed.GetDC();
        ::SelectObject(dc, ::GetStockObject(BLACK_BRUSH));
        ::SelectObject(dc, ::GetStockObject(WHITE_PEN));
        ::SetViewportOrgEx(dc, 7, 3, nullptr);
        ::SetROP2(dc, R2_NOT);
        ::SetPolyFillMode(dc, WINDING);
    }
    EXPECT_EQ(handles, ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS));
    {
        CMaskSurface next(nullptr, 30, 20, true);
        HDC dc = next.GetDC();
        EXPECT_EQ(::GetStockObject(WHITE_BRUSH), ::GetCurrentObject(dc, OBJ_BRUSH));
        EXPECT_EQ(::GetStockObject(BLACK_PEN), ::GetCurrentObject(dc, OBJ_PEN));
        EXPECT_EQ(R2_COPYPEN, ::GetROP2(dc));
        EXPECT_EQ(ALTERNATE, ::GetPolyFillMode(dc));
        POINT origin = {};
        ::GetViewportOrgEx(dc, &origin);
        EXPECT_EQ(0, origin.x);
        EXPECT_EQ(0, origin.y);
    }
    EXPECT_EQ(fresh, DrawTriangle(30, 20));
}

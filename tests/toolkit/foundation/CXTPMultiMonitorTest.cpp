/*
 * Checks the work area and screen area the monitor helper gives for points, rectangles and
 * windows. The expected values come from GetMonitorInfoW or from the metrics of the primary
 * screen. The latter apply where no monitor holds the place, and where the monitor functions are
 * missing, which SingleMonitor simulates.
 */
#include <gtest/gtest.h>

#include "toolkit/foundation/CXTPMultiMonitor.h"

namespace {

CRect PrimaryWorkArea()
{
    CRect rc;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0);
    return rc;
}

CRect PrimaryScreen()
{
    return CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}

// A helper whose monitor functions are all missing.
class SingleMonitor : public CXTPMultiMonitor
{
public:
    // The base constructor has already run, so these nulls replace whatever pointers it set.
    SingleMonitor()
    {
        m_pfnMonitorFromPoint = nullptr;
        m_pfnMonitorFromRect = nullptr;
        m_pfnMonitorFromWindow = nullptr;
        m_pfnGetMonitorInfo = nullptr;
    }
};

} // namespace

TEST(CXTPMultiMonitorTest, PlacesOutsideEveryMonitorGetThePrimaryScreen)
{
    CXTPMultiMonitor* pMonitors = DAVGetMultiMonitor();
    ASSERT_EQ(pMonitors, DAVGetMultiMonitor());
    // Both places lie far up and left of the desktop. The answer must be the primary screen and
    // not the nearest one, which can differ when there are several monitors.
    const POINT ptOutside = {-30000, -30000};
    const RECT rcOutside = {-30000, -30000, -29000, -29000};
    EXPECT_EQ(PrimaryWorkArea(), pMonitors->GetWorkAreaFromPoint(ptOutside));
    EXPECT_EQ(PrimaryWorkArea(), pMonitors->GetWorkAreaFromRect(rcOutside));
    EXPECT_EQ(PrimaryWorkArea(), pMonitors->GetWorkAreaFromWnd(nullptr));
    EXPECT_EQ(PrimaryScreen(), pMonitors->GetScreenArea(ptOutside));
    EXPECT_EQ(PrimaryScreen(), pMonitors->GetScreenArea(rcOutside));
}

TEST(CXTPMultiMonitorTest, MonitorAreasAndFallbacksAgreeOnOneScreen)
{
    CXTPMultiMonitor* pMonitors = DAVGetMultiMonitor();
    SingleMonitor fallback;
    // The primary monitor has its origin at (0, 0), so this point lies on it, and the real monitor
    // data and the fallback describe the same screen.
    const POINT ptInside = {10, 10};
    const RECT rcInside = {10, 10, 50, 50};
    HMONITOR hMonitor = ::MonitorFromPoint(ptInside, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info = {};
    // GetMonitorInfoW fails unless cbSize is set beforehand.
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetMonitorInfoW(hMonitor, &info));

    EXPECT_EQ(CRect(info.rcWork), pMonitors->GetWorkAreaFromPoint(ptInside));
    EXPECT_EQ(CRect(info.rcWork), pMonitors->GetWorkAreaFromRect(rcInside));
    EXPECT_EQ(CRect(info.rcWork), pMonitors->GetWorkArea(::GetDesktopWindow()));
    EXPECT_EQ(CRect(info.rcMonitor), pMonitors->GetScreenArea(ptInside));
    EXPECT_EQ(CRect(info.rcMonitor), pMonitors->GetScreenArea(hMonitor));
    EXPECT_EQ(PrimaryWorkArea(), fallback.GetWorkAreaFromPoint(ptInside));
    EXPECT_EQ(PrimaryWorkArea(), fallback.GetWorkAreaAtCursor());
    EXPECT_EQ(PrimaryScreen(), fallback.GetScreenArea(rcInside));
}

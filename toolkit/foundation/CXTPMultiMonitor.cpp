/*
 * Answers work and screen rectangles through monitor functions looked up in User32 at
 * construction. Points, rectangles and windows are first turned into a monitor handle, and the
 * handle into a rectangle. A null handle stands for both "no monitor there" and "functions
 * missing", and it leads to the primary screen's values, so callers get a rectangle without
 * checking for errors.
 */
#include "toolkit/foundation/CXTPMultiMonitor.h"

#include "platform/classlib/CWnd.h"
#include "toolkit/foundation/CXTPSingletonPointer.h"
#include "toolkit/foundation/CXTPSystemVersion.h"

CXTPMultiMonitor::CXTPMultiMonitor()
{
    if (!m_modUser32.Init(L"User32.dll"))
        return;
    BOOL bAll = m_modUser32.GetProcAddress(&m_pfnGetSystemMetrics, "GetSystemMetrics");
    // The lookup stands left of && so that it runs even after an earlier one has failed.
    bAll = m_modUser32.GetProcAddress(&m_pfnMonitorFromWindow, "MonitorFromWindow") && bAll;
    bAll = m_modUser32.GetProcAddress(&m_pfnMonitorFromRect, "MonitorFromRect") && bAll;
    bAll = m_modUser32.GetProcAddress(&m_pfnMonitorFromPoint, "MonitorFromPoint") && bAll;
    // MONITORINFO holds no text, so the A and W functions fill the same structure and one pointer
    // type serves both.
    bAll =
        m_modUser32.GetProcAddress(
            &m_pfnGetMonitorInfo, DAVGetSystemVersion()->IsWinNT4OrGreater() ? "GetMonitorInfoW" : "GetMonitorInfoA") &&
        bAll;
    if (!bAll) {
        // All or nothing: callers test one pointer for the whole set.
        m_pfnGetSystemMetrics = nullptr;
        m_pfnMonitorFromWindow = nullptr;
        m_pfnMonitorFromRect = nullptr;
        m_pfnMonitorFromPoint = nullptr;
        m_pfnGetMonitorInfo = nullptr;
    }
}

CXTPMultiMonitor::~CXTPMultiMonitor() = default;

BOOL CXTPMultiMonitor::GetMonitorInfo(HMONITOR hMonitor, MONITORINFO* pInfo)
{
    if (hMonitor == nullptr || m_pfnGetMonitorInfo == nullptr)
        return FALSE;
    *pInfo = {};
    // The size must be set after the clearing and before the call, because Windows uses it to tell
    // which structure it was given.
    pInfo->cbSize = sizeof(MONITORINFO);
    return m_pfnGetMonitorInfo(hMonitor, pInfo) ? TRUE : FALSE;
}

HMONITOR CXTPMultiMonitor::MonitorAt(POINT pt)
{
    // DEFAULTTONULL gives null for a point off every monitor, instead of the nearest one, which
    // sends the caller to the primary screen.
    return m_pfnMonitorFromPoint != nullptr ? m_pfnMonitorFromPoint(pt, MONITOR_DEFAULTTONULL) : nullptr;
}

HMONITOR CXTPMultiMonitor::MonitorAt(const RECT& rect)
{
    return m_pfnMonitorFromRect != nullptr ? m_pfnMonitorFromRect(&rect, MONITOR_DEFAULTTONULL) : nullptr;
}

CRect CXTPMultiMonitor::GetWorkArea(HMONITOR hMonitor)
{
    MONITORINFO info;
    if (GetMonitorInfo(hMonitor, &info))
        return CRect(info.rcWork);
    CRect rcWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    return rcWork;
}

CRect CXTPMultiMonitor::GetScreenArea(HMONITOR hMonitor)
{
    MONITORINFO info;
    if (GetMonitorInfo(hMonitor, &info))
        return CRect(info.rcMonitor);
    // The primary monitor's top left corner is the origin of screen coordinates, so its size alone
    // gives the rectangle.
    return CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}

CRect CXTPMultiMonitor::GetWorkAreaFromPoint(POINT pt)
{
    return GetWorkArea(MonitorAt(pt));
}

CRect CXTPMultiMonitor::GetWorkAreaFromRect(const RECT& rect)
{
    return GetWorkArea(MonitorAt(rect));
}

CRect CXTPMultiMonitor::GetWorkAreaFromWnd(CWnd* pWnd)
{
    // The typed null picks the HWND overload; a plain nullptr could equally mean HMONITOR.
    return GetWorkArea(pWnd != nullptr ? pWnd->GetSafeHwnd() : HWND(nullptr));
}

CRect CXTPMultiMonitor::GetWorkArea(HWND hWnd)
{
    return GetWorkArea(m_pfnMonitorFromWindow != nullptr ? m_pfnMonitorFromWindow(hWnd, MONITOR_DEFAULTTONULL)
                                                         : HMONITOR(nullptr));
}

CRect CXTPMultiMonitor::GetWorkAreaAtCursor()
{
    // If the cursor can't be read, the point stays at (0, 0), which lies on the primary monitor.
    POINT pt = {};
    ::GetCursorPos(&pt);
    return GetWorkAreaFromPoint(pt);
}

CRect CXTPMultiMonitor::GetScreenArea(POINT pt)
{
    return GetScreenArea(MonitorAt(pt));
}

CRect CXTPMultiMonitor::GetScreenArea(const RECT& rect)
{
    return GetScreenArea(MonitorAt(rect));
}

CXTPMultiMonitor* DAVGetMultiMonitor()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CXTPMultiMonitor>());
    return static_cast<CXTPMultiMonitor*>(holder.GetInstance());
}

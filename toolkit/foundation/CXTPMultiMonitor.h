#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "toolkit/foundation/CXTPModuleHandle.h"

class CWnd;

// Work and screen areas of the monitor at a point, rectangle or window. The
// monitor functions are bound at run time; when they are missing, or a place
// lies outside every monitor, the primary screen answers.
class CXTPMultiMonitor
{
public:
    CXTPMultiMonitor();
    virtual ~CXTPMultiMonitor();

    CRect GetWorkArea(HMONITOR hMonitor);
    CRect GetScreenArea(HMONITOR hMonitor);

    CRect GetWorkAreaFromPoint(POINT pt);
    CRect GetWorkAreaFromRect(const RECT& rect);
    CRect GetWorkAreaFromWnd(CWnd* pWnd);
    CRect GetWorkArea(HWND hWnd);
    CRect GetWorkAreaAtCursor();
    CRect GetScreenArea(POINT pt);
    CRect GetScreenArea(const RECT& rect);

protected:
    BOOL GetMonitorInfo(HMONITOR hMonitor, MONITORINFO* pInfo);
    // The monitor there, or null (also when the functions are missing).
    HMONITOR MonitorAt(POINT pt);
    HMONITOR MonitorAt(const RECT& rect);

    using PFNGETSYSTEMMETRICS = int(WINAPI*)(int);
    using PFNMONITORFROMWINDOW = HMONITOR(WINAPI*)(HWND, DWORD);
    using PFNMONITORFROMRECT = HMONITOR(WINAPI*)(LPCRECT, DWORD);
    using PFNMONITORFROMPOINT = HMONITOR(WINAPI*)(POINT, DWORD);
    using PFNGETMONITORINFO = BOOL(WINAPI*)(HMONITOR, LPMONITORINFO);

    PFNGETSYSTEMMETRICS m_pfnGetSystemMetrics = nullptr;
    PFNMONITORFROMWINDOW m_pfnMonitorFromWindow = nullptr;
    PFNMONITORFROMRECT m_pfnMonitorFromRect = nullptr;
    PFNMONITORFROMPOINT m_pfnMonitorFromPoint = nullptr;
    PFNGETMONITORINFO m_pfnGetMonitorInfo = nullptr;
    CXTPModuleHandle m_modUser32;
};

// The process's monitor helper, made on first use.
CXTPMultiMonitor* DAVGetMultiMonitor();

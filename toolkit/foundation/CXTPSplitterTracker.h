#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"

class CDC;
class CWnd;

// Runs the modal drag of a splitter bar: captures the mouse, shows a bar that
// follows the pointer along one axis within bounds and returns the final bar
// rectangle (screen coordinates), or FALSE when the drag was cancelled
// (Escape, lost capture, WM_QUIT). The bar is a translucent black layered
// window where the system allows it (desktop flag, Vista or later, a colour
// screen), otherwise an inversion (halftone or solid) on the tracking
// window's or the desktop's window DC; the bar is erased in every case.
class CXTPSplitterTracker
{
public:
    CXTPSplitterTracker(BOOL bSolid = FALSE, BOOL bDesktopDC = TRUE);
    virtual ~CXTPSplitterTracker();

    CXTPSplitterTracker(const CXTPSplitterTracker&) = delete;
    CXTPSplitterTracker& operator=(const CXTPSplitterTracker&) = delete;

    // bHoriz moves the bar along x only, otherwise along y only; rcAvail
    // bounds the moving edge (left, or top).
    BOOL Track(CWnd* pTrackWnd, CRect rcAvail, CRect& rectTracker, CPoint point, BOOL bHoriz);

    // A second rectangle (screen coordinates) inverted for the whole drag;
    // with one the bar is always an inversion.
    void SetExtraRect(const CRect& rc) { m_rcExtra = rc; }

protected:
    using PFNSETLAYEREDWINDOWATTRIBUTES = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

    // Draws, or (being an inversion) erases, the bar at rect.
    virtual void OnInvertTracker(const CRect& rect);

    BOOL CanUseLayeredBar() const;
    void CreatePreviewWindow();

    CDC* m_pDC = nullptr;
    BOOL m_bSolid;
    CRect m_rcExtra;
    CWnd* m_pWndTracker = nullptr;
    BOOL m_bDesktopDC;
    CWnd* m_pWndPreview = nullptr;
    PFNSETLAYEREDWINDOWATTRIBUTES m_pfnSetLayeredWindowAttributes = nullptr;
};

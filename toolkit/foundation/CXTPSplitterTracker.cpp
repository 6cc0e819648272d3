/*
 * Runs a modal loop that drags a bar under mouse capture until the button is released, Escape is
 * pressed or the capture is lost. Track shows the bar either as a layered preview window or as an
 * inversion in a device context, and OnInvertTracker serves both. For an inversion, a second call
 * with the same rectangle erases the first, so each drawing needs its matching call before the
 * rectangle changes. The caller's rectangle moves along during the drag and keeps its last
 * position even when Track returns FALSE.
 */
#include "toolkit/foundation/CXTPSplitterTracker.h"

#include <algorithm>

#include "platform/classlib/CBrush.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPSystemVersion.h"
#include "toolkit/foundation/DAVGetTrackingMessage.h"

CXTPSplitterTracker::CXTPSplitterTracker(BOOL bSolid, BOOL bDesktopDC) : m_bSolid(bSolid), m_bDesktopDC(bDesktopDC)
{
    m_rcExtra.SetRectEmpty();
    HMODULE hUser32 = ::GetModuleHandleW(L"USER32");
    if (hUser32 != nullptr) {
        // Looked up at run time; a null result makes Track use the inversion.
        m_pfnSetLayeredWindowAttributes = reinterpret_cast<PFNSETLAYEREDWINDOWATTRIBUTES>(
            reinterpret_cast<void*>(::GetProcAddress(hUser32, "SetLayeredWindowAttributes")));
    }
}

CXTPSplitterTracker::~CXTPSplitterTracker() = default;

BOOL CXTPSplitterTracker::CanUseLayeredBar() const
{
    // The one preview window cannot show a second rectangle, so an extra rectangle rules it out.
    return m_rcExtra.IsRectEmpty() && m_bDesktopDC && DAVGetSystemVersion()->IsWinVistaOrGreater() &&
           m_pfnSetLayeredWindowAttributes != nullptr && !CXTPColorManager::IsLowResolution();
}

void CXTPSplitterTracker::CreatePreviewWindow()
{
    LPCTSTR lpszClass =
        AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    m_pWndPreview = new CWnd;
    // Created empty and hidden; the first OnInvertTracker call gives it its place and shows it.
    if (!m_pWndPreview->CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, lpszClass, nullptr, WS_POPUP, 0, 0,
                                 0, 0, nullptr, nullptr)) {
        delete m_pWndPreview;
        // A null pointer tells Track to fall back to the inversion.
        m_pWndPreview = nullptr;
        return;
    }
    // An alpha of 100 out of 255 makes the black bar about 39% opaque.
    m_pfnSetLayeredWindowAttributes(m_pWndPreview->m_hWnd, 0, 100, LWA_ALPHA);
}

BOOL CXTPSplitterTracker::Track(CWnd* pTrackWnd, CRect rcAvail, CRect& rectTracker, CPoint point, BOOL bHoriz)
{
    pTrackWnd->SetCapture();
    m_pDC = nullptr;
    m_pWndPreview = nullptr;

    BOOL bLocked = FALSE;
    if (CanUseLayeredBar())
        CreatePreviewWindow();
    if (m_pWndPreview == nullptr) {
        m_pWndTracker = m_bDesktopDC ? CWnd::GetDesktopWindow() : pTrackWnd;
        // Painting by others during the drag would spoil the erasing, so updates are locked. The
        // DC can draw despite the lock through DCX_LOCKWINDOWUPDATE, and bLocked makes the end of
        // Track release only a lock taken here.
        bLocked = m_pWndTracker->LockWindowUpdate();
        m_pDC = m_pWndTracker->GetDCEx(nullptr, DCX_WINDOW | DCX_CACHE | (bLocked ? DCX_LOCKWINDOWUPDATE : 0));
    } else {
        m_pWndTracker = pTrackWnd;
    }

    // Keeps the grab point steady under the pointer; point has to be in screen coordinates. With
    // the bar's left at 200 and the pointer at 203 the offset is -3, so a move to 250 puts the
    // left edge at 247.
    const CPoint ptOffset = bHoriz ? CPoint(rectTracker.left - point.x, 0) : CPoint(0, rectTracker.top - point.y);

    OnInvertTracker(rectTracker);
    if (!m_rcExtra.IsRectEmpty())
        OnInvertTracker(m_rcExtra);

    BOOL bAccept = FALSE;
    while (::GetCapture() == pTrackWnd->m_hWnd) {
        MSG msg;
        if (!DAVGetTrackingMessage(&msg))
            break;

        if (msg.message == WM_MOUSEMOVE) {
            // The casts keep the sign: under capture the pointer can be left of or above the
            // client area, where 0xFFFB means -5.
            CPoint pt(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
            pTrackWnd->ClientToScreen(&pt);
            pt += ptOffset;
            // Only the left or top edge is bounded: with rcAvail.right at 240 a wanted 247 becomes
            // 240, and the bar's width extends beyond that.
            pt.x = std::max(static_cast<int>(rcAvail.left),
                            std::min(static_cast<int>(pt.x), static_cast<int>(rcAvail.right)));
            pt.y = std::max(static_cast<int>(rcAvail.top),
                            std::min(static_cast<int>(pt.y), static_cast<int>(rcAvail.bottom)));
            if (bHoriz) {
                if (pt.x != rectTracker.left) {
                    // Erase at the old place, move, then draw at the new one; another order would
                    // leave a stale bar behind.
                    OnInvertTracker(rectTracker);
                    rectTracker.OffsetRect(pt.x - rectTracker.left, 0);
                    OnInvertTracker(rectTracker);
                }
            } else if (pt.y != rectTracker.top) {
                OnInvertTracker(rectTracker);
                rectTracker.OffsetRect(0, pt.y - rectTracker.top);
                OnInvertTracker(rectTracker);
            }
        } else if (msg.message == WM_KEYDOWN) {
            if (msg.wParam == VK_ESCAPE)
                break;
            ::DispatchMessageW(&msg);
        } else if (msg.message == WM_LBUTTONUP) {
            bAccept = TRUE;
            break;
        } else {
            ::DispatchMessageW(&msg);
        }
    }

    if (!m_rcExtra.IsRectEmpty())
        OnInvertTracker(m_rcExtra);
    // Has to come before the DC is released, as it erases the bar at its last position.
    OnInvertTracker(rectTracker);
    // If another window has taken the capture, it is left alone.
    if (::GetCapture() == pTrackWnd->m_hWnd)
        ::ReleaseCapture();

    if (m_pWndPreview != nullptr) {
        m_pWndPreview->DestroyWindow();
        delete m_pWndPreview;
        m_pWndPreview = nullptr;
    } else {
        if (bLocked)
            ::LockWindowUpdate(nullptr);
        if (m_pDC != nullptr)
            m_pWndTracker->ReleaseDC(m_pDC);
        m_pDC = nullptr;
    }
    m_pWndTracker = nullptr;
    return bAccept;
}

void CXTPSplitterTracker::OnInvertTracker(const CRect& rect)
{
    CRect rc = rect;
    // For a window at (100, 50), a bar whose left is 130 on screen is drawn at 30. The preview
    // exists only with m_bDesktopDC set, so it gets screen coordinates unchanged.
    if (!m_bDesktopDC && m_pWndTracker != nullptr) {
        // The window DC's origin is the window's top-left corner.
        CRect rcWindow;
        m_pWndTracker->GetWindowRect(&rcWindow);
        rc.OffsetRect(-rcWindow.left, -rcWindow.top);
    }

    if (m_pWndPreview != nullptr) {
        m_pWndPreview->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
        return;
    }
    if (m_pDC == nullptr)
        return;
    if (m_bSolid) {
        m_pDC->InvertRect(&rc);
        return;
    }
    CBrush* pBrush = CDC::GetHalftoneBrush();
    HGDIOBJ hOld = ::SelectObject(m_pDC->m_hDC, pBrush->m_hObject);
    // PATINVERT XORs the pattern into the pixels, so the same call again restores them.
    m_pDC->PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), PATINVERT);
    ::SelectObject(m_pDC->m_hDC, hOld);
}

/*
 * Draws a soft shadow around a frame with a layered popup placed behind it, and lets the user
 * resize the frame by dragging that popup. Update fits the popup to the frame and has
 * BuildPaintCache prepare gradient brushes; OnPaint draws them into a 32-bit bitmap and passes it
 * to the manager's UpdateLayered. The manager's state bits decide whether the shadow can be seen
 * and whether it takes the mouse. A left press runs ResizeFrame, which has a message loop of its
 * own, so handlers take extra references to keep the object alive.
 */
#include "toolkit/foundation/CXTPFrameShadow.h"

#include <algorithm>

#include "platform/classlib/CPaintDC.h"
#include "platform/classlib/MessageMap.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFrameShadowManager.h"
#include "toolkit/foundation/DAVGdiPlusFlat.h"
#include "toolkit/foundation/DAVGetTrackingMessage.h"
#include "toolkit/foundation/DAVMake32BitInfo.h"

BEGIN_MESSAGE_MAP(CXTPFrameShadow, CWnd)
    ON_WM_PAINT()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEACTIVATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// GDI+ runs while any shadow object exists.
LONG g_nGdiPlusUsers = 0;
ULONG_PTR g_gdiPlusToken = 0;
ULONG_PTR g_gdiPlusHookToken = 0;
DAVGdiPlusFlat::StartupOutput g_gdiPlusOutput = {};

// The first user starts GDI+ and later ones just raise the count. A failed start takes its count
// back, so the next shadow object tries again.
void StartGdiPlus()
{
    if (g_nGdiPlusUsers++ > 0)
        return;
    const DAVGdiPlusFlat& gdip = DAVGetGdiPlusFlat();
    // Version 1, no debug callback, and the background thread suppressed. With that thread
    // suppressed, GDI+ expects the caller to run the notification hook and unhook itself.
    DAVGdiPlusFlat::StartupInput input = {1, nullptr, TRUE, FALSE};
    g_gdiPlusOutput = {};
    if (gdip.GdiplusStartup == nullptr || gdip.GdiplusStartup(&g_gdiPlusToken, &input, &g_gdiPlusOutput) != 0) {
        g_nGdiPlusUsers--;
        return;
    }
    if (g_gdiPlusOutput.NotificationHook != nullptr)
        g_gdiPlusOutput.NotificationHook(&g_gdiPlusHookToken);
}

// The last user shuts GDI+ down, and the unhook has to come before GdiplusShutdown. A count of
// zero means no start succeeded, so there is nothing to stop.
void StopGdiPlus()
{
    if (g_nGdiPlusUsers == 0 || --g_nGdiPlusUsers > 0)
        return;
    if (g_gdiPlusOutput.NotificationUnhook != nullptr)
        g_gdiPlusOutput.NotificationUnhook(g_gdiPlusHookToken);
    DAVGetGdiPlusFlat().GdiplusShutdown(g_gdiPlusToken);
}

// Once this returns TRUE, BuildPaintCache and DrawShadow call the GDI+ entries without testing
// them for null.
BOOL IsGdiPlusRunning()
{
    return g_nGdiPlusUsers > 0 && DAVGetGdiPlusFlat().IsComplete();
}

// Swaps red and blue, because a COLORREF is 0x00BBGGRR and GDI+ wants 0xAARRGGBB. RGB(0x11, 0x22,
// 0x33) with alpha 255 becomes 0xFF112233.
DWORD ToArgb(COLORREF clr, BYTE nAlpha)
{
    return (static_cast<DWORD>(nAlpha) << 24) | (static_cast<DWORD>(GetRValue(clr)) << 16) |
           (static_cast<DWORD>(GetGValue(clr)) << 8) | GetBValue(clr);
}

} // namespace

// Subscribes before any window exists, so OnStateChanged can arrive before Create and has to check
// for that.
CXTPFrameShadow::CXTPFrameShadow(HWND hWndFrame, CXTPFrameShadowManager* pManager)
    : m_pManager(pManager != nullptr ? pManager : DAVGetFrameShadowManager()), m_hWndFrame(hWndFrame)
{
    StartGdiPlus();
    m_pManager->Subscribe(this);
}

// The flag is set first so that OnDestroy, run by DestroyWindow, takes no new reference on an
// object already being deleted. The paint cache goes before StopGdiPlus because its brushes can be
// freed only while GDI+ is running.
CXTPFrameShadow::~CXTPFrameShadow()
{
    m_bInDestructor = TRUE;
    if (m_hWnd != nullptr)
        DestroyWindow();
    m_pManager->Unsubscribe(this);
    DeletePaintCache();
    StopGdiPlus();
}

BOOL CXTPFrameShadow::IsResizable() const
{
    return (::GetWindowLongPtrW(m_hWndFrame, GWL_STYLE) & WS_THICKFRAME) &&
           !(m_pManager->GetState() & CXTPFrameShadowManager::xtpStateNotResizable);
}

BOOL CXTPFrameShadow::Create(COLORREF clr, int nSize, int nInset, CPoint ptOffset, BYTE nTransparency)
{
    if (!CXTPFrameShadowManager::IsLayeredWindowSupported())
        return FALSE;
    // WS_EX_TRANSPARENT lets the mouse through to the windows below, so a shadow that cannot
    // resize its frame does not block clicks. WS_EX_TOOLWINDOW keeps the popup off the taskbar.
    const DWORD dwExStyle =
        WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW | (IsResizable() ? 0 : WS_EX_TRANSPARENT);
    if (!CreateEx(dwExStyle, AfxRegisterWndClass(0), L"DAVFrameShadow", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr))
        return FALSE;
    // Update does nothing until this is set, so messages sent during window creation cannot place
    // or draw a shadow whose look is not stored yet.
    m_bCreated = TRUE;
    m_clr = clr;
    m_nSize = nSize;
    m_nInset = nInset;
    m_ptOffset = ptOffset;
    m_nTransparency = nTransparency;
    // Factor 0 at both positions holds the centre brush at its start colour, so the middle does
    // not fade.
    m_fBlendFactors[0] = m_fBlendFactors[1] = 0.0f;
    m_fBlendPositions[0] = 0.0f;
    m_fBlendPositions[1] = 1.0f;
    // The shadow of a hidden frame stays hidden until the manager relays the frame's
    // WM_SHOWWINDOW.
    if (::IsWindowVisible(m_hWndFrame))
        Show();
    return TRUE;
}

void CXTPFrameShadow::Show()
{
    if (m_bShown)
        return;
    // Must be set before Update, which returns at once for a shadow not marked as shown.
    m_bShown = TRUE;
    ShowWindow(SW_SHOWNOACTIVATE);
    Update(TRUE, TRUE);
}

void CXTPFrameShadow::Hide()
{
    // Cleared first: hiding repositions windows, and an update running
    // meanwhile must not show the shadow again.
    m_bShown = FALSE;
    ShowWindow(SW_HIDE);
}

// Brings the popup in line with the frame. A maximized or minimized frame hides the popup but
// leaves m_bShown set, so a later call shows it again once the frame is back to normal. A change
// of size forces a redraw even if the caller asked for none.
void CXTPFrameShadow::Update(BOOL bReposition, BOOL bRedraw)
{
    if (!m_bCreated || !m_bShown || !::IsWindowVisible(m_hWndFrame))
        return;
    // Remembered for OnFrameNcPaint, which uses it to notice a frame coming back from its
    // minimized state.
    m_bMinimized = ::IsIconic(m_hWndFrame);
    if ((::GetWindowLongPtrW(m_hWndFrame, GWL_STYLE) & WS_MAXIMIZE) || m_bMinimized) {
        ShowWindow(SW_HIDE);
        return;
    }
    if (bReposition) {
        CRect rcFrame;
        ::GetWindowRect(m_hWndFrame, &rcFrame);
        // The popup sticks out by m_nSize on all four sides: a 400 x 300 frame with size 10 needs
        // 420 x 320. With its left edge at 100 and an x offset of 3, the popup starts at 100 - 10
        // + 3 = 93.
        const int cx = rcFrame.Width() + 2 * m_nSize;
        const int cy = rcFrame.Height() + 2 * m_nSize;
        // SWP_NOZORDER is left out on purpose of the z-order: passing the frame as the
        // insert-after window puts the popup directly behind it on each reposition.
        UINT nFlags = SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_NOOWNERZORDER;
        CRect rcClient;
        GetClientRect(&rcClient);
        // The gradients are laid out for one exact size, so a resized popup cannot keep its old
        // picture.
        if (rcClient.Width() != cx || rcClient.Height() != cy) {
            nFlags &= ~SWP_NOSIZE;
            bRedraw = TRUE;
        }
        if (!IsWindowVisible())
            nFlags |= SWP_SHOWWINDOW;
        ::SetWindowPos(m_hWnd, m_hWndFrame, rcFrame.left - m_nSize + m_ptOffset.x, rcFrame.top - m_nSize + m_ptOffset.y,
                       cx, cy, nFlags);
    }
    // Runs after the move so that the client size read here is the new one. UpdateWindow paints at
    // once instead of waiting for the message queue.
    if (bRedraw) {
        CRect rcClient;
        GetClientRect(&rcClient);
        BuildPaintCache(rcClient.Width(), rcClient.Height());
        Invalidate(TRUE);
        UpdateWindow();
    }
}

// An equal value costs no redraw. While the shadow is hidden the value is just stored, and Show
// draws with it later.
template <class T>
void CXTPFrameShadow::Change(T& member, const T& value, BOOL bReposition)
{
    if (value == member)
        return;
    member = value;
    Update(bReposition, TRUE);
}

void CXTPFrameShadow::SetColor(COLORREF clr)
{
    Change(m_clr, clr, FALSE);
}

// Higher values give a stronger shadow, as this becomes the constant alpha of the layered window:
// 255 applies the bitmap's own alpha in full, 0 shows nothing.
void CXTPFrameShadow::SetTransparency(BYTE nTransparency)
{
    Change(m_nTransparency, nTransparency, FALSE);
}

void CXTPFrameShadow::SetSize(int nSize)
{
    Change(m_nSize, nSize, TRUE);
}

void CXTPFrameShadow::SetInset(int nInset)
{
    Change(m_nInset, nInset, TRUE);
}

void CXTPFrameShadow::SetOffset(CPoint ptOffset)
{
    Change(m_ptOffset, ptOffset, TRUE);
}

// Paint cache and drawing.

void CXTPFrameShadow::DeletePaintCache()
{
    // Slots may be null when GDI+ was not running or a brush could not be made, so they are tested
    // one by one. Resetting the pointer lets the call be repeated.
    if (m_pPaintCache == nullptr)
        return;
    const DAVGdiPlusFlat& gdip = DAVGetGdiPlusFlat();
    for (void* pBrush : m_pPaintCache->pBandBrushes) {
        if (pBrush != nullptr && gdip.GdipDeleteBrush != nullptr)
            gdip.GdipDeleteBrush(pBrush);
    }
    for (int i = 0; i < 4; i++) {
        if (m_pPaintCache->pCornerBrushes[i] != nullptr && gdip.GdipDeleteBrush != nullptr)
            gdip.GdipDeleteBrush(m_pPaintCache->pCornerBrushes[i]);
        if (m_pPaintCache->pCornerPaths[i] != nullptr && gdip.GdipDeletePath != nullptr)
            gdip.GdipDeletePath(m_pPaintCache->pCornerPaths[i]);
    }
    delete m_pPaintCache;
    m_pPaintCache = nullptr;
}

// Splits the window into four edge bands, a centre and four corner ellipses, and makes a gradient
// for each piece. The rectangles are filled in even without GDI+; the brushes then stay null and
// DrawShadow paints nothing.
void CXTPFrameShadow::BuildPaintCache(int W, int H)
{
    DeletePaintCache();
    m_pPaintCache = new CPaintCache;
    CPaintCache& cache = *m_pPaintCache;
    const int s = m_nSize;
    // The inset reaches at most half way into the frame.
    const int cx = s + std::min(m_nInset, (W - 2 * s) / 2);
    // With H = 320, size 10 and inset 30, cy is 10 + min(30, 150) = 40. With H = 60 the inset is
    // cut to 20, so cy is 30 and the side bands get no height instead of a negative one.
    const int cy = s + std::min(m_nInset, (H - 2 * s) / 2);
    cache.szCorner = CSize(cx, cy);
    cache.rcClient.SetRect(0, 0, W, H);
    cache.clrOpaque = ToArgb(m_clr, 255);
    cache.clrClear = ToArgb(m_clr, 0);

    // For a 420 x 320 window with cx = cy = 40, the left band is (0, 40)-(40, 280) and the centre
    // (40, 40)-(380, 280). A corner box is 80 x 80, twice the corner, because just a quarter of
    // its ellipse gets painted.
    cache.rcBands[0].SetRect(0, cy, cx, H - cy);
    cache.rcBands[1].SetRect(cx, 0, W - cx, cy);
    cache.rcBands[2].SetRect(W - cx, cy, W, H - cy);
    cache.rcBands[3].SetRect(cx, H - cy, W - cx, H);
    cache.rcBands[4].SetRect(cx, cy, W - cx, H - cy);
    cache.rcCorners[0].SetRect(0, 0, 2 * cx, 2 * cy);
    cache.rcCorners[1].SetRect(W - 2 * cx, 0, W, 2 * cy);
    cache.rcCorners[2].SetRect(W - 2 * cx, H - 2 * cy, W, H);
    cache.rcCorners[3].SetRect(0, H - 2 * cy, 2 * cx, H);

    if (!IsGdiPlusRunning())
        return;
    const DAVGdiPlusFlat& gdip = DAVGetGdiPlusFlat();
    const float fcx = static_cast<float>(cx);
    const float fcy = static_cast<float>(cy);
    const float fW = static_cast<float>(W);
    const float fH = static_cast<float>(H);
    // Each edge gradient runs from opaque on the inner side to clear on the outer side. The line
    // reaches 0.1 past the band at both ends because a tiled gradient starts over beyond its line,
    // which could give an edge pixel the opposite colour.
    const DAVGdiPlusFlat::GpPointF bandPoints[5][2] = {
        {{fcx + 0.1f, 0}, {-0.1f, 0}},          {{0, fcy + 0.1f}, {0, -0.1f}}, {{fW - fcx - 0.1f, 0}, {fW + 0.1f, 0}},
        {{0, fH - fcy - 0.1f}, {0, fH + 0.1f}}, {{0, 0}, {fW - 2 * fcx, 0}},
    };
    // Results are not checked: a brush that could not be made stays null, and its piece is skipped
    // when drawing and deleting.
    for (int i = 0; i < 5; i++) {
        gdip.GdipCreateLineBrush(&bandPoints[i][0], &bandPoints[i][1], cache.clrOpaque, cache.clrClear,
                                 DAVGdiPlusFlat::WrapModeTile, &cache.pBandBrushes[i]);
    }
    // The centre keeps the opaque colour all across.
    if (cache.pBandBrushes[4] != nullptr)
        gdip.GdipSetLineBlend(cache.pBandBrushes[4], m_fBlendFactors, m_fBlendPositions, 2);

    // The corner fades from opaque at the ellipse's centre to clear on its rim, which matches the
    // bands at the shared edges.
    for (int i = 0; i < 4; i++) {
        const CRect& rc = cache.rcCorners[i];
        if (gdip.GdipCreatePath(DAVGdiPlusFlat::FillModeAlternate, &cache.pCornerPaths[i]) != 0)
            continue;
        gdip.GdipAddPathEllipseI(cache.pCornerPaths[i], rc.left, rc.top, rc.Width(), rc.Height());
        if (gdip.GdipCreatePathGradientFromPath(cache.pCornerPaths[i], &cache.pCornerBrushes[i]) != 0)
            continue;
        const DAVGdiPlusFlat::GpPointF ptCentre = {static_cast<float>(rc.left) + static_cast<float>(rc.Width()) / 2,
                                                   static_cast<float>(rc.top) + static_cast<float>(rc.Height()) / 2};
        gdip.GdipSetPathGradientCenterPoint(cache.pCornerBrushes[i], &ptCentre);
        gdip.GdipSetPathGradientCenterColor(cache.pCornerBrushes[i], cache.clrOpaque);
        // GDI+ reads and writes the count through the pointer, so it needs a variable. One colour
        // serves the whole rim.
        int nCount = 1;
        gdip.GdipSetPathGradientSurroundColorsWithCount(cache.pCornerBrushes[i], &cache.clrClear, &nCount);
    }
}

void CXTPFrameShadow::DrawShadow(HDC hDC) const
{
    if (m_pPaintCache == nullptr || !IsGdiPlusRunning())
        return;
    const DAVGdiPlusFlat& gdip = DAVGetGdiPlusFlat();
    DAVGdiPlusFlat::GpGraphics* pGraphics = nullptr;
    if (gdip.GdipCreateFromHDC(hDC, &pGraphics) != 0 || pGraphics == nullptr)
        return;
    // The pieces abut, and smoothed edges could leave visible seams between them.
    gdip.GdipSetSmoothingMode(pGraphics, DAVGdiPlusFlat::SmoothingModeNone);
    const CPaintCache& cache = *m_pPaintCache;
    for (int i = 0; i < 5; i++) {
        const CRect& rc = cache.rcBands[i];
        if (cache.pBandBrushes[i] != nullptr && rc.Width() > 0 && rc.Height() > 0)
            gdip.GdipFillRectangleI(pGraphics, cache.pBandBrushes[i], rc.left, rc.top, rc.Width(), rc.Height());
    }
    // GDI+ measures angles clockwise from the x axis, and the sweep of -90 turns back from the
    // start. The top-left pie runs from 270 to 180, the top-right one from 0 to -90.
    const float fStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};
    for (int i = 0; i < 4; i++) {
        const CRect& rc = cache.rcCorners[i];
        if (cache.pCornerBrushes[i] != nullptr && rc.Width() > 0 && rc.Height() > 0)
            gdip.GdipFillPieI(pGraphics, cache.pCornerBrushes[i], rc.left, rc.top, rc.Width(), rc.Height(), fStart[i],
                              -90.0f);
    }
    gdip.GdipDeleteGraphics(pGraphics);
}

// An invisible shadow that still serves as resize border gets alpha 2 instead of 0, because
// Windows passes the mouse through layered pixels whose alpha is zero.
BYTE CXTPFrameShadow::GetConstantAlpha() const
{
    const DWORD dwState = m_pManager->GetState();
    if (dwState & CXTPFrameShadowManager::xtpStateInvisible)
        return (dwState & CXTPFrameShadowManager::xtpStateNotResizable) ? 0 : 2;
    return m_nTransparency;
}

void CXTPFrameShadow::OnPaint()
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // Covers a paint that arrives before Update has built the fills, or after the size changed
    // without it.
    if (m_pPaintCache == nullptr || m_pPaintCache->rcClient != rcClient)
        BuildPaintCache(rcClient.Width(), rcClient.Height());

    // Created before the size check because it validates the window; without it an empty window
    // would keep receiving WM_PAINT.
    CPaintDC dcPaint(this);
    const int W = rcClient.Width();
    const int H = rcClient.Height();
    if (W <= 0 || H <= 0)
        return;
    HDC hMemDC = ::CreateCompatibleDC(dcPaint.m_hDC);
    // A negative height asks for a bitmap stored from the top row down.
    BITMAPINFO bmi = DAVMake32BitInfo(W, -H);
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(dcPaint.m_hDC, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hMemDC == nullptr || hBitmap == nullptr) {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
        if (hMemDC != nullptr)
            ::DeleteDC(hMemDC);
        return;
    }
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    const DWORD dwState = m_pManager->GetState();
    // Drawing is skipped just when both bits are set. A shadow that is invisible but resizable
    // needs its pixels, or it would have no alpha to catch the mouse with.
    const DWORD dwHidden = CXTPFrameShadowManager::xtpStateInvisible | CXTPFrameShadowManager::xtpStateNotResizable;
    if ((dwState & dwHidden) != dwHidden)
        DrawShadow(hMemDC);

    // UpdateLayered can also move the window, so the current position is passed to leave it in
    // place.
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    POINT ptDst = {rcWindow.left, rcWindow.top};
    SIZE size = {W, H};
    POINT ptSrc = {0, 0};
    // The bitmap's own alpha and the constant alpha multiply: a half-opaque pixel under constant
    // alpha 128 ends up about a quarter opaque.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, GetConstantAlpha(), AC_SRC_ALPHA};
    CXTPFrameShadowManager::UpdateLayered(m_hWnd, dcPaint.m_hDC, &ptDst, &size, hMemDC, &ptSrc, &blend);
    ::SelectObject(hMemDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemDC);
}

// State and input.

void CXTPFrameShadow::OnStateChanged(CXTPFrameShadowManager*, DWORD dwOldState, DWORD dwNewState)
{
    if (!m_bCreated || m_hWnd == nullptr)
        return;
    // Leaves the bits that differ, so a change to one property does not touch the other.
    const DWORD dwChanged = dwOldState ^ dwNewState;
    if (dwChanged & CXTPFrameShadowManager::xtpStateNotResizable) {
        const BOOL bResizable = IsResizable();
        // m_nResizable starts at -1, which equals neither TRUE nor FALSE, so the first change gets
        // through this test.
        if (bResizable != m_nResizable) {
            m_nResizable = bResizable;
            ModifyStyleEx(bResizable ? WS_EX_TRANSPARENT : 0, bResizable ? 0 : WS_EX_TRANSPARENT, SWP_FRAMECHANGED);
        }
    }
    if (dwChanged & CXTPFrameShadowManager::xtpStateInvisible) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

// Acts when the frame gains or loses its sizing border, and just if the popup's mouse transparency
// does not match yet.
void CXTPFrameShadow::OnFrameStyleChanged(DWORD dwOldStyle, DWORD dwNewStyle)
{
    if (m_hWnd == nullptr)
        return;
    const BOOL bTransparent = (GetExStyle() & WS_EX_TRANSPARENT) != 0;
    if (!(dwOldStyle & WS_THICKFRAME) && (dwNewStyle & WS_THICKFRAME) && bTransparent)
        ModifyStyleEx(WS_EX_TRANSPARENT, 0, SWP_FRAMECHANGED);
    else if ((dwOldStyle & WS_THICKFRAME) && !(dwNewStyle & WS_THICKFRAME) && !bTransparent)
        ModifyStyleEx(0, WS_EX_TRANSPARENT, SWP_FRAMECHANGED);
}

// A non-client paint after minimizing hints that the frame is being restored. Setting the same
// timer again restarts it, so the update comes 250 ms after the last such paint.
void CXTPFrameShadow::OnFrameNcPaint()
{
    if (m_bMinimized && m_hWnd != nullptr)
        SetTimer(kRestoreTimer, kRestoreDelay);
}

void CXTPFrameShadow::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kRestoreTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    // Update sets this again if the frame turns out to be still minimized, and then keeps the
    // popup hidden. Killing the timer afterwards makes it fire once.
    m_bMinimized = FALSE;
    Update(TRUE, FALSE);
    KillTimer(kRestoreTimer);
}

int CXTPFrameShadow::HitTest(CPoint pt) const
{
    CRect rcShadow;
    CRect rcFrame;
    ::GetWindowRect(m_hWnd, &rcShadow);
    ::GetWindowRect(m_hWndFrame, &rcFrame);
    if (!rcShadow.PtInRect(pt) || rcFrame.PtInRect(pt))
        return xtpHitNone;
    // Columns are left of, above or below, and right of the frame. For a frame at (100, 100)-(500,
    // 400), the point (95, 250) gives left and (95, 95) gives top-left.
    const int nColumn = pt.x < rcFrame.left ? 0 : pt.x < rcFrame.right ? 1 : 2;
    if (pt.y < rcFrame.top) {
        static const int kAbove[3] = {xtpHitTopLeft, xtpHitTop, xtpHitTopRight};
        return kAbove[nColumn];
    }
    // Column 1 cannot occur at this height, since such a point lies inside the frame and was
    // turned away above.
    if (pt.y < rcFrame.bottom)
        return nColumn == 0 ? xtpHitLeft : xtpHitRight;
    static const int kBelow[3] = {xtpHitBottomLeft, xtpHitBottom, xtpHitBottomRight};
    return kBelow[nColumn];
}

BOOL CXTPFrameShadow::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (CWnd::OnSetCursor(pWnd, nHitTest, message))
        return TRUE;
    LPCWSTR lpszCursor = IDC_ARROW;
    // Tested against FALSE because the value is -1 until the first change of the resizable state.
    if (m_nResizable != FALSE) {
        CPoint pt;
        ::GetCursorPos(&pt);
        switch (HitTest(pt)) {
        case xtpHitTopRight:
        case xtpHitBottomLeft:
            lpszCursor = IDC_SIZENESW;
            break;
        case xtpHitRight:
        case xtpHitLeft:
            lpszCursor = IDC_SIZEWE;
            break;
        case xtpHitBottomRight:
        case xtpHitTopLeft:
            lpszCursor = IDC_SIZENWSE;
            break;
        case xtpHitTop:
        case xtpHitBottom:
            lpszCursor = IDC_SIZENS;
            break;
        default:
            break;
        }
    }
    ::SetCursor(::LoadCursorW(nullptr, lpszCursor));
    return TRUE;
}

// Just a left press on a resizable shadow may activate; other clicks leave the active window
// alone.
int CXTPFrameShadow::OnMouseActivate(CWnd*, UINT, UINT message)
{
    return message == WM_LBUTTONDOWN && m_nResizable != FALSE ? MA_ACTIVATE : MA_NOACTIVATE;
}

void CXTPFrameShadow::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    CPoint pt;
    ::GetCursorPos(&pt);
    const int nHit = IsResizable() ? HitTest(pt) : xtpHitNone;
    if (nHit == xtpHitNone) {
        ::SetFocus(m_hWndFrame);
        return;
    }
    // The loop in ResizeFrame dispatches messages that may destroy the frame and make the manager
    // drop its reference. This one keeps the object valid until the call returns.
    InternalAddRef();
    ResizeFrame(nHit);
    InternalRelease();
}

void CXTPFrameShadow::ResizeFrame(int nHit)
{
    CRect rc;
    ::GetWindowRect(m_hWndFrame, &rc);
    MINMAXINFO mmi = {};
    ::SendMessageW(m_hWndFrame, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    // The structure starts zeroed, so a minimum the frame leaves at zero falls back to the
    // system's.
    const int cxMin = mmi.ptMinTrackSize.x != 0 ? mmi.ptMinTrackSize.x : ::GetSystemMetrics(SM_CXMIN);
    const int cyMin = mmi.ptMinTrackSize.y != 0 ? mmi.ptMinTrackSize.y : ::GetSystemMetrics(SM_CYMIN);
    const BOOL bTop = nHit == xtpHitTop || nHit == xtpHitTopRight || nHit == xtpHitTopLeft;
    const BOOL bRight = nHit == xtpHitTopRight || nHit == xtpHitRight || nHit == xtpHitBottomRight;
    const BOOL bBottom = nHit == xtpHitBottomRight || nHit == xtpHitBottom || nHit == xtpHitBottomLeft;
    const BOOL bLeft = nHit == xtpHitBottomLeft || nHit == xtpHitLeft || nHit == xtpHitTopLeft;
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    // Keeps the distance between cursor and edge, so the edge does not jump to the cursor.
    // Grabbing a right edge at 500 with the cursor at 504 gives dx = 4; moving to 554 puts the
    // edge at 550.
    const int dx = bLeft ? ptCursor.x - rc.left : ptCursor.x - rc.right;
    const int dy = bTop ? ptCursor.y - rc.top : ptCursor.y - rc.bottom;

    ::SetFocus(m_hWndFrame);
    ::SetCapture(m_hWndFrame);
    BOOL bCaptureLost = FALSE;
    for (;;) {
        CXTPDrawHelpers::ProcessPendingPaintMessages(nullptr);
        // Another window has taken the capture, so the drag ends and the focus is not pulled back
        // to the frame.
        if (::GetCapture() != m_hWndFrame) {
            bCaptureLost = TRUE;
            break;
        }
        MSG msg;
        if (!DAVGetTrackingMessage(&msg) || msg.message == WM_KILLFOCUS || msg.message == WM_LBUTTONUP)
            break;
        if (msg.message == WM_KEYDOWN) {
            // Escape ends the drag at the size reached so far; the starting rectangle is not
            // restored. Other keys are swallowed.
            if (msg.wParam == VK_ESCAPE)
                break;
            continue;
        }
        if (msg.message != WM_MOUSEMOVE) {
            ::DispatchMessageW(&msg);
            continue;
        }
        const CPoint pt = msg.pt;
        // The dragged edge stops at the minimum size while the opposite one stays put. With the
        // bottom at 400 and cyMin 100, the top goes no lower than 300.
        if (bTop)
            rc.top = std::min(static_cast<int>(rc.bottom) - cyMin, static_cast<int>(pt.y) - dy);
        if (bRight)
            rc.right = std::max(static_cast<int>(pt.x) - dx, static_cast<int>(rc.left) + cxMin);
        if (bBottom)
            rc.bottom = std::max(static_cast<int>(pt.y) - dy, static_cast<int>(rc.top) + cyMin);
        if (bLeft)
            rc.left = std::min(static_cast<int>(rc.right) - cxMin, static_cast<int>(pt.x) - dx);
        ::SetWindowPos(m_hWndFrame, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_DEFERERASE);
        ::UpdateWindow(m_hWndFrame);
        Update(TRUE, TRUE);
    }
    if (::GetCapture() == m_hWndFrame)
        ::ReleaseCapture();
    if (!bCaptureLost)
        ::SetFocus(m_hWndFrame);
    ::UpdateWindow(m_hWndFrame);
}

void CXTPFrameShadow::OnDestroy()
{
    // Kept alive until the window's last message (PostNcDestroy).
    if (!m_bInDestructor) {
        InternalAddRef();
        m_bHoldsOwnReference = TRUE;
    }
    // Tells DisableShadow that the window is already going away, so it does not destroy it a
    // second time. DisableShadow also drops the manager's reference, which is why one was taken
    // above.
    m_bDestroying = TRUE;
    m_pManager->DisableShadow(m_hWndFrame);
    CWnd::OnDestroy();
}

// The flag is cleared before the release because that release may delete the object.
void CXTPFrameShadow::PostNcDestroy()
{
    if (m_bHoldsOwnReference) {
        m_bHoldsOwnReference = FALSE;
        InternalRelease();
    }
}

/*
 * Scrolls a view over a document larger than its window. The document, page and line sizes are
 * kept in pixels, while the current position lives only in the window's scroll bars.
 * SetScrollSizes converts the sizes and UpdateBars derives from them which bars are needed and
 * their ranges; OnSize repeats that step when the window changes. Bar, wheel and drag input ends
 * in OnScrollBy, which clamps the move and shifts the window contents. OnPrepareDC turns the
 * position into the viewport origin for drawing. In MM_SCALETOFIT mode the document is stretched
 * to the client area and the bars are not used.
 */
#include "platform/classlib/CScrollView.h"
#include "platform/classlib/CBrush.h"
#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CScrollBar.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CWindowDC.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)

const SIZE CScrollView::sizeDefault = {0, 0};

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    int nOldMapMode = m_nMapMode;
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;

    // Logical sizes to pixels through a context of the view's mapping.
    {
        // A screen context is enough for the conversion, so the sizes can be set before the view
        // has a window.
        CWindowDC dc(nullptr);
        dc.SetMapMode(m_nMapMode);
        m_totalDev = m_totalLog;
        dc.LPtoDP(&m_totalDev);
        m_pageDev = sizePage;
        dc.LPtoDP(&m_pageDev);
        m_lineDev = sizeLine;
        dc.LPtoDP(&m_lineDev);
        // In a mapping mode whose y axis points up, heights can come out negative. The scrolling
        // code needs positive sizes.
        if (m_totalDev.cy < 0)
            m_totalDev.cy = -m_totalDev.cy;
        if (m_pageDev.cy < 0)
            m_pageDev.cy = -m_pageDev.cy;
        if (m_lineDev.cy < 0)
            m_lineDev.cy = -m_lineDev.cy;
    }
    DefaultScrollSteps();

    // Without a window only the sizes are stored; the bars are set up later, from OnSize.
    if (m_hWnd != nullptr) {
        UpdateBars();
        if (nOldMapMode != m_nMapMode)
            Invalidate(TRUE);
    }
}

// Maps the whole document onto the client area, so its size in pixels is simply the client size.
// Before the window exists, that size is left for OnSize to fill in.
void CScrollView::SetScaleToFitSize(SIZE sizeTotal)
{
    m_nMapMode = MM_SCALETOFIT;
    m_totalLog = sizeTotal;
    if (m_hWnd != nullptr) {
        CRect rect;
        GetClientRect(&rect);
        m_totalDev = rect.Size();
        // Hiding a visible bar enlarges the client area. The WM_SIZE this causes lets OnSize store
        // the new size.
        ShowScrollBar(SB_BOTH, FALSE);
        Invalidate(TRUE);
    }
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // The two extents set the scale: a logical width of 1000 over 500 pixels draws each unit half
    // a pixel wide. Mode 0 leaves the context's mapping as it is.
    if (m_nMapMode == MM_SCALETOFIT) {
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(m_totalLog.cx, m_totalLog.cy);
        pDC->SetViewportExt(m_totalDev.cx, m_totalDev.cy);
    } else if (m_nMapMode != 0) {
        pDC->SetMapMode(m_nMapMode);
    }
    CPoint ptVpOrg(0, 0); // printing starts at the page's corner
    if (!pDC->IsPrinting()) {
        // Scrolled to 120, the origin lies at -120, so pixel 120 of the document appears at the
        // window's left edge.
        ptVpOrg = -GetDeviceScrollPosition();
        if (m_bCenter)
            CenterSmallDocument(ptVpOrg);
    }
    pDC->SetViewportOrg(ptVpOrg.x, ptVpOrg.y);
    CView::OnPrepareDC(pDC, pInfo);
}

// Fills in steps that were given as zero. The page comes first because the line is taken from it:
// a total of 1000 gives a page of 100 and a line of 10.
void CScrollView::DefaultScrollSteps()
{
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
}

// Changes only an axis on which the document is smaller than the window: 200 pixels in a width of
// 500 start at 150.
void CScrollView::CenterSmallDocument(CPoint& ptVpOrg)
{
    CRect rect;
    GetClientRect(&rect);
    if (m_totalDev.cx < rect.Width())
        ptVpOrg.x = (rect.Width() - m_totalDev.cx) / 2;
    if (m_totalDev.cy < rect.Height())
        ptVpOrg.y = (rect.Height() - m_totalDev.cy) / 2;
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

// Returns logical units. In MM_TEXT these are pixels already, and a scaled view does not scroll,
// so neither is converted.
CPoint CScrollView::GetScrollPosition() const
{
    CPoint pt = GetDeviceScrollPosition();
    if (m_nMapMode != MM_TEXT && m_nMapMode != MM_SCALETOFIT && m_nMapMode != 0) {
        CWindowDC dc(nullptr);
        dc.SetMapMode(m_nMapMode);
        dc.DPtoLP(&pt);
    }
    return pt;
}

void CScrollView::ScrollToPosition(POINT pt)
{
    CPoint ptDev(pt);
    if (m_nMapMode != MM_TEXT && m_nMapMode != MM_SCALETOFIT && m_nMapMode != 0) {
        CWindowDC dc(nullptr);
        dc.SetMapMode(m_nMapMode);
        dc.LPtoDP(&ptDev);
    }
    // Keep inside the scroll range.
    int xMax = GetScrollLimit(SB_HORZ);
    int yMax = GetScrollLimit(SB_VERT);
    // An axis without a bar is held at 0.
    if (ptDev.x < 0 || !(GetStyle() & WS_HSCROLL))
        ptDev.x = 0;
    else if (ptDev.x > xMax)
        ptDev.x = xMax;
    if (ptDev.y < 0 || !(GetStyle() & WS_VSCROLL))
        ptDev.y = 0;
    else if (ptDev.y > yMax)
        ptDev.y = yMax;
    ScrollToDevicePosition(ptDev);
}

// Moves the bars first, then the contents by the distance the bars really moved. Going from 100 to
// 130 shifts the contents by -30.
void CScrollView::ScrollToDevicePosition(POINT ptDev)
{
    int xOrig = GetScrollPos(SB_HORZ);
    SetScrollPos(SB_HORZ, ptDev.x);
    int yOrig = GetScrollPos(SB_VERT);
    SetScrollPos(SB_VERT, ptDev.y);
    // The bars may have clamped the position.
    int xNew = GetScrollPos(SB_HORZ);
    int yNew = GetScrollPos(SB_VERT);
    if (xOrig != xNew || yOrig != yNew)
        ScrollWindow(xOrig - xNew, yOrig - yNew);
}

// The sizes are in pixels, whatever mode is returned with them.
void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

// ptCenter is in document pixels, not logical units: centring on 500 in a window 200 wide asks for
// position 400, which is then limited to the scroll range.
void CScrollView::CenterOnPoint(CPoint ptCenter)
{
    CRect rect;
    GetClientRect(&rect);
    int xDesired = ptCenter.x - rect.Width() / 2;
    int yDesired = ptCenter.y - rect.Height() / 2;
    DWORD dwStyle = GetStyle();
    if (!(dwStyle & WS_HSCROLL) || xDesired < 0) {
        xDesired = 0;
    } else {
        int xMax = GetScrollLimit(SB_HORZ);
        if (xDesired > xMax)
            xDesired = xMax;
    }
    if (!(dwStyle & WS_VSCROLL) || yDesired < 0) {
        yDesired = 0;
    } else {
        int yMax = GetScrollLimit(SB_VERT);
        if (yDesired > yMax)
            yDesired = yMax;
    }
    ScrollToDevicePosition(CPoint(xDesired, yDesired));
}

void CScrollView::FillOutsideRect(CDC* pDC, CBrush* pBrush)
{
    // The parts of the window right of and below the document.
    CRect rect;
    GetClientRect(&rect);
    // Read before the mapping is reset below; with the document size added it gives the document's
    // edges in client pixels.
    CPoint ptOrg = pDC->GetViewportOrg();
    HBRUSH hbr = static_cast<HBRUSH>(pBrush->GetSafeHandle());
    int xRight = ptOrg.x + m_totalDev.cx;
    int yBottom = ptOrg.y + m_totalDev.cy;
    HDC hDC = pDC->m_hDC;
    // Saved so that the caller's mapping comes back after filling in plain pixels.
    int nSaved = ::SaveDC(hDC);
    ::SetMapMode(hDC, MM_TEXT);
    ::SetViewportOrgEx(hDC, 0, 0, nullptr);
    ::SetWindowOrgEx(hDC, 0, 0, nullptr);
    if (xRight < rect.right) {
        RECT r = {xRight, rect.top, rect.right, rect.bottom};
        ::FillRect(hDC, &r, hbr);
    }
    if (yBottom < rect.bottom) {
        // Stops where the right-hand strip begins, so the corner is not painted twice.
        RECT r = {rect.left, yBottom, xRight < rect.right ? xRight : rect.right, rect.bottom};
        ::FillRect(hDC, &r, hbr);
    }
    ::RestoreDC(hDC, nSaved);
}

void CScrollView::ResizeParentToFit(BOOL bShrinkOnly)
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    CRect rectClient;
    GetWindowRect(&rectClient);
    CRect rect = rectClient;
    CalcWindowRect(&rect, 1);
    // CalcWindowRect adds the room for bars, and the same amount is now taken off instead. A
    // window 400 wide with a 17-pixel vertical bar grows to 417, so the client width is 383.
    rectClient.left += rectClient.left - rect.left;
    rectClient.top += rectClient.top - rect.top;
    rectClient.right -= rect.right - rectClient.right;
    rectClient.bottom -= rect.bottom - rectClient.bottom;
    rectClient.OffsetRect(-rectClient.left, -rectClient.top);
    // Grow or shrink the parent so that the view's client area is the document.
    CSize sizeChange(m_totalDev.cx - rectClient.Width(), m_totalDev.cy - rectClient.Height());
    // Growth is dropped on each axis separately, so one side may shrink while the other stays.
    if (bShrinkOnly) {
        if (sizeChange.cx > 0)
            sizeChange.cx = 0;
        if (sizeChange.cy > 0)
            sizeChange.cy = 0;
    }
    CRect rectParent;
    pParent->GetWindowRect(&rectParent);
    // The parent's frame is taken as constant, so it changes by the same amount as the view.
    pParent->SetWindowPos(nullptr, 0, 0, rectParent.Width() + sizeChange.cx, rectParent.Height() + sizeChange.cy,
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CScrollView::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    // A nonzero type adds only the bars; zero goes to the base class.
    if (nAdjustType != 0) {
        // Room for the scroll bars the view shows.
        DWORD dwStyle = GetStyle();
        if (dwStyle & WS_VSCROLL)
            lpClientRect->right += ::GetSystemMetrics(SM_CXVSCROLL);
        if (dwStyle & WS_HSCROLL)
            lpClientRect->bottom += ::GetSystemMetrics(SM_CYHSCROLL);
        return;
    }
    CView::CalcWindowRect(lpClientRect, nAdjustType);
}

// Scroll bars.

void CScrollView::GetScrollBarSizes(CSize& sizeSb)
{
    // cx is the width of a vertical bar and cy the height of a horizontal one, so each bar reduces
    // the other axis.
    sizeSb.cx = ::GetSystemMetrics(SM_CXVSCROLL);
    sizeSb.cy = ::GetSystemMetrics(SM_CYHSCROLL);
}

// Gives the client size as if no bars were shown: 383 pixels beside a 17-pixel bar count as 400.
// FALSE means the window is too small to hold the bars.
BOOL CScrollView::GetTrueClientSize(CSize& size, CSize& sizeSb)
{
    CRect rect;
    GetClientRect(&rect);
    size.cx = rect.right;
    size.cy = rect.bottom;
    DWORD dwStyle = GetStyle();
    GetScrollBarSizes(sizeSb);
    // Bars shown now take part of the client area that would be ours.
    if (dwStyle & WS_VSCROLL)
        size.cx += sizeSb.cx;
    if (dwStyle & WS_HSCROLL)
        size.cy += sizeSb.cy;
    return size.cx > sizeSb.cx && size.cy > sizeSb.cy;
}

// Decides which bars are needed, how far each axis scrolls and where the position must go. With
// 17-pixel bars, a document of 1000 x 300 in 400 x 310 first gives ranges of 600 and -10. The
// horizontal bar raises the second to 7, so a vertical bar is needed too and the first becomes
// 617.
void CScrollView::GetScrollBarState(CSize sizeClient, CSize& needSb, CSize& sizeRange, CPoint& ptMove,
                                    BOOL bInsideClient)
{
    CSize sizeSb;
    GetScrollBarSizes(sizeSb);
    sizeRange = m_totalDev - sizeClient; // above 0: something to scroll
    ptMove = GetDeviceScrollPosition();

    BOOL bNeedH = sizeRange.cx > 0;
    if (!bNeedH)
        ptMove.x = 0;
    else if (bInsideClient)
        sizeRange.cy += sizeSb.cy; // the horizontal bar takes height
    BOOL bNeedV = sizeRange.cy > 0;
    if (!bNeedV)
        ptMove.y = 0;
    else if (bInsideClient)
        sizeRange.cx += sizeSb.cx;
    // For example, a width of 390 in 400 gives -10, which the vertical bar turns into 7.
    if (bNeedV && !bNeedH && sizeRange.cx > 0) {
        // The vertical bar made the width too small after all.
        bNeedH = TRUE;
        sizeRange.cy += sizeSb.cy;
    }
    if (sizeRange.cx > 0 && ptMove.x >= sizeRange.cx)
        ptMove.x = sizeRange.cx;
    if (sizeRange.cy > 0 && ptMove.y >= sizeRange.cy)
        ptMove.y = sizeRange.cy;
    // needSb carries two flags, not sizes.
    needSb.cx = bNeedH;
    needSb.cy = bNeedV;
}

void CScrollView::UpdateBars()
{
    if (m_bInsideUpdate || m_nMapMode == MM_SCALETOFIT || m_nMapMode == 0)
        return;
    m_bInsideUpdate = TRUE; // showing a bar sends WM_SIZE back here

    CSize sizeClient;
    CSize sizeSb;
    BOOL bCalcClient = GetTrueClientSize(sizeClient, sizeSb);
    // Too small for bars: the plain client size is used, and GetScrollBarState leaves their
    // thickness out of the ranges.
    if (!bCalcClient) {
        CRect rect;
        GetClientRect(&rect);
        sizeClient = rect.Size();
    }
    CSize needSb;
    CSize sizeRange;
    CPoint ptMove;
    GetScrollBarState(sizeClient, needSb, sizeRange, ptMove, bCalcClient);
    // The horizontal bar costs height and the vertical one width.
    if (needSb.cx)
        sizeClient.cy -= sizeSb.cy;
    if (needSb.cy)
        sizeClient.cx -= sizeSb.cx;

    // An axis that no longer needs its bar has 0 in ptMove, so its contents return to the origin
    // before the bar is switched off.
    ScrollToDevicePosition(ptMove);

    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_PAGE | SIF_RANGE;
    info.nMin = 0;
    EnableScrollBarCtrl(SB_HORZ, needSb.cx);
    if (needSb.cx) {
        info.nPage = static_cast<UINT>(sizeClient.cx);
        // Positions count from 0, so the last is the size less one. With 1000 pixels and a page of
        // 200 the thumb stops at 800, where the document's end meets the window's edge.
        info.nMax = m_totalDev.cx - 1;
        SetScrollInfo(SB_HORZ, &info, TRUE);
    }
    EnableScrollBarCtrl(SB_VERT, needSb.cy);
    if (needSb.cy) {
        info.nPage = static_cast<UINT>(sizeClient.cy);
        info.nMax = m_totalDev.cy - 1;
        SetScrollInfo(SB_VERT, &info, TRUE);
    }
    m_bInsideUpdate = FALSE;
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_nMapMode == MM_SCALETOFIT) {
        m_totalDev.cx = cx;
        m_totalDev.cy = cy;
        Invalidate(TRUE);
    } else {
        UpdateBars();
    }
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // A scroll bar control with its own window is left to the base class; only the view's own bars
    // scroll the document.
    if (pScrollBar != nullptr && pScrollBar->m_hWnd != nullptr) {
        CView::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    OnScroll(MAKEWORD(nSBCode, 0xFF), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr && pScrollBar->m_hWnd != nullptr) {
        CView::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    OnScroll(MAKEWORD(0xFF, nSBCode), nPos);
}

// Turns the codes into a distance from the current position. OnScrollBy does the limiting, so the
// targets here may lie outside the range. With bDoScroll FALSE it only reports whether a move is
// possible.
BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    // The low byte is the horizontal code, the high byte the vertical one;
    // 0xFF means no scrolling in that direction.
    int x = GetScrollPos(SB_HORZ);
    int xOrig = x;
    switch (LOBYTE(nScrollCode)) {
    case SB_TOP:
        x = 0;
        break;
    case SB_BOTTOM:
        // Deliberately too far; OnScrollBy cuts it back to the scroll limit.
        x = INT_MAX;
        break;
    case SB_LINEUP:
        x -= m_lineDev.cx;
        break;
    case SB_LINEDOWN:
        x += m_lineDev.cx;
        break;
    case SB_PAGEUP:
        x -= m_pageDev.cx;
        break;
    case SB_PAGEDOWN:
        x += m_pageDev.cx;
        break;
    case SB_THUMBTRACK: {
        SCROLLINFO info = {};
        // The position in the scroll message has only 16 bits, so the full tracking position is
        // asked for and nPos is just the fallback.
        x = GetScrollInfo(SB_HORZ, &info, SIF_TRACKPOS) ? info.nTrackPos : static_cast<int>(nPos);
        break;
    }
    // Other codes, 0xFF among them, leave the position unchanged.
    default:
        break;
    }
    int y = GetScrollPos(SB_VERT);
    int yOrig = y;
    switch (HIBYTE(nScrollCode)) {
    case SB_TOP:
        y = 0;
        break;
    case SB_BOTTOM:
        y = INT_MAX;
        break;
    case SB_LINEUP:
        y -= m_lineDev.cy;
        break;
    case SB_LINEDOWN:
        y += m_lineDev.cy;
        break;
    case SB_PAGEUP:
        y -= m_pageDev.cy;
        break;
    case SB_PAGEDOWN:
        y += m_pageDev.cy;
        break;
    case SB_THUMBTRACK: {
        SCROLLINFO info = {};
        y = GetScrollInfo(SB_VERT, &info, SIF_TRACKPOS) ? info.nTrackPos : static_cast<int>(nPos);
        break;
    }
    default:
        break;
    }
    BOOL bResult = OnScrollBy(CSize(x - xOrig, y - yOrig), bDoScroll);
    // Paints the uncovered strip at once instead of waiting for the queue, so the view keeps up
    // during continuous scrolling.
    if (bResult && bDoScroll)
        UpdateWindow();
    return bResult;
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    DWORD dwStyle = GetStyle();
    // No movement on an axis without a bar.
    if (!(dwStyle & WS_VSCROLL))
        sizeScroll.cy = 0;
    if (!(dwStyle & WS_HSCROLL))
        sizeScroll.cx = 0;

    int xOrig = GetScrollPos(SB_HORZ);
    int x = xOrig;
    int xMax = GetScrollLimit(SB_HORZ);
    // 64-bit sums: a jump to the end must not overflow.
    long long xNew = static_cast<long long>(x) + sizeScroll.cx;
    x = xNew < 0 ? 0 : (xNew > xMax ? xMax : static_cast<int>(xNew));
    int yOrig = GetScrollPos(SB_VERT);
    int y = yOrig;
    int yMax = GetScrollLimit(SB_VERT);
    long long yNew = static_cast<long long>(y) + sizeScroll.cy;
    y = yNew < 0 ? 0 : (yNew > yMax ? yMax : static_cast<int>(yNew));

    // Already at the limit. FALSE lets callers treat the input as unused.
    if (x == xOrig && y == yOrig)
        return FALSE;
    if (bDoScroll) {
        // Contents move against the scroll direction.
        ScrollWindow(-(x - xOrig), -(y - yOrig));
        if (x != xOrig)
            SetScrollPos(SB_HORZ, x);
        if (y != yOrig)
            SetScrollPos(SB_VERT, y);
    }
    return TRUE;
}

BOOL CScrollView::DoMouseWheel(UINT fFlags, short zDelta, CPoint /*point*/)
{
    // Left to the base class through OnMouseWheel.
    if (fFlags & (MK_SHIFT | MK_CONTROL))
        return FALSE;
    // Stays at 3 if the setting cannot be read.
    UINT uWheelScrollLines = 3;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &uWheelScrollLines, 0);
    DWORD dwStyle = GetStyle();
    BOOL bHasVert = (dwStyle & WS_VSCROLL) != 0;
    BOOL bHasHorz = (dwStyle & WS_HSCROLL) != 0;
    if (!bHasVert && !bHasHorz)
        return FALSE;
    CSize sizeScroll(0, 0);
    int nDisplacement;
    // Turning the wheel forward gives a positive zDelta but must lower the position, hence the
    // sign. A delta of -120 at 3 lines gives 3; with 10-pixel lines that is 30 pixels down.
    int nToScroll = ::MulDiv(-zDelta, static_cast<int>(uWheelScrollLines), WHEEL_DELTA);
    if (bHasVert) {
        nDisplacement = uWheelScrollLines == WHEEL_PAGESCROLL ? (zDelta > 0 ? -m_pageDev.cy : m_pageDev.cy)
                                                              : nToScroll * m_lineDev.cy;
        // One wheel message moves at most a page, so no part of the document is skipped.
        nDisplacement = nDisplacement < -m_pageDev.cy ? -m_pageDev.cy
                                                      : (nDisplacement > m_pageDev.cy ? m_pageDev.cy : nDisplacement);
        sizeScroll.cy = nDisplacement;
    } else {
        // Without a vertical bar the wheel scrolls sideways by the same rules.
        nDisplacement = uWheelScrollLines == WHEEL_PAGESCROLL ? (zDelta > 0 ? -m_pageDev.cx : m_pageDev.cx)
                                                              : nToScroll * m_lineDev.cx;
        nDisplacement = nDisplacement < -m_pageDev.cx ? -m_pageDev.cx
                                                      : (nDisplacement > m_pageDev.cx ? m_pageDev.cx : nDisplacement);
        sizeScroll.cx = nDisplacement;
    }
    BOOL bResult = OnScrollBy(sizeScroll, TRUE);
    if (bResult)
        UpdateWindow();
    return bResult;
}

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (DoMouseWheel(nFlags, zDelta, pt))
        return TRUE;
    return CView::OnMouseWheel(nFlags, zDelta, pt);
}

DROPEFFECT CScrollView::OnDragScroll(DWORD /*dwKeyState*/, CPoint point)
{
    // Near an edge the view scrolls towards it by a line per call.
    const int nInset = 11;
    CRect rect;
    GetClientRect(&rect);
    CRect rectInside = rect;
    rectInside.InflateRect(-nInset, -nInset);
    // Only the 11-pixel band just inside the window's edge triggers scrolling.
    if (!rect.PtInRect(point) || rectInside.PtInRect(point))
        return DROPEFFECT_NONE;
    // Each half is replaced on its own, so a point in a corner scrolls both ways at once.
    UINT nCode = MAKEWORD(0xFF, 0xFF);
    if (point.x < rectInside.left)
        nCode = MAKEWORD(SB_LINEUP, HIBYTE(nCode));
    else if (point.x >= rectInside.right)
        nCode = MAKEWORD(SB_LINEDOWN, HIBYTE(nCode));
    if (point.y < rectInside.top)
        nCode = MAKEWORD(LOBYTE(nCode), SB_LINEUP);
    else if (point.y >= rectInside.bottom)
        nCode = MAKEWORD(LOBYTE(nCode), SB_LINEDOWN);
    // At the end of the range nothing moves, and the result is DROPEFFECT_NONE even inside the
    // band.
    return OnScroll(nCode, 0, TRUE) ? DROPEFFECT_SCROLL : DROPEFFECT_NONE;
}

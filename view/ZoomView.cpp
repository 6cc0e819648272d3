/*
 * Adds zooming to a scroll view by keeping the document's logical size fixed and scaling its
 * device size. SetZoomSizes supplies the sizes; OnPrepareDC then maps one to the other, so drawing
 * and point conversion follow m_totalDev. A zoom change reads the centre under the old mapping,
 * rescales, updates the bars, centres again and calls OnZoomChanged. Mode 2 admits the stepwise
 * and rectangle zooms, mode 3 the fit to the window.
 */
#include "view/ZoomView.h"

#include <cstdlib>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"

IMPLEMENT_DYNAMIC(ZoomView, CScrollView)

BEGIN_MESSAGE_MAP(ZoomView, CScrollView)
    ON_WM_SIZE()
END_MESSAGE_MAP()

ZoomView::ZoomView()
    : m_zoomMode(0), m_origTotalLog(0, 0), m_pageLog(0, 0), m_lineLog(0, 0), m_zoomScale(1.0f), m_minZoom(-1.0f),
      m_maxZoom(-1.0f)
{
    m_bCenter = TRUE;
}

void ZoomView::ScaleTotalDev()
{
    // Scaled from the original size each time, so truncation does not build up: 333 at 1.5 gives
    // 499, and back at 1.0 gives 333 again.
    m_totalDev.cx = static_cast<int>(static_cast<float>(m_origTotalLog.cx) * m_zoomScale);
    m_totalDev.cy = static_cast<int>(static_cast<float>(m_origTotalLog.cy) * m_zoomScale);
}

void ZoomView::SetZoomSizes(int, SIZE total, const SIZE& page, const SIZE& line)
{
    if (total.cx == 0 && total.cy == 0)
        total = CSize(1, 1);
    // The mapping needs this mode: the fixed modes ignore window and viewport extents.
    m_nMapMode = MM_ANISOTROPIC;
    m_totalLog = total;
    // A fresh anisotropic mapping is an identity, so the logical sizes are
    // the device sizes before the zoom.
    m_origTotalLog = total;
    m_pageLog = page;
    m_lineLog = line;
    ScaleTotalDev();
    RecalcDeviceSizes();
    OnZoomChanged();
}

void ZoomView::RecalcDeviceSizes()
{
    // Page and line steps are not scaled, so they stay the same number of pixels at every zoom.
    m_pageDev = CSize(m_pageLog.cx, std::abs(m_pageLog.cy));
    m_lineDev = CSize(m_lineLog.cx, std::abs(m_lineLog.cy));
    DefaultScrollSteps();
    if (m_hWnd != nullptr) {
        UpdateBars();
        OnScrolled();
        Invalidate(TRUE);
    }
}

CPoint ZoomView::GetLogicalCenterPoint()
{
    // Without a window there is no visible part, so the middle of the document stands in.
    if (m_hWnd == nullptr)
        return CPoint(m_totalLog.cx / 2, m_totalLog.cy / 2);
    CRect client;
    GetClientRect(&client);
    CPoint centre(client.Width() / 2, client.Height() / 2);
    CClientDC dc(this);
    OnPrepareDC(&dc);
    dc.DPtoLP(&centre);
    return centre;
}

void ZoomView::CenterOnLogicalPoint(POINT p)
{
    if (m_hWnd == nullptr)
        return;
    CPoint device(p);
    {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        dc.LPtoDP(&device);
    }
    // Turns the client pixel into a position in the scrolled document: scrolled by 100, a point at
    // pixel 50 lies at 150.
    device += GetDeviceScrollPosition();
    CenterOnPoint(device);
    OnScrolled();
}

BOOL ZoomView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    const BOOL scrolled = CScrollView::OnScrollBy(sizeScroll, bDoScroll);
    // A call with bDoScroll false only asks whether scrolling is possible, so nothing has moved.
    if (scrolled && bDoScroll)
        OnScrolled();
    return scrolled;
}

void ZoomView::SetZoomLimits(float minZoom, float maxZoom)
{
    // Both at -1 means no limits. The current scale is not checked here, only the next factor
    // given to SetZoomScale.
    m_minZoom = minZoom;
    m_maxZoom = maxZoom;
}

void ZoomView::SetZoomMode(int mode)
{
    // Changes no scale by itself: in mode 3 the fit comes with the next ZoomFit or OnSize.
    if (mode != m_zoomMode)
        m_zoomMode = mode;
}

void ZoomView::OnZoomLimit(bool, float) {}

void ZoomView::SetZoomScale(float factor)
{
    const bool unlimited = m_minZoom == -1.0f && m_maxZoom == -1.0f;
    if (!unlimited && !(m_minZoom <= factor && factor <= m_maxZoom)) {
        OnZoomLimit(factor < m_minZoom, factor);
        return;
    }
    // The mapping depends on m_totalDev, not on the scale, so storing the scale first does not
    // disturb the centre read next.
    m_zoomScale = factor;
    // Taken before m_totalDev changes, so still in the old mapping.
    const CPoint centre = GetLogicalCenterPoint();
    ScaleTotalDev();
    RecalcDeviceSizes();
    CenterOnLogicalPoint(centre);
    OnZoomChanged();
}

void ZoomView::ApplyZoom(const POINT* centre)
{
    // The given centre is in logical units; null keeps the present middle of the window.
    const CPoint point = centre != nullptr ? CPoint(*centre) : GetLogicalCenterPoint();
    ScaleTotalDev();
    RecalcDeviceSizes();
    CenterOnLogicalPoint(point);
    OnZoomChanged();
}

void ZoomView::ZoomIn(const POINT* centre, float factor)
{
    if (m_zoomMode != 2)
        return;
    // A refused factor leaves the scale alone, but ApplyZoom still moves the view to the given
    // centre.
    SetZoomScale(m_zoomScale * factor);
    ApplyZoom(centre);
}

void ZoomView::ZoomOut(const POINT* centre, float factor)
{
    if (m_zoomMode != 2)
        return;
    SetZoomScale(m_zoomScale / factor);
    ApplyZoom(centre);
}

void ZoomView::ZoomInRect(const RECT& r)
{
    if (m_zoomMode != 2)
        return;
    CRect rect(r);
    rect.NormalizeRect();
    const CPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    CRect client(0, 0, 0, 0);
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    // An empty rectangle gives an infinite factor, which the limits refuse.
    const float sx = static_cast<float>(client.Width() + 1) / static_cast<float>(rect.Width());
    const float sy = static_cast<float>(client.Height() + 1) / static_cast<float>(rect.Height());
    // The smaller factor lets the whole rectangle fit: a 799 by 599 client and a 200 by 100
    // rectangle give 4 and 6, so 4 is used.
    SetZoomScale(sx < sy ? sx : sy);
    ScaleTotalDev();
    RecalcDeviceSizes();
    CenterOnLogicalPoint(centre);
    OnZoomChanged();
}

void ZoomView::ZoomOriginal(const POINT* centre)
{
    if (m_zoomMode != 2)
        return;
    // Set directly, so the limits do not apply; ZoomPercent does the same.
    m_zoomScale = 1.0f;
    ApplyZoom(centre);
}

void ZoomView::ZoomPercent(int percent, const POINT* centre)
{
    if (m_zoomMode != 2)
        return;
    m_zoomScale = static_cast<float>(percent / 100.0);
    ApplyZoom(centre);
}

void ZoomView::ZoomFit()
{
    if (m_zoomMode != 3 || m_hWnd == nullptr)
        return;
    CSize client;
    CSize bars;
    if (!GetTrueClientSize(client, bars)) {
        CRect rect;
        GetClientRect(&rect);
        client = rect.Size();
    }
    // A zero height would leave FitToPage without a ratio, and a zero width would divide by zero
    // below.
    if (client.cx <= 0 || client.cy <= 0 || m_totalLog.cy == 0 || m_origTotalLog.cx == 0)
        return;
    m_totalDev = FitToPage(m_totalLog, client.cx, client.cy);
    SetZoomScale(static_cast<float>(m_totalDev.cx) / static_cast<float>(m_origTotalLog.cx));
    UpdateBars();
    OnScrolled();
    Invalidate(TRUE);
    OnZoomChanged();
}

void ZoomView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    pDC->SetMapMode(m_nMapMode);
    pDC->SetWindowExt(m_totalLog.cx, m_totalLog.cy);
    CPoint origin(0, 0);
    if (pDC->IsPrinting()) {
        // A printed page takes the whole canvas at the largest size that fits, without zoom,
        // scroll offset or centring.
        pDC->SetViewportExt(FitToPage(m_totalLog, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES)));
    } else {
        pDC->SetViewportExt(m_totalDev.cx, m_totalDev.cy);
        if (m_zoomMode != 1 && m_hWnd != nullptr)
            origin = -GetDeviceScrollPosition();
        if (m_bCenter && m_hWnd != nullptr)
            CenterSmallDocument(origin);
    }
    pDC->SetViewportOrg(origin.x, origin.y);
    // Skips CScrollView's version, which would set a mapping of its own over this one.
    CView::OnPrepareDC(pDC, pInfo);
}

// Shrinks one side of the h by v area to the canvas's proportions. A 400 by 200 canvas in 1000 by
// 300 has ratio 2 against 3.33, so h becomes 600; ZoomFit then gets the scale 600 / 400 = 1.5.
CSize ZoomView::FitToPage(SIZE canvas, int h, int v)
{
    if (canvas.cy == 0 || v == 0)
        return CSize(h, v);
    const float a = static_cast<float>(canvas.cx) / static_cast<float>(canvas.cy);
    const float b = static_cast<float>(h) / static_cast<float>(v);
    if (a > b)
        v = static_cast<int>(static_cast<float>(h) / a);
    else if (a < b)
        h = static_cast<int>(static_cast<float>(v) * a);
    return CSize(h, v);
}

BOOL ZoomView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void ZoomView::OnSize(UINT nType, int cx, int cy)
{
    // Refits first, so the base class works out its scroll bars from the new sizes.
    if (m_zoomMode == 3)
        ZoomFit();
    CScrollView::OnSize(nType, cx, cy);
    OnScrolled();
}

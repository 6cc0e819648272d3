#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "platform/classlib/CScrollView.h"

// A scroll view with a zoom factor between canvas units (one canvas pixel
// each) and device pixels: OnPrepareDC maps canvas units to the screen, so
// views draw in canvas coordinates. The canvas sits in the middle of a window
// larger than it, and a zoom change keeps the visible centre where it was.
//
// Zoom modes: 0 no zoom operations (scrolled origin), 1 origin fixed at the
// window's top left, 2 zoom operations enabled, 3 fit to the window.
// After every zoom change m_totalDev is m_origTotalLog times the factor,
// each product truncated.
class ZoomView : public CScrollView
{
    DECLARE_DYNAMIC(ZoomView)
protected:
    ZoomView();

public:
    ~ZoomView() override = default;

    // The map mode argument is not used: the mapping is always anisotropic.
    // A 0 x 0 total becomes 1 x 1 so that the window extent is never zero.
    void SetZoomSizes(int mapMode, SIZE total, const SIZE& page = sizeDefault, const SIZE& line = sizeDefault);
    // Page and line steps from their canvas sizes (a tenth of the zoomed
    // canvas and a tenth of that when zero), then the bars and a repaint.
    void RecalcDeviceSizes();
    // m_totalDev from the zoom factor, the given canvas point (the current
    // centre when none) kept at the middle of the window.
    void ApplyZoom(const POINT* centre);
    CPoint GetLogicalCenterPoint();
    void CenterOnLogicalPoint(POINT p);
    void SetZoomLimits(float minZoom, float maxZoom);
    void SetZoomMode(int mode);
    int GetZoomMode() const { return m_zoomMode; }
    float GetZoomScale() const { return m_zoomScale; }

    // Called after every change of zoom or sizes, and when a factor is refused.
    virtual void OnZoomChanged() {}
    virtual void OnZoomLimit(bool belowMinimum, float requested);
    // Called after the contents may have scrolled: ScrollWindow moves every
    // child window with them, and a child that keeps its place in the client
    // area puts itself back here.
    virtual void OnScrolled() {}
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;

    // Refused outside the limits (unless both are -1); acts in every mode.
    virtual void SetZoomScale(float factor);
    // These act in mode 2 only; ZoomFit in mode 3 only.
    virtual void ZoomIn(const POINT* centre = nullptr, float factor = 1.25f);
    virtual void ZoomInRect(const RECT& r);
    virtual void ZoomOut(const POINT* centre = nullptr, float factor = 1.25f);
    virtual void ZoomOriginal(const POINT* centre = nullptr);
    virtual void ZoomFit();
    virtual void ZoomPercent(int percent, const POINT* centre = nullptr);

    // Printing fits the canvas to the printable page, keeping its proportions.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    // The viewport of a canvas on a printable area of h x v pixels.
    static CSize FitToPage(SIZE canvas, int h, int v);

    int m_zoomMode;
    CSize m_origTotalLog;
    CSize m_pageLog;
    CSize m_lineLog;
    float m_zoomScale;
    float m_minZoom; // -1: no limit
    float m_maxZoom;

protected:
    // The device size of the canvas at the current factor.
    void ScaleTotalDev();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

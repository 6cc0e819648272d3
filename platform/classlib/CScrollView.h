#pragma once
#include "platform/classlib/CView.h"

class CBrush;

// A view larger than its window: keeps the total size of the document in
// logical units, shows scroll bars as far as the window is smaller, and moves
// the device origin by the scroll position in OnPrepareDC.
class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)
protected:
    CScrollView() = default;

public:
    ~CScrollView() override = default;

    static const SIZE sizeDefault; // page a tenth of the total, line a tenth of the page

    // nMapMode is MM_TEXT, a fixed mapping (MM_LOENGLISH...) or
    // MM_ANISOTROPIC/MM_ISOTROPIC with the extents set by OnPrepareDC.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    // The whole document fits the window: no scroll bars.
    void SetScaleToFitSize(SIZE sizeTotal);

    CPoint GetScrollPosition() const; // logical units
    CPoint GetDeviceScrollPosition() const; // pixels
    void ScrollToPosition(POINT pt); // logical units
    void ScrollToDevicePosition(POINT ptDev);
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    // Scrolls so that a device point (relative to the document's origin) is
    // at the middle of the window, as far as the scroll range allows.
    void CenterOnPoint(CPoint ptCenter);
    void FillOutsideRect(CDC* pDC, CBrush* pBrush);
    void ResizeParentToFit(BOOL bShrinkOnly = TRUE);
    BOOL DoMouseWheel(UINT fFlags, short zDelta, CPoint point);

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE) override;
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;
    DROPEFFECT OnDragScroll(DWORD dwKeyState, CPoint point) override;
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

protected:
    // Shows and sizes the scroll bars for the current window and total size.
    void UpdateBars();
    // The client size the window would have without scroll bars, and the size
    // of the bars; FALSE when the window is too small to tell.
    BOOL GetTrueClientSize(CSize& size, CSize& sizeSb);
    void GetScrollBarSizes(CSize& sizeSb);
    void GetScrollBarState(CSize sizeClient, CSize& needSb, CSize& sizeRange, CPoint& ptMove, BOOL bInsideClient);
    // Zero page and line steps become a tenth of the total and of the page.
    void DefaultScrollSteps();
    // A document smaller than the window sits in its middle: the viewport
    // origin on each such axis.
    void CenterSmallDocument(CPoint& ptVpOrg);

    int m_nMapMode = 0; // 0 until SetScrollSizes
    CSize m_totalLog; // total size, logical units
    CSize m_totalDev; // total size, device units
    CSize m_pageDev; // page scroll step, device units
    CSize m_lineDev; // line scroll step, device units
    BOOL m_bCenter = FALSE; // centre the document when it is smaller than the window
    BOOL m_bInsideUpdate = FALSE;

    DECLARE_MESSAGE_MAP()
};

// The map mode of SetScaleToFitSize.
#define MM_SCALETOFIT (-1)

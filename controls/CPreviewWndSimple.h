#pragma once
#include <windows.h>

#include "imaging/CQuickBitmap.h"
#include "imaging/CQuickBitmap8.h"
#include "platform/classlib/CWnd.h"

// A child window that shows one picture fitted into its area on a dark (or
// light) background: unscaled, stretched to a fitted size, or, with a mask,
// as a composite over a checkerboard. Optional bands: a caption at the top,
// a warning across the middle, and fifty progress cells near the bottom
// whose last filled cell blinks (timer 1, 500 ms) until progress is -1. The
// owner hands it pictures and reads back the scale and the back copy; the
// source and the mask source stay the owner's.
class CPreviewWndSimple : public CWnd
{
public:
    enum { kControlId = 1234567, timerBlink = 1, kCells = 50 };

    CPreviewWndSimple();
    ~CPreviewWndSimple() override;

    BOOL CreateFromPlaceholder(CWnd* pDialog, CWnd* pPlaceholder);
    void Reset();
    void ResetBackBuffer();
    void SetImage(const BYTE* pPixels, int nWidth, int nHeight, BOOL b32Bit);
    void SetSource(CQuickBitmap* pSource, BOOL bResample);
    void ShowResult(CQuickBitmap* pImage);
    double SetMask(CQuickBitmap8* pMask, BOOL bMeasure);
    void ShowAsMask(COLORREF clr);
    void SetProgress(int nValue);

    CQuickBitmap m_shown;
    CQuickBitmap m_composite;
    CQuickBitmap m_back;
    CQuickBitmap* m_pSource = nullptr;
    CQuickBitmap8* m_pMaskSource = nullptr;
    int m_nAreaWidth = 0;
    int m_nAreaHeight = 0;
    BOOL m_bStretched = FALSE;
    int m_nDisplayWidth = 0;
    int m_nDisplayHeight = 0;
    BOOL m_bLightBackground = FALSE;
    double m_dScale = 1.0;
    CString m_strTopCaption;
    CString m_strMiddleCaption;
    CQuickBitmap8 m_mask;
    BOOL m_bBlink = FALSE;
    BOOL m_bAborting = FALSE;
    int m_nProgress = -1;

protected:
    void RebuildComposite();
    void Redraw();
    CSize ClientSize() const;
    void DrawCaption(CDC* pDC, const CRect& rcBand, const CString& strText);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

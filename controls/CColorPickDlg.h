#pragma once
#include <windows.h>

#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CDialog.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CStatic.h"

// "Color Pick": a small modal dialog that takes a colour from anywhere on
// the screen. It holds the mouse capture for its whole life; moving outside
// it samples the screen (one pixel, or the average of a 3 x 3, 5 x 5 or
// 7 x 7 square, chosen by clicking the averaging frame), a left click
// outside ends it with IDOK and the sampled colour in m_clrNew, a right
// click ends it with IDCANCEL. Its position and averaging size live in the
// settings section "ColorPick" ("X", "Y", "Aver").
class CColorPickDlg : public CDialog
{
public:
    explicit CColorPickDlg(CWnd* pParent = nullptr);
    ~CColorPickDlg() override;

    BOOL OnInitDialog() override;
    BOOL DestroyWindow() override;
    // Samples the screen around a screen point into m_clrNew.
    void SampleAt(CPoint ptScreen);

    HCURSOR m_hPickerCursor = nullptr;
    HCURSOR m_hOwnCursor = nullptr;
    CStatic m_oldFrame;
    CStatic m_newFrame;
    CStatic m_averageFrame;
    CDC m_screenDC;
    CDC m_sampleDC;
    CBitmap m_sampleBitmap;
    COLORREF m_clrOld = RGB(0, 0, 0);
    COLORREF m_clrNew = RGB(0, 0, 0);
    int m_nAverage = 0; // 0 one pixel, 1 3 x 3, 2 5 x 5, 3 7 x 7
    CFont m_labelFont;
    BYTE m_bOverDialog = FALSE;
    int m_nCaptionHeight = 0;
    CString m_strTitle;
    CPoint m_ptLastClick{0, 0};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    CRect FrameRect(const CStatic& frame) const;
    void SetPickCursor();

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnMove(int x, int y);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    HGDIOBJ m_hOldSampleBitmap = nullptr;
};

#pragma once
#include "controls/CHyperLink.h"
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "resources/Resource.h"

// Help > About: the picture of bitmap 762, the texts, link and OK button
// below it and the version written in a 15-pixel strip at the bottom. The
// dialog sizes its client area to hold all of them, so that every control
// can be clicked; a click anywhere outside its controls closes it.
class CAboutDlg : public CDialog
{
public:
    enum { IDD = IDD_ABOUTBOX };
    static constexpr int kVersionStrip = 15;
    // Space between the picture, the controls and the edges.
    static constexpr int kMargin = 8;

    explicit CAboutDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    CBitmap m_picture;
    CSize m_pictureSize{0, 0};
    CHyperLink m_link;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    // Moves the controls below the picture and sizes the window so that its
    // client area holds the picture, the controls and the version strip.
    void FitToContents();
    DECLARE_MESSAGE_MAP()
};

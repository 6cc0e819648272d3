#pragma once
#include "controls/CHyperLink.h"
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

// Help > About: the picture of bitmap 762 with the version written under it.
// The dialog takes the picture's size plus a 15-pixel strip for the version;
// a click anywhere outside its controls closes it.
class CAboutDlg : public CDialog
{
public:
    enum { IDD = 100 }; // IDD_ABOUTBOX
    static constexpr int kVersionStrip = 15;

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
    DECLARE_MESSAGE_MAP()
};

#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

// The splash picture, centred on the screen for a little over a
// second. Only one exists at a time, and only while the splash is enabled,
// which nothing in the program does.
class CSplashWnd : public CWnd
{
public:
    enum { kTimerId = 1, kShowMilliseconds = 1100 };

    ~CSplashWnd() override;

    static void ShowSplashScreen(CWnd* pParentWnd);

    static inline BOOL s_bShowSplashWnd = FALSE;
    static inline CSplashWnd* s_pSplashWnd = nullptr;

    CBitmap m_bitmap;

protected:
    CSplashWnd() = default;
    BOOL Create(CWnd* pParentWnd);
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()
};

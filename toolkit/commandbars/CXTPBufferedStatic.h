#pragma once
#include <windows.h>

#include "platform/classlib/CStatic.h"

// A static control that draws all of itself in Draw: the background is
// never erased, WM_PAINT goes through an off-screen buffer and
// WM_PRINTCLIENT draws straight into the DC it brings.
class CXTPBufferedStatic : public CStatic
{
    DECLARE_DYNAMIC(CXTPBufferedStatic)
public:
    CXTPBufferedStatic() = default;

protected:
    // The whole client area into hDC.
    virtual void Draw(HDC hDC) = 0;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

#pragma once
#include <windows.h>

#include "platform/classlib/CWnd.h"

// A top-level frame that never takes activation (Wine waits on unmapping
// active windows), shown without activating.
class TestFrame : public CWnd
{
public:
    explicit TestFrame(const CRect& rc, DWORD dwStyle = WS_POPUP | WS_THICKFRAME)
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                                static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        CreateEx(WS_EX_NOACTIVATE, lpszClass, L"frame", dwStyle, rc.left, rc.top, rc.Width(), rc.Height(), nullptr,
                 nullptr);
        ShowWindow(SW_SHOWNA);
    }
    ~TestFrame() override
    {
        if (m_hWnd != nullptr)
            DestroyWindow();
    }
};

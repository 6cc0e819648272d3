#pragma once
#include <windows.h>
#include "platform/classlib/CRect.h"
#include "platform/classlib/CWnd.h"

// A window's rectangle in screen coordinates; empty without a window.
class CXTPWindowRect : public CRect
{
public:
    explicit CXTPWindowRect(HWND hWnd) : CRect(0, 0, 0, 0)
    {
        if (::IsWindow(hWnd))
            ::GetWindowRect(hWnd, this);
    }
    explicit CXTPWindowRect(const CWnd* pWnd) : CXTPWindowRect(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr) {}
};

/*
 * Reads the client rectangle once, at construction; a null or destroyed window leaves all four
 * sides zero, and later resizing of the window does not update it.
 */
#pragma once
#include <windows.h>
#include "platform/classlib/CRect.h"
#include "platform/classlib/CWnd.h"

// A window's client rectangle; empty without a window.
class CXTPClientRect : public CRect
{
public:
    explicit CXTPClientRect(const CWnd* pWnd) : CRect(0, 0, 0, 0)
    {
        if (pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd()))
            ::GetClientRect(pWnd->GetSafeHwnd(), this);
    }
    explicit CXTPClientRect(HWND hWnd) : CRect(0, 0, 0, 0)
    {
        if (::IsWindow(hWnd))
            ::GetClientRect(hWnd, this);
    }
};

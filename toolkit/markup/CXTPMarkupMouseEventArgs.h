#pragma once
#include "toolkit/markup/CXTPMarkupRoutedEventArgs.h"

// Mouse event arguments: the host window and the point in its client area.
class CXTPMarkupMouseEventArgs : public CXTPMarkupRoutedEventArgs
{
public:
    CXTPMarkupMouseEventArgs(CXTPMarkupRoutedEvent* pEvent, CXTPMarkupObject* pSource, HWND hWnd = nullptr,
                             POINT pt = POINT{0, 0})
        : CXTPMarkupRoutedEventArgs(pEvent, pSource), m_hWnd(hWnd), m_point(pt)
    {}

    HWND GetHostWindow() const { return m_hWnd; }
    POINT GetPosition() const { return m_point; }

private:
    HWND m_hWnd;
    POINT m_point;
};

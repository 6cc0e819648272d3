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
    // In the host window's client coordinates.
    POINT GetPosition() const { return m_point; }
    // In the element's coordinates: less the offsets of it and its visual
    // ancestors.
    POINT GetPosition(CXTPMarkupObject* pElement) const;

private:
    HWND m_hWnd;
    POINT m_point;
};

#pragma once
#include <windows.h>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CWnd.h"
#include "tests/support/TestDib.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/themes/DAVRegisterThemeClasses.h"

// A colour no theme draws with, prefilled so untouched pixels show.
constexpr COLORREF kSentinel = RGB(1, 254, 3);

// A 32-bit DIB section in a memory DC, prefilled with the sentinel.
class ThemePicture
{
public:
    ThemePicture(int cx, int cy) : m_dib(cx, cy)
    {
        m_dc.Attach(m_dib.dc);
        m_dc.FillSolidRect(0, 0, cx, cy, kSentinel);
    }
    ~ThemePicture() { m_dc.Detach(); }
    ThemePicture(const ThemePicture&) = delete;
    ThemePicture& operator=(const ThemePicture&) = delete;

    COLORREF At(int x, int y) const { return m_dib.At(x, y); }
    // Whether any pixel of the rectangle has the colour.
    bool Has(const CRect& rc, COLORREF clr) const
    {
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.left; x < rc.right; x++)
                if (At(x, y) == clr)
                    return true;
        return false;
    }

    TestDib m_dib;
    CDC m_dc;
};

// Installs a theme through the factory, as the program does.
template <class T>
T* InstallTheme(int nThemeId)
{
    DAVRegisterThemeClasses();
    CXTPPaintManager::SetTheme(nThemeId);
    return dynamic_cast<T*>(DAVGetPaintManager());
}

// A hidden top-level window at a known screen place that holds bars.
class BarHost
{
public:
    BarHost() { m_wnd.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(100, 100, 500, 400), nullptr, 0); }
    ~BarHost()
    {
        if (m_wnd.GetSafeHwnd() != nullptr)
            m_wnd.DestroyWindow();
    }
    BarHost(const BarHost&) = delete;
    BarHost& operator=(const BarHost&) = delete;

    CWnd m_wnd;
};

// A bar window of a type and position with a client size, not docked
// anywhere: what the theme reads of a real bar.
class WindowedBar
{
public:
    WindowedBar(BarHost& host, int nType, int nPosition, CRect rc)
    {
        m_bar.CreateToolBar(WS_CHILD, &host.m_wnd, 0);
        m_bar.SetType(nType);
        m_bar.CXTPCommandBar::SetPosition(nPosition);
        m_bar.MoveWindow(&rc, FALSE);
    }
    ~WindowedBar()
    {
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
    }
    WindowedBar(const WindowedBar&) = delete;
    WindowedBar& operator=(const WindowedBar&) = delete;

    CXTPToolBar m_bar;
};

// A popup control whose open state a test sets.
class TestPopupControl : public CXTPControlPopup
{
public:
    void SetPopupedState(BOOL bPopuped) { m_bPopup = bPopuped; }
};

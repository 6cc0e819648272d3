#pragma once
// Hosts and renderings shared by the dialog-control tests.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "platform/classlib/classlib_windows.h"
#include "tests/support/MessagePump.h"

// The shown, active top-level window the hosts live in: one for the whole
// run, so Wine never waits for an active window to unmap.
inline HWND PropertyGridStage()
{
    static HWND hStage = [] {
        HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"stage", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400, 300,
                                      nullptr, nullptr, nullptr, nullptr);
        ::SetForegroundWindow(hWnd);
        return hWnd;
    }();
    return hStage;
}

// A window at the stage's top-left that records the WM_COMMAND its children
// send and can run a handler on each.
class CControlHost : public CWnd
{
public:
    CControlHost()
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                                static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        HWND hStage = PropertyGridStage();
        ::SetForegroundWindow(hStage);
        CreateEx(0, lpszClass, L"host", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400, 300, hStage, nullptr);
    }
    ~CControlHost() override { DestroyWindow(); }

    // The WM_COMMAND codes (high words) received so far.
    std::vector<UINT> Codes(UINT nCode) const
    {
        std::vector<UINT> result;
        for (WPARAM wParam : m_commands) {
            if (HIWORD(wParam) == nCode)
                result.push_back(LOWORD(wParam));
        }
        return result;
    }

    std::vector<WPARAM> m_commands;
    std::function<void(WPARAM, LPARAM)> m_onCommand;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && lParam != 0) {
            m_commands.push_back(wParam);
            if (m_onCommand)
                m_onCommand(wParam, lParam);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A 32-bit memory bitmap filled white, with a DC to draw into.
class CMemoryCanvas
{
public:
    CMemoryCanvas(int cx, int cy) : m_hDC(::CreateCompatibleDC(nullptr))
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        RECT rc = {0, 0, cx, cy};
        ::FillRect(m_hDC, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }
    ~CMemoryCanvas()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    CMemoryCanvas(const CMemoryCanvas&) = delete;
    CMemoryCanvas& operator=(const CMemoryCanvas&) = delete;

    HDC Handle() const { return m_hDC; }
    COLORREF Pixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    // How many pixels of the rectangle have exactly this colour.
    int Count(const RECT& rc, COLORREF clr) const
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y) {
            for (int x = rc.left; x < rc.right; ++x)
                n += Pixel(x, y) == clr;
        }
        return n;
    }

private:
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
};

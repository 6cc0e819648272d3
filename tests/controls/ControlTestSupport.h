#pragma once
#include <windows.h>
#include <functional>
#include <vector>

#include "controls/ControlMessages.h"
#include "platform/classlib/CWinThread.h"
#include "platform/classlib/classlib_windows.h"

// What a host window was told by its children.
struct HostMessage
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    CString text;   // the text of an in-place editor's report
};

// The shown, active top-level window that the test hosts live in. Wine
// waits two seconds for every active top-level window it unmaps without a
// window manager, so there is one for the whole run, never destroyed.
inline HWND TestStage()
{
    static HWND hStage = [] {
        HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"stage", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 640,
                                      480, nullptr, nullptr, nullptr, nullptr);
        ::SetForegroundWindow(hWnd);
        return hWnd;
    }();
    return hStage;
}

// A window at the top-left of the screen that records the notifications and
// reports its children send it. By default a child of the stage, so that its
// children can take the focus; a top-level host (for owners of pop-ups and
// dialogs) costs Wine's unmapping wait when it goes.
class CTestHost : public CWnd
{
public:
    explicit CTestHost(int cx = 560, int cy = 300, bool bTopLevel = false)
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                                static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        if (bTopLevel) {
            CreateEx(0, lpszClass, L"host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, cx, cy, nullptr, nullptr);
            SetForegroundWindow();
        } else {
            HWND hStage = TestStage();
            ::SetForegroundWindow(hStage);
            CreateEx(0, lpszClass, L"host", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, cx, cy, hStage, nullptr);
        }
        SetFocus();
    }
    ~CTestHost() override { DestroyWindow(); }

    std::vector<HostMessage> Received(UINT message) const
    {
        std::vector<HostMessage> result;
        for (const HostMessage& m : m_messages) {
            if (m.message == message)
                result.push_back(m);
        }
        return result;
    }
    std::vector<HostMessage> m_messages;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_COMMAND:
            m_messages.push_back({message, wParam, lParam, CString()});
            break;
        case WM_INPLACE_EDIT_END:
        case WM_INPLACE_EDIT_CHANGE:
            m_messages.push_back({message, wParam, 0, CString(reinterpret_cast<LPCTSTR>(lParam))});
            return 0;
        case WM_INPLACE_LIST_END:
        case WM_POPUPSLIDER_RELEASED:
            m_messages.push_back({message, wParam, lParam, CString()});
            return 0;
        default:
            break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Takes the posted messages of one number from the queue without running
// anything else (the controls' timers stay queued).
inline std::vector<MSG> TakePosted(UINT message)
{
    std::vector<MSG> result;
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, message, message, PM_REMOVE))
        result.push_back(msg);
    return result;
}

// Runs the queue through the class library's pre-translation, as the
// application's loop does, until the predicate holds or the time is up.
inline bool PumpThroughClassLibrary(const std::function<bool()>& done, DWORD timeoutMs = 3000)
{
    const DWORD start = ::GetTickCount();
    MSG msg;
    while (!done()) {
        if (::GetTickCount() - start > timeoutMs)
            return false;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        ::Sleep(1);
    }
    return true;
}

inline void PumpPending()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Paints the window now and reads one of its client pixels from the screen.
inline COLORREF WindowPixel(CWnd& wnd, int x, int y)
{
    ::RedrawWindow(wnd.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC hdc = ::GetDC(wnd.m_hWnd);
    const COLORREF clr = ::GetPixel(hdc, x, y);
    ::ReleaseDC(wnd.m_hWnd, hdc);
    return clr;
}

// A white screen-compatible memory picture to draw in and read back.
class TestPicture
{
public:
    TestPicture(int cx, int cy)
    {
        HDC hScreen = ::GetDC(nullptr);
        m_dc.Attach(::CreateCompatibleDC(hScreen));
        m_hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
        ::ReleaseDC(nullptr, hScreen);
        m_hOld = ::SelectObject(m_dc.m_hDC, m_hBitmap);
        m_dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
    }
    ~TestPicture()
    {
        ::SelectObject(m_dc.m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
    }
    COLORREF Pixel(int x, int y) const { return ::GetPixel(m_dc.m_hDC, x, y); }

    CDC m_dc;

private:
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

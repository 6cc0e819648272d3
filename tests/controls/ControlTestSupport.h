#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <ostream>
#include <vector>

#include "controls/ControlMessages.h"
#include "platform/classlib/CWinThread.h"
#include "platform/classlib/classlib_windows.h"
#include "tests/support/MemoryPicture.h"
#include "tests/support/MessagePump.h"

// What a host window was told by its children.
struct HostMessage
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    CString text; // the text of an in-place editor's report
};

// The shown, active top-level window that the test hosts live in. Wine
// waits two seconds for every active top-level window it unmaps without a
// window manager, so there is one for the whole run, never destroyed.
inline HWND TestStage()
{
    static HWND hStage = [] {
        HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"stage", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 640, 480,
                                      nullptr, nullptr, nullptr, nullptr);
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

// A scroll notification: its code (low word) and the value in its high word.
struct Notification
{
    int code;
    int high;
    bool operator==(const Notification& other) const { return code == other.code && high == other.high; }
};

inline std::ostream& operator<<(std::ostream& os, const Notification& n)
{
    return os << "{" << n.code << "," << n.high << "}";
}

// The notifications of one message number posted so far (taken as
// TakePosted does); every one must name the control, and go to the host
// when one is given.
inline std::vector<Notification> TakeNotifications(UINT message, const CWnd& control, const CWnd* pHost = nullptr)
{
    std::vector<Notification> result;
    for (const MSG& msg : TakePosted(message)) {
        if (pHost != nullptr) {
            EXPECT_EQ(msg.hwnd, pHost->m_hWnd);
        }
        EXPECT_EQ(reinterpret_cast<HWND>(msg.lParam), control.m_hWnd);
        result.push_back({LOWORD(msg.wParam), HIWORD(msg.wParam)});
    }
    return result;
}

// Runs the queue, as the application's loop does, until the window is gone
// (an in-place editor destroys itself); false on time-out.
inline bool PumpUntilGone(HWND hWnd)
{
    return PumpUntil([hWnd] { return !::IsWindow(hWnd); }, 30000, true);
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

// The white memory picture this folder's tests draw in.
using TestPicture = MemoryPicture;

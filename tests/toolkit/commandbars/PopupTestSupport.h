#pragma once
#include <windows.h>

#include <initializer_list>

#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPKeyboardManager.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/CXTPPopupBar.h"

// Shows the test frame and makes it the foreground window, as input from
// the system's queue needs.
inline void ShowForeground(CWnd* pFrame)
{
    pFrame->ShowWindow(SW_SHOWNORMAL);
    pFrame->UpdateWindow();
    ::SetForegroundWindow(pFrame->m_hWnd);
    ::SetFocus(pFrame->m_hWnd);
    PumpUntil([pFrame] { return ::GetForegroundWindow() == pFrame->m_hWnd; });
    PumpPending();
}

// One button press and release at a screen point through the input queue.
inline void SendClick(CPoint pt, bool bRight = false, bool bDown = true, bool bUp = true)
{
    ::SetCursorPos(pt.x, pt.y);
    INPUT inputs[2] = {};
    int n = 0;
    if (bDown) {
        inputs[n].type = INPUT_MOUSE;
        inputs[n++].mi.dwFlags = bRight ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    }
    if (bUp) {
        inputs[n].type = INPUT_MOUSE;
        inputs[n++].mi.dwFlags = bRight ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    }
    ::SendInput(n, inputs, sizeof(INPUT));
}

// A key press (and release) through the input queue.
inline void SendKey(WORD vk, bool bDown = true, bool bUp = true)
{
    INPUT inputs[2] = {};
    int n = 0;
    if (bDown) {
        inputs[n].type = INPUT_KEYBOARD;
        inputs[n++].ki.wVk = vk;
    }
    if (bUp) {
        inputs[n].type = INPUT_KEYBOARD;
        inputs[n].ki.wVk = vk;
        inputs[n++].ki.dwFlags = KEYEVENTF_KEYUP;
    }
    ::SendInput(n, inputs, sizeof(INPUT));
}

// A popup menu of the command bars with one button per caption, ids from
// nFirstId on.
inline CXTPPopupBar* MakeMenu(CXTPCommandBars* pBars, std::initializer_list<const wchar_t*> captions,
                              int nFirstId = 3000)
{
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(pBars);
    int nId = nFirstId;
    for (const wchar_t* pszCaption : captions) {
        CXTPControl* pControl = pPopup->GetControls()->Add(CXTPControl::xtpControlButton, nId++);
        pControl->SetCaption(pszCaption);
        pControl->SetFlags(pControl->GetFlags() | CXTPControl::davControlNoUpdate);
    }
    return pPopup;
}

// Closes whatever popups the test left open.
inline void CloseAllPopups()
{
    DAVGetMouseManager()->SendTrackLost();
    PumpPending();
}

// The work area of the monitor at a point.
inline CRect WorkAreaAt(CPoint pt)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ::GetMonitorInfoW(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &info);
    return CRect(info.rcWork);
}

inline CRect WindowRectOf(const CWnd* pWnd)
{
    CRect rc;
    ::GetWindowRect(pWnd->GetSafeHwnd(), &rc);
    return rc;
}

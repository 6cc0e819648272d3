#pragma once
#include <windows.h>

// A client of the hook manager: sees the messages of the windows (or the
// thread hooks) it is attached to. Answers of the two routing calls:
// 0 ask the next client, 1 handled (the result written is the result),
// 2 stop asking without handling. Clients detach themselves from every
// sink (RemoveAll) in their destructors.
class CXTPHookManagerHookAble
{
public:
    enum { xtpNotHandled = 0, xtpHandled = 1, xtpStopRouting = 2 };

    CXTPHookManagerHookAble() = default;
    virtual ~CXTPHookManagerHookAble() = default;

    virtual int BeforeWindowProc(HWND /*hWnd*/, UINT /*nMessage*/, WPARAM& /*wParam*/, LPARAM& /*lParam*/,
                                 LRESULT& /*lResult*/)
    {
        return xtpNotHandled;
    }
    virtual int AfterWindowProc(HWND /*hWnd*/, UINT /*nMessage*/, WPARAM& /*wParam*/, LPARAM& /*lParam*/,
                                LRESULT& /*lResult*/)
    {
        return xtpNotHandled;
    }
    // The keyboard manager's thread hooks: 0 not handled, 1 handled
    // (swallow), 2 pass the message on. hWnd is null for a thread hook.
    virtual int OnHookMessage(HWND /*hWnd*/, UINT /*nMessage*/, WPARAM& /*wParam*/, LPARAM& /*lParam*/,
                              LRESULT& /*lResult*/)
    {
        return xtpNotHandled;
    }
    // hWnd is null for a thread hook.
    virtual void OnSinkAttached(HWND /*hWnd*/) {}
    virtual void OnSinkDetached() {}

    // The manager deletes the client when it removes it.
    BOOL m_bDeleteOnRemove = FALSE;
};

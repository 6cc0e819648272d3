#pragma once
#include <windows.h>
#include <oaidl.h>

#include "platform/classlib/DispatchMap.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

// The small standard library scripts of markup get as global functions
// ("__DAVActiveScriptStdRuntime"): time-outs on thread timers of the
// user-interface thread, and a debug log. Time-outs of every runtime share
// the process's time-out table; destroying any runtime cancels them all.
class CXTPActiveScriptStdRuntime : public CXTPCmdTarget, public CDispatchMapSource
{
public:
    using PFNDEBUGOUTPUT = void (*)(LPCWSTR lpszText);

    CXTPActiveScriptStdRuntime();
    ~CXTPActiveScriptStdRuntime() override;

    // Calls the function's default member once after the delay, from the
    // message loop. The timer id, or 0 for no function or no timer.
    long setTimeout(LPDISPATCH pFunction, long nDelay);
    // Ids not pending are ignored.
    void clearTimeout(long nId);
    // Writes to the debugger output; null writes nothing.
    void debugLog(LPCWSTR lpszText);

    // Where debugLog writes; null gives back the debugger output. A seam for
    // tests.
    static void SetDebugOutput(PFNDEBUGOUTPUT pfnOutput);

    static void CALLBACK ScriptTimerProc(HWND hWnd, UINT nMsg, UINT_PTR nIdEvent, DWORD dwTime);

    DECLARE_DISPATCH_MAP()
};

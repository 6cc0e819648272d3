/*
 * Gives scripts one-shot time-outs and a debug log. A time-out is a thread timer without a window,
 * plus a task stored in the shared ScriptTimeoutTable under the timer's id. The task leaves the
 * table when it fires, is cleared or the runtime is destroyed, and whichever code removes it also
 * stops the timer and deletes it.
 */
#include "toolkit/markup/CXTPActiveScriptStdRuntime.h"

#include "toolkit/markup/ScriptTimeoutTable.h"

namespace {

void DebuggerOutput(LPCWSTR lpszText)
{
    ::OutputDebugStringW(lpszText);
}

CXTPActiveScriptStdRuntime::PFNDEBUGOUTPUT g_pfnDebugOutput = &DebuggerOutput;

// The locale scripts are called in: the user's default.
constexpr LCID kScriptLocale = 0x0400;

} // namespace

BEGIN_DISPATCH_MAP(CXTPActiveScriptStdRuntime, CDispatchMapSource)
    DISP_FUNCTION_ID(L"setTimeout", 1, setTimeout)
    DISP_FUNCTION_ID(L"clearTimeout", 2, clearTimeout)
    DISP_FUNCTION_ID(L"debugLog", 3, debugLog)
END_DISPATCH_MAP()

CXTPActiveScriptStdRuntime::CXTPActiveScriptStdRuntime()
{
    EnableAutomation();
}

CXTPActiveScriptStdRuntime::~CXTPActiveScriptStdRuntime()
{
    ScriptTimeoutTable* pTable = ScriptTimeoutTable::Instance();
    if (pTable == nullptr)
        return;
    UINT_PTR nId = 0;
    // Taking each task out of the table before deleting it means no later timer call can find it.
    while (TimeoutTask* pTask = pTable->RemoveAny(&nId)) {
        ::KillTimer(nullptr, nId);
        delete pTask;
    }
}

long CXTPActiveScriptStdRuntime::setTimeout(LPDISPATCH pFunction, long nDelay)
{
    if (pFunction == nullptr)
        return 0;
    ScriptTimeoutTable* pTable = ScriptTimeoutTable::Instance();
    if (pTable == nullptr)
        return 0;
    const UINT_PTR nId = ::SetTimer(nullptr, 0, static_cast<UINT>(nDelay), &ScriptTimerProc);
    // Script ids are timer ids, which are not 0 on success, so 0 can stand for failure.
    if (nId == 0)
        return 0;
    delete pTable->Add(nId, new TimeoutTask(pFunction));
    return static_cast<long>(nId);
}

void CXTPActiveScriptStdRuntime::clearTimeout(long nId)
{
    ScriptTimeoutTable* pTable = ScriptTimeoutTable::Instance();
    TimeoutTask* pTask = pTable != nullptr ? pTable->Remove(static_cast<UINT_PTR>(nId)) : nullptr;
    if (pTask == nullptr)
        return;
    ::KillTimer(nullptr, static_cast<UINT_PTR>(nId));
    delete pTask;
}

void CXTPActiveScriptStdRuntime::debugLog(LPCWSTR lpszText)
{
    // The output pointer needs no test, as SetDebugOutput puts DebuggerOutput in place of null.
    if (lpszText != nullptr)
        g_pfnDebugOutput(lpszText);
}

void CXTPActiveScriptStdRuntime::SetDebugOutput(PFNDEBUGOUTPUT pfnOutput)
{
    g_pfnDebugOutput = pfnOutput != nullptr ? pfnOutput : &DebuggerOutput;
}

void CALLBACK CXTPActiveScriptStdRuntime::ScriptTimerProc(HWND /*hWnd*/, UINT /*nMsg*/, UINT_PTR nIdEvent,
                                                          DWORD /*dwTime*/)
{
    ScriptTimeoutTable* pTable = ScriptTimeoutTable::Instance();
    // Removed before the call, so a function that clears its own time-out finds nothing and cannot
    // delete the task in use. A timer message still queued after clearTimeout ends here too, with
    // no task found.
    TimeoutTask* pTask = pTable != nullptr ? pTable->Remove(nIdEvent) : nullptr;
    if (pTask == nullptr)
        return;
    // A time-out fires once.
    ::KillTimer(nullptr, nIdEvent);
    DISPPARAMS noArguments = {nullptr, nullptr, 0, 0};
    // DISPID_VALUE calls the function object itself. Its result and any error are dropped, as no
    // script is waiting for them.
    pTask->GetFunction()->Invoke(DISPID_VALUE, IID_NULL, kScriptLocale, DISPATCH_METHOD, &noArguments, nullptr, nullptr,
                                 nullptr);
    delete pTask;
}

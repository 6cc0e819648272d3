#include "toolkit/markup/CScriptRunBound.h"

#include <atomic>

namespace {

constexpr DWORD kPollMs = 20;

std::atomic<DWORD> g_nCpuMilliseconds{CScriptRunBound::kCpuMilliseconds};

// What the watcher and the running thread share for one run.
struct ScriptRun
{
    IActiveScript* pScript = nullptr;
    HANDLE hThread = nullptr; // the running thread, a real handle
    SCRIPTTHREADID nScriptThread = SCRIPTTHREADID_BASE;
    HMODULE hEngine = nullptr; // the module of the engine's code
    DWORD64 nCallerSp = 0; // the stack pointer of the call into the engine
    HANDLE hDone = nullptr; // set when the call has returned
    HANDLE hWatcher = nullptr;
    void* landing[5] = {}; // where a redirected thread resumes
    std::atomic<bool> bRedirected{false};
};

ULONGLONG CpuMilliseconds(HANDLE hThread)
{
    FILETIME created{}, ended{}, kernel{}, user{};
    if (!::GetThreadTimes(hThread, &created, &ended, &kernel, &user))
        return 0;
    const auto ticks = [](const FILETIME& t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return (ticks(kernel) + ticks(user)) / 10000;
}

HMODULE ModuleOf(DWORD64 nAddress)
{
    HMODULE hModule = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(nAddress), &hModule);
    return hModule;
}

// Whether every frame from the stopped thread's position up to the call is
// the engine's own: then no lock or state of another module is held there.
bool OnlyEngineFrames(const ScriptRun& run, CONTEXT context)
{
    for (int nDepth = 0; nDepth < 4096; ++nDepth) {
        if (context.Rsp >= run.nCallerSp)
            return true;
        if (ModuleOf(context.Rip) != run.hEngine)
            return false;
        DWORD64 nImageBase = 0;
        PRUNTIME_FUNCTION pFunction = ::RtlLookupFunctionEntry(context.Rip, &nImageBase, nullptr);
        if (pFunction == nullptr) {
            // A leaf function: its return address is on top of the stack.
            context.Rip = *reinterpret_cast<const DWORD64*>(context.Rsp);
            context.Rsp += 8;
            continue;
        }
        void* pHandlerData = nullptr;
        DWORD64 nFrame = 0;
        ::RtlVirtualUnwind(UNW_FLAG_NHANDLER, nImageBase, context.Rip, pFunction, &context, &pHandlerData, &nFrame,
                           nullptr);
    }
    return false;
}

[[noreturn]] void ResumeAtLanding(void** ppLanding)
{
    __builtin_longjmp(ppLanding, 1);
}

// Sends the stopped thread to the landing of its run when it is inside the
// engine's code alone; false to try again a little later.
bool Redirect(ScriptRun& run)
{
    if (::SuspendThread(run.hThread) == static_cast<DWORD>(-1))
        return false;
    CONTEXT context{};
    context.ContextFlags = CONTEXT_FULL;
    bool bSent = false;
    if (::WaitForSingleObject(run.hDone, 0) == WAIT_TIMEOUT && ::GetThreadContext(run.hThread, &context) &&
        OnlyEngineFrames(run, context)) {
        // Below the thread's frames, aligned as right after a call.
        context.Rsp = ((context.Rsp - 256) & ~DWORD64(15)) - 8;
        context.Rip = reinterpret_cast<DWORD64>(&ResumeAtLanding);
        context.Rcx = reinterpret_cast<DWORD64>(run.landing);
        run.bRedirected.store(true);
        bSent = ::SetThreadContext(run.hThread, &context) != FALSE;
        if (!bSent)
            run.bRedirected.store(false);
    }
    ::ResumeThread(run.hThread);
    return bSent;
}

DWORD WINAPI Watch(LPVOID pParam)
{
    ScriptRun& run = *static_cast<ScriptRun*>(pParam);
    const ULONGLONG nStart = CpuMilliseconds(run.hThread);
    const ULONGLONG nBound = g_nCpuMilliseconds.load();
    bool bInterruptAsked = false;
    bool bInterrupted = false;
    while (::WaitForSingleObject(run.hDone, kPollMs) == WAIT_TIMEOUT) {
        const ULONGLONG nSpent = CpuMilliseconds(run.hThread) - nStart;
        if (nSpent < nBound)
            continue;
        if (!bInterruptAsked) {
            bInterruptAsked = true;
            EXCEPINFO excepInfo{};
            excepInfo.scode = E_ABORT;
            bInterrupted = SUCCEEDED(
                run.pScript->InterruptScriptThread(run.nScriptThread, &excepInfo, SCRIPTINTERRUPT_RAISEEXCEPTION));
        }
        // Not interruptible, or the interrupt did not end it within a second bound.
        if ((!bInterrupted || nSpent >= 2 * nBound) && Redirect(run))
            return 0;
    }
    return 0;
}

// The landing is in this frame, so it calls the engine itself.
__attribute__((noinline)) HRESULT RunWatched(ScriptRun& run, IActiveScriptParse64* pParser, LPCWSTR lpszCode)
{
    volatile HRESULT hr = E_ABORT;
    CONTEXT here{};
    ::RtlCaptureContext(&here);
    run.nCallerSp = here.Rsp;
    if (__builtin_setjmp(run.landing) == 0) {
        run.hWatcher = ::CreateThread(nullptr, 0, &Watch, &run, 0, nullptr);
        if (pParser != nullptr)
            hr = pParser->ParseScriptText(lpszCode, nullptr, nullptr, nullptr, 0, 0, SCRIPTTEXT_ISVISIBLE, nullptr,
                                          nullptr);
        else
            hr = run.pScript->SetScriptState(SCRIPTSTATE_CONNECTED);
    }
    // Here too when the watcher sent the thread back, and then ends.
    ::SetEvent(run.hDone);
    if (run.hWatcher != nullptr) {
        ::WaitForSingleObject(run.hWatcher, INFINITE);
        ::CloseHandle(run.hWatcher);
    }
    return hr;
}

HRESULT Run(IActiveScript* pScript, IActiveScriptParse64* pParser, LPCWSTR lpszCode, BOOL* pbAbandoned)
{
    *pbAbandoned = FALSE;
    ScriptRun run;
    run.pScript = pScript;
    SCRIPTTHREADID nScriptThread = 0;
    if (SUCCEEDED(pScript->GetScriptThreadID(::GetCurrentThreadId(), &nScriptThread)))
        run.nScriptThread = nScriptThread;
    run.hEngine = ModuleOf(*reinterpret_cast<const DWORD64*>(pScript));
    run.hDone = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (run.hDone == nullptr || !::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(),
                                                   &run.hThread, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        if (run.hDone != nullptr)
            ::CloseHandle(run.hDone);
        return E_OUTOFMEMORY;
    }
    const HRESULT hr = RunWatched(run, pParser, lpszCode);
    ::CloseHandle(run.hThread);
    ::CloseHandle(run.hDone);
    if (!run.bRedirected.load())
        return hr;
    *pbAbandoned = TRUE;
    return E_ABORT;
}

} // namespace

HRESULT CScriptRunBound::Start(IActiveScript* pScript, BOOL* pbAbandoned)
{
    return Run(pScript, nullptr, nullptr, pbAbandoned);
}

HRESULT CScriptRunBound::Parse(IActiveScript* pScript, IActiveScriptParse64* pParser, LPCWSTR lpszCode,
                               BOOL* pbAbandoned)
{
    return Run(pScript, pParser, lpszCode, pbAbandoned);
}

void CScriptRunBound::SetCpuMilliseconds(DWORD nMilliseconds)
{
    g_nCpuMilliseconds.store(nMilliseconds != 0 ? nMilliseconds : kCpuMilliseconds);
}

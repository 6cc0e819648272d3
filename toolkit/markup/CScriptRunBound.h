#pragma once
#include <windows.h>
#include <activscp.h>

// Runs script code on the calling thread with a bound on the processor time
// it may take. Past the bound the engine is asked to stop the script
// (InterruptScriptThread); an engine that cannot be interrupted (Wine's) is
// left mid-run instead: the thread is sent back to the call, which reports
// E_ABORT and marks the engine abandoned, never to be called again.
class CScriptRunBound
{
public:
    static constexpr DWORD kCpuMilliseconds = 2000;

    // Puts the engine in the connected state, which runs its global code.
    static HRESULT Start(IActiveScript* pScript, BOOL* pbAbandoned);
    // Parses the code, which runs at once when the engine is started.
    static HRESULT Parse(IActiveScript* pScript, IActiveScriptParse64* pParser, LPCWSTR lpszCode, BOOL* pbAbandoned);

    // The bound of later runs, for tests; 0 restores the default.
    static void SetCpuMilliseconds(DWORD nMilliseconds);
};

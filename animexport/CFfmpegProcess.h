#pragma once
#include <windows.h>

#include <functional>

#include "platform/classlib/classlib.h"

// Runs ffmpeg as a child process from the user-interface thread: started
// without a console (the dialog reports the outcome), polled every 10 ms with
// the waiting messages dispatched between polls so that the dialog and its
// Stop button stay alive.
//
// Stop ends the child and waits (bounded) for it to go, so it never goes on
// reading temporary frames that the next export deletes; the caller removes
// the output it was writing. The child runs in a job of its own, so nothing
// it started outlives the run.
class CFfmpegProcess
{
public:
    enum Result { kFinished, kCannotStart, kFailed, kStopped };

    // pumpAndTestAbort dispatches the waiting messages and answers true when
    // Stop was pressed. *pExitCode gets the child's status when it ended.
    static Result Run(const CString& commandLine, const std::function<bool()>& pumpAndTestAbort,
                      DWORD* pExitCode = nullptr);

    CFfmpegProcess() = default;
    // A child still running is ended.
    ~CFfmpegProcess();
    CFfmpegProcess(const CFfmpegProcess&) = delete;
    CFfmpegProcess& operator=(const CFfmpegProcess&) = delete;

    // Starts the child; hInput, when given, is an inheritable handle that
    // becomes its standard input. False when it cannot be started.
    bool Start(const CString& commandLine, HANDLE hInput = nullptr);
    // Waits for the child to end as Run does.
    Result Wait(const std::function<bool()>& pumpAndTestAbort, DWORD* pExitCode = nullptr);
    // Ends the child and whatever it started; waits (bounded) for it to go.
    void End();

private:
    void Close();

    HANDLE m_hProcess = nullptr;
    HANDLE m_hJob = nullptr;
};

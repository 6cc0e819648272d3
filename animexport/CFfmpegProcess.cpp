#include "animexport/CFfmpegProcess.h"

#include <vector>

namespace {

const DWORD kPollMs = 10;
const DWORD kEndWaitMs = 5000;

} // namespace

namespace {

// A job that ends whatever is left in it when its handle closes.
HANDLE CreateKillOnCloseJob()
{
    HANDLE hJob = ::CreateJobObjectW(nullptr, nullptr);
    if (hJob == nullptr)
        return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!::SetInformationJobObject(hJob, JobObjectExtendedLimitInformation, &limits, sizeof(limits))) {
        ::CloseHandle(hJob);
        return nullptr;
    }
    return hJob;
}

} // namespace

CFfmpegProcess::Result CFfmpegProcess::Run(const CString& commandLine, const std::function<bool()>& pumpAndTestAbort,
                                           DWORD* pExitCode)
{
    std::vector<wchar_t> command(commandLine.GetString(), commandLine.GetString() + commandLine.GetLength() + 1);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    // No console: a console host started for the child is a process of its
    // own, and under Wine one ended while it starts (a Stop early in the
    // child's start) never learns of it and runs on for good.
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS | CREATE_SUSPENDED,
                          nullptr, nullptr, &startup, &process))
        return kCannotStart;
    // The child and whatever it starts go together.
    HANDLE hJob = CreateKillOnCloseJob();
    if (hJob != nullptr && !::AssignProcessToJobObject(hJob, process.hProcess)) {
        ::CloseHandle(hJob);
        hJob = nullptr;
    }
    ::ResumeThread(process.hThread);

    Result result = kFailed;
    for (;;) {
        const DWORD wait = ::WaitForSingleObject(process.hProcess, kPollMs);
        if (wait == WAIT_OBJECT_0) {
            DWORD code = 1;
            ::GetExitCodeProcess(process.hProcess, &code);
            if (pExitCode != nullptr)
                *pExitCode = code;
            result = code == 0 ? kFinished : kFailed;
            break;
        }
        if (wait != WAIT_TIMEOUT)
            break;
        if (pumpAndTestAbort()) {
            if (hJob == nullptr || !::TerminateJobObject(hJob, 1))
                ::TerminateProcess(process.hProcess, 1);
            ::WaitForSingleObject(process.hProcess, kEndWaitMs);
            result = kStopped;
            break;
        }
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    if (hJob != nullptr)
        ::CloseHandle(hJob);
    return result;
}

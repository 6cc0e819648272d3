#include "animexport/CFfmpegProcess.h"

#include <vector>

namespace {

const DWORD kPollMs = 10;
const DWORD kEndWaitMs = 5000;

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
    CFfmpegProcess process;
    if (!process.Start(commandLine))
        return kCannotStart;
    return process.Wait(pumpAndTestAbort, pExitCode);
}

CFfmpegProcess::~CFfmpegProcess()
{
    End();
}

bool CFfmpegProcess::Start(const CString& commandLine, HANDLE hInput)
{
    End();
    std::vector<wchar_t> command(commandLine.GetString(), commandLine.GetString() + commandLine.GetLength() + 1);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    if (hInput != nullptr) {
        // Only the input is handed over; no console output is wanted.
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = hInput;
    }
    PROCESS_INFORMATION process = {};
    // No console: a console host started for the child is a process of its
    // own, and under Wine one ended while it starts (a Stop early in the
    // child's start) never learns of it and runs on for good.
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, hInput != nullptr ? TRUE : FALSE,
                          DETACHED_PROCESS | CREATE_SUSPENDED, nullptr, nullptr, &startup, &process))
        return false;
    // The child and whatever it starts go together.
    m_hJob = CreateKillOnCloseJob();
    if (m_hJob != nullptr && !::AssignProcessToJobObject(m_hJob, process.hProcess)) {
        ::CloseHandle(m_hJob);
        m_hJob = nullptr;
    }
    ::ResumeThread(process.hThread);
    ::CloseHandle(process.hThread);
    m_hProcess = process.hProcess;
    return true;
}

CFfmpegProcess::Result CFfmpegProcess::Wait(const std::function<bool()>& pumpAndTestAbort, DWORD* pExitCode)
{
    if (m_hProcess == nullptr)
        return kCannotStart;
    Result result = kFailed;
    for (;;) {
        const DWORD wait = ::WaitForSingleObject(m_hProcess, kPollMs);
        if (wait == WAIT_OBJECT_0) {
            DWORD code = 1;
            ::GetExitCodeProcess(m_hProcess, &code);
            if (pExitCode != nullptr)
                *pExitCode = code;
            result = code == 0 ? kFinished : kFailed;
            break;
        }
        if (wait != WAIT_TIMEOUT)
            break;
        if (pumpAndTestAbort()) {
            End();
            return kStopped;
        }
    }
    Close();
    return result;
}

void CFfmpegProcess::End()
{
    if (m_hProcess == nullptr)
        return;
    if (m_hJob == nullptr || !::TerminateJobObject(m_hJob, 1))
        ::TerminateProcess(m_hProcess, 1);
    ::WaitForSingleObject(m_hProcess, kEndWaitMs);
    Close();
}

void CFfmpegProcess::Close()
{
    if (m_hProcess != nullptr)
        ::CloseHandle(m_hProcess);
    m_hProcess = nullptr;
    if (m_hJob != nullptr)
        ::CloseHandle(m_hJob);
    m_hJob = nullptr;
}

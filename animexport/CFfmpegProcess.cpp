#include "animexport/CFfmpegProcess.h"

#include <vector>

namespace {

const DWORD kPollMs = 10;
const DWORD kEndWaitMs = 5000;

} // namespace

CFfmpegProcess::Result CFfmpegProcess::Run(const CString& commandLine, const std::function<bool()>& pumpAndTestAbort,
                                           DWORD* pExitCode)
{
    std::vector<wchar_t> command(commandLine.GetString(), commandLine.GetString() + commandLine.GetLength() + 1);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr,
                          &startup, &process))
        return kCannotStart;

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
            ::TerminateProcess(process.hProcess, 1);
            ::WaitForSingleObject(process.hProcess, kEndWaitMs);
            result = kStopped;
            break;
        }
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return result;
}

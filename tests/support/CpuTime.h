#pragma once
// What a piece of work costs in processor time, which a busy machine does not
// stretch as it stretches the wall clock.
#include <windows.h>

#include <cstdint>

inline double CpuSecondsOf(const FILETIME& kernel, const FILETIME& user)
{
    const auto ticks = [](const FILETIME& t) { return (uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return double(ticks(kernel) + ticks(user)) / 1e7;
}

// Seconds of user and kernel time of a thread or a process.
inline double ThreadCpuSeconds(HANDLE hThread = ::GetCurrentThread())
{
    FILETIME created{}, ended{}, kernel{}, user{};
    if (!::GetThreadTimes(hThread, &created, &ended, &kernel, &user))
        return 0.0;
    return CpuSecondsOf(kernel, user);
}

inline double ProcessCpuSeconds(HANDLE hProcess = ::GetCurrentProcess())
{
    FILETIME created{}, ended{}, kernel{}, user{};
    if (!::GetProcessTimes(hProcess, &created, &ended, &kernel, &user))
        return 0.0;
    return CpuSecondsOf(kernel, user);
}

// Processor time spent since it was made: by the calling thread, for work
// done on it, or by the whole process, for work shared out to other threads.
class CpuStopwatch
{
public:
    enum Scope { kThisThread, kWholeProcess };

    explicit CpuStopwatch(Scope scope = kThisThread) : m_scope(scope), m_start(Now()) {}

    double Seconds() const { return Now() - m_start; }
    double Milliseconds() const { return Seconds() * 1000.0; }

private:
    double Now() const { return m_scope == kThisThread ? ThreadCpuSeconds() : ProcessCpuSeconds(); }

    Scope m_scope;
    double m_start;
};

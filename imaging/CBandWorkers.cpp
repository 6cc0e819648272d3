#include "imaging/CBandWorkers.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <limits>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kMostThreads = 8;
// How long a thread watches for the next piece of work before it sleeps,
// while pieces come at least every kBusySpins spin times (drawing at display rate
// hands one out every few milliseconds): waking a sleeping thread costs the
// waker a system call. Threads that watch when work comes seldom only take
// time from the threads that work.
constexpr double kSpinSeconds = 0.002;
constexpr int kBusySpins = 4;

long long Ticks()
{
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return now.QuadPart;
}

long long SpinTicks()
{
    static const long long ticks = [] {
        LARGE_INTEGER frequency;
        ::QueryPerformanceFrequency(&frequency);
        return static_cast<long long>(kSpinSeconds * static_cast<double>(frequency.QuadPart));
    }();
    return ticks;
}

// Spins until ready() holds or the ticks are over; says which. Between
// short spells of watching it offers its processor to any other thread that
// is ready to run: with more threads than free processors (the window
// system's, other programs'), a band thread the system has set aside would
// otherwise wait for the end of a watcher's time slice, and the whole piece
// with it.
template <class Ready>
bool SpinUntil(Ready ready, long long ticks)
{
    const long long limit = Ticks() + ticks;
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (ready())
                return true;
            ::YieldProcessor();
        }
        if (Ticks() >= limit)
            return ready();
        ::SwitchToThread();
    }
}

// The system's slim lock and condition variable: waking a thread costs no
// round trip through a server, as the C library's condition variables do
// under Wine. Threads that are still watching are not woken at all.
class Pool
{
public:
    Pool()
    {
        DWORD_PTR process = 0;
        DWORD_PTR system = 0;
        if (!::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system))
            process = 0;
        const int threads = CBandWorkers::ThreadsFor(process, std::getenv("PANTELLO_BAND_THREADS"));
        for (int i = 1; i < threads; ++i)
            m_threads.emplace_back([this] { Serve(); });
    }

    int Threads() const { return static_cast<int>(m_threads.size()) + 1; }

    void Run(int bands, const std::function<void(int)>& work, const std::function<void(int, int)>* done)
    {
        if (m_threads.empty() || bands == 1 || !::TryAcquireSRWLockExclusive(&m_running)) {
            // Finished bands are handed on in about four runs: each hand-on
            // may cost a round trip to the window system.
            int first = 0;
            for (int band = 0; band < bands; ++band) {
                work(band);
                if (done != nullptr && (4 * (band + 1 - first) >= bands || band + 1 == bands)) {
                    (*done)(first, band + 1);
                    first = band + 1;
                }
            }
            return;
        }
        std::unique_ptr<std::atomic<bool>[]> finished;
        if (done != nullptr) {
            finished = std::make_unique<std::atomic<bool>[]>(static_cast<size_t>(bands));
            for (int band = 0; band < bands; ++band)
                finished[band].store(false);
        }
        const long long now = Ticks();
        m_interval.store(now - m_lastStart);
        m_lastStart = now;
        ::AcquireSRWLockExclusive(&m_lock);
        m_work = &work;
        m_bands = bands;
        m_finished = finished.get();
        m_next.store(0);
        m_busy.store(static_cast<int>(m_threads.size()));
        m_generation.fetch_add(1, std::memory_order_release);
        const bool sleepers = m_sleepers > 0;
        ::ReleaseSRWLockExclusive(&m_lock);
        if (sleepers)
            ::WakeAllConditionVariable(&m_wake);
        if (done == nullptr) {
            Take(work, bands, nullptr);
        } else {
            // Hand on each run of finished bands, and help while the next one is still being worked on.
            for (int next = 0; next < bands;) {
                if (finished[next].load(std::memory_order_acquire)) {
                    int end = next + 1;
                    while (end < bands && finished[end].load(std::memory_order_acquire))
                        ++end;
                    (*done)(next, end);
                    next = end;
                    continue;
                }
                const int band = m_next.fetch_add(1);
                if (band < bands) {
                    work(band);
                    finished[band].store(true, std::memory_order_release);
                    continue;
                }
                SpinUntil([&finished, next] { return finished[next].load(std::memory_order_acquire); },
                          std::numeric_limits<long long>::max() / 2);
            }
        }
        if (!SpinUntil([this] { return m_busy.load(std::memory_order_acquire) == 0; }, SpinTicks())) {
            ::AcquireSRWLockExclusive(&m_lock);
            m_waiting = true;
            while (m_busy.load(std::memory_order_acquire) != 0)
                ::SleepConditionVariableSRW(&m_idle, &m_lock, INFINITE, 0);
            m_waiting = false;
            ::ReleaseSRWLockExclusive(&m_lock);
        }
        m_work = nullptr;
        m_finished = nullptr;
        ::ReleaseSRWLockExclusive(&m_running);
    }

private:
    void Take(const std::function<void(int)>& work, int bands, std::atomic<bool>* finished)
    {
        for (int band = m_next.fetch_add(1); band < bands; band = m_next.fetch_add(1)) {
            work(band);
            if (finished != nullptr)
                finished[band].store(true, std::memory_order_release);
        }
    }

    void Serve()
    {
        unsigned seen = 0;
        for (;;) {
            const long long spin = m_interval.load() <= kBusySpins * SpinTicks() ? SpinTicks() : 0;
            if (!SpinUntil([this, seen] { return m_generation.load(std::memory_order_acquire) != seen; }, spin)) {
                ::AcquireSRWLockExclusive(&m_lock);
                ++m_sleepers;
                while (m_generation.load(std::memory_order_acquire) == seen)
                    ::SleepConditionVariableSRW(&m_wake, &m_lock, INFINITE, 0);
                --m_sleepers;
                ::ReleaseSRWLockExclusive(&m_lock);
            }
            // The next piece cannot begin before this thread has finished with this one.
            seen = m_generation.load(std::memory_order_acquire);
            Take(*m_work, m_bands, m_finished);
            if (m_busy.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                ::AcquireSRWLockExclusive(&m_lock);
                const bool waiting = m_waiting;
                ::ReleaseSRWLockExclusive(&m_lock);
                if (waiting)
                    ::WakeConditionVariable(&m_idle);
            }
        }
    }

    std::vector<std::thread> m_threads;
    SRWLOCK m_running = SRWLOCK_INIT;
    SRWLOCK m_lock = SRWLOCK_INIT;
    CONDITION_VARIABLE m_wake = CONDITION_VARIABLE_INIT;
    CONDITION_VARIABLE m_idle = CONDITION_VARIABLE_INIT;
    const std::function<void(int)>* m_work = nullptr;
    int m_bands = 0;
    std::atomic<bool>* m_finished = nullptr;
    std::atomic<int> m_next{0};
    std::atomic<int> m_busy{0};
    std::atomic<unsigned> m_generation{0};
    int m_sleepers = 0;
    bool m_waiting = false;
    // When the last piece began, and how long after the one before it.
    long long m_lastStart = 0;
    std::atomic<long long> m_interval{0};
};

// Never destroyed: its threads wait until the process ends.
Pool& ThePool()
{
    static Pool* pool = new Pool;
    return *pool;
}

} // namespace

int CBandWorkers::ThreadsFor(unsigned long long affinity, const char* setting)
{
    if (setting != nullptr && *setting != '\0') {
        char* end = nullptr;
        const long count = std::strtol(setting, &end, 10);
        if (*end == '\0' && count >= 1)
            return static_cast<int>(std::min<long>(count, kMostThreads));
    }
    const int processors =
        affinity != 0 ? std::popcount(affinity) : static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(processors, 1, kMostThreads);
}

int CBandWorkers::Threads()
{
    return ThePool().Threads();
}

void CBandWorkers::Run(int bands, const std::function<void(int)>& work)
{
    if (bands <= 0)
        return;
    ThePool().Run(bands, work, nullptr);
}

void CBandWorkers::Run(int bands, const std::function<void(int)>& work, const std::function<void(int, int)>& done)
{
    if (bands <= 0)
        return;
    ThePool().Run(bands, work, &done);
}

#include "imaging/CBandWorkers.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kMostThreads = 8;

// The system's slim lock and condition variable: waking a thread costs no
// round trip through a server, as the C library's condition variables do
// under Wine.
class Pool
{
public:
    Pool()
    {
        const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostThreads);
        for (int i = 1; i < threads; ++i)
            m_threads.emplace_back([this] { Serve(); });
    }

    int Threads() const { return static_cast<int>(m_threads.size()) + 1; }

    void Run(int bands, const std::function<void(int)>& work, const std::function<void(int, int)>* done)
    {
        if (m_threads.empty() || bands == 1 || !::TryAcquireSRWLockExclusive(&m_running)) {
            for (int band = 0; band < bands; ++band) {
                work(band);
                if (done != nullptr)
                    (*done)(band, band + 1);
            }
            return;
        }
        std::unique_ptr<std::atomic<bool>[]> finished;
        if (done != nullptr) {
            finished = std::make_unique<std::atomic<bool>[]>(static_cast<size_t>(bands));
            for (int band = 0; band < bands; ++band)
                finished[band].store(false);
        }
        ::AcquireSRWLockExclusive(&m_lock);
        m_work = &work;
        m_bands = bands;
        m_finished = finished.get();
        m_next.store(0);
        m_busy = static_cast<int>(m_threads.size());
        ++m_generation;
        ::ReleaseSRWLockExclusive(&m_lock);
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
                while (!finished[next].load(std::memory_order_acquire))
                    ::YieldProcessor();
            }
        }
        ::AcquireSRWLockExclusive(&m_lock);
        while (m_busy != 0)
            ::SleepConditionVariableSRW(&m_idle, &m_lock, INFINITE, 0);
        m_work = nullptr;
        m_finished = nullptr;
        ::ReleaseSRWLockExclusive(&m_lock);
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
            ::AcquireSRWLockExclusive(&m_lock);
            while (m_generation == seen)
                ::SleepConditionVariableSRW(&m_wake, &m_lock, INFINITE, 0);
            seen = m_generation;
            const std::function<void(int)>* work = m_work;
            const int bands = m_bands;
            std::atomic<bool>* finished = m_finished;
            ::ReleaseSRWLockExclusive(&m_lock);
            Take(*work, bands, finished);
            ::AcquireSRWLockExclusive(&m_lock);
            const bool last = --m_busy == 0;
            ::ReleaseSRWLockExclusive(&m_lock);
            if (last)
                ::WakeConditionVariable(&m_idle);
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
    int m_busy = 0;
    unsigned m_generation = 0;
};

// Never destroyed: its threads wait until the process ends.
Pool& ThePool()
{
    static Pool* pool = new Pool;
    return *pool;
}

} // namespace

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

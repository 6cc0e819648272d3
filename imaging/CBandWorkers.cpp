#include "imaging/CBandWorkers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kMostThreads = 8;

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

    void Run(int bands, const std::function<void(int)>& work)
    {
        std::unique_lock<std::mutex> running(m_running, std::try_to_lock);
        if (!running.owns_lock() || m_threads.empty() || bands == 1) {
            for (int band = 0; band < bands; ++band)
                work(band);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_work = &work;
            m_bands = bands;
            m_next.store(0);
            m_busy = static_cast<int>(m_threads.size());
            ++m_generation;
        }
        m_wake.notify_all();
        Take(work, bands);
        std::unique_lock<std::mutex> lock(m_lock);
        m_idle.wait(lock, [this] { return m_busy == 0; });
        m_work = nullptr;
    }

private:
    void Take(const std::function<void(int)>& work, int bands)
    {
        for (int band = m_next.fetch_add(1); band < bands; band = m_next.fetch_add(1))
            work(band);
    }

    void Serve()
    {
        unsigned seen = 0;
        for (;;) {
            const std::function<void(int)>* work = nullptr;
            int bands = 0;
            {
                std::unique_lock<std::mutex> lock(m_lock);
                m_wake.wait(lock, [&] { return m_generation != seen; });
                seen = m_generation;
                work = m_work;
                bands = m_bands;
            }
            Take(*work, bands);
            std::lock_guard<std::mutex> lock(m_lock);
            if (--m_busy == 0)
                m_idle.notify_one();
        }
    }

    std::vector<std::thread> m_threads;
    std::mutex m_running;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    const std::function<void(int)>* m_work = nullptr;
    int m_bands = 0;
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
    ThePool().Run(bands, work);
}

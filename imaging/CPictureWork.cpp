#include "imaging/CPictureWork.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <thread>
#include <utility>

#include "imaging/CBandWorkers.h"

class CPictureWork::Piece
{
public:
    explicit Piece(std::function<void()> work) : m_work(std::move(work)) {}

    void Run()
    {
        try {
            m_work();
        } catch (...) {
            // A piece reports its own failures; nothing may end a worker.
        }
        m_work = nullptr;
        m_finished.store(true, std::memory_order_release);
    }
    bool IsFinished() const { return m_finished.load(std::memory_order_acquire); }

private:
    std::function<void()> m_work;
    std::atomic<bool> m_finished{false};
};

namespace {

// The system's slim lock and condition variables, as CBandWorkers uses them:
// under Wine they wake a thread without a round trip through the server.
class Queue
{
public:
    Queue()
    {
        const int workers = CBandWorkers::Threads() - 1;
        for (int i = 0; i < workers; ++i)
            std::thread([this] { Serve(); }).detach();
        m_threads = workers + 1;
    }

    int Threads() const { return m_threads; }

    void Push(const CPictureWork::Ticket& piece)
    {
        ::AcquireSRWLockExclusive(&m_lock);
        m_pieces.push_back(piece);
        ::ReleaseSRWLockExclusive(&m_lock);
        ::WakeConditionVariable(&m_queued);
    }

    void Finish(const CPictureWork::Ticket& ticket)
    {
        ::AcquireSRWLockExclusive(&m_lock);
        while (!ticket->IsFinished()) {
            if (m_pieces.empty()) {
                ::SleepConditionVariableSRW(&m_ran, &m_lock, INFINITE, 0);
                continue;
            }
            // The piece waited for first, when it has not begun; else the oldest.
            auto it = std::find(m_pieces.begin(), m_pieces.end(), ticket);
            if (it == m_pieces.end())
                it = m_pieces.begin();
            const CPictureWork::Ticket piece = *it;
            m_pieces.erase(it);
            ::ReleaseSRWLockExclusive(&m_lock);
            RunAndTell(*piece);
            ::AcquireSRWLockExclusive(&m_lock);
        }
        ::ReleaseSRWLockExclusive(&m_lock);
    }

private:
    void Serve()
    {
        for (;;) {
            ::AcquireSRWLockExclusive(&m_lock);
            while (m_pieces.empty())
                ::SleepConditionVariableSRW(&m_queued, &m_lock, INFINITE, 0);
            const CPictureWork::Ticket piece = m_pieces.front();
            m_pieces.pop_front();
            ::ReleaseSRWLockExclusive(&m_lock);
            RunAndTell(*piece);
        }
    }

    void RunAndTell(CPictureWork::Piece& piece)
    {
        piece.Run();
        // Taken and let go so that no waiter misses the wake between its
        // look at the piece and its sleep.
        ::AcquireSRWLockExclusive(&m_lock);
        ::ReleaseSRWLockExclusive(&m_lock);
        ::WakeAllConditionVariable(&m_ran);
    }

    SRWLOCK m_lock = SRWLOCK_INIT;
    CONDITION_VARIABLE m_queued = CONDITION_VARIABLE_INIT;
    CONDITION_VARIABLE m_ran = CONDITION_VARIABLE_INIT;
    std::deque<CPictureWork::Ticket> m_pieces;
    int m_threads = 1;
};

// Never destroyed: its threads wait until the process ends.
Queue& TheQueue()
{
    static Queue* queue = new Queue;
    return *queue;
}

} // namespace

CPictureWork::Ticket CPictureWork::Start(std::function<void()> work)
{
    auto piece = std::make_shared<Piece>(std::move(work));
    TheQueue().Push(piece);
    return piece;
}

void CPictureWork::Finish(const Ticket& ticket)
{
    if (ticket != nullptr && !ticket->IsFinished())
        TheQueue().Finish(ticket);
}

bool CPictureWork::IsFinished(const Ticket& ticket)
{
    return ticket == nullptr || ticket->IsFinished();
}

int CPictureWork::Threads()
{
    return TheQueue().Threads();
}
